#include "window/Indeling.h"

#include "engine/Getallen.h"

#include <algorithm>
#include <cmath>

namespace Indeling
{

Groei Groeien(double beginpunten, double vensterbreedte, const Meting &meet)
{
    double punten = beginpunten;
    for (int ronde = 0; ronde < Groeirondes; ++ronde) {
        punten += Groeistap;
        // Only wider than the window counts: a display exactly as wide still fits.
        if (meet(punten) > vensterbreedte)
            return {punten - Terugstap, ronde + 1, true};
    }
    return {punten, Groeirondes, false};
}

double MiddenLinks(double vensterbreedte, double labelbreedte)
{
    // Toward zero, also when the display is wider than the window.
    return std::trunc(Getallen::RondHalfEven(vensterbreedte - labelbreedte) / 2.0);
}

Panelen PlaatsPanelen(const Vensterstand &stand, const Paneelmaten &maten)
{
    // The panels stand in the client area and count from its left. A window across the
    // whole screen counts as standing at the screen's left edge: the edges it keeps to
    // are the screen's right and its own outer left. Half a twip of slack keeps rounding
    // out of the choice; a strip kept by the desktop is whole pixels wide.
    constexpr double Speling = 0.5;
    double rechts = stand.schermbreedte;
    double links = stand.vensterlinks;
    const bool overHetScherm =
        stand.vensterlinks <= Speling &&
        stand.vensterlinks + stand.vensterbreedte >= stand.schermbreedte - Speling;
    if (!overHetScherm) {
        // Only the part of the client area that is on the screen can be seen.
        rechts = std::min(stand.schermbreedte, stand.binnenlinks + stand.binnenbreedte) -
                 stand.binnenlinks;
        links = std::max(0.0, stand.binnenlinks) - stand.binnenlinks;
    }
    Panelen p{};
    p.klok = {rechts - maten.klok - Marge, stand.binnenhoogte - maten.hoogte - Marge};
    p.wisselen = {p.klok.links - maten.wisselen - Marge, p.klok.boven};
    p.geluid = {p.wisselen.links - maten.geluid - Marge, p.klok.boven};
    p.instellen = {p.geluid.links - maten.instellen - Marge, p.klok.boven};
    p.algemeen = {links + Marge, p.klok.boven};
    return p;
}

double FocusLinks(double schermbreedte)
{
    return schermbreedte + Parkeerafstand;
}

std::optional<QRect> Hersteld(const QRect &beschikbaar, const QRect &kader)
{
    if (beschikbaar.contains(kader) && 2 * kader.width() >= beschikbaar.width() &&
        2 * kader.height() >= beschikbaar.height())
        return std::nullopt;
    const QSize maat(beschikbaar.width() * 3 / 4, beschikbaar.height() * 3 / 4);
    QRect nieuw(QPoint(), maat);
    nieuw.moveCenter(beschikbaar.center());
    return nieuw;
}

} // namespace Indeling
