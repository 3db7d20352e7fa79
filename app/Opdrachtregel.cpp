/*
 * Checks the arguments with a parser of its own and turns the outcome into an exit status or into
 * "start the clock". It works on a copy of argv, so QApplication can still take its own options
 * from the original afterwards. The checks run in a fixed order: errors of form, the screen, help,
 * version and then the web address, and the first one that has an answer ends the call. Text for
 * the user goes out through Schrijf, with Fout adding the status for errors.
 */
#include "app/Opdrachtregel.h"

#if KLOK_WEB
#include "web/Webadres.h"
#endif

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace
{

// The options that QApplication and its platform plugins take off the command line
// themselves. They are known here only so that they are not called unknown; the help
// leaves them out.
struct QtOptie {
    const char *naam;
    bool waarde;
};
constexpr QtOptie QtOpties[] = {
    {"platform", true},      {"platformpluginpath", true},
    {"platformtheme", true}, {"plugin", true},
    {"qmljsdebugger", true}, {"qwindowgeometry", true},
    {"qwindowicon", true},   {"qwindowtitle", true},
    {"session", true},       {"display", true},
    {"geometry", true},      {"name", true},
    {"visual", true},        {"style", true},
    {"stylesheet", true},    {"reverse", false},
    {"widgetcount", false},  {"nograb", false},
    {"dograb", false},       {"sync", false},
};

void Schrijf(std::FILE *naar, const QString &tekst)
{
#ifdef Q_OS_WIN
    // A desktop program on Windows has no console of its own: typed at a Command Prompt,
    // its answer goes to that prompt's console, unless it was sent to a file or a pipe.
    const HANDLE uit = GetStdHandle(naar == stdout ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
    // Access denied means that a console is attached already, so the stream can be reopened on it
    // just the same. If attaching fails for another reason the stream is left as it was.
    if ((uit == nullptr || uit == INVALID_HANDLE_VALUE) &&
        (AttachConsole(ATTACH_PARENT_PROCESS) || GetLastError() == ERROR_ACCESS_DENIED))
        std::freopen("CONOUT$", "w", naar);
#endif
    std::fputs(tekst.toLocal8Bit().constData(), naar);
}

// Returns the status as well as printing, so that a caller can end with "return Fout(...)". Errors
// give 2, while help and version give 0.
int Fout(const QString &melding)
{
    Schrijf(stderr, QStringLiteral("klok: %1\nTry 'klok --help' for the options.\n").arg(melding));
    return 2;
}

} // namespace

std::optional<int> Opdrachtregel(int argc, char *argv[], [[maybe_unused]] Opdrachtopties *opties)
{
    QStringList argumenten;
    for (int i = 0; i < argc; ++i)
        argumenten.append(QString::fromLocal8Bit(argv[i]));

    // parse() is used below rather than process(), which would end the program itself on an error
    // and needs an application object.
    QCommandLineParser parser;
    // Qt's options are words after a single dash (-platform), not bundles of letters.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(
        QStringLiteral("A full-screen round clock for club competitions and tournaments.\n"
                       "Qt's own options (-platform, -style, -display ...) are accepted too."));
    const QCommandLineOption hulp({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show these options and exit."));
    const QCommandLineOption versie({QStringLiteral("v"), QStringLiteral("version")},
                                    QStringLiteral("Show the version and exit."));
    const QCommandLineOption web(
        QStringLiteral("web"),
        QStringLiteral("Show the clock to browsers on the network, at PORT on every address of "
                       "this computer or at ADDRESS:PORT only ([ADDRESS]:PORT for IPv6)."),
        QStringLiteral("[ADDRESS:]PORT"));
    const QCommandLineOption zaalscherm(
        QStringLiteral("zaalscherm"),
        QStringLiteral("Show the room's window on this screen for this run: a screen's name "
                       "(as the menu Zaalscherm lists it), 'automatisch' or 'uit'."),
        QStringLiteral("NAME|automatisch|uit"));
    parser.addOption(hulp);
    parser.addOption(versie);
    parser.addOption(web);
    parser.addOption(zaalscherm);
    // Whether an option takes a value decides what happens to the next word. In "-platform
    // offscreen" the value name makes the parser take "offscreen" along; without it that word
    // would be left over and refused as an unexpected argument. "-reverse" takes nothing.
    for (const QtOptie &optie : QtOpties) {
        QCommandLineOption qt(QString::fromLatin1(optie.naam));
        if (optie.waarde)
            qt.setValueName(QStringLiteral("value"));
        qt.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(qt);
    }

    // Fails on an unknown option and on one that lacks its value, such as a closing "--web".
    if (!parser.parse(argumenten))
        return Fout(parser.errorText());
    if (!parser.positionalArguments().isEmpty())
        return Fout(QStringLiteral("Unexpected argument '%1'.")
                        .arg(parser.positionalArguments().constFirst()));
    // Checked before help, so an empty name is an error even when --help is given too. A name of
    // spaces only counts as empty.
    if (parser.isSet(zaalscherm)) {
        const QString scherm = parser.value(zaalscherm).trimmed();
        if (scherm.isEmpty())
            return Fout(
                QStringLiteral("--zaalscherm needs a screen's name, 'automatisch' or 'uit'."));
        if (opties)
            opties->zaalscherm = scherm;
    }
    if (parser.isSet(hulp)) {
        // Without an application object yet, Qt names the program by a placeholder.
        QString tekst = parser.helpText();
        tekst.replace(QStringLiteral("<executable_name>"), QStringLiteral("klok"));
        Schrijf(stdout, tekst);
        return 0;
    }
    if (parser.isSet(versie)) {
        // Both texts are static settings that have to be set before this function is called, as
        // main does.
        Schrijf(stdout, QStringLiteral("%1 %2\n").arg(QCoreApplication::applicationName(),
                                                      QCoreApplication::applicationVersion()));
        return 0;
    }
    // The option is registered in either build, so a build without the network part answers with
    // its own message instead of calling --web unknown. After --help or --version the address is
    // not looked at.
    if (parser.isSet(web)) {
#if KLOK_WEB
        const QString waar = parser.value(web);
        QString fout;
        if (!LeesWebadres(waar, &fout))
            return Fout(QStringLiteral("--web: %1.").arg(fout));
        // Keeps the text as typed, not the result of the check, so whoever uses it has to read the
        // address again.
        if (opties)
            opties->web = waar;
#else
        return Fout(QStringLiteral("This klok is built without the clock in the network (--web)."));
#endif
    }
    return std::nullopt;
}
