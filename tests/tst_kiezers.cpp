// The nine pickers as the operator meets them: where each stands when the window opens,
// and what a click on an arrow, a key and a turn of the mouse wheel do to its box.
//
// An input is written "picker:action", the picker by the name of its box without "txt"
// (Klok(0), HoogteWissel, ...), the action one of
//   boven, onder          a click on the upper or the lower arrow
//   toets=KEY             a key with the focus on the arrows (reached by Tab from the box):
//                         Up, Down, PageUp, PageDown or Home
//   wiel=DELTA            the mouse wheel over the arrows, in eighths of a degree (one
//                         notch is 120; positive turns the wheel up)
//   lezer=ACTION          a screen reader's action on the arrows: increase or decrease
//   typ=TEXT              the box's text selected and TEXT typed over it
//   leeg                  the box's text selected and deleted

#include "Offscreenscherm.h"
#include "Opstelling.h"
#include "settings_panel/Stapper.h"
#include "window/frmKlok01.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QProxyStyle>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

namespace
{

const QStringList Kiezers = {"Klok(0)", "Klok(1)",    "Klok(2)",      "Duur",         "Hoogte",
                             "Herhaal", "DuurWissel", "HoogteWissel", "HerhaalWissel"};

const QString GeenWaarschuwing = QStringLiteral("Geluid voor nog    minuten");

struct Klok : Opstelling {
    // The lines of the section "Algemeen"; a null text leaves the folder without klok.ini.
    explicit Klok(const QByteArray &regels)
        : Opstelling(regels.isNull() ? QByteArray() : "[Algemeen]\r\n" + regels + "\r\n")
    {
    }

    Stapper *Schuif(const QString &kiezer) const
    {
        auto *s = venster->findChild<Stapper *>(QStringLiteral("vscr") + kiezer);
        if (!s)
            qFatal("no picker %s", qPrintable(kiezer));
        return s;
    }
    QLineEdit *Vak(const QString &kiezer) const
    {
        auto *t = venster->findChild<QLineEdit *>(QStringLiteral("txt") + kiezer);
        if (!t)
            qFatal("no box %s", qPrintable(kiezer));
        return t;
    }

    void Doe(const QString &invoer)
    {
        const qsizetype dubbelepunt = invoer.indexOf(u':');
        Stapper *schuif = Schuif(invoer.left(dubbelepunt));
        QLineEdit *vak = Vak(invoer.left(dubbelepunt));
        const QString actie = invoer.mid(dubbelepunt + 1);
        const QString waarde = actie.section(u'=', 1);
        if (actie == u"boven" || actie == u"onder") {
            const int y = actie == u"boven" ? schuif->height() / 4 : schuif->height() * 3 / 4;
            QTest::mouseClick(schuif, Qt::LeftButton, {}, QPoint(schuif->width() / 2, y));
        } else if (actie.startsWith(u"toets=")) {
            Toets(schuif, vak, waarde);
        } else if (actie.startsWith(u"wiel=")) {
            Wiel(schuif, waarde.toInt());
        } else if (actie.startsWith(u"lezer=")) {
            QAccessibleActionInterface *acties =
                QAccessible::queryAccessibleInterface(schuif)->actionInterface();
            QVERIFY(acties);
            QVERIFY(acties->actionNames().contains(waarde));
            acties->doAction(waarde);
        } else if (actie.startsWith(u"typ=")) {
            vak->setFocus();
            vak->selectAll();
            QTest::keyClicks(vak, waarde);
        } else if (actie == u"leeg") {
            vak->setFocus();
            vak->selectAll();
            QTest::keyClick(vak, Qt::Key_Backspace);
        } else {
            qFatal("no such input: %s", qPrintable(invoer));
        }
    }

