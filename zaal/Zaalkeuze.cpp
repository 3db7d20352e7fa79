/*
 * Stateless functions turn a choice and a list of screen rectangles into a place for the room's
 * window. Keuze comes first, since Kies compares its text exactly, case included. The index from
 * SchermVan goes into Kies as `eigen`, so both need the same list in the same order.
 */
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

} // namespace Zaalkeuze
