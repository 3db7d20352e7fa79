// The evening's arithmetic: the last round, the break, a minute more or less and the
// warning, the expected end and the status line.

#include "engine/Avond.h"

#include <QTest>

#include <optional>

using Avond::Deel;
using Avond::Waarschuwing;
using Stand = Avond::Status::Stand;

// Checks the evening's calculations as plain functions: settings, counters and a given "now" go
// in, and the number, moment or text that comes out is compared with a table. No clock runs and no
// present time is read, so the outcome doesn't depend on when the test is run. A method ending in
// _data fills a table, and the method of the same name without that ending runs once for each row.
// The expected end is built up in two steps: einde counts the bare parts of the evening,
// eindeMetSignalen adds the time the signals take. Verloop and Status are filled by position, so a
// change in the order of their members must be followed here. These declarations let Qt Test carry
// the types as table columns.
Q_DECLARE_METATYPE(Avond::Deel)
Q_DECLARE_METATYPE(Avond::Waarschuwing)
Q_DECLARE_METATYPE(Avond::Status::Stand)
Q_DECLARE_METATYPE(std::optional<qint32>)
Q_DECLARE_METATYPE(std::optional<qint64>)
Q_DECLARE_METATYPE(std::optional<double>)

class TstAvond : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test finds a table by its name, so a method and its _data partner must be renamed
    // together. Both have to be slots, or they are not called.
    void aantal_data();
    void aantal();
    void rondes_data();
    void rondes();
    void bijgesteld_data();
    void bijgesteld();
    void waarschuwing_data();
    void waarschuwing();
    void einde_data();
    void einde();
    void eindeMetSignalen_data();
    void eindeMetSignalen();
    void waarschuwtNooit_data();
    void waarschuwtNooit();
    void tijdstip_data();
    void tijdstip();
    void statusregel_data();
    void statusregel();
    void zaalstand_data();
    void zaalstand();
    // Has no table and runs once, because its second check builds on the state left by the first.
    void zaalstandAanvang();
    void fout_data();
    void fout();
    void aanvang_data();
    void aanvang();
    void nog_data();
    void nog();
    void zaalbericht_data();
    void zaalbericht();
};

// Zero stands for "no number": empty text, letters and a negative number all end there. The two
// halves show rounding to the even neighbour, so 2.5 gives 2 and 3.5 gives 4; plain rounding up
// would fail the first.
void TstAvond::aantal_data()
{
    QTest::addColumn<QString>("tekst");
    QTest::addColumn<int>("aantal");
    QTest::newRow("a number") << "8" << 8;
    QTest::newRow("blanks around it") << " 12 " << 12;
    QTest::newRow("empty: none") << "" << 0;
    QTest::newRow("letters: none") << "acht" << 0;
    QTest::newRow("negative: none") << "-3" << 0;
    QTest::newRow("a half to the even neighbour") << "2.5" << 2;
    QTest::newRow("and up") << "3.5" << 4;
}

void TstAvond::aantal()
{
    QFETCH(QString, tekst);
    QFETCH(int, aantal);
    QCOMPARE(Avond::LeesAantal(tekst), aantal);
}

// Zero rounds means an evening without an end, and zero for pauzeNa means no break. The last round
// is a matter of "at or past", not "equal": with 8 rounds, round 9 is still the last, so lowering
// the number during play can't make the evening run on.
void TstAvond::rondes_data()
{
    QTest::addColumn<int>("ronde");
    QTest::addColumn<int>("rondes");
    QTest::addColumn<int>("pauzeNa");
    QTest::addColumn<bool>("laatste");
    QTest::addColumn<bool>("pauze");
    QTest::newRow("no end, no break") << 57 << 0 << 0 << false << false;
    QTest::newRow("before the last") << 7 << 8 << 0 << false << false;
    QTest::newRow("the last") << 8 << 8 << 0 << true << false;
    QTest::newRow("past the last: lowered meanwhile") << 9 << 8 << 0 << true << false;
    QTest::newRow("the break round") << 4 << 8 << 4 << false << true;
    QTest::newRow("after the break round") << 5 << 8 << 4 << false << false;
    QTest::newRow("a break with no end") << 4 << 0 << 4 << false << true;
    // Round 8 is both the break round and the last one; being the last wins, as nothing follows
    // that a break could lead to.
    QTest::newRow("no break after the last round") << 8 << 8 << 8 << true << false;
}

// The two functions take the numbers in a different order: IsPauzeRonde has the break round second
// and the total third. All are ints, so the compiler won't notice a swap.
void TstAvond::rondes()
{
    QFETCH(int, ronde);
    QFETCH(int, rondes);
    QFETCH(int, pauzeNa);
    QFETCH(bool, laatste);
    QFETCH(bool, pauze);
    QCOMPARE(Avond::IsLaatsteRonde(ronde, rondes), laatste);
    QCOMPARE(Avond::IsPauzeRonde(ronde, pauzeNa, rondes), pauze);
}

