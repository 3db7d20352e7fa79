// The clock in the network as the window sees it: a page's command is a click on the
// window's own button, whatever the state; what the window publishes leaves at once,
// also while a signal holds the window's thread; the menu's entry and its dialog; and
// [Web] in klok.ini.

#include "Opstelling.h"
#include "Stderrvanger.h"
#include "Webklant.h"
#include "store/Basrhrklok.h"
#include "web/Paginabericht.h"
#include "web/Qr.h"
#include "web/Webserver.h"
#include "web/Webstand.h"
#include "web/frmNetwerk.h"

#include <QAction>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>

using namespace Webklant;

Q_DECLARE_METATYPE(Webopdracht)

namespace
{

const QByteArray KlokIni = "[Algemeen]\nKleuren01=255\nKleuren02=65280\nKleuren03=16711680\n"
                           "Tijd01=1\nTijd02=0\nTijd03=1\n"
                           "Duur01=100\nDuur02=880\nDuur03=2\nWissel01=50\nWissel02=440\n"
                           "[Web]\nPincode=40736281\n";

// Where the clock stands, as far as anyone could see or tell.
QString Toestand(const frmKlok01 &v)
{
    return QStringLiteral("%1 %2 %3 start=%4 pauze=%5 stop=%6 klok=%7 wissel=%8 tijd=%9 %10")
        .arg(v.Tag)
        .arg(v.Seconden)
        .arg(v.lblToonTijd->text())
        .arg(v.cmdStart->isEnabled())
        .arg(v.cmdPauze->isEnabled())
        .arg(v.cmdStop->isEnabled())
        .arg(v.timKlok->isActive())
        .arg(v.timWissel->isActive())
        .arg(v.timActueleTijd->isActive())
        .arg(QString::fromUtf8(Webstand::Json(v.HuidigeWeergave())));
}

// A clock shown and brought to a state by the operator's own clicks.
struct Klok : Opstelling {
    explicit Klok(const QString &stand) : Opstelling(KlokIni)
    {
        Toon();
        QCoreApplication::processEvents();
        const auto klik = [](QPushButton *knop) {
            QTest::mouseClick(knop, Qt::LeftButton);
            QCoreApplication::processEvents();
        };
        if (stand != u"tijd")
            klik(venster->cmdStart);
        if (stand == u"gepauzeerd")
            klik(venster->cmdPauze);
        if (stand == u"gestopt")
            klik(venster->cmdStop);
        if (stand == u"wissel") {
            Tik(61);
            QCoreApplication::processEvents();
        }
    }
};

// What a real decoder reads in an image of a QR code; empty when zbarimg is not there.
QString Lees(const QImage &qr)
{
    const QString zbarimg = QStandardPaths::findExecutable(QStringLiteral("zbarimg"));
    QTemporaryDir map;
    const QString pad = map.filePath(QStringLiteral("qr.png"));
    if (zbarimg.isEmpty() || !qr.save(pad))
        return {};
    QProcess lezer;
    lezer.start(zbarimg, {QStringLiteral("--raw"), QStringLiteral("-q"), pad});
    if (!lezer.waitForFinished(30'000) || lezer.exitCode() != 0)
        return QStringLiteral("(unreadable)");
    return QString::fromUtf8(lezer.readAllStandardOutput()).trimmed();
}

// What a page that gives the code hears back: "goed", "fout", or "" when the pages
// only show the clock.
QString CodeAntwoord(quint16 poort, const QByteArray &code)
{
    Webklant::Kijker pagina(poort);
    if (!pagina.Open())
        return QStringLiteral("(no connection)");
    qsizetype i = 0;
    if (pagina.Wacht(QStringLiteral("bediening"), &i).value(u"bediening").toArray().isEmpty())
        return {};
    pagina.Stuur(R"({"code":")" + code + R"("})");
    return pagina.Wacht(QStringLiteral("code"), &i).value(u"code").toString();
}

QPushButton *Knop(frmKlok01 &v, Webopdracht o)
{
    return o == Webopdracht::Start ? v.cmdStart : o == Webopdracht::Pauze ? v.cmdPauze : v.cmdStop;
}

} // namespace

class TstNetwerk : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void opdrachtAlsKlik_data();
    void opdrachtAlsKlik();
    void minuutAlsToets_data();
    void minuutAlsToets();
    void rondeAlsMenu_data();
    void rondeAlsMenu();
    void vanDePagina();
    void berichtVanDePagina();
    void tijdensSignaal();
    void menu();
    void dialoog();
    void code();
    void qrLeesbaar_data();
    void qrLeesbaar();
    void bezet();
    void instellingen_data();
    void instellingen();
    void bewerktTerwijlHijLoopt_data();
    void bewerktTerwijlHijLoopt();
    void codeNooitGemeld_data();
    void codeNooitGemeld();
};

void TstNetwerk::init()
{
    Basrhrklok::WebPoort.clear();
    Basrhrklok::WebPincode.clear();
}

void TstNetwerk::opdrachtAlsKlik_data()
{
    QTest::addColumn<QString>("stand");
    QTest::addColumn<Webopdracht>("opdracht");
    QTest::addColumn<bool>("doetIets");
    const std::pair<const char *, std::array<bool, 3>> standen[] = {
        {"tijd", {true, false, false}},      {"loopt", {false, true, true}},
        {"gepauzeerd", {true, false, true}}, {"gestopt", {true, false, false}},
        {"wissel", {false, true, true}},
    };
    for (const auto &[stand, mag] : standen)
        for (const Webopdracht o : {Webopdracht::Start, Webopdracht::Pauze, Webopdracht::Stop})
            QTest::addRow("%s, %s", stand, qPrintable(Opdrachtnaam(o)))
                << QString::fromLatin1(stand) << o << mag[size_t(o)];
}

// A page's command does exactly what a click on the window's button does: where the
// button is disabled, nothing at all.
void TstNetwerk::opdrachtAlsKlik()
{
    QFETCH(QString, stand);
    QFETCH(Webopdracht, opdracht);
    QFETCH(bool, doetIets);
    Klok geklikt(stand), gevraagd(stand);
    const QString voor = Toestand(*gevraagd.venster);
    QCOMPARE(voor, Toestand(*geklikt.venster));
    QCOMPARE(Knop(*gevraagd.venster, opdracht)->isEnabled(), doetIets);

    QTest::mouseClick(Knop(*geklikt.venster, opdracht), Qt::LeftButton);
    gevraagd.venster->NetwerkOpdracht(opdracht);
    QCoreApplication::processEvents();
    QCOMPARE(Toestand(*gevraagd.venster), Toestand(*geklikt.venster));
    QCOMPARE(Toestand(*gevraagd.venster) != voor, doetIets);
    QCOMPARE(gevraagd.toon.tonen.size(), geklikt.toon.tonen.size());
}

void TstNetwerk::minuutAlsToets_data()
{
    QTest::addColumn<QString>("stand");
    QTest::addColumn<Webopdracht>("opdracht");
    QTest::addColumn<bool>("doetIets");
    const std::pair<const char *, bool> standen[] = {
        {"tijd", false},    {"loopt", true},  {"gepauzeerd", true},
        {"gestopt", false}, {"wissel", true},
    };
    for (const auto &[stand, mag] : standen)
        for (const Webopdracht o : {Webopdracht::Meer, Webopdracht::Minder})
            QTest::addRow("%s, %s", stand, qPrintable(Opdrachtnaam(o)))
                << QString::fromLatin1(stand) << o << mag;
}

// A page's minute more or less does exactly what Ctrl+Up and Ctrl+Down do in the window:
// the countdown, the colour, the warning's tones and the status line alike, and nothing
// where the keys do nothing.
void TstNetwerk::minuutAlsToets()
{
    QFETCH(QString, stand);
    QFETCH(Webopdracht, opdracht);
    QFETCH(bool, doetIets);
    Klok getoetst(stand), gevraagd(stand);
    const QString voor = Toestand(*gevraagd.venster);
    QCOMPARE(voor, Toestand(*getoetst.venster));

    // The keys go to the active window: this one, not the twin the page speaks to.
    getoetst.venster->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(getoetst.venster.get()));
    QTest::keyClick(getoetst.venster.get(),
                    opdracht == Webopdracht::Meer ? Qt::Key_Up : Qt::Key_Down, Qt::ControlModifier);
    gevraagd.venster->NetwerkOpdracht(opdracht);
    QCoreApplication::processEvents();
    QCOMPARE(Toestand(*gevraagd.venster), Toestand(*getoetst.venster));
    QCOMPARE(Toestand(*gevraagd.venster) != voor, doetIets);
    QCOMPARE(gevraagd.toon.tonen.size(), getoetst.toon.tonen.size());
}

