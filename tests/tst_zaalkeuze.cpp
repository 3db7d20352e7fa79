// Which screen the room's window goes to, how the menu names a screen, and how large the
// room's digits are: on screens that are only rectangles.

#include "zaal/Zaalkeuze.h"

#include <QTest>

using namespace Zaalkeuze;

namespace
{

using Schermen = QList<Scherm>;

// The rectangles share one desktop: this one holds x 0 to 1919 and the next begins at 1920, so
// neighbours touch without sharing a pixel. The rows below lean on that when they expect an
// overlap of nothing.
const Scherm Laptop{QStringLiteral("LAPTOP"), QRect(0, 0, 1920, 1080)};
const Scherm Beamer{QStringLiteral("BEAMER"), QRect(1920, 0, 1920, 1080)};
const Scherm Tv{QStringLiteral("TV"), QRect(3840, 0, 3840, 2160)};
// Left of the laptop, at x -1024 to -1: a negative coordinate is an ordinary place on the desktop,
// not a sign of a missing screen.
const Scherm Klein{QStringLiteral("KLEIN"), QRect(-1024, 0, 1024, 768)};
// A mirror of the laptop: the same part of the desktop.
const Scherm Spiegel{QStringLiteral("SPIEGEL"), QRect(0, 0, 1920, 1080)};
// One screen over the whole desktop of two, as an X server has for an output that no
// monitor holds.
const Scherm Geheel{QStringLiteral("screen"), QRect(0, 0, 3840, 1080)};

} // namespace

// Lets a column of the test tables carry a whole list of screens. The macro specialises a Qt
// template, so it stands at global scope, outside the unnamed namespace, and ahead of the first
// addColumn and QFETCH of the type.
Q_DECLARE_METATYPE(Schermen)

class TstZaalkeuze : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test finds these slots by name: one ending in _data fills the table, and the slot of the
    // same name without it then runs once for each row. Renaming one of a pair means renaming
    // both.
    void keuze_data();
    void keuze();
    void schermVan_data();
    void schermVan();
    void kies_data();
    void kies();
    void menutekst();
    void cijferpixels_data();
    void cijferpixels();
    void bericht_data();
    void bericht();
};

// The two fixed words are recognised in any case and come back in one spelling. Other text passes
// as a screen's name, with just the blanks around it removed.
void TstZaalkeuze::keuze_data()
{
    QTest::addColumn<QString>("gegeven");
    QTest::addColumn<QString>("keuze");
    QTest::newRow("nothing") << ""
                             << "Automatisch";
    QTest::newRow("blanks") << "  "
                            << "Automatisch";
    QTest::newRow("automatisch") << "automatisch"
                                 << "Automatisch";
    QTest::newRow("AUTOMATISCH") << "AUTOMATISCH"
                                 << "Automatisch";
    QTest::newRow("uit") << "uit"
                         << "Uit";
    QTest::newRow("Uit") << " Uit "
                         << "Uit";
    QTest::newRow("a screen") << "HDMI-1"
                              << "HDMI-1";
    QTest::newRow("a screen, blanks around") << " HDMI-1 "
                                             << "HDMI-1";
    // The case has to survive here because Kies compares names exactly: its table expects "beamer"
    // to find no screen called "BEAMER".
    QTest::newRow("a screen's case kept") << "hdmi-1"
                                          << "hdmi-1";
}

void TstZaalkeuze::keuze()
{
    QFETCH(QString, gegeven);
    QFETCH(QString, keuze);
    QCOMPARE(Keuze(gegeven), keuze);
}

void TstZaalkeuze::schermVan_data()
{
    QTest::addColumn<Schermen>("schermen");
    QTest::addColumn<QRect>("venster");
    QTest::addColumn<int>("scherm"); // -1: none
    QTest::newRow("maximised on the laptop")
        << Schermen{Laptop, Beamer} << QRect(0, 0, 1920, 1080) << 0;
    // The frame spans x -4 to 1923, so four columns lie on the beamer. The laptop still holds far
    // more of the window, and a window need not lie wholly inside a screen to belong to it.
    QTest::newRow("its frame a little beyond the edges")
        << Schermen{Laptop, Beamer} << QRect(-4, -4, 1928, 1088) << 0;
    QTest::newRow("maximised on the beamer")
        << Schermen{Laptop, Beamer} << QRect(1920, 0, 1920, 1080) << 1;
    // The window spans x 1500 to 2499: 420 columns on the laptop and 580 on the beamer, so the
    // larger share decides, not the corner where the window starts.
    QTest::newRow("mostly on the beamer")
        << Schermen{Laptop, Beamer} << QRect(1500, 100, 1000, 800) << 1;
    QTest::newRow("on no screen") << Schermen{Laptop} << QRect(1920, 0, 1920, 1080) << -1;
    // Both the wide screen and the laptop hold all 1920 × 1080 pixels of the window. The tie goes
    // to the smaller screen, although the wide one comes first in the list.
    QTest::newRow("a screen over both: the smaller holds as much")
        << Schermen{Geheel, Laptop, Beamer} << QRect(0, 0, 1920, 1080) << 1;
    // The beamer shares no pixel with the window, so the wide screen wins with nothing smaller to
    // tie with.
    QTest::newRow("a screen over both, the laptop gone")
        << Schermen{Geheel, Beamer} << QRect(0, 0, 1920, 1080) << 0;
    QTest::newRow("no screens") << Schermen{} << QRect(0, 0, 100, 100) << -1;
}

