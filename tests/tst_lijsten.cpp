// The lists of allowed values, how a box's text is found in them, and the caption of
// the warning-signal panel.

#include "settings_panel/Kiezers.h"

#include <QTest>

using namespace Kiezers;

// Lets a Reeks travel through a QTest data column as a QVariant. It has to stand at global scope,
// ahead of the addColumn and QFETCH that name the type.
Q_DECLARE_METATYPE(Kiezers::Reeks)

class TstLijsten : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void lijsten_data();
    void lijsten();
    void getalZoeken_data();
    void getalZoeken();
    void tekstZoeken_data();
    void tekstZoeken();
    void geluidKop_data();
    void geluidKop();
};

// The lists run downwards, so an index counts steps from the highest value: in the round times 60
// to 7, index 7 is 60 - 7 = 53. The middle entry catches a wrong step that the two ends would
// miss.
void TstLijsten::lijsten_data()
{
    QTest::addColumn<Reeks>("reeks");
    QTest::addColumn<int>("aantal");
    QTest::addColumn<QString>("eerste");
    QTest::addColumn<int>("midden");
    QTest::addColumn<QString>("inHetMidden");
    QTest::addColumn<QString>("laatste");
    QTest::newRow("round time") << Klok[0] << 54 << "60" << 7 << "53"
                                << "7";
    QTest::newRow("warning time") << Klok[1] << 19 << "20" << 15 << "5"
                                  << "2";
    QTest::newRow("changeover time") << Klok[2] << 21 << "20" << 17 << "3"
                                     << "0";
    // Steps of 20: (800 - 300) / 20 + 1 = 26 entries.
    QTest::newRow("pitch") << Hoogte << 26 << "800" << 1 << "780"
                           << "300";
    // Also steps of 20: (1500 - 160) / 20 + 1 = 68 entries, and index 65 is 1500 - 65 * 20 = 200.
    QTest::newRow("tone duration") << Duur << 68 << "1500" << 65 << "200"
                                   << "160";
    QTest::newRow("repeats") << Herhaal << 20 << "20" << 15 << "5"
                             << "1";
}

void TstLijsten::lijsten()
{
    QFETCH(Reeks, reeks);
    QFETCH(int, aantal);
    QFETCH(QString, eerste);
    QFETCH(int, midden);
    QFETCH(QString, inHetMidden);
    QFETCH(QString, laatste);
    const QStringList lijst = Vul(reeks);
    // The size goes first: a failed QCOMPARE leaves the function, so an empty or short list never
    // reaches first() or the index below.
    QCOMPARE(lijst.size(), aantal);
    QCOMPARE(lijst.first(), eerste);
    QCOMPARE(lijst[midden], inHetMidden);
    QCOMPARE(lijst.last(), laatste);
}

void TstLijsten::getalZoeken_data()
{
    // Which of the Klok lists is searched: 0 runs from 60 to 7, 1 from 20 to 2 and 2 from 20 to 0.
    QTest::addColumn<int>("klok");
    QTest::addColumn<QString>("tekst");
    QTest::addColumn<int>("index"); // -1: found nowhere
    QTest::newRow("7") << 0 << "7" << 53;
    QTest::newRow("leading zero") << 0 << "07" << 53;
    QTest::newRow("fraction of nothing") << 0 << "7.0" << 53;
    QTest::newRow("blanks around") << 0 << " 7 " << 53;
    QTest::newRow("tab and line feed") << 0 << "\t7\n" << 53;
    QTest::newRow("first entry") << 0 << "060" << 0;
    QTest::newRow("below the list") << 0 << "6" << -1;
    QTest::newRow("above the list") << 0 << "61" << -1;
    QTest::newRow("not whole") << 0 << "7.5" << -1;
    QTest::newRow("empty, no 0 in the list") << 0 << "" << -1;
    QTest::newRow("letters, no 0 in the list") << 1 << "vijf" << -1;
    // Text without a number counts as 0, so it is found only where the list holds a 0: here at
    // index 20, the last of 20 to 0.
    QTest::newRow("empty reads as 0") << 2 << "" << 20;
    QTest::newRow("letters read as 0") << 2 << "abc" << 20;
    // The leading digits count and the rest is dropped: 5 stands at 20 - 5 = 15.
    QTest::newRow("digits then letters") << 1 << "5x" << 15;
}

void TstLijsten::getalZoeken()
{
    QFETCH(int, klok);
    QFETCH(QString, tekst);
    QFETCH(int, index);
    const std::optional<int> gevonden = Zoek(Vul(Klok[klok]), tekst, Vergelijking::Getal);
    // No match is an empty optional; -1 can stand for it because no list index is negative.
    QCOMPARE(gevonden.value_or(-1), index);
}

void TstLijsten::tekstZoeken_data()
{
    QTest::addColumn<QString>("tekst");
    QTest::addColumn<int>("index"); // -1: found nowhere
    QTest::newRow("800") << "800" << 0;
    QTest::newRow("780") << "780" << 1;
    QTest::newRow("300, the last") << "300" << 25;
    // Compared as text, the box must hold the entry character for character, so spellings that
    // getalZoeken accepts for a number fail here.
    QTest::newRow("leading zero") << "0800" << -1;
    QTest::newRow("blank after") << "800 " << -1;
    QTest::newRow("blank before") << " 800" << -1;
    QTest::newRow("fraction of nothing") << "800.0" << -1;
    // 723 lies between 740 and 720, and is not rounded to the nearer one.
    QTest::newRow("between two entries") << "723" << -1;
    QTest::newRow("empty") << "" << -1;
}

void TstLijsten::tekstZoeken()
{
    QFETCH(QString, tekst);
    QFETCH(int, index);
    const std::optional<int> gevonden = Zoek(Vul(Hoogte), tekst, Vergelijking::Tekst);
    QCOMPARE(gevonden.value_or(-1), index);
}

void TstLijsten::geluidKop_data()
{
    // The panel's own text has a run of four blanks: three become the warning time with a
    // blank either side, the fourth stays.
    QTest::addColumn<QString>("waarschuwTijd");
    QTest::addColumn<QString>("kop");
    QTest::newRow("5") << "5"
                       << "Geluid voor nog 5  minuten";
    QTest::newRow("12 typed after a blank") << " 12"
                                            << "Geluid voor nog 12  minuten";
    QTest::newRow("blanks either side") << " 7 "
                                        << "Geluid voor nog 7  minuten";
    // Nothing between the two added blanks, plus the fourth of the text, leaves three in a row.
    QTest::newRow("empty") << ""
                           << "Geluid voor nog   minuten";
    QTest::newRow("blanks only") << "   "
                                 << "Geluid voor nog   minuten";
    // Only blanks are stripped from the ends, so QString::trimmed(), which also takes tabs, would
    // not do here.
    QTest::newRow("a tab is not trimmed") << "\t5"
                                          << "Geluid voor nog \t5  minuten";
    QTest::newRow("blank inside kept") << "1 2"
                                       << "Geluid voor nog 1 2  minuten";
}

void TstLijsten::geluidKop()
{
    QFETCH(QString, waarschuwTijd);
    QFETCH(QString, kop);
    // The same text that tst_laadtekst.cpp expects for number 9; its four blanks are what the time
    // replaces.
    QCOMPARE(GeluidKop(QStringLiteral("Geluid voor nog    minuten"), waarschuwTijd), kop);
}

QTEST_GUILESS_MAIN(TstLijsten)
#include "tst_lijsten.moc"