// From a page with the code to the window's thread and back: Start runs the clock and
// the page sees it run; a second Start, with the button disabled, changes nothing.
void TstNetwerk::rondeAlsMenu_data()
{
    QTest::addColumn<QString>("stand");
    QTest::addColumn<int>("rondesVerder");
    QTest::addColumn<Webopdracht>("opdracht");
    QTest::addColumn<int>("ronde");
    QTest::newRow("before the evening, up") << "tijd" << 0 << Webopdracht::Hoger << 0;
    QTest::newRow("before the evening, down") << "tijd" << 0 << Webopdracht::Lager << 0;
    QTest::newRow("round 1, up") << "loopt" << 0 << Webopdracht::Hoger << 2;
    QTest::newRow("round 1, down") << "loopt" << 0 << Webopdracht::Lager << 1;
    QTest::newRow("round 3, down") << "loopt" << 2 << Webopdracht::Lager << 2;
    QTest::newRow("paused, up") << "gepauzeerd" << 0 << Webopdracht::Hoger << 2;
}

// A page's round one up or down does what the display's menu does, and nothing where
// the menu's entry is disabled.
void TstNetwerk::rondeAlsMenu()
{
    QFETCH(QString, stand);
    QFETCH(int, rondesVerder);
    QFETCH(Webopdracht, opdracht);
    Klok gekozen(stand), gevraagd(stand);
    for (int i = 0; i < rondesVerder; ++i) {
        gekozen.venster->mnuRondeHoger_Click();
        gevraagd.venster->mnuRondeHoger_Click();
    }
    const char *naam = opdracht == Webopdracht::Hoger ? "mnuRondeHoger" : "mnuRondeLager";
    const std::unique_ptr<QMenu> menu = gekozen.venster->MaakMenu();
    menu->findChild<QAction *>(QString::fromLatin1(naam))->trigger();
    gevraagd.venster->NetwerkOpdracht(opdracht);
    QCoreApplication::processEvents();
    QCOMPARE(Toestand(*gevraagd.venster), Toestand(*gekozen.venster));
    QTEST(gevraagd.venster->Ronde, "ronde");
}