    // Through the window, as the keyboard gives it: to whatever has the focus.
    void Toets(Stapper *schuif, QLineEdit *vak, const QString &naam)
    {
        static const QHash<QString, Qt::Key> toetsen = {{"Up", Qt::Key_Up},
                                                        {"Down", Qt::Key_Down},
                                                        {"PageUp", Qt::Key_PageUp},
                                                        {"PageDown", Qt::Key_PageDown},
                                                        {"Home", Qt::Key_Home}};
        QWindow *venster = this->venster->windowHandle();
        if (QApplication::focusWidget() != schuif) {
            vak->setFocus();
            QTest::keyClick(venster, Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), schuif);
        }
        QTest::keyClick(venster, toetsen.value(naam));
    }

    // Through the window at the middle of the arrows, as the mouse gives it: to whatever
    // stands under the pointer.
    void Wiel(Stapper *schuif, int delta)
    {
        const QPoint plek = schuif->mapTo(venster.get(), schuif->rect().center());
        QWheelEvent wiel(plek, venster->mapToGlobal(plek), QPoint(), QPoint(0, delta), Qt::NoButton,
                         Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(venster->windowHandle(), &wiel);
    }
};

} // namespace

class TstKiezers : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void activering_data();
    void activering();
    void bereik();
    void stappen_data();
    void stappen();
    void invoer_data();
    void invoer();
    void herhalen();
    void toewijzing_data();
    void toewijzing();
    void elkeKiezerEigenVak_data();
    void elkeKiezerEigenVak();
    void kop_data();
    void kop();
};

void TstKiezers::activering_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QString>("kiezer");
    QTest::addColumn<QString>("tekst");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("wijzigingen"); // runs of the picker's change handling
    QTest::addColumn<QString>("kop");     // of the warning-signal panel

    const QByteArray geen; // no klok.ini
    QTest::newRow("no file: round time") << geen << "Klok(0)"
                                         << "" << 0 << 0 << GeenWaarschuwing;
    QTest::newRow("no file: warning time") << geen << "Klok(1)"
                                           << "" << 0 << 0 << GeenWaarschuwing;
    QTest::newRow("no file: changeover time reads as 0") << geen << "Klok(2)"
                                                         << "0" << 20 << 1 << GeenWaarschuwing;
    QTest::newRow("no file: pitch") << geen << "Hoogte"
                                    << "" << 0 << 0 << GeenWaarschuwing;
    QTest::newRow("no file: changeover repeats") << geen << "HerhaalWissel"
                                                 << "5" << 15 << 1 << GeenWaarschuwing;
    QTest::newRow("changeover repeats 12 stored") << QByteArray("Wissel03=12") << "HerhaalWissel"
                                                  << "5" << 15 << 1 << GeenWaarschuwing;
    QTest::newRow("changeover repeats 5 stored") << QByteArray("Wissel03=5") << "HerhaalWissel"
                                                 << "5" << 15 << 1 << GeenWaarschuwing;
    QTest::newRow("pitch 780, warning") << QByteArray("Duur02=780\r\nWissel02=780") << "Hoogte"
                                        << "780" << 1 << 1 << GeenWaarschuwing;
    QTest::newRow("pitch 780, changeover")
        << QByteArray("Duur02=780\r\nWissel02=780") << "HoogteWissel"
        << "780" << 1 << 1 << GeenWaarschuwing;
    QTest::newRow("pitch 0800 is no entry") << QByteArray("Duur02=0800") << "Hoogte"
                                            << "0800" << 0 << 0 << GeenWaarschuwing;
    QTest::newRow("duration 160, the last") << QByteArray("Duur01=160") << "Duur"
                                            << "160" << 67 << 1 << GeenWaarschuwing;
    QTest::newRow("changeover duration 1500, the first")
        << QByteArray("Wissel01=1500") << "DuurWissel"
        << "1500" << 0 << 0 << GeenWaarschuwing;
    QTest::newRow("round time 07") << QByteArray("Tijd01=07") << "Klok(0)"
                                   << "7" << 53 << 1 << GeenWaarschuwing;
    QTest::newRow("round time 6") << QByteArray("Tijd01=6") << "Klok(0)"
                                  << "6" << 0 << 0 << GeenWaarschuwing;
    QTest::newRow("round time 61") << QByteArray("Tijd01=61") << "Klok(0)"
                                   << "61" << 0 << 0 << GeenWaarschuwing;
    QTest::newRow("round time 060 stays") << QByteArray("Tijd01=060") << "Klok(0)"
                                          << "060" << 0 << 0 << GeenWaarschuwing;
    QTest::newRow("warning time 20, no change") << QByteArray("Tijd02=20") << "Klok(1)"
                                                << "20" << 0 << 0 << "Geluid voor nog 20  minuten";
    QTest::newRow("warning time 020 stays") << QByteArray("Tijd02=020") << "Klok(1)"
                                            << "020" << 0 << 0 << "Geluid voor nog 020  minuten";
    QTest::newRow("warning time 05") << QByteArray("Tijd02=05") << "Klok(1)"
                                     << "5" << 15 << 1 << "Geluid voor nog 5  minuten";
    // The signal values are found as text: a number written otherwise is in no list.
    QTest::newRow("duration 0200 is no entry") << QByteArray("Duur01=0200") << "Duur"
                                               << "0200" << 0 << 0 << GeenWaarschuwing;
    QTest::newRow("repeats 05 is no entry") << QByteArray("Duur03=05") << "Herhaal"
                                            << "05" << 0 << 0 << GeenWaarschuwing;
    QTest::newRow("changeover duration 0200 is no entry")
        << QByteArray("Wissel01=0200") << "DuurWissel"
        << "0200" << 0 << 0 << GeenWaarschuwing;
    QTest::newRow("changeover pitch 0440 is no entry")
        << QByteArray("Wissel02=0440") << "HoogteWissel"
        << "0440" << 0 << 0 << GeenWaarschuwing;
}

