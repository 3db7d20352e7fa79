// The arithmetic of the layout step, on screens of every width, with a display whose
// width the test decides.

#include "window/Indeling.h"

#include <QTest>

#include <cmath>
#include <vector>

using namespace Indeling;

namespace
{

// "HH:MM:SS" in a face whose text is `perPunt` twips wide for every point of its size,
// plus a fixed inner margin: a straight line, so the size that fits can be worked out
// by hand.
struct Rechte {
    double perPunt;
    double vast = 0.0;
    std::vector<double> *gemeten = nullptr;

    double operator()(double punten) const
    {
        if (gemeten)
            gemeten->push_back(punten);
        return vast + perPunt * punten;
    }
};

// Twips of a width in pixels at the usual 96 dots per inch.
constexpr double Tw(double pixels)
{
    return pixels * 15.0;
}

} // namespace

class TstIndeling : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void constanten();
    void groeiVindtDeMaat_data();
    void groeiVindtDeMaat();
    void groeiMeetElkeStap();
    void groeiRaaktNooitDeRand_data();
    void groeiRaaktNooitDeRand();
    void preciesGelijkPastNog_data();
    void preciesGelijkPastNog();
    void meteenTeBreed();
    void middenLinks_data();
    void middenLinks();
    void panelen_data();
    void panelen();
    void focusBuitenBeeld_data();
    void focusBuitenBeeld();
    void hersteld_data();
    void hersteld();
};

void TstIndeling::constanten()
{
    QCOMPARE(Groeistap, 8.0);
    QCOMPARE(Terugstap, 16.0);
    QCOMPARE(Groeirondes, 101);
    QCOMPARE(Beginpunten, 8.25);
    QCOMPARE(Marge, 128.0);
    QCOMPARE(Parkeerafstand, 10.0);
}

void TstIndeling::groeiVindtDeMaat_data()
{
    // Screens from 800 to 3840 pixels wide, maximised with a small frame or none, and a
    // display of 90 twips a point (about DejaVu Sans: six digits and two colons are 4.5
    // em): the size kept is the one whose next step still fits and whose second step
    // does not.
    QTest::addColumn<double>("vensterbreedte");
    QTest::addColumn<double>("perPunt");
    QTest::addColumn<double>("vast");
    QTest::newRow("800") << Tw(800) << 90.0 << 0.0;
    QTest::newRow("1024 with a frame") << Tw(1024 + 8) << 90.0 << 0.0;
    QTest::newRow("1280, label margins") << Tw(1280) << 90.0 << 30.0;
    QTest::newRow("1366") << Tw(1366) << 90.0 << 0.0;
    QTest::newRow("1920") << Tw(1920) << 90.0 << 0.0;
    QTest::newRow("2560, label margins") << Tw(2560) << 90.0 << 15.0;
    QTest::newRow("3840") << Tw(3840) << 90.0 << 0.0;
    QTest::newRow("3840, a narrower face") << Tw(3840) << 80.0 << 0.0;
    // On the widest screens only a wide face reaches the edge within the rounds.
    QTest::newRow("7680, a wide face") << Tw(7680) << 150.0 << 0.0;
}

void TstIndeling::groeiVindtDeMaat()
{
    QFETCH(double, vensterbreedte);
    QFETCH(double, perPunt);
    QFETCH(double, vast);
    const Rechte meet{perPunt, vast};
    const Groei g = Groeien(Beginpunten, vensterbreedte, meet);

    QVERIFY(g.teBreed);
    QVERIFY(g.rondes >= 2 && g.rondes <= Groeirondes);
    // Every size is the start plus whole steps: grown by rondes, given back two.
    QCOMPARE(g.punten, Beginpunten + Groeistap * (g.rondes - 2));
    QVERIFY(meet(g.punten) <= vensterbreedte);
    QVERIFY(meet(g.punten + Groeistap) <= vensterbreedte);
    QVERIFY(meet(g.punten + 2 * Groeistap) > vensterbreedte);
    // The same by hand: k steps are the most that fit, and one of them is given back.
    const double k = std::floor(((vensterbreedte - vast) / perPunt - Beginpunten) / Groeistap);
    QCOMPARE(g.punten, Beginpunten + Groeistap * (k - 1));
}