// The correction is in whole minutes on a counter in seconds: 754 + 60 = 814. The result stays
// between 0 and the largest 32-bit int, and both ends have a row.
void TstAvond::bijgesteld_data()
{
    QTest::addColumn<int>("seconden");
    QTest::addColumn<int>("minuten");
    QTest::addColumn<int>("na");
    QTest::newRow("a minute more") << 754 << 1 << 814;
    QTest::newRow("a minute less") << 754 << -1 << 694;
    QTest::newRow("less than a minute left: 00:00") << 42 << -1 << 0;
    QTest::newRow("a minute exactly") << 60 << -1 << 0;
    QTest::newRow("at 00:00 it stays") << 0 << -1 << 0;
    QTest::newRow("more from 00:00") << 0 << 1 << 60;
    // 2147483600 + 60 is 2147483660, 13 more than an int can hold. The sum must therefore be
    // bounded before it is stored in an int, as overflow of a signed int is undefined.
    QTest::newRow("the counter's end") << 2147483600 << 1 << 2147483647;
}

void TstAvond::bijgesteld()
{
    QFETCH(int, seconden);
    QFETCH(int, minuten);
    QFETCH(int, na);
    QCOMPARE(Avond::Bijgesteld(seconden, minuten), na);
}

void TstAvond::waarschuwing_data()
{
    QTest::addColumn<double>("waarschuw");
    QTest::addColumn<int>("voor");
    QTest::addColumn<int>("na");
    QTest::addColumn<Waarschuwing>("gevolg");
    QTest::newRow("down onto the warning time") << 5.0 << 360 << 300 << Waarschuwing::Nu;
    QTest::newRow("down past it") << 5.0 << 330 << 270 << Waarschuwing::Nu;
    QTest::newRow("down, still above") << 5.0 << 420 << 360 << Waarschuwing::Blijft;
    // The mark itself counts as already warned: from 300 down to 240 must not warn again. The row
    // that goes up from 240 to 300 follows the same rule and takes nothing back.
    QTest::newRow("down from the warning time") << 5.0 << 300 << 240 << Waarschuwing::Blijft;
    QTest::newRow("up above it") << 5.0 << 270 << 330 << Waarschuwing::Terug;
    QTest::newRow("up from the warning time") << 5.0 << 300 << 360 << Waarschuwing::Terug;
    QTest::newRow("up onto it") << 5.0 << 240 << 300 << Waarschuwing::Blijft;
    // 2.5 minutes is 150 s, and 200 to 140 jumps over it without landing on it. A test for
    // equality with the mark would miss this warning.
    QTest::newRow("a fraction") << 2.5 << 200 << 140 << Waarschuwing::Nu;
    QTest::newRow("warning at 00:00") << 0.0 << 30 << 0 << Waarschuwing::Nu;
    QTest::newRow("at 00:00 it stays") << 5.0 << 0 << 0 << Waarschuwing::Blijft;
}

void TstAvond::waarschuwing()
{
    QFETCH(double, waarschuw);
    QFETCH(int, voor);
    QFETCH(int, na);
    QFETCH(Waarschuwing, gevolg);
    QCOMPARE(Avond::NaBijstellen(waarschuw, voor, na), gevolg);
}