void TstKiezers::activering()
{
    QFETCH(QByteArray, ini);
    QFETCH(QString, kiezer);
    QFETCH(QString, tekst);
    QFETCH(int, index);
    QFETCH(int, wijzigingen);
    QFETCH(QString, kop);

    Klok klok(ini);
    QSignalSpy gewijzigd(klok.Schuif(kiezer), &Stapper::valueChanged);
    klok.Toon();
    QCOMPARE(klok.Vak(kiezer)->text(), tekst);
    QCOMPARE(klok.Schuif(kiezer)->value(), index);
    QCOMPARE(gewijzigd.size(), wijzigingen);
    QCOMPARE(klok.venster->fraGeLuid->title(), kop);
}

void TstKiezers::bereik()
{
    Klok klok("Tijd01=45");
    const std::pair<const char *, int> grenzen[] = {
        {"Klok(0)", 56},    {"Klok(1)", 21},      {"Klok(2)", 23},
        {"Duur", 70},       {"Hoogte", 28},       {"Herhaal", 22},
        {"DuurWissel", 70}, {"HoogteWissel", 28}, {"HerhaalWissel", 22},
    };
    klok.Toon();
    for (const auto &[kiezer, maximum] : grenzen) {
        const Stapper *schuif = klok.Schuif(QString::fromLatin1(kiezer));
        QCOMPARE(schuif->minimum(), -2);
        QCOMPARE(schuif->maximum(), maximum);
        // Two arrow buttons, 255 by 495 twips.
        QCOMPARE(schuif->size(), QSize(klok.venster->Pixels(255), klok.venster->Pixels(495)));
    }
}

