#include "platform/Iniplaats.h"

#include "platform/Bestand.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <cstdio>

#ifdef Q_OS_UNIX
#include <pwd.h>
#include <unistd.h>

#include <vector>
#endif

namespace Iniplaats
{

namespace
{

const QString Naam = QStringLiteral("klok.ini");
const QString Mapnaam = QStringLiteral("klok");

// Each trouble is told once a run, however often the place is decided.
void MeldEenmaal(const QString &tekst)
{
    static QSet<QString> gemeld;
    if (gemeld.contains(tekst))
        return;
    gemeld.insert(tekst);
    // Built whole and written in one call, so the line cannot interleave with others.
    const QByteArray regel = (QStringLiteral("klok: ") + tekst + u'\n').toLocal8Bit();
    std::fwrite(regel.constData(), 1, size_t(regel.size()), stderr);
    std::fflush(stderr);
}

// Whether a klok.ini at the path may be used at all: missing, or a regular file.
bool Bruikbaar(const QString &pad)
{
    if (Bestand::SoortVan(pad) != Bestand::Soort::Anders)
        return true;
    MeldEenmaal(QStringLiteral("%1 is not a regular file; it is left alone")
                    .arg(QDir::toNativeSeparators(pad)));
    return false;
}

// The folder as the file system knows it: links followed, "." and ".." gone.
QString Echt(const QString &map)
{
    const QString echt = QFileInfo(map).canonicalFilePath();
    return echt.isEmpty() ? QDir::cleanPath(QFileInfo(map).absoluteFilePath()) : echt;
}

#ifdef Q_OS_UNIX
QString Thuismap()
{
    const QString thuis = qEnvironmentVariable("HOME");
    if (QDir::isAbsolutePath(thuis))
        return thuis;
    const long grootte = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size_t(grootte > 0 ? grootte : 16384));
    struct passwd gebruiker;
    struct passwd *gevonden = nullptr;
    if (::getpwuid_r(::geteuid(), &gebruiker, buffer.data(), buffer.size(), &gevonden) != 0 ||
        !gevonden || !gevonden->pw_dir)
        return {};
    const QString uitDatabase = QFile::decodeName(gevonden->pw_dir);
    return QDir::isAbsolutePath(uitDatabase) ? uitDatabase : QString();
}
#endif

} // namespace

bool KanSchrijven(const QString &bestand)
{
    const QString doel = Bestand::Doel(bestand);
    const Bestand::Soort soort = Bestand::SoortVan(doel);
    if (soort == Bestand::Soort::Anders)
        return false;
    const QString map = QFileInfo(doel).absolutePath();
    if (!QFileInfo(map).isDir())
        return false;
    // The settings are saved by writing a new file beside the old one and renaming it
    // over it, so the folder must take a new file.
    QTemporaryFile proef(QDir(map).filePath(QStringLiteral(".klok-proef-XXXXXX")));
    if (!proef.open())
        return false;
    // An existing klok.ini that may not be written is not replaced either.
    return soort == Bestand::Soort::Ontbreekt || Bestand::KanOpenenVoorSchrijven(doel);
}

QStringList Programmamappen()
{
    QStringList mappen{QStringLiteral(KLOK_PROGRAMMAMAP)};
#ifdef Q_OS_UNIX
    // Where the system's packages put programs, whatever this build was configured for:
    // a package is often made from a build for another prefix.
    mappen << QStringLiteral("/usr/bin") << QStringLiteral("/bin") << QStringLiteral("/usr/sbin")
           << QStringLiteral("/sbin") << QStringLiteral("/usr/games")
           << QStringLiteral("/usr/local/bin") << QStringLiteral("/usr/local/sbin")
           << QStringLiteral("/usr/local/games");
#endif
    return mappen;
}

bool IsGeinstalleerd(const QString &programmamap)
{
#ifdef Q_OS_WIN
    constexpr Qt::CaseSensitivity hoofdletters = Qt::CaseInsensitive;
#else
    constexpr Qt::CaseSensitivity hoofdletters = Qt::CaseSensitive;
#endif
    const QString map = Echt(programmamap);
    const QStringList mappen = Programmamappen();
    for (const QString &geinstalleerd : mappen)
        if (Echt(geinstalleerd).compare(map, hoofdletters) == 0)
            return true;
    return false;
}

QString Gebruikersmap()
{
#ifdef Q_OS_WIN
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
#else
    // The same folder as AppConfigLocation for a program named klok, but not taken in by
    // the name of whatever program (a test, say) happens to run this, nor by a relative
    // or missing variable.
    const QString xdg = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (QDir::isAbsolutePath(xdg))
        return QDir(xdg).filePath(Mapnaam);
    const QString thuis = Thuismap();
    return thuis.isEmpty() ? QString() : QDir(thuis).filePath(QStringLiteral(".config/") + Mapnaam);
#endif
}

QStringList Systeembestanden()
{
    QStringList mappen;
#ifdef Q_OS_WIN
    const QString eigen = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    for (const QString &map :
         QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation))
        if (map != eigen)
            mappen << map;
#else
    const QStringList xdg = qEnvironmentVariable("XDG_CONFIG_DIRS").split(u':', Qt::SkipEmptyParts);
    for (const QString &map : xdg)
        if (QDir::isAbsolutePath(map))
            mappen << map;
    if (mappen.isEmpty())
        mappen << QStringLiteral("/etc/xdg");
#endif
    QStringList bestanden;
    for (const QString &map : std::as_const(mappen))
        bestanden << QDir(map).filePath(Mapnaam + u'/' + Naam);
    return bestanden;
}

Bestanden Bepaal(const QString &programmamap,
                 const std::function<bool(const QString &)> &kanSchrijven)
{
    const QString naastProgramma = QDir(programmamap).filePath(Naam);
    const bool naastMag = !IsGeinstalleerd(programmamap) && Bruikbaar(naastProgramma);
    QStringList kandidaten;
    Bestanden b;
    if (naastMag && kanSchrijven(naastProgramma)) {
        b.schrijven = naastProgramma;
        kandidaten << naastProgramma;
    } else {
        const QString map = Gebruikersmap();
        if (map.isEmpty())
            MeldEenmaal(QStringLiteral("there is no folder to keep klok.ini in: the program's "
                                       "folder cannot take it, and there is no home folder"));
        else
            kandidaten << (b.schrijven = QDir(map).filePath(Naam));
        if (naastMag)
            kandidaten << naastProgramma;
    }
    kandidaten << Systeembestanden();
    b.lezen = b.schrijven;
    for (const QString &kandidaat : std::as_const(kandidaten)) {
        if (Bruikbaar(kandidaat) && Bestand::SoortVan(kandidaat) == Bestand::Soort::Gewoon) {
            b.lezen = kandidaat;
            break;
        }
    }
    return b;
}

} // namespace Iniplaats