// A part showing n seconds lasts n + 1, since 00:00 is shown for a second too. An empty rest means
// that no end can be told. During a changeover or break, ronde is still the number of the round
// just played.
void TstAvond::einde_data()
{
    QTest::addColumn<int>("ronde");
    QTest::addColumn<Deel>("deel");
    QTest::addColumn<int>("seconden");
    QTest::addColumn<int>("rondes");
    QTest::addColumn<int>("pauzeNa");
    QTest::addColumn<std::optional<qint32>>("ronde_s");
    QTest::addColumn<int>("wissel_s");
    QTest::addColumn<int>("pauze_s");
    QTest::addColumn<std::optional<qint64>>("rest");
    // Rounds of 45 minutes (2701 s, 00:00 included), changeovers of 3 (181 s), a break
    // of 15 (901 s).
    const std::optional<qint32> r45 = 2700;
    QTest::newRow("no end") << 3 << Deel::Ronde << 100 << 0 << 0 << r45 << 180 << 900
                            << std::optional<qint64>();
    QTest::newRow("in the last round")
        << 3 << Deel::Ronde << 100 << 3 << 0 << r45 << 180 << 900 << std::optional<qint64>(101);
    QTest::newRow("first of three") << 1 << Deel::Ronde << 2700 << 3 << 0 << r45 << 180 << 900
                                    << std::optional<qint64>(2701 + 181 + 2701 + 181 + 2701);
    // The break takes the place of the changeover after its round and doesn't come on top of it:
    // 11 + 901 + 2701 = 3613, with no 181 in the sum.
    QTest::newRow("the break round") << 2 << Deel::Ronde << 10 << 3 << 2 << r45 << 180 << 900
                                     << std::optional<qint64>(11 + 901 + 2701);
    QTest::newRow("changeover, the break to come")
        << 1 << Deel::Wissel << 100 << 3 << 2 << r45 << 180 << 900
        << std::optional<qint64>(101 + 2701 + 901 + 2701);
    QTest::newRow("in the break") << 2 << Deel::Pauze << 500 << 3 << 2 << r45 << 180 << 900
                                  << std::optional<qint64>(501 + 2701);
    QTest::newRow("no break after the last round") << 2 << Deel::Ronde << 0 << 3 << 3 << r45 << 180
                                                   << 900 << std::optional<qint64>(1 + 181 + 2701);
    QTest::newRow("rounds lowered below this one")
        << 5 << Deel::Ronde << 60 << 3 << 0 << r45 << 180 << 900 << std::optional<qint64>(61);
    // Round 3 of 3 is over but its changeover is already running, so one more round follows: 11 +
    // 2701 = 2712. With the same numbers and Deel::Ronde the evening would end with the present
    // part.
    QTest::newRow("lowered during a changeover: one round more")
        << 3 << Deel::Wissel << 10 << 3 << 0 << r45 << 180 << 900
        << std::optional<qint64>(11 + 2701);
    // The length of a round matters only when a round is still to come. Here round 2 is, so there
    // is no answer; in the next row the last round is already running and its 101 seconds are
    // enough.
    QTest::newRow("round time not a number, a round to come")
        << 1 << Deel::Ronde << 100 << 2 << 0 << std::optional<qint32>() << 180 << 900
        << std::optional<qint64>();
    QTest::newRow("round time not a number, the last round")
        << 2 << Deel::Ronde << 100 << 2 << 0 << std::optional<qint32>() << 180 << 900
        << std::optional<qint64>(101);
    // A length of -300 counts as a single tick, not as time won back: 1 + 1 + 2701 = 2703.
    QTest::newRow("a negative changeover ends on its first tick")
        << 1 << Deel::Ronde << 0 << 2 << 0 << r45 << -300 << 900
        << std::optional<qint64>(1 + 1 + 2701);
}

// Only the first eight members of Verloop are given. The three for the signals keep their
// defaults, and the expected sums hold no signal time.
void TstAvond::einde()
{
    QFETCH(int, ronde);
    QFETCH(Deel, deel);
    QFETCH(int, seconden);
    QFETCH(int, rondes);
    QFETCH(int, pauzeNa);
    QFETCH(std::optional<qint32>, ronde_s);
    QFETCH(int, wissel_s);
    QFETCH(int, pauze_s);
    QFETCH(std::optional<qint64>, rest);
    const Avond::Verloop v{ronde, deel, seconden, rondes, pauzeNa, ronde_s, wissel_s, pauze_s};
    // Two empty optionals compare equal, so the rows without an answer need no separate check.
    QCOMPARE(Avond::SecondenTotEinde(v), rest);
}

