#include "engine/Getallen.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace Getallen
{

namespace
{

bool IsOvergeslagen(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n';
}

bool IsCijfer(QChar c)
{
    return c >= u'0' && c <= u'9';
}

template <typename T> T Verzadig(double waarde)
{
    if (std::isnan(waarde))
        return 0;
    if (waarde <= static_cast<double>(std::numeric_limits<T>::min()))
        return std::numeric_limits<T>::min();
    if (waarde >= static_cast<double>(std::numeric_limits<T>::max()))
        return std::numeric_limits<T>::max();
    return static_cast<T>(waarde);
}

QString TweeCijfers(qint64 deel)
{
    const QString cijfers = QString::number(deel < 0 ? -deel : deel).rightJustified(2, u'0');
    return deel < 0 ? u'-' + cijfers : cijfers;
}

} // namespace

double RondHalfEven(double waarde)
{
    const double afgerond = std::round(waarde); // halves away from zero
    if (std::fabs(waarde - std::trunc(waarde)) == 0.5)
        return 2.0 * std::round(waarde / 2.0);
    return afgerond;
}

double LeesGetal(QStringView tekst)
{
    // Collect the characters that still fit a number, skipping blanks, tabs and line
    // feeds wherever they stand ("1 2" reads as 12).
    std::string getal;
    enum class Stand { Teken, Geheel, Breuk, ExpTeken, Exponent } stand = Stand::Teken;
    bool mantisseCijfers = false;
    qsizetype lengteZonderExponent = 0;

    for (const QChar c : tekst) {
        if (IsOvergeslagen(c))
            continue;
        const char a = static_cast<char>(c.unicode());
        if (stand == Stand::Teken && (c == u'+' || c == u'-')) {
            getal += a;
            stand = Stand::Geheel;
        } else if ((stand == Stand::Teken || stand == Stand::Geheel) && IsCijfer(c)) {
            getal += a;
            mantisseCijfers = true;
            stand = Stand::Geheel;
        } else if ((stand == Stand::Teken || stand == Stand::Geheel) && c == u'.') {
            getal += a;
            stand = Stand::Breuk;
        } else if (stand == Stand::Breuk && IsCijfer(c)) {
            getal += a;
            mantisseCijfers = true;
        } else if ((stand == Stand::Geheel || stand == Stand::Breuk) && mantisseCijfers &&
                   (c == u'E' || c == u'e')) {
            lengteZonderExponent = static_cast<qsizetype>(getal.size());
            getal += 'e';
            stand = Stand::ExpTeken;
        } else if (stand == Stand::ExpTeken && (c == u'+' || c == u'-')) {
            getal += a;
            stand = Stand::Exponent;
        } else if ((stand == Stand::ExpTeken || stand == Stand::Exponent) && IsCijfer(c)) {
            getal += a;
            stand = Stand::Exponent;
        } else {
            break;
        }
    }
    if (!mantisseCijfers)
        return 0.0;
    // An exponent without digits ("1E", "1E-") is not part of the number.
    if ((stand == Stand::ExpTeken) || (stand == Stand::Exponent && !IsCijfer(QChar(getal.back()))))
        getal.resize(static_cast<size_t>(lengteZonderExponent));
    if (getal.front() == '+')
        getal.erase(0, 1);

    double waarde = 0.0;
    const auto [einde, fout] = std::from_chars(getal.data(), getal.data() + getal.size(), waarde);
    Q_UNUSED(einde);
    if (fout == std::errc::result_out_of_range) {
        // Too large or too small for a double: infinity or zero, with its sign.
        const bool negatief = getal.front() == '-';
        const auto e = getal.find('e');
        const bool groot = e != std::string::npos && getal[e + 1] != '-';
        waarde = groot ? std::numeric_limits<double>::infinity() : 0.0;
        return negatief ? -waarde : waarde;
    }
    return waarde;
}

std::optional<double> Converteer(QStringView tekst, const QLocale &locale)
{
    bool gelukt = false;
    const double waarde = locale.toDouble(tekst.trimmed(), &gelukt);
    if (!gelukt || !std::isfinite(waarde))
        return std::nullopt;
    return waarde;
}

qint32 RondAf32(double waarde)
{
    return Verzadig<qint32>(RondHalfEven(waarde));
}

qint16 RondAf16(double waarde)
{
    return Verzadig<qint16>(RondHalfEven(waarde));
}

QString AftelTekst(qint32 seconden)
{
    const qint64 s = seconden;
    return TweeCijfers(s / 60) + u':' + TweeCijfers(s % 60);
}

std::optional<qint32> RondetijdSeconden(QStringView tekst, const QLocale &locale)
{
    const std::optional<double> minuten = Converteer(tekst, locale);
    if (!minuten)
        return std::nullopt;
    // The product goes through its written form with the locale's decimal separator, so
    // that under a decimal comma a fraction of a second is dropped at the comma, as it
    // always was. Only the separator: digits, sign and exponent stay ASCII, which is all
    // the reading knows, whatever digits and minus sign the locale writes.
    QString geschreven = QString::number(*minuten * 60.0, 'g', 15);
    geschreven.replace(u'.', locale.decimalPoint());
    const double seconden = RondHalfEven(LeesGetal(geschreven));
    if (!(seconden >= std::numeric_limits<qint32>::min() &&
          seconden <= std::numeric_limits<qint32>::max()))
        return std::nullopt;
    return static_cast<qint32>(seconden);
}

} // namespace Getallen
