// The twelve settings read from and written into a klok.ini of about 50 MB: someone
// else's section of 650,000 lines before ours, as tests/programma_ini_sigkill.sh makes
// it. In one pass, as start-up and closing do, and key by key, one pass for each, as they
// did before. See README.md.

#include "store/IniTekst.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

namespace
{

// Runs parallel to Waarden: the value at an index belongs to the key at that index, so both need
// the same length and order.
const char *const Sleutels[] = {"Kleuren01", "Kleuren02", "Kleuren03", "Tijd01",
                                "Tijd02",    "Tijd03",    "Duur01",    "Duur02",
                                "Duur03",    "Wissel01",  "Wissel02",  "Wissel03"};
// Apart from Wissel03, which is 2 in the file and 5 here, these equal the values in Groot().
const char *const Waarden[] = {"255", "65280", "16711680", "45",  "5",   "3",
                               "200", "880",   "3",        "300", "440", "5"};

// Built on the first call and shared by all the benchmarks, which must leave it unchanged. It is
// returned by reference.
const QByteArray &Groot()
{
    static const QByteArray groot = [] {
        QByteArray b = "; Uitslagen van het seizoen\r\n[Archief]\r\n";
        b.reserve(50'000'000);
        char regel[100];
        for (int i = 1; i <= 650000; ++i) {
            // Each line is 76 bytes, so it fits the buffer, and 650,000 of them make 49.4 million
            // bytes, just within the space reserved.
            const int n = std::snprintf(
                regel, sizeof regel,
                "regel%09d=uitslag van tafel 12, ronde 3, 1-0, opmerking zonder belang\r\n", i);
            b.append(regel, n);
        }
        // The section comes last, so a search from the start has to pass the whole archive first.
        // The first key is in lower case here, unlike in Sleutels.
        b += "\r\n[Algemeen]\r\nkleuren01=255\r\nKleuren02=65280\r\nKleuren03=16711680\r\n"
             "Tijd01=45\r\nTijd02=5\r\nTijd03=3\r\nDuur01=200\r\nDuur02=880\r\nDuur03=3\r\n"
             "Wissel01=300\r\nWissel02=440\r\nWissel03=2\r\n";
        return b;
    }();
    return groot;
}

void BM_Lezen_EenPas(benchmark::State &state)
{
    const std::vector<QByteArrayView> namen(std::begin(Sleutels), std::end(Sleutels));
    for (auto _ : state)
        benchmark::DoNotOptimize(IniTekst::LeesAlle(Groot(), "Algemeen", namen));
    // Counts the file once per iteration. The key-by-key variants do the same although they make
    // twelve calls, so the rates compare whole sets of settings, not bytes scanned.
    state.SetBytesProcessed(state.iterations() * Groot().size());
}

void BM_Lezen_PerSleutel(benchmark::State &state)
{
    for (auto _ : state)
        for (const char *sleutel : Sleutels)
            benchmark::DoNotOptimize(IniTekst::Lees(Groot(), "Algemeen", sleutel));
    state.SetBytesProcessed(state.iterations() * Groot().size());
}

void BM_Schrijven_EenPas(benchmark::State &state)
{
    std::vector<IniTekst::Paar> paren;
    // The pairs are made outside the timed loop.
    for (size_t i = 0; i < std::size(Sleutels); ++i)
        paren.push_back({Sleutels[i], Waarden[i]});
    for (auto _ : state)
        benchmark::DoNotOptimize(IniTekst::SchrijfAlle(Groot(), "Algemeen", paren));
    state.SetBytesProcessed(state.iterations() * Groot().size());
}

void BM_Schrijven_PerSleutel(benchmark::State &state)
{
    for (auto _ : state) {
        // Starts again from the original in every iteration. Each call then works on the result of
        // the one before, so the last holds all twelve changes; Groot() itself stays as it was,
        // because QByteArray copies on write.
        QByteArray inhoud = Groot();
        for (size_t i = 0; i < std::size(Sleutels); ++i)
            inhoud = IniTekst::Schrijf(inhoud, "Algemeen", Sleutels[i], Waarden[i]);
        benchmark::DoNotOptimize(inhoud);
    }
    state.SetBytesProcessed(state.iterations() * Groot().size());
}

} // namespace

BENCHMARK(BM_Lezen_EenPas)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Lezen_PerSleutel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Schrijven_EenPas)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Schrijven_PerSleutel)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
