#include "platform/PulseToongever.h"

#include <pulse/pulseaudio.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <thread>
#include <vector>

namespace
{

using Klok = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr int Samplerate = 48000;
constexpr qint64 FramesPerMs = Samplerate / 1000;

// A tone swells in and dies away over this many frames: long enough that the
// loudspeaker never clicks, short enough that the signal stays crisp.
constexpr qint64 Aanzet = 5 * FramesPerMs;

// Behind every tone the stream carries a little more of the same wave before the
// fade-out. A tone asked for straight after overwrites this stretch and everything
// behind it. The new samples there are the old ones, so it does not matter how much of
// the stretch the server has already taken in: wherever old and new meet, they fit.
// Its length is the time the next tone may come late and still join on: on a busy
// machine the thread that asks for it can be held up for several milliseconds. A lone
// tone sounds that much longer, which nobody hears.
constexpr qint64 Speling = 14 * FramesPerMs;

// Where the pitch changes between joined tones it glides over this many frames: a sudden
// change would put a kink in the wave.
constexpr qint64 Glijtijd = 2 * FramesPerMs;

// What may sound between the moment a tone that joins on is asked for and the moment its
// samples take effect: the way to the server, the stretch a sound card's driver keeps out
// of reach of any rewrite, and a little for a busy processor.
constexpr qint64 AansluitMarge = 3 * FramesPerMs;

// A long tone is written in pieces: never more than this far ahead of what is playing,
// topped up when less than half of it is left.
constexpr qint64 Vooruit = 200 * FramesPerMs;
constexpr qint64 Bijvullen = Vooruit / 2;

constexpr double Sterkte = 0.7;

// What the stream asks of the server: a short buffer, so a tone starts at once.
constexpr pa_usec_t Buffertijd = 30 * PA_USEC_PER_MSEC;

// How long past its nominal end a tone may take to be heard before we stop waiting for
// it. Generous, for sinks with a long delay (a Bluetooth headset, a network sink).
constexpr auto Geduld = 1s;

// The longest wait between looks at the playback position; near the end of a tone we
// sleep exactly until the end.
constexpr auto Kijkpauze = 5ms;
// The server reports where playback stands when asked; we ask more often as the end of
// a tone comes near, so that we hear of it within a millisecond or so.
constexpr auto KortsteTijdvraag = 1ms;
constexpr auto LangsteTijdvraag = 20ms;

double Opkomst(qint64 frame)
{
    const double x = std::sin(std::numbers::pi / 2 * double(frame) / double(Aanzet));
    return x * x;
}

double Afloop(qint64 frame)
{
    const double x = std::cos(std::numbers::pi / 2 * double(frame) / double(Aanzet));
    return x * x;
}

Klok::duration Duur(qint64 frames)
{
    return std::chrono::microseconds(frames * 1000 / FramesPerMs);
}

qint64 Frames(Klok::duration duur)
{
    return std::chrono::duration_cast<std::chrono::microseconds>(duur).count() * FramesPerMs / 1000;
}

// The oscillator: where the wave stands, at which pitch and toward which it glides, and
// how far it has swelled.
struct Golf {
    double fase = 0.0; // in periods, 0 up to 1
    double stap = 0.0; // periods per frame
    double doel = 0.0;
    double glij = 0.0; // change of stap per frame until it reaches doel
    qint64 opgebouwd = 0;

    static Golf Nieuw(double stap) { return Golf{0.0, stap, stap, 0.0, 0}; }

    void Volgende()
    {
        fase += stap;
        if (fase >= 1.0)
            fase -= 1.0;
        if (stap != doel) {
            stap += glij;
            if ((glij > 0) == (stap > doel))
                stap = doel;
        }
        if (opgebouwd < Aanzet)
            ++opgebouwd;
    }
};

// One tone as it goes into the stream: the tone proper of `lengte` frames, then the
// stretch of the same wave, then the fade-out. A tone that joins on starts where the
// previous tone proper ended, over that tone's stretch and fade-out, and writes the
// stretch exactly as it was; only behind it does the wave glide to the new pitch.
class Klank
{
public:
    Klank(Golf begin, double nieuweStap, qint64 lengte)
        : m_golf(begin), m_bijEinde(begin), m_nieuweStap(nieuweStap), m_lengte(lengte)
    {
    }

    qint64 Totaal() const { return m_lengte + Speling + Aanzet; }
    qint64 Gemaakt() const { return m_plek; }
    // The wave at the end of the tone proper, where a following tone carries on.
    const Golf &BijEinde() const { return m_bijEinde; }
    // A following tone can carry on from BijEinde only when the stretch behind this tone
    // holds no glide that is still to begin.
    bool Aansluitbaar() const { return m_lengte >= Speling; }

