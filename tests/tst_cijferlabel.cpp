// The large display draws its text from glyph masks rendered once, and after a tick only
// the characters that changed. What ends up on the screen must be what a plain label with
// the same text, font and colours draws: after every kind of change, in every face of the
// preference list that this machine has.

#include "Opstelling.h"
#include "window/Cijferlabel.h"
#include "window/Cijfermaat.h"
#include "window/Koplabel.h"
#include "window/frmKlok01.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

namespace
{

// A plain label as the display's twin, on a background of the display's own palette.
QImage Verwacht(const QLabel *label)
{
    // Each colour set on its own: a palette copied whole carries only what was set on it.
    QPalette palet;
    for (const QPalette::ColorRole rol : {QPalette::Window, QPalette::WindowText})
        palet.setColor(rol, label->palette().color(rol));
    QWidget ouder;
    ouder.setPalette(palet);
    ouder.setAutoFillBackground(true);
    ouder.resize(label->size());
    QLabel twee(label->text(), &ouder);
    twee.setFont(label->font());
    twee.setPalette(palet);
    twee.setAlignment(label->alignment());
    twee.resize(label->size());
    return ouder.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// How far two pictures of one size lie apart: the largest difference of one colour
// channel of one pixel, and how many pixels differ at all.
struct Verschil {
    int grootste = 0;
    int pixels = 0;
    // As a failure tells it, after what was compared.
    QString Zeg(const QString &wat) const
    {
        return QStringLiteral("%1%2 pixels differ, by up to %3")
            .arg(wat.isEmpty() ? QString() : wat + QStringLiteral(": "))
            .arg(pixels)
            .arg(grootste);
    }
};

Verschil Vergelijk(const QImage &a, const QImage &b)
{
    Verschil v;
    if (a.size() != b.size())
        return {255, a.width() * a.height()};
    for (int y = 0; y < a.height(); ++y) {
        const auto *pa = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const auto *pb = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            const int d = std::max({std::abs(qRed(pa[x]) - qRed(pb[x])),
                                    std::abs(qGreen(pa[x]) - qGreen(pb[x])),
                                    std::abs(qBlue(pa[x]) - qBlue(pb[x]))});
            v.grootste = std::max(v.grootste, d);
            if (d > 0)
                ++v.pixels;
        }
    }
    return v;
}

// The part of the window where the display stands, as the screen shows it: the window's
// backing store, not a fresh paint of the label.
QImage OpHetScherm(frmKlok01 &v)
{
    const QImage venster = v.screen()->grabWindow(v.winId()).toImage();
    return venster.copy(v.lblToonTijd->geometry()).convertToFormat(QImage::Format_RGB32);
}

// The display's letter in `familie` alone, at `pixels`.
QFont LetterIn(const QString &familie, int pixels)
{
    const QByteArray naam = familie.toLatin1();
    const char *const alleen[] = {naam.constData()};
    QFont letter = Cijfermaat::Letter(8.25, alleen);
    letter.setPixelSize(pixels);
    return letter;
}

// A label centred in a window of white, its text in `kleur`.
Cijferlabel *OpWit(QWidget &venster, const QColor &kleur)
{
    QPalette palet = venster.palette();
    palet.setColor(QPalette::Window, Qt::white);
    palet.setColor(QPalette::WindowText, kleur);
    venster.setPalette(palet);
    auto *label = new Cijferlabel(&venster);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    return label;
}

// How often a widget was painted.
class Verven final : public QObject
{
public:
    explicit Verven(QWidget *widget) { widget->installEventFilter(this); }
    int aantal = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        aantal += event->type() == QEvent::Paint;
        return false;
    }
};

} // namespace

class TstCijferlabel : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void alsEenLabel_data();
    void alsEenLabel();
    void aftellen_data();
    void aftellen();
    void opHetScherm();
    void naVerandering_data();
    void naVerandering();
    void maskersBegrensd();
    void kopregel_data();
    void kopregel();
    void maat_data();
    void maat();
};

void TstCijferlabel::alsEenLabel_data()
{
    QTest::addColumn<QString>("familie");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<QString>("tekst");
    for (const char *familie : Cijfermaat::Voorkeur) {
        if (!QFontDatabase::hasFamily(QString::fromLatin1(familie)))
            continue;
        // Sizes on both sides of the one where the painter keeps glyphs itself.
        for (const int pixels : {40, 67, 90, 311, 843})
            // The display's texts, and the room's lines under it: spaces ink nothing.
            for (const char *tekst : {"11:11", "20:15:06", "-05:00", "100:00", "-01:-01",
                                      "Ronde 3 van 8", "Wednesday, 16 December 2026 · 20:15:07"})
                QTest::addRow("%s, %d px, %s", familie, pixels, tekst)
                    << QString::fromLatin1(familie) << pixels << QString::fromUtf8(tekst);
    }
}

