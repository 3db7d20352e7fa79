// How long the sound server's tone generator holds the caller for one signal, against the
// length of the sound it plays. The clock's timing rests on this: a signal should take its
// own length and hardly more, the first one after a silence included.
//
// Each iteration is one Toon call, timed on its own. Next to the time per call:
//   geluid_ms  the length of the sound asked for;
//   extra_ms   the mean time the call took beyond that;
//   extra_min_ms, extra_max_ms  the least and the most of it.
//
// Needs a sound server; bench/geluid_bench.sh supplies a private one.

#include "platform/PulseToongever.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

namespace
{

using Klok = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr qint32 Hoogte = 880;
// Long enough for the stream to run dry, as between two signals of the clock.
constexpr auto Stilte = 300ms;

class Meting
{
public:
    explicit Meting(benchmark::State &state) : m_state(state) {}

    template <typename Actie> void Neem(Actie actie)
    {
        const auto begin = Klok::now();
        actie();
        const std::chrono::duration<double> duur = Klok::now() - begin;
        m_state.SetIterationTime(duur.count());
        const double extra = duur.count() * 1000.0 - double(m_state.range(0));
        m_som += extra;
        m_min = std::min(m_min, extra);
        m_max = std::max(m_max, extra);
        ++m_aantal;
    }

    ~Meting()
    {
        m_state.counters["geluid_ms"] = double(m_state.range(0));
        if (m_aantal == 0)
            return;
        m_state.counters["extra_ms"] = m_som / m_aantal;
        m_state.counters["extra_min_ms"] = m_min;
        m_state.counters["extra_max_ms"] = m_max;
    }

    Meting(const Meting &) = delete;
    Meting &operator=(const Meting &) = delete;

private:
    benchmark::State &m_state;
    double m_som = 0, m_min = 1e9, m_max = -1e9;
    int m_aantal = 0;
};

std::unique_ptr<PulseToongever> Verbind(benchmark::State &state)
{
    auto toongever = PulseToongever::Verbind();
    if (!toongever)
        state.SkipWithError("no sound server; run through bench/geluid_bench.sh");
    return toongever;
}

// The first signal on a fresh connection: the program has just started.
void BM_EersteSignaal(benchmark::State &state)
{
    Meting meting(state);
    for (auto _ : state) {
        const auto toongever = Verbind(state);
        if (!toongever)
            break;
        meting.Neem([&] { toongever->Toon(Hoogte, qint32(state.range(0))); });
    }
}

// A signal after a silence, on a connection that has played before: every signal of the
// clock but the first.
void BM_SignaalNaStilte(benchmark::State &state)
{
    const auto toongever = Verbind(state);
    if (!toongever)
        return;
    Meting meting(state);
    for (auto _ : state) {
        std::this_thread::sleep_for(Stilte);
        meting.Neem([&] { toongever->Toon(Hoogte, qint32(state.range(0))); });
    }
}

// Tones straight after one another, as in a signal of several tones: each joins on to
// the one before.
void BM_ToonAansluitend(benchmark::State &state)
{
    const auto toongever = Verbind(state);
    if (!toongever)
        return;
    toongever->Toon(Hoogte, qint32(state.range(0)));
    Meting meting(state);
    for (auto _ : state)
        meting.Neem([&] { toongever->Toon(Hoogte, qint32(state.range(0))); });
}

// Making the connection, which the clock does once at start-up.
void BM_Verbinden(benchmark::State &state)
{
    for (auto _ : state) {
        const auto begin = Klok::now();
        const auto toongever = Verbind(state);
        const std::chrono::duration<double> duur = Klok::now() - begin;
        state.SetIterationTime(duur.count());
        if (!toongever)
            break;
    }
}

void Lengtes(benchmark::internal::Benchmark *bench)
{
    bench->Arg(50)->Arg(200)->Arg(1000)->UseManualTime()->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_EersteSignaal)->Apply(Lengtes)->Iterations(10);
BENCHMARK(BM_SignaalNaStilte)->Apply(Lengtes)->Iterations(20);
BENCHMARK(BM_ToonAansluitend)->Apply(Lengtes)->Iterations(20);
BENCHMARK(BM_Verbinden)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

BENCHMARK_MAIN();
