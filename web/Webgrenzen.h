#pragma once

// The bounds of the clock in the network: what one page, one address and everyone
// together may take of the program. Whatever comes from the network stays inside them,
// so a flood or a broken client costs a bounded share and the clock's ticks keep their
// beat.

#include <QtGlobal>

#ifndef KLOK_WEB_KIJKERS
#define KLOK_WEB_KIJKERS 64
#endif

namespace Webgrenzen
{

// Pages that follow the clock at once; the next is turned away with a reason.
inline constexpr int Kijkers = KLOK_WEB_KIJKERS;
// Connections that do not follow the clock (a request for the page, its script, the
// state, a handshake under way, or a page being closed): in all, and from one address.
// When all of them are taken, the one idle longest gives way to a newcomer.
inline constexpr int Verbindingen = 128;
inline constexpr int VerbindingenPerAdres = 16;
// Pages that follow the clock from one address: one computer, or a flood from it, never
// takes every place, and the next TV still gets in.
inline constexpr int KijkersPerAdres = 16;
// Requests one kept-open connection may make, and how long it may stay open: a client
// that keeps its connections busy still gives them up, and when every place is taken, the
// one idle longest gives way to a newcomer.
inline constexpr int VerzoekenPerVerbinding = 100;
inline constexpr int Verbindingsduur = 60'000;

// The most one request may send, its request line, headers and any body together.
inline constexpr qsizetype Verzoek = 8 * 1024;
// The most the program reads ahead of what it has handled on one connection.
inline constexpr qsizetype Leesbuffer = 16 * 1024;
// The most one message from a page may hold; a longer one closes the page's connection.
inline constexpr qsizetype Bericht = 1024;
// What may wait to be sent to one page before it counts as gone: a page that does not
// read what it is sent would otherwise have the program keep it all.
inline constexpr qsizetype Achterstand = 64 * 1024;
// What one connection may send in a second, every byte counted (requests, messages,
// pings and empty frames alike). Beyond it nothing more is read from it until the next
// second; a page that keeps at it this many seconds in a row is dropped.
inline constexpr qsizetype Leesbudget = 16 * 1024;
inline constexpr int Overschrijding = 10;

// A request must be whole within this time of the connection or the request before it,
// in milliseconds; a connection that sends nothing for that long is closed.
inline constexpr int Verzoektijd = 10'000;
// A page that has answered no ping for this long is gone (a cable pulled, a laptop shut).
inline constexpr int Stilte = 30'000;
inline constexpr int Ping = 10'000;
// Each page hears from the clock at least this often, so that it can tell a clock that
// stands still from a connection that is lost (a page says so after 2.5 s of silence).
// More than a tick and a coarse timer's 5 % besides: at one second exactly, the heartbeat
// fell due about when the next tick did, and often went first, a second message to every
// page every second.
inline constexpr int Hartslag = 1'500;
static_assert(Hartslag > 1'000 * 105 / 100 && Hartslag < 2'500);

// Messages a page may send in a second; one more closes its connection.
inline constexpr int BerichtenPerSeconde = 10;

// Wrong codes from one address (an IPv6 network of /64) before it is locked out, and for
// how long. Its codes then wait for the lock-out's end rather than being refused.
inline constexpr int FouteCodes = 5;
inline constexpr qint64 Grendeltijd = 60'000;
// Wrong codes looked at in a minute, from every address together: beyond it a code waits
// its turn (in the order they came, the latest of each page) rather than being refused, so
// the right code still gets through, later.
inline constexpr int FouteCodesInAlles = 30;
// Addresses whose wrong codes are remembered at once.
inline constexpr int Adressen = 4096;

// A code is all digits, this many at least and at most.
inline constexpr int CodeKortst = 6;
inline constexpr int CodeLangst = 64;

// The times above, as a server keeps them: a test may shorten them.
struct Tijden {
    int verzoek = Verzoektijd;
    int stilte = Stilte;
    int ping = Ping;
    int hartslag = Hartslag;
    int verbinding = Verbindingsduur;
    qint64 codeminuut = 60'000; // the minute of FouteCodesInAlles
    qint64 grendel = Grendeltijd;
    int overschrijding = Overschrijding;
};

} // namespace Webgrenzen
