// The real tone generator against a private sound server: what the program plays into the
// server's null sink is recorded from the sink's monitor and examined sample by sample.
// Run through geluid_server.sh, which starts the server and takes it down afterwards.

#include "engine/PulseToongever.h"
#include "engine/StilleToongever.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

#include <pulse/error.h>
#include <pulse/simple.h>

#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <thread>
#include <vector>

using namespace std::chrono_literals;

namespace
{

constexpr int Rate = 48000;
constexpr qint64 FramesPerMs = Rate / 1000;

using Monsters = std::vector<float>;

// Records the null sink's monitor, mono, in 32-bit float, from construction to Stop().
class Opname
{
public:
    Opname()
    {
        const QByteArray bron = qgetenv("KLOK_GELUID_SINK") + ".monitor";
        const pa_sample_spec vorm{PA_SAMPLE_FLOAT32NE, Rate, 1};
        const pa_buffer_attr buffer{.maxlength = uint32_t(-1),
                                    .tlength = uint32_t(-1),
                                    .prebuf = uint32_t(-1),
                                    .minreq = uint32_t(-1),
                                    .fragsize = uint32_t(pa_usec_to_bytes(10000, &vorm))};
        int fout = 0;
        m_simple = pa_simple_new(nullptr, "tst_geluid", PA_STREAM_RECORD, bron.constData(),
                                 "opname", &vorm, nullptr, &buffer, &fout);
        if (!m_simple) {
            m_fout = pa_strerror(fout);
            return;
        }
        m_lezer = std::thread([this] {
            std::vector<float> blok(10 * FramesPerMs);
            while (!m_stop) {
                int fout = 0;
                if (pa_simple_read(m_simple, blok.data(), blok.size() * sizeof(float), &fout) < 0) {
                    m_fout = pa_strerror(fout);
                    return;
                }
                m_monsters.insert(m_monsters.end(), blok.begin(), blok.end());
            }
        });
        // Some silence before the signal, so its beginning is in the recording.
        std::this_thread::sleep_for(50ms);
    }

    ~Opname()
    {
        Stop();
        if (m_simple)
            pa_simple_free(m_simple);
    }

    Opname(const Opname &) = delete;
    Opname &operator=(const Opname &) = delete;

    // Empty once the recording is running; otherwise why it is not.
    QString Fout() const { return m_fout; }