// Qt Test wants a value of exactly the column's type, hence the qint64 around each number. Signal
// lengths are in milliseconds, the outcome in seconds. The changeover signal sounds at the end of
// every part, the last round included.
void TstAvond::eindeMetSignalen_data()
{
    QTest::addColumn<int>("ronde");
    QTest::addColumn<Deel>("deel");
    QTest::addColumn<int>("seconden");
    QTest::addColumn<int>("rondes");
    QTest::addColumn<double>("waarschuw");   // minutes
    QTest::addColumn<qint64>("waarschuwMs"); // the warning signal
    QTest::addColumn<qint64>("wisselMs");    // the changeover signal
    QTest::addColumn<qint64>("rest");
    // Rounds of 45 minutes (2701 s), changeovers of 3 (181 s), a break of 15 after round 2
    // (901 s). A warning of 3 s holds a round up 2 s: the tick after it catches up 1.
    QTest::newRow("three rounds: three warnings, five changeover signals")
        << 1 << Deel::Ronde << 2700 << 3 << 5.0 << qint64(3000) << qint64(1000)
        << qint64(3 * (2701 + 2 + 1) + (181 + 1) + (901 + 1));
    // 301 is one second above the warning mark of 300, so the warning still has to sound: 302 + 2
    // + 1 = 305. In the next row the counter stands on 300 and the warning's delay no longer
    // counts.
    QTest::newRow("the last round, its warning to come")
        << 3 << Deel::Ronde << 301 << 3 << 5.0 << qint64(3000) << qint64(1000)
        << qint64(302 + 2 + 1);
    QTest::newRow("the last round, its warning sounded on this tick")
        << 3 << Deel::Ronde << 300 << 3 << 5.0 << qint64(3000) << qint64(1000) << qint64(301 + 1);
    // The delay is not simply the length less one. Two seconds cost nothing, while three cost 2
    // and the thirty seconds of the last row cost 29.
    QTest::newRow("a warning of two seconds holds nothing up")
        << 3 << Deel::Ronde << 301 << 3 << 5.0 << qint64(2000) << qint64(0) << qint64(302);
    // 2.51 minutes is 150.6 s, which a counter in whole seconds never shows. The 9 s signal must
    // then add nothing to the 2701.
    QTest::newRow("a warning time between two ticks never warns")
        << 3 << Deel::Ronde << 2700 << 3 << 2.51 << qint64(9000) << qint64(0) << qint64(2701);
    // 45 minutes is 2700 s, the value a round starts from, and the start doesn't warn. Round 3
    // thus counts for 2701 without the 9 s signal.
    QTest::newRow("a warning time at the round time never warns")
        << 2 << Deel::Ronde << 100 << 3 << 45.0 << qint64(9000) << qint64(0)
        << qint64(101 + 901 + 2701);
    QTest::newRow("in the break: its signal, then the last round's")
        << 2 << Deel::Pauze << 500 << 3 << 5.0 << qint64(3000) << qint64(1000)
        << qint64(501 + 1 + 2701 + 2 + 1);
    // 11 seconds for the round and half a second for the signal, which is rounded up to 1, give
    // 12.
    QTest::newRow("half seconds to the nearest")
        << 3 << Deel::Ronde << 10 << 3 << 5.0 << qint64(0) << qint64(500) << qint64(12);
    // Eight rounds have seven gaps between them, six changeovers and the one break: 22080 + 1266 +
    // 931 = 24277 s. Leaving the signals out would put the end more than ten minutes too early.
    QTest::newRow("the long signals of the lists: 20 tones of 1.5 s each")
        << 1 << Deel::Ronde << 2700 << 8 << 5.0 << qint64(30000) << qint64(30000)
        << qint64(8 * (2701 + 29 + 30) + 6 * (181 + 30) + (901 + 30));
}

void TstAvond::eindeMetSignalen()
{
    QFETCH(int, ronde);
    QFETCH(Deel, deel);
    QFETCH(int, seconden);
    QFETCH(int, rondes);
    QFETCH(double, waarschuw);
    QFETCH(qint64, waarschuwMs);
    QFETCH(qint64, wisselMs);
    QFETCH(qint64, rest);
    // The break after round 2 and the lengths 2700, 180 and 900 are fixed here, so the sums in the
    // table hold only for these numbers.
    const Avond::Verloop v{ronde, deel, seconden,  rondes,      2,       2700,
                           180,   900,  waarschuw, waarschuwMs, wisselMs};
    QCOMPARE(Avond::SecondenTotEinde(v), std::optional<qint64>(rest));
}

// The question is whether the warning time is at or above the round time: 7.0 minutes is 420 s and
// equals the round, so the answer is true. False doesn't promise a warning, as 2.51 minutes in
// eindeMetSignalen shows. Without a readable round time the answer is false.
void TstAvond::waarschuwtNooit_data()
{
    QTest::addColumn<double>("waarschuw");
    QTest::addColumn<std::optional<qint32>>("ronde_s");
    QTest::addColumn<bool>("nooit");
    QTest::newRow("7 and 7") << 7.0 << std::optional<qint32>(420) << true;
    QTest::newRow("above") << 20.0 << std::optional<qint32>(420) << true;
    QTest::newRow("a second below") << 6.99 << std::optional<qint32>(420) << false;
    QTest::newRow("below") << 5.0 << std::optional<qint32>(2700) << false;
    QTest::newRow("fractions alike") << 1.5 << std::optional<qint32>(90) << true;
    QTest::newRow("round time not a number") << 5.0 << std::optional<qint32>() << false;
}

void TstAvond::waarschuwtNooit()
{
    QFETCH(double, waarschuw);
    QFETCH(std::optional<qint32>, ronde_s);
    QFETCH(bool, nooit);
    QCOMPARE(Avond::WaarschuwtNooit(waarschuw, ronde_s), nooit);
}

