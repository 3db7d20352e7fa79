#pragma once

// The three ways a setting's text becomes a number, and the countdown text.
// Every place that turns the text of a settings box into a number goes through here,
// so the engine, the pickers and the settings file all read "07", " 5 " or "1,5" alike.

#include <QLocale>
#include <QString>
#include <QStringView>

#include <optional>

namespace Getallen
{

// The leading-number reading: blanks, tabs and line feeds are skipped wherever they
// stand; then a sign, digits, "." and digits, and an exponent are read as far as they
// fit. Never fails: a text that does not begin with a number reads as 0.
double LeesGetal(QStringView tekst);

// The full conversion: the whole text must be one number as the given locale writes it
// (its decimal separator and digit grouping, blanks around it allowed).
std::optional<double> Converteer(QStringView tekst, const QLocale &locale = QLocale());

// Rounding to a whole number with halves to the even neighbour (2.5 gives 2, 3.5 gives
// 4). The integer forms saturate beyond the range of their type, and NaN gives 0.
double RondHalfEven(double waarde);
qint32 RondAf32(double waarde);
qint16 RondAf16(double waarde);

// The countdown text of a seconds counter: minutes ":" seconds, each at least two
// digits, each part that is not zero carrying the sign of a negative counter.
QString AftelTekst(qint32 seconden);

// The round time in seconds for the text of the round-time box: full conversion,
// times 60, written with the locale's decimal separator and read back with the
// leading-number reading, rounded. Empty when the text is not a number or the result
// does not fit a counter.
std::optional<qint32> RondetijdSeconden(QStringView tekst, const QLocale &locale = QLocale());

} // namespace Getallen
