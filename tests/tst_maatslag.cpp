// When the countdowns' ticks are due: on the beat from the start, whatever a tick or a
// signal costs, one second after a signal was to end, and afresh after a stall.

#include "engine/Maatslag.h"

#include <QTest>

class TstMaatslag : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void wacht_data();
    void wacht();
    void naEenLangeWaarschuwing_data();
    void naEenLangeWaarschuwing();
    void eenAvond();
};

void TstMaatslag::wacht_data()
{
    // A countdown begins at 10000 ms; its first tick runs at `tik`, having sounded a
    // signal of `signaal` ms (0: none) that ended the countdown when `naSignaal`, and
    // the next tick is then set at `nu`. The wait asked of the timer:
    QTest::addColumn<qint64>("tik");
    QTest::addColumn<qint64>("signaal");
    QTest::addColumn<bool>("naSignaal");
    QTest::addColumn<qint64>("nu");
    QTest::addColumn<qint64>("wacht");
    QTest::newRow("on time") << qint64(11000) << qint64(0) << false << qint64(11000)
                             << qint64(1000);
    QTest::newRow("a tick that came late keeps the beat")
        << qint64(11030) << qint64(0) << false << qint64(11032) << qint64(968);
    QTest::newRow("a warning holds the tick, not the beat")
        << qint64(11000) << qint64(600) << false << qint64(11604) << qint64(396);
    QTest::newRow("the next countdown one second after the signal was to end")
        << qint64(11000) << qint64(800) << true << qint64(11805) << qint64(995);
    QTest::newRow("a signal that ended early")
        << qint64(11000) << qint64(800) << true << qint64(11799) << qint64(1001);
    QTest::newRow("a tick that came late, then its signal")
        << qint64(11020) << qint64(250) << true << qint64(11290) << qint64(960);
    QTest::newRow("a warning that ran past the next tick: that tick at once")
        << qint64(11000) << qint64(1500) << false << qint64(12500) << qint64(0);
    QTest::newRow("a warning of seconds: one tick at once, not one for each")
        << qint64(11000) << qint64(3000) << false << qint64(14000) << qint64(0);
    QTest::newRow("held up for seconds: no making up")
        << qint64(11000) << qint64(800) << true << qint64(19000) << qint64(1000);
    QTest::newRow("a tick long overdue starts the beat afresh")
        << qint64(14500) << qint64(0) << false << qint64(14500) << qint64(1000);
    QTest::newRow("a clock behind the beat starts it afresh")
        << qint64(8000) << qint64(0) << false << qint64(8000) << qint64(1000);
}

void TstMaatslag::wacht()
{
    QFETCH(qint64, tik);
    QFETCH(qint64, signaal);
    QFETCH(bool, naSignaal);
    QFETCH(qint64, nu);
    QFETCH(qint64, wacht);
    Maatslag maat;
    QCOMPARE(maat.Begin(10000), Maatslag::Seconde);
    maat.Tik(tik);
    if (naSignaal)
        maat.NaSignaal(signaal);
    QCOMPARE(maat.Wacht(nu), wacht);
}

void TstMaatslag::naEenLangeWaarschuwing_data()
{
    // A tick due at 11000 ms sounds a warning that holds it until `einde`; the tick that
    // then comes at once is followed by the next one `volgende` ms later.
    QTest::addColumn<qint64>("einde");
    QTest::addColumn<qint64>("volgende");
    QTest::newRow("1.5 s: back on the beat") << qint64(12500) << qint64(500);
    QTest::newRow("3 s: the beat goes on from the late tick") << qint64(14000) << qint64(1000);
}

void TstMaatslag::naEenLangeWaarschuwing()
{
    QFETCH(qint64, einde);
    QFETCH(qint64, volgende);
    Maatslag maat;
    maat.Begin(10000);
    maat.Tik(11000);
    QCOMPARE(maat.Wacht(einde), qint64(0));
    maat.Tik(einde);
    QCOMPARE(maat.Wacht(einde), volgende);
}

void TstMaatslag::eenAvond()
{
    // Four hours of rounds of 2 minutes and changeovers of 1, each end with a signal of
    // 800 ms that takes 5 ms more than that, every tick running 1 to 9 ms late: the
    // countdown stays on the beat, to the millisecond.
    Maatslag maat;
    qint64 nu = 0;
    qint64 timer = nu + maat.Begin(nu); // when the timer fires next
    qint64 nominaal = 0;                // where the beat should stand
    int n = 0;
    for (int cyclus = 0; cyclus < 4 * 60 / 3; ++cyclus) {
        for (const int ticks : {121, 61}) {
            for (int k = 1; k <= ticks; ++k) {
                nominaal += Maatslag::Seconde;
                nu = timer + 1 + (++n % 9);
                QVERIFY(std::abs(nu - nominaal) < 10);
                maat.Tik(nu);
                nu += 2; // the tick's own work
                if (k == ticks) {
                    nu += 805;
                    maat.NaSignaal(800);
                    nominaal += 800;
                }
                timer = nu + maat.Wacht(nu);
            }
        }
    }
    QCOMPARE(timer, nominaal + Maatslag::Seconde);
}

QTEST_GUILESS_MAIN(TstMaatslag)
#include "tst_maatslag.moc"
