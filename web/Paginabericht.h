#pragma once

// The messages a page may send to the clock, read and checked before anything acts on
// them. Each is one JSON object of one key:
//
//   {"geluid":true}        send me each tone (false: no more)
//   {"code":"123456"}      the code, to control the clock from this page
//   {"opdracht":"start"}   a command: start, pauze, stop, meer, minder, hoger, lager
//
// Anything else (another key, a second key, a value of another type, a code that is no
// string of digits of a sane length, text that is no JSON, more than a message may
// hold) is malformed.

#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <optional>

enum class Webopdracht {
    Start,
    Pauze,
    Stop,
    Meer,   // a minute more
    Minder, // a minute less
    Hoger,  // the round number one up
    Lager,  // the round number one down
};

struct Paginabericht {
    enum class Soort { Geluid, Code, Opdracht };
    Soort soort = Soort::Geluid;
    bool geluid = false;
    QString code;
    Webopdracht opdracht = Webopdracht::Start;
};

// The message, or nothing when it is malformed.
std::optional<Paginabericht> LeesPaginabericht(QByteArrayView tekst);

// The name of a command on the page, and back.
QString Opdrachtnaam(Webopdracht opdracht);
std::optional<Webopdracht> OpdrachtUitNaam(QStringView naam);
