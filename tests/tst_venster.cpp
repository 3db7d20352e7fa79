// The window as the operator meets it: start-up, first activation, Start and closing,
// with the settings file in a folder of the test's own.

#include "Opstelling.h"
#include "Stderrvanger.h"
#include "settings_panel/Stapper.h"
#include "store/Basrhrklok.h"
#include "window/Kleurvlak.h"
#include "window/frmKlok01.h"

#include <QAccessible>
#include <QFile>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <memory>

namespace
{

using Klok = Opstelling;

// A complete settings text with CRLF line ends, used where a test needs every box filled. The
// figures come back in the checks: 45 minutes give 2700 seconds, Duur03=3 gives three warning
// tones. Wissel03=2 differs from the 5 that the first activation sets, so a test that shows the
// window sees five changeover tones, not two.
const QByteArray StandaardIni = "[Algemeen]\r\n"
                                "Kleuren01=255\r\n"
                                "Kleuren02=65280\r\n"
                                "Kleuren03=16711680\r\n"
                                "Tijd01=45\r\n"
                                "Tijd02=5\r\n"
                                "Tijd03=3\r\n"
                                "Duur01=200\r\n"
                                "Duur02=880\r\n"
                                "Duur03=3\r\n"
                                "Wissel01=300\r\n"
                                "Wissel02=440\r\n"
                                "Wissel03=2\r\n";

// How much darker than white a colour value is, as the ratio of their relative
// luminances (1 for white, 21 for black); 4.5 makes text readable for nearly everyone.
double ContrastMetWit(qint32 kleur)
{
    // Turns one colour byte into linear light with the sRGB curve, since luminance can only be
    // summed from linear parts. Dark values take the straight piece, which avoids the power
    // function near zero; 0 gives 0.0 and 255 gives 1.0.
    auto lineair = [](int component) {
        const double c = component / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    // Red sits in the lowest byte and blue in the third, so 255 is red, 65280 green and 16711680
    // blue. The weights add up to 1, which puts white at luminance 1; swapping the shifts would
    // give red and blue each other's weight.
    const double luminantie = 0.2126 * lineair(kleur & 0xFF) +
                              0.7152 * lineair((kleur >> 8) & 0xFF) +
                              0.0722 * lineair((kleur >> 16) & 0xFF);
    // The 0.05 on both sides keeps black from dividing by zero: black gives 1.05 / 0.05 = 21. Pure
    // red has luminance 0.2126, so 1.05 / 0.2626 is about 4.0, just short of the 4.5 limit.
    return 1.05 / (luminantie + 0.05);
}

} // namespace

// Each test builds its own Klok, with settings text or without, then works on the window through
// klok.venster or shows it first with Toon(), which brings on the first activation. Ticks are made
// by calling timKlok_Timer() directly, so no test waits a real second for one. A slot ending in
// _data supplies the rows for the slot of the same name. The colours and settings folder in
// Basrhrklok and the default locale belong to the whole process, not to one window.
class TstVenster : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void opschriften_data();
    void opschriften();
    void toegangstoetsen();
    void besturingNamen();
    void schermlezer();
    void opschriftenHeel_data();
    void opschriftenHeel();
    void lstMinuten();
    void instellingenGeladen();
    void instellingenOnleesbaar_data();
    void instellingenOnleesbaar();
    void waarschuwTijdInKop_data();
    void waarschuwTijdInKop();
    void opslaanEnHerladen_data();
    void opslaanEnHerladen();
    void activering();
    void laterTerugNietOpnieuw();
    void start_data();
    void start();
    void startZonderGetal_data();
    void startZonderGetal();
    void sluitenSchrijftInstellingen_data();
    void sluitenSchrijftInstellingen();
    void zonderBestand();
    void schrijvenMislukt();
    void startinstellingen();
};

void TstVenster::opschriften_data()
{
    QTest::addColumn<QString>("naam");
    QTest::addColumn<QString>("tekst");
    QTest::newRow("window") << "frmKlok01"
                            << "Ruitenhof Klok";
    QTest::newRow("fraInstellen") << "fraInstellen"
                                  << "Klok instellingen in minuten";
    QTest::newRow("lblKlok(0)") << "lblKlok(0)"
                                << "Totale tijd:";
    QTest::newRow("lblKlok(1)") << "lblKlok(1)"
                                << "Waarschuw tijd:";
    QTest::newRow("lblKlok(2)") << "lblKlok(2)"
                                << "Wissel tijd:";
    QTest::newRow("lblDuur") << "lblDuur"
                             << "Duur:";
    QTest::newRow("lblHoogte") << "lblHoogte"
                               << "Hoogte:";
    QTest::newRow("lblHerhaal") << "lblHerhaal"
                                << "Herhaal:";
    QTest::newRow("lblDuurWissel") << "lblDuurWissel"
                                   << "Duur:";
    QTest::newRow("lblHoogteWissel") << "lblHoogteWissel"
                                     << "Hoogte:";
    QTest::newRow("lblHerhaalWissel") << "lblHerhaalWissel"
                                      << "Herhaal:";
    // Without a settings file there are no warning minutes, so the caption keeps its four blanks.
    // Once a number is known the blanks are partly taken up by it, as waarschuwTijdInKop checks.
    QTest::newRow("fraGeLuid without warning time") << "fraGeLuid"
                                                    << "Geluid voor nog    minuten";
    QTest::newRow("fraWisselen") << "fraWisselen"
                                 << "Geluid om te wisselen";
    QTest::newRow("fraKlok") << "fraKlok"
                             << "Klok";
    QTest::newRow("fraAlgemeen") << "fraAlgemeen"
                                 << "Algemeen";
    QTest::newRow("cmdStart") << "cmdStart"
                              << "&Start";
    QTest::newRow("cmdPauze") << "cmdPauze"
                              << "&Pauze";
    QTest::newRow("cmdStop") << "cmdStop"
                             << "S&top";
    QTest::newRow("lblKleur(0)") << "lblKleur(0)"
                                 << "Ronde tijd kleur";
    QTest::newRow("lblKleur(1)") << "lblKleur(1)"
                                 << "Waarschuw tijd kleur";
    QTest::newRow("lblKleur(2)") << "lblKleur(2)"
                                 << "Wissel tijd kleur";
    // This label still holds its placeholder text straight after the window is shown, unlike
    // lblVandaag(0), which activering expects to carry the date by then.
    QTest::newRow("date until the first tick") << "lblVandaag(1)"
                                               << "lblVandaag";
}

