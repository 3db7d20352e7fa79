#pragma once

// The command line. Help, the version and a mistyped option are answered before the
// window system is reached, so that they work where no screen is available (over ssh, in
// a script, on a machine being set up).

#include <QString>

#include <optional>

// What the command line asks of the clock for this run.
struct Opdrachtopties {
    // --web [ADRES:]POORT: the clock in the network, checked already; empty when not given.
    QString web;
    // The screen of the room's window: a screen's name, "Automatisch" or "Uit". For this
    // run only: klok.ini keeps its own.
    std::optional<QString> zaalscherm;
};

// The exit status when the program is to end at once, having printed what was asked for
// on standard output or what was wrong on standard error; nothing when the clock is to
// start, with what the options ask for in `opties`. Qt's own options (-platform, -style,
// -display …) are left for QApplication.
std::optional<int> Opdrachtregel(int argc, char *argv[], Opdrachtopties *opties = nullptr);