void TstCijferlabel::alsEenLabel()
{
    QFETCH(QString, familie);
    QFETCH(int, pixels);
    QFETCH(QString, tekst);
    QFont letter = LetterIn(familie, pixels);

    QWidget venster;
    Cijferlabel *label = OpWit(venster, QColor(0, 128, 255));
    label->setFont(letter);
    label->setText(tekst);
    label->adjustSize();

    const QImage a = label->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Large letters are drawn from masks, also where two glyphs lean into each other.
    if (pixels >= 64)
        QVERIFY(label->Tegels() > 0);
    const QImage b = Verwacht(label);
    const Verschil v = Vergelijk(a, b);
    QVERIFY2(v.pixels == 0, qPrintable(v.Zeg(QString())));
}

void TstCijferlabel::aftellen_data()
{
    QTest::addColumn<QString>("familie");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<bool>("kernen");
    for (const char *familie : Cijfermaat::Voorkeur) {
        if (!QFontDatabase::hasFamily(QString::fromLatin1(familie)))
            continue;
        for (const int pixels : {90, 200})
            for (const bool kernen : {false, true})
                QTest::addRow("%s, %d px, %s", familie, pixels, kernen ? "kerning" : "no kerning")
                    << QString::fromLatin1(familie) << pixels << kernen;
    }
}

void TstCijferlabel::aftellen()
{
    // Texts as a clock goes through them, each after the one before: a countdown over a
    // minute and a ten, into the minus, a digit fewer, the time of day, the room's line of
    // date and time. Each is drawn as a
    // plain label draws it, also where the line is laid out from the one before (in a face
    // that does not kern, and only then).
    QFETCH(QString, familie);
    QFETCH(int, pixels);
    QFETCH(bool, kernen);
    QFont letter = LetterIn(familie, pixels);
    letter.setKerning(kernen);

    QStringList teksten;
    for (int s = 10 * 60 + 1; s >= 9 * 60 - 11; --s)
        teksten << QStringLiteral("%1:%2")
                       .arg(s / 60, 2, 10, QChar(u'0'))
                       .arg(s % 60, 2, 10, QChar(u'0'));
    teksten << QStringLiteral("00:01") << QStringLiteral("00:00") << QStringLiteral("-00:01")
            << QStringLiteral("-00:02") << QStringLiteral("-01:00") << QStringLiteral("100:00")
            << QStringLiteral("99:59") << QStringLiteral("20:15:06") << QStringLiteral("20:15:07")
            << QStringLiteral("20:15:10") << QStringLiteral("21:00:00");
    // The room's line of date and time of day, a second at a time.
    for (int s = 55; s < 67; ++s)
        teksten << QStringLiteral("woensdag 16 december 2026 · 20:%1:%2")
                       .arg(14 + s / 60)
                       .arg(s % 60, 2, 10, QChar(u'0'));
    QWidget venster;
    Cijferlabel *label = OpWit(venster, QColor(0, 128, 255));
    label->setFont(letter);
    for (const QString &tekst : std::as_const(teksten)) {
        label->setText(tekst);
        label->adjustSize();
        const QImage a = label->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const Verschil v = Vergelijk(a, Verwacht(label));
        QVERIFY2(v.pixels == 0, qPrintable(v.Zeg(u'"' + tekst + u'"')));
    }
    if (kernen)
        QCOMPARE(label->Herschikt(), 0);
    else
        QVERIFY(label->Herschikt() > teksten.size() / 2);
}

