// The running clock: rounds, warnings, changeovers, Pause and Stop, and the signals.
// Time is stepped by calling the tick handlers; the tone generator records what the
// operator saw while each tone sounded.

#include "Opstelling.h"
#include "engine/Wakkerhouder.h"
#include "store/Basrhrklok.h"
#include "window/frmKlok01.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

namespace
{

constexpr qint32 Rood = 255, Groen = 65280, Blauw = 16711680;

// Warning signal: 2 tones of 100 ms at 880 Hz; changeover signal: 5 of 50 ms at 440 Hz
// (the repeat count that every start of the program gives it).
struct Klok : Opstelling {
    Klok(const QString &ronde, const QString &waarschuw, const QString &wissel)
        : Opstelling("[Algemeen]\nKleuren01=255\nKleuren02=65280\nKleuren03=16711680\n"
                     "Duur01=100\nDuur02=880\nDuur03=2\n"
                     "Wissel01=50\nWissel02=440\n")
    {
        Toon();
        venster->txtKlok[0]->setText(ronde);
        venster->txtKlok[1]->setText(waarschuw);
        venster->txtKlok[2]->setText(wissel);
    }

    frmKlok01 &v() { return *venster; }
    QString Scherm() const { return venster->lblToonTijd->text(); }

    // n ticks of whichever countdown runs, as its timer would give them. No tick leaves
    // its time to the event loop: when it returns, the display has painted it.
    void Tik(int n = 1)
    {
        for (int i = 0; i < n; ++i) {
            Opstelling::Tik();
            // Only up to a first failure, which a loop of ticks would repeat.
            if (QTest::currentTestFailed())
                return;
            QCOMPARE(scherm->tekst, Scherm());
        }
    }

    size_t Waarschuwingen() const { return Tellen(880); }
    size_t Wisselsignalen() const { return Tellen(440) / 5; }
    size_t Tellen(qint32 hoogte) const
    {
        return size_t(std::count_if(toon.tonen.begin(), toon.tonen.end(),
                                    [hoogte](const Opname &t) { return t.hoogte == hoogte; }));
    }
};

// Records what the window asks of the screen, in order.
class NepWakkerhouder final : public Wakkerhouder
{
public:
    void Houd() override { verzoeken << QStringLiteral("houd"); }
    void LaatLos() override { verzoeken << QStringLiteral("los"); }
    QStringList verzoeken;
};

} // namespace

class TstKlok : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void volleCyclus();
    void waarschuwing_data();
    void waarschuwing();
    void wisseltijd_data();
    void wisseltijd();
    void rondeGepauzeerd();
    void wisselGepauzeerd();
    void stop_data();
    void stop();
    void klikTijdensSignaal();
    void waardenTijdensRonde();
    void rondetijdOngeldigNaWissel();
    void signaal_data();
    void signaal();
    void signaalLeestElkeToon();
    void probeerknoppen();
    void schermWakker_data();
    void schermWakker();
    void publicatie();
};

