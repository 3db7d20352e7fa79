// The three phase colours: a swatch clicked (or pressed from the keyboard), the colour
// dialog's three outcomes, and a chosen colour on the swatches, the large display and
// in klok.ini, while the clock runs on behind the dialog.

#include "NepKleurkiezer.h"
#include "Opstelling.h"
#include "Stderrvanger.h"
#include "store/Basrhrklok.h"
#include "window/Kleurvlak.h"
#include "window/QtTeksten.h"
#include "window/frmKlok01.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTranslator>

namespace
{

constexpr qint32 Rood = 255, Groen = 65280, Blauw = 16711680;

// Round 2 minutes, warning at 1 minute left, changeover 1 minute. Warning signal: 2 tones
// at 880 Hz; changeover signal: 3 tones at 440 Hz.
const QByteArray StandaardIni = "[Algemeen]\r\n"
                                "Kleuren01=255\r\n"
                                "Kleuren02=65280\r\n"
                                "Kleuren03=16711680\r\n"
                                "Tijd01=2\r\n"
                                "Tijd02=1\r\n"
                                "Tijd03=1\r\n"
                                "Duur01=100\r\n"
                                "Duur02=880\r\n"
                                "Duur03=2\r\n"
                                "Wissel01=50\r\n"
                                "Wissel02=440\r\n"
                                "Wissel03=5\r\n"; // what every start sets anyway

// Each window of a kind that opens while it lives, modal or not, handed over as soon as
// it shows; what it is handed to closes it.
template <typename Venster> class Wachter
{
public:
    explicit Wachter(std::function<void(Venster &)> doe) : m_doe(std::move(doe))
    {
        m_kijk.setInterval(10);
        QObject::connect(&m_kijk, &QTimer::timeout, [this] {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                auto *venster = qobject_cast<Venster *>(w);
                if (!venster || !venster->isVisible())
                    continue;
                m_kijk.stop();
                m_doe(*venster);
                m_kijk.start();
                return;
            }
        });
        m_kijk.start();
    }

private:
    QTimer m_kijk;
    std::function<void(Venster &)> m_doe;
};

// What a message box showed before the test pressed its OK.
struct Bericht {
    QString titel, tekst;
    QMessageBox::Icon icoon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons knoppen;
};

// The clock shown, with a colour dialog of the test's own in place of the real one.
struct Klok : Opstelling {
    NepKleurkiezer *kiezer = nullptr;
    // Every message box shown, read and closed with its OK.
    std::vector<Bericht> berichten;
    Wachter<QMessageBox> berichtlezer{[this](QMessageBox &box) {
        berichten.push_back({box.windowTitle(), box.text(), box.icon(), box.standardButtons()});
        if (QAbstractButton *ok = box.button(QMessageBox::Ok))
            ok->click();
        else
            box.done(0);
    }};

    explicit Klok(const QByteArray &ini = StandaardIni, bool echteDialoog = false) : Opstelling(ini)
    {
        if (!echteDialoog) {
            kiezer = new NepKleurkiezer;
            venster->cmdlgKleuren.reset(kiezer);
        }
        Toon();
    }

    frmKlok01 &v() { return *venster; }
    std::array<double, 3> Waarden() const
    {
        return {Basrhrklok::KleurRonde, Basrhrklok::KleurWaarschuw, Basrhrklok::KleurWissel};
    }
    std::array<qint32, 3> Vlakken() const
    {
        return {venster->picKleur[0]->Achtergrond(), venster->picKleur[1]->Achtergrond(),
                venster->picKleur[2]->Achtergrond()};
    }
    size_t Tonen(qint32 hoogte) const
    {
        return size_t(std::count_if(toon.tonen.begin(), toon.tonen.end(),
                                    [hoogte](const Opname &t) { return t.hoogte == hoogte; }));
    }
};

// The value of a key in klok.ini, found line by line; "(none)" when the key is not there.
QByteArray Waarde(const QByteArray &ini, const QByteArray &sleutel)
{
    for (const QByteArray &regel : ini.split('\n')) {
        if (regel.startsWith(sleutel + '='))
            return regel.sliced(sleutel.size() + 1).trimmed();
    }
    return "(none)";
}

