// The layout following the window's screen: a new resolution, a move to another screen,
// a restore and a maximise again each lay the window out anew, as a fresh start on that
// screen would, while a round runs on untouched.
//
// Two screens on the offscreen platform; a test changes them while it runs and then does
// what a window manager would: fit the maximised window to its screen again.

#include "Labelmaat.h"
#include "Opstelling.h"
#include "Schermen.h"
#include "window/Indeling.h"
#include "window/frmKlok01.h"
#include "zaal/Zaalscherm.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <cmath>

namespace
{

const QByteArray Instellingen = "[Algemeen]\r\nKleuren01=255\r\nTijd01=45\r\nTijd02=5\r\n"
                                "Tijd03=3\r\n[Zaalscherm]\r\nScherm=Uit\r\n";

QList<Testscherm> Schermen(QSize laptop)
{
    return {{QStringLiteral("LAPTOP"), QRect(QPoint(0, 0), laptop)},
            {QStringLiteral("BEAMER"), QRect(laptop.width(), 0, 1920, 1080)}};
}

struct Klok : Opstelling {
    Klok() : Opstelling(Instellingen) { Toon(); }
    frmKlok01 &v() { return *venster; }
};

// What the layout of a fresh start gives the window where it stands now: the digits one
// step below the largest size at which the time of day still fits its outer width, the
// display centred on that, the panels where the arithmetic puts them, the focus button
// beyond the right edge. Whatever the display shows meanwhile.
void AlsVers(frmKlok01 &v)
{
    const QString tijd = QStringLiteral("20:15:06");
    const int venster = v.frameGeometry().width();
    const QFont letter = v.lblToonTijd->font();
    const double punten = letter.pointSizeF();
    QCOMPARE(std::fmod(punten - Indeling::Beginpunten, Indeling::Groeistap), 0.0);
    QVERIFY2(Breedte(Punten(letter, punten + 8), tijd) <= venster,
             qPrintable(QStringLiteral("%1 pt in %2").arg(punten).arg(venster)));
    QVERIFY2(Breedte(Punten(letter, punten + 16), tijd) > venster,
             qPrintable(QStringLiteral("%1 pt in %2").arg(punten).arg(venster)));
    QCOMPARE(
        v.lblToonTijd->pos(),
        QPoint(v.Pixels(Indeling::MiddenLinks(v.Twips(venster), v.Twips(Breedte(letter, tijd)))),
               0));
    QCOMPARE(v.lblToonTijd->width(), Breedte(letter, v.lblToonTijd->text()));
    QVERIFY(v.lblToonTijd->isVisible());

    const QRect scherm = v.Scherm()->geometry();
    const Indeling::Panelen p = Indeling::PlaatsPanelen(
        {v.Twips(scherm.width()), v.Twips(v.frameGeometry().x() - scherm.x()),
         v.Twips(v.frameGeometry().width()), v.Twips(v.geometry().x() - scherm.x()),
         v.Twips(v.width()), v.Twips(v.height())});
    const std::pair<const QGroupBox *, Indeling::Plek> plekken[] = {{v.fraKlok, p.klok},
                                                                    {v.fraWisselen, p.wisselen},
                                                                    {v.fraGeLuid, p.geluid},
                                                                    {v.fraInstellen, p.instellen},
                                                                    {v.fraAlgemeen, p.algemeen}};
    for (const auto &[paneel, plek] : plekken) {
        QCOMPARE(paneel->pos(), QPoint(v.Pixels(plek.links), v.Pixels(plek.boven)));
        QVERIFY(paneel->isVisible());
    }
    // The focus button beyond the right edge of the window: seen nowhere.
    QVERIFY(v.cmdFocus->isVisible());
    QVERIFY(v.cmdFocus->x() >= v.width());
    QVERIFY(!v.rect().intersects(v.cmdFocus->geometry()));

    // The status line right under the digits, across the window, above every panel; the
    // evening's panel, when it is open, centred in the white between that line and the
    // panels, covering none of them.
    const QRect status = v.lblStatus->geometry();
    QVERIFY(v.lblStatus->isVisible());
    QCOMPARE(status.top(), v.lblToonTijd->geometry().bottom() + 1);
    QCOMPARE(status.left(), 0);
    QCOMPARE(status.width(), v.width());
    for (const auto &[paneel, plek] : plekken)
        QVERIFY2(status.bottom() < paneel->geometry().top(), qPrintable(paneel->objectName()));
    if (v.fraAvond->isVisible()) {
        const QRect avond = v.fraAvond->geometry();
        const QString meting = QStringLiteral("evening's panel %1,%2 %3x%4 in %5x%6")
                                   .arg(avond.x())
                                   .arg(avond.y())
                                   .arg(avond.width())
                                   .arg(avond.height())
                                   .arg(v.width())
                                   .arg(v.height());
        QVERIFY2(v.rect().contains(avond), qPrintable(meting));
        QVERIFY2(std::abs(avond.left() - (v.width() - 1 - avond.right())) <= 1, qPrintable(meting));
        QVERIFY2(avond.top() > status.bottom(), qPrintable(meting));
        QVERIFY2(!avond.intersects(v.lblToonTijd->geometry()), qPrintable(meting));
        for (const auto &[paneel, plek] : plekken)
            QVERIFY2(!avond.intersects(paneel->geometry()),
                     qPrintable(meting + QStringLiteral(", ") + paneel->objectName()));
    }
}

// Until the window has handled what the window system sent and what that brought on:
// the layout runs once the events of a change have all come in, and a restore may set
// a new size, which comes back as events again. Each round handles all that is pending,
// however long it takes, so a busy machine does not end the wait too soon.
void Verwerk()
{
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents();
}

QScreen *Scherm(const QString &naam)
{
    const QList<QScreen *> schermen = QGuiApplication::screens();
    for (QScreen *scherm : schermen)
        if (scherm->name() == naam)
            return scherm;
    qFatal("no such screen");
}

// The window taken off the laptop's screen onto the projector's, and maximised there.
void NaarBeamer(frmKlok01 &v)
{
    v.setWindowState(Qt::WindowNoState);
    v.setGeometry(Scherm(QStringLiteral("BEAMER"))->geometry().adjusted(100, 100, -100, -100));
    v.setWindowState(Qt::WindowMaximized);
    Verwerk();
}

// About three quarters of the free area of its screen each way, centred; within the
// frame a window system may put round it.
void DrieKwart(const frmKlok01 &v, const QScreen *scherm)
{
    const QRect doel = *Indeling::Hersteld(scherm->availableGeometry(), QRect());
    const QRect kader = v.frameGeometry();
    const QString meting = QStringLiteral("%1,%2 %3x%4")
                               .arg(kader.x())
                               .arg(kader.y())
                               .arg(kader.width())
                               .arg(kader.height());
    QVERIFY2(kader.contains(v.geometry()) && scherm->availableGeometry().contains(kader),
             qPrintable(meting));
    QVERIFY2(std::abs(kader.width() - doel.width()) <= 8 &&
                 std::abs(kader.height() - doel.height()) <= 8,
             qPrintable(meting));
    QVERIFY2((kader.center() - doel.center()).manhattanLength() <= 8, qPrintable(meting));
}

// Every panel and every button in it inside the window and its screen.
void AllesInBeeld(frmKlok01 &v)
{
    const QRect scherm = v.Scherm()->geometry();
    for (const QGroupBox *paneel :
         {v.fraKlok, v.fraWisselen, v.fraGeLuid, v.fraInstellen, v.fraAlgemeen}) {
        const QRect vlak(v.mapToGlobal(paneel->pos()), paneel->size());
        QVERIFY2(v.rect().contains(paneel->geometry()) && scherm.contains(vlak),
                 qPrintable(paneel->objectName()));
    }
    for (const QPushButton *knop : {v.cmdStart, v.cmdPauze, v.cmdStop, v.cmdSluiten}) {
        const QRect vlak(knop->mapToGlobal(QPoint()), knop->size());
        QVERIFY2(scherm.contains(vlak), qPrintable(knop->objectName()));
    }
}

} // namespace

