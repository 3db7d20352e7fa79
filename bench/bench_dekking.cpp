// What painting a changed digit of the large display costs at a projector's size: as the
// change from the glyph the backing store holds (only the pixels that change written), or
// as its box filled with the background and the new glyph composed onto it. Each
// iteration paints one second's change of the last digit (9 to 8, 8 to 7, ...) into an
// image of 3840x2160, as large as the window's backing store, and every cache has been
// flushed before it: the backing store is not in the cache when a tick comes, a second
// after the last, with the X server and the rest of the program in between. With the
// argument 1, another thread has read the box after each paint, as the X server reads
// what is flushed to it: the next paint's writes then take the lines from that thread's
// cache.
//
// Counters: pixels_written, the pixels written in one iteration.

#include "window/Dekking.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <thread>
#include <vector>

namespace
{

constexpr int Pixels = 900; // a digit's letters on a 4K projector
constexpr QPoint Plek(1400, 500);

struct Cijfers {
    std::vector<Dekking::Masker> glyphs;     // 0 to 9
    std::vector<Dekking::Masker> overgangen; // d to d - 1
    Dekking::Tint tint{};
    QImage scherm{3840, 2160, QImage::Format_RGB32};
    std::vector<char> spoel = std::vector<char>(64 << 20, 1);

    Cijfers()
    {
        QFont letter(QStringLiteral("DejaVu Sans"));
        letter.setPixelSize(Pixels);
        for (char c = '0'; c <= '9'; ++c) {
            QImage wit(Pixels * 7 / 10, Pixels * 11 / 10, QImage::Format_ARGB32_Premultiplied);
            wit.fill(Qt::transparent);
            QPainter schilder(&wit);
            schilder.setFont(letter);
            schilder.setPen(Qt::white);
            schilder.drawText(QPointF(Pixels * 0.03, Pixels * 0.9), QString(QLatin1Char(c)));
            schilder.end();
            glyphs.emplace_back(wit);
        }
        const QRect vak(QPoint(0, 0), glyphs[0].Maat());
        for (int d = 0; d < 10; ++d)
            overgangen.push_back(Dekking::Masker::Overgang(
                &glyphs[d], QPoint(0, 0), &glyphs[(d + 9) % 10], QPoint(0, 0), vak));
        for (int i = 0; i < 256; ++i)
            tint[i] = qRgb(255 - i, 255 - i, 255);
        scherm.fill(tint[0]);
    }

    uchar *Doel() { return scherm.bits() + Plek.y() * scherm.bytesPerLine() + Plek.x() * 4; }
    QRect Vak() const { return QRect(QPoint(0, 0), glyphs[0].Maat()); }
    // Before a paint: the caches flushed, or the box read from another thread.
    void Voor(bool gelezen)
    {
        for (size_t i = 0; i < spoel.size(); i += 64)
            ++spoel[i];
        benchmark::DoNotOptimize(spoel.data());
        if (!gelezen)
            return;
        std::thread lezer([this] {
            quint32 som = 0;
            const QRect vak = Vak();
            for (int y = 0; y < vak.height(); ++y) {
                const auto *rij =
                    reinterpret_cast<const quint32 *>(Doel() + y * scherm.bytesPerLine());
                for (int x = 0; x < vak.width(); x += 16)
                    som += rij[x];
            }
            benchmark::DoNotOptimize(som);
        });
        lezer.join();
    }
};

Cijfers &Gedeeld()
{
    static Cijfers cijfers;
    return cijfers;
}

// Pixels a mask writes: every pixel of its runs.
qint64 Geschreven(const Dekking::Masker &masker)
{
    QImage proef(masker.Maat(), QImage::Format_RGB32);
    proef.fill(0);
    Dekking::Tint een{};
    een.fill(1);
    masker.Zet(QRect(QPoint(0, 0), masker.Maat()), proef.bits(), proef.bytesPerLine(), een);
    qint64 n = 0;
    for (int y = 0; y < proef.height(); ++y)
        for (int x = 0; x < proef.width(); ++x)
            n += proef.pixel(x, y) != 0xff000000u;
    return n;
}

void BM_Overgang(benchmark::State &state)
{
    Cijfers &c = Gedeeld();
    int d = 0;
    qint64 geschreven = 0;
    for (auto _ : state) {
        state.PauseTiming();
        c.Voor(state.range(0) != 0);
        state.ResumeTiming();
        c.overgangen[d].Zet(c.Vak(), c.Doel(), c.scherm.bytesPerLine(), c.tint);
        benchmark::ClobberMemory();
        d = (d + 1) % 10;
    }
    for (const Dekking::Masker &o : c.overgangen)
        geschreven += Geschreven(o);
    state.counters["pixels_written"] = double(geschreven) / 10;
}

void BM_VakEnGlyph(benchmark::State &state)
{
    Cijfers &c = Gedeeld();
    int d = 0;
    for (auto _ : state) {
        state.PauseTiming();
        c.Voor(state.range(0) != 0);
        state.ResumeTiming();
        QPainter schilder(&c.scherm);
        schilder.fillRect(QRect(Plek, c.Vak().size()), QColor::fromRgb(c.tint[0]));
        schilder.end();
        c.glyphs[(d + 9) % 10].Zet(c.Vak(), c.Doel(), c.scherm.bytesPerLine(), c.tint);
        benchmark::ClobberMemory();
        d = (d + 1) % 10;
    }
    state.counters["pixels_written"] = double(c.Vak().width()) * c.Vak().height();
}

BENCHMARK(BM_Overgang)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Iterations(500);
BENCHMARK(BM_VakEnGlyph)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Iterations(500);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