enum class Fase { Rust, Ronde, Waarschuwing, Gepauzeerd, Wissel };

// Brings the clock into a phase; returns the colour the display shows then.
qint32 NaarFase(Klok &k, Fase fase)
{
    if (fase == Fase::Rust)
        return k.v().ToonKleur();
    QTest::mouseClick(k.v().cmdStart, Qt::LeftButton);
    switch (fase) {
    case Fase::Rust:
    case Fase::Ronde:
        k.Tik(30);
        break;
    case Fase::Waarschuwing:
        k.Tik(70);
        break;
    case Fase::Gepauzeerd:
        k.Tik(70);
        QTest::mouseClick(k.v().cmdPauze, Qt::LeftButton);
        break;
    case Fase::Wissel:
        k.Tik(125);
        break;
    }
    return k.v().ToonKleur();
}

} // namespace

Q_DECLARE_METATYPE(Fase)
Q_DECLARE_METATYPE(Kleurkiezer::Uitkomst)

class TstKleuren : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void keuze_data();
    void keuze();
    void geenKeuze_data();
    void geenKeuze();
    void waarschuwkleurInDeWaarschuwing();
    void klokLooptDoor_data();
    void klokLooptDoor();
    void toetsenbord_data();
    void toetsenbord();
    void schermlezer_data();
    void schermlezer();
    void schrijvenMislukt();
    void vlakGeschilderd();
    void echteDialoog_data();
    void echteDialoog();
    void nederlandseDialoog();
};

void TstKleuren::keuze_data()
{
    QTest::addColumn<bool>("metBestand");
    QTest::addColumn<Fase>("fase");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("kleur");
    QTest::addColumn<int>("faseKleur"); // the display's colour before the choice

    QTest::newRow("round colour, idle") << true << Fase::Rust << 0 << 1193046 << Rood;
    QTest::newRow("warning colour, idle") << true << Fase::Rust << 1 << 65535 << Rood;
    QTest::newRow("changeover colour, idle") << true << Fase::Rust << 2 << 16776960 << Rood;
    QTest::newRow("round colour in a round") << true << Fase::Ronde << 0 << 1193046 << Rood;
    QTest::newRow("changeover colour in a round") << true << Fase::Ronde << 2 << 0 << Rood;
    QTest::newRow("round colour in the warning")
        << true << Fase::Waarschuwing << 0 << 16777215 << Groen;
    QTest::newRow("warning colour, paused in the warning")
        << true << Fase::Gepauzeerd << 1 << 65535 << Groen;
    QTest::newRow("round colour in a changeover") << true << Fase::Wissel << 0 << 1193046 << Blauw;
    QTest::newRow("changeover colour in a changeover")
        << true << Fase::Wissel << 2 << 16776960 << Blauw;
    QTest::newRow("the colour it already has") << true << Fase::Rust << 1 << Groen << Rood;
    QTest::newRow("without klok.ini") << false << Fase::Rust << 1 << 65535 << 0;
}

