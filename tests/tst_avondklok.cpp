// The evening in the window: rounds counted, the last round, the break, a minute more or
// less, the status line, the evening's panel and its settings in klok.ini. Time is
// stepped by calling the tick handlers, with the time of day moving on a second a tick.

#include "Offscreenscherm.h"
#include "Opstelling.h"
#include "settings_panel/Stapper.h"
#include "window/Kleurvlak.h"
#include "window/frmBericht.h"
#include "window/frmKlok01.h"
#include "zaal/frmZaal.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>

namespace
{

constexpr qint32 Rood = 255, Groen = 65280, Blauw = 16711680;

// Warning signal: 2 tones at 880 Hz; changeover signal: 5 tones at 440 Hz. The time of
// day starts at 20:15:06.
struct Avondklok : Opstelling {
    Avondklok(const QString &ronde, const QString &waarschuw, const QString &wissel,
              const QByteArray &avond)
        : Opstelling("[Algemeen]\r\nKleuren01=255\r\nKleuren02=65280\r\nKleuren03=16711680\r\n"
                     "Duur01=100\r\nDuur02=880\r\nDuur03=2\r\nWissel01=50\r\nWissel02=440\r\n" +
                     avond)
    {
        Toon();
        venster->txtKlok[0]->setText(ronde);
        venster->txtKlok[1]->setText(waarschuw);
        venster->txtKlok[2]->setText(wissel);
    }

    frmKlok01 &v() { return *venster; }
    QString Scherm() const { return venster->lblToonTijd->text(); }
    // The published state as the event loop next leaves it.
    const Weergave &W()
    {
        QCoreApplication::sendPostedEvents(venster.get(), QEvent::MetaCall);
        return venster->HuidigeWeergave();
    }
    QString Status() { return W().status; }

    // n seconds: the time of day moves on and the countdown ticks.
    void Tik(int n = 1)
    {
        for (int i = 0; i < n && !QTest::currentTestFailed(); ++i) {
            tijd.nu = tijd.nu.addSecs(1);
            Opstelling::Tik();
        }
    }
    // Until the running countdown has ended (the next one, if any, then runs).
    void TotEinde()
    {
        const QString fase = venster->Tag;
        const qint32 ronde = venster->Ronde;
        while (!QTest::currentTestFailed() && venster->Ronde == ronde &&
               (venster->timKlok->isActive() || venster->timWissel->isActive()) &&
               (venster->Tag == fase || venster->Tag == u"0"))
            Tik();
    }
    size_t Waarschuwingen() const { return Tellen(880) / 2; }
    size_t Wisselsignalen() const { return Tellen(440) / 5; }
    size_t Tellen(qint32 hoogte) const
    {
        return size_t(std::count_if(toon.tonen.begin(), toon.tonen.end(),
                                    [hoogte](const Opname &t) { return t.hoogte == hoogte; }));
    }
    QAction *Keuze(QMenu &menu, const char *naam)
    {
        for (QAction *a : menu.actions())
            if (a->objectName() == QLatin1String(naam))
                return a;
        qFatal("no menu entry %s", naam);
    }
};

QByteArray AvondIni(int rondes, int pauzeNa, const QByteArray &pauze)
{
    return "[Avond]\r\nRondes=" + QByteArray::number(rondes) +
           "\r\nPauzeNaRonde=" + QByteArray::number(pauzeNa) + "\r\nPauze=" + pauze + "\r\n";
}

} // namespace

class TstAvondklok : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void avondVanDrie();
    void rondenummer();
    void zonderAantal();
    void minuut_data();
    void minuut();
    void minuutInWisselEnPauze();
    void minuutNietZonderAftellen();
    void toetsenOveral();
    void menu();
    void statusregel();
    void paneel();
    void paneelKiezers();
    void ini();
    void pauzeZonderAvondsectie();
    void geenWaarschuwing_data();
    void geenWaarschuwing();
    void rondetijdGeenGetal();
    void eindeMetSignalen();
    void aanvang_data();
    void aanvang();
    void aanvangTelAf();
    void aanvangVoorbij();
    void aanvangIni();
    void berichtLaatsteRonde();
};

void TstAvondklok::avondVanDrie()
{
    // Rounds of a minute with the warning at 00:30, changeovers of a minute, a break of
    // two after round 2; three rounds.
    Avondklok k(QStringLiteral("1"), QStringLiteral("0.5"), QStringLiteral("1"),
                AvondIni(3, 2, "2"));
    frmKlok01 &v = k.v();
    QCOMPARE(k.Status(), QString());
    QCOMPARE(k.W().ronde, 0);

    QTest::mouseClick(v.cmdStart, Qt::LeftButton);
    QCOMPARE(v.Ronde, 1);
    // 20:15:06 and three rounds of 61 s, a changeover of 61 and a break of 121: 20:21:11.
    const QString einde = QStringLiteral(" · einde ca. 20:21");
    QCOMPARE(k.Status(), QStringLiteral("Ronde 1 van 3") + einde);
    QCOMPARE(k.W().rondes, 3);
    QCOMPARE(k.W().einde, QStringLiteral("20:21"));
    k.Tik(30);
    QCOMPARE(k.Scherm(), QStringLiteral("00:30"));
    QCOMPARE(k.Waarschuwingen(), size_t(1));
    QCOMPARE(k.Status(), QStringLiteral("Ronde 1 van 3 · laatste 0,5 minuten") + einde);
    k.Tik(31);
    QCOMPARE(v.Tag, QStringLiteral("2"));
    QCOMPARE(k.Scherm(), QStringLiteral("01:00"));
    QCOMPARE(k.Status(), QStringLiteral("Ronde 1 van 3 · Wissel") + einde);
    QVERIFY(!k.W().pauze);

    k.Tik(61);
    QCOMPARE(v.Ronde, 2);
    QCOMPARE(v.Tag, QStringLiteral("1"));
    QCOMPARE(k.Scherm(), QStringLiteral("01:00"));
    QCOMPARE(k.Status(), QStringLiteral("Ronde 2 van 3") + einde);

    // The end of round 2 starts the break: the changeover's colour and signals, its own
    // length, the time it ends.
    k.Tik(61);
    QCOMPARE(k.Wisselsignalen(), size_t(3));
    QCOMPARE(v.Tag, QStringLiteral("2"));
    QCOMPARE(v.Seconden, 120);
    QCOMPARE(k.Scherm(), QStringLiteral("02:00"));
    QCOMPARE(v.ToonKleur(), Blauw);
    QVERIFY(k.W().pauze);
    // 20:18:09 now: the break's 00:00 passes at 20:20:09, and it ends a second later.
    QCOMPARE(k.Status(), QStringLiteral("Ronde 2 van 3 · Pauze tot 20:20") + einde);
    k.Tik(120);
    QCOMPARE(k.Scherm(), QStringLiteral("00:00"));
    QCOMPARE(k.Wisselsignalen(), size_t(3));
    k.Tik();
    QCOMPARE(k.Wisselsignalen(), size_t(4));
    QCOMPARE(v.Ronde, 3);
    QCOMPARE(k.Scherm(), QStringLiteral("01:00"));
    QCOMPARE(v.ToonKleur(), Rood);
    QVERIFY(!k.W().pauze);
    QCOMPARE(k.Status(), QStringLiteral("Ronde 3 van 3") + einde);

    // The last round ends with the changeover signal, shown over its 00:00, and then the
    // clock is idle: the time of day, only Start to press.
    k.Tik(61);
    QCOMPARE(k.Wisselsignalen(), size_t(5));
    QCOMPARE(k.toon.tonen.back().getekend, QStringLiteral("00:00"));
    QCOMPARE(k.toon.tonen.back().timers, QStringList{"timVandaag"});
    QCOMPARE(k.tijd.nu.time(), QTime(20, 21, 11));
    QVERIFY(!v.timKlok->isActive());
    QVERIFY(!v.timWissel->isActive());
    QVERIFY(v.timActueleTijd->isActive());
    QCOMPARE(k.Scherm(), QStringLiteral("20:21:11"));
    QCOMPARE(v.ToonKleur(), Rood);
    QVERIFY(v.cmdStart->isEnabled());
    QVERIFY(!v.cmdPauze->isEnabled());
    QVERIFY(!v.cmdStop->isEnabled());
    QCOMPARE(v.focusWidget(), v.cmdStart);
    QCOMPARE(v.Tag, QStringLiteral("0"));
    QCOMPARE(v.Seconden, -1);
    QCOMPARE(k.W().stand, Weergave::Stand::Tijd);
    QCOMPARE(k.Status(), QStringLiteral("Einde van de avond"));
    QCOMPARE(k.W().ronde, 0);
    QCOMPARE(v.lblStatus->text(), QStringLiteral("Einde van de avond"));
    v.timActueleTijd_Timer();
    QCOMPARE(k.Status(), QStringLiteral("Einde van de avond"));

    // The next Start begins round 1 of a new evening.
    QTest::mouseClick(v.cmdStart, Qt::LeftButton);
    QCOMPARE(v.Ronde, 1);
    QCOMPARE(k.Scherm(), QStringLiteral("01:00"));
    QVERIFY(v.timKlok->isActive());
    QCOMPARE(k.Status(), QStringLiteral("Ronde 1 van 3 · einde ca. 20:27"));
}