    Monsters Stop()
    {
        if (m_lezer.joinable()) {
            // The fade-out behind the last tone, and the monitor's own delay.
            std::this_thread::sleep_for(150ms);
            m_stop = true;
            m_lezer.join();
        }
        return m_monsters;
    }

private:
    pa_simple *m_simple = nullptr;
    std::thread m_lezer;
    std::atomic<bool> m_stop = false;
    Monsters m_monsters;
    QString m_fout;
};

double Piek(const Monsters &x, qint64 van = 0, qint64 tot = -1)
{
    if (tot < 0)
        tot = qint64(x.size());
    double piek = 0;
    for (qint64 i = std::max<qint64>(van, 0); i < std::min<qint64>(tot, x.size()); ++i)
        piek = std::max(piek, double(std::abs(x[i])));
    return piek;
}

double Rms(const Monsters &x, qint64 van, qint64 tot)
{
    double som = 0;
    for (qint64 i = van; i < tot; ++i)
        som += double(x[i]) * double(x[i]);
    return std::sqrt(som / double(tot - van));
}

// The first and the last sample louder than `drempel`; -1 when there is none.
std::pair<qint64, qint64> Klinkt(const Monsters &x, double drempel)
{
    qint64 eerste = -1, laatste = -1;
    for (qint64 i = 0; i < qint64(x.size()); ++i) {
        if (std::abs(x[i]) > drempel) {
            if (eerste < 0)
                eerste = i;
            laatste = i;
        }
    }
    return {eerste, laatste};
}

// Where the wave crosses zero going up, to a fraction of a sample.
std::vector<double> Nuldoorgangen(const Monsters &x, qint64 van, qint64 tot)
{
    std::vector<double> doorgangen;
    for (qint64 i = std::max<qint64>(van, 0); i + 1 < std::min<qint64>(tot, x.size()); ++i) {
        if (x[i] < 0 && x[i + 1] >= 0)
            doorgangen.push_back(double(i) + double(x[i]) / double(x[i] - x[i + 1]));
    }
    return doorgangen;
}

// The largest second difference (see KrommingVanEenZuivereToon), leaving out the first
// two milliseconds after every silence: there the monitor may have lost a sliver of the
// fade-in (see geluid_server.sh).
double GrootsteKromming(const Monsters &x)
{
    double kromming = 0;
    qint64 stil = 0;
    qint64 overslaan = 0;
    for (qint64 i = 1; i + 1 < qint64(x.size()); ++i) {
        if (x[i] == 0.0f) {
            if (++stil >= FramesPerMs)
                overslaan = i + 2 * FramesPerMs;
            continue;
        }
        stil = 0;
        if (i < overslaan)
            continue;
        kromming =
            std::max(kromming, std::abs(double(x[i + 1]) - 2 * double(x[i]) + double(x[i - 1])));
    }
    return kromming;
}

// A click is a sample that leaves the smooth course of the wave, so it shows in the second
// difference x[n+1] - 2 x[n] + x[n-1]. For a sine of amplitude A at w radians per sample
// that is at most A w^2; a fade of 2 ms or longer (slope k = pi / 2 / 96 frames) adds at
// most A (2 k w + 2 k^2). Above that, with some room for rounding, is a click.
double KrommingVanEenZuivereToon(double amplitude, int hoogte)
{
    const double w = 2 * std::numbers::pi * hoogte / Rate;
    const double k = std::numbers::pi / 2 / double(2 * FramesPerMs);
    return 1.1 * amplitude * (4 * std::pow(std::sin(w / 2), 2) + 2 * k * w + 2 * k * k) + 1e-4;
}

double Ms(qint64 frames)
{
    return double(frames) / double(FramesPerMs);
}

// Sends what the program writes on stderr into a file for as long as it lives.
class StderrVanger
{
public:
    explicit StderrVanger(const QString &pad)
    {
        std::fflush(stderr);
        m_oud = dup(STDERR_FILENO);
        std::FILE *bestand = std::fopen(pad.toLocal8Bit().constData(), "w");
        dup2(fileno(bestand), STDERR_FILENO);
        std::fclose(bestand);
    }
    ~StderrVanger()
    {
        std::fflush(stderr);
        dup2(m_oud, STDERR_FILENO);
        close(m_oud);
    }
    StderrVanger(const StderrVanger &) = delete;
    StderrVanger &operator=(const StderrVanger &) = delete;

private:
    int m_oud;
};

} // namespace

class TstGeluid : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void klinkt_data();
    void klinkt();
    void laatVolgendeToon_data();
    void laatVolgendeToon();
    void stilleToonIsEenPauze();
    void geenGeluid_data();
    void geenGeluid();
    void zonderServerStil();
    void stilleToongever_data();
    void stilleToongever();
    // Takes the server down, so it runs last.
    void serverVerdwijntTijdensEenToon();

private:
    std::unique_ptr<Toongever> m_toongever;
};

void TstGeluid::initTestCase()
{
    QVERIFY2(!qEnvironmentVariableIsEmpty("KLOK_GELUID_SINK"),
             "run this test through tests/geluid_server.sh");
    m_toongever = MaakSysteemToongever();
    QVERIFY2(dynamic_cast<PulseToongever *>(m_toongever.get()),
             "the sound server is running, yet the silent tone generator was chosen");
}

void TstGeluid::cleanupTestCase()
{
    m_toongever.reset();
}

