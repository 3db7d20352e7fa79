#pragma once

// The beat of the countdowns: when their ticks are due on the monotonic clock, in
// milliseconds. A countdown's timer is set afresh on every tick for the next one that is
// due, so the clock keeps to the wall clock over an evening whatever a tick costs. A tick
// that ends a countdown sounds a signal, and the next countdown begins one second after
// the signal was to end, counted from when that tick was due: however much longer the
// sound took to come and go, it does not add up from signal to signal. Ticks that could
// not come are not made up, as with any timer: when a tick's own handling (a long
// warning signal) ran past the next tick, that one tick comes at once and stands for all
// that were missed; the beat then goes on from it. A countdown that begins after a hold
// of more than a second has its first tick one second later.

#include <QtGlobal>

class Maatslag
{
public:
    static constexpr qint64 Seconde = 1000;

    explicit Maatslag(qint64 interval = Seconde) : m_interval(interval) {}

    // A countdown starts now: the wait for its first tick.
    qint64 Begin(qint64 nu);
    // A tick runs now: the tick that was due.
    void Tik(qint64 nu);
    // The tick that ended a countdown has sounded a signal of this length.
    void NaSignaal(qint64 signaal);
    // The wait, from now, for the next tick that is due: none when it is overdue, up to
    // two intervals when the beat is ahead of the clock.
    qint64 Wacht(qint64 nu);

private:
    qint64 m_interval;
    qint64 m_gepland = 0; // when the last tick was due, or the countdown began
    bool m_begin = true;  // no tick since the countdown began or its signal sounded
};