void TstAvondklok::rondenummer()
{
    Avondklok k(QStringLiteral("1"), QStringLiteral("20"), QStringLiteral("1"), QByteArray());
    frmKlok01 &v = k.v();
    QTest::mouseClick(v.cmdStart, Qt::LeftButton);
    k.Tik(10);
    // Pause, Stop and Start within a round keep its number.
    QTest::mouseClick(v.cmdPauze, Qt::LeftButton);
    QTest::mouseClick(v.cmdStart, Qt::LeftButton);
    QCOMPARE(v.Ronde, 1);
    QTest::mouseClick(v.cmdStop, Qt::LeftButton);
    QCOMPARE(k.Status(), QStringLiteral("Ronde 1"));
    QTest::mouseClick(v.cmdStart, Qt::LeftButton);
    QCOMPARE(v.Ronde, 1);
    // Stop then Start ends the round on the next tick, and the changeover follows.
    k.Tik();
    QCOMPARE(v.Tag, QStringLiteral("2"));
    QCOMPARE(v.Ronde, 1);
    QTest::mouseClick(v.cmdStop, Qt::LeftButton);
    QTest::mouseClick(v.cmdStart, Qt::LeftButton);
    k.Tik();
    QCOMPARE(v.Tag, QStringLiteral("1"));
    QCOMPARE(v.Ronde, 2);
    // Every round that a changeover's end starts adds one.
    for (int ronde = 3; ronde <= 5; ++ronde) {
        k.Tik(61 + 61);
        QCOMPARE(v.Ronde, ronde);
    }
    QCOMPARE(k.Status(), QStringLiteral("Ronde 5"));
}

void TstAvondklok::zonderAantal()
{
    // No number of rounds: the clock loops as it always has, and counts.
    Avondklok k(QStringLiteral("1"), QStringLiteral("20"), QStringLiteral("0"),
                AvondIni(0, 0, "15"));
    frmKlok01 &v = k.v();
    QTest::mouseClick(v.cmdStart, Qt::LeftButton);
    for (int ronde = 1; ronde <= 40; ++ronde) {
        QCOMPARE(v.Ronde, ronde);
        QCOMPARE(k.Status(), QStringLiteral("Ronde %1").arg(ronde));
        QVERIFY(k.W().einde.isEmpty());
        k.Tik(61 + 1);
    }
    QCOMPARE(k.Wisselsignalen(), size_t(80));
}

void TstAvondklok::minuut_data()
{
    QTest::addColumn<int>("tikken");  // into a round of 10 minutes, warning at 5
    QTest::addColumn<int>("minuten"); // Ctrl+Up (+1) or Ctrl+Down (-1), so many times
    QTest::addColumn<QString>("na");  // the display after it
    QTest::addColumn<int>("waarschuwingen");
    QTest::addColumn<qint32>("kleur");
    QTest::newRow("a minute more") << 60 << 1 << "10:00" << 0 << Rood;
    QTest::newRow("two less, still above") << 60 << -2 << "07:00" << 0 << Rood;
    QTest::newRow("less, onto the warning time") << 240 << -1 << "05:00" << 1 << Groen;
    QTest::newRow("less, past it") << 270 << -1 << "04:30" << 1 << Groen;
    QTest::newRow("the warning given, less again") << 330 << -1 << "03:30" << 1 << Groen;
    QTest::newRow("back above it") << 330 << 1 << "05:30" << 1 << Rood;
    QTest::newRow("never below 00:00") << 570 << -1 << "00:00" << 1 << Groen;
    QTest::newRow("from 00:00, still warned") << 600 << 1 << "01:00" << 1 << Groen;
}

void TstAvondklok::minuut()
{
    QFETCH(int, tikken);
    QFETCH(int, minuten);
    QFETCH(QString, na);
    QFETCH(int, waarschuwingen);
    QFETCH(qint32, kleur);
    Avondklok k(QStringLiteral("10"), QStringLiteral("5"), QStringLiteral("3"),
                AvondIni(8, 0, "15"));
    frmKlok01 &v = k.v();
    QTest::mouseClick(v.cmdStart, Qt::LeftButton);
    k.Tik(tikken);
    const size_t tonen = k.toon.tonen.size();
    const int timer = v.timKlok->timerId();
    const QString eindeVoor = k.W().einde;
    for (int i = 0; i < std::abs(minuten); ++i)
        QTest::keyClick(v.focusWidget(), minuten > 0 ? Qt::Key_Up : Qt::Key_Down,
                        Qt::ControlModifier);
    // At once on the screen, and published: the room sees it too.
    QCOMPARE(k.scherm->tekst, na);
    QCOMPARE(v.HuidigeWeergave().tekst, na);
    QCOMPARE(k.Scherm(), na);
    QCOMPARE(k.Waarschuwingen(), size_t(waarschuwingen));
    QCOMPARE(v.ToonKleur(), kleur);
    QCOMPARE(k.W().kleur, kleur);
    // The warning of an adjustment sounds over the new time, as its tick's would.
    for (size_t i = tonen; i < k.toon.tonen.size(); ++i) {
        QCOMPARE(k.toon.tonen[i].getekend, na);
        QVERIFY(k.toon.tonen[i].bezig);
    }
    QVERIFY(!QApplication::overrideCursor());
    QCOMPARE(k.Status().contains(QStringLiteral("laatste 5 minuten")), kleur == Groen);
    // The timer runs on as it was: the beat of the ticks is not touched.
    QCOMPARE(v.timKlok->timerId(), timer);
    QVERIFY(v.timKlok->isActive());
    // The expected end moves with the minutes, unless 00:00 stopped them.
    if (tikken < 570)
        QCOMPARE(k.W().einde, QDateTime(k.tijd.nu.date(), QTime::fromString(eindeVoor, u"HH:mm"))
                                  .addSecs(60 * minuten)
                                  .time()
                                  .toString(u"HH:mm"));

    // The ticks go on from there; a warning brought back above comes again.
    const int sec = QTime::fromString(na, u"mm:ss").msecsSinceStartOfDay() / 1000;
    if (sec > 300) {
        k.Tik(sec - 300);
        QCOMPARE(k.Scherm(), QStringLiteral("05:00"));
        QCOMPARE(k.Waarschuwingen(), size_t(waarschuwingen + 1));
        QCOMPARE(v.ToonKleur(), Groen);
    }
    k.TotEinde();
    QCOMPARE(v.Tag, QStringLiteral("2"));
    QCOMPARE(k.Scherm(), QStringLiteral("03:00"));
}