void TstIndeling::groeiMeetElkeStap()
{
    // 1920 pixels: 28800 twips, 90 twips a point, so 320 points fit. The loop tries
    // 16.25, 24.25, ... and stops at the first size past that, 320.25.
    std::vector<double> gemeten;
    const Groei g = Groeien(Beginpunten, Tw(1920), Rechte{90.0, 0.0, &gemeten});
    QCOMPARE(g.rondes, 39);
    QCOMPARE(int(gemeten.size()), 39);
    for (size_t i = 0; i < gemeten.size(); ++i)
        QCOMPARE(gemeten[i], Beginpunten + Groeistap * double(i + 1));
    QCOMPARE(gemeten.back(), 320.25);
    QCOMPARE(g.punten, 304.25);
}

void TstIndeling::groeiRaaktNooitDeRand_data()
{
    QTest::addColumn<double>("vensterbreedte");
    QTest::addColumn<double>("perPunt");
    // The last of the 101 sizes is 816.25 points, 73463 twips in a face of 90 a point:
    // short of a 5K or 8K screen.
    QTest::newRow("5120") << Tw(5120) << 90.0;
    QTest::newRow("7680") << Tw(7680) << 90.0;
    QTest::newRow("a display that does not grow") << Tw(800) << 0.0;
}

void TstIndeling::groeiRaaktNooitDeRand()
{
    QFETCH(double, vensterbreedte);
    QFETCH(double, perPunt);
    std::vector<double> gemeten;
    const Groei g = Groeien(Beginpunten, vensterbreedte, Rechte{perPunt, 0.0, &gemeten});
    QVERIFY(!g.teBreed);
    QCOMPARE(g.rondes, 101);
    QCOMPARE(int(gemeten.size()), 101);
    // 808 points above the start, nothing taken back.
    QCOMPARE(g.punten, 816.25);
    QCOMPARE(gemeten.back(), 816.25);
}

void TstIndeling::preciesGelijkPastNog_data()
{
    QTest::addColumn<double>("vensterbreedte");
    QTest::addColumn<double>("punten");
    // 100 twips a point: 40.25 points are 4025 twips.
    QTest::newRow("exactly as wide fits") << 4025.0 << 32.25;
    QTest::newRow("one twip wider does not") << 4024.0 << 24.25;
}

void TstIndeling::preciesGelijkPastNog()
{
    QFETCH(double, vensterbreedte);
    QFETCH(double, punten);
    QCOMPARE(Groeien(Beginpunten, vensterbreedte, Rechte{100.0}).punten, punten);
}

void TstIndeling::meteenTeBreed()
{
    // Even the first step does not fit: the size drops below the start.
    const Groei g = Groeien(Beginpunten, 100.0, Rechte{90.0});
    QVERIFY(g.teBreed);
    QCOMPARE(g.rondes, 1);
    QCOMPARE(g.punten, 0.25);
}

void TstIndeling::middenLinks_data()
{
    QTest::addColumn<double>("vensterbreedte");
    QTest::addColumn<double>("labelbreedte");
    QTest::addColumn<double>("links");
    QTest::newRow("even difference") << 28800.0 << 27000.0 << 900.0;
    QTest::newRow("odd difference drops the half") << 28800.0 << 26999.0 << 900.0;
    QTest::newRow("difference 2.5 rounds down to even") << 1002.5 << 1000.0 << 1.0;
    QTest::newRow("difference 3.5 rounds up to even") << 1003.5 << 1000.0 << 2.0;
    QTest::newRow("difference 5.5 rounds to 6") << 1005.5 << 1000.0 << 3.0;
    QTest::newRow("difference 4.5 rounds to 4") << 1004.5 << 1000.0 << 2.0;
    QTest::newRow("difference 1.4") << 1001.4 << 1000.0 << 0.0;
    QTest::newRow("same width") << 15360.0 << 15360.0 << 0.0;
    QTest::newRow("wider: toward zero") << 1000.0 << 1007.0 << -3.0;
    QTest::newRow("wider by 2.5: to -2, halved") << 1000.0 << 1002.5 << -1.0;
    QTest::newRow("wider by 3.5: to -4, halved") << 1000.0 << 1003.5 << -2.0;
    QTest::newRow("4K with a frame") << 57720.0 << 52005.0 << 2857.0;
}

void TstIndeling::middenLinks()
{
    QFETCH(double, vensterbreedte);
    QFETCH(double, labelbreedte);
    QFETCH(double, links);
    QCOMPARE(MiddenLinks(vensterbreedte, labelbreedte), links);
}

