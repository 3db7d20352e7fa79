#pragma once

// What the large display shows, as the window publishes it to every view that follows
// it (the room's window, the network view). A plain value: the views compare, copy and
// send it without reaching into the window.

#include <QString>
#include <QtGlobal>

struct Weergave {
    // Where the clock stands, as the operator sees it from the buttons.
    enum class Stand {
        Tijd,       // idle: the large display shows the time of day
        Loopt,      // a countdown runs
        Gepauzeerd, // a countdown is paused: Start resumes it
        Gestopt,    // stopped at 00:00, or idle after a countdown
    };

    QString tekst;    // the large display's text
    qint32 kleur = 0; // its colour, a colour value (red + 256 green + 65536 blue)
    QString fase;     // the clock phase: "0", "1" or "2"
    Stand stand = Stand::Tijd;
    QString datum;      // the header's date
    QString tijd;       // the header's time of day
    QString status;     // the line under the display; empty when there is nothing to tell
    qint32 ronde = 0;   // the evening's round; 0 before its first Start and after its last
    qint32 rondes = 0;  // the evening's number of rounds; 0: no end
    bool pauze = false; // the changeover is the evening's break
    QString einde;      // the evening's expected end, "HH:MM"; empty when there is none
    // The state in large words for the room ("GEPAUZEERD", "PAUZE", "WISSEL", ...) and the
    // line that goes under them; see Avond::Zaalstand.
    QString woord;
    QString toelichting;
    // While the idle clock waits for the evening's start time: that time "HH:MM" and the
    // time left to it ("12:34"); both empty otherwise.
    QString aanvang;
    QString nog;
    // The operator's message to the room ("Koffie staat klaar"), shown until it is
    // replaced or cleared; empty when there is none. See Avond::Zaalbericht.
    QString bericht;

    friend bool operator==(const Weergave &, const Weergave &) = default;
};
