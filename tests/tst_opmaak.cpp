// The full-screen display: the digits grown to the width of the maximised window, the
// panels along its bottom edge, and the time of day and the date ticking in the large
// display and the header. The offscreen platform gets two screens of its own, one small
// and one 4K, set beside each other; each window is maximised on one of them. The
// one-second timers are stepped by calling their handlers.

#include "NepTijdbron.h"
#include "NepToongever.h"
#include "store/Basrhrklok.h"
#include "window/Indeling.h"
#include "window/frmKlok01.h"

#include <QApplication>
#include <QFile>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <memory>

namespace {

// The screens the offscreen platform is given (see main below), side by side.
struct Schermmaat
{
    const char *naam;
    int x, breedte, hoogte;
};
constexpr Schermmaat Schermen[] = {{"klein", 0, 1024, 768}, {"4k", 1024, 3840, 2160}};

QScreen *Scherm(const QString &naam)
{
    for (QScreen *s : QGuiApplication::screens())
        if (s->name() == naam)
            return s;
    return nullptr;
}

const QByteArray Instellingen = "[Algemeen]\r\nKleuren01=255\r\nKleuren02=65280\r\n"
                                "Kleuren03=16711680\r\nTijd01=45\r\nTijd02=5\r\nTijd03=3\r\n";

struct Klok
{
    QTemporaryDir map;
    NepToongever toon;
    NepTijdbron tijd;
    std::unique_ptr<frmKlok01> venster;

    explicit Klok(QScreen *scherm = nullptr)
    {
        QFile bestand(map.filePath(QStringLiteral("klok.ini")));
        if (!bestand.open(QIODevice::WriteOnly))
            qFatal("cannot write the test's klok.ini");
        bestand.write(Instellingen);
        bestand.close();
        Basrhrklok::ZetIniMap(map.path());
        venster = std::make_unique<frmKlok01>(toon, tijd);
        venster->Beeindig = [] {};
        toon.venster = venster.get();
        // On the screen before it is shown: the platform maximises a window on the screen
        // it is created on.
        if (scherm) {
            venster->setScreen(scherm);
            venster->move(scherm->geometry().topLeft());
        }
    }

    frmKlok01 &Toon()
    {
        venster->show();
        if (!QTest::qWaitFor([this] { return venster->IsGeactiveerd(); }, 5000))
            qFatal("the window was never activated");
        return *venster;
    }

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
};

// The width in pixels the display takes for a text in a font, measured on a label of
// its own so the display itself is not touched. (Its size hint: a label without a
// parent is a window, and a window never grows past two thirds of the screen.)
int Breedte(const QFont &letter, const QString &tekst)
{
    QLabel label(tekst);
    label.setFont(letter);
    return label.sizeHint().width();
}

QFont Punten(QFont letter, double punten)
{
    letter.setPointSizeF(punten);
    return letter;
}

} // namespace

class TstOpmaak : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void maximaal_data();
    void maximaal();
    void cijfersVullenDeBreedte_data();
    void cijfersVullenDeBreedte();
    void panelen_data();
    void panelen();
    void focusKnopBuitenBeeld_data();
    void focusKnopBuitenBeeld();
    void cijfersEvenBreed();
    void aftellenBlijftStaan();
    void grootSchermToontTijdAlleenInRust_data();
    void grootSchermToontTijdAlleenInRust();
    void kopTijdLooptDoor_data();
    void kopTijdLooptDoor();
    void middernacht();

private:
    static void Schermen_data();
};

void TstOpmaak::Schermen_data()
{
    QTest::addColumn<QString>("naam");
    QTest::addColumn<int>("breedte");
    QTest::addColumn<int>("hoogte");
    for (const Schermmaat &s : Schermen)
        QTest::newRow(s.naam) << QString::fromLatin1(s.naam) << s.breedte << s.hoogte;
}

// The screen of the row, or the row is skipped on a platform without the test's screens.
#define SCHERM_OF_OVERSLAAN(scherm)                                                                \
    QFETCH(QString, naam);                                                                         \
    QScreen *scherm = Scherm(naam);                                                                \
    if (!scherm)                                                                                   \
        QSKIP("runs on the offscreen platform with the test's own screens");

void TstOpmaak::maximaal_data()
{
    Schermen_data();
}

void TstOpmaak::maximaal()
{
    // The layout is measured on the maximised window, on the screen it stands on.
    QFETCH(int, breedte);
    QFETCH(int, hoogte);
    SCHERM_OF_OVERSLAAN(scherm);
    Klok klok(scherm);
    frmKlok01 &v = klok.Toon();
    QCOMPARE(v.screen(), scherm);
    QCOMPARE(v.frameGeometry(), scherm->availableGeometry());
    QCOMPARE(v.frameGeometry().size(), QSize(breedte, hoogte));
}