void TstKleuren::keuze()
{
    QFETCH(bool, metBestand);
    QFETCH(Fase, fase);
    QFETCH(int, index);
    QFETCH(int, kleur);
    QFETCH(int, faseKleur);
    Klok k(metBestand ? StandaardIni : QByteArray());
    frmKlok01 &v = k.v();
    std::array<qint32, 3> verwacht =
        metBestand ? std::array<qint32, 3>{Rood, Groen, Blauw} : std::array<qint32, 3>{0, 0, 0};
    QCOMPARE(k.Vlakken(), verwacht);
    QCOMPARE(NaarFase(k, fase), faseKleur);
    const QString tag = v.Tag;
    const qint32 seconden = v.Seconden;
    const QString scherm = v.lblToonTijd->text();
    const bool klokLiep = v.timKlok->isActive(), wisselLiep = v.timWissel->isActive();
    // Changed since the file was read: the choice writes every setting, not only its own.
    v.txtKlok[0]->setText(QStringLiteral("50"));

    k.kiezer->kleur = kleur;
    QTest::mouseClick(v.picKleur[index], Qt::LeftButton);

    QCOMPARE(k.kiezer->geopend, std::vector<qint32>{verwacht[size_t(index)]});
    verwacht[size_t(index)] = kleur;
    QCOMPARE(k.Vlakken(), verwacht);
    QCOMPARE(k.Waarden(), (std::array<double, 3>{double(verwacht[0]), double(verwacht[1]),
                                                 double(verwacht[2])}));
    QCOMPARE(v.ToonKleur(), verwacht[0]);
    // The clock itself is left as it was.
    QCOMPARE(v.Tag, tag);
    QCOMPARE(v.Seconden, seconden);
    QCOMPARE(v.lblToonTijd->text(), scherm);
    QCOMPARE(v.timKlok->isActive(), klokLiep);
    QCOMPARE(v.timWissel->isActive(), wisselLiep);
    QVERIFY(k.berichten.empty());
    // In klok.ini already, with the window still open.
    QCOMPARE(k.beeindigd, 0);
    const QByteArray ini = k.Ini();
    QCOMPARE(Waarde(ini, "Kleuren01"), QByteArray::number(verwacht[0]));
    QCOMPARE(Waarde(ini, "Kleuren02"), QByteArray::number(verwacht[1]));
    QCOMPARE(Waarde(ini, "Kleuren03"), QByteArray::number(verwacht[2]));
    QCOMPARE(Waarde(ini, "Tijd01"), QByteArray("50"));
    for (const char *sleutel :
         {"Tijd02", "Tijd03", "Duur01", "Duur02", "Duur03", "Wissel01", "Wissel02", "Wissel03"})
        QVERIFY2(Waarde(ini, sleutel) != "(none)", sleutel);
}

void TstKleuren::geenKeuze_data()
{
    QTest::addColumn<Kleurkiezer::Uitkomst>("uitkomst");
    QTest::addColumn<bool>("melding");
    QTest::newRow("cancelled") << Kleurkiezer::Uitkomst::Geannuleerd << false;
    QTest::newRow("failed") << Kleurkiezer::Uitkomst::Mislukt << true;
}

void TstKleuren::geenKeuze()
{
    QFETCH(Kleurkiezer::Uitkomst, uitkomst);
    QFETCH(bool, melding);
    Klok k;
    frmKlok01 &v = k.v();
    NaarFase(k, Fase::Waarschuwing);
    v.txtKlok[0]->setText(QStringLiteral("50")); // a write would show
    k.kiezer->uitkomst = uitkomst;
    k.kiezer->kleur = 1193046;

    QTest::mouseClick(v.picKleur[1], Qt::LeftButton);

    QCOMPARE(k.kiezer->geopend.size(), size_t(1));
    QCOMPARE(k.Vlakken(), (std::array<qint32, 3>{Rood, Groen, Blauw}));
    QCOMPARE(k.Waarden(), (std::array<double, 3>{Rood, Groen, Blauw}));
    QCOMPARE(v.ToonKleur(), Groen);
    QCOMPARE(k.Ini(), StandaardIni);
    QCOMPARE(k.berichten.size(), size_t(melding ? 1 : 0));
    if (melding) {
        const Bericht &bericht = k.berichten.front();
        QCOMPARE(bericht.titel, QStringLiteral("Ruitenhof Klok"));
        QCOMPARE(bericht.tekst,
                 QStringLiteral("Fout bij het toekennen van de kleur.\nProbeer het nog een keer."));
        QCOMPARE(bericht.icoon, QMessageBox::Warning);
        QCOMPARE(bericht.knoppen, QMessageBox::StandardButtons(QMessageBox::Ok));
    }
}

