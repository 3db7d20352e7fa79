// The full-screen display: the digits grown to the width of the maximised window, the
// panels along its bottom edge, the wait for the maximised window, and the time of day
// and the date ticking in the large display and the header. The one-second timers are
// stepped by calling their handlers.
//
// The whole test runs once for each screen size of the table in main(), each time in a
// process of its own: the offscreen platform takes its screen when the application
// starts, and maximises a window only on its first screen.

#include "Labelmaat.h"
#include "Offscreenscherm.h"
#include "Opstelling.h"
#include "window/Indeling.h"
#include "window/frmKlok01.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <cstdio>

namespace
{

const QByteArray Instellingen = "[Algemeen]\r\nKleuren01=255\r\nKleuren02=65280\r\n"
                                "Kleuren03=16711680\r\nTijd01=45\r\nTijd02=5\r\nTijd03=3\r\n";

struct Klok : Opstelling {
    Klok() : Opstelling(Instellingen) {}

    // One second of a timer, as the timer itself gives it: nothing while it is stopped.
    void Tik(QTimer *timer, void (frmKlok01::*handler)())
    {
        if (timer->isActive())
            (venster.get()->*handler)();
    }
    void Seconde()
    {
        Tik(venster->timActueleTijd, &frmKlok01::timActueleTijd_Timer);
        Tik(venster->timVandaag, &frmKlok01::timVandaag_Timer);
        Tik(venster->timKlok, &frmKlok01::timKlok_Timer);
        Tik(venster->timWissel, &frmKlok01::timWissel_Timer);
    }
    void Klik(const QString &knop)
    {
        QTest::mouseClick(venster->findChild<QPushButton *>(knop), Qt::LeftButton);
    }
};

// Where the window stands on its screen, as the layout takes it.
Indeling::Vensterstand Stand(const frmKlok01 &v)
{
    const QRect scherm = v.screen()->geometry();
    return {v.Twips(scherm.width()),
            v.Twips(v.frameGeometry().x() - scherm.x()),
            v.Twips(v.frameGeometry().width()),
            v.Twips(v.geometry().x() - scherm.x()),
            v.Twips(v.width()),
            v.Twips(v.height())};
}

// The screen the offscreen platform was given, or an empty size on another platform.
QSize GevraagdScherm()
{
    const QList<QByteArray> maat = qgetenv("KLOK_SCHERM").split('x');
    return QGuiApplication::platformName() == u"offscreen" && maat.size() == 2
               ? QSize(maat[0].toInt(), maat[1].toInt())
               : QSize();
}

} // namespace

class TstOpmaak : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void maximaal();
    void cijfersVullenDeBreedte();
    void panelen();
    void kopDektAf();
    void focusKnopBuitenBeeld();
    void cijfersEvenBreed();
    void nietsVerschuiftDaarna();
    void wachtOpLaatMaximaliseren();
    void zonderVensterbeheerder();
    void grootSchermToontTijdAlleenInRust_data();
    void grootSchermToontTijdAlleenInRust();
    void kopTijdLooptDoor_data();
    void kopTijdLooptDoor();
    void kopTijdMetDeTik_data();
    void kopTijdMetDeTik();
    void middernacht();
};

void TstOpmaak::maximaal()
{
    // The layout is measured on the maximised window, frame and all.
    Klok klok;
    frmKlok01 &v = klok.Toon();
    const QScreen *scherm = v.screen();
    QVERIFY(scherm);
    if (const QSize gevraagd = GevraagdScherm(); gevraagd.isValid())
        QCOMPARE(scherm->geometry().size(), gevraagd);
    QCOMPARE(v.frameGeometry(), scherm->availableGeometry());
}

void TstOpmaak::cijfersVullenDeBreedte()
{
    Klok klok;
    frmKlok01 &v = klok.Toon();
    const QLabel *l = v.lblToonTijd;
    const int venster = v.frameGeometry().width();

    QVERIFY(l->isVisible());
    QCOMPARE(l->text(), QStringLiteral("20:15:06"));
    // The size kept is one step below the largest that fitted: one step more still fits
    // the window's outer width, two steps do not.
    const QFont letter = l->font();
    const double punten = letter.pointSizeF();
    QCOMPARE(std::fmod(punten - Indeling::Beginpunten, Indeling::Groeistap), 0.0);
    QCOMPARE(l->width(), Breedte(letter, l->text()));
    QVERIFY(Breedte(Punten(letter, punten + 8), l->text()) <= venster);
    QVERIFY(Breedte(Punten(letter, punten + 16), l->text()) > venster);
    // So the digits take up most of the width.
    QVERIFY2(l->width() > venster * 3 / 4, qPrintable(QString::number(l->width())));

    // At the top, centred on the window's outer width, the half pixel dropped.
    QCOMPARE(l->y(), 0);
    QVERIFY2(std::abs(2 * l->x() - (venster - l->width())) <= 1,
             qPrintable(QStringLiteral("%1 in %2").arg(l->x()).arg(venster - l->width())));
    QCOMPARE(l->x(), v.Pixels(Indeling::MiddenLinks(v.Twips(venster), v.Twips(l->width()))));
    QCOMPARE(l->height(), l->sizeHint().height());
}

