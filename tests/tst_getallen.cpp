// The number readings and the countdown text.

#include "engine/Getallen.h"

#include <QTest>

#include <cmath>
#include <limits>

using namespace Getallen;

// Pins down how text becomes numbers, how numbers are rounded into integers, and how a count of
// seconds is written as minutes and seconds. Qt Test pairs a slot with the slot of the same name
// plus "_data" and runs it once for every row built there, so both names must change together. A
// row's values travel by column name and type: QFETCH has to repeat exactly what addColumn
// declared. Slots without such a partner run once, for inputs kept out of the tables, such as
// infinity and NaN. No state is shared between slots, so their order does not matter.
class TstGetallen : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void leesGetal_data();
    void leesGetal();
    void leesGetalBuitenBereik();
    void rondAf_data();
    void rondAf();
    void rondAfGeenGetal();
    void converteer_data();
    void converteer();
    void aftelTekst_data();
    void aftelTekst();
    void rondetijd_data();
    void rondetijd();
};

void TstGetallen::leesGetal_data()
{
    QTest::addColumn<QString>("tekst");
    QTest::addColumn<double>("waarde");
    QTest::newRow("whole") << "45" << 45.0;
    QTest::newRow("leading zero") << "07" << 7.0;
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("letters") << "abc" << 0.0;
    // Reading ends at the first character that does not fit, and what was read so far counts; the
    // same rule gives 1.2 for "1.2.3" and 2 for "2,5".
    QTest::newRow("letters after digits") << "12ab" << 12.0;
    QTest::newRow("blanks around") << "  5 " << 5.0;
    // Blanks are skipped even between digits, so 1 and 2 join into 12. Tab and line feed behave
    // alike, but a carriage return ends the number.
    QTest::newRow("blanks inside") << "1 2" << 12.0;
    QTest::newRow("tab and line feed inside") << "\t1\n2" << 12.0;
    QTest::newRow("carriage return stops") << "1\r2" << 1.0;
    QTest::newRow("negative") << "-5" << -5.0;
    QTest::newRow("plus sign") << "+5" << 5.0;
    QTest::newRow("sign after blank") << " - 5" << -5.0;
    // Only one sign is accepted. The second one ends the reading before any digit, which leaves 0.
    QTest::newRow("two signs") << "--5" << 0.0;
    QTest::newRow("sign alone") << "-" << 0.0;
    QTest::newRow("fraction") << "2.5" << 2.5;
    QTest::newRow("fraction without integer") << ".5" << 0.5;
    QTest::newRow("trailing point") << "5." << 5.0;
    QTest::newRow("point alone") << "." << 0.0;
    QTest::newRow("second point stops") << "1.2.3" << 1.2;
    QTest::newRow("comma stops") << "2,5" << 2.0;
    QTest::newRow("exponent") << "1E3" << 1000.0;
    QTest::newRow("lower-case exponent") << "15e-1" << 1.5;
    QTest::newRow("exponent with plus") << "2E+2" << 200.0;
    // An E with no digits after it, signed or not, leaves the mantissa as it was: 7, not 0 or a
    // failure.
    QTest::newRow("exponent without digits") << "7E" << 7.0;
    QTest::newRow("exponent sign without digits") << "7E-" << 7.0;
    QTest::newRow("exponent with blank") << "1 E 2" << 100.0;
    QTest::newRow("exponent without mantissa") << "E5" << 0.0;
    QTest::newRow("hexadecimal is not read") << "&H10" << 0.0;
}

void TstGetallen::leesGetal()
{
    QFETCH(QString, tekst);
    QFETCH(double, waarde);
    QCOMPARE(LeesGetal(tekst), waarde);
}

void TstGetallen::leesGetalBuitenBereik()
{
    // Overflow has to come out as an infinity, not as 0 or an error. The negative case is checked
    // by sign alone, and a value too small for a double becomes 0.
    QVERIFY(std::isinf(LeesGetal(u"9E999")));
    QVERIFY(LeesGetal(u"-9E999") < 0);
    QCOMPARE(LeesGetal(u"1E-999"), 0.0);
    // The two functions chained: an infinite reading must end at the largest 32-bit value, since
    // converting it directly to an integer is undefined in C++.
    QCOMPARE(RondAf32(LeesGetal(u"9E999")), std::numeric_limits<qint32>::max());
}