void TstNetwerk::vanDePagina()
{
    Klok k(QStringLiteral("tijd"));
    QVERIFY(k.venster->StartNetwerk(QStringLiteral("127.0.0.1:0")));
    const quint16 poort = k.venster->Netwerk()->Waar().poort;
    Kijker pagina(poort);
    QVERIFY(pagina.Open());
    qsizetype i = 0;
    pagina.Stuur(R"({"code":"40736281"})");
    QCOMPARE(pagina.Wacht(QStringLiteral("code"), &i).value(u"code").toString(),
             QStringLiteral("goed"));
    pagina.Stuur(R"({"opdracht":"start"})");
    QVERIFY(QTest::qWaitFor([&] { return k.venster->timKlok->isActive(); }));
    QJsonObject stand;
    QVERIFY(QTest::qWaitFor([&] {
        stand = pagina.Wacht(QStringLiteral("stand"), &i, 100).value(u"stand").toObject();
        return stand.value(u"stand").toString() == u"loopt";
    }));
    QCOMPARE(stand.value(u"tekst").toString(), QStringLiteral("01:00"));
    QCOMPARE(stand.value(u"kleur").toString(), QStringLiteral("#ff0000"));

    k.Tik(3);
    const QString voor = Toestand(*k.venster);
    pagina.Stuur(R"({"opdracht":"start"})");
    pagina.Stuur(R"({"opdracht":"pauze"})");
    QVERIFY(QTest::qWaitFor(
        [&] { return k.venster->HuidigeWeergave().stand == Weergave::Stand::Gepauzeerd; }));
    QCOMPARE(k.venster->Seconden, 57);
    QVERIFY(voor != Toestand(*k.venster));
}

