// The layout step of the first activation on a large screen: the digits of the display
// grow a step at a time until they no longer fit, each step measured, never painted.
// The screen is the offscreen platform's, 3840x2160 unless KLOK_SCHERM says otherwise
// (WIDTHxHEIGHT); see README.md.

#include "engine/Toongever.h"
#include "store/Basrhrklok.h"
#include "tests/Offscreenscherm.h"
#include "window/Tijdbron.h"
#include "window/frmKlok01.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace
{

class GeenToon final : public Toongever
{
public:
    void Toon(qint32, qint32) override {}
};

struct Klok {
    QTemporaryDir map;
    GeenToon toon;
    SysteemTijdbron tijd;
    std::unique_ptr<frmKlok01> venster;

    Klok()
    {
        Basrhrklok::ZetIniMap(map.path());
        venster = std::make_unique<frmKlok01>(toon, tijd);
        venster->Beeindig = [] {};
        venster->show();
        if (!QTest::qWaitFor([this] { return venster->IsGeactiveerd(); }, 10000))
            qFatal("the window was never activated");
    }
};

Klok *klok = nullptr;

// The first activation again, from the window's own font size: the font engines of the
// sizes measured are in Qt's cache after the first run, as they are not at start-up.
void BM_Activering_Warm(benchmark::State &state)
{
    frmKlok01 &v = *klok->venster;
    for (auto _ : state) {
        state.PauseTiming();
        v.lblToonTijd->setFont(v.font());
        state.ResumeTiming();
        v.Form_Activate();
    }
    state.counters["punten"] = v.lblToonTijd->font().pointSizeF();
}

// The same with Qt's font cache emptied first, as at start-up: registering a font file and
// taking it away again makes Qt drop every font engine it holds. The font database is
// filled again, and the window's own font resolved, before the clock runs.
void BM_Activering_Koud(benchmark::State &state)
{
    frmKlok01 &v = *klok->venster;
    const QString bestand = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    for (auto _ : state) {
        state.PauseTiming();
        if (QFontDatabase::addApplicationFont(bestand) < 0) {
            state.SkipWithError("needs fonts-dejavu-core");
            break;
        }
        QFontDatabase::removeAllApplicationFonts();
        QFontDatabase::families();
        v.lblToonTijd->setFont(v.font());
        QFontMetrics(v.font()).height();
        state.ResumeTiming();
        v.Form_Activate();
    }
    state.counters["punten"] = v.lblToonTijd->font().pointSizeF();
}

BENCHMARK(BM_Activering_Warm)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Activering_Koud)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char *argv[])
{
    QByteArray scherm = qgetenv("KLOK_SCHERM");
    if (scherm.isEmpty())
        scherm = "3840x2160";
    QTemporaryDir map;
    ZetOffscreenScherm(scherm, map);

    QApplication app(argc, argv);
    QElapsedTimer eerste;
    eerste.start();
    Klok eigen;
    klok = &eigen;
    std::printf(
        "screen %s, window built, shown and activated in %lld ms, display at %.2f pt, %d px wide\n",
        scherm.constData(), static_cast<long long>(eerste.elapsed()),
        eigen.venster->lblToonTijd->font().pointSizeF(), eigen.venster->lblToonTijd->width());

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
