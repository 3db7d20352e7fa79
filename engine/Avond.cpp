#include "engine/Avond.h"

#include "engine/Getallen.h"

#include <QLocale>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <limits>

namespace Avond
{

// Negative numbers become 0, which the tests below take as "not set".
qint32 LeesAantal(QStringView tekst)
{
    return std::max<qint32>(Getallen::RondAf32(Getallen::LeesGetal(tekst)), 0);
}

// With rondes at 0 the evening has no last round. A round past the number, such as 9 of 8, counts
// as the last too.
bool IsLaatsteRonde(qint32 ronde, qint32 rondes)
{
    return rondes > 0 && ronde >= rondes;
}

// A break set after the final round is dropped: with 8 rounds, 4 gives a break and 8 does not.
bool IsPauzeRonde(qint32 ronde, qint32 pauzeNaRonde, qint32 rondes)
{
    return pauzeNaRonde > 0 && ronde == pauzeNaRonde && !IsLaatsteRonde(ronde, rondes);
}

qint32 Bijgesteld(qint32 seconden, int minuten)
{
    // A negative remainder counts as 0 first, so -30 plus one minute gives 60. The sum is made in
    // 64 bits and then limited, so it cannot overflow.
    const qint64 nieuw = std::max<qint64>(seconden, 0) + qint64(minuten) * 60;
    return qint32(std::clamp<qint64>(nieuw, 0, std::numeric_limits<qint32>::max()));
}

// Reports only a crossing of the limit. With a limit of 5 minutes, going from 330 to 270 seconds
// gives Nu and the way back gives Terug; exactly 300 is already within the warning.
Waarschuwing NaBijstellen(double waarschuwMinuten, qint32 voor, qint32 na)
{
    // The same division as the round tick's warning test.
    const bool bovenVoor = double(voor) / 60.0 > waarschuwMinuten;
    const bool bovenNa = double(na) / 60.0 > waarschuwMinuten;
    if (bovenVoor && !bovenNa)
        return Waarschuwing::Nu;
    if (!bovenVoor && bovenNa)
        return Waarschuwing::Terug;
    return Waarschuwing::Blijft;
}

bool WaarschuwingKomt(double waarschuwMinuten, qint32 seconden)
{
    // The only tick that can warn is the one whose seconds are the warning time's, and
    // then only if the round tick's own division gives that time back exactly.
    const double tik = std::round(waarschuwMinuten * 60.0);
    return std::isfinite(tik) && tik >= 0 && tik < double(seconden) &&
           waarschuwMinuten == tik / 60.0;
}

bool WaarschuwtNooit(double waarschuwMinuten, std::optional<qint32> rondeSeconden)
{
    return rondeSeconden && waarschuwMinuten >= double(*rondeSeconden) / 60.0;
}

qint64 WaarschuwingOphouden(qint64 lengte)
{
    // The tick due a second after the warning's comes when the signal ends; up to a
    // second late it is still on the beat, later the beat goes on from it.
    constexpr qint64 Seconde = 1000;
    return lengte > 2 * Seconde ? lengte - Seconde : 0;
}

std::optional<qint64> SecondenTotEinde(const Verloop &v)
{
    if (v.rondes <= 0)
        return std::nullopt;
    // In milliseconds, for the signals. A countdown of a negative length ends on its
    // first tick, as one of none does; its end sounds the changeover signal.
    const qint64 wissel = std::max<qint64>(v.wisselSignaal, 0);
    const qint64 waarschuw = WaarschuwingOphouden(v.waarschuwSignaal);
    const auto duur = [wissel](qint32 seconden) {
        return (qint64(std::max<qint32>(seconden, 0)) + 1) * 1000 + wissel;
    };
    const auto ronde = [&v, &duur, waarschuw](qint32 seconden) {
        return duur(seconden) + (WaarschuwingKomt(v.waarschuwMinuten, seconden) ? waarschuw : 0);
    };
    const auto naRonde = [&v, &duur](qint32 ronde) {
        return duur(IsPauzeRonde(ronde, v.pauzeNaRonde, v.rondes) ? v.pauzeSeconden
                                                                  : v.wisselSeconden);
    };
    const auto seconden = [](qint64 ms) { return (ms + 500) / 1000; };
    qint64 rest = 0;
    if (v.deel == Deel::Ronde) {
        rest = ronde(v.seconden);
        if (IsLaatsteRonde(v.ronde, v.rondes))
            return seconden(rest);
        rest += naRonde(v.ronde);
    } else {
        rest = duur(v.seconden);
    }
    for (qint32 r = std::max<qint32>(v.ronde, 0) + 1;; ++r) {
        if (!v.rondeSeconden)
            return std::nullopt;
        rest += ronde(*v.rondeSeconden);
        if (IsLaatsteRonde(r, v.rondes))
            return seconden(rest);
        rest += naRonde(r);
    }
}

QString Tijdstip(QTime nu, qint64 seconden)
{
    // To the minute as a clock shows it: a break that ends at 21:44:51 ends at "21:44".
    // Worked out in seconds of the day: it is asked for every second.
    constexpr qint64 Etmaal = 24 * 60 * 60;
    // The second remainder brings a negative sum back into the day: 10 seconds past midnight less
    // 20 gives 86390, shown as 23:59.
    const qint64 dag = ((nu.msecsSinceStartOfDay() / 1000 + seconden) % Etmaal + Etmaal) % Etmaal;
    return QString::asprintf("%02d:%02d", int(dag / 3600), int(dag / 60 % 60));
}

namespace
{

QString Rondetekst(const Status &s)
{
    if (s.ronde <= 0)
        return {};
    return s.rondes > 0 ? QStringLiteral("Ronde %1 van %2").arg(s.ronde).arg(s.rondes)
                        : QStringLiteral("Ronde %1").arg(s.ronde);
}

// Told in words as well as by the colour. Written the Dutch way: 2,5.
QString Laatste(double minuten)
{
    return minuten == 1.0 ? QStringLiteral("laatste minuut")
                          : QStringLiteral("laatste %1 minuten")
                                .arg(QLocale(QLocale::Dutch).toString(minuten));
}

QString Samen(QStringList delen)
{
    delen.removeAll(QString());
    return delen.join(QStringLiteral(" · "));
}

} // namespace

std::optional<QTime> LeesAanvang(QStringView tekst)
{
    const QString t = tekst.trimmed().toString();
    for (const QLatin1StringView vorm : {QLatin1StringView("HH:mm"), QLatin1StringView("H:mm")})
        if (const QTime tijd = QTime::fromString(t, vorm); tijd.isValid())
            return tijd;
    return std::nullopt;
}

std::optional<QDateTime> Aanvangsmoment(QTime aanvang, const QDateTime &nu)
{
    const QDateTime moment(nu.date(), aanvang);
    if (!moment.isValid() || moment <= nu)
        return std::nullopt;
    return moment;
}

QString Nog(qint64 ms)
{
    // 19:44:59.4 shows 00:01, as the time of day shows 19:44:59.
    const qint64 s = std::max<qint64>((ms + 999) / 1000, 0);
    if (s < 3600)
        return QString::asprintf("%02d:%02d", int(s / 60), int(s % 60));
    return QString::asprintf("%d:%02d:%02d", int(s / 3600), int(s / 60 % 60), int(s % 60));
}

QString AanvangTekst(const QString &aanvang)
{
    return QStringLiteral("Aanvang %1").arg(aanvang);
}

QString Statusregel(const Status &s)
{
    using enum Status::Stand;
    if ((s.stand == Niets || s.stand == Voorbij) && s.fout.isEmpty() && !s.aanvang.isEmpty())
        return AanvangTekst(s.aanvang) + QStringLiteral(" · nog ") + s.nog;
    if (s.stand == Niets)
        return s.fout;
    if (s.stand == Voorbij)
        return s.fout.isEmpty() ? QStringLiteral("Einde van de avond") : s.fout;

    QStringList delen;
    if (s.ronde > 0)
        delen << Rondetekst(s);
    switch (s.deel) {
    case Deel::Ronde:
        if (s.gewaarschuwd)
            delen << Laatste(*s.gewaarschuwd);
        break;
    case Deel::Wissel:
        delen << QStringLiteral("Wissel");
        break;
    case Deel::Pauze:
        delen << (s.tot.isEmpty() ? QStringLiteral("Pauze")
                                  : QStringLiteral("Pauze tot %1").arg(s.tot));
        break;
    }
    if (s.stand == Gepauzeerd)
        delen << QStringLiteral("Gepauzeerd");
    if (!s.fout.isEmpty())
        delen << s.fout;
    if (!s.einde.isEmpty())
        delen << QStringLiteral("einde ca. %1").arg(s.einde);
    return delen.join(QStringLiteral(" · "));
}

Zaalregels Zaalstand(const Status &s)
{
    using enum Status::Stand;
    // Waiting for the start time, the room's digits count down to it.
    if ((s.stand == Niets || s.stand == Voorbij) && s.fout.isEmpty() && !s.aanvang.isEmpty())
        return {AanvangTekst(s.aanvang), {}};
    if (s.stand == Niets || s.stand == Voorbij)
        return {Statusregel(s), {}};

    const bool gepauzeerd = s.stand == Gepauzeerd;
    const QString einde =
        s.einde.isEmpty() ? QString() : QStringLiteral("einde ca. %1").arg(s.einde);
    switch (s.deel) {
    case Deel::Ronde: {
        const QString laatste = s.gewaarschuwd ? Laatste(*s.gewaarschuwd) : QString();
        if (gepauzeerd)
            return {QStringLiteral("GEPAUZEERD"), Samen({Rondetekst(s), laatste, einde})};
        if (!laatste.isEmpty())
            return {laatste, Samen({Rondetekst(s), einde})};
        return {Rondetekst(s), einde};
    }
    case Deel::Wissel: {
        const QString volgende = s.tot.isEmpty() ? QString()
                                                 : QStringLiteral("ronde %1 begint om %2")
                                                       .arg(std::max<qint32>(s.ronde, 0) + 1)
                                                       .arg(s.tot);
        if (gepauzeerd)
            return {QStringLiteral("GEPAUZEERD"),
                    Samen({QStringLiteral("Wissel"), volgende, einde})};
        return {QStringLiteral("WISSEL"), Samen({volgende, einde})};
    }
    case Deel::Pauze: {
        const QString tot = s.tot.isEmpty() ? QString() : QStringLiteral("tot %1").arg(s.tot);
        if (gepauzeerd)
            return {QStringLiteral("GEPAUZEERD"),
                    Samen({(QStringLiteral("Pauze ") + tot).trimmed(), einde})};
        return {QStringLiteral("PAUZE"), Samen({tot, einde})};
    }
    }
    return {};
}

QString Zaalbericht(QStringView tekst)
{
    QString schoon;
    schoon.reserve(std::min(tekst.size(), BerichtLangst + 1));
    for (qsizetype i = 0; i < tekst.size(); ++i) {
        const QChar c = tekst[i];
        if (c.isHighSurrogate() && i + 1 < tekst.size() && tekst[i + 1].isLowSurrogate()) {
            schoon.append(c);
            schoon.append(tekst[++i]);
            continue;
        }
        if (c.isSurrogate())
            continue;
        switch (c.category()) {
        case QChar::Other_Control:
        case QChar::Separator_Line:
        case QChar::Separator_Paragraph:
            // A break of the line is one blank ("a\r\nb" reads "a b"); any other control
            // character goes.
            if ((c.isSpace() || c.category() != QChar::Other_Control) && !schoon.endsWith(u' '))
                schoon.append(u' ');
            continue;
        case QChar::Other_Format:
            // The joiners hold an emoji or a script's letters together; every other
            // format mark (the direction overrides above all) could make the room read
            // something other than what was typed.
            if (c != u'\u200c' && c != u'\u200d')
                continue;
            break;
        default:
            break;
        }
        schoon.append(c);
    }
    schoon = schoon.trimmed();
    if (schoon.size() > BerichtLangst) {
        qsizetype lengte = BerichtLangst;
        if (schoon[lengte - 1].isHighSurrogate())
            --lengte;
        schoon.truncate(lengte);
        schoon = schoon.trimmed();
    }
    return schoon;
}

} // namespace Avond
