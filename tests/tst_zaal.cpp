// The room's window: on which screen it opens, what it shows and when it paints it, the
// screens plugged in and out while a round runs, the menu of the large display and the
// choice kept in klok.ini, and the cover over the operator's window on one screen.
//
// Two screens on the offscreen platform, the laptop's and the projector's, side by side;
// the tests plug and unplug them while they run. The one-second timers are stepped by
// calling their handlers.

#include "Getekend.h"
#include "Opstelling.h"
#include "Schermen.h"
#include "store/Basrhrklok.h"
#include "store/Kleurwaarde.h"
#include "window/Cijferlabel.h"
#include "window/frmBericht.h"
#include "window/frmKlok01.h"
#include "zaal/Zaalscherm.h"
#include "zaal/frmZaal.h"

#include <QAccessible>
#include <QApplication>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

#include <algorithm>

namespace
{

constexpr qint32 Rood = 255, Groen = 65280, Blauw = 16711680;

const QRect LaptopVlak(0, 0, 1920, 1080);
const QRect BeamerVlak(1920, 0, 1920, 1080);
const QList<Testscherm> Twee{{QStringLiteral("LAPTOP"), LaptopVlak},
                             {QStringLiteral("BEAMER"), BeamerVlak}};
const QList<Testscherm> Een{{QStringLiteral("LAPTOP"), LaptopVlak}};

// A round of one minute with a warning at 00:30, a changeover of one minute. Warning
// signal: 2 tones at 880 Hz; changeover signal: 5 at 440 Hz.
const QByteArray Algemeen = "[Algemeen]\r\nKleuren01=255\r\nKleuren02=65280\r\n"
                            "Kleuren03=16711680\r\nTijd01=1\r\nTijd02=0.5\r\nTijd03=1\r\n"
                            "Duur01=100\r\nDuur02=880\r\nDuur03=2\r\nWissel01=50\r\n"
                            "Wissel02=440\r\nWissel03=5\r\n";

struct Zaal : Opstelling {
    explicit Zaal(const QByteArray &ini = Algemeen) : Opstelling(ini)
    {
        Toon();
        WachtOpZaal();
    }

    frmKlok01 &v() { return *venster; }
    frmZaal *z() const { return venster->Zaal().Venster(); }

    // Until the room's window stands on its screen and has been painted there, and the
    // operator's window has the keyboard.
    void WachtOpZaal()
    {
        if (z() && z()->isVisible())
            QVERIFY(QTest::qWaitForWindowExposed(z()));
        QTRY_COMPARE(QApplication::activeWindow(), venster.get());
    }

    // The menu's entry whose choice is `waarde`.
    QAction *Keuze(QMenu &menu, const QString &waarde)
    {
        auto *zaal = menu.findChild<QMenu *>(QStringLiteral("mnuZaalscherm"));
        if (!zaal)
            return nullptr;
        const QList<QAction *> acties = zaal->actions();
        for (QAction *actie : acties)
            if (!actie->isSeparator() && actie->data().toString() == waarde)
                return actie;
        return nullptr;
    }

    void Kies(const QString &waarde)
    {
        const std::unique_ptr<QMenu> menu = venster->MaakMenu();
        QAction *actie = Keuze(*menu, waarde);
        QVERIFY2(actie, qPrintable(waarde));
        actie->trigger();
        WachtOpZaal();
    }
};

// Where the digits are inked in a picture of the room's window: every pixel that is
// clearly red (the round colour), as a box.
QRect Inkt(const QImage &beeld)
{
    QRect vak;
    for (int y = 0; y < beeld.height(); ++y) {
        const auto *regel = reinterpret_cast<const QRgb *>(beeld.constScanLine(y));
        for (int x = 0; x < beeld.width(); ++x)
            if (qRed(regel[x]) - qGreen(regel[x]) > 128)
                vak |= QRect(x, y, 1, 1);
    }
    return vak;
}

// Where a line's letters are inked in a picture of the room's window: every dark pixel
// within the line's label, as a box in the window.
QRect Letters(const QImage &beeld, const QRect &label)
{
    QRect vak;
    for (int y = std::max(label.top(), 0); y <= std::min(label.bottom(), beeld.height() - 1); ++y) {
        const auto *regel = reinterpret_cast<const QRgb *>(beeld.constScanLine(y));
        for (int x = 0; x < beeld.width(); ++x)
            if (qGray(regel[x]) < 128)
                vak |= QRect(x, y, 1, 1);
    }
    return vak;
}

// What a window manager does that moves a window of ours: the window system tells the
// window where it stands now.
void Verschuif(QWidget *venster, const QRect &vlak)
{
    QWindowSystemInterface::handleGeometryChange<QWindowSystemInterface::SynchronousDelivery>(
        venster->windowHandle(), vlak);
    QCoreApplication::processEvents();
}

// The screens of a step of a reconfiguration.
using Stap = QList<Testscherm>;

} // namespace

Q_DECLARE_METATYPE(QList<Stap>)

class TstZaal : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void opBeamer();
    void eenScherm();
    void cijfers_data();
    void cijfers();
    void elkeTik();
    void alleenWatVerandert_data();
    void alleenWatVerandert();
    void schermlezer();
    void regel();
    void avond_data();
    void avond();
    void status_data();
    void status();
    void stand_data();
    void stand();
    void bericht_data();
    void bericht();
    void datumEnTitel();
    void losEnAan();
    void schermenVeranderen_data();
    void schermenVeranderen();
    void verschoven();
    void menu_data();
    void menu();
    void wachtOpScherm();
    void bedekking();
    void voorDezeRun();
    void muis();
};

void TstZaal::init()
{
    ZetSchermen(Twee);
    // As klok.ini without them gives them, for the windows a test makes by itself.
    Basrhrklok::ZaalDatum = true;
    Basrhrklok::ZaalTitel.clear();
}

