// The clock in the network on real sockets on the loopback: the page and its headers,
// every kind of request a browser or a stranger may send, pages that follow the clock,
// the code and its lock-out, a page of another origin, and the bounds on viewers,
// messages, sizes and idle connections.

#include "Stderrvanger.h"
#include "Webklant.h"
#include "web/Webserver.h"
#include "web/Webstand.h"

#include <QJsonArray>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <vector>

using namespace Webklant;

Q_DECLARE_METATYPE(Webopdracht)

namespace
{

const QString Code = QStringLiteral("40736281");
const QStringList Opdrachten = {QStringLiteral("start"), QStringLiteral("pauze"),
                                QStringLiteral("stop")};

Weergave Rondestand(const QString &tekst)
{
    Weergave w;
    w.tekst = tekst;
    w.kleur = 255;
    w.fase = QStringLiteral("1");
    w.stand = Weergave::Stand::Loopt;
    w.datum = QStringLiteral("woensdag 16 december 2026");
    w.tijd = QStringLiteral("20:15:06");
    return w;
}

// A server on a free port of the loopback, and the commands it brought back with their
// texts.
struct Opstelling {
    explicit Opstelling(const QString &code = QString(), const Webgrenzen::Tijden &tijden = {},
                        const QStringList &bediening = Opdrachten)
    {
        server.Publiceer(Rondestand(QStringLiteral("45:00")));
        QObject::connect(&server, &Webserver::Opdracht, [this](Webopdracht o, const QString &t) {
            opdrachten.append(o);
            teksten.append(t);
        });
        if (!server.Start(Webadres{QHostAddress::LocalHost, 0}, code, bediening, tijden))
            qFatal("no server: %s", qPrintable(server.Fout()));
        poort = server.Waar().poort;
    }

    // Whether a plain request for the state is still answered.
    bool Antwoordt()
    {
        return Vraag(poort, "GET /stand HTTP/1.1\r\nHost: x\r\n\r\n").startsWith("HTTP/1.1 200");
    }

    Webserver server;
    quint16 poort = 0;
    QList<Webopdracht> opdrachten;
    QStringList teksten;
};

// Another computer on the network, as the loopback can pretend one: 127.0.0.2 and on.
QHostAddress Computer(int n)
{
    return QHostAddress(QStringLiteral("127.0.0.%1").arg(2 + n));
}

// One whole answer from a connection kept open; empty when none comes in `ms`.
QByteArray EenAntwoord(QTcpSocket &s, QByteArray &buffer, int ms = 5000)
{
    QElapsedTimer klok;
    klok.start();
    for (;;) {
        const qsizetype kop = buffer.indexOf("\r\n\r\n");
        if (kop >= 0) {
            const qsizetype lengte = Kop(buffer, "Content-Length").toLongLong();
            if (buffer.size() >= kop + 4 + lengte) {
                const QByteArray antwoord = buffer.left(kop + 4 + lengte);
                buffer.remove(0, kop + 4 + lengte);
                return antwoord;
            }
        }
        if (klok.elapsed() >= ms || s.state() != QAbstractSocket::ConnectedState)
            return {};
        if (s.waitForReadyRead(int(qMax<qint64>(1, ms - klok.elapsed()))))
            buffer += s.readAll();
    }
}

// A connection from `van` that asked for the state, got it, and is kept open.
struct Bewaard {
    Bewaard(quint16 poort, const QHostAddress &van)
    {
        if (!van.isNull())
            s.bind(van);
        s.connectToHost(QHostAddress::LocalHost, poort);
        if (s.waitForConnected(5000))
            Vraag();
    }
    QByteArray Vraag()
    {
        s.write("GET /stand HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
        antwoord = EenAntwoord(s, buffer);
        return antwoord;
    }
    bool Open() const { return s.state() == QAbstractSocket::ConnectedState; }

    QTcpSocket s;
    QByteArray buffer, antwoord;
};

} // namespace

class TstWebserver : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void pagina_data();
    void pagina();
    void stand();
    void verzoeken_data();
    void verzoeken();
    void willekeurigeBytes();
    void volgen();
    void geluid();
    void hartslag();
    void kijkers();
    void kijkersPerAdres();
    void alleenKijken_data();
    void alleenKijken();
    void codeEnOpdracht();
    void bericht_data();
    void bericht();
    void vijfFouteCodes();
    void vreemdeOorsprong_data();
    void vreemdeOorsprong();
    void misvormd_data();
    void misvormd();
    void stilleVerbindingen();
    void stilleKijker();
    void vloed();
    void bezettePoort();
    void pijplijn();
    void verbindingenPerAdres();
    void volleVijver();
    void verzoekenPerVerbinding();
    void controleframes_data();
    void controleframes();
    void blijvendeVloed();
    void fouteCodesInAlles();
    void gedeeldAdres_data();
    void gedeeldAdres();
    void weggestuurdeKijkers();
    void handdrukkenZwijgen();
};

void TstWebserver::pagina_data()
{
    QTest::addColumn<QByteArray>("pad");
    QTest::addColumn<QByteArray>("soort");
    QTest::addColumn<QByteArray>("bevat");
    QTest::newRow("page") << QByteArray("/") << QByteArray("text/html; charset=utf-8")
                          << QByteArray("<script src=\"/klok.js\"");
    QTest::newRow("script") << QByteArray("/klok.js")
                            << QByteArray("text/javascript; charset=utf-8")
                            << QByteArray("new WebSocket(");
    QTest::newRow("style") << QByteArray("/klok.css") << QByteArray("text/css; charset=utf-8")
                           << QByteArray("#cijfers");
    QTest::newRow("icon") << QByteArray("/klok.svg") << QByteArray("image/svg+xml")
                          << QByteArray("<svg");
    QTest::newRow("state") << QByteArray("/stand") << QByteArray("application/json")
                           << QByteArray("\"tekst\":\"45:00\"");
}