void TstZaalkeuze::schermVan()
{
    QFETCH(Schermen, schermen);
    QFETCH(QRect, venster);
    QFETCH(int, scherm);
    // No index is negative, so -1 can stand for an empty result and one comparison covers both
    // outcomes.
    QCOMPARE(int(SchermVan(schermen, venster).value_or(-1)), scherm);
}

// Indices count within the row's own list, so the same screen may have another number in the next
// row. On a row that expects no screen the last column is not compared.
void TstZaalkeuze::kies_data()
{
    QTest::addColumn<Schermen>("schermen");
    QTest::addColumn<int>("eigen"); // the operator's screen; -1: none
    QTest::addColumn<QString>("keuze");
    QTest::addColumn<int>("scherm"); // -1: no room's window
    QTest::addColumn<bool>("bedekt");

    const QString a = Automatisch;
    QTest::newRow("one screen, automatic") << Schermen{Laptop} << 0 << a << -1 << false;
    QTest::newRow("two, automatic") << Schermen{Laptop, Beamer} << 0 << a << 1 << false;
    QTest::newRow("two, the operator on the second")
        << Schermen{Laptop, Beamer} << 1 << a << 0 << false;
    // The operator sits on the laptop, index 1; of the two left, the television at 3840 × 2160
    // beats the small screen at 1024 × 768.
    QTest::newRow("three, the largest other")
        << Schermen{Klein, Laptop, Tv} << 1 << a << 2 << false;
    QTest::newRow("three, the operator on the largest")
        << Schermen{Klein, Laptop, Tv} << 2 << a << 1 << false;
    // With the television taken by the operator, laptop and beamer are equally large, and list
    // order settles it: index 1 before 2.
    QTest::newRow("two as large: the first")
        << Schermen{Tv, Laptop, Beamer, Klein} << 0 << a << 1 << false;
    QTest::newRow("a mirror is no screen of its own")
        << Schermen{Laptop, Spiegel} << 0 << a << -1 << false;
    // The wide screen is the largest, but it overlaps the operator's laptop, so a window there
    // would cover the operator's own. The beamer, clear of the laptop, is taken instead.
    QTest::newRow("a screen over the operator's is none either")
        << Schermen{Geheel, Laptop, Beamer} << 1 << a << 2 << false;
    // Without knowing where the operator is, the automatic choice cannot tell which screen to
    // spare, so it picks none, even with two to choose from.
    QTest::newRow("the operator on no screen")
        << Schermen{Laptop, Beamer} << -1 << a << -1 << false;
    QTest::newRow("off") << Schermen{Laptop, Beamer} << 0 << "Uit" << -1 << false;
    QTest::newRow("off, one screen") << Schermen{Laptop} << 0 << "Uit" << -1 << false;
    QTest::newRow("named") << Schermen{Laptop, Beamer, Tv} << 0 << "BEAMER" << 1 << false;
    QTest::newRow("named, smaller than another")
        << Schermen{Laptop, Beamer, Tv} << 0 << "BEAMER" << 1 << false;
    // A name given outright is obeyed even where the automatic choice would refuse; the true in
    // the last column marks that the operator's own screen is then covered.
    QTest::newRow("named, the operator's own: a cover")
        << Schermen{Laptop, Beamer} << 0 << "LAPTOP" << 0 << true;
    QTest::newRow("named, one screen: a cover") << Schermen{Laptop} << 0 << "LAPTOP" << 0 << true;
    QTest::newRow("named, not plugged in") << Schermen{Laptop} << 0 << "BEAMER" << -1 << false;
    QTest::newRow("named, the name exactly")
        << Schermen{Laptop, Beamer} << 0 << "beamer" << -1 << false;
    // The mirror shows the same pixels as the laptop but has its own index. The expected false
    // shows that the cover mark goes by which screen is chosen, not by overlap.
    QTest::newRow("named, a mirror of the operator's")
        << Schermen{Laptop, Spiegel} << 0 << "SPIEGEL" << 1 << false;
    // A name is the whole name: HDMI-1 is not HDMI-10, nor HDMI-10 HDMI-1.
    const Scherm hdmi1{QStringLiteral("HDMI-1"), QRect(1920, 0, 1280, 720)};
    const Scherm hdmi10{QStringLiteral("HDMI-10"), QRect(3200, 0, 1920, 1080)};
    QTest::newRow("named, another's name begins with it")
        << Schermen{Laptop, hdmi10} << 0 << "HDMI-1" << -1 << false;
    // The longer name stands first, at index 1, so a search by prefix would stop there; a
    // whole-name match goes on to index 2.
    QTest::newRow("named, after one whose name begins with it")
        << Schermen{Laptop, hdmi10, hdmi1} << 0 << "HDMI-1" << 2 << false;
    QTest::newRow("named, its name begins another's")
        << Schermen{Laptop, hdmi1} << 0 << "HDMI-10" << -1 << false;
}