void TstZaal::opBeamer()
{
    Zaal k;
    frmZaal *z = k.z();
    QVERIFY(z);
    QVERIFY(z->isVisible());
    // Full screen on the projector, without a frame, covering it.
    QCOMPARE(z->screen()->name(), QStringLiteral("BEAMER"));
    QCOMPARE(z->geometry(), BeamerVlak);
    QCOMPARE(z->frameGeometry(), BeamerVlak);
    QVERIFY(z->isFullScreen());
    QVERIFY(z->windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(!(z->windowFlags() & Qt::WindowStaysOnTopHint));
    // The operator's window keeps the keyboard.
    QVERIFY(z->windowFlags() & Qt::WindowDoesNotAcceptFocus);
    QVERIFY(z->testAttribute(Qt::WA_ShowWithoutActivating));
    QCOMPARE(QApplication::activeWindow(), &k.v());
    QCOMPARE(QApplication::focusWidget(), k.v().cmdStart);
    // Nothing in it to click or to tab to.
    const QList<QWidget *> kinderen = z->findChildren<QWidget *>();
    for (const QWidget *kind : kinderen) {
        QCOMPARE(kind->focusPolicy(), Qt::NoFocus);
        QVERIFY(kind->testAttribute(Qt::WA_TransparentForMouseEvents));
    }
    // The digits drawn from glyph tiles, as the operator's display draws them.
    QVERIFY(qobject_cast<Cijferlabel *>(z->lblZaalTijd));
    QTRY_VERIFY(static_cast<Cijferlabel *>(z->lblZaalTijd)->Tegels() > 0);
    // The same text in the same colour on the same white.
    QCOMPARE(z->lblZaalTijd->text(), QStringLiteral("20:15:06"));
    QCOMPARE(Kleurwaarde::VanQColor(z->lblZaalTijd->palette().color(QPalette::WindowText)), Rood);
    QCOMPARE(z->palette().color(QPalette::Window), QColor(Qt::white));
    QCOMPARE(z->lblZaalTijd->palette().color(QPalette::Window), QColor(Qt::white));
    // A screen reader names it for what it is.
    QAccessibleInterface *toegang = QAccessible::queryAccessibleInterface(z);
    QVERIFY(toegang);
    QCOMPARE(toegang->text(QAccessible::Name), QStringLiteral("Zaalscherm"));
    QCOMPARE(z->windowTitle(), QStringLiteral("Ruitenhof Klok – Zaalscherm"));
}

void TstZaal::eenScherm()
{
    // One screen, the choice at Automatisch: the clock is the one window it always was.
    ZetSchermen(Een);
    Zaal k;
    QVERIFY(!k.z());
    const QWidgetList vensters = QApplication::topLevelWidgets();
    for (const QWidget *w : vensters)
        QVERIFY(w == &k.v() || !w->isVisible());
    QCOMPARE(k.v().Zaal().Keuze(), QStringLiteral("Automatisch"));
    // The menu has the one screen, "Automatisch" checked, and "Uit".
    const std::unique_ptr<QMenu> menu = k.v().MaakMenu();
    auto *zaal = menu->findChild<QMenu *>(QStringLiteral("mnuZaalscherm"));
    QVERIFY(zaal);
    QCOMPARE(zaal->title(), QStringLiteral("&Zaalscherm"));
    QStringList teksten;
    const QList<QAction *> acties = zaal->actions();
    for (const QAction *actie : acties)
        if (!actie->isSeparator())
            teksten << actie->text() + (actie->isChecked() ? QStringLiteral(" *") : QString());
    QCOMPARE(teksten, (QStringList{"LAPTOP (1920 × 1080)", "&Automatisch *", "&Uit"}));
}

void TstZaal::cijfers_data()
{
    // The projector's size, and whether the clock runs (a countdown of five characters)
    // or is idle (the time of day, eight).
    QTest::addColumn<QSize>("maat");
    QTest::addColumn<bool>("aftellen");
    for (const QSize maat :
         {QSize(1920, 1080), QSize(1024, 768), QSize(3840, 1080), QSize(1080, 1920)})
        for (const bool aftellen : {true, false})
            QTest::addRow("%dx%d, %s", maat.width(), maat.height(), aftellen ? "01:00" : "20:15:06")
                << maat << aftellen;
}

void TstZaal::cijfers()
{
    // As large as the screen allows: the ink of the digits fills 90 % of the width or
    // 60 % of the height, whichever is smaller, centred across; the lines below it. On a
    // screen no wider than 16:9 the lines take nothing of the digits' width.
    QFETCH(QSize, maat);
    QFETCH(bool, aftellen);
    ZetSchermen({Twee[0], {QStringLiteral("BEAMER"), QRect(QPoint(1920, 0), maat)}});
    Zaal k;
    if (aftellen)
        QTest::mouseClick(k.v().cmdStart, Qt::LeftButton);
    QCoreApplication::processEvents();
    frmZaal *z = k.z();
    QVERIFY(z);
    QCOMPARE(z->size(), maat);
    QCOMPARE(z->lblZaalTijd->text(),
             aftellen ? QStringLiteral("01:00") : QStringLiteral("20:15:06"));

    const QImage beeld = z->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRect inkt = Inkt(beeld);
    QVERIFY(!inkt.isEmpty());
    const double breedte = double(inkt.width()) / maat.width();
    const double hoogte = double(inkt.height()) / maat.height();
    const QString meting = QStringLiteral("ink %1 x %2 at %3, %4")
                               .arg(inkt.width())
                               .arg(inkt.height())
                               .arg(inkt.x())
                               .arg(inkt.y());
    // Never beyond either part, and up to one of them within 2 %, or as tall as the
    // lines leave room for on a screen wider than 16:9.
    QVERIFY2(breedte <= 0.91 && hoogte <= 0.61, qPrintable(meting));
    if (maat.width() * 9 <= maat.height() * 16)
        QVERIFY2(breedte >= 0.88 || hoogte >= 0.58, qPrintable(meting));
    else
        QVERIFY2(breedte >= 0.6 && hoogte >= 0.55, qPrintable(meting));
    // Centred across, to 1 % of the screen.
    const int links = inkt.left(), rechts = maat.width() - 1 - inkt.right();
    QVERIFY2(std::abs(links - rechts) <= maat.width() / 100, qPrintable(meting));
    // The status line, and the line of date and time under it, in the white below.
    const QRect status = z->lblZaalStatus->geometry();
    const QRect regel = z->lblZaalRegel->geometry();
    QVERIFY(z->lblZaalStatus->isVisible());
    QVERIFY(z->lblZaalRegel->isVisible());
    const QString plaatsen = meting + QStringLiteral(", status %1-%2, date %3-%4")
                                          .arg(status.top())
                                          .arg(status.bottom())
                                          .arg(regel.top())
                                          .arg(regel.bottom());
    QVERIFY2(status.top() > inkt.bottom() && status.bottom() < regel.top() &&
                 regel.bottom() < maat.height(),
             qPrintable(plaatsen));
    // Read from across the room: larger than the date, its capitals at least 8 % of the
    // screen's height.
    QVERIFY2(status.height() > regel.height(), qPrintable(plaatsen));
    QCOMPARE(z->lblZaalStatus->text(), aftellen ? QStringLiteral("Ronde 1") : QString());
    if (aftellen) {
        const QRect letters = Letters(beeld, status);
        QVERIFY2(letters.height() >= maat.height() * 8 / 100,
                 qPrintable(plaatsen + QStringLiteral(", letters %1 high").arg(letters.height())));
    }
    QVERIFY(z->lblZaalRegel->text().contains(k.v().lblVandaag[0]->text()));
}

void TstZaal::elkeTik()
{
    // A round of a minute, its warning, its end, a changeover and the next round's start:
    // at every tick the players see what the operator sees, and whatever the operator's
    // display showed when a tone began, the room's window showed too.
    Zaal k;
    frmZaal *z = k.z();
    QVERIFY(z);
    Getekend zaal(z->lblZaalTijd);
    struct BijToon {
        QString operateur;
        qint32 operateurKleur;
        QString zaal;
        qint32 zaalKleur;
    };
    QList<BijToon> bijToon;
    k.toon.tijdensToon = [&](size_t) {
        bijToon.append({k.scherm->tekst, k.scherm->kleur, zaal.tekst, zaal.kleur});
    };

    QTest::mouseClick(k.v().cmdStart, Qt::LeftButton);
    QCOMPARE(zaal.tekst, QStringLiteral("01:00"));
    int alleenLaatste = 0;
    for (int i = 1; i <= 122; ++i) {
        const QString voor = z->lblZaalTijd->text();
        const int keren = zaal.keren;
        k.Tik();
        // Painted by the time the tick's handler returns, as the operator's display is.
        QVERIFY2(zaal.tekst == k.v().lblToonTijd->text(), qPrintable(QString::number(i)));
        // A tick that changes the last digit alone paints that digit's cell, not the
        // screen's width: at 4K the whole label is millions of pixels a second.
        const QString na = z->lblZaalTijd->text();
        if (zaal.keren > keren && voor.size() == na.size() && voor.chopped(1) == na.chopped(1) &&
            zaal.kleur ==
                Kleurwaarde::VanQColor(z->lblZaalTijd->palette().color(QPalette::WindowText))) {
            ++alleenLaatste;
            QVERIFY2(zaal.gebied.boundingRect().width() < z->lblZaalTijd->width() / 4,
                     qPrintable(QString::number(i)));
        }
        QCOMPARE(z->lblZaalTijd->text(), k.v().lblToonTijd->text());
        QCoreApplication::processEvents();
        QCOMPARE(zaal.kleur, k.v().ToonKleur());
    }
    QCOMPARE(k.v().lblToonTijd->text(), QStringLiteral("01:00"));
    QVERIFY(alleenLaatste > 80);
    // 2 warning tones, and 5 changeover tones twice.
    QCOMPARE(bijToon.size(), 12);
    for (const BijToon &b : std::as_const(bijToon)) {
        QCOMPARE(b.zaal, b.operateur);
        QCOMPARE(b.zaalKleur, b.operateurKleur);
    }
    QCOMPARE(bijToon[0].zaal, QStringLiteral("00:30"));
    QCOMPARE(bijToon[0].zaalKleur, Rood);
    QCOMPARE(bijToon[2].zaal, QStringLiteral("00:00"));
    QCOMPARE(bijToon[2].zaalKleur, Groen);
    QCOMPARE(bijToon[7].zaalKleur, Blauw);
    // The room's window never took the keyboard.
    QCOMPARE(QApplication::activeWindow(), &k.v());
}

void TstZaal::alleenWatVerandert_data()
{
    // The window's own face, and one that kerns "11": the line of the time of day stands
    // still when the seconds come to 11.
    QTest::addColumn<QString>("familie");
    QTest::newRow("the window's face") << QString();
    if (QFontDatabase::hasFamily(QStringLiteral("Liberation Sans")))
        QTest::newRow("a face that kerns") << QStringLiteral("Liberation Sans");
}

void TstZaal::alleenWatVerandert()
{
    // On a 4K projector a tick paints the cell of the digit that changed and the cell of
    // the second in the time of day under it, not the screen's width: the letters of both
    // are too large for the painter to keep, and drawn whole each second they cost more
    // than all the rest of the clock.
    QFETCH(QString, familie);
    const QFont eerder = QApplication::font();
    const auto terug = qScopeGuard([&] { QApplication::setFont(eerder); });
    if (!familie.isEmpty()) {
        QFont letter = eerder;
        letter.setFamilies({familie});
        QApplication::setFont(letter);
    }
    ZetSchermen({Twee[0], {QStringLiteral("BEAMER"), QRect(1920, 0, 3840, 2160)}});
    Zaal k;
    frmZaal *z = k.z();
    QVERIFY(z);
    QCOMPARE(z->width(), 3840);
    k.v().timVandaag_Timer();
    QTest::mouseClick(k.v().cmdStart, Qt::LeftButton);
    QCoreApplication::processEvents();
    Getekend cijfers(z->lblZaalTijd);
    Getekend regel(z->lblZaalRegel);
    const auto alleenLaatste = [](const QString &voor, const QString &na) {
        return voor != na && voor.size() == na.size() && voor.chopped(1) == na.chopped(1);
    };
    int gezien = 0;
    for (int i = 1; i <= 25; ++i) {
        const QString cijfersVoor = z->lblZaalTijd->text();
        const QString regelVoor = z->lblZaalRegel->text();
        const int keren = cijfers.keren + regel.keren;
        k.tijd.nu = k.tijd.nu.addSecs(1);
        k.Tik();
        QCOMPARE(regel.tekst, z->lblZaalRegel->text());
        QVERIFY(cijfers.keren + regel.keren >= keren + 2);
        if (!alleenLaatste(cijfersVoor, z->lblZaalTijd->text()) ||
            !alleenLaatste(regelVoor, z->lblZaalRegel->text()))
            continue;
        ++gezien;
        QVERIFY2(cijfers.gebied.boundingRect().width() < z->width() / 4, qPrintable(cijfersVoor));
        QVERIFY2(regel.gebied.boundingRect().width() < z->width() / 4, qPrintable(regelVoor));
    }
    QVERIFY(gezien > 15);
}

void TstZaal::schermlezer()
{
    // A screen reader that comes to the room's lines reads what they say now. They do not
    // tell it of each change (a label with a name of its own sends no change of name; the
    // operator's display tells it each second already): the stand-in screen reader of the
    // benchmarks hears the operator's display and header, two names a second, and no more.
    Zaal k;
    frmZaal *z = k.z();
    QVERIFY(z);
    k.v().timVandaag_Timer();
    QTest::mouseClick(k.v().cmdStart, Qt::LeftButton);
    k.tijd.nu = k.tijd.nu.addSecs(1);
    k.Tik(3);
    QCOMPARE(z->lblZaalTijd->text(), QStringLiteral("00:57"));
    QCOMPARE(z->lblZaalStatus->text(), QStringLiteral("Ronde 1"));
    QVERIFY(z->lblZaalRegel->text().endsWith(QStringLiteral("20:15:07")));
    for (QLabel *regel :
         {static_cast<QLabel *>(z->lblZaalTijd), static_cast<QLabel *>(z->lblZaalStatus),
          static_cast<QLabel *>(z->lblZaalRegel)}) {
        QVERIFY(!regel->accessibleName().isEmpty());
        QAccessibleInterface *toegang = QAccessible::queryAccessibleInterface(regel);
        QVERIFY(toegang);
        QCOMPARE(toegang->role(), QAccessible::StaticText);
        QCOMPARE(toegang->text(QAccessible::Name), regel->text());
    }
    QAccessibleInterface *operateur = QAccessible::queryAccessibleInterface(k.v().lblToonTijd);
    QVERIFY(operateur);
    QCOMPARE(operateur->text(QAccessible::Name), QStringLiteral("00:57"));
}

void TstZaal::regel()
{
    // Under the digits: the state in words ("GEPAUZEERD" while a countdown is paused, in
    // the operator's status line "Gepauzeerd"), and under it the header's date and time.
    Zaal k;
    frmZaal *z = k.z();
    QVERIFY(z);
    const QString datum = k.v().lblVandaag[0]->text();
    // Until the header's clock first ticks it shows no time, and neither does the line.
    QCOMPARE(k.v().lblVandaag[1]->text(), QStringLiteral("lblVandaag"));
    QCOMPARE(z->lblZaalRegel->text(), datum);
    QCOMPARE(z->lblZaalStatus->text(), QString());

    k.v().timVandaag_Timer();
    QCoreApplication::processEvents();
    QCOMPARE(z->lblZaalRegel->text(), datum + QStringLiteral(" · 20:15:06"));

    QTest::mouseClick(k.v().cmdStart, Qt::LeftButton);
    k.Tik();
    QTest::mouseClick(k.v().cmdPauze, Qt::LeftButton);
    k.tijd.nu = k.tijd.nu.addSecs(1);
    k.v().timVandaag_Timer();
    QCoreApplication::processEvents();
    QCOMPARE(z->lblZaalTijd->text(), QStringLiteral("00:59"));
    QCOMPARE(z->lblZaalStatus->text(), QStringLiteral("GEPAUZEERD"));
    QCOMPARE(z->lblZaalToelichting->text(), QStringLiteral("Ronde 1"));
    QCOMPARE(k.v().lblStatus->text(), QStringLiteral("Ronde 1 · Gepauzeerd"));
    QCOMPARE(z->lblZaalRegel->text(), datum + QStringLiteral(" · 20:15:07"));
    QCOMPARE(z->lblZaalRegel->text(), frmZaal::Regel(k.v().HuidigeWeergave()));

    QTest::mouseClick(k.v().cmdStart, Qt::LeftButton);
    QCoreApplication::processEvents();
    QCOMPARE(z->lblZaalStatus->text(), QStringLiteral("Ronde 1"));
    QTest::mouseClick(k.v().cmdStop, Qt::LeftButton);
    QCoreApplication::processEvents();
    QCOMPARE(z->lblZaalTijd->text(), QStringLiteral("00:00"));
    QCOMPARE(z->lblZaalStatus->text(), QStringLiteral("Ronde 1"));
}

void TstZaal::avond_data()
{
    QTest::addColumn<QSize>("maat");
    for (const QSize maat : {QSize(1920, 1080), QSize(1024, 768), QSize(1080, 1920)})
        QTest::addRow("%dx%d", maat.width(), maat.height()) << maat;
}

void TstZaal::avond()
{
    // An evening of three rounds with a break after the second, on projectors of several
    // sizes: at every tick the room's window tells the state the window publishes, the
    // operator's status line stays as it was, and the longest of the room's lines still
    // fits across the window, between the digits and the date.
    QFETCH(QSize, maat);
    ZetSchermen({Twee[0], {QStringLiteral("BEAMER"), QRect(QPoint(1920, 0), maat)}});
    Zaal k(Algemeen + "[Avond]\r\nRondes=3\r\nPauzeNaRonde=2\r\nPauze=0.5\r\n");
    frmZaal *z = k.z();
    QVERIFY(z);
    QCOMPARE(z->size(), maat);

    QStringList gezien;
    bool gepauzeerd = false;
    const auto vergelijk = [&](int tik) {
        QCoreApplication::processEvents();
        const Weergave &w = k.v().HuidigeWeergave();
        const QString tekst =
            z->lblZaalStatus->text() + QStringLiteral(" | ") + z->lblZaalToelichting->text();
        const QString waar = QStringLiteral("tick %1: \"%2\"").arg(tik).arg(tekst);
        QVERIFY2(z->lblZaalStatus->text() == w.woord &&
                     z->lblZaalToelichting->text() == w.toelichting,
                 qPrintable(waar));
        QVERIFY2(
            w.status == k.v().lblStatus->text(),
            qPrintable(waar + QStringLiteral(", operator \"%1\"").arg(k.v().lblStatus->text())));
        for (const Cijferlabel *regel : {z->lblZaalStatus, z->lblZaalToelichting}) {
            const int breedte = regel->fontMetrics().horizontalAdvance(regel->text());
            QVERIFY2(breedte <= z->width(),
                     qPrintable(waar + QStringLiteral(" %1 px").arg(breedte)));
        }
        QVERIFY2(z->lblZaalStatus->geometry().top() > z->lblZaalTijd->geometry().top() &&
                     z->lblZaalStatus->geometry().bottom() <
                         z->lblZaalToelichting->geometry().top() &&
                     z->lblZaalToelichting->geometry().bottom() < z->lblZaalRegel->geometry().top(),
                 qPrintable(waar));
        if (!gezien.contains(tekst))
            gezien.append(tekst);
    };

    QTest::mouseClick(k.v().cmdStart, Qt::LeftButton);
    vergelijk(0);
    for (int i = 1; i <= 400 && k.v().cmdStop->isEnabled(); ++i) {
        k.tijd.nu = k.tijd.nu.addSecs(1);
        k.Tik();
        k.v().timVandaag_Timer();
        vergelijk(i);
        if (QTest::currentTestFailed())
            return;
        // A pause in the middle of the break.
        if (!gepauzeerd && z->lblZaalStatus->text() == QStringLiteral("PAUZE")) {
            gepauzeerd = true;
            QTest::mouseClick(k.v().cmdPauze, Qt::LeftButton);
            vergelijk(i);
            QCOMPARE(z->lblZaalStatus->text(), QStringLiteral("GEPAUZEERD"));
            QVERIFY(z->lblZaalToelichting->text().startsWith(QStringLiteral("Pauze tot ")));
            QTest::mouseClick(k.v().cmdStart, Qt::LeftButton);
            vergelijk(i);
        }
    }
    QCOMPARE(z->lblZaalStatus->text(), QStringLiteral("Einde van de avond"));
    QCOMPARE(z->lblZaalTijd->text(), k.v().lblToonTijd->text());
    QCOMPARE(z->lblZaalToelichting->text(), QString());
    // Every part of the evening was told.
    for (const QString &deel :
         {QStringLiteral("Ronde 1 van 3 | einde ca. "),
          QStringLiteral("laatste 0,5 minuten | Ronde 1 van 3 · einde ca. "),
          QStringLiteral("WISSEL | ronde 2 begint om "), QStringLiteral("PAUZE | tot "),
          QStringLiteral("GEPAUZEERD | Pauze tot "),
          QStringLiteral("laatste 0,5 minuten | Ronde 3 van 3")})
        QVERIFY2(std::any_of(gezien.cbegin(), gezien.cend(),
                             [&](const QString &t) { return t.startsWith(deel); }),
                 qPrintable(deel + QStringLiteral(" not in ") + gezien.join(u'|')));
    QVERIFY(gepauzeerd);
}

void TstZaal::status_data()
{
    QTest::addColumn<QSize>("maat");
    QTest::addColumn<QString>("tekst");
    const QString lang =
        QStringLiteral("Ronde 14 van 30 · Pauze tot 21:45 · Gepauzeerd · einde ca. 23:10");
    for (const QSize maat :
         {QSize(1920, 1080), QSize(1024, 768), QSize(800, 600), QSize(1080, 1920)}) {
        QTest::addRow("%dx%d, long", maat.width(), maat.height()) << maat << lang;
        QTest::addRow("%dx%d, short", maat.width(), maat.height())
            << maat << QStringLiteral("WISSEL");
    }
}

void TstZaal::status()
{
    // Whatever the line says, it fits across the window; a line that fits keeps the size
    // the window's height gives it, larger than the date's, and after a long line the
    // next short one grows back to it.
    QFETCH(QSize, maat);
    QFETCH(QString, tekst);
    frmZaal z(QStringLiteral("zaal"));
    z.resize(maat);
    z.show();
    QVERIFY(QTest::qWaitForWindowExposed(&z));
    QCOMPARE(z.size(), maat);
    Weergave w;
    w.tekst = QStringLiteral("45:00");
    w.datum = QStringLiteral("donderdag 17 december 2026");
    w.tijd = QStringLiteral("20:15:06");
    w.woord = QStringLiteral("WISSEL");
    z.Volg(w);
    const int groot = z.lblZaalStatus->font().pixelSize();
    QVERIFY2(groot > z.lblZaalRegel->font().pixelSize(), qPrintable(QString::number(groot)));

    w.woord = tekst;
    z.Volg(w);
    QCOMPARE(z.lblZaalStatus->text(), tekst);
    QFont letter = z.lblZaalStatus->font();
    const int breedte = QFontMetrics(letter).horizontalAdvance(tekst);
    QVERIFY2(breedte <= z.width(), qPrintable(QString::number(breedte)));
    QVERIFY(QFontMetrics(letter).height() <= z.lblZaalStatus->height());
    letter.setPixelSize(groot);
    if (QFontMetrics(letter).horizontalAdvance(tekst) <= z.width() * 9 / 10)
        QCOMPARE(z.lblZaalStatus->font().pixelSize(), groot);
    else
        QVERIFY2(breedte >= z.width() * 4 / 5, qPrintable(QString::number(breedte)));

    w.woord = QStringLiteral("WISSEL");
    z.Volg(w);
    QCOMPARE(z.lblZaalStatus->font().pixelSize(), groot);
}

void TstZaal::stand_data()
{
    // The states as the room is told them, the longest line under them, on projectors of
    // several sizes.
    QTest::addColumn<QSize>("maat");
    QTest::addColumn<QString>("woord");
    QTest::addColumn<QString>("toelichting");
    const QList<std::pair<QString, QString>> standen{
        {"GEPAUZEERD", "Ronde 14 van 30 · laatste 2,5 minuten · einde ca. 23:10"},
        {"PAUZE", "tot 21:45 · einde ca. 23:10"},
        {"WISSEL", "ronde 15 begint om 20:47 · einde ca. 23:10"},
        {"laatste 5 minuten", "Ronde 14 van 30 · einde ca. 23:10"},
        {"Einde van de avond", ""}};
    for (const QSize maat :
         {QSize(1920, 1080), QSize(1024, 768), QSize(1280, 1024), QSize(1080, 1920)})
        for (const auto &[woord, toelichting] : standen)
            QTest::addRow("%dx%d, %s", maat.width(), maat.height(), qPrintable(woord))
                << maat << woord << toelichting;
}

void TstZaal::stand()
{
    // The line that tells the state reads from the back of the room: its letters at least
    // 8 % of the screen's height, while the digits keep at least 70 % of its width; the
    // line under it and the date fit under it, and nothing overlaps.
    QFETCH(QSize, maat);
    QFETCH(QString, woord);
    QFETCH(QString, toelichting);
    frmZaal z(QStringLiteral("zaal"));
    z.resize(maat);
    z.show();
    QVERIFY(QTest::qWaitForWindowExposed(&z));
    Weergave w;
    w.tekst = QStringLiteral("45:00");
    w.kleur = Rood;
    w.datum = QStringLiteral("donderdag 17 december 2026");
    w.tijd = QStringLiteral("20:15:06");
    w.woord = woord;
    w.toelichting = toelichting;
    z.Volg(w);
    QCOMPARE(z.lblZaalStatus->text(), woord);
    QCOMPARE(z.lblZaalToelichting->text(), toelichting);

    const QImage beeld = z.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRect inkt = Inkt(beeld);
    const QRect letters = Letters(beeld, z.lblZaalStatus->geometry());
    const QRect onder = Letters(beeld, z.lblZaalToelichting->geometry());
    const QRect datum = Letters(beeld, z.lblZaalRegel->geometry());
    const QString meting =
        QStringLiteral("digits %1 x %2 at %3; state %4 x %5 at %6; under it %7-%8; date %9-%10")
            .arg(inkt.width())
            .arg(inkt.height())
            .arg(inkt.y())
            .arg(letters.width())
            .arg(letters.height())
            .arg(letters.y())
            .arg(onder.top())
            .arg(onder.bottom())
            .arg(datum.top())
            .arg(datum.bottom());
    QVERIFY2(inkt.width() >= maat.width() * 70 / 100, qPrintable(meting));
    // On a screen stood on its side a long word cannot be that high across its width: it
    // fills the width instead.
    if (maat.width() >= maat.height())
        QVERIFY2(letters.height() >= maat.height() * 8 / 100, qPrintable(meting));
    else
        QVERIFY2(letters.height() >= maat.height() * 8 / 100 ||
                     letters.width() >= maat.width() * 85 / 100,
                 qPrintable(meting));
    QVERIFY2(letters.width() <= maat.width(), qPrintable(meting));
    QVERIFY2(inkt.bottom() < letters.top(), qPrintable(meting));
    QVERIFY2(toelichting.isEmpty() ||
                 (letters.bottom() < onder.top() && onder.bottom() < datum.top()),
             qPrintable(meting));
    QVERIFY2(letters.bottom() < datum.top() && datum.bottom() < maat.height(), qPrintable(meting));
    // Smaller, the line under it, and smaller still the date (where the line fits).
    QVERIFY(z.lblZaalToelichting->font().pixelSize() < z.lblZaalStatus->font().pixelSize());
    if (maat.width() >= maat.height())
        QVERIFY(z.lblZaalRegel->font().pixelSize() < z.lblZaalToelichting->font().pixelSize());
}

void TstZaal::bericht_data()
{
    QTest::addColumn<QSize>("maat");
    QTest::addColumn<QByteArray>("titel");
    for (const QSize maat :
         {QSize(1920, 1080), QSize(1024, 768), QSize(1280, 1024), QSize(3840, 1080)})
        QTest::addRow("%dx%d", maat.width(), maat.height()) << maat << QByteArray();
    QTest::newRow("1920x1080, a title") << QSize(1920, 1080) << QByteArray("Schaakclub Ruitenhof");
}

void TstZaal::bericht()
{
    // F8, a message typed and Enter: the room's window shows it over the digits, in letters
    // at least as large as the state's, the digits still across 70 % of the width and the
    // lines under them where they were. Typed again it is replaced; Escape leaves it as
    // it is; the box takes 80 characters at most, and those still fit; an empty line takes
    // the message away and the digits are as they were before it. On a screen wider than
    // 16:9 the height holds the digits below 70 % of the width already: they make room
    // for a line in the state's letters.
    QFETCH(QSize, maat);
    QFETCH(QByteArray, titel);
    ZetSchermen({Twee[0], {QStringLiteral("BEAMER"), QRect(QPoint(1920, 0), maat)}});
    Zaal k(Algemeen + (titel.isEmpty() ? QByteArray() : "[Zaalscherm]\r\nTitel=" + titel + "\r\n"));
    frmZaal *z = k.z();
    QVERIFY(z);
    QCOMPARE(z->size(), maat);
    QTest::mouseClick(k.v().cmdStart, Qt::LeftButton);
    QCoreApplication::processEvents();
    QCOMPARE(z->lblZaalStatus->text(), QStringLiteral("Ronde 1"));
    const QImage zonder = z->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRect cijfersZonder = Inkt(zonder);
    const int statusPixels = z->lblZaalStatus->font().pixelSize();

    // The box, from wherever the focus is in the window; the message as its lines show it.
    const auto box = [&]() -> frmBericht * {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F8);
        auto *b = k.v().findChild<frmBericht *>();
        // The box has the keyboard, where typing goes.
        if (!b || !b->isVisible() ||
            !QTest::qWaitFor([b] { return QApplication::focusWidget() == b->txtBericht; }))
            return nullptr;
        return b;
    };
    const auto bericht = [&] {
        QStringList regels;
        for (const Cijferlabel *regel : z->lblZaalBericht)
            if (regel->isVisible())
                regels << regel->text();
        return regels.join(u' ');
    };
    // The box gone, and the keyboard back in the operator's window.
    const auto weg = [&] {
        return QTest::qWaitFor([&] {
            const auto *b = k.v().findChild<frmBericht *>();
            return b && b->isHidden() && QApplication::activeWindow() == &k.v() &&
                   QApplication::focusWidget();
        });
    };
    // The room's window as it stands, measured: the message's lines, the digits, the state.
    const auto meet = [&](const QString &verwacht, bool groot) {
        QCoreApplication::processEvents();
        QCOMPARE(bericht(), verwacht);
        QCOMPARE(k.v().HuidigeWeergave().bericht, verwacht);
        const QImage beeld = z->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QRect cijfers = Inkt(beeld);
        QRect vak;
        for (const Cijferlabel *regel : z->lblZaalBericht)
            if (regel->isVisible())
                vak |= regel->geometry();
        const QRect letters = Letters(beeld, vak);
        const QRect status = Letters(beeld, z->lblZaalStatus->geometry());
        const int pixels = z->lblZaalBericht[0]->font().pixelSize();
        const QString meting =
            QStringLiteral("message %1 px letters, ink %2 x %3 at %4-%5; state %6 px, ink %7 "
                           "high at %8; digits %9 x %10 at %11-%12")
                .arg(pixels)
                .arg(letters.width())
                .arg(letters.height())
                .arg(letters.top())
                .arg(letters.bottom())
                .arg(z->lblZaalStatus->font().pixelSize())
                .arg(status.height())
                .arg(status.top())
                .arg(cijfers.width())
                .arg(cijfers.height())
                .arg(cijfers.top())
                .arg(cijfers.bottom());
        if (maat.width() * 9 <= maat.height() * 16)
            QVERIFY2(cijfers.width() >= maat.width() * 70 / 100, qPrintable(meting));
        else
            QVERIFY2(z->lblZaalBericht[1]->isHidden(), qPrintable(meting));
        QVERIFY2(letters.top() >= 0 && letters.bottom() < cijfers.top() &&
                     cijfers.bottom() < status.top(),
                 qPrintable(meting));
        QVERIFY2(letters.left() >= 0 && letters.right() < maat.width(), qPrintable(meting));
        if (!titel.isEmpty())
            QVERIFY2(z->lblZaalTitel->geometry().bottom() < letters.top(), qPrintable(meting));
        if (groot) {
            QVERIFY2(pixels >= z->lblZaalStatus->font().pixelSize(), qPrintable(meting));
            QVERIFY2(letters.height() >= maat.height() * 8 / 100, qPrintable(meting));
        } else {
            // Too long for the state's letters: smaller, but larger than the line under
            // the state.
            QVERIFY2(pixels > z->lblZaalToelichting->font().pixelSize(), qPrintable(meting));
        }
        // The state keeps its letters.
        QCOMPARE(z->lblZaalStatus->font().pixelSize(), statusPixels);
        // The operator is reminded of it under the status line, which stays as it was.
        QCOMPARE(k.v().lblStatus->text(), QStringLiteral("Ronde 1"));
        QVERIFY(k.v().lblBericht->isVisible());
        QCOMPARE(k.v().lblBericht->text(), QStringLiteral("Bericht aan de zaal: ") + verwacht);
    };

    frmBericht *b = box();
    QVERIFY(b);
    QVERIFY(b->isVisible());
    QCOMPARE(b->windowTitle(), QStringLiteral("Bericht aan de zaal"));
    QCOMPARE(b->txtBericht->text(), QString());
    QCOMPARE(b->lblBericht->buddy(), b->txtBericht);
    QTest::keyClicks(b->txtBericht, QStringLiteral("Koffie staat klaar"));
    QTest::keyClick(b->txtBericht, Qt::Key_Return);
    QVERIFY(weg());
    meet(QStringLiteral("Koffie staat klaar"), true);
    if (QTest::currentTestFailed())
        return;

    // Typed again: the box holds the message, selected, and what is typed replaces it.
    b = box();
    QVERIFY(b);
    QCOMPARE(b->txtBericht->text(), QStringLiteral("Koffie staat klaar"));
    QCOMPARE(b->txtBericht->selectedText(), QStringLiteral("Koffie staat klaar"));
    QTest::keyClicks(b->txtBericht, QStringLiteral("Laatste ronde"));
    QTest::keyClick(b->txtBericht, Qt::Key_Enter);
    QVERIFY(weg());
    meet(QStringLiteral("Laatste ronde"), true);

    // Escape: nothing changes.
    b = box();
    QVERIFY(b);
    QTest::keyClicks(b->txtBericht, QStringLiteral("Scores invoeren"));
    QTest::keyClick(b->txtBericht, Qt::Key_Escape);
    QVERIFY(weg());
    meet(QStringLiteral("Laatste ronde"), true);

    // At most 80 characters, and all of them on the window.
    const QString lang = QStringLiteral(
        "Scores invoeren a.u.b. en de borden na afloop terugzetten; koffie staat in de bar!");
    QCOMPARE(lang.size(), 82);
    b = box();
    QVERIFY(b);
    QTest::keyClicks(b->txtBericht, lang);
    QCOMPARE(b->txtBericht->text(), lang.left(80));
    QTest::keyClick(b->txtBericht, Qt::Key_Return);
    QVERIFY(weg());
    meet(lang.left(80), false);

    // An empty line takes it away: the window is as it was without it.
    b = box();
    QVERIFY(b);
    QTest::keyClick(b->txtBericht, Qt::Key_Backspace);
    QTest::keyClick(b->txtBericht, Qt::Key_Return);
    QVERIFY(weg());
    QCoreApplication::processEvents();
    QCOMPARE(bericht(), QString());
    QCOMPARE(k.v().HuidigeWeergave().bericht, QString());
    QVERIFY(!k.v().lblBericht->isVisible());
    const QImage daarna = z->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(Inkt(daarna), cijfersZonder);

    // On the screen as soon as the window publishes it, as the digits are.
    Getekend regel(z->lblZaalBericht[0]);
    b = box();
    QVERIFY(b);
    QTest::keyClicks(b->txtBericht, QStringLiteral("Tot straks"));
    QTest::keyClick(b->txtBericht, Qt::Key_Return);
    QCoreApplication::sendPostedEvents(&k.v(), QEvent::MetaCall);
    QCOMPARE(regel.tekst, QStringLiteral("Tot straks"));
    QVERIFY(weg());

    // The menu's entry opens the same box.
    const std::unique_ptr<QMenu> menu = k.v().MaakMenu();
    QAction *keuze = menu->findChild<QAction *>(QStringLiteral("mnuBericht"));
    QVERIFY(keuze);
    QCOMPARE(keuze->text(), QStringLiteral("&Bericht aan de zaal…\tF8"));
    keuze->trigger();
    QVERIFY(k.v().findChild<frmBericht *>()->isVisible());
    // The room's window never took the keyboard.
    QVERIFY(!z->isActiveWindow());
}