void TstAvondklok::minuutInWisselEnPauze()
{
    Avondklok k(QStringLiteral("1"), QStringLiteral("20"), QStringLiteral("2"),
                AvondIni(3, 1, "10"));
    frmKlok01 &v = k.v();
    QTest::mouseClick(v.cmdStart, Qt::LeftButton);
    k.Tik(61);
    // The break, paused: a minute more, and the time it ends moves with it.
    QCOMPARE(k.Scherm(), QStringLiteral("10:00"));
    QTest::mouseClick(v.cmdPauze, Qt::LeftButton);
    const QString tot = k.Status().section(QStringLiteral(" · "), 1, 1);
    QCOMPARE(tot, QStringLiteral("Pauze tot 20:26"));
    QTest::keyClick(&v, Qt::Key_Up, Qt::ControlModifier);
    QCOMPARE(k.scherm->tekst, QStringLiteral("11:00"));
    QCOMPARE(k.Status().section(QStringLiteral(" · "), 1, 1), QStringLiteral("Pauze tot 20:27"));
    QCOMPARE(v.ToonKleur(), Blauw);
    QVERIFY(!v.timWissel->isActive());
    QTest::mouseClick(v.cmdStart, Qt::LeftButton);
    k.Tik(660);
    QCOMPARE(k.Scherm(), QStringLiteral("00:00"));
    k.Tik();
    QCOMPARE(v.Ronde, 2);

    // A changeover: a minute less, never below 00:00, no warning.
    k.Tik(61);
    QCOMPARE(k.Scherm(), QStringLiteral("02:00"));
    QTest::keyClick(&v, Qt::Key_Down, Qt::ControlModifier);
    QCOMPARE(k.scherm->tekst, QStringLiteral("01:00"));
    QTest::keyClick(&v, Qt::Key_Down, Qt::ControlModifier);
    QTest::keyClick(&v, Qt::Key_Down, Qt::ControlModifier);
    QCOMPARE(k.scherm->tekst, QStringLiteral("00:00"));
    QCOMPARE(v.Seconden, 0);
    QCOMPARE(k.Waarschuwingen(), size_t(0));
    QCOMPARE(v.ToonKleur(), Blauw);
    k.Tik();
    QCOMPARE(v.Ronde, 3);
    QCOMPARE(k.Scherm(), QStringLiteral("01:00"));
}

void TstAvondklok::minuutNietZonderAftellen()
{
    // Idle, stopped, or a round whose time Start could not read: nothing to adjust.
    Avondklok k(QStringLiteral("1"), QStringLiteral("20"), QStringLiteral("0"), QByteArray());
    frmKlok01 &v = k.v();
    const QString tijd = k.Scherm();
    QTest::keyClick(&v, Qt::Key_Up, Qt::ControlModifier);
    QCOMPARE(k.Scherm(), tijd);
    QCOMPARE(v.Seconden, -1);
    QTest::mouseClick(v.cmdStart, Qt::LeftButton);
    QTest::mouseClick(v.cmdStop, Qt::LeftButton);
    QTest::keyClick(&v, Qt::Key_Up, Qt::ControlModifier);
    QCOMPARE(k.Scherm(), QStringLiteral("00:00"));
    QCOMPARE(v.Seconden, 0);
    QTest::mouseClick(v.cmdStart, Qt::LeftButton);
    k.Tik();
    v.txtKlok[0]->setText(QStringLiteral("x"));
    k.Tik();
    QCOMPARE(v.Seconden, -1);
    QVERIFY(v.cmdStart->isEnabled());
    QTest::keyClick(&v, Qt::Key_Up, Qt::ControlModifier);
    QCOMPARE(v.Seconden, -1);
    QCOMPARE(k.Status(), QStringLiteral("Ronde 2 · Gepauzeerd · Totale tijd is geen getal"));
}

void TstAvondklok::toetsenOveral()
{
    // Ctrl+Up and Ctrl+Down wherever the focus is: a text box, an up/down control, a
    // button, the evening's panel.
    Avondklok k(QStringLiteral("45"), QStringLiteral("5"), QStringLiteral("3"), QByteArray());
    frmKlok01 &v = k.v();
    QTest::mouseClick(v.cmdStart, Qt::LeftButton);
    k.Tik(100);
    QTest::keyClick(&v, Qt::Key_F9);
    QVERIFY(v.fraAvond->isVisible());
    qint32 seconden = v.Seconden;
    const int stand[] = {v.vscrKlok[1]->value(), v.vscrAvond[0]->value()};
    const QList<QWidget *> plekken = {v.txtKlok[0],   v.vscrKlok[1],  v.txtHoogte,
                                      v.cmdPauze,     v.picKleur[1],  v.txtAvond[2],
                                      v.vscrAvond[0], v.cmdAvondKlaar};
    for (QWidget *plek : plekken) {
        plek->setFocus();
        QCOMPARE(QApplication::focusWidget(), plek);
        const QString tekst =
            qobject_cast<QLineEdit *>(plek) ? static_cast<QLineEdit *>(plek)->text() : QString();
        QTest::keyClick(plek, Qt::Key_Up, Qt::ControlModifier);
        QVERIFY2(v.Seconden == seconden + 60, qPrintable(plek->objectName()));
        QTest::keyClick(plek, Qt::Key_Down, Qt::ControlModifier);
        QTest::keyClick(plek, Qt::Key_Down, Qt::ControlModifier);
        QVERIFY2(v.Seconden == seconden - 60, qPrintable(plek->objectName()));
        seconden = v.Seconden;
        // The keys are the clock's, not the control's.
        if (auto *vak = qobject_cast<QLineEdit *>(plek))
            QCOMPARE(vak->text(), tekst);
    }
    QCOMPARE(v.vscrKlok[1]->value(), stand[0]);
    QCOMPARE(v.vscrAvond[0]->value(), stand[1]);
}

