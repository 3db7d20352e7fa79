#include "window/Indeling.h"

#include "engine/Getallen.h"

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

Panelen PlaatsPanelen(double schermbreedte, double binnenhoogte, double vensterlinks,
                      const Paneelmaten &maten)
{
    Panelen p{};
    p.klok = {schermbreedte - maten.klok - Marge, binnenhoogte - maten.hoogte - Marge};
    p.wisselen = {p.klok.links - maten.wisselen - Marge, p.klok.boven};
    p.geluid = {p.wisselen.links - maten.geluid - Marge, p.klok.boven};
    p.instellen = {p.geluid.links - maten.instellen - Marge, p.klok.boven};
    p.algemeen = {vensterlinks + Marge, p.klok.boven};
    return p;
}

double FocusLinks(double schermbreedte)
{
    return schermbreedte + Parkeerafstand;
}

} // namespace Indeling