void TstZaalkeuze::kies()
{
    QFETCH(Schermen, schermen);
    QFETCH(int, eigen);
    QFETCH(QString, keuze);
    QFETCH(int, scherm);
    QFETCH(bool, bedekt);
    // The table holds a plain int, with -1 for none; Kies takes an optional, so the marker is
    // translated here and does not reach it as an index.
    const std::optional<qsizetype> operateur =
        eigen < 0 ? std::nullopt : std::optional<qsizetype>(eigen);
    const std::optional<Plaats> plaats = Kies(schermen, operateur, keuze);
    // Presence is compared first: a failed QCOMPARE leaves the function, so past this line the
    // result is there exactly when the row expects one.
    QCOMPARE(plaats.has_value(), scherm >= 0);
    if (plaats) {
        QCOMPARE(int(plaats->scherm), scherm);
        QCOMPARE(plaats->bedekt, bedekt);
    }
}

// The optional third value is the scale: 1280 × 720 at 1.5 reads as 1920 × 1080. Left out, the
// rectangle's size is shown as it is.
void TstZaalkeuze::menutekst()
{
    QCOMPARE(Menutekst({QStringLiteral("HDMI-1"), QRect(1920, 0, 1920, 1080)}),
             QStringLiteral("HDMI-1 (1920 × 1080)"));
    // A screen of twice the pixels: its own resolution, not the desktop's.
    QCOMPARE(Menutekst({QStringLiteral("eDP-1"), QRect(0, 0, 1920, 1080), 2.0}),
             QStringLiteral("eDP-1 (3840 × 2160)"));
    QCOMPARE(Menutekst({QStringLiteral("DP-2"), QRect(0, 0, 1280, 720), 1.5}),
             QStringLiteral("DP-2 (1920 × 1080)"));
}

void TstZaalkeuze::cijferpixels_data()
{
    // The ink of a text for each pixel of font size, a screen, and the pixel size.
    QTest::addColumn<QSizeF>("perPixel");
    QTest::addColumn<QSize>("scherm");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<bool>("opBreedte"); // the width decides, else the height
    // "00:00" in a face like DejaVu Sans: 2.8 wide and 0.75 high for each pixel.
    const QSizeF aftel(2.8, 0.75);
    // 617 × 2.8 is 1727.6 of 1920 pixels, a share of 0.8998, while the height takes just 0.43 of
    // the screen; width is the tighter limit.
    QTest::newRow("1920x1080") << aftel << QSize(1920, 1080) << 617 << true;
    QTest::newRow("1024x768") << aftel << QSize(1024, 768) << 329 << true;
    QTest::newRow("3840x2160") << aftel << QSize(3840, 2160) << 1234 << true;
    // On so wide a screen the height is the tighter limit: 864 × 0.75 is 648 of 1080, a share of
    // 0.6, with the width at 0.63.
    QTest::newRow("3840x1080, a wall") << aftel << QSize(3840, 1080) << 864 << false;
    QTest::newRow("1080x1920, on its side") << aftel << QSize(1080, 1920) << 347 << true;
    // "00:00:00", longer: a smaller size on the same screen.
    QTest::newRow("time of day") << QSizeF(4.6, 0.75) << QSize(1920, 1080) << 375 << true;
    // A default QSizeF or QSize measures -1 by -1, which no proportion can be taken from. The
    // expected answer is 1, still a valid font size, rather than zero or a negative one.
    QTest::newRow("nothing to measure") << QSizeF() << QSize(1920, 1080) << 1 << true;
    QTest::newRow("no screen") << aftel << QSize() << 1 << true;
}