void TstOpmaak::panelen()
{
    Klok klok;
    frmKlok01 &v = klok.Toon();
    const QRect scherm = v.screen()->geometry();
    const int marge = v.Pixels(Indeling::Marge); // 128 twips: 8.53 pixels at 96 dpi

    // The clock panel in the bottom right corner of the screen.
    const QRect klokvlak = v.fraKlok->geometry();
    QCOMPARE(klokvlak.size(), QSize(v.Pixels(4695), v.Pixels(2115)));
    QVERIFY(std::abs(scherm.width() - klokvlak.right() - 1 - marge) <= 1);
    QVERIFY(std::abs(v.height() - klokvlak.bottom() - 1 - marge) <= 1);

    // Three more to its left in a row, the margin between, all at the same height.
    const QGroupBox *rij[] = {v.fraKlok, v.fraWisselen, v.fraGeLuid, v.fraInstellen};
    const int breedtes[] = {4695, 4005, 4005, 2625};
    for (int i = 0; i < 4; ++i) {
        QVERIFY(rij[i]->isVisible());
        QCOMPARE(rij[i]->width(), v.Pixels(breedtes[i]));
        QCOMPARE(rij[i]->y(), klokvlak.y());
        if (i > 0)
            QVERIFY(std::abs(rij[i - 1]->x() - rij[i]->geometry().right() - 1 - marge) <= 1);
    }
    // The header panel 128 twips from the window's outer left, at the same height.
    QVERIFY(v.fraAlgemeen->isVisible());
    QCOMPARE(v.fraAlgemeen->pos(),
             QPoint(v.Pixels(v.Twips(v.frameGeometry().x() - scherm.x()) + 128), klokvlak.y()));
    QCOMPARE(v.fraAlgemeen->size(), QSize(v.Pixels(3705), v.Pixels(2115)));

    // The same places to the pixel as the arithmetic gives them in twips.
    const Indeling::Panelen p = Indeling::PlaatsPanelen(Stand(v));
    const std::pair<const QGroupBox *, Indeling::Plek> plekken[] = {{v.fraKlok, p.klok},
                                                                    {v.fraWisselen, p.wisselen},
                                                                    {v.fraGeLuid, p.geluid},
                                                                    {v.fraInstellen, p.instellen},
                                                                    {v.fraAlgemeen, p.algemeen}};
    for (const auto &[paneel, plek] : plekken)
        QCOMPARE(paneel->pos(), QPoint(v.Pixels(plek.links), v.Pixels(plek.boven)));

    // Nothing keeps them apart on a narrow screen: at 1024 the settings panel starts
    // left of the screen, and it and the warning panel overlap the header panel.
    const bool smal = scherm.width() <= 1024;
    QCOMPARE(v.fraInstellen->x() < 0, smal);
    QCOMPARE(v.fraInstellen->geometry().intersects(v.fraAlgemeen->geometry()), smal);
    QCOMPARE(v.fraGeLuid->geometry().intersects(v.fraAlgemeen->geometry()), smal);
    QVERIFY(!v.fraWisselen->geometry().intersects(v.fraAlgemeen->geometry()));
}

void TstOpmaak::kopDektAf()
{
    // The header panel lies on top. Where it overlaps the settings panels, on a narrow
    // screen, it hides them whole: the window shows there just what the panel shows by
    // itself.
    Klok klok;
    frmKlok01 &v = klok.Toon();
    const auto beeld = [](const QPixmap &p) {
        return p.toImage().convertToFormat(QImage::Format_ARGB32);
    };
    QCOMPARE(beeld(v.grab(v.fraAlgemeen->geometry())), beeld(v.fraAlgemeen->grab()));
}