void TstZaal::datumEnTitel()
{
    // [Zaalscherm] Datum=0 leaves the date and time out, Titel= puts the club's name,
    // small, at the top; the file keeps them as written, and the state still reads as large.
    const QByteArray zaal = "[Zaalscherm]\r\n; voor de beamer\r\nDatum=0\r\n"
                            "Titel=Schaakclub Ruitenhof \xc2\xb7 zaal 2\r\n";
    Zaal k(Algemeen + zaal);
    frmZaal *z = k.z();
    QVERIFY(z);
    QTest::mouseClick(k.v().cmdStart, Qt::LeftButton);
    k.Tik();
    QTest::mouseClick(k.v().cmdPauze, Qt::LeftButton);
    k.v().timVandaag_Timer();
    QCoreApplication::processEvents();
    QCOMPARE(z->lblZaalStatus->text(), QStringLiteral("GEPAUZEERD"));
    QVERIFY(!z->lblZaalRegel->isVisible());
    QVERIFY(z->lblZaalTitel->isVisible());
    QCOMPARE(z->lblZaalTitel->text(), QStringLiteral("Schaakclub Ruitenhof · zaal 2"));

    const QImage beeld = z->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRect inkt = Inkt(beeld);
    const QRect titel = Letters(beeld, z->lblZaalTitel->geometry());
    const QRect letters = Letters(beeld, z->lblZaalStatus->geometry());
    const QRect onder = Letters(beeld, QRect(0, letters.bottom() + 1, z->width(), z->height()));
    const QString meting = QStringLiteral("title %1-%2, digits %3-%4, state %5-%6, under it %7-%8")
                               .arg(titel.top())
                               .arg(titel.bottom())
                               .arg(inkt.top())
                               .arg(inkt.bottom())
                               .arg(letters.top())
                               .arg(letters.bottom())
                               .arg(onder.top())
                               .arg(onder.bottom());
    QVERIFY2(!titel.isEmpty() && titel.bottom() < inkt.top(), qPrintable(meting));
    QVERIFY2(titel.height() < letters.height() / 2, qPrintable(meting));
    QVERIFY2(letters.height() >= z->height() * 8 / 100, qPrintable(meting));
    QVERIFY2(inkt.width() >= z->width() * 70 / 100, qPrintable(meting));
    // Under the state only its line ("Ronde 1"), no date.
    QCOMPARE(z->lblZaalToelichting->text(), QStringLiteral("Ronde 1"));
    QVERIFY2(onder.bottom() <= z->lblZaalToelichting->geometry().bottom(), qPrintable(meting));

    k.v().cmdSluiten_Click();
    QVERIFY(k.Ini().endsWith(zaal));
}

