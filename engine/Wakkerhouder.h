#pragma once

// Keeps the screen awake while a countdown runs: asks the desktop not to blank, lock or
// sleep. The window holds it once from Start until Pause, Stop or closing, through every
// changeover and round in between; the tests put a recorder in its place.

#include <memory>

class Wakkerhouder
{
public:
    virtual ~Wakkerhouder() = default;

    // Called only when the countdown starts to run, and LaatLos only when it stops, one
    // after the other. Neither blocks, and neither fails towards the clock: where the
    // screen cannot be kept awake, the clock runs all the same.
    virtual void Houd() = 0;
    virtual void LaatLos() = 0;
};

// The computer's own: the desktop's screen saver service on the session bus and the X
// server's screen saver on Linux, the thread's execution state on Windows.
std::unique_ptr<Wakkerhouder> MaakSysteemWakkerhouder();