void TstKleuren::waarschuwkleurInDeWaarschuwing()
{
    // A new warning colour chosen while the display shows the warning colour: the
    // display turns to the round colour at once and stays so for the rest of the round;
    // the new colour comes with the next warning.
    constexpr qint32 Geel = 65535;
    Klok k;
    frmKlok01 &v = k.v();
    QCOMPARE(NaarFase(k, Fase::Waarschuwing), Groen);
    k.kiezer->kleur = Geel;
    QTest::mouseClick(v.picKleur[1], Qt::LeftButton);
    QCOMPARE(v.picKleur[1]->Achtergrond(), Geel);
    QCOMPARE(v.ToonKleur(), Rood);
    k.Tik(50);
    QCOMPARE(v.lblToonTijd->text(), QStringLiteral("00:00"));
    QCOMPARE(v.ToonKleur(), Rood);
    k.Tik(); // the changeover
    QCOMPARE(v.ToonKleur(), Blauw);
    k.Tik(61); // the next round
    QCOMPARE(v.ToonKleur(), Rood);
    k.Tik(60);
    QCOMPARE(v.lblToonTijd->text(), QStringLiteral("01:00"));
    QCOMPARE(k.Tonen(880), size_t(4));
    QCOMPARE(v.ToonKleur(), Geel);
}

void TstKleuren::klokLooptDoor_data()
{
    QTest::addColumn<int>("tikkenVooraf");
    QTest::addColumn<QString>("schermNa");
    QTest::addColumn<int>("hoogte"); // of the signal the tick in the dialog sounds
    QTest::addColumn<int>("tonen");
    QTest::newRow("the warning") << 59 << "01:00" << 880 << 2;
    QTest::newRow("the end of the round") << 120 << "01:00" << 440 << 5;
    QTest::newRow("the end of the changeover") << 181 << "02:00" << 440 << 5;
}

void TstKleuren::klokLooptDoor()
{
    // The dialog stops nothing: the tick that falls due while it is open counts down and
    // sounds its signal.
    QFETCH(int, tikkenVooraf);
    QFETCH(QString, schermNa);
    QFETCH(int, hoogte);
    QFETCH(int, tonen);
    Klok k;
    frmKlok01 &v = k.v();
    QTest::mouseClick(v.cmdStart, Qt::LeftButton);
    k.Tik(tikkenVooraf);
    const size_t voor = k.Tonen(hoogte);
    bool liep = false;
    k.kiezer->tijdensOpen = [&] {
        liep = v.timKlok->isActive() || v.timWissel->isActive();
        k.Tik();
    };
    k.kiezer->uitkomst = Kleurkiezer::Uitkomst::Geannuleerd;
    QTest::mouseClick(v.picKleur[2], Qt::LeftButton);
    QVERIFY(liep);
    QCOMPARE(v.lblToonTijd->text(), schermNa);
    QCOMPARE(k.Tonen(hoogte) - voor, size_t(tonen));
    QVERIFY(v.timKlok->isActive() || v.timWissel->isActive());
}

void TstKleuren::toetsenbord_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("toets");
    QTest::newRow("Space on the round colour") << 0 << int(Qt::Key_Space);
    QTest::newRow("Return on the warning colour") << 1 << int(Qt::Key_Return);
    QTest::newRow("Enter on the changeover colour") << 2 << int(Qt::Key_Enter);
}

void TstKleuren::toetsenbord()
{
    // From Start back along the Tab order: the changeover, warning and round colours.
    QFETCH(int, index);
    QFETCH(int, toets);
    Klok k;
    frmKlok01 &v = k.v();
    v.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&v));
    QCOMPARE(QApplication::focusWidget(), v.cmdStart);
    for (int i = 2; i >= index; --i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), v.picKleur[index]);

    k.kiezer->kleur = 1193046;
    const Qt::KeyboardModifiers toetsenblok =
        toets == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
    QTest::keyClick(v.picKleur[index], Qt::Key(toets), toetsenblok);
    QCOMPARE(k.kiezer->geopend.size(), size_t(1));
    QCOMPARE(v.picKleur[index]->Achtergrond(), 1193046);
    // Any other key leaves the dialog shut.
    QTest::keyClick(v.picKleur[index], Qt::Key_A);
    QCOMPARE(k.kiezer->geopend.size(), size_t(1));
}