void TstCijferlabel::opHetScherm()
{
    // Through a day's kinds of change: seconds, tens, minutes, "11" coming and going, the
    // warning colour, Pause and Start, a colour chosen, the changeover, Stop, and the time
    // of day before the first Start. After each, once the tick has ended, the screen
    // shows what a plain label shows.
    Opstelling o("[Algemeen]\nKleuren01=255\nKleuren02=33023\nKleuren03=16711680\n"
                 "Tijd01=12\nTijd02=11\nTijd03=1\nDuur03=0\n");
    frmKlok01 &v = o.Toon();
    QVERIFY(QFontInfo(v.lblToonTijd->font()).pixelSize() >= 64);

    int stap = 0;
    const auto kijk = [&](const char *wat) {
        ++stap;
        // What the event loop paints once the tick has ended; while a countdown runs not
        // the whole event loop, or its real timer would tick in between on a slow machine.
        if (v.timKlok->isActive() || v.timWissel->isActive())
            QCoreApplication::sendPostedEvents(&v, QEvent::UpdateRequest);
        else
            QCoreApplication::processEvents();
        const Verschil d = Vergelijk(OpHetScherm(v), Verwacht(v.lblToonTijd));
        if (d.pixels != 0)
            QFAIL(qPrintable(d.Zeg(QStringLiteral("step %1 (%2, \"%3\")")
                                       .arg(stap)
                                       .arg(QLatin1String(wat), v.lblToonTijd->text()))));
    };
    kijk("time of day");
    o.tijd.nu = o.tijd.nu.addSecs(5);
    v.timActueleTijd_Timer();
    kijk("time of day a little later");

    QTest::mouseClick(v.cmdStart, Qt::LeftButton);
    kijk("Start");
    // 12:00 down to 09:59; the warning at 11:00.
    for (int i = 0; i < 121; ++i) {
        o.Tik();
        kijk("tick");
    }
    // The ticks painted their digits as the change from the glyph the screen held.
    QVERIFY(v.lblToonTijd->Overgangen() >= 121);
    // A tick that changes the last digit paints that digit's cell, and nothing else is
    // flushed to the screen.
    QCOMPARE(v.lblToonTijd->text(), QStringLiteral("09:59"));
    o.Tik();
    const QRect geverfd = o.scherm->gebied.boundingRect();
    QVERIFY2(geverfd.left() > v.lblToonTijd->width() / 2,
             qPrintable(QStringLiteral("painted %1 px from %2 of %3")
                            .arg(geverfd.width())
                            .arg(geverfd.x())
                            .arg(v.lblToonTijd->width())));
    kijk("one digit");
    // Every glyph of 09:59 to 09:00 has been seen in this colour: none is rendered again.
    const int gerenderd = v.lblToonTijd->Gerenderd();
    o.Tik(58);
    QCOMPARE(v.lblToonTijd->text(), QStringLiteral("09:00"));
    kijk("09:00");
    QCOMPARE(v.lblToonTijd->Gerenderd(), gerenderd);

    QTest::mouseClick(v.cmdPauze, Qt::LeftButton);
    QTest::mouseClick(v.cmdStart, Qt::LeftButton);
    kijk("Pause, Start");
    v.ZetToonKleur(65280.0);
    kijk("a colour chosen");
    // The masks hold coverage, not colour: the new colour renders no glyph again.
    QCOMPARE(v.lblToonTijd->Gerenderd(), gerenderd);
    o.Tik();
    kijk("a tick after it");
    // Hidden, its place painted over by the window, shown again: every pixel anew. A
    // widget shown again is painted from the whole event loop, not only from the
    // window's update request.
    v.lblToonTijd->hide();
    QCoreApplication::sendPostedEvents(&v, QEvent::UpdateRequest);
    v.lblToonTijd->show();
    QCoreApplication::processEvents();
    kijk("hidden and shown");

    o.Tik(8 * 60 + 59 + 1);
    kijk("the changeover");
    o.Tik(20);
    kijk("changeover ticks");
    QTest::mouseClick(v.cmdStop, Qt::LeftButton);
    kijk("Stop");
    QTest::mouseClick(v.cmdStart, Qt::LeftButton);
    o.Tik();
    kijk("the next round");
}

void TstCijferlabel::naVerandering_data()
{
    // What may have happened to the window since the label last painted there, before
    // the next second's digit is painted as the change from the one the screen held.
    QTest::addColumn<QString>("wat");
    for (const char *wat :
         {"nothing", "the window resized", "the colour changed",
          "a widget above it shown and hidden", "a widget put above it", "two texts, one paint"})
        QTest::newRow(wat) << QString::fromLatin1(wat);
}

