// The digits of the large display grown to the window's width: the size kept must be the
// one the growth rule gives when every size is measured on the label as it is drawn, in
// every face of the preference list that this machine has, also in faces that kern
// digit pairs.

#include "window/Cijfermaat.h"
#include "window/Indeling.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QLabel>
#include <QTest>

#include <cmath>
#include <vector>

namespace
{

// Times of day the display starts from, with "11" pairs among them.
const char *const Begintijden[] = {"11:11:11", "20:15:11", "21:11:41", "20:15:06", "00:00:00"};

QStringList AanwezigeVoorkeur()
{
    QStringList aanwezig;
    for (const char *familie : Cijfermaat::Voorkeur)
        if (QFontDatabase::hasFamily(QString::fromLatin1(familie)))
            aanwezig.append(QString::fromLatin1(familie));
    return aanwezig;
}

} // namespace

class TstCijfermaat : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void eenLetterMetParen();
    void alsElkeMaatGemeten_data();
    void alsElkeMaatGemeten();
    void staatStil_data();
    void staatStil();
};

void TstCijfermaat::eenLetterMetParen()
{
    // The comparison below shows an estimate that ignores kerning only in a face that
    // kerns digits. scripts/deps.sh installs one (Liberation Sans).
    QStringList metParen;
    for (const QString &familie : AanwezigeVoorkeur()) {
        QFont letter(familie);
        letter.setPixelSize(100);
        const QFontMetricsF maat(letter);
        if (maat.horizontalAdvance(QStringLiteral("11")) < 2 * maat.horizontalAdvance(u'1'))
            metParen.append(familie);
    }
    QVERIFY2(!metParen.isEmpty(), "no face of the preference list kerns \"11\" here");
    qInfo("faces that kern \"11\": %s", qPrintable(metParen.join(u", ")));
}

void TstCijfermaat::alsElkeMaatGemeten_data()
{
    QTest::addColumn<QString>("familie");
    QTest::addColumn<QString>("tekst");
    const QStringList aanwezig = AanwezigeVoorkeur();
    if (aanwezig.isEmpty())
        QSKIP("no face of the preference list on this machine");
    for (const QString &familie : aanwezig)
        for (const char *tekst : Begintijden)
            QTest::addRow("%s, %s", qPrintable(familie), tekst)
                << familie << QString::fromLatin1(tekst);
}

void TstCijfermaat::alsElkeMaatGemeten()
{
    QFETCH(QString, familie);
    QFETCH(QString, tekst);
    const QByteArray naam = familie.toLatin1();
    const char *const alleen[] = {naam.constData()};
    const QFont letter = Cijfermaat::Letter(Indeling::Beginpunten, alleen);
    QCOMPARE(QFontInfo(letter).family(), familie);

    QWidget venster;
    auto *label = new QLabel(tekst, &venster);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);

    // The label itself in every size the growth can try.
    std::vector<double> punten;
    std::vector<int> breedte;
    for (int ronde = 1; ronde <= Indeling::Groeirondes; ++ronde) {
        QFont maat = letter;
        maat.setPointSizeF(Indeling::Beginpunten + ronde * Indeling::Groeistap);
        label->setFont(maat);
        label->adjustSize();
        punten.push_back(maat.pointSizeF());
        breedte.push_back(label->width());
    }

    // Common screens, and windows from 640 to 7000 pixels wide in steps that land
    // anywhere between two sizes: the first size too wide, less two steps, is kept; the
    // last size when none is too wide.
    std::vector<int> vensters = {1024, 1366, 1920, 2560, 3840};
    for (int vensterbreedte = 640; vensterbreedte <= 7000; vensterbreedte += 23)
        vensters.push_back(vensterbreedte);
    for (const int vensterbreedte : vensters) {
        size_t teBreed = 0;
        while (teBreed < breedte.size() && breedte[teBreed] <= vensterbreedte)
            ++teBreed;
        const bool past = teBreed == breedte.size();
        QVERIFY(teBreed >= 2); // these windows are wide enough for the first sizes
        const size_t behouden = past ? breedte.size() - 1 : teBreed - 2;

        const Indeling::Groei groei = Cijfermaat::Groei(label, letter, vensterbreedte);
        const QByteArray waar = QByteArray::number(vensterbreedte) + " px wide";
        QVERIFY2(groei.punten == punten[behouden],
                 waar + ": kept " + QByteArray::number(groei.punten) +
                     " pt, measuring every size " + QByteArray::number(punten[behouden]) + " pt");
        QVERIFY2(groei.teBreed == !past, waar);
        // The label is left in the size kept, as wide as that size measured.
        QCOMPARE(label->font().pointSizeF(), punten[behouden]);
        QCOMPARE(label->width(), breedte[behouden]);
    }
}

void TstCijfermaat::staatStil_data()
{
    // Two texts that differ in one character, a pair "11" coming or going.
    QTest::addColumn<QString>("familie");
    QTest::addColumn<QString>("voor");
    QTest::addColumn<QString>("na");
    const QStringList aanwezig = AanwezigeVoorkeur();
    if (aanwezig.isEmpty())
        QSKIP("no face of the preference list on this machine");
    const std::pair<const char *, const char *> paren[] = {
        {"12:59", "11:59"}, {"21:12", "21:11"}, {"11:10", "11:11"}, {"10:11", "11:11"}};
    for (const QString &familie : aanwezig)
        for (const auto &[voor, na] : paren)
            QTest::addRow("%s, %s to %s", qPrintable(familie), voor, na)
                << familie << QString::fromLatin1(voor) << QString::fromLatin1(na);
}

void TstCijfermaat::staatStil()
{
    // The display as grown on a 4K screen: when one digit changes, every other digit
    // stays where it was, to the pixel, and the display keeps its width.
    QFETCH(QString, familie);
    QFETCH(QString, voor);
    QFETCH(QString, na);
    const QByteArray naam = familie.toLatin1();
    const char *const alleen[] = {naam.constData()};
    const QFont letter = Cijfermaat::Letter(Indeling::Beginpunten, alleen);

    QWidget venster;
    QPalette wit;
    wit.setColor(QPalette::Window, Qt::white);
    venster.setPalette(wit);
    venster.setAutoFillBackground(true);
    auto *label = new QLabel(voor, &venster);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    Cijfermaat::Groei(label, letter, 3840);
    venster.resize(label->size());
    const QImage eerst = venster.grab().toImage();
    const int breedte = label->width();
    label->setText(na);
    label->adjustSize();
    QCOMPARE(label->width(), breedte);
    const QImage daarna = venster.grab().toImage();

    // The cell of the character that changed, with a pixel to spare on both sides.
    qsizetype k = 0;
    while (voor[k] == na[k])
        ++k;
    const QFontMetricsF maat(label->font());
    const int van = int(std::floor(maat.horizontalAdvance(voor.left(k)))) - 1;
    const int tot = int(std::ceil(maat.horizontalAdvance(voor.left(k + 1)))) + 1;
    int verschoven = 0;
    for (int y = 0; y < eerst.height(); ++y)
        for (int x = 0; x < eerst.width(); ++x)
            if ((x < van || x > tot) && eerst.pixel(x, y) != daarna.pixel(x, y))
                ++verschoven;
    QVERIFY2(verschoven == 0, qPrintable(QString::number(verschoven) +
                                         " pixels changed outside the digit that changed"));
}

QTEST_MAIN(TstCijfermaat)
#include "tst_cijfermaat.moc"