    void Maak(float *uit, qint64 aantal)
    {
        for (qint64 i = 0; i < aantal; ++i, ++m_plek) {
            if (m_plek == Speling && m_nieuweStap != m_golf.doel) {
                m_golf.doel = m_nieuweStap;
                m_golf.glij = (m_nieuweStap - m_golf.stap) / double(Glijtijd);
            }
            if (m_plek == m_lengte)
                m_bijEinde = m_golf;
            double sterkte = Sterkte;
            if (m_golf.opgebouwd < Aanzet)
                sterkte *= Opkomst(m_golf.opgebouwd);
            const qint64 uitloop = m_plek - (m_lengte + Speling);
            if (uitloop >= 0)
                sterkte *= Afloop(uitloop);
            uit[i] = float(sterkte * std::sin(2 * std::numbers::pi * m_golf.fase));
            m_golf.Volgende();
        }
    }

private:
    Golf m_golf;
    Golf m_bijEinde;
    double m_nieuweStap;
    qint64 m_lengte;
    qint64 m_plek = 0;
};

// Holds the event loop's lock; the loop thread runs the callbacks under the same lock.
class Slot
{
public:
    explicit Slot(pa_threaded_mainloop *lus) : m_lus(lus) { pa_threaded_mainloop_lock(m_lus); }
    ~Slot() { pa_threaded_mainloop_unlock(m_lus); }
    Slot(const Slot &) = delete;
    Slot &operator=(const Slot &) = delete;

    // Sleeps without the lock, so the loop can take in the server's news meanwhile.
    void Slaap(Klok::duration duur)
    {
        pa_threaded_mainloop_unlock(m_lus);
        std::this_thread::sleep_for(duur);
        pa_threaded_mainloop_lock(m_lus);
    }

private:
    pa_threaded_mainloop *m_lus;
};

void Wek(pa_threaded_mainloop *lus)
{
    pa_threaded_mainloop_signal(lus, 0);
}

void ContextVeranderd(pa_context *, void *lus)
{
    Wek(static_cast<pa_threaded_mainloop *>(lus));
}

void StroomVeranderd(pa_stream *, void *lus)
{
    Wek(static_cast<pa_threaded_mainloop *>(lus));
}

void OperatieKlaar(pa_stream *, int, void *lus)
{
    Wek(static_cast<pa_threaded_mainloop *>(lus));
}

// Lets go of an operation; one still under way no longer calls back.
void LaatLos(pa_operation *operatie)
{
    if (pa_operation_get_state(operatie) == PA_OPERATION_RUNNING)
        pa_operation_cancel(operatie);
    pa_operation_unref(operatie);
}

} // namespace

struct PulseToongever::Verbinding {
    pa_threaded_mainloop *lus = nullptr;
    pa_context *context = nullptr;
    pa_stream *stroom = nullptr;
    bool verlopen = false;
    pa_operation *tijdvraag = nullptr;
    Klok::time_point laatsteTijdvraag;
    // When the last tone was heard to its end, and where playback stood then.
    Klok::time_point teruggekeerd;
    qint64 plekBijTerugkeer = 0;

    // Positions in the stream, in frames from its first sample.
    qint64 schrijfplek = 0; // where the next write lands: behind the last fade-out
    qint64 toonEinde = 0;   // where the last tone proper ended
    Golf bijEinde;          // the wave as it stood there
    bool aansluitbaar = false;
    // The last tone was never heard to its end; until one is, do not wait for the server.
    bool vastgelopen = false;

    Verbinding() = default;
    Verbinding(const Verbinding &) = delete;
    Verbinding &operator=(const Verbinding &) = delete;

    ~Verbinding()
    {
        if (!lus)
            return;
        {
            Slot slot(lus);
            if (stroom) {
                LaatUitklinken();
                if (tijdvraag)
                    LaatLos(tijdvraag);
                pa_stream_set_state_callback(stroom, nullptr, nullptr);
                if (pa_stream_get_state(stroom) == PA_STREAM_READY)
                    pa_stream_disconnect(stroom);
                pa_stream_unref(stroom);
            }
            if (context) {
                pa_context_set_state_callback(context, nullptr, nullptr);
                pa_context_disconnect(context);
                pa_context_unref(context);
            }
        }
        pa_threaded_mainloop_stop(lus);
        pa_threaded_mainloop_free(lus);
    }

    static void WekkerAf(pa_mainloop_api *, pa_time_event *, const struct timeval *, void *ik)
    {
        auto *verbinding = static_cast<Verbinding *>(ik);
        verbinding->verlopen = true;
        Wek(verbinding->lus);
    }