void TstGetallen::rondAf_data()
{
    QTest::addColumn<double>("waarde");
    QTest::addColumn<double>("heel");
    QTest::addColumn<int>("rond32");
    QTest::addColumn<int>("rond16");
    // A tie goes to the even neighbour: 2.5 lies between 2 and 3 and gives 2, while 3.5 gives 4.
    // Only exact halves are ties, so 2.5001 gives 3.
    QTest::newRow("half down to even") << 2.5 << 2.0 << 2 << 2;
    QTest::newRow("half up to even") << 3.5 << 4.0 << 4 << 4;
    QTest::newRow("negative half to even") << -2.5 << -2.0 << -2 << -2;
    QTest::newRow("negative half away") << -1.5 << -2.0 << -2 << -2;
    QTest::newRow("minus a half") << -0.5 << 0.0 << 0 << 0;
    QTest::newRow("below half") << 12.49 << 12.0 << 12 << 12;
    QTest::newRow("above half") << 12.51 << 13.0 << 13 << 13;
    QTest::newRow("just above half") << 2.5001 << 3.0 << 3 << 3;
    QTest::newRow("zero half") << 0.5 << 0.0 << 0 << 0;
    QTest::newRow("whole") << 7.0 << 7.0 << 7 << 7;
    // The integer forms saturate instead of wrapping: 40000 fits 32 bits but is held at 32767 in
    // 16. The plain rounding keeps the full value.
    QTest::newRow("beyond 16 bits") << 40000.0 << 40000.0 << 40000 << 32767;
    QTest::newRow("below 16 bits") << -40000.0 << -40000.0 << -40000 << -32768;
    QTest::newRow("beyond 32 bits") << 1e12 << 1e12 << std::numeric_limits<qint32>::max() << 32767;
}

void TstGetallen::rondAf()
{
    QFETCH(double, waarde);
    QFETCH(double, heel);
    QFETCH(int, rond32);
    QFETCH(int, rond16);
    QCOMPARE(RondHalfEven(waarde), heel);
    QCOMPARE(RondAf32(waarde), rond32);
    QCOMPARE(int(RondAf16(waarde)), rond16);
}

void TstGetallen::rondAfGeenGetal()
{
    // NaN compares false with every limit, so a clamp built on comparisons alone would let it
    // through; 0 is the agreed result.
    QCOMPARE(RondAf32(std::nan("")), 0);
    QCOMPARE(int(RondAf16(std::nan(""))), 0);
}

void TstGetallen::converteer_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("tekst");
    QTest::addColumn<bool>("gelukt");
    QTest::addColumn<double>("waarde");
    QTest::newRow("whole") << "C"
                           << "45" << true << 45.0;
    QTest::newRow("blanks around") << "C"
                                   << " 45 " << true << 45.0;
    QTest::newRow("leading zero") << "C"
                                  << "07" << true << 7.0;
    QTest::newRow("negative") << "C"
                              << "-5" << true << -5.0;
    QTest::newRow("point under C") << "C"
                                   << "1.5" << true << 1.5;
    QTest::newRow("comma under Dutch") << "nl_NL"
                                       << "1,5" << true << 1.5;
    // The comma groups thousands here, and a single digit after it is no valid group, so the text
    // is refused. "1,000" in the next row has three digits and is read as 1000.
    QTest::newRow("comma under English is no decimal") << "en_US"
                                                       << "1,5" << false << 0.0;
    QTest::newRow("grouping under English") << "en_US"
                                            << "1,000" << true << 1000.0;
    QTest::newRow("empty") << "C"
                           << "" << false << 0.0;
    QTest::newRow("blanks only") << "C"
                                 << "   " << false << 0.0;
    QTest::newRow("letters") << "C"
                             << "abc" << false << 0.0;
    QTest::newRow("digits then letters") << "C"
                                         << "12a" << false << 0.0;
    QTest::newRow("blank inside") << "C"
                                  << "1 2" << false << 0.0;
    QTest::newRow("infinity") << "C"
                              << "inf" << false << 0.0;
}

void TstGetallen::converteer()
{
    QFETCH(QString, locale);
    QFETCH(QString, tekst);
    QFETCH(bool, gelukt);
    QFETCH(double, waarde);
    const std::optional<double> getal = Converteer(tekst, QLocale(locale));
    // A failed QCOMPARE leaves the function, so the optional is dereferenced below only when it
    // holds a value. In failing rows the 0.0 is filler and is never compared.
    QCOMPARE(getal.has_value(), gelukt);
    if (gelukt)
        QCOMPARE(*getal, waarde);
}