void TstKlok::volleCyclus()
{
    Klok k(QStringLiteral("45"), QStringLiteral("5"), QStringLiteral("3"));
    frmKlok01 &v = k.v();
    QTest::mouseClick(v.cmdStart, Qt::LeftButton);
    QCOMPARE(k.Scherm(), QStringLiteral("45:00"));
    QCOMPARE(v.Tag, QStringLiteral("0"));

    k.Tik();
    QCOMPARE(v.Tag, QStringLiteral("1"));
    QCOMPARE(k.Scherm(), QStringLiteral("44:59"));
    k.Tik(2400 - 2);
    QCOMPARE(k.Scherm(), QStringLiteral("05:01"));
    QVERIFY(k.toon.tonen.empty());
    QCOMPARE(v.ToonKleur(), Rood);

    // The tick that shows 05:00 warns, with 05:00 already on screen in the round colour
    // under the busy pointer; the warning colour follows the signal.
    k.Tik();
    QCOMPARE(k.Scherm(), QStringLiteral("05:00"));
    QCOMPARE(k.toon.tonen.size(), size_t(2));
    for (const Opname &t : k.toon.tonen) {
        QCOMPARE(t.hoogte, 880);
        QCOMPARE(t.duur, 100);
        QCOMPARE(t.scherm, QStringLiteral("05:00"));
        QCOMPARE(t.kleur, Rood);
        QCOMPARE(t.getekend, QStringLiteral("05:00"));
        QCOMPARE(t.getekendKleur, Rood);
        QVERIFY(t.bezig);
        QCOMPARE(t.timers, (QStringList{"timKlok", "timVandaag"}));
    }
    QCOMPARE(v.ToonKleur(), Groen);
    QVERIFY(!QApplication::overrideCursor());

    k.Tik(299);
    QCOMPARE(k.Scherm(), QStringLiteral("00:01"));
    k.Tik();
    QCOMPARE(k.Scherm(), QStringLiteral("00:00"));
    QCOMPARE(k.Wisselsignalen(), size_t(0));
    QVERIFY(v.timKlok->isActive());

    // The round ends one tick after 00:00: 00:00 stays on screen while the changeover
    // signal sounds, with no countdown running, then the changeover shows in its colour.
    k.Tik();
    QCOMPARE(k.Wisselsignalen(), size_t(1));
    for (size_t i = 2; i < 7; ++i) {
        QCOMPARE(k.toon.tonen[i].scherm, QStringLiteral("00:00"));
        QCOMPARE(k.toon.tonen[i].kleur, Groen);
        QCOMPARE(k.toon.tonen[i].getekend, QStringLiteral("00:00"));
        QCOMPARE(k.toon.tonen[i].getekendKleur, Groen);
        QVERIFY(k.toon.tonen[i].bezig);
        QCOMPARE(k.toon.tonen[i].timers, QStringList{"timVandaag"});
    }
    QCOMPARE(k.Scherm(), QStringLiteral("03:00"));
    QCOMPARE(v.ToonKleur(), Blauw);
    QCOMPARE(v.Tag, QStringLiteral("2"));
    QCOMPARE(v.Seconden, 180);
    QVERIFY(!v.timKlok->isActive());
    QVERIFY(v.timWissel->isActive());
    QVERIFY(!v.cmdStart->isEnabled());
    QVERIFY(v.cmdPauze->isEnabled());
    QVERIFY(v.cmdStop->isEnabled());

    k.Tik();
    QCOMPARE(k.Scherm(), QStringLiteral("02:59"));
    k.Tik(179);
    QCOMPARE(k.Scherm(), QStringLiteral("00:00"));
    QCOMPARE(k.Wisselsignalen(), size_t(1));

    // The changeover ends one tick after 00:00 and the next round starts by itself.
    k.Tik();
    QCOMPARE(k.Wisselsignalen(), size_t(2));
    for (size_t i = 7; i < 12; ++i) {
        QCOMPARE(k.toon.tonen[i].scherm, QStringLiteral("00:00"));
        QCOMPARE(k.toon.tonen[i].kleur, Blauw);
        QCOMPARE(k.toon.tonen[i].getekend, QStringLiteral("00:00"));
        QCOMPARE(k.toon.tonen[i].getekendKleur, Blauw);
        QVERIFY(k.toon.tonen[i].bezig);
        QCOMPARE(k.toon.tonen[i].timers, QStringList{"timVandaag"});
    }
    QCOMPARE(k.Scherm(), QStringLiteral("45:00"));
    QCOMPARE(v.ToonKleur(), Rood);
    QCOMPARE(v.Tag, QStringLiteral("1"));
    QCOMPARE(v.Seconden, 2700);
    QVERIFY(v.timKlok->isActive());
    QVERIFY(!v.timWissel->isActive());
    QCOMPARE(v.focusWidget(), v.cmdPauze);
    QVERIFY(!QApplication::overrideCursor());

    // The second round warns again at 05:00.
    k.Tik(2400);
    QCOMPARE(k.Scherm(), QStringLiteral("05:00"));
    QCOMPARE(k.Waarschuwingen(), size_t(4));
}

