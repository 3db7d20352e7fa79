// The real tone generator against a private sound server: what the program plays into the
// server's null sink is recorded from the sink's monitor and examined sample by sample.
// Run through geluid_server.sh, which starts the server and takes it down afterwards. The
// tests that need a server to come and go start one more of their own, through the same
// script.

#include "platform/PulseToongever.h"
#include "platform/StilleToongever.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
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

// Records the null sink's monitor, mono, in 32-bit float, from construction to Stop(),
// on the server given, or else on the one in PULSE_SERVER.
class Opname
{
public:
    explicit Opname(const QByteArray &server = {})
    {
        const QByteArray bron = qgetenv("KLOK_GELUID_SINK") + ".monitor";
        const pa_sample_spec vorm{PA_SAMPLE_FLOAT32NE, Rate, 1};
        const pa_buffer_attr buffer{.maxlength = uint32_t(-1),
                                    .tlength = uint32_t(-1),
                                    .prebuf = uint32_t(-1),
                                    .minreq = uint32_t(-1),
                                    .fragsize = uint32_t(pa_usec_to_bytes(10000, &vorm))};
        int fout = 0;
        m_simple = pa_simple_new(server.isEmpty() ? nullptr : server.constData(), "tst_geluid",
                                 PA_STREAM_RECORD, bron.constData(), "opname", &vorm, nullptr,
                                 &buffer, &fout);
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

QByteArray Lees(const QString &pad)
{
    QFile bestand(pad);
    return bestand.open(QIODevice::ReadOnly) ? bestand.readAll() : QByteArray("(unreadable)");
}

const QByteArray Weg = "klok: no sound server; signals are silent\n";
const QByteArray Terug = "klok: sound server found; signals sound again\n";

// Points the program at another server for as long as it lives.
class AndereServer
{
public:
    explicit AndereServer(const QByteArray &adres) : m_oud(qgetenv("PULSE_SERVER"))
    {
        qputenv("PULSE_SERVER", adres);
    }
    ~AndereServer() { qputenv("PULSE_SERVER", m_oud); }
    AndereServer(const AndereServer &) = delete;
    AndereServer &operator=(const AndereServer &) = delete;

private:
    QByteArray m_oud;
};

// A server that takes the connection and then never says a word.
class StommeServer
{
public:
    explicit StommeServer(const QString &pad) : m_pad(QFile::encodeName(pad))
    {
        m_luisteraar = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un adres{};
        adres.sun_family = AF_UNIX;
        if (m_luisteraar < 0 || size_t(m_pad.size()) >= sizeof(adres.sun_path))
            return;
        std::copy(m_pad.begin(), m_pad.end(), adres.sun_path);
        // Room for every attempt a test makes: none is ever taken off the queue.
        m_klaar = bind(m_luisteraar, reinterpret_cast<sockaddr *>(&adres), sizeof(adres)) == 0 &&
                  listen(m_luisteraar, 16) == 0;
    }
    ~StommeServer()
    {
        if (m_luisteraar >= 0)
            close(m_luisteraar);
    }
    StommeServer(const StommeServer &) = delete;
    StommeServer &operator=(const StommeServer &) = delete;

    bool Klaar() const { return m_klaar; }
    QByteArray Adres() const { return "unix:" + m_pad; }

private:
    QByteArray m_pad;
    int m_luisteraar = -1;
    bool m_klaar = false;
};

// One more private server with a null sink, which the test starts and stops when it
// likes; started again on the same folder it comes back where it was. It goes down with
// this object, and with the test process should that die: the script ends when its
// standard input closes.
class EigenServer
{
public:
    explicit EigenServer(const QString &map) : m_map(map) { QDir().mkpath(m_map); }
    ~EigenServer() { Stop(); }
    EigenServer(const EigenServer &) = delete;
    EigenServer &operator=(const EigenServer &) = delete;

    QByteArray Adres() const { return "unix:" + QFile::encodeName(m_map) + "/native"; }
    pid_t Pid() const { return m_pid; }

    // Empty once the server takes connections; otherwise why it does not.
    QString Start()
    {
        Stop();
        m_proces = std::make_unique<QProcess>();
        m_proces->start(qEnvironmentVariable("KLOK_GELUID_SCRIPT"),
                        {QStringLiteral("--server"), m_map});
        if (!m_proces->waitForStarted(5000))
            return QStringLiteral("geluid_server.sh did not run: ") + m_proces->errorString();
        // The null sink takes about two seconds to come down to a short buffer.
        QElapsedTimer klok;
        klok.start();
        while (!m_proces->canReadLine() && klok.elapsed() < 20000 &&
               m_proces->waitForReadyRead(int(20000 - klok.elapsed()))) {
        }
        if (!m_proces->canReadLine())
            return QStringLiteral("the server did not come up: ") +
                   QString::fromLocal8Bit(m_proces->readAllStandardError());
        m_pid = pid_t(m_proces->readLine().trimmed().toInt());
        return m_pid > 0 ? QString() : QStringLiteral("no process id from geluid_server.sh");
    }

    void Stop()
    {
        if (!m_proces)
            return;
        m_proces->closeWriteChannel();
        if (!m_proces->waitForFinished(10000)) {
            m_proces->kill();
            m_proces->waitForFinished();
        }
        m_proces.reset();
        m_pid = 0;
    }

private:
    QString m_map;
    std::unique_ptr<QProcess> m_proces;
    pid_t m_pid = 0;
};

// Empty when the recording holds the tones asked for, one after another, each at its
// pitch, as one sound of their length together; otherwise what is wrong.
QString Gehoord(const Monsters &x, const QList<int> &hoogtes, int duur)
{
    const double piek = Piek(x);
    if (piek <= 0.05)
        return QStringLiteral("nothing was heard (peak %1)").arg(piek);
    const auto [begin, eind] = Klinkt(x, 0.05 * piek);
    const double verwacht = double(hoogtes.size() * duur);
    if (std::abs(Ms(eind - begin) - verwacht) > 25)
        return QStringLiteral("%1 ms of sound, expected %2").arg(Ms(eind - begin)).arg(verwacht);
    for (qsizetype k = 0; k < hoogtes.size(); ++k) {
        const qint64 van = begin + k * duur * FramesPerMs + 15 * FramesPerMs;
        const qint64 tot = begin + (k + 1) * duur * FramesPerMs - 10 * FramesPerMs;
        const std::vector<double> doorgangen = Nuldoorgangen(x, van, tot);
        if (doorgangen.size() < 3)
            return QStringLiteral("tone %1 has no wave").arg(k);
        const double periode = double(Rate) / hoogtes[k];
        const double gemeten =
            (doorgangen.back() - doorgangen.front()) / double(doorgangen.size() - 1);
        if (std::abs(gemeten - periode) > 0.005 * periode)
            return QStringLiteral("tone %1 sounds at %2 Hz, asked %3 Hz")
                .arg(k)
                .arg(Rate / gemeten)
                .arg(hoogtes[k]);
    }
    return {};
}

QString Duurde(qint64 ms, qint64 verwacht)
{
    return QStringLiteral("took %1 ms, expected %2").arg(ms).arg(verwacht);
}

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
    void serverKomtLater();
    void serverKomtTerug_data();
    void serverKomtTerug();
    void hangendeServerKostWeinig();
    void stilleToongever_data();
    void stilleToongever();
    // Takes the server down, so it runs last.
    void serverVerdwijntTijdensEenToon();

private:
    std::unique_ptr<Toongever> m_toongever;
};

void TstGeluid::initTestCase()
{
    QVERIFY2(!qEnvironmentVariableIsEmpty("KLOK_GELUID_SINK") &&
                 !qEnvironmentVariableIsEmpty("KLOK_GELUID_SCRIPT"),
             "run this test through tests/geluid_server.sh");
    QTemporaryDir map;
    QVERIFY(map.isValid());
    const QString uitvoer = map.filePath(QStringLiteral("stderr"));
    {
        StderrVanger vanger(uitvoer);
        m_toongever = MaakSysteemToongever();
    }
    QVERIFY(dynamic_cast<PulseToongever *>(m_toongever.get()));
    QVERIFY2(
        Lees(uitvoer).isEmpty(),
        ("the sound server is running, yet the clock found none: " + Lees(uitvoer)).constData());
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
    QTest::newRow("pitch 30000, above half the sample rate") << 30000 << 300;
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

    StommeServer stom(map.filePath(QStringLiteral("stom")));
    QVERIFY(stom.Klaar());

    qint64 geenServerMs = 0, stomMs = 0;
    std::unique_ptr<Toongever> geenServer, stomServer;
    {
        StderrVanger vanger(uitvoer);
        QElapsedTimer klok;
        klok.start();
        qputenv("PULSE_SERVER", "unix:" + map.filePath(QStringLiteral("niemand")).toLocal8Bit());
        geenServer = MaakSysteemToongever();
        geenServerMs = klok.restart();
        qputenv("PULSE_SERVER", stom.Adres());
        stomServer = MaakSysteemToongever();
        stomMs = klok.elapsed();
    }
    qputenv("PULSE_SERVER", oudeServer);

    // Either way a generator that can reach a server later.
    QVERIFY(dynamic_cast<PulseToongever *>(geenServer.get()));
    QVERIFY(dynamic_cast<PulseToongever *>(stomServer.get()));
    // The clock comes up even when the server hangs.
    QVERIFY2(geenServerMs < 3000, qPrintable(QString::number(geenServerMs)));
    QVERIFY2(stomMs < 3000, qPrintable(QString::number(stomMs)));

    // Each says so on one line.
    QCOMPARE(Lees(uitvoer), Weg + Weg);
}

// The tone that finds the server again sounds whole and in its own time, and the one
// after joins on to it; standard error has told of the loss and of the return, once each.
void HoortWeer(Toongever &toongever, Opname &opname, const QString &uitvoer)
{
    QElapsedTimer klok;
    klok.start();
    toongever.Toon(880, 200);
    const qint64 gevonden = klok.elapsed();
    toongever.Toon(880, 200);
    const Monsters x = opname.Stop();
    QVERIFY2(opname.Fout().isEmpty(), qPrintable(opname.Fout()));
    const QString gehoord = Gehoord(x, {880, 880}, 200);
    QVERIFY2(gehoord.isEmpty(), qPrintable(gehoord));
    QVERIFY2(gevonden >= 200 && gevonden <= 260, qPrintable(Duurde(gevonden, 200)));
    QCOMPARE(Lees(uitvoer), Weg + Terug);
}

void TstGeluid::serverKomtLater()
{
    // The clock starts before the sound server, as at login.
    QTemporaryDir map;
    QVERIFY(map.isValid());
    EigenServer server(map.filePath(QStringLiteral("server")));
    AndereServer andere(server.Adres());
    const QString uitvoer = map.filePath(QStringLiteral("stderr"));
    StderrVanger vanger(uitvoer);

    QElapsedTimer klok;
    klok.start();
    const std::unique_ptr<Toongever> toongever = MaakSysteemToongever();
    const qint64 gemaakt = klok.elapsed();
    QVERIFY(dynamic_cast<PulseToongever *>(toongever.get()));
    // Nobody at the socket: the answer is there at once.
    QVERIFY2(gemaakt < PulseToongever::Herverbindtijd.count(),
             qPrintable(QString::number(gemaakt)));
    QCOMPARE(Lees(uitvoer), Weg);

    // Past the pause a tone tries again, finds nobody, and keeps its time in silence.
    std::this_thread::sleep_for(PulseToongever::Herkansing);
    klok.restart();
    toongever->Toon(880, 200);
    const qint64 stil = klok.restart();
    QVERIFY2(stil >= 200 && stil <= 260, qPrintable(Duurde(stil, 200)));
    QCOMPARE(Lees(uitvoer), Weg);

    const QString fout = server.Start();
    QVERIFY2(fout.isEmpty(), qPrintable(fout));
    Opname opname(server.Adres());
    QVERIFY2(opname.Fout().isEmpty(), qPrintable(opname.Fout()));
    const auto rest = PulseToongever::Herkansing - std::chrono::milliseconds(klok.elapsed());
    std::this_thread::sleep_for(rest);

    // The next tone finds the server and sounds, whole; the one after joins on to it.
    HoortWeer(*toongever, opname, uitvoer);
}

void TstGeluid::serverKomtTerug_data()
{
    QTest::addColumn<bool>("tijdensToon");

    // Either way the server comes back at the same place, as after a crash or a restart.
    QTest::newRow("gone in the middle of a tone") << true;
    QTest::newRow("gone between signals") << false;
}

void TstGeluid::serverKomtTerug()
{
    QFETCH(bool, tijdensToon);

    QTemporaryDir map;
    QVERIFY(map.isValid());
    EigenServer server(map.filePath(QStringLiteral("server")));
    QString fout = server.Start();
    QVERIFY2(fout.isEmpty(), qPrintable(fout));
    AndereServer andere(server.Adres());
    const QString uitvoer = map.filePath(QStringLiteral("stderr"));
    StderrVanger vanger(uitvoer);

    const std::unique_ptr<Toongever> toongever = MaakSysteemToongever();
    {
        Opname opname(server.Adres());
        QVERIFY2(opname.Fout().isEmpty(), qPrintable(opname.Fout()));
        toongever->Toon(880, 200);
        const QString gehoord = Gehoord(opname.Stop(), {880}, 200);
        QVERIFY2(gehoord.isEmpty(), qPrintable(gehoord));
    }
    QCOMPARE(Lees(uitvoer), QByteArray());

    const pid_t pid = server.Pid();
    QElapsedTimer klok;
    klok.start();
    if (tijdensToon) {
        std::thread sluiter([pid] {
            std::this_thread::sleep_for(300ms);
            kill(pid, SIGKILL);
        });
        toongever->Toon(880, 1000);
        const qint64 verloren = klok.restart();
        sluiter.join();
        // A tone right after tries at once, as the server was there a moment ago.
        toongever->Toon(880, 200);
        const qint64 weg = klok.restart();
        QVERIFY2(verloren >= 1000 && verloren <= 1100, qPrintable(Duurde(verloren, 1000)));
        QVERIFY2(weg >= 200 && weg <= 260, qPrintable(Duurde(weg, 200)));
        QCOMPARE(Lees(uitvoer), Weg);
    } else {
        QCOMPARE(kill(pid, SIGKILL), 0);
    }

    fout = server.Start();
    QVERIFY2(fout.isEmpty(), qPrintable(fout));
    Opname opname(server.Adres());
    QVERIFY2(opname.Fout().isEmpty(), qPrintable(opname.Fout()));
    // After a failed attempt the next waits out the pause; a loss found only now is
    // followed by an attempt in the same tone.
    if (tijdensToon)
        std::this_thread::sleep_for(PulseToongever::Herkansing -
                                    std::chrono::milliseconds(klok.elapsed()));
    HoortWeer(*toongever, opname, uitvoer);
}

void TstGeluid::hangendeServerKostWeinig()
{
    // A server that hangs holds a tone no longer than the bound on an attempt, and only
    // once per pause; the tones between keep their own time.
    QTemporaryDir map;
    QVERIFY(map.isValid());
    StommeServer stom(map.filePath(QStringLiteral("stom")));
    QVERIFY(stom.Klaar());
    const QString uitvoer = map.filePath(QStringLiteral("stderr"));
    const qint64 bound = PulseToongever::Herverbindtijd.count();
    const qint64 pauze = PulseToongever::Herkansing.count();

    struct Gespeeld {
        qint64 begin;
        qint64 duur;
    };
    std::vector<Gespeeld> tonen;
    {
        StderrVanger vanger(uitvoer);
        AndereServer niemand("unix:" + QFile::encodeName(map.filePath(QStringLiteral("niemand"))));
        const std::unique_ptr<Toongever> toongever = MaakSysteemToongever();
        AndereServer andere(stom.Adres());
        std::this_thread::sleep_for(PulseToongever::Herkansing);
        QElapsedTimer klok;
        klok.start();
        // Until the second attempt, or well past the moment it is due.
        while (klok.elapsed() < bound + pauze + 500) {
            const qint64 begin = klok.elapsed();
            toongever->Toon(880, 100);
            tonen.push_back({begin, klok.elapsed() - begin});
            if (tonen.size() > 1 && tonen.back().duur >= bound)
                break;
        }
    }
    QString verloop;
    for (const auto &[begin, duur] : tonen)
        verloop += QStringLiteral(" %1+%2").arg(begin).arg(duur);
    verloop = QStringLiteral("; tones at ms+ms:") + verloop;

    const qint64 eersteDuur = tonen.front().duur;
    QVERIFY2(eersteDuur >= bound && eersteDuur <= bound + 60,
             qPrintable(Duurde(eersteDuur, bound) + verloop));
    const qint64 weer = tonen.front().begin + eersteDuur + pauze;
    QVERIFY2(tonen.size() > 2 && tonen.back().duur >= bound,
             qPrintable("no second attempt" + verloop));
    for (size_t i = 1; i + 1 < tonen.size(); ++i)
        QVERIFY2(
            tonen[i].duur >= 100 && tonen[i].duur <= 160,
            qPrintable(QStringLiteral("tone %1 ").arg(i) + Duurde(tonen[i].duur, 100) + verloop));
    // The second attempt comes with the first tone after the pause.
    QVERIFY2(
        tonen.back().begin >= weer - 20 && tonen.back().begin <= weer + 160,
        qPrintable(
            QStringLiteral("second attempt at %1 ms, due at %2").arg(tonen.back().begin).arg(weer) +
            verloop));
    QVERIFY2(tonen.back().duur <= bound + 60,
             qPrintable(Duurde(tonen.back().duur, bound) + verloop));
    // Not a word per tone or per attempt.
    QCOMPARE(Lees(uitvoer), Weg);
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