void TstOpmaak::cijfersVullenDeBreedte_data()
{
    Schermen_data();
}

void TstOpmaak::cijfersVullenDeBreedte()
{
    QFETCH(int, breedte);
    SCHERM_OF_OVERSLAAN(scherm);
    Klok klok(scherm);
    frmKlok01 &v = klok.Toon();
    const QLabel *l = v.lblToonTijd;
    const int venster = v.frameGeometry().width();
    QCOMPARE(venster, breedte);

    QVERIFY(l->isVisible());
    QCOMPARE(l->text(), QStringLiteral("20:15:06"));
    // The size kept is one step below the largest that fitted: one step more still fits
    // the window's outer width, two steps do not.
    const QFont letter = l->font();
    const double punten = letter.pointSizeF();
    QCOMPARE(std::fmod(punten - Indeling::Beginpunten, Indeling::Groeistap), 0.0);
    QVERIFY2(punten > 100, qPrintable(QString::number(punten)));
    QCOMPARE(l->width(), Breedte(letter, l->text()));
    QVERIFY(Breedte(Punten(letter, punten + 8), l->text()) <= venster);
    QVERIFY(Breedte(Punten(letter, punten + 16), l->text()) > venster);

    // At the top, centred on the window's outer width, the half pixel dropped.
    QCOMPARE(l->y(), 0);
    QVERIFY2(std::abs(2 * l->x() - (venster - l->width())) <= 1,
             qPrintable(QStringLiteral("%1 in %2").arg(l->x()).arg(venster - l->width())));
    QCOMPARE(l->x(), v.Pixels(Indeling::MiddenLinks(v.Twips(venster), v.Twips(l->width()))));
    QCOMPARE(l->height(), l->sizeHint().height());
}

void TstOpmaak::panelen_data()
{
    Schermen_data();
    // 1024 wide: the settings panel starts left of the screen and overlaps the header
    // panel, and so does the warning panel; on 4K all five stand apart.
}

void TstOpmaak::panelen()
{
    QFETCH(int, breedte);
    QFETCH(int, hoogte);
    SCHERM_OF_OVERSLAAN(scherm);
    Klok klok(scherm);
    frmKlok01 &v = klok.Toon();
    const int marge = v.Pixels(Indeling::Marge); // 128 twips, 8.53 pixels

    // The clock panel in the bottom right corner of the screen.
    const QRect klokvlak = v.fraKlok->geometry();
    QCOMPARE(klokvlak.size(), QSize(v.Pixels(4695), v.Pixels(2115)));
    QVERIFY(std::abs(breedte - (klokvlak.x() + klokvlak.width()) - marge) <= 1);
    QVERIFY(std::abs(v.height() - (klokvlak.y() + klokvlak.height()) - marge) <= 1);
    QCOMPARE(v.height(), hoogte - 4); // the offscreen frame is 2 pixels all round

    // Three more to its left in a row, the margin between, all at the same height.
    const QGroupBox *rij[] = {v.fraKlok, v.fraWisselen, v.fraGeLuid, v.fraInstellen};
    const int breedtes[] = {4695, 4005, 4005, 2625};
    for (int i = 0; i < 4; ++i) {
        QVERIFY(rij[i]->isVisible());
        QCOMPARE(rij[i]->width(), v.Pixels(breedtes[i]));
        QCOMPARE(rij[i]->y(), klokvlak.y());
        if (i > 0)
            QVERIFY(std::abs(rij[i - 1]->x() - (rij[i]->x() + rij[i]->width()) - marge) <= 1);
    }
    // The header panel 128 twips from the window's outer left, at the same height.
    QVERIFY(v.fraAlgemeen->isVisible());
    QCOMPARE(v.fraAlgemeen->pos(), QPoint(marge, klokvlak.y()));
    QCOMPARE(v.fraAlgemeen->size(), QSize(v.Pixels(3705), v.Pixels(2115)));

    // The same places to the pixel as the arithmetic gives them in twips.
    const Indeling::Panelen p = Indeling::PlaatsPanelen(
        v.Twips(breedte), v.Twips(v.height()), v.Twips(v.frameGeometry().x() - scherm->geometry().x()));
    const std::pair<const QGroupBox *, Indeling::Plek> plekken[] = {
        {v.fraKlok, p.klok},         {v.fraWisselen, p.wisselen}, {v.fraGeLuid, p.geluid},
        {v.fraInstellen, p.instellen}, {v.fraAlgemeen, p.algemeen}};
    for (const auto &[paneel, plek] : plekken)
        QCOMPARE(paneel->pos(), QPoint(v.Pixels(plek.links), v.Pixels(plek.boven)));

    // Nothing keeps them apart on a narrow screen.
    const bool smal = breedte < 1280;
    QCOMPARE(v.fraInstellen->x() < 0, smal);
    QCOMPARE(v.fraInstellen->geometry().intersects(v.fraAlgemeen->geometry()), smal);
    QCOMPARE(v.fraGeLuid->geometry().intersects(v.fraAlgemeen->geometry()), smal);
    QVERIFY(!v.fraWisselen->geometry().intersects(v.fraAlgemeen->geometry()));
}

