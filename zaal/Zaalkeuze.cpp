#include "zaal/Zaalkeuze.h"

#include <QtMath>

#include <algorithm>
#include <cmath>

namespace Zaalkeuze
{

namespace
{

qint64 Oppervlak(const QRect &vlak)
{
    // Widened before multiplying, so a large area cannot overflow int. SchermVan reads the 0 of an
    // empty rectangle as no overlap.
    return vlak.isEmpty() ? 0 : qint64(vlak.width()) * vlak.height();
}

} // namespace

QString Keuze(const QString &gegeven)
{
    const QString keuze = gegeven.trimmed();
    if (keuze.isEmpty() || keuze.compare(Automatisch, Qt::CaseInsensitive) == 0)
        return Automatisch;
    if (keuze.compare(Uit, Qt::CaseInsensitive) == 0)
        return Uit;
    return keuze;
}

std::optional<qsizetype> SchermVan(const QList<Scherm> &schermen, const QRect &venster)
{
    std::optional<qsizetype> beste;
    qint64 besteDeel = 0;
    for (qsizetype i = 0; i < schermen.size(); ++i) {
        const qint64 deel = Oppervlak(schermen[i].vlak & venster);
        if (deel == 0)
            continue;
        if (!beste || deel > besteDeel ||
            (deel == besteDeel && Oppervlak(schermen[i].vlak) < Oppervlak(schermen[*beste].vlak))) {
            beste = i;
            besteDeel = deel;
        }
    }
    return beste;
}

std::optional<Plaats> Kies(const QList<Scherm> &schermen, std::optional<qsizetype> eigen,
                           const QString &keuze)
{
    if (keuze == Uit)
        return std::nullopt;
    if (keuze != Automatisch) {
        // The first screen of that name wins; an empty `eigen` equals no index, leaving bedekt
        // false.
        for (qsizetype i = 0; i < schermen.size(); ++i)
            if (schermen[i].naam == keuze)
                return Plaats{i, eigen == i};
        return std::nullopt;
    }
    std::optional<qsizetype> beste;
    for (qsizetype i = 0; i < schermen.size(); ++i) {
        // Side by side, x 0 to 1919 and 1920 onward do not intersect, so a neighbour stays a
        // candidate.
        if (eigen && (i == *eigen || schermen[i].vlak.intersects(schermen[*eigen].vlak)))
            continue;
        if (!beste || Oppervlak(schermen[i].vlak) > Oppervlak(schermen[*beste].vlak))
            beste = i;
    }
    // With the operator's window on no screen at all, every screen might be the one it is
    // about to be put on: better none than one over it.
    if (!eigen || !beste)
        return std::nullopt;
    return Plaats{*beste, false};
}

QString Menutekst(const Scherm &scherm)
{
    // 1280 × 720 at ratio 1.5 gives 1920 × 1080.
    const QSize pixels = (QSizeF(scherm.vlak.size()) * scherm.pixelverhouding).toSize();
    return QStringLiteral("%1 (%2 × %3)").arg(scherm.naam).arg(pixels.width()).arg(pixels.height());
}

int Cijferpixels(const QSizeF &perPixel, const QSize &scherm)
{
    if (perPixel.width() <= 0 || perPixel.height() <= 0 || scherm.isEmpty())
        return 1;
    // With perPixel 2.5 × 0.7 on 1920 × 1080, width allows 691.2 and height 925.7, giving 691;
    // rounding down keeps within both limits.
    const double opBreedte = DeelBreedte * scherm.width() / perPixel.width();
    const double opHoogte = DeelHoogte * scherm.height() / perPixel.height();
    return std::max(1, int(std::floor(std::min(opBreedte, opHoogte))));
}

namespace
{

// The words on lines no wider than `breedte` pixels at letters of `pixels`, each line
// taking as many as still fit: the fewest lines there can be. A word wider than that
// stands on a line of its own.
QStringList Vul(const QStringList &woorden, const std::function<double(const QString &)> &meet,
                double pixels, double breedte)
{
    QStringList regels;
    QString regel;
    for (const QString &woord : woorden) {
        const QString langer = regel.isEmpty() ? woord : regel + u' ' + woord;
        if (!regel.isEmpty() && meet(langer) * pixels > breedte) {
            regels.append(regel);
            regel = woord;
        } else {
            regel = langer;
        }
    }
    if (!regel.isEmpty())
        regels.append(regel);
    return regels;
}

} // namespace

Berichtzetting ZetBericht(const QString &tekst, const std::function<double(const QString &)> &meet,
                          double regel, int pixels, double breedte, double hoogte, int regels)
{
    const QStringList woorden = tekst.split(u' ', Qt::SkipEmptyParts);
    if (woorden.isEmpty() || pixels < 1 || regel <= 0)
        return {};
    double breedst = 0;
    for (const QString &woord : woorden)
        breedst = std::max(breedst, meet(woord));
    const auto past = [&](int p) {
        if (breedst * p > breedte)
            return false;
        const qsizetype n = Vul(woorden, meet, p, breedte).size();
        return n <= regels && n * regel * p <= hoogte;
    };
    // Larger letters never take fewer lines: the largest that fit are found by halving.
    int laag = 1, hoog = pixels;
    if (!past(laag))
        return {{woorden.join(u' ')}, 1};
    while (laag < hoog) {
        const int midden = laag + (hoog - laag + 1) / 2;
        if (past(midden))
            laag = midden;
        else
            hoog = midden - 1;
    }
    // The narrowest width that still gives that many lines evens them out.
    const QStringList vol = Vul(woorden, meet, laag, breedte);
    double smal = breedst * laag, breed = breedte;
    for (int stap = 0; stap < 30 && vol.size() > 1 && breed - smal > 0.5; ++stap) {
        const double midden = (smal + breed) / 2;
        if (Vul(woorden, meet, laag, midden).size() <= vol.size())
            breed = midden;
        else
            smal = midden;
    }
    return {vol.size() > 1 ? Vul(woorden, meet, laag, breed) : vol, laag};
}

} // namespace Zaalkeuze