    // Waits, with the lock held, until `klaar` holds or the moment has passed. The loop
    // thread wakes us on every change of state, and an alarm on the loop at the end.
    template <typename Klaar> bool WachtTot(Klaar klaar, Klok::time_point uiterlijk)
    {
        if (klaar())
            return true;
        const auto rest = uiterlijk - Klok::now();
        if (rest <= Klok::duration::zero())
            return false;
        verlopen = false;
        const auto us = std::chrono::duration_cast<std::chrono::microseconds>(rest).count();
        pa_time_event *wekker =
            pa_context_rttime_new(context, pa_rtclock_now() + pa_usec_t(us), WekkerAf, this);
        while (!klaar() && !verlopen)
            pa_threaded_mainloop_wait(lus);
        pa_threaded_mainloop_get_api(lus)->time_free(wekker);
        return klaar();
    }

    // Waits, with the lock held, for an operation to finish or the moment to pass, then
    // lets go of it. False when the operation could not even be started.
    bool WachtOp(pa_operation *operatie, Klok::time_point uiterlijk)
    {
        if (!operatie)
            return false;
        WachtTot([operatie] { return pa_operation_get_state(operatie) != PA_OPERATION_RUNNING; },
                 uiterlijk);
        LaatLos(operatie);
        return true;
    }