void TstIndeling::panelen_data()
{
    QTest::addColumn<double>("schermbreedte");
    QTest::addColumn<double>("vensterlinks");
    QTest::addColumn<double>("vensterbreedte");
    QTest::addColumn<double>("binnenlinks");
    QTest::addColumn<double>("binnenbreedte");
    QTest::addColumn<double>("binnenhoogte");
    QTest::addColumn<double>("klok");
    QTest::addColumn<double>("wisselen");
    QTest::addColumn<double>("geluid");
    QTest::addColumn<double>("instellen");
    QTest::addColumn<double>("boven");
    QTest::addColumn<double>("algemeen");

    // Widths 4695, 4005, 4005, 2625 and 128 between: the clock panel's right edge 128 from
    // the screen's, each next panel 128 + its width further left, all 2115 + 128 above the
    // client area's bottom; the header panel 128 from the window's outer left.
    // 1920x1080 maximised under a window manager with a title bar: client 1920x1056.
    QTest::newRow("1920") << Tw(1920) << 0.0 << Tw(1920) << 0.0 << Tw(1920) << Tw(1056) << 23977.0
                          << 19844.0 << 15711.0 << 12958.0 << 13597.0 << 128.0;
    // The frame of a maximised window may hang 4 pixels beyond the screen's edges.
    QTest::newRow("1920, frame beyond the edge")
        << Tw(1920) << Tw(-4) << Tw(1928) << 0.0 << Tw(1920) << Tw(1080) << 23977.0 << 19844.0
        << 15711.0 << 12958.0 << 13957.0 << 68.0;
    // Or stand on the screen, around a client area 2 pixels in: the places are those of
    // a window without a frame.
    QTest::newRow("1024, frame on the screen")
        << Tw(1024) << 0.0 << Tw(1024) << Tw(2) << Tw(1020) << Tw(764) << 10537.0 << 6404.0
        << 2271.0 << -482.0 << 9217.0 << 128.0;
    QTest::newRow("3840x2160") << Tw(3840) << 0.0 << Tw(3840) << 0.0 << Tw(3840) << Tw(2160)
                               << 52777.0 << 48644.0 << 44511.0 << 41758.0 << 30157.0 << 128.0;
    QTest::newRow("7680x4320") << Tw(7680) << 0.0 << Tw(7680) << 0.0 << Tw(7680) << Tw(4320)
                               << 110377.0 << 106244.0 << 102111.0 << 99358.0 << 62557.0 << 128.0;
    // 1280: the settings panel starts at 3358, left of the header panel's right edge at
    // 128 + 3705 = 3833: they overlap.
    QTest::newRow("1280, the header is overlapped")
        << Tw(1280) << 0.0 << Tw(1280) << 0.0 << Tw(1280) << Tw(1024) << 14377.0 << 10244.0
        << 6111.0 << 3358.0 << 13117.0 << 128.0;
    // 1024 and 800: the settings panel runs off the left edge of the screen.
    QTest::newRow("1024, settings cut off")
        << Tw(1024) << 0.0 << Tw(1024) << 0.0 << Tw(1024) << Tw(768) << 10537.0 << 6404.0 << 2271.0
        << -482.0 << 9277.0 << 128.0;
    QTest::newRow("800, settings cut off")
        << Tw(800) << 0.0 << Tw(800) << 0.0 << Tw(800) << Tw(600) << 7177.0 << 3044.0 << -1089.0
        << -3842.0 << 6757.0 << 128.0;
    // A dock keeps a strip of 70 pixels, and the maximised window stands beside it: the
    // row keeps 128 from the window's right edge, 1850 pixels into the window, and the
    // header 128 from its left edge.
    QTest::newRow("1920, a dock at the left")
        << Tw(1920) << Tw(70) << Tw(1850) << Tw(70) << Tw(1850) << Tw(1059) << 22927.0 << 18794.0
        << 14661.0 << 11908.0 << 13642.0 << 128.0;
    QTest::newRow("1920, a dock at the right")
        << Tw(1920) << 0.0 << Tw(1850) << 0.0 << Tw(1850) << Tw(1059) << 22927.0 << 18794.0
        << 14661.0 << 11908.0 << 13642.0 << 128.0;
    // Beside the dock with a frame of 4 pixels: the panels keep to the client area.
    QTest::newRow("1920, a dock at the left, a frame")
        << Tw(1920) << Tw(70) << Tw(1850) << Tw(74) << Tw(1842) << Tw(1059) << 22807.0 << 18674.0
        << 14541.0 << 11788.0 << 13642.0 << 128.0;
    // A window that runs off the screen's right edge: only what is on the screen counts.
    QTest::newRow("1920, off the right edge")
        << Tw(1920) << Tw(100) << Tw(1920) << Tw(100) << Tw(1920) << Tw(1056) << 22477.0 << 18344.0
        << 14211.0 << 11458.0 << 13597.0 << 128.0;
}

