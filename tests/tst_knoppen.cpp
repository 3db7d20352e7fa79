// The clock's buttons from the keyboard: the one that has the focus is pressed by Space,
// by Return and by Enter on the keypad, as every button of a desktop program is.

#include "Opstelling.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

class TstKnoppen : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void gefocusteKnop_data();
    void gefocusteKnop();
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
    const Qt::KeyboardModifiers toetsenblok =
        toets == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
    const auto druk = [&] {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(toets), toetsenblok);
    };
    Opstelling k("[Algemeen]\r\nTijd01=45\r\nTijd02=5\r\nTijd03=3\r\n"
                 "Duur01=100\r\nDuur02=880\r\nDuur03=2\r\n");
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
}

QTEST_MAIN(TstKnoppen)
#include "tst_knoppen.moc"