// Looks each control up by object name and compares the caption through whichever property its
// class has: window title, label text, group box title or button text. A control of another class
// fails the row instead of passing unchecked.
void TstVenster::opschriften()
{
    QFETCH(QString, naam);
    QFETCH(QString, tekst);
    Klok klok;
    frmKlok01 &v = klok.Toon();
    // findChild searches only below the window and would never return the window itself, so the
    // window's own name is compared first.
    QWidget *w = naam == v.objectName() ? &v : v.findChild<QWidget *>(naam);
    QVERIFY2(w, qPrintable(naam));
    if (w == &v)
        QCOMPARE(v.windowTitle(), tekst);
    else if (auto *l = qobject_cast<QLabel *>(w))
        QCOMPARE(l->text(), tekst);
    else if (auto *g = qobject_cast<QGroupBox *>(w))
        QCOMPARE(g->title(), tekst);
    else if (auto *k = qobject_cast<QPushButton *>(w))
        QCOMPARE(k->text(), tekst);
    else
        QFAIL("no caption to compare");
}

// Works through the Alt letters in an order the buttons allow: Pauze and Stop are disabled until
// Start has run. The waiting checks are needed because a shortcut click finishes only after the
// button's press animation.
void TstVenster::toegangstoetsen()
{
    Klok klok(StandaardIni);
    frmKlok01 &v = klok.Toon();
    QCOMPARE(v.cmdProbeer->text(), QStringLiteral("P&robeer"));
    QCOMPARE(v.cmdProbeerWissel->text(), QStringLiteral("Pr&obeer"));

    // Alt with the letter clicks the button (after the button's short press animation),
    // and the two try buttons do not clash.
    int waarschuwing = 0, wissel = 0;
    connect(v.cmdProbeer, &QPushButton::clicked, [&] { ++waarschuwing; });
    connect(v.cmdProbeerWissel, &QPushButton::clicked, [&] { ++wissel; });
    // Qt passes shortcuts to the active window only, so the key presses would be lost if the test
    // went on before the window was active.
    v.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&v));
    QTest::keyClick(&v, Qt::Key_R, Qt::AltModifier);
    QTRY_COMPARE(waarschuwing, 1);
    QCOMPARE(wissel, 0);
    // Three tones come from Duur03=3. The list is never emptied in this test, so the next count
    // includes these three.
    QCOMPARE(klok.toon.tonen.size(), size_t(3));
    QTest::keyClick(&v, Qt::Key_O, Qt::AltModifier);
    QTRY_COMPARE(wissel, 1);
    QCOMPARE(waarschuwing, 1);
    QCOMPARE(klok.toon.tonen.size(), size_t(3 + 5)); // the changeover signal starts at 5
    // Start turns the 45 minutes into 2700 seconds. The check must see that value before the
    // one-second timer takes the first second off, so nothing slow belongs between the key press
    // and the check.
    QTest::keyClick(&v, Qt::Key_S, Qt::AltModifier);
    QTRY_COMPARE(v.Seconden, 2700);
    QTest::keyClick(&v, Qt::Key_P, Qt::AltModifier);
    QTRY_VERIFY(v.cmdStart->isEnabled());
    QTest::keyClick(&v, Qt::Key_T, Qt::AltModifier);
    QTRY_COMPARE(v.Seconden, 0);
}