class TstSchermvolg : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void nieuweResolutie_data();
    void nieuweResolutie();
    void naarAnderScherm();
    void hersteldEnWeerGemaximaliseerd();
    void hersteldVanWeggenomenScherm();
};

void TstSchermvolg::init()
{
    ZetSchermen(Schermen({1366, 768}));
}

void TstSchermvolg::nieuweResolutie_data()
{
    QTest::addColumn<QSize>("van");
    QTest::addColumn<QSize>("naar");
    QTest::addColumn<bool>("allesInBeeld"); // wide enough for every panel side by side
    QTest::addColumn<bool>("avond");        // the evening's panel open meanwhile
    QTest::newRow("1366x768 to 1024x768") << QSize(1366, 768) << QSize(1024, 768) << false << false;
    QTest::newRow("1366x768 to 1920x1080")
        << QSize(1366, 768) << QSize(1920, 1080) << true << false;
    QTest::newRow("1920x1080 to 1366x768")
        << QSize(1920, 1080) << QSize(1366, 768) << true << false;
    QTest::newRow("1024x768 to 3840x2160")
        << QSize(1024, 768) << QSize(3840, 2160) << true << false;
    QTest::newRow("1366x768 to 1920x1080, evening's panel open")
        << QSize(1366, 768) << QSize(1920, 1080) << true << true;
    QTest::newRow("1920x1080 to 1366x768, evening's panel open")
        << QSize(1920, 1080) << QSize(1366, 768) << true << true;
}