void TstZaalkeuze::cijferpixels()
{
    QFETCH(QSizeF, perPixel);
    QFETCH(QSize, scherm);
    QFETCH(int, pixels);
    QFETCH(bool, opBreedte);
    QCOMPARE(Cijferpixels(perPixel, scherm), pixels);
    // A size of 1 is the floor for input without measures; the shares below would come out
    // negative or mean nothing, so they are not checked.
    if (pixels <= 1)
        return;
    // Never beyond either part, and up to the one that decides within a pixel's worth.
    const double breedte = pixels * perPixel.width() / scherm.width();
    const double hoogte = pixels * perPixel.height() / scherm.height();
    QVERIFY(breedte <= DeelBreedte);
    QVERIFY(hoogte <= DeelHoogte);
    // One pixel of font size adds perPixel / scherm to the share, 2.8 / 1920 or about 0.0015 on
    // the first row. Being within that step of the limit proves that the next size up would exceed
    // it.
    if (opBreedte)
        QVERIFY(breedte > DeelBreedte - perPixel.width() / scherm.width());
    else
        QVERIFY(hoogte > DeelHoogte - perPixel.height() / scherm.height());
}

void TstZaalkeuze::bericht_data()
{
    // Letters of a fixed width, half their size, in lines 1.2 times their size; the state's
    // letters of 100 pixels. The box, at most how many lines, and how the message is set.
    QTest::addColumn<QString>("tekst");
    QTest::addColumn<QSizeF>("vak");
    QTest::addColumn<int>("regels");
    QTest::addColumn<QStringList>("gezet");
    QTest::addColumn<int>("pixels");
    const QString vier = QStringLiteral("aaaa bbbb cccc dddd");
    QTest::newRow("one line in the state's letters")
        << "Koffie" << QSizeF(1000, 500) << 4 << QStringList{"Koffie"} << 100;
    QTest::newRow("never larger than the state's")
        << "Ko" << QSizeF(5000, 5000) << 4 << QStringList{"Ko"} << 100;
    // All 19 letters would take 950 pixels of the 600, so the text is split: nine letters take
    // 450, and two lines of 120 fill the 240 exactly. A limit that is just reached counts as
    // fitting.
    QTest::newRow("two lines in the state's letters")
        << vier << QSizeF(600, 240) << 4 << QStringList{"aaaa bbbb", "cccc dddd"} << 100;
    // Filling the first line would give "aa bb cc dd" and a lone "ee", since 550 pixels fit. The
    // expected break is the more even one, 400 and 250 pixels.
    QTest::newRow("lines about as long as one another")
        << "aa bb cc dd ee" << QSizeF(600, 240) << 4 << QStringList{"aa bb cc", "dd ee"} << 100;
    QTest::newRow("too low for two lines in them: smaller")
        << vier << QSizeF(600, 200) << 4 << QStringList{"aaaa bbbb", "cccc dddd"} << 83;
    QTest::newRow("one line at most: smaller still")
        << vier << QSizeF(600, 200) << 1 << QStringList{vier} << 63;
    // Three lines would keep a pair of words together, 450 pixels wide at full size, and shrink
    // the letters to 66. Four lines keep them at 100 and take 480 of the height.
    QTest::newRow("more lines, as large as they fit")
        << vier << QSizeF(300, 1000) << 4 << QStringList{"aaaa", "bbbb", "cccc", "dddd"} << 100;
    // A word is not broken: its 14 letters measure 7 times the size, so 600 / 7 gives 85.
    QTest::newRow("a word too long for the width")
        << "Koffieautomaat" << QSizeF(600, 500) << 4 << QStringList{"Koffieautomaat"} << 85;
    QTest::newRow("blanks between words count once")
        << "aaaa   bbbb" << QSizeF(600, 500) << 4 << QStringList{"aaaa bbbb"} << 100;
    QTest::newRow("no message") << "" << QSizeF(1000, 500) << 4 << QStringList() << 0;
    QTest::newRow("only blanks") << "   " << QSizeF(1000, 500) << 4 << QStringList() << 0;
}

void TstZaalkeuze::bericht()
{
    QFETCH(QString, tekst);
    QFETCH(QSizeF, vak);
    QFETCH(int, regels);
    // Gives the width at a font size of one pixel, so a width at any size is this times the size.
    // A made-up measure keeps the expected numbers free of the fonts installed.
    const auto meet = [](const QString &t) { return 0.5 * double(t.size()); };
    const Berichtzetting z = ZetBericht(tekst, meet, 1.2, 100, vak.width(), vak.height(), regels);
    // QTEST looks up the named column of the current row itself, which is why these two are not
    // fetched above.
    QTEST(z.regels, "gezet");
    QTEST(z.pixels, "pixels");
    // What is set fits the box.
    for (const QString &r : z.regels)
        QVERIFY2(meet(r) * z.pixels <= vak.width(), qPrintable(r));
    QVERIFY(z.regels.size() * 1.2 * z.pixels <= vak.height());
}

// Runs without a GUI application, so no display is needed: screens are plain rectangles here and
// text is measured by a function.
QTEST_GUILESS_MAIN(TstZaalkeuze)
#include "tst_zaalkeuze.moc"
