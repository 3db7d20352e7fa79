#pragma once

// The tone generator on the desktop's sound server, spoken to in the PulseAudio protocol
// (PipeWire answers in the same protocol). One connection and one playback stream serve
// the whole run, so a signal starts as soon as it is written, and tones that follow one
// another run on as one sound.
//
// The clock may run for a whole evening, and the sound server need not: it may come up
// after the clock at login, or be restarted, or crash. Without a connection a tone keeps
// its time in silence and connects anew first, briefly and not too often, so the
// signals sound again once the server is back.

#include "engine/Toongever.h"

#include <chrono>
#include <memory>
#include <mutex>

class PulseToongever final : public Toongever
{
public:
    // How long the clock waits for the server at start-up.
    static constexpr std::chrono::milliseconds Opstarttijd{2000};
    // How long a tone waits for a new connection. A server that is not there refuses at
    // once; this bounds what a server that hangs can cost a tone.
    static constexpr std::chrono::milliseconds Herverbindtijd{300};
    // After a failed attempt, tones wait this long before they try again.
    static constexpr std::chrono::milliseconds Herkansing{2000};

    // Nothing when no sound server answers within the waiting time.
    static std::unique_ptr<PulseToongever>
    Verbind(std::chrono::milliseconds wachttijd = Opstarttijd);

    ~PulseToongever() override;

    // Returns once the end of the tone has been played. A tone asked for straight after
    // the previous one carries on from it without a break, at the pitch it asks for.
    void Toon(qint32 hoogte, qint32 duur) override;

    struct Verbinding;

private:
    // Without a connection (null) the generator says so on standard error, and its tones
    // connect anew.
    explicit PulseToongever(std::unique_ptr<Verbinding> verbinding);
    // The clock must come up all the same when no server answers.
    friend std::unique_ptr<Toongever> MaakSysteemToongever();

    void Verloren();
    bool Herverbind();
    void Meld(bool klinkt);

    // Null while there is no connection.
    std::unique_ptr<Verbinding> m_verbinding;
    // The first moment at which a tone may try to connect again.
    std::chrono::steady_clock::time_point m_volgendePoging;
    // Whether the last thing said on standard error is that the signals are silent.
    bool m_stil = false;
    // The stream keeps one tone's bookkeeping; a second caller waits its turn.
    std::mutex m_beurt;
};
