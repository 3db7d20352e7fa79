#pragma once

// The evening's arithmetic, without widgets: which round is the last and which is
// followed by the break, a minute more or less on a countdown and what it does to the
// warning, when the evening is expected to end, and the status line that tells the room
// where the evening stands.
//
// Seconds are countdown ticks, as the clock counts them: a countdown loaded with S
// seconds shows S, reaches 00:00 on its S-th tick and ends on the tick after, so it takes
// S + 1 seconds. A round that ends starts the changeover (or the break) by itself, whose
// end starts the next round; the end of the last round ends the evening, with no
// changeover after it. A signal holds the clock up: the changeover signal that ends a
// countdown by its whole length (the next countdown begins a second after it), the
// warning by what it runs past the tick that would have come a second later (a tick
// that falls due while it sounds is not made up). The expected end is a minute's
// estimate ("einde ca.") all the same: the operator may adjust, pause and try signals.

#include <QDateTime>
#include <QString>
#include <QStringView>
#include <QTime>

#include <optional>

namespace Avond
{

// The largest round number the operator can step to.
inline constexpr qint32 HoogsteRonde = 999;

// A count from a settings box (rounds, the round the break follows): the leading-number
// reading rounded to a whole number; nothing, a negative or a text without a number
// reads as 0, which means none.
qint32 LeesAantal(QStringView tekst);

// The round that ends the evening: the set number of rounds is reached (or passed, when
// the number was lowered during the evening). With no number of rounds none does.
bool IsLaatsteRonde(qint32 ronde, qint32 rondes);

// The round whose end starts the break instead of the changeover. The last round has no
// break after it: the evening ends there.
bool IsPauzeRonde(qint32 ronde, qint32 pauzeNaRonde, qint32 rondes);

// A countdown of `seconden` with `minuten` minutes added (or taken off, when negative);
// never below 00:00.
qint32 Bijgesteld(qint32 seconden, int minuten);

// What an adjustment of a round from `voor` to `na` seconds does to the warning, given
// the warning time in minutes: the minutes left come down to or below it from above
// (it sounds now), or go back above it from at or below (the round colour again, and
// the warning to come again), or neither.
enum class Waarschuwing { Blijft, Nu, Terug };
Waarschuwing NaBijstellen(double waarschuwMinuten, qint32 voor, qint32 na);

// Whether a countdown that shows `seconden` now still comes to the tick that warns: the
// one whose minutes left equal the warning time exactly, as the round tick compares.
bool WaarschuwingKomt(double waarschuwMinuten, qint32 seconden);

// A warning time at or above the round time never warns: the first tick of a round
// already shows less than the round time. Not known when the round time is not a number.
bool WaarschuwtNooit(double waarschuwMinuten, std::optional<qint32> rondeSeconden);

// How long a warning signal of `lengte` ms holds the round up: the ticks catch up within
// the second after it, so only what runs past that second counts.
qint64 WaarschuwingOphouden(qint64 lengte);

// The part of the evening a countdown belongs to.
enum class Deel { Ronde, Wissel, Pauze };

// Where the evening stands and what its settings say, for the expected end. The lengths
// are in seconds, as the countdowns load them.
struct Verloop {
    qint32 ronde = 0; // the current round (in a changeover: the round it follows)
    Deel deel = Deel::Ronde;
    qint32 seconden = 0; // left in the current countdown
    qint32 rondes = 0;   // the evening's number of rounds; 0: no end
    qint32 pauzeNaRonde = 0;
    std::optional<qint32> rondeSeconden; // none when the round time is not a number
    qint32 wisselSeconden = 0;
    qint32 pauzeSeconden = 0;
    // The signals as their tones add up, in milliseconds, and the warning time.
    double waarschuwMinuten = 0;
    qint64 waarschuwSignaal = 0;
    qint64 wisselSignaal = 0;
};

// Seconds from now until the end of the evening's last round and its signal: the current
// countdown, then every changeover, break and round still to come, and every signal they
// sound, to the nearest second. None with no number of rounds, or when a round is still
// to come and the round time is not a number.
std::optional<qint64> SecondenTotEinde(const Verloop &verloop);

// The time of day, to the minute as a clock shows it, that many seconds from now ("HH:MM",
// round the clock past midnight).
QString Tijdstip(QTime nu, qint64 seconden);

// The evening's start time from its box: a time of day "HH:MM" (or "H:MM"); none when
// the box is empty or holds no such time.
std::optional<QTime> LeesAanvang(QStringView tekst);

// The moment the evening begins by itself: today at the start time, when that still lies
// ahead of now; none when it has passed.
std::optional<QDateTime> Aanvangsmoment(QTime aanvang, const QDateTime &nu);

// The time left to the start, `ms` from now, in whole seconds rounded up as a clock that
// shows whole seconds counts: "12:34", past an hour "1:02:03".
QString Nog(qint64 ms);

// "Aanvang 19:45", as the room's window shows it under the time left.
QString AanvangTekst(const QString &aanvang);

// What the status line tells.
struct Status {
    enum class Stand {
        Niets,      // before the evening's first Start: nothing to tell
        Loopt,      // a countdown runs
        Gepauzeerd, // paused: the digits stand still on purpose
        Gestopt,    // stopped at 00:00
        Voorbij,    // the last round has ended, until the next Start
    };
    Stand stand = Stand::Niets;
    qint32 ronde = 0;
    qint32 rondes = 0;
    Deel deel = Deel::Ronde;
    // The warning has sounded in this round, at this many minutes left.
    std::optional<double> gewaarschuwd;
    QString tot;   // when the changeover or the break ends, "HH:MM"; the next round begins
    QString einde; // the evening's expected end "HH:MM"; empty when there is none
    // Why the last Start did not begin a round ("Totale tijd is geen getal"); told
    // whatever the stand.
    QString fout;
    // While the idle clock waits for the evening's start time: that time "HH:MM", and
    // the time left to it.
    QString aanvang;
    QString nog;
};

// "Ronde 3 van 8 · laatste 5 minuten · einde ca. 22:47", "Ronde 2 · Wissel",
// "Ronde 4 van 8 · Pauze tot 21:45 · Gepauzeerd · einde ca. 23:10",
// "Einde van de avond", "Totale tijd is geen getal", "Aanvang 19:45 · nog 12:34".
QString Statusregel(const Status &status);

// The state as the room's window and the page in another room tell it, read from across
// the room: a word or a few in large letters, and under them, smaller, what goes with it.
// Never the colour alone: a paused clock says so in the large line, whatever is paused.
//   running round           "Ronde 3 van 8"        "einde ca. 22:47"
//   after the warning       "laatste 5 minuten"    "Ronde 3 van 8 · einde ca. 22:47"
//   changeover              "WISSEL"               "ronde 4 begint om 20:47 · einde ca. 22:47"
//   break                   "PAUZE"                "tot 21:45 · einde ca. 23:10"
//   paused                  "GEPAUZEERD"           "Pauze tot 21:45 · einde ca. 23:10"
//   before the first Start, and the evening's end: the status line, and nothing under it.
struct Zaalregels {
    QString woord; // the large line
    QString regel; // the line under it
    friend bool operator==(const Zaalregels &, const Zaalregels &) = default;
};
Zaalregels Zaalstand(const Status &status);

// A message to the room is one line of at most this many characters (UTF-16 units, as a
// line box and a page's text field count them).
inline constexpr qsizetype BerichtLangst = 80;

// A message to the room as the operator typed it, a page sent it or klok.ini holds it,
// made fit to be shown: a tab, a line break and any other break of the line become a
// blank; other control characters, the marks that turn the direction of the text or hide
// characters, and halves of a character that lost their other half go; blanks at either
// end go; what is left is cut off after BerichtLangst (never in the middle of a
// character). Empty: no message.
QString Zaalbericht(QStringView tekst);

} // namespace Avond