void TstZaal::losEnAan()
{
    // The projector unplugged and plugged in again in the middle of a round: the room's
    // window goes at once and comes back with the countdown as it stands; the clock runs
    // on untouched.
    Zaal k;
    QTest::mouseClick(k.v().cmdStart, Qt::LeftButton);
    k.Tik(3);
    QWidget *focus = QApplication::focusWidget();
    const int timer = k.v().timKlok->timerId();

    ZetSchermen(Een);
    QVERIFY(!k.z());
    QCOMPARE(k.v().Seconden, 57);
    QCOMPARE(k.v().timKlok->timerId(), timer);
    k.Tik(2);
    QCOMPARE(k.v().lblToonTijd->text(), QStringLiteral("00:55"));

    const int timer2 = k.v().timKlok->timerId();
    ZetSchermen(Twee);
    QTRY_VERIFY(k.z());
    k.WachtOpZaal();
    QCOMPARE(k.z()->geometry(), BeamerVlak);
    QCOMPARE(k.z()->lblZaalTijd->text(), QStringLiteral("00:55"));
    QCOMPARE(k.v().Seconden, 55);
    QCOMPARE(k.v().timKlok->timerId(), timer2);
    QVERIFY(k.v().timKlok->isActive());
    QCOMPARE(QApplication::focusWidget(), focus);
    QCOMPARE(QApplication::activeWindow(), &k.v());
    k.Tik();
    QCOMPARE(k.z()->lblZaalTijd->text(), QStringLiteral("00:54"));
    // Nothing was sounded or missed on the way.
    QVERIFY(k.toon.tonen.empty());
}