void TstGetallen::aftelTekst_data()
{
    QTest::addColumn<int>("seconden");
    QTest::addColumn<QString>("tekst");
    QTest::newRow("45 minutes") << 2700 << "45:00";
    QTest::newRow("04:59") << 299 << "04:59";
    QTest::newRow("zero") << 0 << "00:00";
    QTest::newRow("one second") << 1 << "00:01";
    QTest::newRow("100 minutes") << 6000 << "100:00";
    QTest::newRow("999 minutes") << 999 * 60 << "999:00";
    QTest::newRow("minus five minutes") << -300 << "-05:00";
    // Minutes and seconds each carry their own sign: -61 splits into -1 minute and -1 second. For
    // -1 the minutes are 0, so only the seconds show a minus.
    QTest::newRow("minus 61 seconds") << -61 << "-01:-01";
    QTest::newRow("minus one second") << -1 << "00:-01";
    QTest::newRow("largest") << std::numeric_limits<qint32>::max() << "35791394:07";
    // -2147483648 is -35791394 * 60 - 8. Its positive counterpart does not fit in 32 bits, so
    // making the value positive first would overflow.
    QTest::newRow("smallest") << std::numeric_limits<qint32>::min() << "-35791394:-08";
}

void TstGetallen::aftelTekst()
{
    QFETCH(int, seconden);
    QFETCH(QString, tekst);
    QCOMPARE(AftelTekst(seconden), tekst);
}

void TstGetallen::rondetijd_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("tekst");
    QTest::addColumn<bool>("gelukt");
    QTest::addColumn<int>("seconden");
    QTest::newRow("45") << "C"
                        << "45" << true << 2700;
    QTest::newRow("999") << "C"
                         << "999" << true << 59940;
    QTest::newRow("0") << "C"
                       << "0" << true << 0;
    QTest::newRow("-5") << "C"
                        << "-5" << true << -300;
    // 1.5 * 60 is exactly 90, so rounding and cutting agree here and under the comma; the 1.01
    // rows tell them apart.
    QTest::newRow("1.5 under a decimal point") << "C"
                                               << "1.5" << true << 90;
    QTest::newRow("1,5 under a decimal comma") << "nl_NL"
                                               << "1,5" << true << 90;
    // 60.6 seconds: rounded under a decimal point, cut at the comma under a decimal comma.
    QTest::newRow("1.01 under a decimal point") << "C"
                                                << "1.01" << true << 61;
    QTest::newRow("1,01 under a decimal comma") << "nl_NL"
                                                << "1,01" << true << 60;
    // Locales that write other digits or another minus sign: only their decimal
    // separator counts.
    QTest::newRow("45 under Egyptian Arabic digits") << "ar_EG"
                                                     << "45" << true << 2700;
    QTest::newRow("45 under Persian digits") << "fa_IR"
                                             << "45" << true << 2700;
    QTest::newRow("45 under Bengali digits") << "bn_BD"
                                             << "45" << true << 2700;
    QTest::newRow("45 under Marathi digits") << "mr_IN"
                                             << "45" << true << 2700;
    QTest::newRow("1.01 under Bengali digits") << "bn_BD"
                                               << "1.01" << true << 61;
    QTest::newRow("-5 under a Swedish minus") << "sv_SE"
                                              << "-5" << true << -300;
    QTest::newRow("-5 under a Finnish minus") << "fi_FI"
                                              << "-5" << true << -300;
    QTest::newRow("-5 under a Norwegian minus") << "nb_NO"
                                                << "-5" << true << -300;
    QTest::newRow("1,01 under Swedish") << "sv_SE"
                                        << "1,01" << true << 60;
    // 0.075 * 60 is 4.5, a tie, which goes to the even 4.
    QTest::newRow("4.5 seconds to even") << "C"
                                         << "0.075" << true << 4;
    QTest::newRow("empty") << "C"
                           << "" << false << 0;
    QTest::newRow("letters") << "C"
                             << "abc" << false << 0;
    // 9E9 minutes are 5.4E11 seconds, beyond 32 bits. The result is empty here, not clamped as in
    // RondAf32.
    QTest::newRow("beyond the counter") << "C"
                                        << "9E9" << false << 0;
    // 35791394 * 60 is 2147483640, 7 below the 32-bit maximum, so one more minute would no longer
    // fit.
    QTest::newRow("largest that fits") << "C"
                                       << "35791394" << true << 2147483640;
}

void TstGetallen::rondetijd()
{
    QFETCH(QString, locale);
    QFETCH(QString, tekst);
    QFETCH(bool, gelukt);
    QFETCH(int, seconden);
    const std::optional<qint32> s = RondetijdSeconden(tekst, QLocale(locale));
    QCOMPARE(s.has_value(), gelukt);
    if (gelukt)
        QCOMPARE(*s, seconden);
}

// The guiless main creates a QCoreApplication, so the tests run without a display. The moc include
// after it is needed because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TstGetallen)
#include "tst_getallen.moc"
