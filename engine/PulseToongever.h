#pragma once

// The tone generator on the desktop's sound server, spoken to in the PulseAudio protocol
// (PipeWire answers in the same protocol). One connection and one playback stream serve
// the whole run, so a signal starts as soon as it is written, and tones that follow one
// another run on as one sound.

#include "engine/Toongever.h"

#include <chrono>
#include <memory>
#include <mutex>

class PulseToongever final : public Toongever
{
public:
    // Nothing when no sound server answers within the waiting time: the clock must come
    // up all the same, and then sounds its signals in silence.
    static std::unique_ptr<PulseToongever>
    Verbind(std::chrono::milliseconds wachttijd = std::chrono::seconds(2));

    ~PulseToongever() override;

    // Returns once the end of the tone has been played. A tone asked for straight after
    // the previous one carries on from it without a break, at the pitch it asks for.
    void Toon(qint32 hoogte, qint32 duur) override;

    struct Verbinding;

private:
    explicit PulseToongever(std::unique_ptr<Verbinding> verbinding);

    std::unique_ptr<Verbinding> m_verbinding;
    // The stream keeps one tone's bookkeeping; a second caller waits its turn.
    std::mutex m_beurt;
};