// Seconds are cut off after adding, not rounded: 21:29:50 plus 901 s is 21:44:51 and is written as
// 21:44. The time wraps at midnight and the text gives no sign of the day, so 25 hours after 20:00
// reads 21:00.
void TstAvond::tijdstip_data()
{
    QTest::addColumn<QTime>("nu");
    QTest::addColumn<int>("seconden");
    QTest::addColumn<QString>("tijdstip");
    QTest::newRow("a break of 15 minutes") << QTime(21, 30, 0) << 901 << "21:45";
    QTest::newRow("to the minute as a clock shows it") << QTime(21, 29, 50) << 901 << "21:44";
    QTest::newRow("past midnight") << QTime(23, 59, 30) << 60 << "00:00";
    QTest::newRow("hours ahead") << QTime(19, 45, 12) << 3 * 3600 + 2 * 60 << "22:47";
    QTest::newRow("a day and more") << QTime(20, 0, 0) << 25 * 3600 << "21:00";
}

void TstAvond::tijdstip()
{
    QFETCH(QTime, nu);
    QFETCH(int, seconden);
    QFETCH(QString, tijdstip);
    QCOMPARE(Avond::Tijdstip(nu, seconden), tijdstip);
}

// The order in the line is fixed: round, warning or part, paused, end. A piece without a value
// goes together with its separator, and zero rounds drops "van". The column tot is used here for
// the end of the break.
void TstAvond::statusregel_data()
{
    QTest::addColumn<Stand>("stand");
    QTest::addColumn<int>("ronde");
    QTest::addColumn<int>("rondes");
    QTest::addColumn<Deel>("deel");
    QTest::addColumn<std::optional<double>>("gewaarschuwd");
    QTest::addColumn<QString>("tot");
    QTest::addColumn<QString>("einde");
    QTest::addColumn<QString>("regel");
    const std::optional<double> nee;
    QTest::newRow("before the first Start") << Stand::Niets << 0 << 8 << Deel::Ronde << nee << ""
                                            << ""
                                            << "";
    QTest::newRow("a round of a set number") << Stand::Loopt << 3 << 8 << Deel::Ronde << nee << ""
                                             << "22:47"
                                             << "Ronde 3 van 8 · einde ca. 22:47";
    QTest::newRow("no number of rounds, no end")
        << Stand::Loopt << 3 << 0 << Deel::Ronde << nee << ""
        << ""
        << "Ronde 3";
    QTest::newRow("the warning has sounded")
        << Stand::Loopt << 3 << 8 << Deel::Ronde << std::optional<double>(5) << ""
        << "22:47"
        << "Ronde 3 van 8 · laatste 5 minuten · einde ca. 22:47";
    QTest::newRow("one minute") << Stand::Loopt << 3 << 0 << Deel::Ronde << std::optional<double>(1)
                                << ""
                                << ""
                                << "Ronde 3 · laatste minuut";
    QTest::newRow("a fraction, written the Dutch way")
        << Stand::Loopt << 3 << 0 << Deel::Ronde << std::optional<double>(2.5) << ""
        << ""
        << "Ronde 3 · laatste 2,5 minuten";
    QTest::newRow("a changeover") << Stand::Loopt << 3 << 8 << Deel::Wissel << nee << ""
                                  << "22:50"
                                  << "Ronde 3 van 8 · Wissel · einde ca. 22:50";
    QTest::newRow("the break") << Stand::Loopt << 4 << 8 << Deel::Pauze << nee << "21:45"
                               << "23:10"
                               << "Ronde 4 van 8 · Pauze tot 21:45 · einde ca. 23:10";
    QTest::newRow("paused") << Stand::Gepauzeerd << 3 << 8 << Deel::Ronde
                            << std::optional<double>(5) << ""
                            << "22:48"
                            << "Ronde 3 van 8 · laatste 5 minuten · Gepauzeerd · einde ca. 22:48";
    QTest::newRow("the break paused")
        << Stand::Gepauzeerd << 4 << 0 << Deel::Pauze << nee << "21:46"
        << ""
        << "Ronde 4 · Pauze tot 21:46 · Gepauzeerd";
    QTest::newRow("stopped") << Stand::Gestopt << 2 << 0 << Deel::Ronde << nee << ""
                             << ""
                             << "Ronde 2";
    // The warning is still filled in, yet the changeover doesn't show it. The text depends on the
    // part as well, so a value left over from the round does no harm.
    QTest::newRow("the warning is no more in the changeover")
        << Stand::Loopt << 3 << 0 << Deel::Wissel << std::optional<double>(5) << ""
        << ""
        << "Ronde 3 · Wissel";
    QTest::newRow("after the last round") << Stand::Voorbij << 0 << 8 << Deel::Ronde << nee << ""
                                          << ""
                                          << "Einde van de avond";
}