void TstKlok::waarschuwing_data()
{
    QTest::addColumn<QString>("ronde");
    QTest::addColumn<QString>("waarschuw");
    QTest::addColumn<QString>("waarschuwScherm"); // empty: no warning in the round
    QTest::newRow("warning 0 at 00:00") << "2"
                                        << "0"
                                        << "00:00";
    QTest::newRow("equal to the round") << "2"
                                        << "2"
                                        << "";
    QTest::newRow("beyond the round") << "2"
                                      << "3"
                                      << "";
    QTest::newRow("fraction 2.5") << "3"
                                  << "2.5"
                                  << "02:30";
    QTest::newRow("comma reads up to the comma") << "3"
                                                 << "2,5"
                                                 << "02:00";
    QTest::newRow("empty reads as 0") << "1"
                                      << ""
                                      << "00:00";
    QTest::newRow("letters read as 0") << "1"
                                       << "x"
                                       << "00:00";
    QTest::newRow("blanks ignored") << "3"
                                    << " 1 "
                                    << "01:00";
    QTest::newRow("negative never reached") << "1"
                                            << "-1"
                                            << "";
}

void TstKlok::waarschuwing()
{
    QFETCH(QString, ronde);
    QFETCH(QString, waarschuw);
    QFETCH(QString, waarschuwScherm);
    Klok k(ronde, waarschuw, QStringLiteral("1"));
    QTest::mouseClick(k.v().cmdStart, Qt::LeftButton);
    while (k.v().timKlok->isActive())
        k.Tik();
    if (waarschuwScherm.isEmpty()) {
        QCOMPARE(k.Waarschuwingen(), size_t(0));
    } else {
        QCOMPARE(k.Waarschuwingen(), size_t(2));
        QCOMPARE(k.toon.tonen.front().scherm, waarschuwScherm);
    }
    // Whatever the warning did, the round ended with one changeover signal.
    QCOMPARE(k.Wisselsignalen(), size_t(1));
    QCOMPARE(k.v().Tag, QStringLiteral("2"));
}

void TstKlok::wisseltijd_data()
{
    QTest::addColumn<QString>("wissel");
    QTest::addColumn<QString>("scherm");
    QTest::addColumn<int>("tikken"); // changeover ticks up to the next round
    QTest::newRow("3") << "3"
                       << "03:00" << 181;
    QTest::newRow("0") << "0"
                       << "00:00" << 1;
    QTest::newRow("empty") << ""
                           << "00:00" << 1;
    QTest::newRow("letters") << "ab"
                             << "00:00" << 1;
    QTest::newRow("negative") << "-2"
                              << "-02:00" << 1;
    QTest::newRow("fraction") << "0.5"
                              << "00:30" << 31;
}

void TstKlok::wisseltijd()
{
    QFETCH(QString, wissel);
    QFETCH(QString, scherm);
    QFETCH(int, tikken);
    Klok k(QStringLiteral("1"), QStringLiteral("20"), wissel);
    QTest::mouseClick(k.v().cmdStart, Qt::LeftButton);
    k.Tik(61);
    QCOMPARE(k.Scherm(), scherm);
    QCOMPARE(k.v().ToonKleur(), Blauw);
    QVERIFY(k.v().timWissel->isActive());
    k.Tik(tikken - 1);
    QCOMPARE(k.Wisselsignalen(), size_t(1));
    QVERIFY(k.v().timWissel->isActive());
    k.Tik();
    QCOMPARE(k.Wisselsignalen(), size_t(2));
    QCOMPARE(k.Scherm(), QStringLiteral("01:00"));
    QVERIFY(k.v().timKlok->isActive());

    // Each signal sounds with no countdown running. The one that ends the changeover
    // sounds over its last time, in the changeover colour: 00:00, or on the first tick
    // the time the round's end showed.
    const QString laatste = tikken == 1 ? scherm : QStringLiteral("00:00");
    QCOMPARE(k.toon.tonen.size(), size_t(10));
    for (size_t i = 0; i < 10; ++i)
        QCOMPARE(k.toon.tonen[i].timers, QStringList{"timVandaag"});
    for (size_t i = 5; i < 10; ++i) {
        QCOMPARE(k.toon.tonen[i].getekend, laatste);
        QCOMPARE(k.toon.tonen[i].getekendKleur, Blauw);
    }
}

