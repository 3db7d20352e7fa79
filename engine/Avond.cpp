#include "engine/Avond.h"

#include "engine/Getallen.h"

#include <QLocale>
#include <QStringList>

#include <algorithm>
#include <limits>

namespace Avond
{

qint32 LeesAantal(QStringView tekst)
{
    return std::max<qint32>(Getallen::RondAf32(Getallen::LeesGetal(tekst)), 0);
}

bool IsLaatsteRonde(qint32 ronde, qint32 rondes)
{
    return rondes > 0 && ronde >= rondes;
}

bool IsPauzeRonde(qint32 ronde, qint32 pauzeNaRonde, qint32 rondes)
{
    return pauzeNaRonde > 0 && ronde == pauzeNaRonde && !IsLaatsteRonde(ronde, rondes);
}

qint32 Bijgesteld(qint32 seconden, int minuten)
{
    const qint64 nieuw = std::max<qint64>(seconden, 0) + qint64(minuten) * 60;
    return qint32(std::clamp<qint64>(nieuw, 0, std::numeric_limits<qint32>::max()));
}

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

std::optional<qint64> SecondenTotEinde(const Verloop &v)
{
    if (v.rondes <= 0)
        return std::nullopt;
    // A countdown of a negative length ends on its first tick, as one of none does.
    const auto duur = [](qint32 seconden) { return qint64(std::max<qint32>(seconden, 0)) + 1; };
    const auto naRonde = [&v, &duur](qint32 ronde) {
        return duur(IsPauzeRonde(ronde, v.pauzeNaRonde, v.rondes) ? v.pauzeSeconden
                                                                  : v.wisselSeconden);
    };
    qint64 rest = duur(v.seconden);
    if (v.deel == Deel::Ronde) {
        if (IsLaatsteRonde(v.ronde, v.rondes))
            return rest;
        rest += naRonde(v.ronde);
    }
    for (qint32 ronde = std::max<qint32>(v.ronde, 0) + 1;; ++ronde) {
        if (!v.rondeSeconden)
            return std::nullopt;
        rest += duur(*v.rondeSeconden);
        if (IsLaatsteRonde(ronde, v.rondes))
            return rest;
        rest += naRonde(ronde);
    }
}

QString Tijdstip(QTime nu, qint64 seconden)
{
    // To the minute as a clock shows it: a break that ends at 21:44:51 ends at "21:44".
    // Worked out in seconds of the day: it is asked for every second.
    constexpr qint64 Etmaal = 24 * 60 * 60;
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

QString Statusregel(const Status &s)
{
    using enum Status::Stand;
    if (s.stand == Niets)
        return {};
    if (s.stand == Voorbij)
        return QStringLiteral("Einde van de avond");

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
    if (!s.einde.isEmpty())
        delen << QStringLiteral("einde ca. %1").arg(s.einde);
    return delen.join(QStringLiteral(" · "));
}

Zaalregels Zaalstand(const Status &s)
{
    using enum Status::Stand;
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

} // namespace Avond