void TstKiezers::stappen_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QStringList>("invoer");
    QTest::addColumn<QString>("tekst");
    QTest::addColumn<int>("index");

    QTest::newRow("pitch 800, up wraps to the last")
        << QByteArray("Duur02=800") << QStringList{"Hoogte:boven"} << "300" << 25;
    QTest::newRow("and down again to the first")
        << QByteArray("Duur02=800") << QStringList{"Hoogte:boven", "Hoogte:onder"} << "800" << 0;
    QTest::newRow("duration 160, down wraps to the first")
        << QByteArray("Duur01=160") << QStringList{"Duur:onder"} << "1500" << 0;
    QTest::newRow("changeover time 0, down wraps to 20")
        << QByteArray("Tijd03=0") << QStringList{"Klok(2):onder"} << "20" << 0;
    QTest::newRow("round time 60, up wraps to 7")
        << QByteArray("Tijd01=60") << QStringList{"Klok(0):boven"} << "7" << 53;
    QTest::newRow("round time, down the whole list and round")
        << QByteArray("Tijd01=45") << QStringList(54, "Klok(0):onder") << "45" << 15;
    QTest::newRow("changeover repeats 5, up")
        << QByteArray() << QStringList{"HerhaalWissel:boven"} << "6" << 14;
    QTest::newRow("changeover repeats 5, down")
        << QByteArray() << QStringList{"HerhaalWissel:onder"} << "4" << 16;
    QTest::newRow("pitch 723 is no entry, down")
        << QByteArray("Duur02=723") << QStringList{"Hoogte:onder"} << "780" << 1;
    QTest::newRow("pitch 723 is no entry, up")
        << QByteArray("Duur02=723") << QStringList{"Hoogte:boven"} << "300" << 25;
    QTest::newRow("723 typed over 720 stays")
        << QByteArray("Duur02=720") << QStringList{"Hoogte:typ=723"} << "723" << 4;
    QTest::newRow("723 typed over 720, down")
        << QByteArray("Duur02=720") << QStringList{"Hoogte:typ=723", "Hoogte:onder"} << "700" << 5;
    QTest::newRow("723 typed over 720, up")
        << QByteArray("Duur02=720") << QStringList{"Hoogte:typ=723", "Hoogte:boven"} << "740" << 3;
    QTest::newRow("warning time typed out of the list, up")
        << QByteArray("Tijd02=5") << QStringList{"Klok(1):typ=30", "Klok(1):boven"} << "6" << 14;
}

void TstKiezers::stappen()
{
    QFETCH(QByteArray, ini);
    QFETCH(QStringList, invoer);
    QFETCH(QString, tekst);
    QFETCH(int, index);

    Klok klok(ini);
    klok.Toon();
    for (const QString &i : invoer)
        klok.Doe(i);
    const QString kiezer = invoer.last().section(u':', 0, 0);
    QCOMPARE(klok.Vak(kiezer)->text(), tekst);
    QCOMPARE(klok.Schuif(kiezer)->value(), index);
}

void TstKiezers::invoer_data()
{
    // The changeover repeats start at 5, index 15.
    QTest::addColumn<QStringList>("invoer");
    QTest::addColumn<int>("index");
    QTest::newRow("upper arrow") << QStringList{"boven"} << 14;
    QTest::newRow("lower arrow") << QStringList{"onder"} << 16;
    QTest::newRow("two clicks") << QStringList{"onder", "onder"} << 17;
    QTest::newRow("Up key") << QStringList{"toets=Up"} << 14;
    QTest::newRow("Down key") << QStringList{"toets=Down"} << 16;
    QTest::newRow("Down key twice") << QStringList{"toets=Down", "toets=Down"} << 17;
    QTest::newRow("Page Up") << QStringList{"toets=PageUp"} << 14;
    QTest::newRow("Page Down") << QStringList{"toets=PageDown"} << 16;
    QTest::newRow("Home does nothing") << QStringList{"toets=Home"} << 15;
    QTest::newRow("wheel up a notch") << QStringList{"wiel=120"} << 14;
    QTest::newRow("wheel down a notch") << QStringList{"wiel=-120"} << 16;
    QTest::newRow("two notches at once") << QStringList{"wiel=-240"} << 17;
    QTest::newRow("a notch in three parts") << QStringList{"wiel=40", "wiel=40", "wiel=40"} << 14;
    QTest::newRow("two thirds of a notch") << QStringList{"wiel=40", "wiel=40"} << 15;
    QTest::newRow("half a notch each way") << QStringList{"wiel=60", "wiel=-60", "wiel=60"} << 15;
    QTest::newRow("a turn back starts afresh")
        << QStringList{"wiel=100", "wiel=-30", "wiel=50"} << 15;
    QTest::newRow("screen reader increases") << QStringList{"lezer=Increase"} << 14;
    QTest::newRow("screen reader decreases") << QStringList{"lezer=Decrease"} << 16;
}

