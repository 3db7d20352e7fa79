#pragma once

// The arithmetic of the layout step: how large the digits of the display grow and
// where the panels stand, in twips, without any widget. The window measures, this
// decides; so every rule of the layout can be checked on any screen size without one.

#include <QRect>

#include <functional>
#include <optional>

namespace Indeling
{

// The digits grow by this many points a round until they no longer fit the window,
// and then give back two rounds, which leaves some room at the sides.
inline constexpr double Groeistap = 8.0;
inline constexpr double Terugstap = 16.0;
// The most rounds the growth takes: on the widest screens it ends there, short of the
// edges.
inline constexpr int Groeirondes = 101;
// The display starts in the window's own font size.
inline constexpr double Beginpunten = 8.25;

// The space around the panels and between them, in twips.
inline constexpr double Marge = 128.0;
// How far beyond the right edge of the screen the focus button is parked: it must stay
// visible to keep the keyboard focus, but nobody is to see it.
inline constexpr double Parkeerafstand = 10.0;

// The panels as designed, in twips.
inline constexpr double BreedteKlok = 4695.0;
inline constexpr double BreedteWisselen = 4005.0;
inline constexpr double BreedteGeLuid = 4005.0;
inline constexpr double BreedteInstellen = 2625.0;
inline constexpr double BreedteAlgemeen = 3705.0;
inline constexpr double PaneelHoogte = 2115.0;

// Font size in points to the width in twips of the display showing its text.
using Meting = std::function<double(double punten)>;

struct Groei {
    double punten; // the size the display keeps
    int rondes;    // how many sizes were measured
    bool teBreed;  // a size was found that did not fit; false when the rounds ran out
};

// Grows the font from beginpunten against the window's outer width; a size fits while
// the display is no wider than the window.
Groei Groeien(double beginpunten, double vensterbreedte, const Meting &meet);

// The left of the display, centred in the window: the difference of the widths is
// rounded to a whole twip first, then halved, dropping the remainder.
double MiddenLinks(double vensterbreedte, double labelbreedte);

struct Plek {
    double links;
    double boven;
};

struct Panelen {
    Plek klok, wisselen, geluid, instellen, algemeen;
};

struct Paneelmaten {
    double klok = BreedteKlok;
    double wisselen = BreedteWisselen;
    double geluid = BreedteGeLuid;
    double instellen = BreedteInstellen;
    double hoogte = PaneelHoogte; // of the clock panel; the others align to its top
};

// Where the window stands on its screen, in twips; left edges count from the screen's
// left edge.
struct Vensterstand {
    double schermbreedte;  // the width of the screen the window is on
    double vensterlinks;   // the window's outer left, its frame included
    double vensterbreedte; // its outer width
    double binnenlinks;    // the left of its client area
    double binnenbreedte;  // the width of the client area
    double binnenhoogte;   // the height of the client area
};

// The panels along the bottom edge of the window's client area, in its own coordinates:
// the clock panel in the bottom right corner, the next three to its left in a row, the
// header panel at the left. A maximised window spans its screen: the row keeps to the
// screen's right edge and the header to the window's outer left, which may lie beyond
// the screen's. Where a dock or panel of the desktop keeps a strip of the screen, the
// window does not span it, and both keep to the edges of the window's client area
// instead, so that every panel stays in sight. Nothing keeps them apart on a narrow
// screen: they overlap, or run off the left edge.
Panelen PlaatsPanelen(const Vensterstand &stand, const Paneelmaten &maten = {});

// The left of the focus button, just beyond the right edge of the screen.
double FocusLinks(double schermbreedte);

// The outer frame, in pixels, for a window restored from maximised whose own frame is no
// good: not inside the free area of its screen, or less than half of it either way.
// Then it gets three quarters of the free area each way, centred; nothing when its own
// frame serves.
std::optional<QRect> Hersteld(const QRect &beschikbaar, const QRect &kader);

} // namespace Indeling