void TstOpmaak::focusKnopBuitenBeeld_data()
{
    Schermen_data();
}

void TstOpmaak::focusKnopBuitenBeeld()
{
    QFETCH(int, breedte);
    SCHERM_OF_OVERSLAAN(scherm);
    Klok klok(scherm);
    const QRect ontwerp = klok.venster->cmdFocus->geometry();
    QVERIFY(klok.venster->cmdFocus->isHidden());
    frmKlok01 &v = klok.Toon();
    // 10 twips beyond the screen's right edge: visible to Qt, out of everyone's sight.
    QVERIFY(v.cmdFocus->isVisible());
    QCOMPARE(v.cmdFocus->x(), breedte + 1);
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

void TstOpmaak::aftellenBlijftStaan()
{
    // After the layout step nothing moves: the countdown keeps the font size and the
    // left edge, the label only fits itself to each text.
    Klok klok;
    frmKlok01 &v = klok.Toon();
    const QFont letter = v.lblToonTijd->font();
    const int links = v.lblToonTijd->x();
    const QPoint klokpaneel = v.fraKlok->pos();
    QTest::mouseClick(v.cmdStart, Qt::LeftButton);
    klok.Seconde();
    QCOMPARE(v.lblToonTijd->text(), QStringLiteral("44:59"));
    for (const QString &tekst : {QStringLiteral("44:59"), QStringLiteral("-05:00")}) {
        v.ZetToonTijd(tekst);
        QCOMPARE(v.lblToonTijd->font(), letter);
        QCOMPARE(v.lblToonTijd->x(), links);
        QCOMPARE(v.lblToonTijd->y(), 0);
        QCOMPARE(v.lblToonTijd->width(), Breedte(letter, tekst));
    }
    QVERIFY(v.lblToonTijd->width() < Breedte(letter, QStringLiteral("20:15:06")));
    QCOMPARE(v.fraKlok->pos(), klokpaneel);
    // Not even when the window changes size.
    v.showNormal();
    v.resize(500, 400);
    QCoreApplication::processEvents();
    QCOMPARE(v.lblToonTijd->font(), letter);
    QCOMPARE(v.lblToonTijd->x(), links);
    QCOMPARE(v.fraKlok->pos(), klokpaneel);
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
    QTest::newRow("Start, Pause, Stop") << QStringList{"cmdStart", "cmdPauze", "cmdStop"}
                                        << "00:00";
}

void TstOpmaak::grootSchermToontTijdAlleenInRust()
{
    QFETCH(QStringList, knoppen);
    QFETCH(QString, scherm);
    Klok klok;
    frmKlok01 &v = klok.Toon();
    QCOMPARE(v.lblToonTijd->text(), QStringLiteral("20:15:06"));
    for (const QString &knop : knoppen)
        QTest::mouseClick(v.findChild<QPushButton *>(knop), Qt::LeftButton);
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
        QTest::mouseClick(v.findChild<QPushButton *>(knop), Qt::LeftButton);
        klok.tijd.nu = klok.tijd.nu.addSecs(1);
        klok.Seconde();
        QCOMPARE(v.lblVandaag[1]->text(), klok.tijd.nu.time().toString(u"HH:mm:ss"));
    }
    klok.tijd.nu = QDateTime(QDate(2026, 12, 16), QTime(8, 5, 9));
    klok.Seconde();
    QCOMPARE(v.lblVandaag[1]->text(), QStringLiteral("08:05:09"));
    QVERIFY(v.timVandaag->isActive());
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
    // The offscreen platform takes its screens from a file named after the platform.
    QTemporaryDir map;
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.isEmpty() || platform == "offscreen") {
        QByteArrayList schermen;
        for (const Schermmaat &s : Schermen)
            schermen += QString::asprintf(R"({"name": "%s", "x": %d, "y": 0, "width": %d, )"
                                          R"("height": %d, "logicalDpi": 96, "dpr": 1})",
                                          s.naam, s.x, s.breedte, s.hoogte)
                            .toLatin1();
        QFile bestand(map.filePath(QStringLiteral("schermen.json")));
        if (!bestand.open(QIODevice::WriteOnly))
            qFatal("cannot write the screens of the offscreen platform");
        bestand.write("{\"screens\": [" + schermen.join(',') + "]}");
        bestand.close();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + bestand.fileName().toLocal8Bit());
    }
    QApplication app(argc, argv);
    TstOpmaak test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_opmaak.moc"