void TstAvondklok::menu()
{
    Avondklok k(QStringLiteral("45"), QStringLiteral("5"), QStringLiteral("3"),
                AvondIni(8, 0, "15"));
    frmKlok01 &v = k.v();
    const char *const alle[] = {"mnuAvond",      "mnuMinuutErbij", "mnuMinuutEraf",
                                "mnuRondeHoger", "mnuRondeLager",  "mnuRondeEen"};
    const auto ingeschakeld = [&](std::unique_ptr<QMenu> menu) {
        QStringList aan;
        for (const char *naam : alle)
            if (k.Keuze(*menu, naam)->isEnabled())
                aan << QString::fromLatin1(naam);
        return aan;
    };
    // Before the first Start: only the settings.
    QCOMPARE(ingeschakeld(v.MaakMenu()), QStringList{"mnuAvond"});
    {
        const auto menu = v.MaakMenu();
        QVERIFY(k.Keuze(*menu, "mnuMinuutErbij")->text().endsWith(u"\tCtrl+Up"));
        QVERIFY(k.Keuze(*menu, "mnuMinuutEraf")->text().endsWith(u"\tCtrl+Down"));
        QVERIFY(k.Keuze(*menu, "mnuAvond")->text().endsWith(u"\tF9"));
    }

    QTest::mouseClick(v.cmdStart, Qt::LeftButton);
    QCOMPARE(ingeschakeld(v.MaakMenu()), (QStringList{"mnuAvond", "mnuMinuutErbij", "mnuMinuutEraf",
                                                      "mnuRondeHoger", "mnuRondeEen"}));
    k.Keuze(*v.MaakMenu(), "mnuMinuutErbij")->trigger();
    QCOMPARE(k.scherm->tekst, QStringLiteral("46:00"));
    k.Keuze(*v.MaakMenu(), "mnuMinuutEraf")->trigger();
    k.Keuze(*v.MaakMenu(), "mnuMinuutEraf")->trigger();
    QCOMPARE(k.scherm->tekst, QStringLiteral("44:00"));

    // The round number one up, one down, and back to 1 for a new evening.
    k.Keuze(*v.MaakMenu(), "mnuRondeHoger")->trigger();
    k.Keuze(*v.MaakMenu(), "mnuRondeHoger")->trigger();
    QCOMPARE(v.Ronde, 3);
    QVERIFY(k.Status().startsWith(u"Ronde 3 van 8 · einde ca. "));
    k.Keuze(*v.MaakMenu(), "mnuRondeLager")->trigger();
    QCOMPARE(v.Ronde, 2);
    // Set to the last round, this round ends the evening: 44:00 and its 00:00 from
    // 20:15:06.
    for (int i = 0; i < 6; ++i)
        k.Keuze(*v.MaakMenu(), "mnuRondeHoger")->trigger();
    QCOMPARE(k.Status(), QStringLiteral("Ronde 8 van 8 · einde ca. 20:59"));
    k.Keuze(*v.MaakMenu(), "mnuRondeEen")->trigger();
    QCOMPARE(v.Ronde, 1);
    QCOMPARE(ingeschakeld(v.MaakMenu()), (QStringList{"mnuAvond", "mnuMinuutErbij", "mnuMinuutEraf",
                                                      "mnuRondeHoger", "mnuRondeEen"}));
    // And seven rounds more, each with a changeover before it: 02:35:21.
    QCOMPARE(k.Status(), QStringLiteral("Ronde 1 van 8 · einde ca. 02:35"));

    // Stopped: the round number still, no minutes.
    QTest::mouseClick(v.cmdStop, Qt::LeftButton);
    QCOMPARE(ingeschakeld(v.MaakMenu()), (QStringList{"mnuAvond", "mnuRondeHoger", "mnuRondeEen"}));

    // The settings entry shows the panel, checked, and puts it away.
    k.Keuze(*v.MaakMenu(), "mnuAvond")->trigger();
    QVERIFY(v.fraAvond->isVisible());
    QVERIFY(k.Keuze(*v.MaakMenu(), "mnuAvond")->isChecked());
    k.Keuze(*v.MaakMenu(), "mnuAvond")->trigger();
    QVERIFY(v.fraAvond->isHidden());
}

void TstAvondklok::statusregel()
{
    // The line under the display follows the published state; paused and warned it says
    // so in words.
    Avondklok k(QStringLiteral("10"), QStringLiteral("5"), QStringLiteral("3"),
                AvondIni(2, 0, "15"));
    frmKlok01 &v = k.v();
    QVERIFY(v.lblStatus->isVisible());
    QCOMPARE(v.lblStatus->text(), QString());
    const QRect cijfers = v.lblToonTijd->geometry();
    QVERIFY(v.lblStatus->geometry().top() > cijfers.bottom());
    for (QWidget *paneel : {v.fraInstellen, v.fraGeLuid, v.fraWisselen, v.fraKlok, v.fraAlgemeen})
        QVERIFY(v.lblStatus->geometry().bottom() < paneel->geometry().top());

    QList<QString> gezien;
    QObject::connect(&v, &frmKlok01::WeergaveGewijzigd, [&](const Weergave &w) {
        gezien.append(w.status);
        // The label has the state's line by the time any other view has it.
        QCOMPARE(v.lblStatus->text(), w.status);
    });
    QTest::mouseClick(v.cmdStart, Qt::LeftButton);
    k.Tik(300);
    k.W();
    QCOMPARE(v.lblStatus->text(),
             QStringLiteral("Ronde 1 van 2 · laatste 5 minuten · einde ca. 20:38"));
    QTest::mouseClick(v.cmdPauze, Qt::LeftButton);
    k.W();
    QCOMPARE(v.lblStatus->text(),
             QStringLiteral("Ronde 1 van 2 · laatste 5 minuten · Gepauzeerd · einde ca. 20:38"));
    // Paused, the expected end moves on with the time of day.
    k.tijd.nu = k.tijd.nu.addSecs(120);
    v.timVandaag_Timer();
    k.W();
    QCOMPARE(v.lblStatus->text(),
             QStringLiteral("Ronde 1 van 2 · laatste 5 minuten · Gepauzeerd · einde ca. 20:40"));
    QVERIFY(!gezien.isEmpty());
}

void TstAvondklok::paneel()
{
    Avondklok k(QStringLiteral("45"), QStringLiteral("5"), QStringLiteral("3"),
                AvondIni(8, 4, "15"));
    frmKlok01 &v = k.v();
    QVERIFY(v.fraAvond->isHidden());
    QCOMPARE(v.focusWidget(), v.cmdStart);

    // F9 shows it with the focus on its first box; it covers neither the digits, nor the
    // line under them, nor any of the five panels, and stands inside the window.
    QTest::keyClick(&v, Qt::Key_F9);
    QVERIFY(v.fraAvond->isVisible());
    QCOMPARE(v.focusWidget(), v.txtAvond[0]);
    const QRect vlak = v.fraAvond->geometry();
    QVERIFY2(v.rect().contains(vlak), qPrintable(QStringLiteral("%1,%2 %3x%4 in %5x%6")
                                                     .arg(vlak.x())
                                                     .arg(vlak.y())
                                                     .arg(vlak.width())
                                                     .arg(vlak.height())
                                                     .arg(v.width())
                                                     .arg(v.height())));
    for (QWidget *ander :
         {static_cast<QWidget *>(v.lblToonTijd), static_cast<QWidget *>(v.lblStatus),
          static_cast<QWidget *>(v.fraInstellen), static_cast<QWidget *>(v.fraGeLuid),
          static_cast<QWidget *>(v.fraWisselen), static_cast<QWidget *>(v.fraKlok),
          static_cast<QWidget *>(v.fraAlgemeen)})
        QVERIFY2(!vlak.intersects(ander->geometry()), qPrintable(ander->objectName()));
    // The countdown's digits too, once a round runs.
    QTest::mouseClick(v.cmdStart, Qt::LeftButton);
    QVERIFY(!vlak.intersects(v.lblToonTijd->geometry()));
    QCOMPARE(v.fraAvond->geometry(), vlak);
    // Every control of it can be seen whole.
    for (QWidget *w : v.fraAvond->findChildren<QWidget *>())
        QVERIFY2(v.fraAvond->rect().contains(w->geometry()), qPrintable(w->objectName()));

    // Tab goes through its boxes and arrows; Escape puts it away and the focus goes back
    // to the clock's buttons.
    v.txtAvond[0]->setFocus();
    QTest::keyClick(v.focusWidget(), Qt::Key_Tab);
    QCOMPARE(v.focusWidget(), v.vscrAvond[0]);
    QTest::keyClick(v.focusWidget(), Qt::Key_Tab);
    QCOMPARE(v.focusWidget(), v.txtAvond[1]);
    QTest::keyClick(v.focusWidget(), Qt::Key_Escape);
    QVERIFY(v.fraAvond->isHidden());
    QCOMPARE(v.focusWidget(), v.cmdPauze);
    // And with the mouse: the menu shows it, Klaar puts it away.
    k.Keuze(*v.MaakMenu(), "mnuAvond")->trigger();
    QVERIFY(v.fraAvond->isVisible());
    QTest::mouseClick(v.cmdAvondKlaar, Qt::LeftButton);
    QVERIFY(v.fraAvond->isHidden());
    QCOMPARE(v.focusWidget(), v.cmdPauze);
}