void TstKlok::rondeGepauzeerd()
{
    Klok k(QStringLiteral("45"), QStringLiteral("30"), QStringLiteral("3"));
    frmKlok01 &v = k.v();
    QTest::mouseClick(v.cmdStart, Qt::LeftButton);
    k.Tik(15 * 60 + 26); // 29:34, after the warning at 30:00
    QCOMPARE(k.Scherm(), QStringLiteral("29:34"));
    QCOMPARE(v.ToonKleur(), Groen);

    QTest::mouseClick(v.cmdPauze, Qt::LeftButton);
    QVERIFY(!v.timKlok->isActive());
    QVERIFY(!v.cmdPauze->isEnabled());
    QVERIFY(v.cmdStart->isEnabled());
    QVERIFY(v.cmdStop->isEnabled());
    QCOMPARE(v.focusWidget(), v.cmdStart);
    QCOMPARE(k.Scherm(), QStringLiteral("29:34"));
    QCOMPARE(v.ToonKleur(), Groen);

    // A round time changed while paused does not touch the time left.
    v.txtKlok[0]->setText(QStringLiteral("10"));
    QTest::mouseClick(v.cmdStart, Qt::LeftButton);
    QCOMPARE(k.Scherm(), QStringLiteral("29:34"));
    QCOMPARE(v.ToonKleur(), Rood);
    QVERIFY(v.timKlok->isActive());
    QCOMPARE(v.focusWidget(), v.cmdPauze);
    // The warning was given; the round runs on in the round colour to its end.
    k.Tik(29 * 60 + 34);
    QCOMPARE(k.Scherm(), QStringLiteral("00:00"));
    QCOMPARE(v.ToonKleur(), Rood);
    QCOMPARE(k.Waarschuwingen(), size_t(2));
    QCOMPARE(k.toon.tonen.size(), size_t(2));
}

void TstKlok::wisselGepauzeerd()
{
    Klok k(QStringLiteral("1"), QStringLiteral("20"), QStringLiteral("3"));
    frmKlok01 &v = k.v();
    QTest::mouseClick(v.cmdStart, Qt::LeftButton);
    k.Tik(61 + 1);
    QCOMPARE(k.Scherm(), QStringLiteral("02:59"));

    QTest::mouseClick(v.cmdPauze, Qt::LeftButton);
    QVERIFY(!v.timWissel->isActive());
    QVERIFY(!v.timKlok->isActive());
    QCOMPARE(v.focusWidget(), v.cmdStart);

    // A colour chosen meanwhile stands until the changeover's next tick.
    v.ZetToonKleur(Rood);
    QTest::mouseClick(v.cmdStart, Qt::LeftButton);
    QVERIFY(v.timWissel->isActive());
    QVERIFY(!v.timKlok->isActive());
    QCOMPARE(k.Scherm(), QStringLiteral("02:59"));
    QCOMPARE(v.ToonKleur(), Rood);
    k.Tik();
    QCOMPARE(k.Scherm(), QStringLiteral("02:58"));
    QCOMPARE(v.ToonKleur(), Blauw);
}

void TstKlok::stop_data()
{
    QTest::addColumn<int>("tikken");
    QTest::addColumn<bool>("pauze");
    QTest::addColumn<qint32>("kleur");   // stays after the Stop
    QTest::addColumn<QString>("daarna"); // after Start and one tick
    QTest::addColumn<size_t>("wissels");
    QTest::newRow("round running") << 10 << false << Rood << "03:00" << size_t(1);
    QTest::newRow("round paused") << 10 << true << Rood << "03:00" << size_t(1);
    QTest::newRow("warning part") << 65 << false << Groen << "03:00" << size_t(1);
    QTest::newRow("changeover running") << 125 << false << Blauw << "02:00" << size_t(2);
    QTest::newRow("changeover paused") << 125 << true << Blauw << "02:00" << size_t(2);
    QTest::newRow("before the first tick") << 0 << false << Rood << "03:00" << size_t(1);
}