void TstOpmaak::focusKnopBuitenBeeld()
{
    Klok klok;
    const QRect ontwerp = klok.venster->cmdFocus->geometry();
    QVERIFY(klok.venster->cmdFocus->isHidden());
    frmKlok01 &v = klok.Toon();
    // 10 twips beyond the screen's right edge: visible to Qt, out of everyone's sight.
    QVERIFY(v.cmdFocus->isVisible());
    QCOMPARE(v.cmdFocus->x(), v.screen()->geometry().width() + 1);
    QVERIFY(!v.rect().intersects(v.cmdFocus->geometry()));
    QCOMPARE(v.cmdFocus->y(), ontwerp.y());
    QCOMPARE(v.cmdFocus->size(), ontwerp.size());
}

void TstOpmaak::cijfersEvenBreed()
{
    Klok klok;
    frmKlok01 &v = klok.Toon();
    const QFont letter = v.lblToonTijd->font();
    // Tahoma where installed, else DejaVu Sans, which the install script brings.
    const QString familie = QFontInfo(letter).family();
    QVERIFY2(familie == u"Tahoma" || familie == u"DejaVu Sans", qPrintable(familie));
    QVERIFY(letter.styleStrategy() & QFont::PreferAntialias);

    // Every digit as wide as every other, at the start size and at the size found.
    for (const double punten : {Indeling::Beginpunten, letter.pointSizeF()}) {
        const QFontMetricsF maat(Punten(letter, punten));
        const qreal nul = maat.horizontalAdvance(QLatin1Char('0'));
        QVERIFY(nul > 0);
        for (char c = '1'; c <= '9'; ++c)
            QCOMPARE(maat.horizontalAdvance(QLatin1Char(c)), nul);
        // So every countdown of the same shape is equally wide.
        QCOMPARE(maat.horizontalAdvance(QStringLiteral("11:11")),
                 maat.horizontalAdvance(QStringLiteral("08:40")));
    }
}

void TstOpmaak::nietsVerschuiftDaarna()
{
    // After the layout step nothing moves: the countdown keeps the font size and the
    // left edge, the label only fits itself to each text.
    Klok klok;
    frmKlok01 &v = klok.Toon();
    const QFont letter = v.lblToonTijd->font();
    const int links = v.lblToonTijd->x();
    const QPoint klokpaneel = v.fraKlok->pos();
    const QPoint kop = v.fraAlgemeen->pos();
    klok.Klik(QStringLiteral("cmdStart"));
    klok.Seconde();
    QCOMPARE(v.lblToonTijd->text(), QStringLiteral("44:59"));
    QCOMPARE(v.lblToonTijd->font(), letter);
    QCOMPARE(v.lblToonTijd->pos(), QPoint(links, 0));
    QCOMPARE(v.lblToonTijd->width(), Breedte(letter, QStringLiteral("44:59")));
    QVERIFY(v.lblToonTijd->width() < Breedte(letter, QStringLiteral("20:15:06")));
    v.ZetToonTijd(QStringLiteral("-05:00"));
    QCOMPARE(v.lblToonTijd->pos(), QPoint(links, 0));
    QCOMPARE(v.lblToonTijd->width(), Breedte(letter, QStringLiteral("-05:00")));

    // Nor when it is restored, resized, hidden and maximised again: maximised on the same
    // screen, it is laid out just as at the start.
    v.showNormal();
    v.resize(500, 400);
    v.hide();
    v.showMaximized();
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    QCOMPARE(v.lblToonTijd->font(), letter);
    QCOMPARE(v.lblToonTijd->pos(), QPoint(links, 0));
    QCOMPARE(v.fraKlok->pos(), klokpaneel);
    QCOMPARE(v.fraAlgemeen->pos(), kop);
}

void TstOpmaak::wachtOpLaatMaximaliseren()
{
    // A window manager that maximises the window a while after it was shown: the clock
    // waits for it rather than laying out the small window.
    Klok klok;
    frmKlok01 &v = *klok.venster;
    v.setWindowState(Qt::WindowNoState);
    v.resize(400, 300);
    v.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    QVERIFY(!v.IsGeactiveerd());
    v.setWindowState(Qt::WindowMaximized);
    QVERIFY(QTest::qWaitFor([&v] { return v.IsGeactiveerd(); }, 5000));
    QCOMPARE(v.frameGeometry(), v.screen()->availableGeometry());
    QVERIFY(v.lblToonTijd->width() > v.frameGeometry().width() * 3 / 4);
    QVERIFY(v.fraKlok->geometry().bottom() > v.height() / 2);
}