void TstZaal::schermenVeranderen_data()
{
    // The screens changed step by step with the room's window open, and where it stands
    // once they have settled after the last (nothing: closed). The operator's window
    // stays maximised on the laptop all the while.
    QTest::addColumn<QString>("keuze");
    QTest::addColumn<QList<Stap>>("stappen");
    QTest::addColumn<QRect>("zaal");
    const Testscherm laptop = Twee[0], beamer = Twee[1];
    const auto scherm = [](const char *naam, QRect vlak) {
        return Testscherm{QString::fromLatin1(naam), vlak};
    };
    const QRect tv(3840, 0, 1280, 720), groteTv(3840, 0, 2560, 1440);
    QTest::newRow("the projector set to another resolution")
        << "Automatisch" << QList<Stap>{{laptop, scherm("BEAMER", QRect(1920, 0, 1280, 720))}}
        << QRect(1920, 0, 1280, 720);
    QTest::newRow("the projector moved")
        << "Automatisch" << QList<Stap>{{laptop, scherm("BEAMER", QRect(1920, 200, 1920, 1080))}}
        << QRect(1920, 200, 1920, 1080);
    QTest::newRow("a smaller screen added, and set larger than the projector")
        << "Automatisch"
        << QList<Stap>{{laptop, beamer, scherm("TV", tv)}, {laptop, beamer, scherm("TV", groteTv)}}
        << groteTv;
    QTest::newRow("a screen added and set larger, then taken away")
        << "Automatisch"
        << QList<Stap>{{laptop, beamer, scherm("TV", tv)},
                       {laptop, beamer, scherm("TV", groteTv)},
                       {laptop, beamer}}
        << BeamerVlak;
    QTest::newRow("the projector taken away, back at another size")
        << "Automatisch"
        << QList<Stap>{{laptop}, {laptop, scherm("BEAMER", QRect(1920, 0, 1024, 768))}}
        << QRect(1920, 0, 1024, 768);
    QTest::newRow("the projector set to mirror the laptop")
        << "Automatisch" << QList<Stap>{{laptop, scherm("BEAMER", LaptopVlak)}} << QRect();
    QTest::newRow("the projector mirroring, then extending again")
        << "Automatisch" << QList<Stap>{{laptop, scherm("BEAMER", LaptopVlak)}, {laptop, beamer}}
        << BeamerVlak;
    QTest::newRow("named, the screen chosen set to another resolution")
        << "HDMI-1"
        << QList<Stap>{{laptop, beamer, scherm("HDMI-1", tv)},
                       {laptop, beamer, scherm("HDMI-1", groteTv)}}
        << groteTv;
    QTest::newRow("named, a screen whose name begins with it")
        << "HDMI-1" << QList<Stap>{{laptop, beamer, scherm("HDMI-10", tv)}} << QRect();
    QTest::newRow("named, after one whose name begins with it")
        << "HDMI-1"
        << QList<Stap>{{laptop, beamer, scherm("HDMI-10", groteTv)},
                       {laptop, beamer, scherm("HDMI-10", groteTv),
                        scherm("HDMI-1", QRect(6400, 0, 1280, 720))}}
        << QRect(6400, 0, 1280, 720);
}