void TstVenster::besturingNamen()
{
    // Every control of the inventory answers to its own name.
    Klok klok;
    frmKlok01 &v = *klok.venster;
    // Pairs an object name with the member that should own it. The pointers are plain QObject
    // because timKlok and timVandaag are timers, not widgets. A name given to two objects could
    // make the search return the wrong one and fail the comparison.
    const std::pair<const char *, QObject *> namen[] = {
        {"lblToonTijd", v.lblToonTijd},
        {"cmdFocus", v.cmdFocus},
        {"txtKlok(0)", v.txtKlok[0]},
        {"vscrKlok(2)", v.vscrKlok[2]},
        {"txtDuur", v.txtDuur},
        {"vscrHoogte", v.vscrHoogte},
        {"txtHerhaalWissel", v.txtHerhaalWissel},
        {"vscrDuurWissel", v.vscrDuurWissel},
        {"cmdProbeerWissel", v.cmdProbeerWissel},
        {"picKleur(1)", v.picKleur[1]},
        {"picHeader", v.picHeader},
        {"cmdSluiten", v.cmdSluiten},
        {"lblVandaag(0)", v.lblVandaag[0]},
        {"lstMinuten", v.lstMinuten},
        {"timKlok", v.timKlok},
        {"timVandaag", v.timVandaag},
    };
    for (const auto &[naam, besturing] : namen)
        QCOMPARE(v.findChild<QObject *>(QString::fromLatin1(naam)), besturing);
    // One-second intervals with precise timing: Qt's default coarse timers may drift by some five
    // per cent, which could add up to minutes over a 45-minute countdown.
    for (QTimer *t : {v.timKlok, v.timWissel, v.timActueleTijd, v.timVandaag}) {
        QCOMPARE(t->interval(), 1000);
        QCOMPARE(t->timerType(), Qt::PreciseTimer);
    }
    // These lengths also cut text set from the settings file, not just typing, which is why a
    // stored 1234 shows as 123 in the tests below.
    QCOMPARE(v.txtKlok[0]->maxLength(), 3);
    QCOMPARE(v.txtHoogte->maxLength(), 4);
    QCOMPARE(v.txtHerhaalWissel->maxLength(), 2);
    QCOMPARE(v.cmdSluiten->text(), QString());
    QVERIFY(!v.cmdSluiten->icon().isNull());
    QVERIFY(!v.windowIcon().isNull());
    // The size is taken in device-independent units, so the check also holds on a screen with a
    // scale factor, where the pixmap itself has more pixels.
    QCOMPARE(v.picHeader->pixmap().deviceIndependentSize().toSize(), QSize(244, 41));
}

void TstVenster::schermlezer()
{
    // A screen reader (or a UI testing tool) finds each box by the label beside it.
    Klok klok;
    frmKlok01 &v = klok.Toon();
    const std::pair<QWidget *, const char *> benoemd[] = {
        {v.txtKlok[0], "Totale tijd:"},       {v.vscrKlok[0], "Totale tijd:"},
        {v.txtKlok[2], "Wissel tijd:"},       {v.txtHoogte, "Hoogte:"},
        {v.vscrHerhaal, "Herhaal:"},          {v.txtDuurWissel, "Duur:"},
        {v.picKleur[2], "Wissel tijd kleur"},
    };
    // A text box and the arrows next to it must both report the label's text, as txtKlok(0) and
    // vscrKlok(0) do with "Totale tijd:". The interface stays the property of Qt's own cache, so
    // the test doesn't delete it.
    for (const auto &[besturing, naam] : benoemd) {
        QAccessibleInterface *toegang = QAccessible::queryAccessibleInterface(besturing);
        QVERIFY(toegang);
        QCOMPARE(toegang->text(QAccessible::Name), QString::fromLatin1(naam));
    }
}

void TstVenster::opschriftenHeel_data()
{
    QTest::addColumn<QString>("naam");
    QTest::addColumn<double>("boven"); // the design's top and height, in twips
    QTest::addColumn<double>("hoogte");
    QTest::newRow("lblKlok(1)") << "lblKlok(1)" << 1020.0 << 255.0;
    QTest::newRow("lblHoogte") << "lblHoogte" << 1020.0 << 195.0;
    QTest::newRow("lblHerhaalWissel") << "lblHerhaalWissel" << 1590.0 << 195.0;
    QTest::newRow("lblKleur(2)") << "lblKleur(2)" << 990.0 << 255.0;
    QTest::newRow("lblVandaag(1)") << "lblVandaag(1)" << 1620.0 << 225.0;
}

void TstVenster::opschriftenHeel()
{
    // Whatever face stands in for the window's font, no label cuts off the bottom of its
    // letters ("Hoogte" read as "Hooqte"), and each stays on its row.
    QFETCH(QString, naam);
    QFETCH(double, boven);
    QFETCH(double, hoogte);
    Klok klok;
    frmKlok01 &v = *klok.venster;
    const auto *label = v.findChild<QLabel *>(naam);
    QVERIFY(label);
    // Compares with the metrics of the font really in use, and names the substituted family on
    // failure, because the outcome depends on the fonts installed on the machine.
    QVERIFY2(label->height() >= label->fontMetrics().height(),
             qPrintable(QStringLiteral("%1 px high for a line of %2 px in %3")
                            .arg(label->height())
                            .arg(label->fontMetrics().height())
                            .arg(QFontInfo(label->font()).family())));
    // The middle is compared rather than the top, so a label may grow taller than designed
    // provided it grows equally up and down. For lblHoogte the design's middle is 1020 + 195 / 2 =
    // 1117.5 twips; one pixel of slack covers rounding.
    const double midden = label->y() + label->height() / 2.0;
    QVERIFY(qAbs(midden - v.Pixels(boven + hoogte / 2)) <= 1.0);
}

void TstVenster::lstMinuten()
{
    Klok klok;
    const QListWidget *lijst = klok.venster->lstMinuten;
    // The list runs from 7 to 60 minutes, which is 60 - 7 + 1 = 54 entries, so row i stands for
    // minute i + 7. Code that turns a row into minutes or back depends on this offset.
    QCOMPARE(lijst->count(), 54);
    QCOMPARE(lijst->item(0)->text(), QStringLiteral("07"));
    QCOMPARE(lijst->item(2)->text(), QStringLiteral("09"));
    QCOMPARE(lijst->item(3)->text(), QStringLiteral("10"));
    QCOMPARE(lijst->item(53)->text(), QStringLiteral("60"));
    for (int i = 0; i < lijst->count(); ++i)
        QCOMPARE(lijst->item(i)->text().size(), 2);
    // isHidden tells whether the list itself is hidden. The window has not been shown here, so
    // isVisible would be false even for a child that appears later.
    QVERIFY(lijst->isHidden());
}