void TstOpmaak::zonderVensterbeheerder()
{
    // Nobody maximises the window: once it has been on the screen a while at its own
    // size it fills the screen itself, frame and all, and lays that out.
    Klok klok;
    frmKlok01 &v = *klok.venster;
    v.setWindowState(Qt::WindowNoState);
    v.resize(400, 300);
    v.show();
    QVERIFY(QTest::qWaitFor([&v] { return v.IsGeactiveerd(); }, 5000));
    QCOMPARE(v.frameGeometry(), v.screen()->availableGeometry());
    QVERIFY(v.lblToonTijd->width() > v.frameGeometry().width() * 3 / 4);
    const Indeling::Panelen p = Indeling::PlaatsPanelen(Stand(v));
    QCOMPARE(v.fraKlok->pos(), QPoint(v.Pixels(p.klok.links), v.Pixels(p.klok.boven)));
}

void TstOpmaak::grootSchermToontTijdAlleenInRust_data()
{
    // The buttons pressed after opening, and what the large display shows a second
    // later, the time of day having moved on to 20:15:07.
    QTest::addColumn<QStringList>("knoppen");
    QTest::addColumn<QString>("scherm");
    QTest::newRow("idle") << QStringList() << "20:15:07";
    QTest::newRow("Start") << QStringList{"cmdStart"} << "44:59";
    QTest::newRow("Start, Pause") << QStringList{"cmdStart", "cmdPauze"} << "45:00";
    QTest::newRow("Start, Stop") << QStringList{"cmdStart", "cmdStop"} << "00:00";
    QTest::newRow("Start, Pause, Stop")
        << QStringList{"cmdStart", "cmdPauze", "cmdStop"} << "00:00";
}

void TstOpmaak::grootSchermToontTijdAlleenInRust()
{
    QFETCH(QStringList, knoppen);
    QFETCH(QString, scherm);
    Klok klok;
    frmKlok01 &v = klok.Toon();
    QCOMPARE(v.lblToonTijd->text(), QStringLiteral("20:15:06"));
    for (const QString &knop : knoppen)
        klok.Klik(knop);
    klok.tijd.nu = klok.tijd.nu.addSecs(1);
    klok.Seconde();
    QCOMPARE(v.lblToonTijd->text(), scherm);
    QCOMPARE(v.timActueleTijd->isActive(), knoppen.isEmpty());
}

void TstOpmaak::kopTijdLooptDoor_data()
{
    QTest::addColumn<QStringList>("knoppen");
    QTest::newRow("idle") << QStringList();
    QTest::newRow("Start") << QStringList{"cmdStart"};
    QTest::newRow("Start, Pause") << QStringList{"cmdStart", "cmdPauze"};
    QTest::newRow("Start, Stop") << QStringList{"cmdStart", "cmdStop"};
    QTest::newRow("Start, Pause, Start") << QStringList{"cmdStart", "cmdPauze", "cmdStart"};
}

void TstOpmaak::kopTijdLooptDoor()
{
    // The header's clock runs whatever the large display shows.
    QFETCH(QStringList, knoppen);
    Klok klok;
    frmKlok01 &v = klok.Toon();
    QCOMPARE(v.lblVandaag[1]->text(), QStringLiteral("lblVandaag")); // until the first tick
    klok.Seconde();
    QCOMPARE(v.lblVandaag[1]->text(), QStringLiteral("20:15:06"));
    for (const QString &knop : knoppen) {
        klok.Klik(knop);
        klok.tijd.nu = klok.tijd.nu.addSecs(1);
        klok.Seconde();
        QCOMPARE(v.lblVandaag[1]->text(), klok.tijd.nu.time().toString(u"HH:mm:ss"));
    }
    klok.tijd.nu = QDateTime(QDate(2026, 12, 16), QTime(8, 5, 9));
    klok.Seconde();
    QCOMPARE(v.lblVandaag[1]->text(), QStringLiteral("08:05:09"));
    QVERIFY(v.timVandaag->isActive());
}

void TstOpmaak::kopTijdMetDeTik_data()
{
    QTest::addColumn<QString>("timer");
    QTest::addColumn<int>("seconden"); // of the cycle after Start; -1: no Start
    QTest::newRow("the time of day") << "timActueleTijd" << -1;
    QTest::newRow("a round") << "timKlok" << 2;
    QTest::newRow("a changeover") << "timWissel" << 62;
}

