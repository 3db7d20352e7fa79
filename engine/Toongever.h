#pragma once

// The tone generator: one blocking operation that sounds a pitch for a duration and
// returns when the tone has been heard. The clock only ever talks to this seam; the
// tests put a recorder in its place.

#include <QtGlobal>

#include <memory>

class Toongever
{
public:
    virtual ~Toongever() = default;

    // A pitch outside 37..32767 Hz gives no tone but still takes its time, as does one
    // the backend cannot carry (on the sound server 24000 Hz, half its sample rate, and
    // up); a zero or negative duration gives no tone and returns at once.
    virtual void Toon(qint32 hoogte, qint32 duur) = 0;
};

// The lowest and highest pitch the tone generator plays, in hertz.
inline constexpr qint32 LaagsteToon = 37;
inline constexpr qint32 HoogsteToon = 32767;

// The computer's own tone generator: the sound server on Linux, the kernel's Beep on
// Windows; where no sound can be made, a silent one that keeps the same timing.
std::unique_ptr<Toongever> MaakSysteemToongever();