void TstAvond::statusregel()
{
    QFETCH(Stand, stand);
    QFETCH(int, ronde);
    QFETCH(int, rondes);
    QFETCH(Deel, deel);
    QFETCH(std::optional<double>, gewaarschuwd);
    QFETCH(QString, tot);
    QFETCH(QString, einde);
    QFETCH(QString, regel);
    // The last three members, for an error, the start time and the countdown, stay empty here. The
    // tests fout and nog fill them.
    const Avond::Status s{stand, ronde, rondes, deel, gewaarschuwd, tot, einde, {}, {}, {}};
    QCOMPARE(Avond::Statusregel(s), regel);
}

// The room gets two texts from the same Status: a large one for what matters most now, and a line
// with the rest. What moves into the large text leaves the line, so nothing is said twice.
void TstAvond::zaalstand_data()
{
    QTest::addColumn<Stand>("stand");
    QTest::addColumn<int>("ronde");
    QTest::addColumn<int>("rondes");
    QTest::addColumn<Deel>("deel");
    QTest::addColumn<std::optional<double>>("gewaarschuwd");
    QTest::addColumn<QString>("tot");
    QTest::addColumn<QString>("einde");
    QTest::addColumn<QString>("woord");
    QTest::addColumn<QString>("regel");
    const std::optional<double> nee;
    const std::optional<double> vijf(5);
    QTest::newRow("before the first Start") << Stand::Niets << 0 << 8 << Deel::Ronde << nee << ""
                                            << ""
                                            << ""
                                            << "";
    QTest::newRow("the end of the evening") << Stand::Voorbij << 0 << 8 << Deel::Ronde << nee << ""
                                            << ""
                                            << "Einde van de avond"
                                            << "";
    QTest::newRow("a round") << Stand::Loopt << 3 << 8 << Deel::Ronde << nee << ""
                             << "22:47"
                             << "Ronde 3 van 8"
                             << "einde ca. 22:47";
    // The warning pushes the round number out of the large text and into the line; in the row
    // above, without a warning, it is the other way round.
    QTest::newRow("the last minutes") << Stand::Loopt << 3 << 8 << Deel::Ronde << vijf << ""
                                      << "22:47"
                                      << "laatste 5 minuten"
                                      << "Ronde 3 van 8 · einde ca. 22:47";
    QTest::newRow("the last minute, no end")
        << Stand::Loopt << 3 << 0 << Deel::Ronde << std::optional<double>(1) << ""
        << ""
        << "laatste minuut"
        << "Ronde 3";
    // The changeover still carries number 4, so the round announced is one higher, 5. The column
    // tot holds the moment that round begins, where for a break it holds the end of the break.
    QTest::newRow("a changeover, with the next round's time")
        << Stand::Loopt << 4 << 8 << Deel::Wissel << nee << "20:47"
        << "22:50"
        << "WISSEL"
        << "ronde 5 begint om 20:47 · einde ca. 22:50";
    QTest::newRow("the break") << Stand::Loopt << 4 << 8 << Deel::Pauze << nee << "21:45"
                               << "23:10"
                               << "PAUZE"
                               << "tot 21:45 · einde ca. 23:10";
    // Being paused takes the large text whatever the part is. The warning, which had that place
    // while the clock ran, returns to the line between the round and the end.
    QTest::newRow("a round paused") << Stand::Gepauzeerd << 3 << 8 << Deel::Ronde << vijf << ""
                                    << "22:48"
                                    << "GEPAUZEERD"
                                    << "Ronde 3 van 8 · laatste 5 minuten · einde ca. 22:48";
    QTest::newRow("a changeover paused")
        << Stand::Gepauzeerd << 4 << 0 << Deel::Wissel << nee << "20:48"
        << ""
        << "GEPAUZEERD"
        << "Wissel · ronde 5 begint om 20:48";
    QTest::newRow("the break paused")
        << Stand::Gepauzeerd << 4 << 8 << Deel::Pauze << nee << "21:46"
        << "23:11"
        << "GEPAUZEERD"
        << "Pauze tot 21:46 · einde ca. 23:11";
    QTest::newRow("stopped at 00:00") << Stand::Gestopt << 2 << 0 << Deel::Ronde << nee << ""
                                      << ""
                                      << "Ronde 2"
                                      << "";
}

void TstAvond::zaalstand()
{
    QFETCH(Stand, stand);
    QFETCH(int, ronde);
    QFETCH(int, rondes);
    QFETCH(Deel, deel);
    QFETCH(std::optional<double>, gewaarschuwd);
    QFETCH(QString, tot);
    QFETCH(QString, einde);
    QFETCH(QString, woord);
    QFETCH(QString, regel);
    const Avond::Status s{stand, ronde, rondes, deel, gewaarschuwd, tot, einde, {}, {}, {}};
    const Avond::Zaalregels zaal = Avond::Zaalstand(s);
    QCOMPARE(zaal.woord, woord);
    QCOMPARE(zaal.regel, regel);
}