void TstOpmaak::kopTijdMetDeTik()
{
    // The header's time changes with the display's tick, and the header's own timer is
    // started again by it, so that it falls due after the display's next tick: the
    // program wakes once a second, not twice.
    QFETCH(QString, timer);
    QFETCH(int, seconden);
    Opstelling o("[Algemeen]\r\nTijd01=1\r\nTijd02=0.5\r\nTijd03=1\r\n");
    frmKlok01 &v = o.Toon();
    if (seconden >= 0) {
        QTest::mouseClick(v.cmdStart, Qt::LeftButton);
        o.Tik(seconden);
    }
    auto *tik = v.findChild<QTimer *>(timer);
    QVERIFY(tik->isActive());

    // The header's timer, started a tenth of a second before the tick, is started anew
    // by it: its wait is then longer than what was left of the old one.
    v.timVandaag->start();
    QTest::qSleep(100);
    QElapsedTimer sinds;
    sinds.start();
    o.tijd.nu = o.tijd.nu.addSecs(1);
    if (timer == u"timActueleTijd")
        v.timActueleTijd_Timer();
    else
        o.Tik();
    QCOMPARE(v.lblVandaag[1]->text(), o.tijd.nu.time().toString(u"HH:mm:ss"));
    QVERIFY(v.timVandaag->isActive());
    QCOMPARE(v.timVandaag->interval(), 1000);
    QVERIFY2(v.timVandaag->remainingTime() >= 1000 - sinds.elapsed(),
             qPrintable(QStringLiteral("%1 ms left, %2 ms after the tick began")
                            .arg(v.timVandaag->remainingTime())
                            .arg(sinds.elapsed())));
}

void TstOpmaak::middernacht()
{
    // Past midnight the header's time starts again at 00:00:00, the date above it stays
    // the one of the day the clock was opened.
    Klok klok;
    klok.tijd.nu = QDateTime(QDate(2026, 12, 16), QTime(23, 59, 58));
    frmKlok01 &v = klok.Toon();
    const QString dag = QLocale().toString(QDate(2026, 12, 16), QLocale::LongFormat);
    QCOMPARE(v.lblVandaag[0]->text(), dag);

    klok.tijd.nu = QDateTime(QDate(2026, 12, 16), QTime(23, 59, 59));
    klok.Seconde();
    QCOMPARE(v.lblVandaag[1]->text(), QStringLiteral("23:59:59"));
    QCOMPARE(v.lblToonTijd->text(), QStringLiteral("23:59:59"));
    klok.tijd.nu = QDateTime(QDate(2026, 12, 17), QTime(0, 0, 0));
    klok.Seconde();
    QCOMPARE(v.lblVandaag[1]->text(), QStringLiteral("00:00:00"));
    QCOMPARE(v.lblToonTijd->text(), QStringLiteral("00:00:00"));
    QCOMPARE(v.lblVandaag[0]->text(), dag);
    QVERIFY(dag != QLocale().toString(QDate(2026, 12, 17), QLocale::LongFormat));
}

int main(int argc, char *argv[])
{
    // A narrow screen, where the panels overlap and run off the left edge, and a 4K one.
    static const char *const schermen[] = {"1024x768", "3840x2160"};

    if (qEnvironmentVariableIsEmpty("KLOK_SCHERM")) {
        QCoreApplication app(argc, argv);
        int fouten = 0;
        for (const char *scherm : schermen) {
            QProcessEnvironment omgeving = QProcessEnvironment::systemEnvironment();
            omgeving.insert(QStringLiteral("KLOK_SCHERM"), QString::fromLatin1(scherm));
            QProcess kind;
            kind.setProcessEnvironment(omgeving);
            kind.setProcessChannelMode(QProcess::ForwardedChannels);
            kind.start(QCoreApplication::applicationFilePath(), app.arguments().mid(1));
            const bool klaar = kind.waitForFinished(-1);
            if (!klaar || kind.exitStatus() != QProcess::NormalExit || kind.exitCode() != 0) {
                std::fprintf(stderr, "tst_opmaak on a %s screen failed\n", scherm);
                ++fouten;
            }
        }
        return fouten;
    }

    // The offscreen platform takes its screen from a file named after the platform.
    QTemporaryDir map;
    ZetOffscreenScherm(qgetenv("KLOK_SCHERM"), map);
    QApplication app(argc, argv);
    TstOpmaak test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_opmaak.moc"