void TstZaal::schermenVeranderen()
{
    QFETCH(QString, keuze);
    QFETCH(QList<Stap>, stappen);
    QFETCH(QRect, zaal);
    Zaal k(Algemeen + "[Zaalscherm]\r\nScherm=" + keuze.toUtf8() + "\r\n");
    QTest::mouseClick(k.v().cmdStart, Qt::LeftButton);
    QWidget *focus = QApplication::focusWidget();
    // Each step settled, after the moment the screens are given to be quiet, before the
    // next: a screen is changed after it was plugged in, not only as it comes.
    const auto *herzien = k.v().Zaal().findChild<QTimer *>(QStringLiteral("timZaalscherm"));
    QVERIFY(herzien);
    for (const Stap &stap : std::as_const(stappen)) {
        ZetSchermen(stap);
        Maximaliseer(k.v().windowHandle());
        QTRY_VERIFY(!herzien->isActive());
    }
    const QRect staat = k.z() && k.z()->isVisible() ? k.z()->geometry() : QRect();
    QCOMPARE(staat, zaal);
    if (k.z()) {
        QVERIFY(k.z()->isFullScreen());
        QCOMPARE(k.z()->lblZaalTijd->text(), k.v().lblToonTijd->text());
    }
    QCOMPARE(k.v().frameGeometry(), LaptopVlak);
    QCOMPARE(QApplication::activeWindow(), &k.v());
    QCOMPARE(QApplication::focusWidget(), focus);
    QVERIFY(k.v().timKlok->isActive());
}