void TstAvond::zaalstandAanvang()
{
    // Waiting for the start time, the room's digits count down to it and the large line
    // says when play begins; a Start that failed meanwhile says why instead.
    Avond::Status s{Stand::Niets, 0, 8, Deel::Ronde, std::nullopt, {}, {}, {}, "19:45", "12:34"};
    // The extra brackets keep the comma inside the braces from being read by the macro as a
    // separator between its arguments.
    QCOMPARE(Avond::Zaalstand(s), (Avond::Zaalregels{"Aanvang 19:45", {}}));
    // The start time stays filled in, so the next comparison shows that the error goes before it
    // and not merely that it is shown.
    s.fout = QStringLiteral("Totale tijd is geen getal");
    QCOMPARE(Avond::Zaalstand(s), (Avond::Zaalregels{"Totale tijd is geen getal", {}}));
}

// Before the first round and after the last, the error is the whole line, and "Einde van de avond"
// gives way to it. During the evening it is added at the end, so that the round and the pause stay
// readable.
void TstAvond::fout_data()
{
    QTest::addColumn<Stand>("stand");
    QTest::addColumn<int>("ronde");
    QTest::addColumn<QString>("regel");
    QTest::newRow("the evening's first Start") << Stand::Niets << 0 << "Totale tijd is geen getal";
    QTest::newRow("after the last round") << Stand::Voorbij << 0 << "Totale tijd is geen getal";
    QTest::newRow("a changeover's end")
        << Stand::Gepauzeerd << 2 << "Ronde 2 van 8 · Gepauzeerd · Totale tijd is geen getal";
}

void TstAvond::fout()
{
    QFETCH(Stand, stand);
    QFETCH(int, ronde);
    QFETCH(QString, regel);
    const Avond::Status s{
        stand,        ronde,     8,         Deel::Ronde,
        std::nullopt, QString(), QString(), QStringLiteral("Totale tijd is geen getal"),
        QString(),    QString()};
    QCOMPARE(Avond::Statusregel(s), regel);
}

void TstAvond::aanvang_data()
{
    // The box's text, now, and the moment the evening begins (invalid: none).
    QTest::addColumn<QString>("tekst");
    QTest::addColumn<QTime>("nu");
    QTest::addColumn<QTime>("moment");
    // The 30 seconds matter: at 19:15:30 the text "19:15" is already past, though hour and minute
    // are the same.
    const QTime nu(19, 15, 30);
    QTest::newRow("ahead") << "19:45" << nu << QTime(19, 45);
    QTest::newRow("one digit for the hour") << "9:05" << QTime(8, 0) << QTime(9, 5);
    QTest::newRow("blanks around it") << " 19:45 " << nu << QTime(19, 45);
    QTest::newRow("empty: none") << "" << nu << QTime();
    QTest::newRow("no time") << "25:00" << nu << QTime();
    QTest::newRow("minutes of one digit") << "19:4" << nu << QTime();
    QTest::newRow("passed, not tomorrow") << "19:15" << nu << QTime();
    // The moment has to be later than now; equal is not enough. At exactly 19:15:00 the text
    // "19:15" therefore gives nothing.
    QTest::newRow("this very second") << "19:15" << QTime(19, 15) << QTime();
}

// There are two ways to get nothing: the text isn't a time, or the time has passed. Both leave
// gevonden empty, which must agree with an invalid time in the table.
void TstAvond::aanvang()
{
    QFETCH(QString, tekst);
    QFETCH(QTime, nu);
    QFETCH(QTime, moment);
    // A fixed day keeps the test the same on any date. The moment found must fall on this same
    // day, never on the next.
    const QDateTime dan(QDate(2026, 12, 18), nu);
    std::optional<QDateTime> gevonden;
    if (const auto tijd = Avond::LeesAanvang(tekst))
        gevonden = Avond::Aanvangsmoment(*tijd, dan);
    QCOMPARE(gevonden.has_value(), moment.isValid());
    if (gevonden)
        QCOMPARE(*gevonden, QDateTime(dan.date(), moment));
}

// Milliseconds are rounded up to whole seconds: 754400 ms becomes 755 s, or 12:35. So 00:00 isn't
// shown while even 1 ms is left. The hour appears only when there is one: 3723 s is 1:02:03.
void TstAvond::nog_data()
{
    QTest::addColumn<qint64>("ms");
    QTest::addColumn<QString>("nog");
    QTest::addColumn<QString>("regel"); // the status line of the idle clock, at 19:45
    QTest::newRow("half an hour") << qint64(1800000) << "30:00"
                                  << "Aanvang 19:45 · nog 30:00";
    QTest::newRow("a part of a second rounds up") << qint64(754400) << "12:35"
                                                  << "Aanvang 19:45 · nog 12:35";
    QTest::newRow("the last second") << qint64(1) << "00:01"
                                     << "Aanvang 19:45 · nog 00:01";
    QTest::newRow("past an hour") << qint64(3723000) << "1:02:03"
                                  << "Aanvang 19:45 · nog 1:02:03";
}