void TstAvondklok::paneelKiezers()
{
    // The same arrows and lists as the clock times: rounds 0 to 30, the round the break
    // follows 0 to 30, the break 5 to 60 in steps of 5; round at either end.
    Avondklok k(QStringLiteral("45"), QStringLiteral("5"), QStringLiteral("3"),
                AvondIni(0, 30, "60"));
    frmKlok01 &v = k.v();
    QTest::keyClick(&v, Qt::Key_F9);
    const auto klik = [&](int i, bool boven) {
        Stapper *s = v.vscrAvond[i];
        QTest::mouseClick(s, Qt::LeftButton, {},
                          QPoint(s->width() / 2, boven ? s->height() / 4 : s->height() * 3 / 4));
        return v.txtAvond[i]->text();
    };
    QCOMPARE(v.txtAvond[0]->text(), QStringLiteral("0"));
    QCOMPARE(klik(0, false), QStringLiteral("30"));
    QCOMPARE(klik(0, true), QStringLiteral("0"));
    QCOMPARE(klik(0, true), QStringLiteral("1"));
    QCOMPARE(klik(1, true), QStringLiteral("0"));
    QCOMPARE(klik(1, false), QStringLiteral("30"));
    QCOMPARE(klik(2, true), QStringLiteral("5"));
    QCOMPARE(klik(2, true), QStringLiteral("10"));
    QCOMPARE(klik(2, false), QStringLiteral("5"));
    QCOMPARE(klik(2, false), QStringLiteral("60"));
    // The keyboard: Up and Down on the arrows, typing into the box.
    v.vscrAvond[0]->setFocus();
    QTest::keyClick(v.vscrAvond[0], Qt::Key_Up);
    QCOMPARE(v.txtAvond[0]->text(), QStringLiteral("2"));
    v.txtAvond[2]->setFocus();
    v.txtAvond[2]->selectAll();
    QTest::keyClicks(v.txtAvond[2], QStringLiteral("20"));
    QCOMPARE(v.txtAvond[2]->text(), QStringLiteral("20"));
    // A screen reader names each box and arrows after its label.
    QCOMPARE(v.vscrAvond[1]->accessibleName(), QStringLiteral("Pauze na ronde:"));
    QCOMPARE(v.txtAvond[2]->accessibleName(), QStringLiteral("Pauze in minuten:"));
}

void TstAvondklok::ini()
{
    // Read from [Avond] at start-up, written with the twelve keys at closing; the other
    // lines stay as they were.
    Opstelling o("[Algemeen]\r\nTijd01=45\r\n; een opmerking\r\n[Avond]\r\nRondes=8\r\n"
                 "PauzeNaRonde=4\r\nPauze=15\r\nAnders=ja\r\n[Zaal]\r\nX=1\r\n");
    frmKlok01 &v = o.Toon();
    QCOMPARE(v.txtAvond[0]->text(), QStringLiteral("8"));
    QCOMPARE(v.txtAvond[1]->text(), QStringLiteral("4"));
    QCOMPARE(v.txtAvond[2]->text(), QStringLiteral("15"));
    QCOMPARE(v.vscrAvond[0]->value(), 22);
    QCOMPARE(v.vscrAvond[2]->value(), 9);
    v.txtAvond[0]->setText(QStringLiteral("6"));
    v.txtAvond[2]->setText(QStringLiteral(""));
    v.cmdSluiten_Click();
    const QByteArray ini = o.Ini();
    QVERIFY2(ini.contains("\r\n[Avond]\r\nRondes=6\r\nPauzeNaRonde=4\r\nPauze=\r\nAnders=ja\r\n"
                          "[Zaal]\r\nX=1\r\n"),
             ini.constData());
    QVERIFY(ini.contains("\r\n; een opmerking\r\n"));
    QVERIFY(ini.startsWith("[Algemeen]\r\nTijd01=45\r\n"));

    // Without the section: no number of rounds, no break, and a break of 15 minutes
    // once one is set; a key is written once the operator sets it, and not before, and
    // the keys not set are left out.
    Opstelling leeg("[Algemeen]\r\nTijd01=45\r\n");
    frmKlok01 &w = leeg.Toon();
    QCOMPARE(w.txtAvond[0]->text(), QStringLiteral("0"));
    QCOMPARE(w.txtAvond[1]->text(), QStringLiteral("0"));
    QCOMPARE(w.txtAvond[2]->text(), QStringLiteral("15"));
    QCOMPARE(w.vscrAvond[2]->value(), 9);
    w.cmdSluiten_Click();
    QVERIFY(!leeg.Ini().contains("Avond"));
    w.txtAvond[2]->setText(QStringLiteral("20"));
    w.cmdSluiten_Click();
    QVERIFY(leeg.Ini().endsWith("Wissel03=5\r\n[Avond]\r\nPauze=20\r\n"));
    // Set back to none, the key stays, as it holds what the operator chose.
    w.txtAvond[2]->setText(QString());
    w.cmdSluiten_Click();
    QVERIFY(leeg.Ini().endsWith("Wissel03=5\r\n[Avond]\r\nPauze=\r\n"));

    // A key without a value is read as no key: the break's length its default again.
    Opstelling zonder("[Avond]\r\nRondes=\r\nPauze=\r\n");
    frmKlok01 &z = zonder.Toon();
    QCOMPARE(z.txtAvond[0]->text(), QStringLiteral("0"));
    QCOMPARE(z.txtAvond[2]->text(), QStringLiteral("15"));
}

void TstAvondklok::pauzeZonderAvondsectie()
{
    // A klok.ini from before the evening's settings; the operator sets three rounds and a
    // break after the first in the panel, and the break lasts its default quarter.
    Avondklok k(QStringLiteral("1"), QStringLiteral("20"), QStringLiteral("1"), QByteArray());
    frmKlok01 &v = k.v();
    QVERIFY(!k.Ini().contains("Avond"));
    QTest::keyClick(&v, Qt::Key_F9);
    for (const auto &[vak, tekst] :
         {std::pair{v.txtAvond[0], "3"}, std::pair{v.txtAvond[1], "1"}}) {
        vak->setFocus();
        vak->selectAll();
        QTest::keyClicks(vak, QString::fromLatin1(tekst));
    }
    QTest::mouseClick(v.cmdStart, Qt::LeftButton);
    k.Tik(61);
    QVERIFY(k.W().pauze);
    QCOMPARE(v.Seconden, 900);
    QCOMPARE(k.Scherm(), QStringLiteral("15:00"));
    // 20:16:07 now: its 00:00 passes at 20:31:07.
    QVERIFY2(k.Status().startsWith(u"Ronde 1 van 3 · Pauze tot 20:31"), qPrintable(k.Status()));
    k.Tik(900);
    QCOMPARE(v.Ronde, 1);
    k.Tik();
    QCOMPARE(v.Ronde, 2);
}