// Each resource from inside the program, with the headers that keep it from being framed
// or mixed with anything from another site.
void TstWebserver::pagina()
{
    QFETCH(QByteArray, pad);
    Opstelling o;
    const QByteArray a = Vraag(o.poort, "GET " + pad + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    QVERIFY2(a.startsWith("HTTP/1.1 200 OK\r\n"), a.left(200).constData());
    QTEST(Kop(a, "Content-Type"), "soort");
    QFETCH(QByteArray, bevat);
    QVERIFY(Inhoud(a).contains(bevat));
    const QByteArray csp = Kop(a, "Content-Security-Policy");
    for (const char *regel : {"default-src 'none'", "script-src 'self'", "connect-src 'self'",
                              "frame-ancestors 'none'", "base-uri 'none'"})
        QVERIFY2(csp.contains(regel), csp.constData());
    QVERIFY(!csp.contains("unsafe"));
    QCOMPARE(Kop(a, "X-Frame-Options"), QByteArray("DENY"));
    QCOMPARE(Kop(a, "X-Content-Type-Options"), QByteArray("nosniff"));
    QCOMPARE(Kop(a, "Referrer-Policy"), QByteArray("no-referrer"));
    // Nothing on the page comes from another site.
    if (pad == "/") {
        QVERIFY(!Inhoud(a).contains("//"));
        QVERIFY(!Inhoud(a).contains("<script>"));
        QVERIFY(!Inhoud(a).contains(" style="));
    }
}

// /stand is the state as the pages get it.
void TstWebserver::stand()
{
    Opstelling o;
    Weergave w = Rondestand(QStringLiteral("12:34"));
    w.status = QStringLiteral("Gepauzeerd");
    w.stand = Weergave::Stand::Gepauzeerd;
    w.bericht = QStringLiteral("Koffie staat klaar");
    o.server.Publiceer(w);
    QByteArray a;
    QVERIFY(QTest::qWaitFor([&] {
        a = Vraag(o.poort, "GET /stand HTTP/1.1\r\nHost: x\r\n\r\n");
        return Inhoud(a) == Webstand::Json(w);
    }));
    QCOMPARE(Kop(a, "Cache-Control"), QByteArray("no-store"));
    QVERIFY2(Inhoud(a).contains(R"("bericht":"Koffie staat klaar")"), Inhoud(a).constData());
}

void TstWebserver::verzoeken_data()
{
    // A request as it comes over the wire; the status line expected, or "" when the
    // server closes the connection without an answer.
    QTest::addColumn<QByteArray>("verzoek");
    QTest::addColumn<QString>("status");
    const QByteArray host = "Host: 127.0.0.1\r\n";
    QTest::newRow("GET") << ("GET / HTTP/1.1\r\n" + host + "\r\n") << "200";
    QTest::newRow("HTTP/1.0 without host") << QByteArray("GET /stand HTTP/1.0\r\n\r\n") << "200";
    QTest::newRow("lines ending in LF only") << QByteArray("GET / HTTP/1.1\nHost: x\n\n") << "200";
    QTest::newRow("query string") << ("GET /?tv=1 HTTP/1.1\r\n" + host + "\r\n") << "200";
    QTest::newRow("many small headers")
        << ("GET / HTTP/1.1\r\n" + host + QByteArray("X-A: b\r\n").repeated(500) + "\r\n") << "200";
    QTest::newRow("POST") << ("POST / HTTP/1.1\r\n" + host + "Content-Length: 5\r\n\r\nhello")
                          << "405";
    QTest::newRow("PUT the state")
        << ("PUT /stand HTTP/1.1\r\n" + host + "Content-Length: 2\r\n\r\n{}") << "405";
    QTest::newRow("DELETE") << ("DELETE /stand HTTP/1.1\r\n" + host + "\r\n") << "405";
    QTest::newRow("unknown method") << ("BREW / HTTP/1.1\r\n" + host + "\r\n") << "405";
    QTest::newRow("missing") << ("GET /klok.ini HTTP/1.1\r\n" + host + "\r\n") << "404";
    QTest::newRow("a path out") << ("GET /../../etc/passwd HTTP/1.1\r\n" + host + "\r\n") << "404";
    QTest::newRow("a path out, encoded")
        << ("GET /%2e%2e/%2e%2e/etc/passwd HTTP/1.1\r\n" + host + "\r\n") << "404";
    QTest::newRow("resources by their inner name")
        << ("GET /web/index.html HTTP/1.1\r\n" + host + "\r\n") << "404";
    QTest::newRow("WebSocket path without upgrade")
        << ("GET /ws HTTP/1.1\r\n" + host + "\r\n") << "404";
    QTest::newRow("upgrade on another path")
        << ("GET / HTTP/1.1\r\n" + host +
            "Upgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Key: "
            "dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n")
        << "404";
    QTest::newRow("upgrade without Connection: Upgrade")
        << ("GET /ws HTTP/1.1\r\n" + host +
            "Upgrade: websocket\r\nSec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n"
            "Sec-WebSocket-Version: 13\r\n\r\n")
        << "400";
    QTest::newRow("upgrade without a key")
        << ("GET /ws HTTP/1.1\r\n" + host +
            "Upgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Version: 13\r\n\r\n")
        << "400";
    QTest::newRow("upgrade of another version")
        << ("GET /ws HTTP/1.1\r\n" + host +
            "Upgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Key: "
            "dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 7\r\n\r\n")
        << "400";
    QTest::newRow("a long path") << ("GET /" + QByteArray(9000, 'a') + " HTTP/1.1\r\n" + host +
                                     "\r\n")
                                 << "431";
    QTest::newRow("a long header")
        << ("GET / HTTP/1.1\r\n" + host + "X-A: " + QByteArray(9000, 'b') + "\r\n\r\n") << "431";
    QTest::newRow("a large body") << ("POST / HTTP/1.1\r\n" + host +
                                      "Content-Length: 20000\r\n\r\n" + QByteArray(20000, 'c'))
                                  << "431";
    QTest::newRow("a body larger than it says")
        << ("POST / HTTP/1.1\r\n" + host + "Content-Length: 99999999999\r\n\r\n" +
            QByteArray(9000, 'c'))
        << "431";
    QTest::newRow("a line without end") << QByteArray(9000, 'x') << "431";
    QTest::newRow("binary") << QByteArray("\x16\x03\x01\x02\x00\x01\x00\x01\xfc\x03\x03\n\n", 13)
                            << "";
    QTest::newRow("no version") << QByteArray("GET /\r\n\r\n") << "";
    QTest::newRow("a bad version") << QByteArray("GET / HTTX/1.1\r\n\r\n") << "";
    QTest::newRow("only blanks") << QByteArray("   \r\n\r\n") << "";
}

// Whatever comes, the server answers it or closes it, and answers the next one.
void TstWebserver::verzoeken()
{
    QFETCH(QByteArray, verzoek);
    QFETCH(QString, status);
    // A request that never comes whole is closed a second after its last byte.
    Webgrenzen::Tijden tijden;
    tijden.verzoek = 1000;
    Opstelling o(QString(), tijden);
    bool gesloten = false;
    const QByteArray a = Vraag(o.poort, verzoek, &gesloten);
    if (status.isEmpty()) {
        QVERIFY2(a.isEmpty(), a.left(100).constData());
        QVERIFY(gesloten);
    } else {
        QVERIFY2(a.startsWith("HTTP/1.1 " + status.toLatin1()), a.left(200).constData());
        if (status == u"431")
            QVERIFY(gesloten);
    }
    QVERIFY(o.Antwoordt());
}

// Random bytes on the port, and good requests with bytes changed, while a page follows
// the clock: the page keeps getting every state, and the server keeps answering.
void TstWebserver::willekeurigeBytes()
{
    Opstelling o;
    Kijker kijker(o.poort);
    QVERIFY(kijker.Open());
    QRandomGenerator toeval(20261216);
    const QByteArray goed = "GET /stand HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
    std::vector<std::unique_ptr<QTcpSocket>> open;
    for (int i = 0; i < 300; ++i) {
        QByteArray blok;
        if (i % 2) {
            blok = goed;
            for (int n = toeval.bounded(1, 6); n > 0; --n)
                blok[toeval.bounded(int(blok.size()))] = char(toeval.bounded(256));
        } else {
            blok.resize(toeval.bounded(1, 3000));
            for (char &c : blok)
                c = char(toeval.bounded(256));
        }
        auto s = std::make_unique<QTcpSocket>();
        s->connectToHost(QHostAddress::LocalHost, o.poort);
        QVERIFY(s->waitForConnected(5000));
        s->write(blok);
        s->flush();
        open.push_back(std::move(s));
        if (open.size() == 10) {
            QTest::qWait(20);
            open.clear();
        }
        if (i % 50 == 0)
            o.server.Publiceer(Rondestand(QStringLiteral("44:%1").arg(i / 50, 2, 10, QChar(u'0'))));
    }
    open.clear();
    QVERIFY(o.Antwoordt());
    for (int i = 0; i < 6; ++i) {
        const QString tekst = QStringLiteral("44:%1").arg(i, 2, 10, QChar(u'0'));
        QVERIFY2(QTest::qWaitFor([&] {
                     return kijker.berichten.contains(
                         QString::fromUtf8(Webstand::Bericht(Webstand::Json(Rondestand(tekst)))));
                 }),
                 qPrintable(tekst));
    }
    QVERIFY(!kijker.dicht);
}

// A page gets what the clock may be asked, then the state; then every new state.
void TstWebserver::volgen()
{
    Opstelling o(Code);
    Kijker k(o.poort);
    QVERIFY(k.Open());
    qsizetype i = 0;
    QCOMPARE(
        k.Wacht(QStringLiteral("bediening"), &i).value(u"bediening").toVariant().toStringList(),
        Opdrachten);
    QCOMPARE(k.Wacht(QStringLiteral("stand"), &i).value(u"stand").toObject(),
             Json(QString::fromUtf8(Webstand::Json(Rondestand(QStringLiteral("45:00"))))));
    for (const char *tekst : {"44:59", "44:58", "44:57"}) {
        const Weergave w = Rondestand(QString::fromLatin1(tekst));
        o.server.Publiceer(w);
        QCOMPARE(k.Wacht(QStringLiteral("stand"), &i).value(u"stand").toObject(),
                 Json(QString::fromUtf8(Webstand::Json(w))));
    }
}

// Tones go to the pages that asked for sound, and only to them.
void TstWebserver::geluid()
{
    Opstelling o;
    Kijker stil(o.poort), luid(o.poort);
    QVERIFY(stil.Open() && luid.Open());
    luid.Stuur(R"({"geluid":true})");
    // The request for sound has arrived once a later state has.
    QTest::qWait(100);
    for (int i = 0; i < 3; ++i)
        o.server.Toon(880, 200 + i);
    o.server.Publiceer(Rondestand(QStringLiteral("04:59")));
    QVERIFY(stil.Wacht(QStringLiteral("stand")).size());
    QVERIFY(QTest::qWaitFor([&] { return luid.Aantal(QStringLiteral("toon")) == 3; }));
    qsizetype i = 0;
    for (int n = 0; n < 3; ++n) {
        const QJsonObject toon = luid.Wacht(QStringLiteral("toon"), &i).value(u"toon").toObject();
        QCOMPARE(toon.value(u"hoogte").toInt(), 880);
        QCOMPARE(toon.value(u"duur").toInt(), 200 + n);
    }
    QVERIFY(QTest::qWaitFor([&] { return stil.Aantal(QStringLiteral("stand")) >= 2; }));
    QCOMPARE(stil.Aantal(QStringLiteral("toon")), 0);

    luid.Stuur(R"({"geluid":false})");
    QTest::qWait(100);
    o.server.Toon(440, 50);
    o.server.Publiceer(Rondestand(QStringLiteral("04:58")));
    QVERIFY(QTest::qWaitFor([&] { return luid.Aantal(QStringLiteral("stand")) >= 3; }));
    QCOMPARE(luid.Aantal(QStringLiteral("toon")), 3);
}

// While the clock stands still the page still hears from it, so it can tell a clock
// that waits from a connection that is gone.
void TstWebserver::hartslag()
{
    Webgrenzen::Tijden tijden;
    tijden.hartslag = 200;
    Opstelling o(QString(), tijden);
    Kijker k(o.poort);
    QVERIFY(k.Open());
    QVERIFY(QTest::qWaitFor([&] { return k.berichten.contains(QStringLiteral("{}")); }, 2000));
    const qsizetype voor = k.berichten.count(QStringLiteral("{}"));
    QTest::qWait(1000);
    QVERIFY(k.berichten.count(QStringLiteral("{}")) >= voor + 3);
}

// 64 pages at once, 16 from each of four computers; the next is turned away with a
// reason it can show, and gets in once there is room.
void TstWebserver::kijkers()
{
    Opstelling o;
    std::vector<std::unique_ptr<Kijker>> kijkers;
    for (int i = 0; i < 64; ++i) {
        kijkers.push_back(std::make_unique<Kijker>(o.poort, QString(), Computer(i / 16)));
        QVERIFY2(kijkers.back()->Open(), qPrintable(QString::number(i)));
    }
    for (const auto &k : kijkers)
        QVERIFY(!k->Wacht(QStringLiteral("stand")).isEmpty());
    Kijker teVeel(o.poort, QString(), Computer(5));
    QVERIFY(teVeel.Dicht());
    QCOMPARE(teVeel.sluitcode, 1008);
    QVERIFY2(teVeel.reden.contains(u"Te veel kijkers") && teVeel.reden.contains(u"64"),
             qPrintable(teVeel.reden));
    QCOMPARE(teVeel.Aantal(QStringLiteral("stand")), 0);

    // Everyone else still follows the clock.
    o.server.Publiceer(Rondestand(QStringLiteral("44:59")));
    for (const auto &k : kijkers)
        QVERIFY(QTest::qWaitFor([&] { return k->Aantal(QStringLiteral("stand")) == 2; }));

    kijkers.front()->Sluit();
    QVERIFY(kijkers.front()->Dicht());
    QTest::qWait(100);
    Kijker erbij(o.poort, QString(), Computer(5));
    QVERIFY(erbij.Open());
    QVERIFY(!erbij.Wacht(QStringLiteral("stand")).isEmpty());
    QVERIFY(!erbij.dicht);
}

// One computer takes 16 places at most: its 17th page is turned away with the reason,
// and a page of another computer still gets in.
void TstWebserver::kijkersPerAdres()
{
    Opstelling o;
    std::vector<std::unique_ptr<Kijker>> kijkers;
    for (int i = 0; i < 16; ++i) {
        kijkers.push_back(std::make_unique<Kijker>(o.poort));
        QVERIFY2(kijkers.back()->Open(), qPrintable(QString::number(i)));
    }
    Kijker teVeel(o.poort);
    QVERIFY(teVeel.Dicht());
    QCOMPARE(teVeel.sluitcode, 1008);
    QVERIFY2(teVeel.reden.contains(u"16"), qPrintable(teVeel.reden));
    Kijker ander(o.poort, QString(), Computer(0));
    QVERIFY(ander.Open());
    QVERIFY(!ander.Wacht(QStringLiteral("stand")).isEmpty());
    QVERIFY(!ander.dicht);
}

void TstWebserver::alleenKijken_data()
{
    QTest::addColumn<QString>("code");
    QTest::newRow("no code in klok.ini") << QString();
    QTest::newRow("a code of five digits") << QStringLiteral("12345");
    QTest::newRow("a code with a letter") << QStringLiteral("12345a");
}

// Without a valid code in klok.ini no page controls the clock, whatever it sends.
void TstWebserver::alleenKijken()
{
    QFETCH(QString, code);
    Opstelling o(code);
    QVERIFY(!o.server.Bediening());
    Kijker k(o.poort);
    QVERIFY(k.Open());
    qsizetype i = 0;
    QCOMPARE(k.Wacht(QStringLiteral("bediening"), &i).value(u"bediening").toArray().size(), 0);
    k.Stuur(R"({"code":"12345"})");
    QVERIFY(!k.Wacht(QStringLiteral("geweigerd"), &i).isEmpty());
    k.Stuur(R"({"opdracht":"start"})");
    QVERIFY(!k.Wacht(QStringLiteral("geweigerd"), &i).isEmpty());
    QTest::qWait(100);
    QVERIFY(o.opdrachten.isEmpty());
    QCOMPARE(k.Aantal(QStringLiteral("code")), 0);
}

// The code first; then each command reaches the window's thread, and only those the
// clock offers.
void TstWebserver::codeEnOpdracht()
{
    Opstelling o(Code);
    QVERIFY(o.server.Bediening());
    Kijker k(o.poort);
    QVERIFY(k.Open());
    qsizetype i = 0;
    k.Stuur(R"({"opdracht":"start"})");
    QCOMPARE(k.Wacht(QStringLiteral("geweigerd"), &i).value(u"geweigerd").toString(),
             QStringLiteral("Eerst de code"));
    k.Stuur(R"({"code":"40736282"})");
    QCOMPARE(k.Wacht(QStringLiteral("code"), &i).value(u"code").toString(), QStringLiteral("fout"));
    k.Stuur(R"({"opdracht":"stop"})");
    QVERIFY(!k.Wacht(QStringLiteral("geweigerd"), &i).isEmpty());
    k.Stuur(("{\"code\":\"" + Code + "\"}").toUtf8());
    QCOMPARE(k.Wacht(QStringLiteral("code"), &i).value(u"code").toString(), QStringLiteral("goed"));
    for (const char *opdracht : {"start", "pauze", "stop"})
        k.Stuur("{\"opdracht\":\"" + QByteArray(opdracht) + "\"}");
    QVERIFY(QTest::qWaitFor([&] { return o.opdrachten.size() == 3; }));
    QCOMPARE(o.opdrachten,
             QList<Webopdracht>({Webopdracht::Start, Webopdracht::Pauze, Webopdracht::Stop}));
    // A minute more or less is not offered by this clock.
    k.Stuur(R"({"opdracht":"meer"})");
    QCOMPARE(k.Wacht(QStringLiteral("geweigerd"), &i).value(u"geweigerd").toString(),
             QStringLiteral("Deze klok kent die opdracht niet"));
    QCOMPARE(o.opdrachten.size(), 3);

    // Another page has no code until it gives it.
    Kijker ander(o.poort);
    QVERIFY(ander.Open());
    ander.Stuur(R"({"opdracht":"start"})");
    QVERIFY(!ander.Wacht(QStringLiteral("geweigerd")).isEmpty());
    QCOMPARE(o.opdrachten.size(), 3);
}

void TstWebserver::bericht_data()
{
    // Whether the page gives the code first, whether the clock offers the message, what
    // the page sends; the text the window is given, or the reason the page is told.
    QTest::addColumn<bool>("code");
    QTest::addColumn<bool>("aangeboden");
    QTest::addColumn<QByteArray>("bericht");
    QTest::addColumn<QString>("tekst");
    QTest::addColumn<QString>("geweigerd");
    QTest::newRow("with the code")
        << true << true << QByteArray(R"({"bericht":"Koffie staat klaar"})") << "Koffie staat klaar"
        << "";
    QTest::newRow("with the code, control characters out")
        << true << true << QByteArray(R"({"bericht":"\u001b[31mRood\u202e!\r\n"})") << "[31mRood!"
        << "";
    QTest::newRow("with the code, empty: none")
        << true << true << QByteArray(R"({"bericht":""})") << ""
        << "";
    QTest::newRow("without the code")
        << false << true << QByteArray(R"({"bericht":"Koffie"})") << ""
        << "Eerst de code";
    QTest::newRow("a clock that offers none")
        << true << false << QByteArray(R"({"bericht":"Koffie"})") << ""
        << "Deze klok kent die opdracht niet";
}

// A page with the code sets the message to the room; the window is given it made fit
// to show. Without the code, or where the clock offers none, the page is told why.
void TstWebserver::bericht()
{
    QFETCH(bool, code);
    QFETCH(bool, aangeboden);
    QFETCH(QByteArray, bericht);
    QFETCH(QString, tekst);
    QFETCH(QString, geweigerd);
    Opstelling o(Code, {},
                 aangeboden ? Opdrachten + QStringList{QStringLiteral("bericht")} : Opdrachten);
    Kijker k(o.poort);
    QVERIFY(k.Open());
    qsizetype i = 0;
    QCOMPARE(k.Wacht(QStringLiteral("bediening"), &i)
                 .value(u"bediening")
                 .toVariant()
                 .toStringList()
                 .contains(QStringLiteral("bericht")),
             aangeboden);
    if (code) {
        k.Stuur(("{\"code\":\"" + Code + "\"}").toUtf8());
        QCOMPARE(k.Wacht(QStringLiteral("code"), &i).value(u"code").toString(),
                 QStringLiteral("goed"));
    }
    k.Stuur(bericht);
    if (geweigerd.isEmpty()) {
        QVERIFY(QTest::qWaitFor([&] { return o.opdrachten.size() == 1; }));
        QCOMPARE(o.opdrachten, QList<Webopdracht>{Webopdracht::Bericht});
        QCOMPARE(o.teksten, QStringList{tekst});
    } else {
        QCOMPARE(k.Wacht(QStringLiteral("geweigerd"), &i).value(u"geweigerd").toString(),
                 geweigerd);
        QVERIFY(o.opdrachten.isEmpty());
    }
    // The page stays.
    QVERIFY(!k.dicht);
}

// Five wrong codes from one address lock it out for a minute: then not even the right
// code is looked at, from any page of that address.
void TstWebserver::vijfFouteCodes()
{
    Opstelling o(Code);
    Kijker k(o.poort);
    QVERIFY(k.Open());
    qsizetype i = 0;
    for (int n = 1; n <= 4; ++n) {
        k.Stuur(R"({"code":"111111"})");
        QCOMPARE(k.Wacht(QStringLiteral("code"), &i).value(u"code").toString(),
                 QStringLiteral("fout"));
    }
    k.Stuur(R"({"code":"111111"})");
    QJsonObject a = k.Wacht(QStringLiteral("code"), &i);
    QCOMPARE(a.value(u"code").toString(), QStringLiteral("geblokkeerd"));
    QCOMPARE(a.value(u"wacht").toInt(), 60);
    k.Stuur(("{\"code\":\"" + Code + "\"}").toUtf8());
    a = k.Wacht(QStringLiteral("code"), &i);
    QCOMPARE(a.value(u"code").toString(), QStringLiteral("geblokkeerd"));
    QVERIFY(a.value(u"wacht").toInt() >= 59);
    k.Stuur(R"({"opdracht":"start"})");
    QVERIFY(!k.Wacht(QStringLiteral("geweigerd"), &i).isEmpty());

    // A new page from the same address fares no better.
    Kijker nieuw(o.poort);
    QVERIFY(nieuw.Open());
    nieuw.Stuur(("{\"code\":\"" + Code + "\"}").toUtf8());
    QCOMPARE(nieuw.Wacht(QStringLiteral("code")).value(u"code").toString(),
             QStringLiteral("geblokkeerd"));
    QTest::qWait(100);
    QVERIFY(o.opdrachten.isEmpty());
}

void TstWebserver::vreemdeOorsprong_data()
{
    QTest::addColumn<QString>("oorsprong");
    QTest::newRow("another site") << QStringLiteral("http://evil.example");
    QTest::newRow("another port of ours") << QStringLiteral("http://127.0.0.1:1");
    QTest::newRow("a file") << QStringLiteral("null");
    QTest::newRow("none") << QStringLiteral("-");
}

// A page of another origin may watch, but its code and its commands are refused, and
// its codes do not count against the address.
void TstWebserver::vreemdeOorsprong()
{
    QFETCH(QString, oorsprong);
    Opstelling o(Code);
    Kijker vreemd(o.poort, oorsprong);
    QVERIFY(vreemd.Open());
    qsizetype i = 0;
    QVERIFY(!vreemd.Wacht(QStringLiteral("stand"), &i).isEmpty());
    for (int n = 0; n < 6; ++n) {
        vreemd.Stuur(("{\"code\":\"" + Code + "\"}").toUtf8());
        QCOMPARE(vreemd.Wacht(QStringLiteral("geweigerd"), &i).value(u"geweigerd").toString(),
                 QStringLiteral("Alleen de pagina van de klok zelf mag hem bedienen"));
    }
    vreemd.Stuur(R"({"opdracht":"stop"})");
    QVERIFY(!vreemd.Wacht(QStringLiteral("geweigerd"), &i).isEmpty());
    QCOMPARE(vreemd.Aantal(QStringLiteral("code")), 0);

    // The clock's own page from the same address still gets in.
    Kijker eigen(o.poort);
    QVERIFY(eigen.Open());
    eigen.Stuur(("{\"code\":\"" + Code + "\"}").toUtf8());
    QCOMPARE(eigen.Wacht(QStringLiteral("code")).value(u"code").toString(), QStringLiteral("goed"));
    eigen.Stuur(R"({"opdracht":"stop"})");
    QVERIFY(QTest::qWaitFor([&] { return o.opdrachten.size() == 1; }));
}

void TstWebserver::misvormd_data()
{
    QTest::addColumn<QByteArray>("bericht");
    QTest::addColumn<bool>("binair");
    QTest::addColumn<int>("herhaal");
    QTest::addColumn<int>("sluitcode");
    QTest::newRow("not JSON") << QByteArray("start") << false << 1 << 1008;
    QTest::newRow("an unknown command")
        << QByteArray(R"({"opdracht":"sluiten"})") << false << 1 << 1008;
    QTest::newRow("a code of letters") << QByteArray(R"({"code":"abcdef"})") << false << 1 << 1008;
    QTest::newRow("binary") << QByteArray("\x01\x02\x03", 3) << true << 1 << 1003;
    QTest::newRow("larger than a message may be")
        << (R"({"geluid":true})" + QByteArray(2000, ' ')) << false << 1 << 1009;
    QTest::newRow("a flood of good messages")
        << QByteArray(R"({"geluid":true})") << false << 30 << 1008;
}

// A message no page of ours sends closes that page's connection, with a reason, and
// nothing else.
void TstWebserver::misvormd()
{
    QFETCH(QByteArray, bericht);
    QFETCH(bool, binair);
    QFETCH(int, herhaal);
    Opstelling o(Code);
    Kijker ander(o.poort);
    Kijker k(o.poort);
    QVERIFY(ander.Open() && k.Open());
    for (int i = 0; i < herhaal; ++i) {
        if (binair)
            k.StuurBinair(bericht);
        else
            k.Stuur(bericht);
    }
    QVERIFY(k.Dicht());
    QTEST(k.sluitcode, "sluitcode");
    QVERIFY(!ander.dicht);
    o.server.Publiceer(Rondestand(QStringLiteral("10:00")));
    QVERIFY(QTest::qWaitFor([&] { return ander.Aantal(QStringLiteral("stand")) == 2; }));
    QVERIFY(o.opdrachten.isEmpty());
}

// A connection that sends nothing, or a request that never ends, is closed in time.
void TstWebserver::stilleVerbindingen()
{
    Webgrenzen::Tijden tijden;
    tijden.verzoek = 300;
    Opstelling o(QString(), tijden);
    QTcpSocket niets, half, bewaard;
    for (QTcpSocket *s : {&niets, &half, &bewaard}) {
        s->connectToHost(QHostAddress::LocalHost, o.poort);
        QVERIFY(s->waitForConnected(5000));
    }
    half.write("GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nX-A: ");
    // A connection kept open after its answer, then left idle.
    bewaard.write("GET /stand HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    QElapsedTimer klok;
    klok.start();
    for (QTcpSocket *s : {&niets, &half, &bewaard})
        QVERIFY(
            QTest::qWaitFor([s] { return s->state() == QAbstractSocket::UnconnectedState; }, 5000));
    QVERIFY(klok.elapsed() >= 250);
    QVERIFY(bewaard.readAll().startsWith("HTTP/1.1 200"));
    QVERIFY(half.readAll().isEmpty());
    QVERIFY(o.Antwoordt());
}

// A page that answers no ping is gone: a cable pulled, a laptop shut.
void TstWebserver::stilleKijker()
{
    Webgrenzen::Tijden tijden;
    tijden.ping = 100;
    tijden.stilte = 500;
    Opstelling o(QString(), tijden);
    RuweKijker stil;
    QVERIFY(stil.Open(o.poort, Oorsprong(o.poort)));
    stil.blokkeren = false;
    Kijker levend(o.poort);
    QVERIFY(levend.Open());
    QElapsedTimer klok;
    klok.start();
    int pings = 0;
    for (;;) {
        const auto [opcode, inhoud] = stil.Frame(5000);
        if (opcode == 9)
            ++pings;
        if (opcode == 0 || opcode == 8 || opcode == -1)
            break;
    }
    QVERIFY2(klok.elapsed() >= 400 && klok.elapsed() < 4000 && pings >= 3,
             qPrintable(QStringLiteral("%1 ms, %2 pings").arg(klok.elapsed()).arg(pings)));
    QTest::qWait(300);
    QVERIFY(!levend.dicht);
}

// A flood of connections from one address: it costs a bounded number of them, pages
// already following the clock keep following it, and when the flood is over the
// server answers again.
void TstWebserver::vloed()
{
    Opstelling o;
    Kijker kijker(o.poort);
    QVERIFY(kijker.Open());
    std::vector<std::unique_ptr<QTcpSocket>> vloed;
    // Two bursts, each within the system's queue of connections not yet taken: what a
    // burst beyond it brings is the system's to drop and the client's to try again.
    for (int golf = 0; golf < 2; ++golf) {
        for (int i = 0; i < 100; ++i) {
            auto s = std::make_unique<QTcpSocket>();
            s->connectToHost(QHostAddress::LocalHost, o.poort);
            vloed.push_back(std::move(s));
        }
        for (const auto &s : vloed)
            s->waitForConnected(5000);
        o.server.Publiceer(Rondestand(QStringLiteral("33:3%1").arg(golf)));
        QVERIFY(
            QTest::qWaitFor([&] { return kijker.Aantal(QStringLiteral("stand")) == 2 + golf; }));
        // Once the server has had its say about each of them, no more than the bound
        // stay open.
        int open = 0;
        const bool binnen = QTest::qWaitFor(
            [&] {
                open = 0;
                for (const auto &s : vloed) {
                    s->waitForReadyRead(1);
                    open += s->state() == QAbstractSocket::ConnectedState;
                }
                return open <= 16;
            },
            5000);
        QVERIFY2(binnen, qPrintable(QString::number(open)));
        QVERIFY(open > 0);
    }
    vloed.clear();
    QVERIFY(QTest::qWaitFor([&] { return o.Antwoordt(); }));
    QVERIFY(!kijker.dicht);
}

// A port that is taken is told, and the clock runs on without the network.
void TstWebserver::bezettePoort()
{
    Opstelling o;
    Webserver tweede;
    QVERIFY(!tweede.Start(Webadres{QHostAddress::LocalHost, o.poort}, QString(), Opdrachten));
    QVERIFY(!tweede.Loopt());
    QVERIFY(!tweede.Fout().isEmpty());
    QVERIFY(tweede.Adressen().isEmpty());
    QVERIFY(o.Antwoordt());
}

// Requests sent back to back on one connection whose answers are never read: the server
// answers one at a time and reads no further while an answer cannot leave, so it keeps
// no more than a request and an answer; the connection ends when the answer's time is up.
void TstWebserver::pijplijn()
{
    Webgrenzen::Tijden tijden;
    tijden.verzoek = 1000;
    Opstelling o(QString(), tijden);
    Kijker kijker(o.poort);
    QVERIFY(kijker.Open());
    QTcpSocket s;
    s.setReadBufferSize(4096);
    qint64 geschreven = 0;
    connect(&s, &QTcpSocket::bytesWritten, &s, [&](qint64 n) { geschreven += n; });
    s.connectToHost(QHostAddress::LocalHost, o.poort);
    QVERIFY(s.waitForConnected(5000));
    const QByteArray verzoek = "GET /klok.js HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    const qint64 alles = 24 * 1024 * 1024;
    s.write(verzoek.repeated(alles / verzoek.size()));
    QVERIFY(QTest::qWaitFor([&] { return s.state() != QAbstractSocket::ConnectedState; }, 10000));
    // What the system's buffers took (some 4 MB here), at most; the old way read it all,
    // some 24 MB.
    QVERIFY2(geschreven < 6 * 1024 * 1024, qPrintable(QString::number(geschreven)));
    o.server.Publiceer(Rondestand(QStringLiteral("12:00")));
    QVERIFY(QTest::qWaitFor([&] { return kijker.Aantal(QStringLiteral("stand")) == 2; }));
    QVERIFY(o.Antwoordt());
}

// 16 connections kept open from one computer; the 17th is closed unanswered, while one
// from another computer is answered.
void TstWebserver::verbindingenPerAdres()
{
    Opstelling o;
    std::vector<std::unique_ptr<Bewaard>> bewaard;
    for (int i = 0; i < 16; ++i) {
        bewaard.push_back(std::make_unique<Bewaard>(o.poort, QHostAddress()));
        QVERIFY2(bewaard.back()->antwoord.startsWith("HTTP/1.1 200"),
                 qPrintable(QString::number(i)));
    }
    bool gesloten = false;
    const QByteArray a = Vraag(o.poort, "GET /stand HTTP/1.1\r\nHost: x\r\n\r\n", &gesloten);
    QVERIFY2(a.isEmpty(), a.left(100).constData());
    QVERIFY(gesloten);
    Bewaard ander(o.poort, Computer(0));
    QVERIFY(ander.antwoord.startsWith("HTTP/1.1 200"));
    for (const auto &b : bewaard)
        QVERIFY(b->Open());
}

// 8 computers keep 16 connections open each, every place of 128: a newcomer from a ninth
// is answered, and the connection idle longest gave way to it.
void TstWebserver::volleVijver()
{
    Opstelling o;
    std::vector<std::unique_ptr<Bewaard>> bewaard;
    for (int i = 0; i < 128; ++i) {
        bewaard.push_back(std::make_unique<Bewaard>(o.poort, Computer(i / 16)));
        QVERIFY2(bewaard.back()->antwoord.startsWith("HTTP/1.1 200"),
                 qPrintable(QString::number(i)));
    }
    Bewaard nieuw(o.poort, Computer(8));
    QVERIFY2(nieuw.antwoord.startsWith("HTTP/1.1 200"), nieuw.antwoord.left(100).constData());
    int open = 0;
    QVERIFY2(QTest::qWaitFor([&] {
                 open = 0;
                 for (const auto &b : bewaard)
                     open += b->Open();
                 return open == 127;
             }),
             qPrintable(QString::number(open)));
    QVERIFY(!bewaard.front()->Open());
}

// A connection kept open answers 100 requests, the last with "Connection: close"; and
// one kept open longer than its time is closed with its next answer.
void TstWebserver::verzoekenPerVerbinding()
{
    Webgrenzen::Tijden tijden;
    tijden.verbinding = 500;
    Opstelling o(QString(), tijden);
    {
        Bewaard b(o.poort, QHostAddress());
        QVERIFY(b.antwoord.startsWith("HTTP/1.1 200"));
        QVERIFY(Kop(b.antwoord, "Connection").isEmpty());
        QTest::qWait(600);
        QVERIFY(b.Vraag().startsWith("HTTP/1.1 200"));
        QCOMPARE(Kop(b.antwoord, "Connection"), QByteArray("close"));
        QVERIFY(QTest::qWaitFor([&] { return !b.Open(); }));
    }
    Opstelling lang;
    Bewaard b(lang.poort, QHostAddress());
    for (int i = 2; i <= 100; ++i) {
        QVERIFY2(b.Vraag().startsWith("HTTP/1.1 200"), qPrintable(QString::number(i)));
        QCOMPARE(Kop(b.antwoord, "Connection"), QByteArray(i == 100 ? "close" : ""));
    }
    QVERIFY(QTest::qWaitFor([&] { return !b.Open(); }));
}

void TstWebserver::controleframes_data()
{
    // Frames a page may send that are no message: each costs the sender its bytes.
    QTest::addColumn<QByteArray>("begin");
    QTest::addColumn<QByteArray>("frame");
    const auto gemaskeerd = [](char eerste, const QByteArray &inhoud) {
        QByteArray f;
        f.append(eerste);
        f.append(char(0x80 | inhoud.size()));
        f.append("\x12\x34\x56\x78", 4);
        for (qsizetype i = 0; i < inhoud.size(); ++i)
            f.append(char(inhoud.at(i) ^ "\x12\x34\x56\x78"[i % 4]));
        return f;
    };
    QTest::newRow("pings") << QByteArray() << gemaskeerd(char(0x89), QByteArray(125, 'p'));
    QTest::newRow("empty continuation frames")
        << gemaskeerd(char(0x01), QByteArray()) << gemaskeerd(char(0x00), QByteArray());
}

// A page that floods the clock with pings or empty continuation frames and reads
// nothing: the server reads 16 KB of it a second, and everyone else follows the clock.
void TstWebserver::controleframes()
{
    QFETCH(QByteArray, begin);
    QFETCH(QByteArray, frame);
    Opstelling o;
    Kijker kijker(o.poort, QString(), Computer(0));
    QVERIFY(kijker.Open());
    RuweKijker vloed;
    QVERIFY(vloed.Open(o.poort, Oorsprong(o.poort)));
    vloed.s.setReadBufferSize(4096);
    qint64 geschreven = 0;
    connect(&vloed.s, &QTcpSocket::bytesWritten, &vloed.s, [&](qint64 n) { geschreven += n; });
    const qint64 alles = 24 * 1024 * 1024;
    vloed.s.write(begin + frame.repeated(alles / frame.size()));
    for (int i = 0; i < 4; ++i) {
        o.server.Publiceer(Rondestand(QStringLiteral("20:0%1").arg(i)));
        QVERIFY(QTest::qWaitFor([&] { return kijker.Aantal(QStringLiteral("stand")) == 2 + i; }));
        QTest::qWait(500);
    }
    // Two seconds: 32 KB read, and what the system's buffers took (some 4 MB here); the
    // old way read it all, some 24 MB, and so does this server without the budget.
    QVERIFY2(geschreven < 6 * 1024 * 1024, qPrintable(QString::number(geschreven)));
    QVERIFY(o.Antwoordt());
    QVERIFY(!kijker.dicht);
}

// A page that keeps sending at its limit second after second is dropped, and everyone
// else follows the clock.
void TstWebserver::blijvendeVloed()
{
    Webgrenzen::Tijden tijden;
    tijden.ping = 200;
    tijden.overschrijding = 2;
    Opstelling o(QString(), tijden);
    Kijker kijker(o.poort, QString(), Computer(0));
    QVERIFY(kijker.Open());
    RuweKijker vloed;
    QVERIFY(vloed.Open(o.poort, Oorsprong(o.poort)));
    vloed.s.setReadBufferSize(4096);
    // Empty continuation frames of a message that never ends.
    const QByteArray begin = Clientframe(1, QByteArray()).replace(0, 1, "\x01");
    const QByteArray leeg = Clientframe(0, QByteArray()).replace(0, 1, QByteArray(1, '\0'));
    vloed.s.write(begin + leeg.repeated(8 * 1024 * 1024 / leeg.size()));
    QVERIFY(
        QTest::qWaitFor([&] { return vloed.s.state() != QAbstractSocket::ConnectedState; }, 10000));
    o.server.Publiceer(Rondestand(QStringLiteral("21:00")));
    QVERIFY(QTest::qWaitFor([&] { return kijker.Aantal(QStringLiteral("stand")) == 2; }));
    QVERIFY(!kijker.dicht);
}

// Wrong codes from many computers: 30 in a minute are looked at, from all of them
// together; the rest wait their turn, and a right code among them is taken once the
// minute has passed.
void TstWebserver::fouteCodesInAlles()
{
    Webgrenzen::Tijden tijden;
    tijden.codeminuut = 1500;
    Opstelling o(Code, tijden);
    std::vector<std::unique_ptr<Kijker>> raders;
    for (int i = 0; i < 8; ++i) {
        raders.push_back(std::make_unique<Kijker>(o.poort, QString(), Computer(i)));
        QVERIFY(raders.back()->Open());
    }
    const auto antwoorden = [&] {
        int n = 0;
        for (const auto &r : raders)
            n += r->Aantal(QStringLiteral("code"));
        return n;
    };
    // Four each: no computer reaches its own lock-out of five.
    for (int ronde = 0; ronde < 4; ++ronde) {
        for (const auto &r : raders)
            r->Stuur(R"({"code":"111111"})");
        QVERIFY(QTest::qWaitFor([&] { return antwoorden() >= qMin(30, 8 * (ronde + 1)); }));
    }
    QTest::qWait(200);
    QCOMPARE(antwoorden(), 30);
    Kijker directeur(o.poort, QString(), Computer(8));
    QVERIFY(directeur.Open());
    directeur.Stuur(("{\"code\":\"" + Code + "\"}").toUtf8());
    QTest::qWait(200);
    QCOMPARE(directeur.Aantal(QStringLiteral("code")), 0);
    QCOMPARE(directeur.Wacht(QStringLiteral("code")).value(u"code").toString(),
             QStringLiteral("goed"));
    QCOMPARE(antwoorden(), 32);
    for (const auto &r : raders)
        for (const QString &b : r->berichten)
            QVERIFY2(!b.contains(u"goed") && !b.contains(u"geblokkeerd"), qPrintable(b));
}

void TstWebserver::gedeeldAdres_data()
{
    // The stranger's pages, and what its next guess after the director's code is told:
    // with one page the lock-out has passed, with 15 their codes began another, and the
    // director's right code does not lift it for them.
    QTest::addColumn<int>("paginas");
    QTest::addColumn<QString>("daarna");
    QTest::newRow("one page") << 1 << QStringLiteral("fout");
    // Every other place of the address, each with a code waiting before the director's.
    QTest::newRow("15 pages") << 15 << QStringLiteral("geblokkeerd");
}

// Someone who shares the director's address (one access point) locks it out with five
// wrong codes and goes on guessing, from one page or many: the director's right code,
// sent meanwhile, is told of the lock-out at once and taken when that lock-out ends,
// whatever the codes that waited before it, and the clock obeys the director.
void TstWebserver::gedeeldAdres()
{
    QFETCH(int, paginas);
    Webgrenzen::Tijden tijden;
    tijden.grendel = 1500;
    Opstelling o(Code, tijden);
    std::vector<std::unique_ptr<Kijker>> vreemde;
    for (int n = 0; n < paginas; ++n) {
        vreemde.push_back(std::make_unique<Kijker>(o.poort));
        QVERIFY(vreemde.back()->Open());
    }
    Kijker directeur(o.poort);
    QVERIFY(directeur.Open());
    Kijker &eerste = *vreemde.front();
    qsizetype i = 0;
    for (int n = 1; n <= 5; ++n) {
        eerste.Stuur(R"({"code":"111111"})");
        QVERIFY(!eerste.Wacht(QStringLiteral("code"), &i).isEmpty());
    }
    QCOMPARE(Json(eerste.berichten.last()).value(u"code").toString(),
             QStringLiteral("geblokkeerd"));
    // A guess from every page of the stranger, each told of the lock-out and waiting.
    std::vector<qsizetype> gezien(vreemde.size(), 0);
    gezien.front() = i;
    for (std::size_t n = 0; n < vreemde.size(); ++n) {
        vreemde[n]->Stuur(R"({"code":"222222"})");
        QCOMPARE(vreemde[n]->Wacht(QStringLiteral("code"), &gezien[n]).value(u"code").toString(),
                 QStringLiteral("geblokkeerd"));
    }
    qsizetype j = 0;
    QElapsedTimer klok;
    klok.start();
    directeur.Stuur(("{\"code\":\"" + Code + "\"}").toUtf8());
    QCOMPARE(directeur.Wacht(QStringLiteral("code"), &j).value(u"code").toString(),
             QStringLiteral("geblokkeerd"));
    QCOMPARE(directeur.Wacht(QStringLiteral("code"), &j, 10000).value(u"code").toString(),
             QStringLiteral("goed"));
    // At the end of the lock-out it waited for, not of another that the codes before it
    // began: that would be 3 s.
    QVERIFY2(klok.elapsed() < 2250, qPrintable(QString::number(klok.elapsed())));
    directeur.Stuur(R"({"opdracht":"start"})");
    QVERIFY(QTest::qWaitFor([&] { return o.opdrachten.size() == 1; }));
    // The stranger's guesses were looked at in their turn, and were wrong.
    for (std::size_t n = 0; n < vreemde.size(); ++n)
        QVERIFY(QStringList({QStringLiteral("fout"), QStringLiteral("geblokkeerd")})
                    .contains(vreemde[n]
                                  ->Wacht(QStringLiteral("code"), &gezien[n])
                                  .value(u"code")
                                  .toString()));
    eerste.Stuur(R"({"code":"333333"})");
    QTEST(eerste.Wacht(QStringLiteral("code"), &gezien.front()).value(u"code").toString(),
          "daarna");
}

// A computer whose 16 pages follow the clock sends 40 more handshakes and never answers
// the close that turns each away: no more than 16 of them are taken on at once, the rest
// are closed unanswered, and another computer still gets in.
void TstWebserver::weggestuurdeKijkers()
{
    Opstelling o;
    std::vector<std::unique_ptr<Kijker>> kijkers;
    for (int i = 0; i < 16; ++i) {
        kijkers.push_back(std::make_unique<Kijker>(o.poort));
        QVERIFY(kijkers.back()->Open());
    }
    std::vector<std::unique_ptr<QTcpSocket>> koppig;
    int aangenomen = 0;
    for (int i = 0; i < 40; ++i) {
        auto s = std::make_unique<QTcpSocket>();
        s->connectToHost(QHostAddress::LocalHost, o.poort);
        QVERIFY(s->waitForConnected(5000));
        s->write("GET /ws HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\n"
                 "Connection: Upgrade\r\nSec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n"
                 "Sec-WebSocket-Version: 13\r\n\r\n");
        QByteArray a;
        QVERIFY(QTest::qWaitFor(
            [&] {
                a += s->readAll();
                return a.contains("\r\n\r\n") || s->state() != QAbstractSocket::ConnectedState;
            },
            5000));
        aangenomen += a.startsWith("HTTP/1.1 101");
        koppig.push_back(std::move(s));
    }
    QVERIFY2(aangenomen <= 16, qPrintable(QString::number(aangenomen)));
    QVERIFY(aangenomen > 0);
    Kijker ander(o.poort, QString(), Computer(0));
    QVERIFY(ander.Open());
    QVERIFY(!ander.Wacht(QStringLiteral("stand")).isEmpty());
}

// Handshakes closed as soon as they are sent, many at once: the server says nothing of
// them on standard error, and answers the next.
void TstWebserver::handdrukkenZwijgen()
{
    Stderrvanger fout;
    {
        Opstelling o;
        std::vector<std::unique_ptr<QTcpSocket>> open;
        for (int i = 0; i < 300; ++i) {
            auto s = std::make_unique<QTcpSocket>();
            s->connectToHost(QHostAddress::LocalHost, o.poort);
            QVERIFY(s->waitForConnected(5000));
            s->write("GET /ws HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\n"
                     "Connection: Upgrade\r\nSec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n"
                     "Sec-WebSocket-Version: 13\r\n\r\n");
            s->flush();
            open.push_back(std::move(s));
            if (open.size() == 15) {
                for (const auto &t : open)
                    t->abort();
                open.clear();
            }
        }
        QVERIFY(QTest::qWaitFor([&] { return o.Antwoordt(); }));
    }
    QVERIFY2(fout.Tekst().isEmpty(), fout.Tekst().left(500).constData());
}

QTEST_GUILESS_MAIN(TstWebserver)
#include "tst_webserver.moc"