void TstKlok::stop()
{
    QFETCH(int, tikken);
    QFETCH(bool, pauze);
    QFETCH(qint32, kleur);
    QFETCH(QString, daarna);
    QFETCH(size_t, wissels);
    Klok k(QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("3"));
    frmKlok01 &v = k.v();
    QTest::mouseClick(v.cmdStart, Qt::LeftButton);
    k.Tik(tikken);
    if (pauze)
        QTest::mouseClick(v.cmdPauze, Qt::LeftButton);
    const QString tag = v.Tag;
    const size_t tonen = k.toon.tonen.size();

    QTest::mouseClick(v.cmdStop, Qt::LeftButton);
    QCOMPARE(k.Scherm(), QStringLiteral("00:00"));
    QCOMPARE(k.scherm->tekst, QStringLiteral("00:00"));
    QCOMPARE(v.Seconden, 0);
    QCOMPARE(v.Tag, tag);
    QCOMPARE(v.ToonKleur(), kleur);
    for (QTimer *t : {v.timKlok, v.timWissel, v.timActueleTijd})
        QVERIFY(!t->isActive());
    QVERIFY(v.cmdStart->isEnabled());
    QVERIFY(!v.cmdPauze->isEnabled());
    QVERIFY(!v.cmdStop->isEnabled());
    QCOMPARE(v.focusWidget(), v.cmdStart);
    QCOMPARE(k.toon.tonen.size(), tonen); // Stop and Pause sound nothing

    // Start resumes the phase the clock was in, at 00:00; the next tick ends it.
    QTest::mouseClick(v.cmdStart, Qt::LeftButton);
    QCOMPARE(k.Scherm(), QStringLiteral("00:00"));
    if (tag != u"2")
        QCOMPARE(v.ToonKleur(), Rood);
    k.Tik();
    QCOMPARE(k.Wisselsignalen(), wissels);
    QCOMPARE(k.Scherm(), daarna);
}

void TstKlok::klikTijdensSignaal()
{
    // A Pause clicked while the changeover signal sounds is handled after the tick,
    // and meets the changeover the tick has started.
    Klok k(QStringLiteral("1"), QStringLiteral("20"), QStringLiteral("3"));
    frmKlok01 &v = k.v();
    QTest::mouseClick(v.cmdStart, Qt::LeftButton);
    k.Tik(60);
    bool gepland = false;
    k.toon.tijdensToon = [&](size_t) {
        if (!gepland) {
            gepland = true;
            QTimer::singleShot(0, v.cmdPauze,
                               [&v] { QTest::mouseClick(v.cmdPauze, Qt::LeftButton); });
        }
    };
    k.Tik();
    QCOMPARE(v.Tag, QStringLiteral("2"));
    QVERIFY(v.timWissel->isActive());
    QCoreApplication::processEvents();
    QVERIFY(!v.timWissel->isActive());
    QVERIFY(!v.timKlok->isActive());
    QCOMPARE(k.Scherm(), QStringLiteral("03:00"));
    QTest::mouseClick(v.cmdStart, Qt::LeftButton);
    QVERIFY(v.timWissel->isActive());
}

void TstKlok::waardenTijdensRonde()
{
    Klok k(QStringLiteral("10"), QStringLiteral("2"), QStringLiteral("1"));
    frmKlok01 &v = k.v();
    QTest::mouseClick(v.cmdStart, Qt::LeftButton);
    k.Tik(60);
    QCOMPARE(k.Scherm(), QStringLiteral("09:00"));
    // A warning time typed while the round runs counts from the next tick.
    v.txtKlok[1]->setText(QStringLiteral("8"));
    k.Tik(59);
    QCOMPARE(k.Waarschuwingen(), size_t(0));
    k.Tik();
    QCOMPARE(k.Scherm(), QStringLiteral("08:00"));
    QCOMPARE(k.Waarschuwingen(), size_t(2));
    // A changeover time typed now serves the changeover at the end of this round.
    v.txtKlok[2]->setText(QStringLiteral("2"));
    k.Tik(8 * 60 + 1);
    QCOMPARE(k.Scherm(), QStringLiteral("02:00"));
    // A round time typed during the changeover serves the round that follows it.
    k.Tik(30);
    v.txtKlok[0]->setText(QStringLiteral("7"));
    k.Tik(90);
    QCOMPARE(k.Scherm(), QStringLiteral("00:00"));
    k.Tik();
    QCOMPARE(k.Scherm(), QStringLiteral("07:00"));
    QCOMPARE(v.Seconden, 7 * 60);
    QVERIFY(v.timKlok->isActive());
}