void TstSchermvolg::nieuweResolutie()
{
    // The laptop's screen set to another resolution in the middle of a round.
    QFETCH(QSize, van);
    QFETCH(QSize, naar);
    QFETCH(bool, allesInBeeld);
    QFETCH(bool, avond);
    ZetSchermen(Schermen(van));
    Klok k;
    frmKlok01 &v = k.v();
    QCOMPARE(v.frameGeometry().size(), van);
    AlsVers(v);
    QTest::mouseClick(v.cmdStart, Qt::LeftButton);
    k.Tik(3);
    if (avond) {
        QTest::keyClick(&v, Qt::Key_F9);
        QVERIFY(v.fraAvond->isVisible());
        AlsVers(v);
    }
    const QString status = v.lblStatus->text();
    QCOMPARE(status, QStringLiteral("Ronde 1"));
    const QWidget *focus = QApplication::focusWidget();
    const int timer = v.timKlok->timerId();
    const QByteArray ini = k.Ini();
    const QDateTime geschreven =
        QFileInfo(k.map.filePath(QStringLiteral("klok.ini"))).lastModified();
    const QString totaal = v.txtKlok[0]->text();

    int publicaties = 0;
    QObject::connect(&v, &frmKlok01::WeergaveGewijzigd, [&publicaties] { ++publicaties; });

    ZetSchermen(Schermen(naar));
    Maximaliseer(v.windowHandle());
    QCOMPARE(v.frameGeometry(), v.screen()->availableGeometry());
    QCOMPARE(v.frameGeometry().size(), naar);
    Verwerk();

    // Laid out as a fresh start on the new screen, the countdown on screen all along.
    QCOMPARE(v.lblToonTijd->text(), QStringLiteral("44:57"));
    AlsVers(v);
    QCOMPARE(v.fraAvond->isVisible(), avond);
    QCOMPARE(v.lblStatus->text(), status);
    if (allesInBeeld)
        AllesInBeeld(v);
    // On a narrow screen as at a start there: the settings panel runs off the left edge,
    // the clock panel and its buttons stay in sight.
    const QRect klok(v.mapToGlobal(v.fraKlok->pos()), v.fraKlok->size());
    QVERIFY(v.Scherm()->geometry().contains(klok));

    // Nothing else: no tick lost, no timer restarted, no setting touched, the focus kept.
    QCOMPARE(v.Seconden, 2697);
    QVERIFY(v.timKlok->isActive());
    QCOMPARE(v.timKlok->timerId(), timer);
    QVERIFY(!v.timActueleTijd->isActive());
    QCOMPARE(QApplication::focusWidget(), focus);
    QCOMPARE(v.txtKlok[0]->text(), totaal);
    QCOMPARE(k.Ini(), ini);
    QCOMPARE(QFileInfo(k.map.filePath(QStringLiteral("klok.ini"))).lastModified(), geschreven);
    QVERIFY(k.toon.tonen.empty());
    // The display's text was never touched: nothing new was published to the views.
    QCOMPARE(publicaties, 0);
    k.Tik();
    QCOMPARE(v.lblToonTijd->text(), QStringLiteral("44:56"));
}

