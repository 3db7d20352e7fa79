// klok: a full-screen round clock for club competitions and tournaments.

#include "app/Afsluitsignalen.h"
#include "app/Opdrachtregel.h"
#include "engine/Toongever.h"
#include "engine/Wakkerhouder.h"
#include "store/Basrhrklok.h"
#include "window/QtTeksten.h"
#include "window/Tijdbron.h"
#include "window/frmKlok01.h"

#include <QApplication>
#include <QSessionManager>

#ifdef Q_OS_UNIX
#include <csignal>
#endif

int main(int argc, char *argv[])
{
#ifdef Q_OS_UNIX
    // Standard error may be a pipe whose reader has gone: a message that cannot be
    // written is then dropped, and the clock runs on (and saves as usual).
    std::signal(SIGPIPE, SIG_IGN);
#endif
    QCoreApplication::setApplicationName(QStringLiteral("klok"));
    QCoreApplication::setApplicationVersion(QStringLiteral(KLOK_VERSIE));
    Opdrachtopties opties;
    if (const std::optional<int> einde = Opdrachtregel(argc, argv, &opties))
        return *einde;

    QApplication app(argc, argv);
    QApplication::setDesktopFileName(QStringLiteral("klok"));
    LaadQtTeksten();

    const std::unique_ptr<Toongever> toongever = MaakSysteemToongever();
    const SysteemTijdbron tijdbron;
    const std::unique_ptr<Wakkerhouder> wakkerhouder = MaakSysteemWakkerhouder();
    frmKlok01 venster(*toongever, tijdbron);
    venster.ZetWakkerhouder(wakkerhouder.get());

    // Whatever ends the program (the desktop session, the system, a terminal) closes
    // the window the same way, so the settings are written.
    Afsluitsignalen signalen;
    QObject::connect(&signalen, &Afsluitsignalen::afsluiten, &venster,
                     [&venster] { venster.Form_QueryUnload(0, 0); });
    // Logging off first asks for the settings, and may still be cancelled: the clock
    // writes them and runs on. When the session really ends it closes the window.
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &venster,
                     [&venster](QSessionManager &) { Basrhrklok::SchrijfInstellingen(venster); });

#if KLOK_WEB
    // The clock in the network: as the command line asks, or else as klok.ini keeps it.
    const QString web = opties.web.isEmpty() ? Basrhrklok::WebPoort : opties.web;
    if (!web.isEmpty())
        venster.StartNetwerk(web);
#endif

    venster.show();
    return QApplication::exec();
}