void TstKlok::rondetijdOngeldigNaWissel()
{
    // The round time emptied during the changeover: at its end nothing can start, and
    // the clock waits, usable, for the operator to correct it.
    Klok k(QStringLiteral("1"), QStringLiteral("20"), QStringLiteral("1"));
    frmKlok01 &v = k.v();
    QTest::mouseClick(v.cmdStart, Qt::LeftButton);
    k.Tik(61);
    v.txtKlok[0]->clear();
    k.Tik(61);
    QCOMPARE(k.Wisselsignalen(), size_t(2));
    QVERIFY(!v.timKlok->isActive());
    QVERIFY(!v.timWissel->isActive());
    QVERIFY(v.cmdStart->isEnabled());
    QVERIFY(!v.cmdPauze->isEnabled());
    QCOMPARE(v.focusWidget(), v.txtKlok[0]);
    QTest::keyClicks(v.txtKlok[0], QStringLiteral("5"));
    QTest::mouseClick(v.cmdStart, Qt::LeftButton);
    QCOMPARE(k.Scherm(), QStringLiteral("05:00"));
    QVERIFY(v.timKlok->isActive());
}

void TstKlok::signaal_data()
{
    QTest::addColumn<QString>("herhaal");
    QTest::addColumn<QString>("hoogte");
    QTest::addColumn<QString>("duur");
    QTest::addColumn<int>("tonen");
    QTest::addColumn<qint32>("toonhoogte");
    QTest::addColumn<qint32>("toonduur");
    QTest::newRow("3 x 880 Hz x 200 ms") << "3"
                                         << "880"
                                         << "200" << 3 << 880 << 200;
    QTest::newRow("repeat 0") << "0"
                              << "880"
                              << "200" << 0 << 0 << 0;
    QTest::newRow("repeat empty") << ""
                                  << "880"
                                  << "200" << 0 << 0 << 0;
    QTest::newRow("repeat negative") << "-3"
                                     << "880"
                                     << "200" << 0 << 0 << 0;
    QTest::newRow("repeat letters") << "ab"
                                    << "880"
                                    << "200" << 0 << 0 << 0;
    QTest::newRow("repeat rounds half to even") << "2.5"
                                                << "880"
                                                << "200" << 2 << 880 << 200;
    QTest::newRow("pitch 0 still goes on") << "2"
                                           << "0"
                                           << "200" << 2 << 0 << 200;
    QTest::newRow("pitch empty") << "1"
                                 << ""
                                 << "200" << 1 << 0 << 200;
    QTest::newRow("negative duration") << "1"
                                       << "880"
                                       << "-5" << 1 << 880 << -5;
    QTest::newRow("duration from an exponent is capped") << "1"
                                                         << "880"
                                                         << "9E99" << 1 << 880 << 9999;
    QTest::newRow("fractions round") << "1"
                                     << "880.5"
                                     << "12.5" << 1 << 880 << 12;
}

void TstKlok::signaal()
{
    QFETCH(QString, herhaal);
    QFETCH(QString, hoogte);
    QFETCH(QString, duur);
    QFETCH(int, tonen);
    QFETCH(qint32, toonhoogte);
    QFETCH(qint32, toonduur);
    Klok k(QStringLiteral("45"), QStringLiteral("5"), QStringLiteral("3"));
    frmKlok01 &v = k.v();
    v.txtHerhaal->setText(herhaal);
    v.txtHoogte->setText(hoogte);
    v.txtDuur->setText(duur);
    v.SignaalWaarschuwing();
    QCOMPARE(k.toon.tonen.size(), size_t(tonen));
    for (const Opname &t : k.toon.tonen) {
        QCOMPARE(t.hoogte, toonhoogte);
        QCOMPARE(t.duur, toonduur);
    }
}