void TstGeluid::klinkt_data()
{
    QTest::addColumn<QList<int>>("hoogtes");
    QTest::addColumn<int>("duur");

    QTest::newRow("880 Hz three times 200 ms") << QList<int>{880, 880, 880} << 200;
    QTest::newRow("440 Hz once 500 ms") << QList<int>{440} << 500;
    QTest::newRow("lowest pitch 37 Hz twice") << QList<int>{37, 37} << 300;
    QTest::newRow("3000 Hz four times 100 ms") << QList<int>{3000, 3000, 3000, 3000} << 100;
    QTest::newRow("pitch changes between tones") << QList<int>{660, 880, 523} << 200;
}

void TstGeluid::klinkt()
{
    QFETCH(QList<int>, hoogtes);
    QFETCH(int, duur);

    Opname opname;
    QVERIFY2(opname.Fout().isEmpty(), qPrintable(opname.Fout()));
    // When each call returned, for the messages below: a late return explains a seam.
    QStringList terug;
    QElapsedTimer klok;
    klok.start();
    for (const int hoogte : hoogtes) {
        m_toongever->Toon(hoogte, duur);
        terug << QString::number(double(klok.nsecsElapsed()) / 1e6, 'f', 2);
    }
    const Monsters x = opname.Stop();
    QVERIFY2(opname.Fout().isEmpty(), qPrintable(opname.Fout()));
    const QString bijzonderheden =
        QStringLiteral("; the calls returned after %1 ms").arg(terug.join(", "));

    const double piek = Piek(x);
    QVERIFY2(piek > 0.05, qPrintable(QStringLiteral("nothing was heard (peak %1)").arg(piek)));

    // One sound as long as all the tones together.
    const auto [begin, eind] = Klinkt(x, 0.05 * piek);
    const double verwacht = double(hoogtes.size() * duur);
    const double gehoord = Ms(eind - begin);
    QVERIFY2(std::abs(gehoord - verwacht) <= 25,
             qPrintable(QStringLiteral("%1 ms of sound, expected %2").arg(gehoord).arg(verwacht) +
                        bijzonderheden));

    const int laagste = *std::min_element(hoogtes.begin(), hoogtes.end());
    const int hoogste = *std::max_element(hoogtes.begin(), hoogtes.end());
    const qint64 rustBegin = begin + 10 * FramesPerMs;
    const qint64 rustEind = eind - 10 * FramesPerMs;
    const double amplitude = Rms(x, rustBegin, rustEind) * std::numbers::sqrt2;

    // Steady from the first tone to the last: no dip, gap or swell where they meet.
    // Windows of whole periods, so a window's level does not depend on where it falls.
    const int perioden = int(std::ceil(laagste * 0.005));
    const auto venster = qint64(std::lround(perioden * double(Rate) / laagste));
    for (qint64 i = rustBegin; i + venster <= rustEind; i += venster) {
        const double niveau = Rms(x, i, i + venster) * std::numbers::sqrt2;
        QVERIFY2(std::abs(niveau - amplitude) <= 0.04 * amplitude,
                 qPrintable(QStringLiteral("level %1 at %2 ms, elsewhere %3")
                                .arg(niveau)
                                .arg(Ms(i - begin))
                                .arg(amplitude) +
                            bijzonderheden));
    }

    // No click where the tones meet or where the sound ends.
    const auto [aanvang, uitklank] = Klinkt(x, 1e-4);
    const double kromming = GrootsteKromming(x);
    const double grens = KrommingVanEenZuivereToon(amplitude, hoogste);
    QVERIFY2(kromming <= grens,
             qPrintable(QStringLiteral("a kink of %1 in the wave, a smooth tone makes %2")
                            .arg(kromming)
                            .arg(grens) +
                        bijzonderheden));

    // Every tone at its own pitch, period after period.
    for (qsizetype k = 0; k < hoogtes.size(); ++k) {
        const qint64 van = aanvang + k * duur * FramesPerMs + 15 * FramesPerMs;
        const qint64 tot = aanvang + (k + 1) * duur * FramesPerMs - 10 * FramesPerMs;
        const std::vector<double> doorgangen = Nuldoorgangen(x, van, tot);
        QVERIFY2(doorgangen.size() >= 3, qPrintable(QStringLiteral("tone %1 has no wave").arg(k)));
        const double periode = double(Rate) / hoogtes[k];
        const double gemeten =
            (doorgangen.back() - doorgangen.front()) / double(doorgangen.size() - 1);
        QVERIFY2(std::abs(gemeten - periode) <= 0.005 * periode,
                 qPrintable(QStringLiteral("tone %1 sounds at %2 Hz, asked %3 Hz")
                                .arg(k)
                                .arg(Rate / gemeten)
                                .arg(hoogtes[k])));
    }
    // Where one pitch runs on, its wave runs on too: no period is cut short or stretched
    // where the tones meet.
    if (laagste == hoogste) {
        const std::vector<double> doorgangen = Nuldoorgangen(x, rustBegin, rustEind);
        const double periode = double(Rate) / laagste;
        for (size_t i = 1; i < doorgangen.size(); ++i) {
            const double gemeten = doorgangen[i] - doorgangen[i - 1];
            QVERIFY2(std::abs(gemeten - periode) <= 0.02 * periode,
                     qPrintable(QStringLiteral("a period of %1 samples at %2 ms, expected %3")
                                    .arg(gemeten)
                                    .arg(Ms(qint64(doorgangen[i]) - begin))
                                    .arg(periode)));
        }
    }

    // The sound swells in and dies away instead of starting and stopping at full
    // strength: in its first and its last millisecond it stays well below full.
    const double aanloop = Piek(x, aanvang, aanvang + FramesPerMs);
    const double naloop = Piek(x, uitklank + 1 - FramesPerMs, uitklank + 1);
    QVERIFY2(aanloop < 0.5 * amplitude,
             qPrintable(QStringLiteral("starts at %1 of %2").arg(aanloop).arg(amplitude)));
    QVERIFY2(naloop < 0.5 * amplitude,
             qPrintable(QStringLiteral("stops at %1 of %2").arg(naloop).arg(amplitude)));
}