void TstAvondklok::geenWaarschuwing_data()
{
    QTest::addColumn<QString>("ronde");
    QTest::addColumn<QString>("waarschuw");
    QTest::addColumn<bool>("nooit");
    QTest::newRow("7 and 7") << "7"
                             << "7" << true;
    QTest::newRow("the warning above") << "7"
                                       << "9" << true;
    QTest::newRow("fractions alike") << "1.5"
                                     << "1.5" << true;
    QTest::newRow("below") << "45"
                           << "5" << false;
    QTest::newRow("a second below") << "7"
                                    << "6.99" << false;
    QTest::newRow("the round time no number") << "x"
                                              << "9" << false;
}

void TstAvondklok::geenWaarschuwing()
{
    QFETCH(QString, ronde);
    QFETCH(QString, waarschuw);
    QFETCH(bool, nooit);
    Avondklok k(QStringLiteral("45"), QStringLiteral("5"), QStringLiteral("3"), QByteArray());
    frmKlok01 &v = k.v();
    QTest::keyClick(&v, Qt::Key_F9);
    auto *let = v.fraAvond->findChild<QLabel *>(QStringLiteral("lblGeenWaarschuwing"));
    QVERIFY(let);
    QCOMPARE(let->text(), QString());
    // Typed as the operator types, the round time first, then the warning time; and the
    // other way round.
    const auto typ = [](QLineEdit *vak, const QString &tekst) {
        vak->setFocus();
        vak->selectAll();
        QTest::keyClicks(vak, tekst);
    };
    const QString tekst =
        nooit ? QStringLiteral("geen waarschuwing: waarschuwtijd ≥ rondetijd") : QString();
    typ(v.txtKlok[0], ronde);
    typ(v.txtKlok[1], waarschuw);
    QCOMPARE(let->text(), tekst);
    typ(v.txtKlok[0], QStringLiteral("45"));
    QCOMPARE(let->text(), QString());
    typ(v.txtKlok[0], ronde);
    QCOMPARE(let->text(), tekst);
    // Beside the boxes, whole, on the panel.
    QVERIFY(let->isVisible());
    QVERIFY(v.fraAvond->rect().contains(let->geometry()));
    if (nooit)
        QVERIFY2(let->width() >= let->sizeHint().width(),
                 qPrintable(QString::number(let->width())));
    for (QWidget *ander :
         {static_cast<QWidget *>(v.txtAvond[0]), static_cast<QWidget *>(v.vscrAvond[1]),
          static_cast<QWidget *>(v.cmdAvondKlaar)})
        QVERIFY(!let->geometry().intersects(ander->geometry()));
}

void TstAvondklok::rondetijdGeenGetal()
{
    // "1,5" under English regional settings is no number: Start says why in the status
    // line, and takes the operator to the box with its text selected.
    const QLocale eerder;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    Avondklok k(QStringLiteral("1,5"), QStringLiteral("20"), QStringLiteral("1"), QByteArray());
    frmKlok01 &v = k.v();
    QTest::mouseClick(v.cmdStart, Qt::LeftButton);
    QLocale::setDefault(eerder);
    QCOMPARE(k.Status(), QStringLiteral("Totale tijd is geen getal"));
    QCOMPARE(v.lblStatus->text(), QStringLiteral("Totale tijd is geen getal"));
    QCOMPARE(v.focusWidget(), v.txtKlok[0]);
    QCOMPARE(v.txtKlok[0]->selectedText(), QStringLiteral("1,5"));
    QVERIFY(!v.timKlok->isActive());
    QCOMPARE(v.Ronde, 0);
    QVERIFY(v.cmdStart->isEnabled());
    // Mended, Start begins the round and the reason is gone.
    QTest::keyClicks(v.txtKlok[0], QStringLiteral("1"));
    QTest::mouseClick(v.cmdStart, Qt::LeftButton);
    QCOMPARE(k.Status(), QStringLiteral("Ronde 1"));

    // At a changeover's end: the round stands, and the line says why.
    k.Tik(61);
    v.txtKlok[0]->setText(QStringLiteral("x"));
    k.Tik(61);
    QCOMPARE(v.Ronde, 2);
    QCOMPARE(k.Status(), QStringLiteral("Ronde 2 · Gepauzeerd · Totale tijd is geen getal"));
    QCOMPARE(v.focusWidget(), v.txtKlok[0]);
    // Stop ends the wait for a round time, and the reason with it.
    QTest::mouseClick(v.cmdStop, Qt::LeftButton);
    QCOMPARE(k.Status(), QStringLiteral("Ronde 2"));
}

void TstAvondklok::eindeMetSignalen()
{
    // The longest signals of the lists: 20 tones of 1.5 s, the warning and the changeover
    // alike. Eight rounds of 10 minutes, a warning at 5, changeovers of 3 and a break of
    // 15 after round 4, from 20:15:06. Without the signals: 22:08.
    Avondklok k(QStringLiteral("10"), QStringLiteral("5"), QStringLiteral("3"),
                AvondIni(8, 4, "15"));
    frmKlok01 &v = k.v();
    for (QLineEdit *vak : {v.txtHerhaal, v.txtHerhaalWissel})
        vak->setText(QStringLiteral("20"));
    for (QLineEdit *vak : {v.txtDuur, v.txtDuurWissel})
        vak->setText(QStringLiteral("1500"));
    QTest::mouseClick(v.cmdStart, Qt::LeftButton);
    // Every round 601 s, its warning holding it 29 s (the tick after it catches one up),
    // and its changeover signal 30; six changeovers of 181 s and the break of 901, each
    // ended by a signal: 7477 s, 22:19:43.
    QCOMPARE(k.W().einde, QStringLiteral("22:19"));
    // Once this round's warning has sounded, it is no longer to come: 300 ticks on, and
    // the 29 s it held the round up the test's clock did not see pass, 22:19:14.
    k.Tik(300);
    QCOMPARE(k.Tellen(880), size_t(20));
    QCOMPARE(k.tijd.nu.time(), QTime(20, 20, 6));
    QCOMPARE(k.W().einde, QStringLiteral("22:19"));
}

void TstAvondklok::aanvang_data()
{
    // From 20:15:06 with the start time 20:16, a script of what happens: "+S" S seconds
    // pass and the time of day ticks (if it runs), "+SxN" so N times; "~S" the wall clock
    // is set S seconds on (back, when negative) between two ticks; "schot" the last
    // second's timer runs out, its time passing; "tik" one tick however things stand;
    // Start, Stop and Sluit. Then when round 1 began by the wall clock, if it did.
    QTest::addColumn<QString>("aanvang");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("begonnen");
    QTest::newRow("the wait, then round 1 by itself") << "20:16"
                                                      << "+1x54"
                                                      << "20:16:00.000";
    QTest::newRow("the ticks off the second: the last one timed to the moment")
        << "20:16"
        << "~0.4 +1x53 schot"
        << "20:16:00.000";
    QTest::newRow("not before the time") << "20:16"
                                         << "~0.4 +1x53"
                                         << "";
    QTest::newRow("a Start before it begins at once") << "20:16"
                                                      << "+1x10 Start"
                                                      << "20:15:16.000";
    QTest::newRow("Stop before it calls the wait off") << "20:16"
                                                       << "+1x10 Stop +1x120"
                                                       << "";
    QTest::newRow("closing before it") << "20:16"
                                       << "+1x10 Sluit tik ~120 tik schot"
                                       << "";
    QTest::newRow("a time already past") << "20:15"
                                         << "+1x120"
                                         << "";
    QTest::newRow("the time of a minute ago is not tomorrow's") << "20:14"
                                                                << "~86000 tik"
                                                                << "";
    QTest::newRow("the clock set on past it: at the next tick") << "20:16"
                                                                << "+1x10 ~120 +1"
                                                                << "20:17:17.000";
    QTest::newRow("the clock set back: the wait grows") << "20:16"
                                                        << "+1x10 ~-600 +1x643"
                                                        << "";
    QTest::newRow("the clock set back, then the time comes") << "20:16"
                                                             << "+1x10 ~-600 +1x644"
                                                             << "20:16:00.000";
    QTest::newRow("the clock set back within the last second") << "20:16"
                                                               << "~0.4 +1x53 ~-300 schot +1x300"
                                                               << "20:16:00.000";
    QTest::newRow("the clock set on within the last second: half a second late")
        << "20:16"
        << "~0.4 +1x53 ~0.5 schot"
        << "20:16:00.500";
    QTest::newRow("the box emptied") << "20:16"
                                     << "+1x10 leeg +1x120"
                                     << "";
}

