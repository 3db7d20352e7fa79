#pragma once

// The settings pickers without widgets: the lists of allowed values, how a box's text is
// found in its list, and the caption of the warning-signal panel.

#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <optional>

namespace Kiezers
{

// A list of allowed values: whole numbers in plain decimal (no sign, blank or leading
// zero), from the first value down in equal steps for as long as they stay at or above
// the bound. Index 0 is the largest value.
struct Reeks {
    int van;
    int grens;
    int stap;
};

QStringList Vul(Reeks reeks);

inline constexpr Reeks Hoogte{800, 300, 20}; // pitch of a tone, hertz
inline constexpr Reeks Duur{1500, 150, 20};  // duration of a tone, ms: ends at 160
inline constexpr Reeks Herhaal{20, 1, 1};    // tones in a signal
inline constexpr std::array<Reeks, 3> Klok{{
    {60, 7, 1}, // round time, minutes
    {20, 2, 1}, // warning time, minutes left in the round
    {20, 0, 1}, // changeover time, minutes
}};
inline constexpr std::array<Reeks, 3> Avond{{
    {30, 0, 1}, // the evening's number of rounds; 0: no end
    {30, 0, 1}, // the round the break follows; 0: no break
    {60, 5, 5}, // the break, minutes
}};

// How a box's text is compared with the entries of its list: character for character,
// or as numbers through the leading-number reading ("07", "7.0" and " 7 " all find 7; a
// text without a leading number reads as 0).
enum class Vergelijking { Tekst, Getal };

// The index of the first entry that matches the text; none when no entry does.
std::optional<int> Zoek(const QStringList &lijst, QStringView tekst, Vergelijking vergelijking);

// The caption of the warning-signal panel for a warning time: every run of three
// blanks in the panel's text, scanning from the start, becomes one blank, the trimmed
// warning time and one blank.
QString GeluidKop(const QString &kopTekst, const QString &waarschuwTijd);

} // namespace Kiezers