void TstKlok::signaalLeestElkeToon()
{
    // Pitch and duration are read before every tone, the repeat count only once.
    Klok k(QStringLiteral("45"), QStringLiteral("5"), QStringLiteral("3"));
    frmKlok01 &v = k.v();
    v.txtHerhaalWissel->setText(QStringLiteral("3"));
    k.toon.tijdensToon = [&v](size_t n) {
        v.txtHoogteWissel->setText(QString::number(500 + 100 * int(n)));
        v.txtDuurWissel->setText(QString::number(10 * int(n)));
        v.txtHerhaalWissel->setText(QStringLiteral("9"));
    };
    v.SignaalWissel();
    QCOMPARE(k.toon.tonen.size(), size_t(3));
    QCOMPARE(k.toon.tonen[0].hoogte, 440);
    QCOMPARE(k.toon.tonen[0].duur, 50);
    QCOMPARE(k.toon.tonen[1].hoogte, 600);
    QCOMPARE(k.toon.tonen[1].duur, 10);
    QCOMPARE(k.toon.tonen[2].hoogte, 700);
    QCOMPARE(k.toon.tonen[2].duur, 20);
}

void TstKlok::probeerknoppen()
{
    Klok k(QStringLiteral("45"), QStringLiteral("5"), QStringLiteral("3"));
    frmKlok01 &v = k.v();
    v.txtKlok[1]->setFocus();
    QTest::mouseClick(v.cmdProbeer, Qt::LeftButton);
    QCOMPARE(k.Waarschuwingen(), size_t(2));
    QCOMPARE(v.focusWidget(), v.cmdStart);
    // The try buttons leave the pointer alone.
    QVERIFY(!k.toon.tonen.back().bezig);

    // While a countdown runs Start cannot take the focus; the signal sounds all the same
    // and nothing of the countdown changes.
    QTest::mouseClick(v.cmdStart, Qt::LeftButton);
    QCOMPARE(v.focusWidget(), v.cmdPauze);
    QTest::mouseClick(v.cmdProbeerWissel, Qt::LeftButton);
    QCOMPARE(k.Wisselsignalen(), size_t(1));
    QVERIFY(v.timKlok->isActive());
    QCOMPARE(k.Scherm(), QStringLiteral("45:00"));
    QVERIFY(v.focusWidget() != v.cmdStart);
}

void TstKlok::schermWakker_data()
{
    // What the operator does (tik:N steps N seconds; leeg empties the round time) and
    // what the window then asked of the screen.
    QTest::addColumn<QString>("handelingen");
    QTest::addColumn<QString>("verzoeken");
    QTest::newRow("idle, then closed") << "tik:0 sluiten"
                                       << "";
    QTest::newRow("start") << "start tik:5"
                           << "houd";
    QTest::newRow("pause") << "start tik:5 pauze"
                           << "houd los";
    QTest::newRow("pause, start") << "start pauze start"
                                  << "houd los houd";
    QTest::newRow("pause in the changeover, start") << "start tik:70 pauze start tik:60"
                                                    << "houd los houd";
    QTest::newRow("stop") << "start tik:3 stop"
                          << "houd los";
    QTest::newRow("pause, stop") << "start pauze stop"
                                 << "houd los";
    QTest::newRow("stop, start") << "start stop start tik:2"
                                 << "houd los houd";
    QTest::newRow("through changeovers and rounds") << "start tik:250"
                                                    << "houd";
    QTest::newRow("closed while running") << "start tik:70 sluiten"
                                          << "houd los";
    QTest::newRow("closed while paused") << "start pauze sluiten"
                                         << "houd los";
    QTest::newRow("round time not a number") << "leeg start"
                                             << "";
    QTest::newRow("round time emptied during the changeover") << "start tik:61 leeg tik:61"
                                                              << "houd los";
}

void TstKlok::schermWakker()
{
    QFETCH(QString, handelingen);
    QFETCH(QString, verzoeken);
    Klok k(QStringLiteral("1"), QStringLiteral("20"), QStringLiteral("1"));
    frmKlok01 &v = k.v();
    NepWakkerhouder wakker;
    v.ZetWakkerhouder(&wakker);

    for (const QString &h : handelingen.split(u' ')) {
        if (h == u"start")
            QTest::mouseClick(v.cmdStart, Qt::LeftButton);
        else if (h == u"pauze")
            QTest::mouseClick(v.cmdPauze, Qt::LeftButton);
        else if (h == u"stop")
            QTest::mouseClick(v.cmdStop, Qt::LeftButton);
        else if (h == u"sluiten")
            QTest::mouseClick(v.cmdSluiten, Qt::LeftButton);
        else if (h == u"leeg")
            v.txtKlok[0]->clear();
        else if (h.startsWith(u"tik:"))
            k.Tik(h.mid(4).toInt());
        else
            QFAIL(qPrintable(QStringLiteral("no such action: ") + h));
    }
    QCOMPARE(wakker.verzoeken.join(u' '), verzoeken);
    v.ZetWakkerhouder(nullptr);
}

