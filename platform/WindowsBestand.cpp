// klok.ini on a Windows file system, through Qt's files. A save writes beside the old
// file and renames over it (QSaveFile); its flush is asked for and checked before the
// rename, since commit does not fail on a flush that failed.

#include "platform/Bestand.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace Bestand
{

namespace
{
const QString GeenGewoonBestand = QStringLiteral("not a regular file");
constexpr int MaxLinks = 40;
} // namespace

Soort SoortVan(const QString &pad)
{
    const QFileInfo info(pad);
    if (!info.exists())
        return Soort::Ontbreekt;
    return info.isFile() ? Soort::Gewoon : Soort::Anders;
}

QString Doel(const QString &pad)
{
    QString doel = pad;
    for (int i = 0; i < MaxLinks; ++i) {
        const QFileInfo info(doel);
        if (!info.isSymbolicLink())
            break;
        doel = info.symLinkTarget();
    }
    return doel;
}

Gelezen Lees(const QString &pad)
{
    switch (SoortVan(pad)) {
    case Soort::Ontbreekt:
        return {};
    case Soort::Anders:
        return {Gelezen::Mislukt, {}, GeenGewoonBestand};
    case Soort::Gewoon:
        break;
    }
    QFile bestand(pad);
    if (!bestand.open(QIODevice::ReadOnly))
        return {Gelezen::Mislukt, {}, bestand.errorString()};
    QByteArray inhoud = bestand.readAll();
    if (bestand.error() != QFileDevice::NoError)
        return {Gelezen::Mislukt, {}, bestand.errorString()};
    return {Gelezen::Gelukt, inhoud, {}};
}

bool KanOpenenVoorSchrijven(const QString &pad)
{
    if (SoortVan(pad) != Soort::Gewoon)
        return false;
    QFile bestand(pad);
    return bestand.open(QIODevice::WriteOnly | QIODevice::Append);
}

bool Schrijf(const QString &pad, QByteArrayView inhoud, QString *fout)
{
    const QString doel = Doel(pad);
    const auto mislukt = [&](const QString &reden) {
        if (fout)
            *fout = reden;
        return false;
    };
    if (SoortVan(doel) == Soort::Anders)
        return mislukt(GeenGewoonBestand);
    // The direct-write fallback stays off: in a folder where no new file can be made,
    // failing beats a half-written file.
    QSaveFile bestand(doel);
    if (!bestand.open(QIODevice::WriteOnly))
        return mislukt(bestand.errorString());
    if (bestand.write(inhoud.data(), inhoud.size()) != inhoud.size() || !bestand.flush())
        return mislukt(bestand.errorString()); // the destructor throws the new file away
    if (!bestand.commit())
        return mislukt(bestand.errorString());
    return true;
}

bool MaakMap(const QString &map)
{
    return QDir().mkpath(map);
}

} // namespace Bestand
