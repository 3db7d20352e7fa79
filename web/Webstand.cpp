#include "web/Webstand.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace
{

QByteArray Compact(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// Enough for the ASCII colours and stand names made below; free text is already a QString.
QString Latin1(const QByteArray &tekst)
{
    return QString::fromLatin1(tekst);
}

} // namespace

namespace Webstand
{

QByteArray Json(const Weergave &w)
{
    QJsonObject o;
    o.insert(QStringLiteral("tekst"), w.tekst);
    o.insert(QStringLiteral("kleur"), Latin1(KleurCss(w.kleur)));
    o.insert(QStringLiteral("fase"), w.fase);
    o.insert(QStringLiteral("stand"), Latin1(StandNaam(w.stand)));
    o.insert(QStringLiteral("datum"), w.datum);
    o.insert(QStringLiteral("tijd"), w.tijd);
    o.insert(QStringLiteral("status"), w.status);
    // The state in large words, as the room's window tells it; what that window tells
    // under it, the status line tells too.
    o.insert(QStringLiteral("woord"), w.woord);
    // The evening, for other tools; the page shows it through the status line.
    o.insert(QStringLiteral("ronde"), w.ronde);
    o.insert(QStringLiteral("rondes"), w.rondes);
    o.insert(QStringLiteral("pauze"), w.pauze);
    o.insert(QStringLiteral("einde"), w.einde);
    // Waiting for the evening's start time, and only then: that time and the time left,
    // which the page shows large in place of the time of day.
    if (!w.nog.isEmpty()) {
        o.insert(QStringLiteral("aanvang"), w.aanvang);
        o.insert(QStringLiteral("nog"), w.nog);
    }
    // The message to the room, while there is one: the page shows it as text.
    if (!w.bericht.isEmpty())
        o.insert(QStringLiteral("bericht"), w.bericht);
    return Compact(o);
}

// Pastes json in without parsing it, so it must be a complete JSON value: empty input would give a
// broken message.
QByteArray Bericht(const QByteArray &json)
{
    return QByteArrayLiteral("{\"stand\":") + json + '}';
}

QByteArray Toon(qint32 hoogte, qint32 duur)
{
    return Compact({{QStringLiteral("toon"), QJsonObject{{QStringLiteral("hoogte"), hoogte},
                                                         {QStringLiteral("duur"), duur}}}});
}

QByteArray Hartslag()
{
    return QByteArrayLiteral("{}");
}

QByteArray Welkom(const QStringList &opdrachten)
{
    return Compact({{QStringLiteral("bediening"), QJsonArray::fromStringList(opdrachten)}});
}

QByteArray CodeGoed()
{
    return Compact({{QStringLiteral("code"), QStringLiteral("goed")}});
}

QByteArray CodeFout()
{
    return Compact({{QStringLiteral("code"), QStringLiteral("fout")}});
}

// Webkern rounds milliseconds up, so 1500 left is sent as 2 and a running lock is not shown as 0.
QByteArray Geblokkeerd(qint64 seconden)
{
    return Compact({{QStringLiteral("code"), QStringLiteral("geblokkeerd")},
                    {QStringLiteral("wacht"), seconden}});
}

QByteArray Geweigerd(const QString &reden)
{
    return Compact({{QStringLiteral("geweigerd"), reden}});
}

QByteArray KleurCss(qint32 kleur)
{
    // Unsigned, so that a negative value shifts without sign bits; the mask drops everything above
    // the byte.
    const auto deel = [kleur](int schuif) { return (quint32(kleur) >> schuif) & 0xffu; };
    // The extra leading 1 keeps the zeros in front: 255 gives 1ff0000, then #ff0000, and 65280
    // gives 100ff00, then #00ff00.
    return QByteArray::number(0x1000000u | deel(0) << 16 | deel(8) << 8 | deel(16), 16)
        .replace(0, 1, "#");
}

QByteArray StandNaam(Weergave::Stand stand)
{
    switch (stand) {
    case Weergave::Stand::Tijd:
        return QByteArrayLiteral("tijd");
    case Weergave::Stand::Loopt:
        return QByteArrayLiteral("loopt");
    case Weergave::Stand::Gepauzeerd:
        return QByteArrayLiteral("gepauzeerd");
    case Weergave::Stand::Gestopt:
        return QByteArrayLiteral("gestopt");
    }
    // Reached only by a value outside the four cases, which gets an empty name.
    return {};
}

} // namespace Webstand