// A page with the code sets the message to the room and takes it away; every page, and
// /stand, shows it; a page without the code cannot.
void TstNetwerk::berichtVanDePagina()
{
    Klok k(QStringLiteral("loopt"));
    QVERIFY(k.venster->StartNetwerk(QStringLiteral("127.0.0.1:0")));
    const quint16 poort = k.venster->Netwerk()->Waar().poort;
    Kijker bediend(poort), tv(poort);
    QVERIFY(bediend.Open() && tv.Open());
    qsizetype i = 0, j = 0;
    QVERIFY(bediend.Wacht(QStringLiteral("bediening"), &i)
                .value(u"bediening")
                .toVariant()
                .toStringList()
                .contains(QStringLiteral("bericht")));
    const auto opTv = [&](const QString &verwacht) {
        return QTest::qWaitFor([&] {
            const QJsonObject stand =
                tv.Wacht(QStringLiteral("stand"), &j, 100).value(u"stand").toObject();
            return !stand.isEmpty() && stand.value(u"bericht").toString() == verwacht &&
                   stand.contains(u"bericht") == !verwacht.isEmpty();
        });
    };

    tv.Stuur(R"({"bericht":"Van de tv"})");
    QCOMPARE(tv.Wacht(QStringLiteral("geweigerd"), &j).value(u"geweigerd").toString(),
             QStringLiteral("Eerst de code"));
    bediend.Stuur(R"({"code":"40736281"})");
    QCOMPARE(bediend.Wacht(QStringLiteral("code"), &i).value(u"code").toString(),
             QStringLiteral("goed"));
    bediend.Stuur(R"({"bericht":"  Koffie\tstaat klaar\u0007 "})");
    QVERIFY(opTv(QStringLiteral("Koffie staat klaar")));
    QCOMPARE(k.venster->Bericht(), QStringLiteral("Koffie staat klaar"));
    QCOMPARE(k.venster->lblBericht->text(),
             QStringLiteral("Bericht aan de zaal: Koffie staat klaar"));
    QVERIFY(Vraag(poort, "GET /stand HTTP/1.1\r\nHost: x\r\n\r\n")
                .contains(R"("bericht":"Koffie staat klaar")"));
    bediend.Stuur(R"({"bericht":""})");
    QVERIFY(opTv(QString()));
    QCOMPARE(k.venster->Bericht(), QString());
    QVERIFY(!Vraag(poort, "GET /stand HTTP/1.1\r\nHost: x\r\n\r\n").contains("bericht"));
}

// While a signal holds the window's thread, what the display showed before it and each
// of its tones reach the page: the server's thread sends them without waiting for the
// window's.
void TstNetwerk::tijdensSignaal()
{
    Klok k(QStringLiteral("tijd"));
    QVERIFY(k.venster->StartNetwerk(QStringLiteral("127.0.0.1:0")));
    RuweKijker pagina;
    QVERIFY(pagina.Open(k.venster->Netwerk()->Waar().poort,
                        Oorsprong(k.venster->Netwerk()->Waar().poort)));
    pagina.Stuur(R"({"geluid":true})");
    // The server reads a page's messages in turn on its own thread: once it has refused
    // a command sent after the request for sound, it has taken that request too.
    pagina.Stuur(R"({"opdracht":"start"})");
    for (;;) {
        const QByteArray tekst = pagina.Tekst();
        QVERIFY(!tekst.isEmpty());
        if (Json(QString::fromUtf8(tekst)).contains(u"geweigerd"))
            break;
    }
    QTest::mouseClick(k.venster->cmdStart, Qt::LeftButton);
    // Up to 00:01; the tick after it shows 00:00 and sounds the warning.
    k.Tik(59);

    struct Gezien {
        QString scherm;   // what the display showed when the tone began
        QString laatste;  // the last state the page had by then
        QJsonObject toon; // the tone as the page heard of it
    };
    QList<Gezien> gezien;
    k.toon.tijdensToon = [&](size_t) {
        Gezien g{k.venster->lblToonTijd->text(), {}, {}};
        // Blocking: this is the window's thread, held in the tone.
        while (g.toon.isEmpty()) {
            const QByteArray tekst = pagina.Tekst(3000);
            if (tekst.isEmpty())
                break;
            const QJsonObject o = Json(QString::fromUtf8(tekst));
            if (o.contains(u"stand"))
                g.laatste = o.value(u"stand").toObject().value(u"tekst").toString();
            g.toon = o.value(u"toon").toObject();
        }
        gezien.append(g);
    };
    k.Tik();
    QCOMPARE(gezien.size(), 2);
    for (const Gezien &g : std::as_const(gezien)) {
        QCOMPARE(g.scherm, QStringLiteral("00:00"));
        QCOMPARE(g.toon.value(u"hoogte").toInt(), 880);
        QCOMPARE(g.toon.value(u"duur").toInt(), 100);
    }
    QCOMPARE(gezien.first().laatste, QStringLiteral("00:00"));
}