void TstGeluid::laatVolgendeToon_data()
{
    QTest::addColumn<int>("wachtUs");

    // Soon enough to join on, too late to join on, and after a silence.
    QTest::newRow("after 2 ms") << 2000;
    QTest::newRow("after 6 ms") << 6000;
    QTest::newRow("after 15 ms") << 15000;
}

void TstGeluid::laatVolgendeToon()
{
    QFETCH(int, wachtUs);

    // The caller keeps the second tone waiting a little, as a busy program might: however
    // long, the sound never clicks and the second tone keeps its length.
    Opname opname;
    QVERIFY2(opname.Fout().isEmpty(), qPrintable(opname.Fout()));
    m_toongever->Toon(880, 200);
    QElapsedTimer wacht;
    wacht.start();
    std::this_thread::sleep_for(std::chrono::microseconds(wachtUs));
    const double gewacht = double(wacht.nsecsElapsed()) / 1e6;
    m_toongever->Toon(880, 200);
    const Monsters x = opname.Stop();

    const double piek = Piek(x);
    QVERIFY2(piek > 0.05, "nothing was heard");
    const auto [begin, eind] = Klinkt(x, 0.05 * piek);
    const double gehoord = Ms(eind - begin);
    const double verwacht = 400 + gewacht;
    QVERIFY2(std::abs(gehoord - verwacht) <= 25,
             qPrintable(QStringLiteral("%1 ms of sound, expected %2 after a wait of %3 ms")
                            .arg(gehoord)
                            .arg(verwacht)
                            .arg(gewacht)));
    const double amplitude =
        Rms(x, begin + 10 * FramesPerMs, begin + 190 * FramesPerMs) * std::numbers::sqrt2;
    const double kromming = GrootsteKromming(x);
    const double grens = KrommingVanEenZuivereToon(amplitude, 880);
    QVERIFY2(kromming <= grens,
             qPrintable(QStringLiteral("a kink of %1 in the wave, a smooth tone makes %2")
                            .arg(kromming)
                            .arg(grens)));
}