void TstIndeling::panelen()
{
    QFETCH(double, schermbreedte);
    QFETCH(double, vensterlinks);
    QFETCH(double, vensterbreedte);
    QFETCH(double, binnenlinks);
    QFETCH(double, binnenbreedte);
    QFETCH(double, binnenhoogte);
    QFETCH(double, klok);
    QFETCH(double, wisselen);
    QFETCH(double, geluid);
    QFETCH(double, instellen);
    QFETCH(double, boven);
    QFETCH(double, algemeen);

    const Panelen p = PlaatsPanelen(
        {schermbreedte, vensterlinks, vensterbreedte, binnenlinks, binnenbreedte, binnenhoogte});
    QCOMPARE(p.klok.links, klok);
    QCOMPARE(p.wisselen.links, wisselen);
    QCOMPARE(p.geluid.links, geluid);
    QCOMPARE(p.instellen.links, instellen);
    QCOMPARE(p.algemeen.links, algemeen);
    for (const Plek &plek : {p.klok, p.wisselen, p.geluid, p.instellen, p.algemeen})
        QCOMPARE(plek.boven, boven);

    // Whatever the screen: the gaps between the four in a row are the margin.
    QCOMPARE(p.klok.links - (p.wisselen.links + BreedteWisselen), Marge);
    QCOMPARE(p.wisselen.links - (p.geluid.links + BreedteGeLuid), Marge);
    QCOMPARE(p.geluid.links - (p.instellen.links + BreedteInstellen), Marge);
    QCOMPARE(binnenhoogte - (boven + PaneelHoogte), Marge);
}

void TstIndeling::focusBuitenBeeld_data()
{
    QTest::addColumn<double>("schermbreedte");
    QTest::addColumn<double>("links");
    QTest::newRow("800") << Tw(800) << 12010.0;
    QTest::newRow("1920") << Tw(1920) << 28810.0;
    QTest::newRow("7680") << Tw(7680) << 115210.0;
}

void TstIndeling::focusBuitenBeeld()
{
    QFETCH(double, schermbreedte);
    QFETCH(double, links);
    QCOMPARE(FocusLinks(schermbreedte), links);
}

void TstIndeling::hersteld_data()
{
    // The free area of a screen, the frame a restore from maximised brought, and the frame
    // the window is to get instead (an empty one where its own serves).
    QTest::addColumn<QRect>("beschikbaar");
    QTest::addColumn<QRect>("kader");
    QTest::addColumn<QRect>("verwacht");
    const QRect hd(0, 0, 1920, 1080);
    QTest::newRow("a sliver") << hd << QRect(10, 10, 109, 347) << QRect(240, 135, 1440, 810);
    QTest::newRow("never given one") << hd << QRect() << QRect(240, 135, 1440, 810);
    QTest::newRow("half each way serves") << hd << QRect(0, 0, 960, 540) << QRect();
    QTest::newRow("narrower than half")
        << hd << QRect(0, 0, 959, 1000) << QRect(240, 135, 1440, 810);
    QTest::newRow("lower than half") << hd << QRect(0, 0, 1900, 539) << QRect(240, 135, 1440, 810);
    QTest::newRow("the operator's own size") << hd << QRect(100, 50, 1500, 900) << QRect();
    // On the second screen of two, beside a panel at its top; and a frame on the first.
    const QRect tweede(1920, 30, 1280, 994);
    QTest::newRow("on the second screen") << tweede << QRect(1930, 40, 1000, 800) << QRect();
    QTest::newRow("on another screen")
        << tweede << QRect(100, 100, 1000, 800) << QRect(2080, 154, 960, 745);
    QTest::newRow("partly off its screen")
        << tweede << QRect(1800, 40, 1000, 800) << QRect(2080, 154, 960, 745);
}

void TstIndeling::hersteld()
{
    QFETCH(QRect, beschikbaar);
    QFETCH(QRect, kader);
    QFETCH(QRect, verwacht);
    const std::optional<QRect> nieuw = Hersteld(beschikbaar, kader);
    QCOMPARE(nieuw.value_or(QRect()), verwacht);
    if (nieuw) {
        // Centred: as much free on either side, to the pixel.
        QVERIFY(std::abs((nieuw->left() - beschikbaar.left()) -
                         (beschikbaar.right() - nieuw->right())) <= 1);
        QVERIFY(std::abs((nieuw->top() - beschikbaar.top()) -
                         (beschikbaar.bottom() - nieuw->bottom())) <= 1);
    }
}

QTEST_GUILESS_MAIN(TstIndeling)
#include "tst_indeling.moc"