void TstAvond::nog()
{
    QFETCH(qint64, ms);
    QFETCH(QString, nog);
    QFETCH(QString, regel);
    QCOMPARE(Avond::Nog(ms), nog);
    // With a start time set, both idle states must give the same line. After the last round the
    // countdown thus replaces "Einde van de avond".
    for (const Stand stand : {Stand::Niets, Stand::Voorbij}) {
        const Avond::Status s{stand,
                              0,
                              8,
                              Deel::Ronde,
                              std::nullopt,
                              QString(),
                              QString(),
                              QString(),
                              QStringLiteral("19:45"),
                              nog};
        QCOMPARE(Avond::Statusregel(s), regel);
    }
}

void TstAvond::zaalbericht_data()
{
    // As typed, sent or written in klok.ini; as the room is to show it.
    QTest::addColumn<QString>("tekst");
    QTest::addColumn<QString>("bericht");
    const QString x79(79, u'x');
    const QString lach = QStringLiteral("\U0001F600");
    QTest::newRow("plain") << "Koffie staat klaar"
                           << "Koffie staat klaar";
    // Two plain blanks inside the text stay two. The rows below differ because a tab or line break
    // is among the blanks, and such a run becomes one blank.
    QTest::newRow("blanks at the ends go, inside stay") << "  Koffie  staat "
                                                        << "Koffie  staat";
    QTest::newRow("only blanks: none") << " \t\r\n "
                                       << "";
    QTest::newRow("a line break is a blank") << "Laatste\r\nronde"
                                             << "Laatste ronde";
    QTest::newRow("a tab and a blank are one") << "a \tb"
                                               << "a b";
    // U+0085 is a control character by its category, but it breaks a line and so becomes a blank.
    // It has to be handled before the other control characters are dropped, or the words on either
    // side would run together.
    QTest::newRow("the breaks of other systems") << u"a\u0085b\u2028c\u2029d"_qs << "a b c d";
    // The _qs literal keeps its length, so the text goes on after U+0000. A plain C string would
    // end there and test only the "a".
    QTest::newRow("other control characters go")
        << u"a\u0000b\u0007c\u001bd\u007fe\u009bf"_qs << "abcdef";
    QTest::newRow("marks that turn or hide the text go")
        << u"a\u202eb\u2066c\u200fd\u200be\u00adf\ufeffg"_qs << "abcdefg";
    // U+200D has the same Unicode category, format, as the marks removed in the row above.
    // Dropping that whole category would break this emoji into two separate ones.
    QTest::newRow("the joiners of an emoji stay")
        << u"\U0001F468\u200d\U0001F469"_qs << u"\U0001F468\u200d\U0001F469"_qs;
    // The "b" keeps the two surrogates apart, so neither is part of a pair and both go.
    QTest::newRow("a half of a character without its other half goes")
        << (u"a"_qs + QChar(0xd83d) + u"b"_qs + QChar(0xde00)) << "ab";
    QTest::newRow("80 characters") << (x79 + u'y') << (x79 + u'y');
    QTest::newRow("81 cut to 80") << (x79 + u"yz"_qs) << (x79 + u'y');
    // The bound counts UTF-16 units, and the emoji takes two: 79 + 2 = 81. Cutting at 80 would
    // leave half of it, so the whole character goes and 79 remain.
    QTest::newRow("never in the middle of a character") << (x79 + lach) << x79;
    // The cut at 80 leaves a blank at the end, so the ends must be trimmed after cutting as well.
    QTest::newRow("cut at a blank, and the blank goes") << (x79 + u" y"_qs) << x79;
    // 20 + 79 = 99 units go in, but the 20 null characters are dropped first and the 79 left fit.
    // Cutting before cleaning would keep only 60 of them.
    QTest::newRow("the bound counts what is left") << (u"\u0000"_qs.repeated(20) + x79) << x79;
}

// The expected text is put in a second time, so a new row must have an outcome that itself meets
// all the rules, the bound of 80 included.
void TstAvond::zaalbericht()
{
    QFETCH(QString, tekst);
    QFETCH(QString, bericht);
    QCOMPARE(Avond::Zaalbericht(tekst), bericht);
    // What it gives is left as it is.
    QCOMPARE(Avond::Zaalbericht(bericht), bericht);
}

// Runs with a QCoreApplication, so no display is needed. The class with Q_OBJECT stands in a .cpp,
// which is why moc's output is included below, after the definition it relies on.
QTEST_GUILESS_MAIN(TstAvond)
#include "tst_avond.moc"