void TstGeluid::stilleToonIsEenPauze()
{
    Opname opname;
    QVERIFY2(opname.Fout().isEmpty(), qPrintable(opname.Fout()));
    m_toongever->Toon(880, 200);
    m_toongever->Toon(0, 100);
    m_toongever->Toon(880, 200);
    const Monsters x = opname.Stop();

    // Two sounds of 200 ms with a silence between them, instead of one of 400 ms.
    const double piek = Piek(x);
    QVERIFY2(piek > 0.05, "nothing was heard");
    const double drempel = 0.05 * piek;
    std::vector<std::pair<qint64, qint64>> stukken;
    qint64 laatst = -1;
    for (qint64 i = 0; i < qint64(x.size()); ++i) {
        if (std::abs(x[i]) <= drempel)
            continue;
        // Quiet for less than a few periods is part of the wave, not a pause.
        if (laatst < 0 || i - laatst > 5 * FramesPerMs)
            stukken.push_back({i, i});
        stukken.back().second = i;
        laatst = i;
    }
    QCOMPARE(stukken.size(), size_t(2));
    for (const auto &[van, tot] : stukken)
        QVERIFY2(std::abs(Ms(tot - van) - 200) <= 25,
                 qPrintable(QStringLiteral("a tone of %1 ms").arg(Ms(tot - van))));
    const double pauze = Ms(stukken[1].first - stukken[0].second);
    QVERIFY2(pauze >= 75 && pauze <= 140,
             qPrintable(QStringLiteral("a pause of %1 ms").arg(pauze)));
}

void TstGeluid::geenGeluid_data()
{
    QTest::addColumn<int>("hoogte");
    QTest::addColumn<int>("duur");

    QTest::newRow("pitch 0") << 0 << 300;
    QTest::newRow("pitch 36, just too low") << 36 << 300;
    QTest::newRow("pitch 32768, above the range") << 32768 << 300;
    QTest::newRow("pitch 40000") << 40000 << 300;
    QTest::newRow("negative pitch") << -880 << 200;
    QTest::newRow("duration 0") << 880 << 0;
    QTest::newRow("duration -5") << 880 << -5;
}

void TstGeluid::geenGeluid()
{
    QFETCH(int, hoogte);
    QFETCH(int, duur);

    Opname opname;
    QVERIFY2(opname.Fout().isEmpty(), qPrintable(opname.Fout()));
    QElapsedTimer klok;
    klok.start();
    m_toongever->Toon(hoogte, duur);
    const qint64 verstreken = klok.elapsed();
    const Monsters x = opname.Stop();

    // Silent, yet the tone takes its time; without a duration it returns at once.
    const qint64 verwacht = std::max(duur, 0);
    QVERIFY2(verstreken >= verwacht && verstreken <= verwacht + (duur > 0 ? 60 : 10),
             qPrintable(QStringLiteral("took %1 ms, expected %2").arg(verstreken).arg(verwacht)));
    QVERIFY2(x.size() > size_t(100 * FramesPerMs), "the recording is empty");
    QCOMPARE(Piek(x), 0.0);
}