void TstVenster::instellingenGeladen()
{
    // The text is deliberately untidy: a comment line, another section with its own Tijd01=99 that
    // must not be picked up, a section name and keys in mixed case, and blanks around the equals
    // sign and the value. The right reading is 45 from the second section.
    Klok klok("; the operator's own notes\r\n"
              "[Klok]\r\nTijd01=99\r\n"
              "[algemeen]\r\n"
              "kleuren01 = 255\r\n"
              "KLEUREN02=65280\r\n"
              "Kleuren03=16711680\r\n"
              "Tijd01=  45  \r\n"
              "Tijd02=5\r\n"
              "Tijd03=1234\r\n"
              "Duur01=200\r\n"
              "Duur02=880\r\n"
              "Duur03=3\r\n"
              "Wissel01=300\r\n"
              "Wissel02=440\r\n"
              "Wissel03=12\r\n");
    frmKlok01 &v = *klok.venster;
    QCOMPARE(v.picKleur[0]->Achtergrond(), 255);
    QCOMPARE(v.picKleur[1]->Achtergrond(), 65280);
    QCOMPARE(v.picKleur[2]->Achtergrond(), 16711680);
    // The colours are held twice, in the swatches and in Basrhrklok as doubles, and both must
    // agree after loading.
    QCOMPARE(Basrhrklok::KleurRonde, 255.0);
    QCOMPARE(Basrhrklok::KleurWaarschuw, 65280.0);
    QCOMPARE(Basrhrklok::KleurWissel, 16711680.0);
    QCOMPARE(v.ToonKleur(), 255);
    QCOMPARE(v.txtKlok[0]->text(), QStringLiteral("45"));
    QCOMPARE(v.txtKlok[1]->text(), QStringLiteral("5"));
    QCOMPARE(v.txtKlok[2]->text(), QStringLiteral("123")); // cut to the box's length
    QCOMPARE(v.txtDuur->text(), QStringLiteral("200"));
    QCOMPARE(v.txtHoogte->text(), QStringLiteral("880"));
    QCOMPARE(v.txtHerhaal->text(), QStringLiteral("3"));
    QCOMPARE(v.txtDuurWissel->text(), QStringLiteral("300"));
    QCOMPARE(v.txtHoogteWissel->text(), QStringLiteral("440"));
    // The box still shows the file's 12 because the window has not been shown; the first
    // activation would replace it with 5.
    QCOMPARE(v.txtHerhaalWissel->text(), QStringLiteral("12"));
    // The warning minutes fill the blanks of the warning panel's caption.
    QCOMPARE(v.fraGeLuid->title(), QStringLiteral("Geluid voor nog 5  minuten"));
}

void TstVenster::instellingenOnleesbaar_data()
{
    QTest::addColumn<QByteArray>("waarde");
    QTest::addColumn<int>("kleur");
    QTest::newRow("half down to even") << QByteArray("12.5") << 12;
    QTest::newRow("half up to even") << QByteArray("13.5") << 14;
    QTest::newRow("white") << QByteArray("16777215") << 16777215;
    QTest::newRow("letters") << QByteArray("rood") << 0;
    QTest::newRow("empty") << QByteArray("") << 0;
    QTest::newRow("beyond white") << QByteArray("16777216") << 0;
    QTest::newRow("negative") << QByteArray("-1") << 0;
    QTest::newRow("beyond 32 bits") << QByteArray("99999999999") << 0;
    // An exponent is a valid number here: 6.528 times 10000 is 65280.
    QTest::newRow("exponent") << QByteArray("6.528E4") << 65280;
}

void TstVenster::instellingenOnleesbaar()
{
    QFETCH(QByteArray, waarde);
    QFETCH(int, kleur);
    // The lines end in a bare LF here, so these rows also show that the reader doesn't insist on
    // CRLF.
    Klok klok("[Algemeen]\nKleuren01=" + waarde + "\n");
    QCOMPARE(klok.venster->picKleur[0]->Achtergrond(), kleur);
    QCOMPARE(Basrhrklok::KleurRonde, double(kleur));
}

void TstVenster::waarschuwTijdInKop_data()
{
    // Tijd02 as the file holds it (null: no such line), and what the warning time's box
    // and the warning panel's caption show once the window has loaded.
    QTest::addColumn<QByteArray>("waarde");
    QTest::addColumn<QString>("vak");
    QTest::addColumn<QString>("kop");
    QTest::newRow("5") << QByteArray("5") << "5"
                       << "Geluid voor nog 5  minuten";
    QTest::newRow("cut to the box") << QByteArray("1234") << "123"
                                    << "Geluid voor nog 123  minuten";
    QTest::newRow("blanks around") << QByteArray("  7  ") << "7"
                                   << "Geluid voor nog 7  minuten";
    // The caption keeps its four blanks here. Merely putting an empty text where the number goes
    // would leave three, so an empty value is a case of its own.
    QTest::newRow("empty") << QByteArray("") << ""
                           << "Geluid voor nog    minuten";
    QTest::newRow("missing") << QByteArray() << ""
                             << "Geluid voor nog    minuten";
}

void TstVenster::waarschuwTijdInKop()
{
    QFETCH(QByteArray, waarde);
    QFETCH(QString, vak);
    QFETCH(QString, kop);
    // Tests for null and not for empty, because QByteArray("") is empty but not null: that row
    // writes a bare "Tijd02=" line, while the missing row writes no line at all.
    Klok klok("[Algemeen]\r\nTijd01=45\r\n" +
              (waarde.isNull() ? QByteArray() : "Tijd02=" + waarde + "\r\n"));
    QCOMPARE(klok.venster->txtKlok[1]->text(), vak);
    QCOMPARE(klok.venster->fraGeLuid->title(), kop);
}