void TstAvondklok::aanvang()
{
    QFETCH(QString, aanvang);
    QFETCH(QString, script);
    QFETCH(QString, begonnen);
    Avondklok k(QStringLiteral("45"), QStringLiteral("5"), QStringLiteral("3"),
                "[Avond]\r\nAanvang=" + aanvang.toLatin1() + "\r\n");
    frmKlok01 &v = k.v();
    QString gezien;
    const auto kijk = [&] {
        if (gezien.isEmpty() && v.Ronde == 1)
            gezien = k.tijd.nu.time().toString(QStringLiteral("HH:mm:ss.zzz"));
    };
    const auto tik = [&] {
        v.timActueleTijd_Timer();
        kijk();
    };
    for (const QString &stap : script.split(u' ')) {
        if (stap.startsWith(u'+')) {
            const QStringList delen = stap.mid(1).split(u'x');
            const int n = delen.size() > 1 ? delen[1].toInt() : 1;
            for (int i = 0; i < n; ++i) {
                k.tijd.nu = k.tijd.nu.addMSecs(qint64(delen[0].toDouble() * 1000));
                if (v.timActueleTijd->isActive())
                    tik();
            }
        } else if (stap.startsWith(u'~')) {
            k.tijd.nu = k.tijd.nu.addMSecs(qint64(stap.mid(1).toDouble() * 1000));
        } else if (stap == u"schot") {
            if (v.timAanvang->isActive()) {
                QVERIFY(v.timAanvang->isSingleShot());
                QVERIFY(v.timAanvang->interval() <= 1000);
                k.tijd.nu = k.tijd.nu.addMSecs(v.timAanvang->interval());
                v.timAanvang_Timer();
                kijk();
            }
        } else if (stap == u"tik") {
            tik();
        } else if (stap == u"Start") {
            QTest::mouseClick(v.cmdStart, Qt::LeftButton);
            kijk();
        } else if (stap == u"Stop") {
            QVERIFY(v.cmdStop->isEnabled());
            QTest::mouseClick(v.cmdStop, Qt::LeftButton);
            QCOMPARE(k.W().stand, Weergave::Stand::Tijd);
            QVERIFY(!v.cmdStop->isEnabled());
        } else if (stap == u"Sluit") {
            v.cmdSluiten_Click();
        } else if (stap == u"leeg") {
            v.txtAanvang->clear();
        } else {
            QFAIL(qPrintable(stap));
        }
        if (!gezien.isEmpty())
            break;
    }
    QCOMPARE(gezien, begonnen);
    if (!begonnen.isEmpty()) {
        // As a Start begins it: the round's time, colour and timer, the buttons.
        QCOMPARE(k.Scherm(), QStringLiteral("45:00"));
        QCOMPARE(v.ToonKleur(), Rood);
        QVERIFY(v.timKlok->isActive());
        QVERIFY(!v.timActueleTijd->isActive());
        QVERIFY(v.cmdPauze->isEnabled());
        QVERIFY(v.cmdStop->isEnabled());
        QCOMPARE(k.W().stand, Weergave::Stand::Loopt);
        QCOMPARE(k.Status(), QStringLiteral("Ronde 1"));
    } else {
        QCOMPARE(v.Ronde, 0);
    }
    QVERIFY(k.W().aanvang.isEmpty() == !k.Status().startsWith(u"Aanvang"));
    // Once begun or called off, nothing waits any more.
    if (!k.Status().startsWith(u"Aanvang"))
        QVERIFY(!v.timAanvang->isActive());
}

void TstAvondklok::aanvangTelAf()
{
    // 29:54 before the start: every view counts down; the room's window large.
    Avondklok k(QStringLiteral("45"), QStringLiteral("5"), QStringLiteral("3"),
                AvondIni(8, 4, "15") + "Aanvang=20:45\r\n");
    frmKlok01 &v = k.v();
    QCOMPARE(v.txtAanvang->text(), QStringLiteral("20:45"));
    QCOMPARE(k.W().aanvang, QStringLiteral("20:45"));
    QCOMPARE(k.W().nog, QStringLiteral("29:54"));
    QCOMPARE(k.W().stand, Weergave::Stand::Tijd);
    QCOMPARE(k.Status(), QStringLiteral("Aanvang 20:45 · nog 29:54"));
    QCOMPARE(v.lblStatus->text(), QStringLiteral("Aanvang 20:45 · nog 29:54"));
    QCOMPARE(k.Scherm(), QStringLiteral("20:15:06"));
    // Only Start and Stop to press: Stop calls the wait off.
    QVERIFY(v.cmdStart->isEnabled());
    QVERIFY(!v.cmdPauze->isEnabled());
    QVERIFY(v.cmdStop->isEnabled());
    frmZaal zaal(QStringLiteral("zaal"));
    zaal.resize(1280, 720);
    QObject::connect(&v, &frmKlok01::WeergaveGewijzigd, &zaal, &frmZaal::Volg);
    zaal.Volg(k.W());
    QCOMPARE(zaal.lblZaalTijd->text(), QStringLiteral("29:54"));
    QCOMPARE(zaal.lblZaalStatus->text(), QStringLiteral("Aanvang 20:45"));
    QVERIFY(zaal.lblZaalTijd->font().pixelSize() > 4 * zaal.lblZaalStatus->font().pixelSize());

    // A second later, 29:53, on the time of day's own tick.
    k.tijd.nu = k.tijd.nu.addSecs(1);
    v.timVandaag_Timer();
    v.timActueleTijd_Timer();
    QCOMPARE(k.Status(), QStringLiteral("Aanvang 20:45 · nog 29:53"));
    QCOMPARE(zaal.lblZaalTijd->text(), QStringLiteral("29:53"));
    QVERIFY(zaal.lblZaalRegel->text().endsWith(u"20:15:07"));
    // Over an hour ahead: hours too.
    v.txtAanvang->setText(QStringLiteral("21:45"));
    QCOMPARE(k.W().nog, QStringLiteral("1:29:53"));
    // A time that is no time is none.
    v.txtAanvang->setText(QStringLiteral("25:10"));
    QCOMPARE(k.Status(), QString());
    QCOMPARE(zaal.lblZaalTijd->text(), QStringLiteral("20:15:07"));
    QVERIFY(!v.cmdStop->isEnabled());
    v.txtAanvang->setText(QStringLiteral("20:45"));
    QCOMPARE(k.W().nog, QStringLiteral("29:53"));

    // At the time: round 1 with its signals and colour as a Start gives them, the screen
    // kept awake, and the room sees the round.
    k.tijd.nu = QDateTime(k.tijd.nu.date(), QTime(20, 45));
    v.timActueleTijd_Timer();
    QCOMPARE(v.Ronde, 1);
    QCOMPARE(k.Scherm(), QStringLiteral("45:00"));
    QVERIFY(v.timKlok->isActive());
    QCOMPARE(k.Status(), QStringLiteral("Ronde 1 van 8 · einde ca. 03:18"));
    QCOMPARE(zaal.lblZaalTijd->text(), QStringLiteral("45:00"));
    QCOMPARE(zaal.lblZaalStatus->text(), QStringLiteral("Ronde 1 van 8"));
    QCOMPARE(v.focusWidget(), v.cmdPauze);
    k.Tik(2400);
    QCOMPARE(k.Waarschuwingen(), size_t(1));
    // A time set while the evening runs is kept for the next, and not waited for now.
    v.txtAanvang->setText(QStringLiteral("23:00"));
    QVERIFY(!k.Status().startsWith(u"Aanvang"));
    QVERIFY(k.W().aanvang.isEmpty());
}

