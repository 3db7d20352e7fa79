#pragma once

// The messages a page may send to the clock, read and checked before anything acts on
// them. Each is one JSON object of one key:
//
//   {"geluid":true}        send me each tone (false: no more)
//   {"code":"123456"}      the code, to control the clock from this page
//   {"opdracht":"start"}   a command: start, pauze, stop, meer, minder, hoger, lager
//   {"bericht":"Koffie"}   the message to the room ("": none), a command too
//
// Anything else (another key, a second key, a value of another type, a code that is no
// string of digits of a sane length, a message longer than one may be, text that is no
// JSON, more than a message may hold) is malformed. A message's text is made fit to
// show (Avond::Zaalbericht) as it is read.

#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <optional>

enum class Webopdracht {
    Start,
    Pauze,
    Stop,
    Meer,    // a minute more
    Minder,  // a minute less
    Hoger,   // the round number one up
    Lager,   // the round number one down
    Bericht, // the message to the room, with its text
};

struct Paginabericht {
    enum class Soort { Geluid, Code, Opdracht, Zaalbericht };
    Soort soort = Soort::Geluid;
    bool geluid = false;
    QString code;
    Webopdracht opdracht = Webopdracht::Start; // Bericht for a Zaalbericht
    QString tekst;                             // a Zaalbericht's
};

// The message, or nothing when it is malformed.
std::optional<Paginabericht> LeesPaginabericht(QByteArrayView tekst);

// The name of a command on the page, and back.
QString Opdrachtnaam(Webopdracht opdracht);
std::optional<Webopdracht> OpdrachtUitNaam(QStringView naam);