void TstCijferlabel::naVerandering()
{
    QFETCH(QString, wat);
    QWidget venster;
    venster.setAutoFillBackground(true);
    Cijferlabel *label = OpWit(venster, QColor(0, 128, 255));
    // Made before the label is first painted, and stacked above it, over its last digit.
    auto *boven = new QWidget(&venster);
    QPalette rood = boven->palette();
    rood.setColor(QPalette::Window, Qt::red);
    boven->setPalette(rood);
    boven->setAutoFillBackground(true);
    boven->hide();
    QFont letter = label->font();
    letter.setPixelSize(200);
    label->setFont(letter);
    label->setText(QStringLiteral("20:15:06"));
    label->adjustSize();
    label->move(10, 10);
    venster.resize(label->width() + 20, label->height() + 20);
    boven->setGeometry(label->geometry().right() - label->width() / 10, 40, 60, 120);
    venster.show();
    QVERIFY(QTest::qWaitForWindowExposed(&venster));
    QCoreApplication::processEvents();

    const auto scherm = [&] {
        return venster.screen()
            ->grabWindow(venster.winId())
            .toImage()
            .copy(label->geometry())
            .convertToFormat(QImage::Format_RGB32);
    };
    const auto tik = [&](const QString &tekst) {
        label->setText(tekst);
        QCoreApplication::processEvents();
        const Verschil d = Vergelijk(scherm(), Verwacht(label));
        QVERIFY2(d.pixels == 0, qPrintable(d.Zeg(u'"' + tekst + u'"')));
    };
    // A second as it comes: the changed digit painted as a change, and right.
    const int overgangen = label->Overgangen();
    tik(QStringLiteral("20:15:07"));
    QVERIFY(label->Overgangen() > overgangen);

    if (wat == u"the window resized") {
        // A new backing store, of which the label's pixels were never painted.
        venster.resize(venster.width() + 40, venster.height() + 8);
    } else if (wat == u"the colour changed") {
        QPalette palet = label->palette();
        palet.setColor(QPalette::WindowText, QColor(200, 0, 0));
        label->setPalette(palet);
    } else if (wat == u"a widget above it shown and hidden") {
        // Painted over the digit's pixels, then gone.
        boven->show();
        boven->repaint();
        boven->hide();
    } else if (wat == u"a widget put above it") {
        auto *nieuw = new QWidget(&venster);
        nieuw->setPalette(rood);
        nieuw->setAutoFillBackground(true);
        nieuw->setGeometry(boven->geometry().translated(0, boven->height() / 2));
        nieuw->show();
        nieuw->repaint();
        delete nieuw;
    } else if (wat == u"two texts, one paint") {
        label->setText(QStringLiteral("20:15:00"));
    }
    tik(QStringLiteral("20:15:08"));
    tik(QStringLiteral("20:15:09"));
}

void TstCijferlabel::maskersBegrensd()
{
    // Texts of every width, each with its glyphs at other fractions of a pixel: the masks
    // kept stay within three bytes for each pixel of the label, and what is drawn stays
    // right when a mask has had to make way.
    QWidget venster;
    Cijferlabel *label = OpWit(venster, QColor(200, 0, 0));
    QFont letter = label->font();
    letter.setPixelSize(200);
    label->setFont(letter);
    label->setText(QStringLiteral("88:88:88"));
    label->adjustSize();
    const QSize maat = label->size();
    qsizetype meeste = 0;
    for (int i = 0; i < 60; ++i) {
        label->setText(QStringLiteral("%1:%2").arg(i % 7 * 3 + 1).arg(59 - i, 2, 10, QChar(u'0')) +
                       QStringLiteral(":0").repeated(i % 3));
        const QImage a = label->grab().toImage().convertToFormat(QImage::Format_RGB32);
        meeste = std::max(meeste, label->TegelBytes());
        const Verschil v = Vergelijk(a, Verwacht(label));
        QVERIFY2(
            v.pixels == 0,
            qPrintable(QStringLiteral("%1: %2 pixels differ").arg(label->text()).arg(v.pixels)));
    }
    QVERIFY(label->Gerenderd() > label->Tegels());
    QVERIFY2(meeste <= 3 * qsizetype(maat.width()) * maat.height(),
             qPrintable(QStringLiteral("%1 bytes for a label of %2 x %3")
                            .arg(meeste)
                            .arg(maat.width())
                            .arg(maat.height())));
}

void TstCijferlabel::kopregel_data()
{
    // The header's time of day on its panel, against a plain label on a panel alike, after
    // what changes the panel under it.
    QTest::addColumn<QString>("wat");
    for (const char *wat : {"a new text", "the panel resized", "the panel's colour"})
        QTest::newRow(wat) << QString::fromLatin1(wat);
}