void TstGeluid::zonderServerStil()
{
    QTemporaryDir map;
    QVERIFY(map.isValid());
    const QByteArray oudeServer = qgetenv("PULSE_SERVER");
    const QString uitvoer = map.filePath(QStringLiteral("stderr"));

    // A server that takes the connection and then never says a word.
    const QByteArray stom = map.filePath(QStringLiteral("stom")).toLocal8Bit();
    const int luisteraar = socket(AF_UNIX, SOCK_STREAM, 0);
    QVERIFY(luisteraar >= 0);
    sockaddr_un adres{};
    adres.sun_family = AF_UNIX;
    QVERIFY(size_t(stom.size()) < sizeof(adres.sun_path));
    std::copy(stom.begin(), stom.end(), adres.sun_path);
    QCOMPARE(bind(luisteraar, reinterpret_cast<sockaddr *>(&adres), sizeof(adres)), 0);
    QCOMPARE(listen(luisteraar, 4), 0);

    qint64 geenServerMs = 0, stomMs = 0;
    std::unique_ptr<Toongever> geenServer, stomServer;
    {
        StderrVanger vanger(uitvoer);
        QElapsedTimer klok;
        klok.start();
        qputenv("PULSE_SERVER", "unix:" + map.filePath(QStringLiteral("niemand")).toLocal8Bit());
        geenServer = MaakSysteemToongever();
        geenServerMs = klok.restart();
        qputenv("PULSE_SERVER", "unix:" + stom);
        stomServer = MaakSysteemToongever();
        stomMs = klok.elapsed();
    }
    qputenv("PULSE_SERVER", oudeServer);
    close(luisteraar);

    QVERIFY(dynamic_cast<StilleToongever *>(geenServer.get()));
    QVERIFY(dynamic_cast<StilleToongever *>(stomServer.get()));
    // The clock comes up even when the server hangs.
    QVERIFY2(geenServerMs < 3000, qPrintable(QString::number(geenServerMs)));
    QVERIFY2(stomMs < 3000, qPrintable(QString::number(stomMs)));

    // Said once, on one line, however often the server is missed.
    QFile bestand(uitvoer);
    QVERIFY(bestand.open(QIODevice::ReadOnly));
    const QByteArray tekst = bestand.readAll();
    QCOMPARE(tekst.count("klok: no sound server; signals are silent\n"), 1);
}

void TstGeluid::stilleToongever_data()
{
    QTest::addColumn<int>("hoogte");
    QTest::addColumn<int>("duur");
    QTest::addColumn<int>("verwacht");

    QTest::newRow("a tone") << 880 << 200 << 200;
    QTest::newRow("pitch 0") << 0 << 150 << 150;
    QTest::newRow("pitch 40000") << 40000 << 150 << 150;
    QTest::newRow("duration 0") << 880 << 0 << 0;
    QTest::newRow("duration -5") << 880 << -5 << 0;
}

void TstGeluid::stilleToongever()
{
    QFETCH(int, hoogte);
    QFETCH(int, duur);
    QFETCH(int, verwacht);

    StilleToongever stil;
    QElapsedTimer klok;
    klok.start();
    stil.Toon(hoogte, duur);
    const qint64 verstreken = klok.elapsed();
    QVERIFY2(verstreken >= verwacht && verstreken <= verwacht + (verwacht > 0 ? 60 : 10),
             qPrintable(QStringLiteral("took %1 ms, expected %2").arg(verstreken).arg(verwacht)));
}

void TstGeluid::serverVerdwijntTijdensEenToon()
{
    const auto server = pid_t(qEnvironmentVariableIntValue("KLOK_GELUID_SERVER_PID"));
    QVERIFY2(server > 0, "run this test through tests/geluid_server.sh");
    std::unique_ptr<PulseToongever> toongever = PulseToongever::Verbind();
    QVERIFY(toongever);

    std::thread sluiter([server] {
        std::this_thread::sleep_for(300ms);
        kill(server, SIGKILL);
    });
    QElapsedTimer klok;
    klok.start();
    toongever->Toon(880, 1000);
    const qint64 eerste = klok.restart();
    sluiter.join();
    toongever->Toon(880, 200);
    const qint64 tweede = klok.restart();
    toongever.reset();
    const qint64 opgeruimd = klok.elapsed();

    // Each tone keeps its time in silence: the clock neither hangs nor runs ahead.
    QVERIFY2(eerste >= 1000 && eerste <= 1100, qPrintable(QString::number(eerste)));
    QVERIFY2(tweede >= 200 && tweede <= 260, qPrintable(QString::number(tweede)));
    QVERIFY2(opgeruimd < 500, qPrintable(QString::number(opgeruimd)));
}

QTEST_GUILESS_MAIN(TstGeluid)
#include "tst_geluid.moc"