void TstVenster::opslaanEnHerladen_data()
{
    // A value typed into a box, the line closing writes for it, and what the box holds
    // when the clock is opened again: the text is written as it stands, and read back
    // without the blanks around it.
    QTest::addColumn<QString>("vak");
    QTest::addColumn<QString>("getypt");
    QTest::addColumn<QByteArray>("regel");
    QTest::addColumn<QString>("terug");
    QTest::newRow("round time") << "txtKlok(0)"
                                << "30" << QByteArray("Tijd01=30") << "30";
    QTest::newRow("blanks around the round time") << "txtKlok(0)"
                                                  << " 5 " << QByteArray("Tijd01= 5 ") << "5";
    QTest::newRow("blank before the warning time") << "txtKlok(1)"
                                                   << " 3" << QByteArray("Tijd02= 3") << "3";
    QTest::newRow("blank inside stays") << "txtKlok(2)"
                                        << "1 2" << QByteArray("Tijd03=1 2") << "1 2";
    // Four characters are exactly what txtHoogte accepts. Every typed text in these rows has to
    // fit its box, or the last characters would be dropped before saving.
    QTest::newRow("blank after a pitch") << "txtHoogte"
                                         << "880 " << QByteArray("Duur02=880 ") << "880";
    QTest::newRow("blanks around a repeat count") << "txtHerhaal"
                                                  << " 4" << QByteArray("Duur03= 4") << "4";
    QTest::newRow("emptied") << "txtDuurWissel"
                             << "" << QByteArray("Wissel01=") << "";
}

void TstVenster::opslaanEnHerladen()
{
    QFETCH(QString, vak);
    QFETCH(QString, getypt);
    QFETCH(QByteArray, regel);
    QFETCH(QString, terug);
    Klok klok(StandaardIni);
    frmKlok01 &v = klok.Toon();
    QLineEdit *invoer = v.findChild<QLineEdit *>(vak);
    QVERIFY2(invoer, qPrintable(vak));
    // Emptied first, since the typed keys would otherwise be added to the loaded value and run
    // into the box's maximum length.
    invoer->clear();
    QTest::keyClicks(invoer, getypt);
    QCOMPARE(invoer->text(), getypt);
    QTest::mouseClick(v.cmdSluiten, Qt::LeftButton);
    QCOMPARE(klok.beeindigd, 1);
    // Splitting at LF leaves the CR at the end of each piece, so it is added to the expected line.
    // Whole lines are compared: Tijd01=30 would not be satisfied by Tijd01=300.
    QVERIFY2(klok.Ini().split('\n').contains(regel + '\r'), klok.Ini().constData());

    // Opened again on the same file.
    frmKlok01 weer(klok.toon, klok.tijd);
    weer.Beeindig = [] {};
    QCOMPARE(weer.findChild<QLineEdit *>(vak)->text(), terug);
    if (vak == u"txtKlok(1)")
        QCOMPARE(weer.fraGeLuid->title(), QStringLiteral("Geluid voor nog %1  minuten").arg(terug));
    // The other boxes came back as the first window had them.
    for (const QLineEdit *ander : v.findChildren<QLineEdit *>())
        if (ander != invoer)
            QCOMPARE(weer.findChild<QLineEdit *>(ander->objectName())->text(), ander->text());
}

// Checks the state on both sides of the first showing. Before it, only the date timer of the two
// checked is running; after it, the time-of-day timer has joined, Tag is "0" and Seconden is -1,
// the values that mark an idle clock.
void TstVenster::activering()
{
    Klok klok(StandaardIni);
    frmKlok01 &v = *klok.venster;
    QVERIFY(!v.IsGeactiveerd());
    QVERIFY(v.windowState() & Qt::WindowMaximized);
    QVERIFY(v.timVandaag->isActive());
    QVERIFY(!v.timActueleTijd->isActive());
    klok.Toon();
    QCOMPARE(v.Tag, QStringLiteral("0"));
    QCOMPARE(v.Seconden, -1);
    QCOMPARE(v.lblToonTijd->text(), QStringLiteral("20:15:06"));
    // focusWidget() gives the child that holds the window's focus even when the window isn't
    // active, so the check doesn't depend on the desktop.
    QCOMPARE(v.focusWidget(), v.cmdStart);
    QVERIFY(v.cmdStart->isEnabled());
    QVERIFY(!v.cmdPauze->isEnabled());
    QVERIFY(!v.cmdStop->isEnabled());
    QVERIFY(v.timActueleTijd->isActive());
    QVERIFY(!v.timKlok->isActive());
    QVERIFY(!v.timWissel->isActive());
    QVERIFY(v.cmdFocus->isVisible());
    QCOMPARE(v.lblVandaag[0]->text(), QLocale().toString(klok.tijd.nu.date(), QLocale::LongFormat));
}

void TstVenster::laterTerugNietOpnieuw()
{
    Klok klok(StandaardIni);
    frmKlok01 &v = klok.Toon();
    QTest::mouseClick(v.cmdStart, Qt::LeftButton);
    // One tick by hand takes 2700 to 2699 and Tag from "0" to "1". Both values would be lost if a
    // later activation ran the first-time set-up again.
    v.timKlok_Timer();
    QCOMPARE(v.Tag, QStringLiteral("1"));

    // Away and back again (a dialog, another program, minimised): nothing is reset.
    v.hide();
    v.showMinimized();
    v.showMaximized();
    // The activation is sent by hand as well, so the test doesn't rely on the platform producing
    // one when the window comes back.
    QEvent activering(QEvent::WindowActivate);
    QCoreApplication::sendEvent(&v, &activering);
    // Long enough to handle queued events, but well under the running timer's 1000 ms: a real tick
    // would make Seconden 2698 and break the checks that follow.
    QTest::qWait(20);
    QCOMPARE(v.Tag, QStringLiteral("1"));
    QCOMPARE(v.Seconden, 2699);
    QCOMPARE(v.lblToonTijd->text(), QStringLiteral("44:59"));
    QVERIFY(!v.timActueleTijd->isActive());
}

