#pragma once

// What the clock sends to the pages that follow it, as JSON: its published state, each
// tone as it begins, and the answers to a page's messages. The state is one object,
// the same on the WebSocket and at /stand; each field of it is written in one place.

#include "window/Weergave.h"

#include <QByteArray>
#include <QStringList>

namespace Webstand
{

// The state as a JSON object:
//   {"tekst":"44:59","kleur":"#ff0000","fase":"1","stand":"loopt",
//    "datum":"...","tijd":"20:15:06","status":"","woord":"",...}
// and, while the clock waits for the evening's start time, "aanvang":"19:45","nog":"12:34";
// while the room is told a message, "bericht":"Koffie staat klaar".
QByteArray Json(const Weergave &weergave);
// The state as a message on the WebSocket: {"stand":{...}}.
QByteArray Bericht(const QByteArray &json);
// A tone of a signal begins: {"toon":{"hoogte":880,"duur":200}}.
QByteArray Toon(qint32 hoogte, qint32 duur);
// Nothing new; sent when nothing else was, so that a page knows the clock is there.
QByteArray Hartslag();
// What a page may ask of this clock once it has given the code: {"bediening":[...]},
// an empty list when the pages only show the clock.
QByteArray Welkom(const QStringList &opdrachten);
// The answer to a code: right, wrong, or locked out for so many seconds.
QByteArray CodeGoed();
QByteArray CodeFout();
QByteArray Geblokkeerd(qint64 seconden);
// A message refused, with the reason the page shows.
QByteArray Geweigerd(const QString &reden);

// A colour value (red + 256 green + 65536 blue) as CSS writes it: "#rrggbb".
QByteArray KleurCss(qint32 kleur);
// How the state table's stand is named on the page: "tijd", "loopt", "gepauzeerd",
// "gestopt".
QByteArray StandNaam(Weergave::Stand stand);

} // namespace Webstand