void TstKiezers::invoer()
{
    QFETCH(QStringList, invoer);
    QFETCH(int, index);
    Klok klok{QByteArray()};
    frmKlok01 &v = klok.Toon();
    v.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&v));
    for (const QString &i : invoer)
        klok.Doe(QStringLiteral("HerhaalWissel:") + i);
    QCOMPARE(v.vscrHerhaalWissel->value(), index);
    QCOMPARE(v.txtHerhaalWissel->text(), v.lstHerhaal[index]);
    // A screen reader hears a spin button holding the box's value, not the index.
    QAccessibleInterface *toegang = QAccessible::queryAccessibleInterface(v.vscrHerhaalWissel);
    QCOMPARE(toegang->role(), QAccessible::SpinBox);
    QCOMPARE(toegang->text(QAccessible::Value), v.lstHerhaal[index]);
}

// Holding an arrow down repeats its step; off the arrow the repeating pauses, back on it
// it goes on, and it ends when the button is let go or the arrows lose the focus. The
// style's rhythm is quickened here so that the test need not wait half a second.
void TstKiezers::herhalen()
{
    class SnelleHerhaling : public QProxyStyle
    {
    public:
        int styleHint(StyleHint hint, const QStyleOption *optie, const QWidget *widget,
                      QStyleHintReturn *terug) const override
        {
            if (hint == SH_SpinBox_ClickAutoRepeatThreshold ||
                hint == SH_SpinBox_ClickAutoRepeatRate)
                return 10;
            return QProxyStyle::styleHint(hint, optie, widget, terug);
        }
    };
    SnelleHerhaling stijl; // outlives the window
    Klok klok{QByteArray()};
    frmKlok01 &v = klok.Toon();
    v.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&v));
    Stapper *schuif = v.vscrDuurWissel;
    schuif->setStyle(&stijl);
    const QPoint onder(schuif->width() / 2, schuif->height() * 3 / 4);
    const QPoint buiten(schuif->width() / 2, schuif->height() + 20);
    // Whether the value stays where it is while the repeating would have stepped it often.
    const auto staatStil = [schuif] {
        const int stand = schuif->value();
        QTest::qWait(200);
        return schuif->value() == stand;
    };

    QTest::mousePress(schuif, Qt::LeftButton, {}, onder);
    QCOMPARE(schuif->value(), 1);
    QCOMPARE(QApplication::focusWidget(), schuif);
    QVERIFY(QTest::qWaitFor([schuif] { return schuif->value() >= 4; }, 5000));
    QTest::mouseMove(schuif, buiten);
    QVERIFY(staatStil());
    const int terug = schuif->value();
    QTest::mouseMove(schuif, onder);
    QVERIFY(QTest::qWaitFor([&] { return schuif->value() >= terug + 3; }, 5000));
    QTest::mouseRelease(schuif, Qt::LeftButton, {}, onder);
    QVERIFY(staatStil());

    QTest::mousePress(schuif, Qt::LeftButton, {}, onder);
    QVERIFY(QTest::qWaitFor([&] { return schuif->value() >= terug + 6; }, 5000));
    v.txtHoogte->setFocus();
    QVERIFY(!schuif->hasFocus());
    QVERIFY(staatStil());
    QTest::mouseRelease(schuif, Qt::LeftButton, {}, onder);
    QCOMPARE(v.txtDuurWissel->text(), v.lstDuur[schuif->value()]);
}