// The context menu has the entry, whether or not the clock is in the network.
void TstNetwerk::menu()
{
    Klok k(QStringLiteral("tijd"));
    for (int keer = 0; keer < 2; ++keer) {
        const std::unique_ptr<QMenu> menu = k.venster->MaakMenu();
        const auto *actie = menu->findChild<QAction *>(QStringLiteral("mnuNetwerk"));
        QVERIFY(actie);
        QCOMPARE(actie->text(), QStringLiteral("Klok in het netwerk…"));
        QVERIFY(actie->isEnabled());
        QVERIFY(k.venster->StartNetwerk(QStringLiteral("127.0.0.1:0")));
    }
}

// The dialog: switched on at a port, it shows the addresses as text and a QR code of the
// chosen one, and the port is kept in klok.ini; switched off, the port goes again.
void TstNetwerk::dialoog()
{
    Klok k(QStringLiteral("tijd"));
    std::unique_ptr<QMenu> menu = k.venster->MaakMenu();
    menu->findChild<QAction *>(QStringLiteral("mnuNetwerk"))->trigger();
    auto *d = k.venster->findChild<frmNetwerk *>();
    QVERIFY(d);
    QVERIFY(QTest::qWaitForWindowExposed(d));
    QVERIFY(d->cmdAan->isVisible());
    QVERIFY(!d->lstAdressen->isVisible());
    QCOMPARE(d->txtPoort->text(), QStringLiteral("8080"));

    d->txtPoort->setText(QStringLiteral("127.0.0.1:0"));
    QTest::mouseClick(d->cmdAan, Qt::LeftButton);
    QVERIFY(k.venster->Netwerk() && k.venster->Netwerk()->Loopt());
    const QString adres =
        QStringLiteral("http://127.0.0.1:%1/").arg(k.venster->Netwerk()->Waar().poort);
    QVERIFY(d->lstAdressen->isVisible());
    QCOMPARE(d->lstAdressen->count(), 1);
    QCOMPARE(d->lstAdressen->item(0)->text(), adres);
    QCOMPARE(d->picQr->pixmap().toImage().convertToFormat(QImage::Format_Grayscale8),
             QrBeeld(adres, 6));
    QVERIFY(!d->picQr->pixmap().isNull());
    QVERIFY(d->lblBediening->text().contains(u"code"));
    QVERIFY(!d->lblBediening->text().contains(u"40736281"));
    QVERIFY(!d->cmdAan->isVisible());
    QCOMPARE(Basrhrklok::WebPoort, QStringLiteral("127.0.0.1:0"));
    Basrhrklok::SchrijfInstellingen(*k.venster);
    QVERIFY(k.Ini().contains("Poort=127.0.0.1:0"));
    QVERIFY(Vraag(k.venster->Netwerk()->Waar().poort, "GET /stand HTTP/1.1\r\n\r\n")
                .startsWith("HTTP/1.1 200"));

    // Opened again from the menu: the same dialog, up to date.
    k.venster->MaakMenu()->findChild<QAction *>(QStringLiteral("mnuNetwerk"))->trigger();
    QCOMPARE(k.venster->findChildren<frmNetwerk *>().size(), 1);

    QTest::mouseClick(d->cmdUit, Qt::LeftButton);
    QVERIFY(!k.venster->Netwerk()->Loopt());
    QVERIFY(d->cmdAan->isVisible());
    QVERIFY(Basrhrklok::WebPoort.isEmpty());
    Basrhrklok::SchrijfInstellingen(*k.venster);
    QVERIFY(k.Ini().contains("Poort=\n") || k.Ini().contains("Poort=\r\n"));
    QTest::mouseClick(d->cmdSluiten, Qt::LeftButton);
    QVERIFY(QTest::qWaitFor([&] { return !k.venster->findChild<frmNetwerk *>(); }));
}

