#pragma once

// The arithmetic of the room's screen, without any widget: which screen the room's
// window goes to, what the menu calls a screen, and how large its digits are. The window
// reads the screens and measures the text, this decides; so every rule can be checked
// with screens that are not there.

#include <QList>
#include <QRect>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace Zaalkeuze
{

// The two choices that are not a screen's name, as klok.ini and the menu write them.
inline const QString Automatisch = QStringLiteral("Automatisch");
inline const QString Uit = QStringLiteral("Uit");

// Of the screen the digits fill at most this part of the width, or of the height,
// whichever leaves them smaller.
inline constexpr double DeelBreedte = 0.9;
inline constexpr double DeelHoogte = 0.6;

struct Scherm {
    QString naam;
    QRect vlak;                  // on the virtual desktop, in device-independent pixels
    qreal pixelverhouding = 1.0; // device pixels to one of those
};

// A choice as given (klok.ini, the command line): "automatisch" and "uit" in any case
// become the words above, nothing becomes Automatisch, and anything else is a screen's
// name, blanks around it dropped.
QString Keuze(const QString &gegeven);

// Which of the screens a window is on: the one that holds most of it, and of two that
// hold the same, the smaller (a screen that spans others holds everything they hold).
// Nothing when no screen holds any of it.
std::optional<qsizetype> SchermVan(const QList<Scherm> &schermen, const QRect &venster);

struct Plaats {
    qsizetype scherm; // index into the screens
    bool bedekt;      // on the operator's own screen, over the operator's window
};

// Where the room's window goes for a choice, with the operator's window on screen
// `eigen` (an index, or nothing when it is on none):
//  - Automatisch: the largest screen that does not overlap the operator's (a mirror of
//    it shows the operator's window already); of two as large, the first;
//  - Uit: nowhere;
//  - a name: that screen, also the operator's own, where it covers the operator's window;
//    nowhere while no screen has that name.
std::optional<Plaats> Kies(const QList<Scherm> &schermen, std::optional<qsizetype> eigen,
                           const QString &keuze);

// How a screen reads in the menu: its name and its size in device pixels, as its maker
// gives it, "HDMI-1 (1920 × 1080)".
QString Menutekst(const Scherm &scherm);

// The pixel size of the digits on a screen of `scherm` pixels, for a text whose inked
// part measures `perPixel` for each pixel of font size.
int Cijferpixels(const QSizeF &perPixel, const QSize &scherm);

// A message to the room over the digits: its lines, broken between words, and the pixel
// size of their letters.
struct Berichtzetting {
    QStringList regels; // none when there is no message
    int pixels = 0;
    friend bool operator==(const Berichtzetting &, const Berichtzetting &) = default;
};

// How a message is set in a box of `breedte` by `hoogte` pixels: in letters of `pixels`
// (the state's), on as few lines as that takes and at most `regels` of them; where it
// does not fit so, in the largest letters in which it does. Lines of more than one are
// made about as long as one another, not one long and the last a word. `meet` gives a
// text's width for each pixel of the letters' size, `regel` a line's height for each.
// A word too long for the width gets letters small enough for it.
Berichtzetting ZetBericht(const QString &tekst, const std::function<double(const QString &)> &meet,
                          double regel, int pixels, double breedte, double hoogte, int regels);

} // namespace Zaalkeuze
