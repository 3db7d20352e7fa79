#include "store/Basrhrklok.h"
#include "store/IniTekst.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <cstdio>

namespace IniTekst
{

QByteArray LeesBestand(const QString &pad)
{
    QFile bestand(pad);
    if (!bestand.open(QIODevice::ReadOnly))
        return {};
    return bestand.readAll();
}

bool SchrijfBestand(const QString &pad, const QByteArray &inhoud, QString *fout)
{
    // QSaveFile writes beside the file and renames over it, so a crash or a full disk
    // leaves the old file whole. It refuses an existing file the user may not write, and
    // gives the new file the old one's permissions. The direct-write fallback stays off:
    // in a folder where no temporary file can be made, failing beats a half-written file.
    QSaveFile bestand(pad);
    const auto mislukt = [&] {
        if (fout)
            *fout = bestand.errorString();
        return false;
    };
    if (!bestand.open(QIODevice::WriteOnly))
        return mislukt();
    if (bestand.write(inhoud) != inhoud.size())
        return mislukt(); // the destructor throws the temporary file away
    if (!bestand.commit())
        return mislukt();
    return true;
}

bool WerkBij(const QString &pad, const std::function<QByteArray(const QByteArray &)> &wijziging,
             const QString &basis)
{
    // Unlike a plain read, a file that is there but cannot be read stops the write:
    // writing into an empty text would throw every other line of that file away.
    QString fout;
    const auto geschreven = [&] {
        QByteArray oud;
        QFile bestand(pad);
        if (bestand.exists()) {
            if (!bestand.open(QIODevice::ReadOnly)) {
                fout = bestand.errorString();
                return false;
            }
            oud = bestand.readAll();
            if (bestand.error() != QFileDevice::NoError) {
                fout = bestand.errorString();
                return false;
            }
        } else if (!basis.isEmpty()) {
            oud = LeesBestand(basis);
        }
        return SchrijfBestand(pad, wijziging(oud), &fout);
    }();
    if (geschreven)
        return true;
    if (fout.isEmpty())
        fout = QStringLiteral("unknown error");
    // Built whole and written in one call, so the line cannot interleave with others.
    const QByteArray regel = QStringLiteral("klok: cannot write %1: %2\n")
                                 .arg(QDir::toNativeSeparators(pad), fout)
                                 .toLocal8Bit();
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
    ZetIniplaats([pad] { return Iniplaats::Bestanden{pad, pad}; });
}

void LeesIni(const QString &sectie, const QString &sleutel, const QString &bestand)
{
    const std::optional<QByteArray> waarde =
        IniTekst::Lees(IniTekst::LeesBestand(bestand), sectie.toLatin1(), sleutel.toLatin1());
    IniWaarde = waarde ? QString::fromLatin1(*waarde) : QString();
}

void SchrijfIni(const QString &sectie, const QString &sleutel, const QString &waarde,
                const QString &bestand)
{
    IniTekst::WerkBij(bestand, [&](const QByteArray &oud) {
        return IniTekst::Schrijf(oud, sectie.toLatin1(), sleutel.toLatin1(), waarde.toLatin1());
    });
}

} // namespace Basrhrklok