    bool Open(Klok::time_point uiterlijk)
    {
        lus = pa_threaded_mainloop_new();
        if (!lus)
            return false;
        pa_threaded_mainloop_set_name(lus, "klok-geluid");
        if (pa_threaded_mainloop_start(lus) < 0) {
            pa_threaded_mainloop_free(lus);
            lus = nullptr;
            return false;
        }
        Slot slot(lus);

        pa_proplist *eigen = pa_proplist_new();
        pa_proplist_sets(eigen, PA_PROP_APPLICATION_NAME, "klok");
        pa_proplist_sets(eigen, PA_PROP_APPLICATION_ICON_NAME, "klok");
        context = pa_context_new_with_proplist(pa_threaded_mainloop_get_api(lus), "klok", eigen);
        pa_proplist_free(eigen);
        if (!context)
            return false;
        pa_context_set_state_callback(context, ContextVeranderd, lus);
        // No autospawn: starting a sound server is the desktop's business, and could
        // hold up the clock's start.
        if (pa_context_connect(context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
            return false;
        const bool contextKlaar = WachtTot(
            [this] {
                const pa_context_state_t staat = pa_context_get_state(context);
                return staat == PA_CONTEXT_READY || !PA_CONTEXT_IS_GOOD(staat);
            },
            uiterlijk);
        if (!contextKlaar || pa_context_get_state(context) != PA_CONTEXT_READY)
            return false;

        const pa_sample_spec vorm{PA_SAMPLE_FLOAT32NE, Samplerate, 1};
        stroom = pa_stream_new(context, "signaal", &vorm, nullptr);
        if (!stroom)
            return false;
        pa_stream_set_state_callback(stroom, StroomVeranderd, lus);
        pa_buffer_attr buffer;
        buffer.maxlength = uint32_t(-1);
        buffer.tlength = uint32_t(pa_usec_to_bytes(Buffertijd, &vorm));
        buffer.prebuf = uint32_t(-1);
        buffer.minreq = uint32_t(-1);
        buffer.fragsize = uint32_t(-1);
        // Without the library's interpolation: it takes a started stream for a playing
        // one, while the server may still be busy with what it buffered before our tone.
        // Speelplek works from the server's own figures instead.
        const auto vlaggen = pa_stream_flags_t(PA_STREAM_ADJUST_LATENCY);
        if (pa_stream_connect_playback(stroom, nullptr, &buffer, vlaggen, nullptr, nullptr) < 0)
            return false;
        const bool stroomKlaar = WachtTot(
            [this] {
                const pa_stream_state_t staat = pa_stream_get_state(stroom);
                return staat == PA_STREAM_READY || !PA_STREAM_IS_GOOD(staat);
            },
            uiterlijk);
        if (!stroomKlaar || !Gezond())
            return false;

        // The first position report, so the first tone knows where playback stands.
        if (!WachtOp(pa_stream_update_timing_info(stroom, OperatieKlaar, lus), uiterlijk))
            return false;
        return Gezond() && Speelplek() >= 0;
    }

    // Whether the server still takes this stream; false once it has gone away.
    bool Leeft()
    {
        Slot slot(lus);
        return Gezond();
    }

    bool Gezond() const
    {
        return pa_context_get_state(context) == PA_CONTEXT_READY &&
               pa_stream_get_state(stroom) == PA_STREAM_READY;
    }

    // The frame being heard now, or -1 while the server has not told us yet. The server
    // reports how far it has read the stream and how long what it read takes to reach the
    // loudspeaker; since the report the loudspeaker has gone on. While the stream plays
    // the server keeps reading, but before it has started on our data, or once it has
    // run out of it, the loudspeaker gets no further than what the server had read.
    qint64 Speelplek() const
    {
        const pa_timing_info *stand = pa_stream_get_timing_info(stroom);
        if (!stand || stand->read_index_corrupt || stand->read_index < 0)
            return -1;
        const qint64 gelezen = stand->read_index / qint64(sizeof(float));
        const qint64 achter = qint64(stand->sink_usec) - qint64(pa_timeval_age(&stand->timestamp));
        const qint64 plek = gelezen - achter * Samplerate / qint64(PA_USEC_PER_SEC);
        return std::clamp<qint64>(plek, 0, stand->playing ? schrijfplek : gelezen);
    }

    // Asks the server for a fresh report, unless one is on its way or the last is recent.
    void VraagTijd(Klok::duration pauze)
    {
        if (tijdvraag) {
            if (pa_operation_get_state(tijdvraag) == PA_OPERATION_RUNNING)
                return;
            pa_operation_unref(tijdvraag);
            tijdvraag = nullptr;
        }
        const auto nu = Klok::now();
        if (nu - laatsteTijdvraag < pauze)
            return;
        laatsteTijdvraag = nu;
        tijdvraag = pa_stream_update_timing_info(stroom, OperatieKlaar, lus);
    }

    // Plays one tone and returns once its end has been heard. False when the server
    // cannot be reached; the caller then keeps the tone's time in silence.
    bool Speel(qint32 hoogte, qint32 duur, Klok::time_point nominaalEinde)
    {
        Slot slot(lus);
        if (!Gezond())
            return false;

        const qint64 lengte = qint64(duur) * FramesPerMs;
        const double stap = double(hoogte) / Samplerate;
        // Joining on means overwriting the stretch behind the last tone, so it may only
        // happen while the fade-out behind it cannot have begun to sound. Where playback
        // stands follows from the clock; a stream that stalled meanwhile stands earlier,
        // and then the tone merely does not join on. A tone that does not join on comes
        // behind the fade-out.
        const qint64 gespeeld =
            plekBijTerugkeer + Frames(Klok::now() - teruggekeerd) + AansluitMarge;
        const bool aansluiten = aansluitbaar && gespeeld <= toonEinde + Speling;
        aansluitbaar = false;

        const qint64 begin = aansluiten ? toonEinde : schrijfplek;
        Klank klank(aansluiten ? bijEinde : Golf::Nieuw(stap), stap, lengte);
        qint64 terug = schrijfplek - begin;
        std::vector<float> monsters;
        const auto schrijfTot = [&](qint64 plek) {
            const qint64 aantal = std::min(klank.Totaal(), plek - begin) - klank.Gemaakt();
            if (aantal <= 0)
                return true;
            monsters.resize(size_t(aantal));
            klank.Maak(monsters.data(), aantal);
            const auto offset = -terug * qint64(sizeof(float));
            if (pa_stream_write(stroom, monsters.data(), monsters.size() * sizeof(float), nullptr,
                                offset, PA_SEEK_RELATIVE) < 0)
                return false;
            terug = 0;
            schrijfplek = begin + klank.Gemaakt();
            return true;
        };

        if (!schrijfTot(begin + Vooruit))
            return false;
        // After silence the server waits for a buffer's worth before it starts to play;
        // a short tone would never get there.
        if (!aansluiten) {
            if (pa_operation *start = pa_stream_trigger(stroom, nullptr, nullptr))
                pa_operation_unref(start);
        }

        const qint64 einde = begin + lengte;
        const auto uiterlijk = nominaalEinde + (vastgelopen ? Klok::duration::zero() : Geduld);
        // The last report may stem from before a silence and still say the stream plays;
        // only a report from after this write tells where this tone stands.
        if (!WachtOp(pa_stream_update_timing_info(stroom, OperatieKlaar, lus), uiterlijk))
            return false;
        laatsteTijdvraag = Klok::now();
        qint64 plek = -1;
        for (;;) {
            if (!Gezond())
                return false;
            plek = Speelplek();
            if (plek >= einde)
                break;
            if (plek >= 0 && schrijfplek - plek < Bijvullen && !schrijfTot(plek + Vooruit))
                return false;
            if (Klok::now() >= uiterlijk) {
                // The server has stopped playing us. Leave the tone in the stream whole,
                // so that it never breaks off with a click when the server goes on.
                schrijfTot(begin + klank.Totaal());
                vastgelopen = true;
                return true;
            }
            const Klok::duration rest = plek >= 0 ? Duur(einde - plek) : Kijkpauze;
            VraagTijd(std::clamp<Klok::duration>(rest / 4, KortsteTijdvraag, LangsteTijdvraag));
            slot.Slaap(std::min<Klok::duration>(rest, Kijkpauze));
        }
        if (!schrijfTot(begin + klank.Totaal()))
            return false;
        vastgelopen = false;
        teruggekeerd = Klok::now();
        plekBijTerugkeer = plek;
        toonEinde = einde;
        bijEinde = klank.BijEinde();
        aansluitbaar = klank.Aansluitbaar();
        return true;
    }

    // Gives the fade-out behind the last tone time to sound before the stream goes, so
    // the program never ends a signal with a click.
    void LaatUitklinken()
    {
        if (schrijfplek == 0 || !Gezond())
            return;
        WachtOp(pa_stream_drain(stroom, OperatieKlaar, lus), Klok::now() + 500ms);
    }
};

PulseToongever::PulseToongever(std::unique_ptr<Verbinding> verbinding)
    : m_verbinding(std::move(verbinding))
{
    if (!m_verbinding) {
        Meld(false);
        m_volgendePoging = Klok::now() + Herkansing;
    }
}

PulseToongever::~PulseToongever() = default;

std::unique_ptr<PulseToongever> PulseToongever::Verbind(std::chrono::milliseconds wachttijd)
{
    auto verbinding = std::make_unique<Verbinding>();
    if (!verbinding->Open(Klok::now() + wachttijd))
        return nullptr;
    return std::unique_ptr<PulseToongever>(new PulseToongever(std::move(verbinding)));
}

void PulseToongever::Meld(bool klinkt)
{
    // One line when the sound goes and one when it comes back: the operator wants to
    // know, but a line per tone would bury everything else.
    if (m_stil == !klinkt)
        return;
    m_stil = !klinkt;
    std::fputs(klinkt ? "klok: sound server found; signals sound again\n"
                      : "klok: no sound server; signals are silent\n",
               stderr);
    std::fflush(stderr);
}

void PulseToongever::Verloren()
{
    m_verbinding.reset();
    Meld(false);
}

bool PulseToongever::Herverbind()
{
    // A missing server costs next to nothing per attempt, a hung one up to the bound;
    // the pause between attempts keeps either from weighing on a signal of many tones.
    // After a lost connection the next tone may try at once: the server was there a
    // moment ago and may already be back.
    if (Klok::now() < m_volgendePoging)
        return false;
    auto verbinding = std::make_unique<Verbinding>();
    if (!verbinding->Open(Klok::now() + Herverbindtijd)) {
        verbinding.reset();
        m_volgendePoging = Klok::now() + Herkansing;
        return false;
    }
    m_verbinding = std::move(verbinding);
    Meld(true);
    return true;
}

void PulseToongever::Toon(qint32 hoogte, qint32 duur)
{
    if (duur <= 0)
        return;
    auto nominaalEinde = Klok::now() + std::chrono::milliseconds(duur);
    std::lock_guard beurt(m_beurt);
    // A pitch at or above half the sample rate cannot be carried by the stream: it would
    // fold back to some other, audible pitch. Above 20 kHz nobody hears it anyway.
    const bool hoorbaar = hoogte >= LaagsteToon && hoogte <= HoogsteToon && hoogte < Samplerate / 2;
    if (hoorbaar) {
        // The server may have gone away since the last tone.
        if (m_verbinding && !m_verbinding->Leeft())
            Verloren();
        // A tone that had to connect first still sounds its whole length.
        if (!m_verbinding && Herverbind())
            nominaalEinde = Klok::now() + std::chrono::milliseconds(duur);
        if (m_verbinding) {
            if (m_verbinding->Speel(hoogte, duur, nominaalEinde))
                return;
            if (!m_verbinding->Leeft())
                Verloren();
        }
    }
    // A silent tone is a pause: what follows it must not join on to the tone before.
    if (m_verbinding)
        m_verbinding->aansluitbaar = false;
    std::this_thread::sleep_until(nominaalEinde);
}

std::unique_ptr<Toongever> MaakSysteemToongever()
{
    if (auto pulse = PulseToongever::Verbind())
        return pulse;
    // Without a server now, the generator keeps looking for one at later signals.
    return std::unique_ptr<PulseToongever>(new PulseToongever(nullptr));
}
