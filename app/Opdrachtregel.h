#pragma once

// The command line. Help, the version and a mistyped option are answered before the
// window system is reached, so that they work where no screen is available (over ssh, in
// a script, on a machine being set up).

#include <QString>

#include <optional>

// What the command line asks of the clock itself.
struct Opdrachtopties {
    // --web [ADRES:]POORT: the clock in the network, checked already; empty when not given.
    QString web;
};

// The exit status when the program is to end at once, having printed what was asked for
// on standard output or what was wrong on standard error; nothing when the clock is to
// start. Qt's own options (-platform, -style, -display …) are left for QApplication.
std::optional<int> Opdrachtregel(int argc, char *argv[], Opdrachtopties *opties = nullptr);