QTEST_MAIN(TstKlok)
#include "tst_klok.moc"

// Every view follows the one published state: each tick is published once, as painted,
// and every tone of a signal comes after the publication of what the display shows.
void TstKlok::publicatie()
{
    Klok k(QStringLiteral("1"), QStringLiteral("0.5"), QStringLiteral("1"));
    frmKlok01 &v = k.v();
    QCoreApplication::processEvents();
    QCOMPARE(v.HuidigeWeergave().stand, Weergave::Stand::Tijd);
    QCOMPARE(v.HuidigeWeergave().tekst, k.Scherm());

    QList<Weergave> gepubliceerd;
    QObject::connect(&v, &frmKlok01::WeergaveGewijzigd,
                     [&](const Weergave &w) { gepubliceerd.append(w); });
    struct BijToon {
        Weergave gepubliceerd;
        QString getekend;
        qint32 getekendKleur;
    };
    QList<BijToon> bijToon;
    QObject::connect(&v, &frmKlok01::ToonKlinkt, [&](qint32, qint32) {
        bijToon.append({v.HuidigeWeergave(), k.scherm->tekst, k.scherm->kleur});
    });

    QTest::mouseClick(v.cmdStart, Qt::LeftButton);
    QCOMPARE(gepubliceerd.size(), 1);
    QCOMPARE(gepubliceerd.last().tekst, QStringLiteral("01:00"));
    QCOMPARE(gepubliceerd.last().kleur, Rood);
    QCOMPARE(gepubliceerd.last().stand, Weergave::Stand::Loopt);
    QCOMPARE(gepubliceerd.last().status, QStringLiteral("Ronde 1"));

    // A round of 60 ticks, its end, a changeover of 60 and its end: one publication a
    // tick, and at the warning's colour one more once the event loop comes round.
    for (int i = 1; i <= 122; ++i) {
        const qsizetype voor = gepubliceerd.size();
        k.Tik();
        QVERIFY2(gepubliceerd.size() == voor + 1, qPrintable(QString::number(i)));
        QCOMPARE(gepubliceerd.last().tekst, k.Scherm());
        QCOMPARE(gepubliceerd.last().kleur, k.scherm->kleur);
        QCoreApplication::processEvents();
        QCOMPARE(v.HuidigeWeergave().kleur, v.ToonKleur());
    }
    QCOMPARE(k.Scherm(), QStringLiteral("01:00"));
    QCOMPARE(k.Waarschuwingen(), size_t(2));
    QCOMPARE(k.Wisselsignalen(), size_t(2));
    QCOMPARE(bijToon.size(), qsizetype(k.toon.tonen.size()));
    for (const BijToon &b : std::as_const(bijToon)) {
        QCOMPARE(b.gepubliceerd.tekst, b.getekend);
        QCOMPARE(b.gepubliceerd.kleur, b.getekendKleur);
    }

    QTest::mouseClick(v.cmdPauze, Qt::LeftButton);
    QCoreApplication::processEvents();
    QCOMPARE(v.HuidigeWeergave().stand, Weergave::Stand::Gepauzeerd);
    QCOMPARE(v.HuidigeWeergave().status, QStringLiteral("Ronde 2 · Gepauzeerd"));
    QCOMPARE(v.HuidigeWeergave().tekst, QStringLiteral("01:00"));
    QTest::mouseClick(v.cmdStop, Qt::LeftButton);
    QCOMPARE(v.HuidigeWeergave().stand, Weergave::Stand::Gestopt);
    QCOMPARE(v.HuidigeWeergave().tekst, QStringLiteral("00:00"));
    QCOMPARE(v.HuidigeWeergave().status, QStringLiteral("Ronde 2"));
}