void TstAvondklok::aanvangVoorbij()
{
    // Started by hand before the start time, an evening of one round of a minute is over
    // long before it: the time comes and goes, and no second evening begins.
    Avondklok k(QStringLiteral("1"), QStringLiteral("20"), QStringLiteral("1"),
                AvondIni(1, 0, "15") + "Aanvang=20:45\r\n");
    frmKlok01 &v = k.v();
    QVERIFY(k.Status().startsWith(u"Aanvang 20:45 · nog "));
    QTest::mouseClick(v.cmdStart, Qt::LeftButton);
    QCOMPARE(v.Ronde, 1);
    k.Tik(61);
    QCOMPARE(k.Status(), QStringLiteral("Einde van de avond"));
    QVERIFY(!v.cmdStop->isEnabled());
    for (int i = 0; i < 3600; ++i) {
        k.tijd.nu = k.tijd.nu.addSecs(1);
        v.timActueleTijd_Timer();
    }
    QCOMPARE(v.Ronde, 0);
    QCOMPARE(k.Status(), QStringLiteral("Einde van de avond"));
}

void TstAvondklok::aanvangIni()
{
    // Kept in [Avond] with the other keys' lines as they were; a file without it stays
    // so until a time is set.
    Opstelling o("[Avond]\r\nRondes=8\r\n; de opening\r\nAanvang= 19:45\r\n[Zaal]\r\nX=1\r\n");
    frmKlok01 &v = o.Toon();
    QCOMPARE(v.txtAanvang->text(), QStringLiteral("19:45"));
    v.cmdSluiten_Click();
    QVERIFY2(o.Ini().contains("Rondes=8\r\n; de opening\r\nAanvang= 19:45\r\n"),
             o.Ini().constData());
    v.txtAanvang->setText(QStringLiteral("20:00"));
    v.cmdSluiten_Click();
    QVERIFY2(o.Ini().contains("; de opening\r\nAanvang=20:00\r\n"), o.Ini().constData());

    Opstelling leeg("[Algemeen]\r\nTijd01=45\r\n");
    frmKlok01 &w = leeg.Toon();
    QCOMPARE(w.txtAanvang->text(), QString());
    w.cmdSluiten_Click();
    QVERIFY(!leeg.Ini().contains("Avond"));
    w.txtAanvang->setText(QStringLiteral("19:45"));
    w.cmdSluiten_Click();
    QVERIFY2(leeg.Ini().endsWith("[Avond]\r\nAanvang=19:45\r\n"), leeg.Ini().constData());
}

void TstAvondklok::berichtLaatsteRonde()
{
    // klok.ini's message of the last round comes by itself when that round begins, in the
    // place of what the operator typed; the evening's end takes it away, but not one the
    // operator typed after it. The key is only read, and no message is kept in klok.ini.
    const QByteArray regel = "BerichtLaatsteRonde= Laatste ronde \xe2\x80\x93 succes! \r\n";
    Avondklok k(QStringLiteral("1"), QStringLiteral("0.5"), QStringLiteral("0"),
                AvondIni(3, 0, "15") + regel);
    frmKlok01 &v = k.v();
    const QString laatste = QStringLiteral("Laatste ronde – succes!");
    const auto typ = [&](const QString &tekst) {
        QTest::keyClick(&v, Qt::Key_F8);
        auto *box = v.findChild<frmBericht *>();
        QVERIFY(box);
        // It opens with the message there is, all of it selected.
        QCOMPARE(box->txtBericht->selectedText(), v.Bericht());
        if (tekst.isEmpty())
            QTest::keyClick(box->txtBericht, Qt::Key_Backspace);
        QTest::keyClicks(box->txtBericht, tekst);
        QTest::keyClick(box->txtBericht, Qt::Key_Return);
        QVERIFY(box->isHidden());
    };

    for (int avond = 1; avond <= 2; ++avond) {
        QTest::mouseClick(v.cmdStart, Qt::LeftButton);
        QCOMPARE(v.Ronde, 1);
        QCOMPARE(k.W().bericht, QString());
        typ(QStringLiteral("Koffie staat klaar"));
        QCOMPARE(k.W().bericht, QStringLiteral("Koffie staat klaar"));
        // A round of 60 ticks ends on the 61st, the changeover of none on the next.
        k.Tik(62);
        QCOMPARE(v.Ronde, 2);
        QCOMPARE(k.W().bericht, QStringLiteral("Koffie staat klaar"));
        k.Tik(62);
        QCOMPARE(v.Ronde, 3);
        QCOMPARE(k.W().bericht, laatste);
        QCOMPARE(v.lblBericht->text(), QStringLiteral("Bericht aan de zaal: ") + laatste);
        // A Stop and a Start within the round do not begin it again.
        QTest::mouseClick(v.cmdStop, Qt::LeftButton);
        if (avond == 1) {
            typ(QString());
            QCOMPARE(k.W().bericht, QString());
        }
        QTest::mouseClick(v.cmdStart, Qt::LeftButton);
        QCOMPARE(k.W().bericht, avond == 1 ? QString() : laatste);
        if (avond == 2)
            typ(QStringLiteral("Scores invoeren"));
        k.Tik();
        QCOMPARE(v.Ronde, 0);
        QCOMPARE(k.Status(), QStringLiteral("Einde van de avond"));
        QCOMPARE(k.W().bericht, avond == 1 ? QString() : QStringLiteral("Scores invoeren"));
    }
    // The last round's message again, at its round, and gone at the end.
    typ(QString());
    QTest::mouseClick(v.cmdStart, Qt::LeftButton);
    k.Tik(124);
    QCOMPARE(v.Ronde, 3);
    QCOMPARE(k.W().bericht, laatste);
    k.Tik(61);
    QCOMPARE(v.Ronde, 0);
    QCOMPARE(k.W().bericht, QString());

    typ(QStringLiteral("Tot volgende week"));
    v.cmdSluiten_Click();
    const QByteArray ini = k.Ini();
    QVERIFY2(ini.contains("\r\n" + regel), ini.constData());
    QVERIFY(!ini.contains("volgende week"));
    QVERIFY(!ini.contains("Koffie"));
}

int main(int argc, char *argv[])
{
    // The smallest screen the evening's panel is made for, unless another is asked for.
    QTemporaryDir map;
    const QByteArray scherm = qEnvironmentVariableIsSet("KLOK_SCHERM")
                                  ? qgetenv("KLOK_SCHERM")
                                  : QByteArrayLiteral("1366x768");
    ZetOffscreenScherm(scherm, map);
    QApplication app(argc, argv);
    TstAvondklok test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_avondklok.moc"