void TstKleuren::schermlezer_data()
{
    QTest::addColumn<QString>("naam");
    QTest::addColumn<QString>("uitgesproken");
    QTest::addColumn<int>("index"); // of the swatch; -1 for the close button
    QTest::newRow("picKleur(0)") << "picKleur(0)"
                                 << "Ronde tijd kleur" << 0;
    QTest::newRow("picKleur(1)") << "picKleur(1)"
                                 << "Waarschuw tijd kleur" << 1;
    QTest::newRow("picKleur(2)") << "picKleur(2)"
                                 << "Wissel tijd kleur" << 2;
    QTest::newRow("cmdSluiten") << "cmdSluiten"
                                << "Sluiten" << -1;
}

void TstKleuren::schermlezer()
{
    // Each is announced as a button by its name, and pressing it as a screen reader does
    // works as a click: a swatch opens the dialog, the close button closes the clock.
    QFETCH(QString, naam);
    QFETCH(QString, uitgesproken);
    QFETCH(int, index);
    Klok k;
    auto *besturing = k.v().findChild<QWidget *>(naam);
    QVERIFY(besturing);
    QAccessibleInterface *toegang = QAccessible::queryAccessibleInterface(besturing);
    QVERIFY(toegang);
    QCOMPARE(toegang->role(), QAccessible::Button);
    QCOMPARE(toegang->text(QAccessible::Name), uitgesproken);
    QVERIFY(toegang->state().focusable);
    QAccessibleActionInterface *acties = toegang->actionInterface();
    QVERIFY(acties);
    QVERIFY(acties->actionNames().contains(QAccessibleActionInterface::pressAction()));
    // The press comes after the button's short press animation.
    acties->doAction(QAccessibleActionInterface::pressAction());
    if (index < 0) {
        QTRY_COMPARE(k.beeindigd, 1);
    } else {
        QTRY_COMPARE(k.kiezer->geopend.size(), size_t(1));
        const qint32 kleuren[] = {Rood, Groen, Blauw};
        QCOMPARE(k.kiezer->geopend.front(), kleuren[index]);
        QCOMPARE(k.beeindigd, 0);
    }
}

void TstKleuren::schrijvenMislukt()
{
    // klok.ini cannot be written (its folder is a file): the colour is in use all the
    // same, and one line on standard error says why.
    Klok k;
    frmKlok01 &v = k.v();
    QFile hindernis(k.map.filePath(QStringLiteral("geen-map")));
    QVERIFY(hindernis.open(QIODevice::WriteOnly));
    hindernis.close();
    Basrhrklok::ZetIniMap(hindernis.fileName());
    k.kiezer->kleur = 1193046;
    Stderrvanger fouten;
    QTest::mouseClick(v.picKleur[0], Qt::LeftButton);
    const QList<QByteArray> regels = fouten.Tekst().trimmed().split('\n');

    QCOMPARE(v.picKleur[0]->Achtergrond(), 1193046);
    QCOMPARE(Basrhrklok::KleurRonde, 1193046.0);
    QCOMPARE(v.ToonKleur(), 1193046);
    QCOMPARE(regels.size(), 1);
    QVERIFY2(regels[0].startsWith("klok: cannot write " + QFile::encodeName(hindernis.fileName()) +
                                  "/klok.ini: "),
             regels[0].constData());
    QCOMPARE(k.Ini(), StandaardIni);
}

// What a swatch paints: its colour value, red in the low byte, in colours whose red, green
// and blue all differ.
void TstKleuren::vlakGeschilderd()
{
    Klok k("[Algemeen]\r\nKleuren01=1193046\r\nKleuren02=3381759\r\nKleuren03=65433\r\n");
    const QColor verwacht[] = {QColor(0x56, 0x34, 0x12), QColor(0xFF, 0x99, 0x33),
                               QColor(0x99, 0xFF, 0x00)};
    for (int i = 0; i < 3; ++i) {
        Kleurvlak *vlak = k.v().picKleur[i];
        const QImage beeld = vlak->grab().toImage();
        QCOMPARE(beeld.pixelColor(beeld.rect().center()), verwacht[i]);
    }
}