void TstCijferlabel::kopregel()
{
    QFETCH(QString, wat);
    QWidget venster;
    QPalette wit = venster.palette();
    wit.setColor(QPalette::Window, Qt::white);
    venster.setPalette(wit);
    venster.setAutoFillBackground(true);
    venster.resize(420, 140);
    // Each panel as the clock's: filling its background, a frame and a title; the label
    // over the frame's bottom right corner, so that the frame shows under it.
    QGroupBox *panelen[2];
    QLabel *labels[2];
    for (int i = 0; i < 2; ++i) {
        panelen[i] = new QGroupBox(QStringLiteral("fraAlgemeen"), &venster);
        panelen[i]->setAutoFillBackground(true);
        panelen[i]->setGeometry(10 + 200 * i, 10, 190, 110);
        labels[i] = i == 0 ? new Koplabel(QStringLiteral("20:15:06"), panelen[i])
                           : new QLabel(QStringLiteral("20:15:06"), panelen[i]);
        labels[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        labels[i]->setGeometry(100, 90, 90, 20);
    }
    auto *kop = static_cast<Koplabel *>(labels[0]);
    venster.show();
    QVERIFY(QTest::qWaitForWindowExposed(&venster));
    QCoreApplication::processEvents();
    // The panel's paints, to see that the label's do not bring one.
    Verven paneel(panelen[0]);

    const auto zelfde = [&](const char *wanneer) {
        QCoreApplication::processEvents();
        const QImage beeld = venster.screen()->grabWindow(venster.winId()).toImage();
        const auto plek = [&](int i) {
            return beeld.copy(QRect(labels[i]->mapTo(&venster, QPoint(0, 0)), labels[i]->size()))
                .convertToFormat(QImage::Format_RGB32);
        };
        const Verschil d = Vergelijk(plek(0), plek(1));
        QVERIFY2(d.pixels == 0, qPrintable(d.Zeg(QLatin1String(wanneer))));
    };
    zelfde("shown");
    const auto beide = [&](const auto &doe) {
        for (int i = 0; i < 2; ++i)
            doe(i);
    };
    if (wat == u"a new text") {
        const int verven = paneel.aantal;
        beide([&](int i) { labels[i]->setText(QStringLiteral("20:15:07")); });
        zelfde("a new text");
        QCOMPARE(paneel.aantal, verven);
        QCOMPARE(kop->Ondergronden(), 1);
    } else if (wat == u"the panel resized") {
        beide([&](int i) { panelen[i]->resize(180, 104); });
    } else if (wat == u"the panel's colour") {
        beide([&](int i) {
            QPalette palet = panelen[i]->palette();
            palet.setColor(QPalette::Window, QColor(255, 240, 200));
            panelen[i]->setPalette(palet);
        });
    }
    zelfde(qPrintable(wat));
    beide([&](int i) { labels[i]->setText(QStringLiteral("20:15:08")); });
    zelfde("and a second later");
}

void TstCijferlabel::maat_data()
{
    // A text, then another: whether the label has to be sized again for the second, and
    // whether it was resized by hand in between.
    QTest::addColumn<QString>("eerst");
    QTest::addColumn<QString>("dan");
    QTest::addColumn<bool>("handmatig");
    QTest::addColumn<bool>("opnieuw");
    QTest::newRow("a second") << "09:59"
                              << "09:58" << false << false;
    QTest::newRow("ten minutes") << "10:00"
                                 << "09:59" << false << false;
    QTest::newRow("a digit fewer") << "10:00"
                                   << "9:59" << false << true;
    QTest::newRow("resized by hand") << "09:59"
                                     << "09:58" << true << true;
    QTest::newRow("words of one width") << "ab"
                                        << "ba" << false << false;
    QTest::newRow("words of another width") << "Ronde"
                                            << "Pauze" << false << true;
    QTest::newRow("no text") << "09:59"
                             << "" << false << true;
}

void TstCijferlabel::maat()
{
    QFETCH(QString, eerst);
    QFETCH(QString, dan);
    QFETCH(bool, handmatig);
    QFETCH(bool, opnieuw);
    QWidget venster;
    Cijferlabel *label = OpWit(venster, Qt::black);
    QFont letter = Cijfermaat::Letter(8.25);
    letter.setPixelSize(150);
    label->setFont(letter);
    venster.resize(1000, 300);
    venster.show();
    QVERIFY(QTest::qWaitForWindowExposed(&venster));

    label->setText(eerst);
    label->PasMaatAan();
    QCOMPARE(label->size(), label->sizeHint());
    const int aangepast = label->Aangepast();
    if (handmatig)
        label->resize(label->size() + QSize(7, 3));
    label->setText(dan);
    label->PasMaatAan();
    // Sized as a label sizes itself to its text, whether it measured the text or not.
    QCOMPARE(label->size(), label->sizeHint());
    QCOMPARE(label->Aangepast() - aangepast, opnieuw ? 1 : 0);
}

QTEST_MAIN(TstCijferlabel)
#include "tst_cijferlabel.moc"
