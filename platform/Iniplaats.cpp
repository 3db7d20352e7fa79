#include "platform/Iniplaats.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace Iniplaats
{

namespace
{
const QString Naam = QStringLiteral("klok.ini");
const QString Mapnaam = QStringLiteral("klok");
} // namespace

bool KanSchrijven(const QString &map)
{
    if (!QFileInfo(map).isDir())
        return false;
    // The settings are saved by writing a new file beside the old one and renaming it
    // over it, so the folder must take a new file.
    QTemporaryFile proef(QDir(map).filePath(QStringLiteral(".klok-proef-XXXXXX")));
    if (!proef.open())
        return false;
    // An existing klok.ini that may not be written is not replaced either.
    QFile bestaand(QDir(map).filePath(Naam));
    if (bestaand.exists() && !bestaand.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    return true;
}

QString Gebruikersmap()
{
#ifdef Q_OS_WIN
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
#else
    // The same folder as AppConfigLocation for a program named klok, but not taken in by
    // the name of whatever program (a test, say) happens to run this.
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(Mapnaam);
#endif
}

QStringList Systeembestanden()
{
    const QString eigen = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    QStringList bestanden;
    for (const QString &map :
         QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation))
        if (map != eigen)
            bestanden << QDir(map).filePath(Mapnaam + u'/' + Naam);
    return bestanden;
}

Bestanden Bepaal(const QString &programmamap,
                 const std::function<bool(const QString &)> &kanSchrijven)
{
    const QString naastProgramma = QDir(programmamap).filePath(Naam);
    QStringList kandidaten;
    Bestanden b;
    if (kanSchrijven(programmamap)) {
        b.schrijven = naastProgramma;
        kandidaten << naastProgramma;
    } else {
        b.schrijven = QDir(Gebruikersmap()).filePath(Naam);
        kandidaten << b.schrijven << naastProgramma;
    }
    kandidaten << Systeembestanden();
    b.lezen = b.schrijven;
    for (const QString &kandidaat : kandidaten) {
        if (QFileInfo(kandidaat).isFile()) {
            b.lezen = kandidaat;
            break;
        }
    }
    return b;
}

} // namespace Iniplaats