void TstZaal::verschoven()
{
    // Something else moves the room's window (a window manager putting the windows of a
    // screen that went for an instant on another, and leaving them there): it is put back
    // once the screens are quiet; and a choice in the menu puts it back at once, also the
    // choice already in effect.
    Zaal k;
    frmZaal *z = k.z();
    QVERIFY(z);
    QCOMPARE(z->geometry(), BeamerVlak);
    Verschuif(z, LaptopVlak);
    QCOMPARE(z->geometry(), LaptopVlak);
    QTRY_COMPARE(k.z() ? k.z()->geometry() : QRect(), BeamerVlak);
    k.WachtOpZaal();

    for (const QString &keuze : {QStringLiteral("Automatisch"), QStringLiteral("BEAMER")}) {
        if (keuze != k.v().Zaal().Keuze())
            k.Kies(keuze);
        z = k.z();
        QVERIFY(z);
        Verschuif(z, LaptopVlak);
        QCOMPARE(z->geometry(), LaptopVlak);
        // Chosen again: in effect before this returns, without waiting for a moment.
        const std::unique_ptr<QMenu> menu = k.v().MaakMenu();
        QAction *actie = k.Keuze(*menu, keuze);
        QVERIFY(actie && actie->isChecked());
        actie->trigger();
        QVERIFY(k.z());
        QCOMPARE(k.z()->geometry(), BeamerVlak);
        QVERIFY(k.z()->isVisible());
        k.WachtOpZaal();
    }
}

void TstZaal::menu_data()
{
    // The entry chosen, the room's window that follows (on which screen, over the
    // operator's or not; "" for none) and what klok.ini keeps.
    QTest::addColumn<QString>("keuze");
    QTest::addColumn<QString>("scherm");
    QTest::addColumn<bool>("bedekt");
    QTest::newRow("the projector") << "BEAMER"
                                   << "BEAMER" << false;
    QTest::newRow("the operator's own") << "LAPTOP"
                                        << "LAPTOP" << true;
    QTest::newRow("off") << "Uit"
                         << "" << false;
    QTest::newRow("automatic") << "Automatisch"
                               << "BEAMER" << false;
}

void TstZaal::menu()
{
    QFETCH(QString, keuze);
    QFETCH(QString, scherm);
    QFETCH(bool, bedekt);
    // A file with a comment, foreign keys and sections, and the choice of the last run.
    const QByteArray ini = "; de klok van de club\r\n" + Algemeen +
                           "Vreemd=1\r\n\r\n[Zaalscherm]\r\n; gekozen in de zaal\r\n"
                           "Scherm=Uit\r\nAnders=ja\r\n[Eigen]\r\nx = y\r\n";
    Zaal k(ini);
    QVERIFY(!k.z());
    {
        const std::unique_ptr<QMenu> menu = k.v().MaakMenu();
        QStringList teksten;
        auto *zaal = menu->findChild<QMenu *>(QStringLiteral("mnuZaalscherm"));
        QVERIFY(zaal);
        const QList<QAction *> acties = zaal->actions();
        for (const QAction *actie : acties)
            if (!actie->isSeparator())
                teksten << actie->text() + (actie->isChecked() ? QStringLiteral(" *") : QString());
        QCOMPARE(teksten, (QStringList{"LAPTOP (1920 × 1080)", "BEAMER (1920 × 1080)",
                                       "&Automatisch", "&Uit *"}));
    }

    k.Kies(keuze);
    QCOMPARE(k.v().Zaal().Keuze(), keuze);
    if (scherm.isEmpty()) {
        QVERIFY(!k.z());
    } else {
        QVERIFY(k.z());
        QVERIFY(k.z()->isVisible());
        QCOMPARE(k.z()->screen()->name(), scherm);
        QCOMPARE(k.z()->geometry(), k.z()->screen()->geometry());
        QCOMPARE(k.v().Zaal().Bedekt(), bedekt);
        QCOMPARE(bool(k.z()->windowFlags() & Qt::WindowStaysOnTopHint), bedekt);
    }
    QCOMPARE(QApplication::activeWindow(), &k.v());
    // The menu shows the choice.
    const std::unique_ptr<QMenu> menu = k.v().MaakMenu();
    QVERIFY(k.Keuze(*menu, keuze)->isChecked());

    // Kept when the settings are written, and nowhere else: every other line of the file
    // stays as it was.
    QCOMPARE(k.Ini(), ini);
    k.v().cmdSluiten_Click();
    QByteArray verwacht = ini;
    verwacht.replace("Scherm=Uit\r\n", "Scherm=" + keuze.toUtf8() + "\r\n");
    QCOMPARE(k.Ini(), verwacht);
}