void TstSchermvolg::naarAnderScherm()
{
    // The window put on the projector's screen, and maximised there.
    Klok k;
    frmKlok01 &v = k.v();
    QTest::mouseClick(v.cmdStart, Qt::LeftButton);
    const QRect beamer = Scherm(QStringLiteral("BEAMER"))->geometry();
    NaarBeamer(v);
    QCOMPARE(v.Scherm()->name(), QStringLiteral("BEAMER"));
    QCOMPARE(v.frameGeometry(), beamer);
    Verwerk();
    AlsVers(v);
    AllesInBeeld(v);
    // The header panel a margin from the projector's left edge, not the desktop's.
    QCOMPARE(v.fraAlgemeen->x(),
             v.Pixels(Indeling::Marge + v.Twips(v.frameGeometry().x() - beamer.x())));
    QVERIFY(v.timKlok->isActive());
    QCOMPARE(v.lblToonTijd->text(), QStringLiteral("45:00"));
}

void TstSchermvolg::hersteldEnWeerGemaximaliseerd()
{
    // A double click on the title bar restores the maximised window: it gets three
    // quarters of its screen, centred, and is laid out for that; maximised again, it
    // is as it was.
    ZetSchermen(Schermen({1920, 1080}));
    Klok k;
    frmKlok01 &v = k.v();
    const QRect maximaal = v.frameGeometry();
    const QFont letter = v.lblToonTijd->font();
    const QPoint klokpaneel = v.fraKlok->pos();

    v.setWindowState(Qt::WindowNoState);
    Verwerk();
    QVERIFY(!v.isMaximized());
    DrieKwart(v, Scherm(QStringLiteral("LAPTOP")));
    AlsVers(v);
    AllesInBeeld(v);
    QVERIFY(v.lblToonTijd->font().pointSizeF() < letter.pointSizeF());
    const int marge = v.Pixels(Indeling::Marge);
    QVERIFY(std::abs(v.width() - v.fraKlok->geometry().right() - 1 - marge) <= 1);

    // A size of the operator's own choosing is kept, and laid out for.
    const QRect eigen(200, 50, 1100, 700);
    v.setGeometry(eigen);
    Verwerk();
    QCOMPARE(v.geometry(), eigen);
    AlsVers(v);

    v.setWindowState(Qt::WindowMaximized);
    Verwerk();
    QCOMPARE(v.frameGeometry(), maximaal);
    QCOMPARE(v.lblToonTijd->font(), letter);
    QCOMPARE(v.fraKlok->pos(), klokpaneel);
    AlsVers(v);
}

void TstSchermvolg::hersteldVanWeggenomenScherm()
{
    // Maximised on the projector, which is then unplugged: the window manager puts the
    // window on the laptop's screen. Restored there, the window would go back to where
    // it stood before it was maximised, on the projector that is no more; it gets three
    // quarters of the laptop's screen instead.
    ZetSchermen(Schermen({1920, 1080}));
    Klok k;
    frmKlok01 &v = k.v();
    NaarBeamer(v);
    QCOMPARE(v.Scherm()->name(), QStringLiteral("BEAMER"));
    ZetSchermen({Schermen({1920, 1080}).at(0)});
    Maximaliseer(v.windowHandle());
    Verwerk();
    QCOMPARE(v.Scherm()->name(), QStringLiteral("LAPTOP"));
    AlsVers(v);

    v.setWindowState(Qt::WindowNoState);
    Verwerk();
    DrieKwart(v, Scherm(QStringLiteral("LAPTOP")));
    Verwerk();
    AlsVers(v);
    AllesInBeeld(v);
}

int main(int argc, char *argv[])
{
    QTemporaryDir map;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || qgetenv("QT_QPA_PLATFORM") == "offscreen")
        ZetBeginschermen(Schermen({1366, 768}), map);
    QApplication app(argc, argv);
    TstSchermvolg test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_schermvolg.moc"