// The code set and wiped in the dialog: a new one proposed, another typed, a short one
// refused; klok.ini has it at once, the running server takes it at once, and the QR code
// for the director's phone carries it while the one for the TVs never does.
void TstNetwerk::code()
{
    Klok k(QStringLiteral("tijd"));
    k.venster->ToonNetwerk();
    auto *d = k.venster->findChild<frmNetwerk *>();
    QVERIFY(d);
    QVERIFY(QTest::qWaitForWindowExposed(d));
    d->txtPoort->setText(QStringLiteral("127.0.0.1:0"));
    QTest::mouseClick(d->cmdAan, Qt::LeftButton);
    QVERIFY(k.venster->Netwerk() && k.venster->Netwerk()->Loopt());
    const quint16 poort = k.venster->Netwerk()->Waar().poort;
    const QString adres = QStringLiteral("http://127.0.0.1:%1/").arg(poort);
    QCOMPARE(CodeAntwoord(poort, "40736281"), QStringLiteral("goed"));
    QVERIFY(d->picQrTelefoon->isVisible());

    // Wiped: the pages only show the clock, and only the TVs' code is shown.
    QVERIFY(d->cmdWisCode->isEnabled());
    QTest::mouseClick(d->cmdWisCode, Qt::LeftButton);
    QVERIFY(Basrhrklok::WebPincode.isEmpty());
    QVERIFY(k.Ini().contains("Pincode=\r\n"));
    QCOMPARE(k.venster->Netwerk()->Waar().poort, poort);
    QCOMPARE(CodeAntwoord(poort, "40736281"), QString());
    QVERIFY(!d->picQrTelefoon->isVisible());
    QVERIFY(d->picQr->isVisible());
    QVERIFY(!d->cmdWisCode->isEnabled());

    // Set: eight digits proposed, a new draw each time.
    QVERIFY(!d->txtCode->isVisible());
    QTest::mouseClick(d->cmdCode, Qt::LeftButton);
    QVERIFY(d->txtCode->isVisible());
    const QString voorstel = d->txtCode->text();
    QVERIFY2(QRegularExpression(QStringLiteral("^[0-9]{8}$")).match(voorstel).hasMatch(),
             qPrintable(voorstel));
    QTest::mouseClick(d->cmdAnnuleerCode, Qt::LeftButton);
    QVERIFY(!d->txtCode->isVisible());
    QVERIFY(Basrhrklok::WebPincode.isEmpty());
    QTest::mouseClick(d->cmdCode, Qt::LeftButton);
    QVERIFY(d->txtCode->text() != voorstel);
    // The director types another; one too short is refused and changes nothing.
    QTest::keyClick(d->txtCode, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(d->txtCode, QStringLiteral("42424"));
    QTest::keyClick(d->txtCode, Qt::Key_Return);
    QVERIFY(d->lblCodeFout->isVisible());
    QVERIFY(Basrhrklok::WebPincode.isEmpty());
    QTest::keyClicks(d->txtCode, QStringLiteral("2"));
    QTest::keyClick(d->txtCode, Qt::Key_Return);
    QCOMPARE(Basrhrklok::WebPincode, QStringLiteral("424242"));
    QVERIFY(!d->txtCode->isVisible());
    QVERIFY(k.Ini().contains("Pincode=424242\r\n"));
    QCOMPARE(CodeAntwoord(poort, "424242"), QStringLiteral("goed"));
    QCOMPARE(CodeAntwoord(poort, "40736281"), QStringLiteral("fout"));
    QVERIFY(!d->lblBediening->text().contains(u"424242"));

    // The two QR codes, read by a real decoder.
    QVERIFY(d->picQrTelefoon->isVisible());
    const QString tv = Lees(d->picQr->pixmap().toImage());
    if (tv.isEmpty())
        QSKIP("zbarimg (zbar-tools) is not installed");
    QCOMPARE(tv, adres);
    QCOMPARE(Lees(d->picQrTelefoon->pixmap().toImage()), adres + QStringLiteral("#code=424242"));

    // Closed and saved as on closing the clock: the code stays as set.
    Basrhrklok::SchrijfInstellingen(*k.venster);
    QVERIFY(k.Ini().contains("Pincode=424242\r\n"));
}

void TstNetwerk::qrLeesbaar_data()
{
    QTest::addColumn<QString>("adres");
    QTest::addColumn<int>("module");
    QTest::newRow("IPv4") << "http://192.168.1.20:8080/" << 6;
    QTest::newRow("IPv6 with its zone") << "http://[fe80::1c2a:3bff:fe4d:5e6f%25wlp2s0]:8080/" << 6;
    QTest::newRow("a long host name, small modules")
        << "http://klok-in-de-grote-zaal.schaakclub-de-toren.example.nl:49152/" << 2;
}

// The QR code a phone scans is the address itself: read back by a real decoder.
void TstNetwerk::qrLeesbaar()
{
    const QString zbarimg = QStandardPaths::findExecutable(QStringLiteral("zbarimg"));
    if (zbarimg.isEmpty())
        QSKIP("zbarimg (zbar-tools) is not installed");
    QFETCH(QString, adres);
    QFETCH(int, module);
    const QImage qr = QrBeeld(adres, module);
    QVERIFY(!qr.isNull());
    QTemporaryDir map;
    const QString pad = map.filePath(QStringLiteral("qr.png"));
    QVERIFY(qr.save(pad));
    QProcess lezer;
    lezer.start(zbarimg, {QStringLiteral("--raw"), QStringLiteral("-q"), pad});
    QVERIFY(lezer.waitForFinished(30'000));
    QCOMPARE(lezer.exitCode(), 0);
    QCOMPARE(QString::fromUtf8(lezer.readAllStandardOutput()).trimmed(), adres);
}

// A port that is taken: the dialog says why, and the clock runs on.
void TstNetwerk::bezet()
{
    QTcpServer bezetter;
    QVERIFY(bezetter.listen(QHostAddress::LocalHost));
    Klok k(QStringLiteral("loopt"));
    Stderrvanger fout;
    k.venster->ToonNetwerk();
    auto *d = k.venster->findChild<frmNetwerk *>();
    QVERIFY(d);
    d->txtPoort->setText(QStringLiteral("127.0.0.1:%1").arg(bezetter.serverPort()));
    QTest::mouseClick(d->cmdAan, Qt::LeftButton);
    QVERIFY(d->lblUitleg->text().contains(u"Dat lukte niet"));
    QVERIFY(fout.Tekst().contains("cannot listen"));
    QVERIFY(Basrhrklok::WebPoort.isEmpty());
    d->txtPoort->setText(QStringLiteral("acht"));
    QTest::mouseClick(d->cmdAan, Qt::LeftButton);
    QVERIFY(d->lblUitleg->text().contains(u"not a port"));
    QVERIFY(k.venster->timKlok->isActive());
}

void TstNetwerk::instellingen_data()
{
    QTest::addColumn<QByteArray>("web");
    QTest::addColumn<QString>("poort");
    QTest::addColumn<QString>("code");
    QTest::newRow("none") << QByteArray() << ""
                          << "";
    QTest::newRow("port and code") << QByteArray("[Web]\nPoort=8080\nPincode=40736281\n") << "8080"
                                   << "40736281";
    QTest::newRow("other case, blanks, comments")
        << QByteArray("; the bar's TV\n[web]\n  poort = 127.0.0.1:8081 \n# code\nPINCODE=123\n")
        << "127.0.0.1:8081"
        << "123";
}

// [Web] is read with the other settings and written back as it was; a file without it
// stays without it.
void TstNetwerk::instellingen()
{
    QFETCH(QByteArray, web);
    const QByteArray ini = "[Algemeen]\nTijd01=45\n" + web;
    Opstelling o(ini);
    QTEST(Basrhrklok::WebPoort, "poort");
    QTEST(Basrhrklok::WebPincode, "code");
    Basrhrklok::SchrijfInstellingen(*o.venster);
    const QByteArray na = o.Ini();
    if (web.isEmpty()) {
        QVERIFY(!na.toLower().contains("[web]"));
        QVERIFY(!na.contains("Poort"));
    } else {
        // Every line of [Web] as it stood, byte for byte.
        for (const QByteArray &regel : web.split('\n'))
            QVERIFY2(na.contains(regel), regel.constData());
    }
    Basrhrklok::WebPoort.clear();
    Basrhrklok::WebPincode.clear();
    Basrhrklok::LeesInstellingen(*o.venster);
    QTEST(Basrhrklok::WebPoort, "poort");
    QTEST(Basrhrklok::WebPincode, "code");
}

void TstNetwerk::bewerktTerwijlHijLoopt_data()
{
    QTest::addColumn<QByteArray>("begin");
    QTest::addColumn<QByteArray>("bewerkt");
    const QByteArray kaal = "[Algemeen]\nTijd01=45\n";
    const QByteArray alles = kaal + "[Web]\nPoort=8080\nPincode=11112222\n[Avond]\nRondes=5\n"
                                    "PauzeNaRonde=2\nPauze=20:30\n[Zaalscherm]\nScherm=Uit\n";
    QTest::newRow("a code added") << kaal << kaal + "[Web]\nPincode=40736281\n";
    QTest::newRow("a code changed")
        << alles << QByteArray(alles).replace("Pincode=11112222", "Pincode=40736281");
    QTest::newRow("a code taken out")
        << alles << QByteArray(alles).replace("Pincode=11112222\n", "");
    QTest::newRow("a port added") << kaal << kaal + "[Web]\nPoort=127.0.0.1:8081\n";
    QTest::newRow("the evening changed")
        << alles << QByteArray(alles).replace("Rondes=5", "Rondes=7").replace("20:30", "21:00");
    QTest::newRow("the evening added") << kaal << kaal + "[Avond]\nRondes=6\nPauze=21:15\n";
    QTest::newRow("the room's screen changed")
        << alles << QByteArray(alles).replace("Scherm=Uit", "Scherm=Automatisch");
}

// A director edits klok.ini while the clock is open: every key outside the twelve that
// the program did not change keeps what the file holds when the clock saves.
void TstNetwerk::bewerktTerwijlHijLoopt()
{
    QFETCH(QByteArray, begin);
    QFETCH(QByteArray, bewerkt);
    Opstelling o(begin);
    {
        QFile bestand(o.map.filePath(QStringLiteral("klok.ini")));
        QVERIFY(bestand.open(QIODevice::WriteOnly | QIODevice::Truncate));
        bestand.write(bewerkt);
    }
    Basrhrklok::SchrijfInstellingen(*o.venster);
    const QByteArray na = o.Ini();
    // Every line outside [Algemeen] as the director left it, and nothing more.
    const qsizetype eind = bewerkt.indexOf("\n[");
    const QByteArray buiten = eind < 0 ? QByteArray() : bewerkt.mid(eind + 1);
    QVERIFY2(na.contains(buiten), na.constData());
    QCOMPARE(na.mid(na.indexOf(buiten)), buiten);
}

void TstNetwerk::codeNooitGemeld_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QByteArray>("melding");
    QTest::newRow("a good code") << "40736281" << QByteArray("control with the code");
    QTest::newRow("too short") << "40736" << QByteArray("not a code of 6 to 64 digits");
    QTest::newRow("letters") << "4073628a" << QByteArray("not a code of 6 to 64 digits");
}

// Standard error says where the clock is and whether it can be controlled, never the
// code.
void TstNetwerk::codeNooitGemeld()
{
    QFETCH(QString, code);
    Klok k(QStringLiteral("tijd"));
    Basrhrklok::WebPincode = code;
    Stderrvanger fout;
    QVERIFY(k.venster->StartNetwerk(QStringLiteral("127.0.0.1:0")));
    const QByteArray tekst = fout.Tekst();
    QVERIFY2(tekst.contains(QStringLiteral("http://127.0.0.1:%1/")
                                .arg(k.venster->Netwerk()->Waar().poort)
                                .toLatin1()),
             tekst.constData());
    QFETCH(QByteArray, melding);
    QVERIFY2(tekst.contains(melding), tekst.constData());
    QVERIFY(!tekst.contains(code.toLatin1()));
}

QTEST_MAIN(TstNetwerk)
#include "tst_netwerk.moc"