// Minutes are turned into seconds by 60 and shown as minutes and seconds, without hours: 999 gives
// 59940 and 999:00. A fraction counts, so 1.5 minutes is 90 seconds or 01:30, and a negative round
// keeps its sign in front of the padded minutes.
void TstVenster::start_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("rondetijd");
    QTest::addColumn<int>("seconden");
    QTest::addColumn<QString>("scherm");
    QTest::newRow("45") << "C"
                        << "45" << 2700 << "45:00";
    QTest::newRow("999") << "C"
                         << "999" << 59940 << "999:00";
    QTest::newRow("0") << "C"
                       << "0" << 0 << "00:00";
    QTest::newRow("-5") << "C"
                        << "-5" << -300 << "-05:00";
    QTest::newRow("1,5 under Dutch") << "nl_NL"
                                     << "1,5" << 90 << "01:30";
    QTest::newRow("07") << "C"
                        << "07" << 420 << "07:00";
    // The locale decides the decimal separator but not the digits on the display, which stay 0 to
    // 9 under Arabic too.
    QTest::newRow("45 under Egyptian Arabic") << "ar_EG"
                                              << "45" << 2700 << "45:00";
    // Swedish locale data has its own minus sign, different from the keyboard's hyphen; the hyphen
    // must still be understood and shown.
    QTest::newRow("-5 under Swedish") << "sv_SE"
                                      << "-5" << -300 << "-05:00";
}

void TstVenster::start()
{
    QFETCH(QString, locale);
    QFETCH(QString, rondetijd);
    QFETCH(int, seconden);
    QFETCH(QString, scherm);
    QLocale::setDefault(QLocale(locale));
    // A failing QCOMPARE returns from the function at once, so the default locale is put back by a
    // guard; otherwise one failed row would change how later tests read numbers.
    auto terug = qScopeGuard([] { QLocale::setDefault(QLocale::c()); });

    Klok klok(StandaardIni);
    frmKlok01 &v = klok.Toon();
    v.txtKlok[0]->clear();
    QTest::keyClicks(v.txtKlok[0], rondetijd);
    // A different colour on the display first, to see Start put the round colour back.
    v.ZetToonKleur(123);
    QTest::mouseClick(v.cmdStart, Qt::LeftButton);

    QCOMPARE(v.Seconden, seconden);
    QCOMPARE(v.lblToonTijd->text(), scherm);
    QCOMPARE(v.ToonKleur(), 255);
    QCOMPARE(v.Tag, QStringLiteral("0")); // until the first tick
    QVERIFY(v.timKlok->isActive());
    QVERIFY(!v.timWissel->isActive());
    QVERIFY(!v.timActueleTijd->isActive());
    QVERIFY(!v.cmdStart->isEnabled());
    QVERIFY(v.cmdPauze->isEnabled());
    QVERIFY(v.cmdStop->isEnabled());
    QCOMPARE(v.focusWidget(), v.cmdPauze);
    QVERIFY(klok.toon.tonen.empty());

    // The first tick. A round of 0 minutes or less ends on it: its time stays on the
    // screen while the changeover signal (5 tones, as every start sets) sounds, and no
    // countdown runs.
    v.timKlok_Timer();
    // For 2700 seconds the tick only counts down, so no tones. For 0 or -300 the round is over,
    // and the five changeover tones are already recorded when the call returns.
    QCOMPARE(klok.toon.tonen.size(), size_t(seconden > 0 ? 0 : 5));
    // Each recorded tone carries what was on the screen and which timers ran at that moment, which
    // makes it possible to check the state during the signal and not just after it.
    for (const Opname &t : klok.toon.tonen) {
        QCOMPARE(t.getekend, scherm);
        QCOMPARE(t.getekendKleur, 255);
        QCOMPARE(t.timers, QStringList{"timVandaag"});
    }
    // Tag tells the phases apart: "1" while a round counts down and "2" once the changeover has
    // begun.
    QCOMPARE(v.Tag, seconden > 0 ? QStringLiteral("1") : QStringLiteral("2"));
}

void TstVenster::startZonderGetal_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("rondetijd");
    QTest::newRow("empty") << "C"
                           << "";
    QTest::newRow("letters") << "C"
                             << "abc";
    QTest::newRow("digits and letters") << "C"
                                        << "4x";
    // The comma is a group separator in this locale. The text must be refused, not read as 15; the
    // same text under Dutch is a valid 1.5 in start_data.
    QTest::newRow("comma under a decimal point") << "en_US"
                                                 << "1,5";
    // Three characters fit the box, yet 9E9 minutes is 540 thousand million seconds, far beyond a
    // 32-bit counter, so the number has to be refused before it is converted.
    QTest::newRow("beyond the counter") << "C"
                                        << "9E9";
}

