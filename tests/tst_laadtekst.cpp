// The text lookup and the string table.

#include "store/Basrhrklok.h"

#include <QTest>

class TstLaadTekst : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { Basrhrklok::Taalnummer = 10; }
    void tekst_data();
    void tekst();
    void anderTaalnummer();
};

void TstLaadTekst::tekst_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("tekst");
    QTest::newRow("0, one digit") << 0 << "Ruitenhof Klok";
    QTest::newRow("7") << 7 << "Herhaal:";
    QTest::newRow("9, four blanks kept") << 9 << "Geluid voor nog    minuten";
    QTest::newRow("12, access key") << 12 << "&Start";
    QTest::newRow("14") << 14 << "S&top";
    QTest::newRow("17") << 17 << "Wissel tijd kleur";
    QTest::newRow("19, message with bar")
        << 19 << "Fout bij het toekennen van de kleur.|Probeer het nog een keer.";
    QTest::newRow("21, two digits") << 21 << "Algemeen";
    QTest::newRow("18 has no text") << 18 << "";
    QTest::newRow("20 has no text") << 20 << "";
    QTest::newRow("three digits, no text") << 100 << "";
    // Four digits are used in full behind the language number: 101000, not 10000.
    QTest::newRow("four digits") << 1000 << "";
    QTest::newRow("negative") << -5 << "";
    QTest::newRow("smallest") << -32768 << "";
}

void TstLaadTekst::tekst()
{
    QFETCH(int, n);
    QFETCH(QString, tekst);
    QCOMPARE(Basrhrklok::LaadTekst(qint16(n)), tekst);
}

void TstLaadTekst::anderTaalnummer()
{
    // The language number selects the block; no other block has texts.
    Basrhrklok::Taalnummer = 11;
    QCOMPARE(Basrhrklok::LaadTekst(0), QString());
    Basrhrklok::Taalnummer = 1;
    // "1" + "000" is 1000, not an identifier of the table.
    QCOMPARE(Basrhrklok::LaadTekst(0), QString());
}

QTEST_GUILESS_MAIN(TstLaadTekst)
#include "tst_laadtekst.moc"