void TstKiezers::toewijzing_data()
{
    // An index given by the program itself; beyond the list it wraps round the same way,
    // from as far as the range reaches.
    QTest::addColumn<int>("waarde");
    QTest::addColumn<QString>("tekst");
    QTest::addColumn<int>("index");
    QTest::newRow("inside") << 3 << "740" << 3;
    QTest::newRow("two before the first") << -2 << "300" << 25;
    QTest::newRow("at the maximum") << 28 << "800" << 0;
}

void TstKiezers::toewijzing()
{
    QFETCH(int, waarde);
    QFETCH(QString, tekst);
    QFETCH(int, index);
    Klok klok("Duur02=780");
    frmKlok01 &v = klok.Toon();
    v.vscrHoogte->setValue(waarde);
    QCOMPARE(v.txtHoogte->text(), tekst);
    QCOMPARE(v.vscrHoogte->value(), index);
}

void TstKiezers::elkeKiezerEigenVak_data()
{
    // A click on the lower arrow of one picker, from what no klok.ini leaves.
    QTest::addColumn<QString>("kiezer");
    QTest::addColumn<QString>("tekst");
    const char *const na[] = {"59", "19", "20", "1480", "780", "19", "1480", "780", "4"};
    for (int i = 0; i < Kiezers.size(); ++i)
        QTest::newRow(qPrintable(Kiezers[i])) << Kiezers[i] << QString::fromLatin1(na[i]);
}

void TstKiezers::elkeKiezerEigenVak()
{
    QFETCH(QString, kiezer);
    QFETCH(QString, tekst);
    Klok klok{QByteArray()};
    klok.Toon();
    QHash<QString, std::pair<QString, int>> voor;
    for (const QString &k : Kiezers)
        voor[k] = {klok.Vak(k)->text(), klok.Schuif(k)->value()};

    klok.Doe(kiezer + QStringLiteral(":onder"));
    QCOMPARE(klok.Vak(kiezer)->text(), tekst);
    // The twin of the other signal, with the same list, and every other picker are left
    // as they were.
    for (const QString &k : Kiezers)
        if (k != kiezer)
            QCOMPARE(std::pair(klok.Vak(k)->text(), klok.Schuif(k)->value()), voor[k]);
}

void TstKiezers::kop_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QStringList>("invoer");
    QTest::addColumn<QString>("kop");
    QTest::newRow("stepped to 5") << QByteArray("Tijd02=6") << QStringList{"Klok(1):onder"}
                                  << "Geluid voor nog 5  minuten";
    QTest::newRow("wrapped round to 20")
        << QByteArray("Tijd02=2") << QStringList{"Klok(1):onder"} << "Geluid voor nog 20  minuten";
    QTest::newRow("5 typed") << QByteArray("Tijd02=12") << QStringList{"Klok(1):typ=5"}
                             << "Geluid voor nog 5  minuten";
    QTest::newRow("12 typed after a blank")
        << QByteArray("Tijd02=5") << QStringList{"Klok(1):typ= 12"}
        << "Geluid voor nog 12  minuten";
    QTest::newRow("emptied") << QByteArray("Tijd02=5") << QStringList{"Klok(1):leeg"}
                             << "Geluid voor nog   minuten";
    QTest::newRow("round and changeover time changed")
        << QByteArray("Tijd02=5")
        << QStringList{"Klok(0):onder", "Klok(0):typ=30", "Klok(2):boven", "Klok(2):leeg"}
        << "Geluid voor nog 5  minuten";
}

void TstKiezers::kop()
{
    QFETCH(QByteArray, ini);
    QFETCH(QStringList, invoer);
    QFETCH(QString, kop);
    Klok klok(ini);
    klok.Toon();
    for (const QString &i : invoer)
        klok.Doe(i);
    QCOMPARE(klok.venster->fraGeLuid->title(), kop);
}

int main(int argc, char *argv[])
{
    // A screen on which every picker stands inside the window, so that the mouse and the
    // wheel reach it where it is drawn.
    QTemporaryDir map;
    ZetOffscreenScherm("1920x1080", map);
    QApplication app(argc, argv);
    TstKiezers test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_kiezers.moc"