void TstVenster::startZonderGetal()
{
    QFETCH(QString, locale);
    QFETCH(QString, rondetijd);
    QLocale::setDefault(QLocale(locale));
    auto terug = qScopeGuard([] { QLocale::setDefault(QLocale::c()); });

    Klok klok(StandaardIni);
    frmKlok01 &v = klok.Toon();
    v.txtKlok[0]->setText(rondetijd);
    // Kept from before the click, to show that a refused Start leaves the display alone.
    const QString scherm = v.lblToonTijd->text();
    QTest::mouseClick(v.cmdStart, Qt::LeftButton);

    // Nothing half-switched: the clock is idle as before, showing the time of day.
    QCOMPARE(v.Tag, QStringLiteral("0"));
    // Still -1 and not 0: a refused Start must not touch the counter, as 0 is the value Stop
    // leaves behind.
    QCOMPARE(v.Seconden, -1);
    QCOMPARE(v.lblToonTijd->text(), scherm);
    QVERIFY(v.timActueleTijd->isActive());
    QVERIFY(!v.timKlok->isActive());
    QVERIFY(v.cmdStart->isEnabled());
    QVERIFY(!v.cmdPauze->isEnabled());
    QVERIFY(!v.cmdStop->isEnabled());
    // The operator lands on the box to correct, its text selected.
    QCOMPARE(v.focusWidget(), v.txtKlok[0]);
    QCOMPARE(v.txtKlok[0]->selectedText(), rondetijd);

    // Corrected, Start runs.
    v.txtKlok[0]->setText(QStringLiteral("30"));
    QTest::mouseClick(v.cmdStart, Qt::LeftButton);
    QCOMPARE(v.lblToonTijd->text(), QStringLiteral("30:00"));
    QVERIFY(v.timKlok->isActive());
}

void TstVenster::sluitenSchrijftInstellingen_data()
{
    QTest::addColumn<bool>("sluitknop");
    QTest::newRow("close box") << false;
    QTest::newRow("close button") << true;
}

void TstVenster::sluitenSchrijftInstellingen()
{
    QFETCH(bool, sluitknop);
    // Has another section, a comment, an unknown key, a key in lower case and bare LF line ends,
    // so the result shows what closing leaves alone and what it rewrites.
    Klok klok("; kept\n[Ander]\nsleutel=waarde\n\n[ALGEMEEN]\nkleuren01=255\nonbekend=1\n");
    frmKlok01 &v = klok.Toon();
    v.txtKlok[0]->setText(QStringLiteral("50"));
    QTest::mouseClick(v.cmdStart, Qt::LeftButton); // closing while a round runs
    if (sluitknop)
        QTest::mouseClick(v.cmdSluiten, Qt::LeftButton);
    else
        v.close();

    // Both ways of closing must end the program exactly once, even though the button may itself
    // lead to the window being closed.
    QCOMPARE(klok.beeindigd, 1);
    QVERIFY(!v.timKlok->isActive());
    QVERIFY(!v.timVandaag->isActive());
    // Lines that aren't settings keep their text and their LF ends, and the section header keeps
    // its capitals. The existing kleuren01 line is replaced where it stands, with the standard
    // spelling and CRLF; the eleven missing keys are added at the end of the section in fixed
    // order.
    QCOMPARE(klok.Ini(), QByteArray("; kept\n[Ander]\nsleutel=waarde\n\n[ALGEMEEN]\n"
                                    "Kleuren01=255\r\n"
                                    "onbekend=1\n"
                                    "Kleuren02=0\r\n"
                                    "Kleuren03=0\r\n"
                                    "Tijd01=50\r\n"
                                    "Tijd02=\r\n"
                                    "Tijd03=0\r\n"
                                    "Duur01=\r\n"
                                    "Duur02=\r\n"
                                    "Duur03=\r\n"
                                    "Wissel01=\r\n"
                                    "Wissel02=\r\n"
                                    "Wissel03=5\r\n"));
}

void TstVenster::zonderBestand()
{
    // First start: empty boxes (but for the changeover time, an empty text reading as the
    // 0 of its list, and the changeover signal's 5 tones), black swatches and display;
    // closing creates the file with the twelve keys in order.
    Klok klok;
    frmKlok01 &v = klok.Toon();
    for (QLineEdit *vak : {v.txtKlok[0], v.txtKlok[1], v.txtDuur, v.txtHerhaal})
        QCOMPARE(vak->text(), QString());
    for (int i = 0; i < 3; ++i)
        QCOMPARE(v.picKleur[i]->Achtergrond(), 0);
    QCOMPARE(v.ToonKleur(), 0);
    // One typed value among the empty ones shows that the height box is stored under Duur02 and
    // not under a neighbouring key.
    v.txtHoogte->setText(QStringLiteral("880"));
    v.close();
    QCOMPARE(klok.Ini(), QByteArray("[Algemeen]\r\n"
                                    "Kleuren01=0\r\n"
                                    "Kleuren02=0\r\n"
                                    "Kleuren03=0\r\n"
                                    "Tijd01=\r\n"
                                    "Tijd02=\r\n"
                                    "Tijd03=0\r\n"
                                    "Duur01=\r\n"
                                    "Duur02=880\r\n"
                                    "Duur03=\r\n"
                                    "Wissel01=\r\n"
                                    "Wissel02=\r\n"
                                    "Wissel03=5\r\n"));
}

