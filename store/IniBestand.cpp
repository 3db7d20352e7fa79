/*
 * Reads and writes single keys of an initialisation file by way of its whole content: IniTekst
 * finds or changes the key in the bytes and Bestand reaches the disk. A write runs through
 * WerkBij, which reads the old content, hands it to the change and stores the result. Where
 * klok.ini lies is answered by one shared, replaceable function, with Iniplaats as the fallback
 * while that is empty.
 */
#include "store/Basrhrklok.h"
#include "store/IniTekst.h"

#include "platform/Bestand.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>

namespace IniTekst
{

// Drops the outcome and the error, so a caller cannot tell a missing file from an unreadable one;
// WerkBij needs that difference and calls Bestand::Lees itself.
QByteArray LeesBestand(const QString &pad)
{
    return Bestand::Lees(pad).inhoud;
}

bool SchrijfBestand(const QString &pad, const QByteArray &inhoud, QString *fout)
{
    if (pad.isEmpty()) {
        if (fout)
            *fout = QStringLiteral("there is no folder to keep it in");
        return false;
    }
    return Bestand::Schrijf(pad, inhoud, fout);
}

bool WerkBij(const QString &pad, const std::function<QByteArray(const QByteArray &)> &wijziging,
             const QString &basis)
{
    // Unlike a plain read, a file that is there but cannot be read stops the write:
    // writing into an empty text would throw every other line of that file away.
    QString fout;
    const auto geschreven = [&] {
        Bestand::Gelezen oud = Bestand::Lees(pad);
        if (oud.uitkomst == Bestand::Gelezen::Mislukt) {
            fout = oud.fout;
            return false;
        }
        // A file that does not exist yet starts from the content of basis, so the first write
        // carries over the other keys kept there.
        if (oud.uitkomst == Bestand::Gelezen::Ontbreekt && !basis.isEmpty())
            oud.inhoud = LeesBestand(basis);
        return SchrijfBestand(pad, wijziging(oud.inhoud), &fout);
    }();
    if (geschreven)
        return true;
    if (fout.isEmpty())
        fout = QStringLiteral("unknown error");
    // Built whole and written in one call, so the line cannot interleave with others.
    const QString naam = pad.isEmpty() ? QStringLiteral("klok.ini") : QDir::toNativeSeparators(pad);
    const QByteArray regel =
        QStringLiteral("klok: cannot write %1: %2\n").arg(naam, fout).toLocal8Bit();
    std::fwrite(regel.constData(), 1, size_t(regel.size()), stderr);
    std::fflush(stderr);
    return false;
}

} // namespace IniTekst

namespace Basrhrklok
{

namespace
{
std::function<Iniplaats::Bestanden()> &iniplaats()
{
    // Built empty at the first call and handed out by reference, so ZetIniplaats can assign to it.
    static std::function<Iniplaats::Bestanden()> plaats;
    return plaats;
}
} // namespace

Iniplaats::Bestanden IniBestanden()
{
    if (const auto &plaats = iniplaats())
        return plaats();
    return Iniplaats::Bepaal(QCoreApplication::applicationDirPath());
}

QString IniPad()
{
    return IniBestanden().schrijven;
}

void ZetIniplaats(std::function<Iniplaats::Bestanden()> plaats)
{
    iniplaats() = std::move(plaats);
}

void ZetIniMap(const QString &map)
{
    if (map.isEmpty()) {
        ZetIniplaats({});
        return;
    }
    const QString pad = QDir(map).filePath(QStringLiteral("klok.ini"));
    // The function keeps its own copy of the path, since it runs after this call has ended.
    ZetIniplaats([pad] { return Iniplaats::Bestanden{pad, pad}; });
}

void LeesIni(const QString &sectie, const QString &sleutel, const QString &bestand)
{
    const std::optional<QByteArray> waarde =
        IniTekst::Lees(IniTekst::LeesBestand(bestand), sectie.toLatin1(), sleutel.toLatin1());
    // A key that is absent and a key with an empty value both leave IniWaarde empty.
    IniWaarde = waarde ? QString::fromLatin1(*waarde) : QString();
}

void SchrijfIni(const QString &sectie, const QString &sleutel, const QString &waarde,
                const QString &bestand)
{
    // The result can be dropped here: WerkBij has already reported a failure.
    IniTekst::WerkBij(bestand, [&](const QByteArray &oud) {
        return IniTekst::Schrijf(oud, sectie.toLatin1(), sleutel.toLatin1(), waarde.toLatin1());
    });
}

} // namespace Basrhrklok