void TstKleuren::echteDialoog_data()
{
    QTest::addColumn<QString>("antwoord");
    QTest::addColumn<int>("kleur"); // on the swatch afterwards
    QTest::newRow("OK") << "OK" << 1193046;
    QTest::newRow("Escape") << "Escape" << Groen;
    QTest::newRow("closed") << "close" << Groen;
}

void TstKleuren::echteDialoog()
{
    // Qt's colour dialog itself, opened by a click on the warning swatch while a round
    // runs, its timer quickened so that ticks can be seen to come while the dialog is open.
    QFETCH(QString, antwoord);
    QFETCH(int, kleur);
    Klok k(StandaardIni, true);
    frmKlok01 &v = k.v();
    v.txtKlok[0]->setText(QStringLiteral("45"));
    v.ZetTikduur(10);
    QTest::mouseClick(v.cmdStart, Qt::LeftButton);

    int gezien = 0;
    QColor beginkleur;
    bool modaalOpVenster = false, klokTikte = false;
    Wachter<QColorDialog> wachter([&](QColorDialog &dialoog) {
        ++gezien;
        beginkleur = dialoog.currentColor();
        modaalOpVenster = dialoog.isModal() && dialoog.parentWidget() == &v;
        const qint32 seconden = v.Seconden;
        klokTikte = QTest::qWaitFor([&] { return v.Seconden <= seconden - 3; }, 5000);
        if (antwoord == u"OK") {
            dialoog.setCurrentColor(QColor(0x56, 0x34, 0x12));
            auto *knoppen = dialoog.findChild<QDialogButtonBox *>();
            QPushButton *ok = knoppen ? knoppen->button(QDialogButtonBox::Ok) : nullptr;
            if (ok)
                ok->click();
            else
                dialoog.reject(); // and the colour below is not found
        } else if (antwoord == u"Escape") {
            QWidget *focus = QApplication::focusWidget();
            QTest::keyClick(focus && focus->window() == &dialoog ? focus : &dialoog,
                            Qt::Key_Escape);
        } else {
            dialoog.close();
        }
    });
    QTest::mouseClick(v.picKleur[1], Qt::LeftButton);

    QCOMPARE(gezien, 1);
    QCOMPARE(beginkleur, QColor(Qt::green));
    QVERIFY(modaalOpVenster);
    QVERIFY(klokTikte);
    QCOMPARE(v.picKleur[1]->Achtergrond(), kleur);
    QCOMPARE(Basrhrklok::KleurWaarschuw, double(kleur));
    QVERIFY(k.berichten.empty());
    if (kleur == Groen)
        QCOMPARE(k.Ini(), StandaardIni);
    else
        QCOMPARE(Waarde(k.Ini(), "Kleuren02"), QByteArray::number(kleur));
}

void TstKleuren::nederlandseDialoog()
{
    // The colour dialog speaks Dutch, as the clock does, on an English-speaking desktop.
    QTranslator *vertaling = LaadQtTeksten();
    QVERIFY2(vertaling, "Qt's Dutch texts are not installed");
    Klok k(StandaardIni, true);
    QString titel, annuleren;
    Wachter<QColorDialog> wachter([&](QColorDialog &dialoog) {
        titel = dialoog.windowTitle();
        auto *knoppen = dialoog.findChild<QDialogButtonBox *>();
        if (QPushButton *knop = knoppen ? knoppen->button(QDialogButtonBox::Cancel) : nullptr)
            annuleren = knop->text();
        dialoog.reject();
    });
    QTest::mouseClick(k.v().picKleur[0], Qt::LeftButton);
    QCoreApplication::removeTranslator(vertaling);
    delete vertaling;
    QCOMPARE(titel, QStringLiteral("Kleur selecteren"));
    QCOMPARE(annuleren, QStringLiteral("Annuleren"));
}

QTEST_MAIN(TstKleuren)
#include "tst_kleuren.moc"