void TstVenster::schrijvenMislukt()
{
    // The settings cannot be written (here: the folder is a file). The program still
    // ends at once, the screen is untouched, and one line on standard error says why.
    Klok klok(StandaardIni);
    frmKlok01 &v = klok.Toon();
    QFile hindernis(klok.map.filePath(QStringLiteral("geen-map")));
    QVERIFY(hindernis.open(QIODevice::WriteOnly));
    hindernis.close();
    // Redirected only after the window has loaded its settings, so just the write on closing meets
    // the obstacle. A path below a regular file can't be opened whatever rights the user has,
    // which makes the failure dependable.
    Basrhrklok::ZetIniMap(hindernis.fileName());
    const QString scherm = v.lblToonTijd->text();

    QByteArray fouten;
    {
        // The capture covers the closing click alone, and its text is taken out before the catcher
        // goes out of scope.
        Stderrvanger vanger;
        QTest::mouseClick(v.cmdSluiten, Qt::LeftButton);
        fouten = vanger.Tekst();
    }

    QCOMPARE(klok.beeindigd, 1);
    QCOMPARE(v.lblToonTijd->text(), scherm);
    // Trimming removes the final line end, which would otherwise leave an empty second piece after
    // the split and spoil the count.
    const QList<QByteArray> regels = fouten.trimmed().split('\n');
    QCOMPARE(regels.size(), 1);
    // Only the beginning is compared, up to the colon, because the reason that follows is worded
    // by the system. encodeName gives the path the same bytes the file system uses.
    QVERIFY2(regels[0].startsWith("klok: cannot write " + QFile::encodeName(hindernis.fileName()) +
                                  "/klok.ini: "),
             regels[0].constData());
}

void TstVenster::startinstellingen()
{
    // The klok.ini that ships with the clock, with CRLF line ends as the format has them.
    QFile bestand(QStringLiteral(KLOK_STARTINSTELLINGEN));
    QVERIFY(bestand.open(QIODevice::ReadOnly));
    const QByteArray ini = bestand.readAll();
    QVERIFY(ini.endsWith("\r\n"));
    // With as many CRLF pairs as LF characters, no line can end in a bare LF.
    QCOMPARE(ini.count('\n'), ini.count("\r\n"));

    Klok klok(ini);
    // Not shown yet, on purpose: the boxes still hold the file's own values. After Toon() the
    // changeover repeats would read 5 whatever the file contained, and that check would prove
    // nothing.
    frmKlok01 &v = *klok.venster;

    // Every value is an entry of its picker's list, so the arrows step on from it.
    struct Lijst {
        QLineEdit *vak;
        int laagste, hoogste, stap;
    };
    const Lijst lijsten[] = {
        {v.txtKlok[0], 7, 60, 1},         {v.txtKlok[1], 2, 20, 1},
        {v.txtKlok[2], 0, 20, 1},         {v.txtDuur, 160, 1500, 20},
        {v.txtHoogte, 300, 800, 20},      {v.txtHerhaal, 1, 20, 1},
        {v.txtDuurWissel, 160, 1500, 20}, {v.txtHoogteWissel, 300, 800, 20},
        {v.txtHerhaalWissel, 1, 20, 1},
    };
    for (const Lijst &l : lijsten) {
        const QString tekst = l.vak->text();
        const int waarde = tekst.toInt();
        // toInt gives 0 for text that isn't a number, so the number is turned back into text and
        // compared: "07" becomes "7" and fails. The step is counted from the lowest entry, so in
        // the 160 to 1500 list 200 passes (40 is two steps of 20) and 210 doesn't.
        QVERIFY2(tekst == QString::number(waarde) && waarde >= l.laagste && waarde <= l.hoogste &&
                     (waarde - l.laagste) % l.stap == 0,
                 qPrintable(l.vak->objectName() + QStringLiteral(": not in its list: ") + tekst));
    }
    // The first activation sets the changeover's repeats to 5 whatever the file says; the
    // file says so too.
    QCOMPARE(v.txtHerhaalWissel->text(), QStringLiteral("5"));
    // The warning has to come before the end of the round, so its minutes must be fewer than the
    // round's.
    QVERIFY(v.txtKlok[1]->text().toInt() < v.txtKlok[0]->text().toInt());
    // A signal holds the clock up while it sounds: short ones keep the countdown true.
    QVERIFY(v.txtDuur->text().toInt() * v.txtHerhaal->text().toInt() <= 2000);
    QVERIFY(v.txtDuurWissel->text().toInt() * v.txtHerhaalWissel->text().toInt() <= 2000);

    // Three colours told apart at a glance, each readable on the white window.
    const qint32 kleuren[] = {v.picKleur[0]->Achtergrond(), v.picKleur[1]->Achtergrond(),
                              v.picKleur[2]->Achtergrond()};
    // All three pairs are compared, since two colours that both differ from a third may still be
    // equal to each other.
    QVERIFY(kleuren[0] != kleuren[1] && kleuren[1] != kleuren[2] && kleuren[0] != kleuren[2]);
    for (const qint32 kleur : kleuren)
        QVERIFY2(ContrastMetWit(kleur) >= 4.5, qPrintable(QString::number(kleur)));

    // Start counts a round down at once.
    klok.Toon();
    // Showing the window, Start and one tick take the delivered 45 minutes to 44:59. The warning
    // time is at most 20 minutes by the list above, so the display must still have the round
    // colour.
    QTest::mouseClick(v.cmdStart, Qt::LeftButton);
    v.timKlok_Timer();
    QCOMPARE(v.lblToonTijd->text(), QStringLiteral("44:59"));
    QCOMPARE(v.ToonKleur(), kleuren[0]);
}

// Makes a main function with a widget application and runs the test slots in the order they are
// declared. The moc file has to be included because the class with Q_OBJECT is defined in this
// source file and not in a header.
QTEST_MAIN(TstVenster)
#include "tst_venster.moc"