void TstZaal::wachtOpScherm()
{
    // A screen chosen that is not plugged in: nothing until it is, the menu saying so.
    Zaal k(Algemeen + "[Zaalscherm]\r\nScherm=HDMI-9\r\n");
    QVERIFY(!k.z());
    {
        const std::unique_ptr<QMenu> menu = k.v().MaakMenu();
        QAction *actie = k.Keuze(*menu, QStringLiteral("HDMI-9"));
        QVERIFY(actie);
        QCOMPARE(actie->text(), QStringLiteral("HDMI-9 (niet aangesloten)"));
        QVERIFY(actie->isChecked());
    }
    const QRect tv(3840, 0, 1280, 720);
    ZetSchermen(Twee + QList<Testscherm>{{QStringLiteral("HDMI-9"), tv}});
    QTRY_VERIFY(k.z());
    k.WachtOpZaal();
    QCOMPARE(k.z()->geometry(), tv);
    // Unplugged again: waited for again.
    ZetSchermen(Twee);
    QVERIFY(!k.z());
    k.v().cmdSluiten_Click();
    QVERIFY(k.Ini().contains("[Zaalscherm]\r\nScherm=HDMI-9\r\n"));
}

void TstZaal::bedekking()
{
    // The operator's own screen chosen, as for a mirrored projector: the room's window
    // covers the operator's. Escape or F11 takes it away, F11 brings it back; the keys
    // reach the operator's window, which keeps the keyboard all the while.
    ZetSchermen(Een);
    Zaal k;
    QVERIFY(!k.z());
    k.Kies(QStringLiteral("LAPTOP"));
    frmZaal *z = k.z();
    QVERIFY(z);
    QVERIFY(z->isVisible());
    QCOMPARE(z->geometry(), LaptopVlak);
    QVERIFY(z->windowFlags() & Qt::WindowStaysOnTopHint);
    QCOMPARE(QApplication::activeWindow(), &k.v());
    QCOMPARE(QApplication::focusWidget(), k.v().cmdStart);
    // A key, and whatever the window system does when the cover comes or goes.
    const auto toets = [&k](QWidget *waar, Qt::Key sleutel) {
        QTest::keyClick(waar, sleutel);
        k.WachtOpZaal();
    };

    // Space still starts the clock under the cover.
    toets(k.v().cmdStart, Qt::Key_Space);
    QVERIFY(k.v().timKlok->isActive());
    QWidget *focus = QApplication::focusWidget();
    QCOMPARE(focus, k.v().cmdPauze);

    // Where the focus is, what the keys do to the cover: taken away, nothing more to
    // take, brought back, taken, brought back.
    const std::pair<Qt::Key, bool> reeks[] = {{Qt::Key_Escape, false},
                                              {Qt::Key_Escape, false},
                                              {Qt::Key_F11, true},
                                              {Qt::Key_F11, false},
                                              {Qt::Key_F11, true}};
    for (QWidget *waar : {focus, static_cast<QWidget *>(k.v().txtKlok[0])}) {
        waar->setFocus();
        for (const auto &[sleutel, zichtbaar] : reeks) {
            toets(waar, sleutel);
            QCOMPARE(z->isVisible(), zichtbaar);
            QCOMPARE(k.z(), z);
        }
    }
    QCOMPARE(k.v().txtKlok[0]->text(), QStringLiteral("1"));
    QVERIFY(k.v().timKlok->isActive());

    // Keys that reach the cover itself, and a close from outside, take it away as well.
    for (const Qt::Key sleutel : {Qt::Key_Escape, Qt::Key_F11}) {
        toets(z, sleutel);
        QVERIFY(!z->isVisible());
        toets(k.v().txtKlok[0], Qt::Key_F11);
        QVERIFY(z->isVisible());
    }
    z->close();
    k.WachtOpZaal();
    QVERIFY(!z->isVisible());
    QCOMPARE(k.z(), z);

    // Taken away while the screen is set to another resolution: F11 brings it back over
    // the screen as it is now, not as it was.
    const QRect kleiner(0, 0, 1366, 768);
    ZetSchermen({{QStringLiteral("LAPTOP"), kleiner}});
    Maximaliseer(k.v().windowHandle());
    const auto *herzien = k.v().Zaal().findChild<QTimer *>(QStringLiteral("timZaalscherm"));
    QVERIFY(herzien);
    QTRY_VERIFY(!herzien->isActive());
    QVERIFY(!k.z() || !k.z()->isVisible());
    toets(k.v().txtKlok[0], Qt::Key_F11);
    QVERIFY(k.z() && k.z()->isVisible());
    QCOMPARE(k.z()->geometry(), kleiner);

    // On a screen of its own the keys leave it alone, and so does a close.
    ZetSchermen(Twee);
    k.Kies(QStringLiteral("BEAMER"));
    z = k.z();
    QVERIFY(z && z->isVisible());
    for (const Qt::Key sleutel : {Qt::Key_Escape, Qt::Key_F11}) {
        toets(k.v().txtKlok[0], sleutel);
        toets(z, sleutel);
    }
    z->close();
    k.WachtOpZaal();
    QVERIFY(z->isVisible());
    QCOMPARE(k.z(), z);
    QCOMPARE(k.v().txtKlok[0]->text(), QStringLiteral("1"));
}

void TstZaal::voorDezeRun()
{
    // The command line's choice holds for this run; klok.ini keeps the menu's.
    Zaal k(Algemeen + "[Zaalscherm]\r\nScherm=BEAMER\r\n");
    QVERIFY(k.z());
    k.v().Zaal().ZetKeuze(QStringLiteral("uit"), false);
    QVERIFY(!k.z());
    QCOMPARE(k.v().Zaal().Keuze(), QStringLiteral("Uit"));
    QCOMPARE(k.v().Zaal().BewaardeKeuze(), QStringLiteral("BEAMER"));
    k.v().cmdSluiten_Click();
    QVERIFY(k.Ini().endsWith("[Zaalscherm]\r\nScherm=BEAMER\r\n"));

    // A file that never had a choice gets none while the choice stays Automatisch; once
    // one is made it is kept, also the way back to Automatisch.
    Zaal nieuw;
    nieuw.v().cmdSluiten_Click();
    QCOMPARE(nieuw.Ini(), Algemeen);
    nieuw.Kies(QStringLiteral("Uit"));
    nieuw.v().cmdSluiten_Click();
    QCOMPARE(nieuw.Ini(), Algemeen + "[Zaalscherm]\r\nScherm=Uit\r\n");
    nieuw.Kies(QStringLiteral("Automatisch"));
    nieuw.v().cmdSluiten_Click();
    QCOMPARE(nieuw.Ini(), Algemeen + "[Zaalscherm]\r\nScherm=Automatisch\r\n");
}

void TstZaal::muis()
{
    // The pointer over the room's window is hidden after two seconds of stillness and
    // shown again when it moves.
    Zaal k;
    frmZaal *z = k.z();
    QVERIFY(z);
    QCOMPARE(z->timMuis->interval(), 2000);
    QVERIFY(z->timMuis->isActive());
    QVERIFY(z->timMuis->isSingleShot());
    QCOMPARE(z->cursor().shape(), Qt::ArrowCursor);
    z->timMuis->setInterval(1); // two seconds are not waited for
    QTRY_COMPARE(z->cursor().shape(), Qt::BlankCursor);
    QTest::mouseMove(z, QPoint(100, 100));
    QTRY_COMPARE(z->cursor().shape(), Qt::ArrowCursor);
    QTRY_COMPARE(z->cursor().shape(), Qt::BlankCursor);
    z->timMuis->setInterval(2000);
    QTest::mouseMove(z, QPoint(200, 150));
    QTRY_COMPARE(z->cursor().shape(), Qt::ArrowCursor);
    QVERIFY(z->timMuis->isActive());
    QCOMPARE(QApplication::activeWindow(), &k.v());
}

int main(int argc, char *argv[])
{
    QTemporaryDir map;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || qgetenv("QT_QPA_PLATFORM") == "offscreen")
        ZetBeginschermen(Twee, map);
    QApplication app(argc, argv);
    TstZaal test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_zaal.moc"
