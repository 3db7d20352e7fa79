// The clock's buttons from the keyboard: the one that has the focus is pressed by Space,
// by Return and by Enter on the keypad, as every button of a desktop program is. Return
// in a settings box presses no button.

#include "Opstelling.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace
{

const QByteArray Instellingen = "[Algemeen]\r\nTijd01=45\r\nTijd02=5\r\nTijd03=3\r\n"
                                "Duur01=100\r\nDuur02=880\r\nDuur03=2\r\n";

Qt::KeyboardModifiers Toetsenblok(int toets)
{
    return toets == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
}

} // namespace

class TstKnoppen : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void gefocusteKnop_data();
    void gefocusteKnop();
    void vastgehoudenDruktEenmaal();
    void returnInEenVak_data();
    void returnInEenVak();
};

void TstKnoppen::gefocusteKnop_data()
{
    QTest::addColumn<int>("toets");
    QTest::newRow("Space") << int(Qt::Key_Space);
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("Enter") << int(Qt::Key_Enter);
}

void TstKnoppen::gefocusteKnop()
{
    QFETCH(int, toets);
    const auto druk = [&] {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(toets), Toetsenblok(toets));
    };
    Opstelling k(Instellingen);
    frmKlok01 &v = k.Toon();
    v.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&v));

    // Each button hands the focus to the next one to press: Start, Pause, Start, and
    // once Tab has put it there, Stop; and a try button sounds its signal.
    QCOMPARE(QApplication::focusWidget(), v.cmdStart);
    druk();
    QTRY_VERIFY(v.timKlok->isActive());
    QCOMPARE(QApplication::focusWidget(), v.cmdPauze);
    druk();
    QTRY_VERIFY(!v.timKlok->isActive());
    QCOMPARE(QApplication::focusWidget(), v.cmdStart);
    druk();
    QTRY_VERIFY(v.timKlok->isActive());
    v.cmdStop->setFocus();
    druk();
    QTRY_COMPARE(v.lblToonTijd->text(), QStringLiteral("00:00"));
    QVERIFY(!v.timKlok->isActive());
    v.cmdProbeer->setFocus();
    druk();
    QTRY_COMPARE(k.toon.tonen.size(), size_t(2));
    // And the close button closes.
    v.cmdSluiten->setFocus();
    druk();
    QTRY_COMPARE(k.beeindigd, 1);
}

void TstKnoppen::vastgehoudenDruktEenmaal()
{
    // Return held down on Start starts the clock, and its repeats do not press Pause,
    // which has the focus by then.
    Opstelling k(Instellingen);
    frmKlok01 &v = k.Toon();
    v.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&v));
    QTest::keyPress(v.cmdStart, Qt::Key_Return);
    QVERIFY(v.timKlok->isActive());
    QCOMPARE(QApplication::focusWidget(), v.cmdPauze);
    for (int i = 0; i < 3; ++i) {
        QKeyEvent herhaald(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(v.cmdPauze, &herhaald);
    }
    QTest::keyRelease(v.cmdPauze, Qt::Key_Return);
    QVERIFY(v.timKlok->isActive());
}

void TstKnoppen::returnInEenVak_data()
{
    QTest::addColumn<QString>("vak");
    QTest::addColumn<int>("toets");
    QTest::addColumn<bool>("loopt");
    QTest::newRow("round time, Return") << "txtKlok(0)" << int(Qt::Key_Return) << false;
    QTest::newRow("repeats, Enter") << "txtHerhaal" << int(Qt::Key_Enter) << false;
    QTest::newRow("changeover pitch, Return, running")
        << "txtHoogteWissel" << int(Qt::Key_Return) << true;
}

void TstKnoppen::returnInEenVak()
{
    // A value typed and confirmed with Return or Enter: the clock stays as it was and no
    // signal sounds.
    QFETCH(QString, vak);
    QFETCH(int, toets);
    QFETCH(bool, loopt);
    Opstelling k(Instellingen);
    frmKlok01 &v = k.Toon();
    v.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&v));
    if (loopt)
        QTest::keyClick(v.cmdStart, Qt::Key_Space);
    QCOMPARE(v.timKlok->isActive(), loopt);
    const QString tag = v.Tag;

    auto *tekstvak = v.findChild<QLineEdit *>(vak);
    QVERIFY(tekstvak);
    tekstvak->setFocus();
    tekstvak->selectAll();
    QTest::keyClicks(tekstvak, QStringLiteral("7"));
    QTest::keyClick(tekstvak, Qt::Key(toets), Toetsenblok(toets));
    QCoreApplication::processEvents();

    QCOMPARE(tekstvak->text(), QStringLiteral("7"));
    QCOMPARE(QApplication::focusWidget(), tekstvak);
    QCOMPARE(v.timKlok->isActive(), loopt);
    QCOMPARE(v.Tag, tag);
    QVERIFY(k.toon.tonen.empty());
    QCOMPARE(k.beeindigd, 0);
}

QTEST_MAIN(TstKnoppen)
#include "tst_knoppen.moc"
