#include "web/Webkern.h"

#include "web/Webgrenzen.h"
#include "web/Webstand.h"

#include <QFile>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QTcpSocket>
#include <QTimer>
#include <QWebSocket>

#include <algorithm>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <sys/socket.h>
#endif

namespace
{

using Status = QHttpServerResponder::StatusCode;

// The bookkeeping of one connection until it follows the clock or ends: where it comes
// from, what its request has sent so far, and how long it has left.
class Verbindingswacht : public QObject
{
public:
    Verbindingswacht(QTcpSocket *socket, QString adres, int verzoektijd)
        : QObject(socket), adres(std::move(adres)), tijd(new QTimer(this))
    {
        tijd->setSingleShot(true);
        // A request that does not come whole in time, or a connection left idle.
        QObject::connect(tijd, &QTimer::timeout, socket, [socket] { socket->abort(); });
        tijd->start(verzoektijd);
    }

    const QString adres;
    QTimer *const tijd;
    qsizetype gelezen = 0;
    bool kijker = false;
};

// One text message as a server sends it over a WebSocket: one whole frame, unmasked.
QByteArray Tekstframe(const QByteArray &tekst)
{
    QByteArray frame;
    frame.reserve(tekst.size() + 10);
    frame.append(char(0x81));
    const quint64 lengte = quint64(tekst.size());
    if (lengte < 126) {
        frame.append(char(lengte));
    } else if (lengte < 65536) {
        frame.append(char(126));
        frame.append(char(lengte >> 8));
        frame.append(char(lengte & 0xff));
    } else {
        frame.append(char(127));
        for (int i = 7; i >= 0; --i)
            frame.append(char((lengte >> (8 * i)) & 0xff));
    }
    frame.append(tekst);
    return frame;
}

Verbindingswacht *Wacht(const QObject *socket)
{
    for (QObject *kind : socket->children())
        if (auto *wacht = dynamic_cast<Verbindingswacht *>(kind))
            return wacht;
    return nullptr;
}

// One address however it came: an IPv4 peer on a dual-stack socket as IPv4.
QString Adresnaam(const QHostAddress &adres)
{
    bool ok = false;
    const quint32 v4 = adres.toIPv4Address(&ok);
    return ok ? QHostAddress(v4).toString() : adres.toString();
}

QByteArray Bron(const char *naam)
{
    QFile bestand(QString::fromLatin1(naam));
    if (!bestand.open(QIODevice::ReadOnly))
        qFatal("the page's resource %s is missing", naam);
    return bestand.readAll();
}

// Every answer: no framing by another page, nothing from another site, nothing guessed.
void Antwoord(QHttpServerResponder &antwoord, Status status, const QByteArray &soort,
              const QByteArray &inhoud, const QByteArray &bewaren, bool sluiten)
{
    antwoord.writeStatusLine(status);
    antwoord.writeHeader("Content-Type", soort);
    antwoord.writeHeader("Content-Length", QByteArray::number(inhoud.size()));
    antwoord.writeHeader("Cache-Control", bewaren);
    antwoord.writeHeader("Content-Security-Policy",
                         "default-src 'none'; script-src 'self'; style-src 'self'; "
                         "img-src 'self'; connect-src 'self'; base-uri 'none'; "
                         "form-action 'none'; frame-ancestors 'none'");
    antwoord.writeHeader("X-Frame-Options", "DENY");
    antwoord.writeHeader("X-Content-Type-Options", "nosniff");
    antwoord.writeHeader("Referrer-Policy", "no-referrer");
    antwoord.writeHeader("Cross-Origin-Resource-Policy", "same-origin");
    antwoord.writeHeader("Cross-Origin-Opener-Policy", "same-origin");
    if (status == Status::MethodNotAllowed)
        antwoord.writeHeader("Allow", "GET");
    if (sluiten)
        antwoord.writeHeader("Connection", "close");
    antwoord.writeBody(inhoud);
}

void Fout(QHttpServerResponder &antwoord, Status status, const char *tekst, bool sluiten)
{
    Antwoord(antwoord, status, "text/plain; charset=utf-8", QByteArray(tekst) + '\n', "no-store",
             sluiten);
}

} // namespace

void Webpoort::incomingConnection(qintptr handle)
{
    if (QTcpSocket *socket = m_kern.NieuweVerbinding(*this, handle))
        addPendingConnection(socket);
}

Webkern::Webkern(Instelling instelling, std::function<void(Webopdracht)> opdracht)
    : m_instelling(std::move(instelling)), m_opdracht(std::move(opdracht)),
      m_stand(m_instelling.stand.isEmpty() ? QByteArrayLiteral("{}") : m_instelling.stand),
      m_pagina(Bron(":/web/index.html")), m_script(Bron(":/web/klok.js")),
      m_stijl(Bron(":/web/klok.css")), m_pictogram(Bron(":/web/klok.svg"))
{
    m_klok.start();
    connect(this, &QAbstractHttpServer::newWebSocketConnection, this, &Webkern::NieuweKijkers);
}

Webkern::~Webkern()
{
    for (const auto &kijker : m_kijkers)
        if (!kijker->weg)
            kijker->ws->close(QWebSocketProtocol::CloseCodeGoingAway, tr("De klok stopt"));
}

quint16 Webkern::Luister(QString *fout)
{
    auto *poort = new Webpoort(*this);
    // Room in the system's queue for a burst of connections (a room full of phones
    // opening the page at once), which it would otherwise drop to be tried again later.
    poort->setListenBacklogSize(Webgrenzen::Verbindingen);
    if (!poort->listen(m_instelling.waar.adres, m_instelling.waar.poort)) {
        if (fout)
            *fout = poort->errorString();
        delete poort;
        return 0;
    }
    bind(poort);
    m_poort = poort;
    // The port as it turned out, which a page of this clock names in its origin.
    m_instelling.waar.poort = poort->serverPort();
    // No timer wakes this thread while the clock speaks: every wake-up has the system
    // look at every page's connection, which with many pages costs more than sending.
    m_hartslag = new QTimer(this);
    m_hartslag->setSingleShot(true);
    connect(m_hartslag, &QTimer::timeout, this, [this] { Allen(Webstand::Hartslag(), false); });
    m_hartslag->start(m_instelling.tijden.hartslag);
    m_ping = new QTimer(this);
    connect(m_ping, &QTimer::timeout, this, &Webkern::Ping);
    m_ping->start(m_instelling.tijden.ping);
    return poort->serverPort();
}

int Webkern::Wachtenden(const QString *adres) const
{
    int n = 0;
    for (const QObject *kind : m_poort->children()) {
        const auto *socket = qobject_cast<const QTcpSocket *>(kind);
        if (!socket || socket->state() == QAbstractSocket::UnconnectedState)
            continue;
        const Verbindingswacht *wacht = Wacht(socket);
        if (wacht && !wacht->kijker && (!adres || wacht->adres == *adres))
            ++n;
    }
    return n;
}

QTcpSocket *Webkern::NieuweVerbinding(Webpoort &poort, qintptr handle)
{
    auto *socket = new QTcpSocket(&poort);
    if (!socket->setSocketDescriptor(handle)) {
        delete socket;
        return nullptr;
    }
    const QString adres = Adresnaam(socket->peerAddress());
    // A flood from one address leaves room for the others; a flood from all of them
    // costs no more than this many connections, each for a bounded time.
    if (Wachtenden(nullptr) >= Webgrenzen::Verbindingen ||
        Wachtenden(&adres) >= Webgrenzen::VerbindingenPerAdres) {
        socket->abort();
        delete socket;
        return nullptr;
    }
    socket->setReadBufferSize(Webgrenzen::Leesbuffer);
    new Verbindingswacht(socket, adres, m_instelling.tijden.verzoek);
    // Before Qt's HTTP server reads: it keeps a request whole until it has all of it.
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] { TelGelezen(socket); });
    return socket;
}

void Webkern::TelGelezen(QTcpSocket *socket)
{
    Verbindingswacht *wacht = Wacht(socket);
    if (!wacht)
        return;
    wacht->gelezen += socket->bytesAvailable();
    if (wacht->gelezen <= Webgrenzen::Verzoek)
        return;
    // Qt's server would go on reading; this request is over.
    disconnect(socket, &QTcpSocket::readyRead, this, nullptr);
    socket->write("HTTP/1.1 431 Request Header Fields Too Large\r\n"
                  "Content-Length: 0\r\nConnection: close\r\n\r\n");
    socket->disconnectFromHost();
}

bool Webkern::handleRequest(const QHttpServerRequest &verzoek, QTcpSocket *socket)
{
    // A whole request: the next one on this connection gets its own bounds.
    if (Verbindingswacht *wacht = Wacht(socket)) {
        wacht->gelezen = 0;
        wacht->tijd->start(m_instelling.tijden.verzoek);
    }
    const QString pad = verzoek.url().path();
    if (verzoek.value("upgrade").compare("websocket", Qt::CaseInsensitive) == 0) {
        // Qt's WebSocket server takes it from here; another path is answered as missing.
        return pad == u"/ws" && verzoek.method() == QHttpServerRequest::Method::Get;
    }

    QHttpServerResponder antwoord = makeResponder(verzoek, socket);
    const bool sluiten = verzoek.value("connection").toLower().contains("close");
    if (verzoek.method() != QHttpServerRequest::Method::Get) {
        Fout(antwoord, Status::MethodNotAllowed, "Alleen GET", sluiten);
    } else if (pad == u"/") {
        Antwoord(antwoord, Status::Ok, "text/html; charset=utf-8", m_pagina, "no-cache", sluiten);
    } else if (pad == u"/klok.js") {
        Antwoord(antwoord, Status::Ok, "text/javascript; charset=utf-8", m_script, "no-cache",
                 sluiten);
    } else if (pad == u"/klok.css") {
        Antwoord(antwoord, Status::Ok, "text/css; charset=utf-8", m_stijl, "no-cache", sluiten);
    } else if (pad == u"/klok.svg") {
        Antwoord(antwoord, Status::Ok, "image/svg+xml", m_pictogram, "max-age=86400", sluiten);
    } else if (pad == u"/stand") {
        Antwoord(antwoord, Status::Ok, "application/json", m_stand, "no-store", sluiten);
    } else {
        Fout(antwoord, Status::NotFound, "Niet gevonden", sluiten);
    }
    if (sluiten)
        socket->disconnectFromHost();
    return true;
}

void Webkern::missingHandler(const QHttpServerRequest &verzoek, QTcpSocket *socket)
{
    QHttpServerResponder antwoord = makeResponder(verzoek, socket);
    Fout(antwoord, Status::NotFound, "Niet gevonden", true);
}

void Webkern::NieuweKijkers()
{
    while (hasPendingWebSocketConnections()) {
        auto kijker = std::make_unique<Kijker>();
        kijker->ws = nextPendingWebSocketConnection();
        if (!kijker->ws)
            break;
        QWebSocket *ws = kijker->ws.get();
        // Its connection no longer waits for a request.
        for (QObject *kind : m_poort->children()) {
            auto *socket = qobject_cast<QTcpSocket *>(kind);
            if (socket && socket->peerPort() == ws->peerPort() &&
                socket->peerAddress() == ws->peerAddress()) {
                kijker->tcp = socket;
                // Each message as it comes: a tone's message must not wait for the
                // acknowledgement of the state sent just before it.
                socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
                if (Verbindingswacht *wacht = Wacht(socket)) {
                    wacht->kijker = true;
                    wacht->tijd->stop();
                }
                break;
            }
        }
        kijker->adres = Adresnaam(ws->peerAddress());
        if (!kijker->tcp) {
            // Gone before it could be taken on.
            ws->abort();
            kijker->weg = true;
            m_kijkers.push_back(std::move(kijker));
            Ruim();
            continue;
        }
        kijker->levend = Nu();
        const auto volgend = std::count_if(m_kijkers.cbegin(), m_kijkers.cend(),
                                           [](const auto &k) { return !k->weg; });
        if (volgend >= Webgrenzen::Kijkers) {
            // The page shows the reason, and comes back by itself once there is room.
            ws->close(QWebSocketProtocol::CloseCodePolicyViolated,
                      tr("Te veel kijkers: deze klok heeft er al %1").arg(Webgrenzen::Kijkers));
            kijker->weg = true;
            m_kijkers.push_back(std::move(kijker));
            Ruim();
            continue;
        }
        ws->setMaxAllowedIncomingFrameSize(Webgrenzen::Bericht);
        ws->setMaxAllowedIncomingMessageSize(Webgrenzen::Bericht);
        kijker->eigen =
            IsEigenOorsprong(ws->origin(), EigenNamen(EigenAdressen()), m_instelling.waar.poort);
        Kijker *k = kijker.get();
        connect(ws, &QWebSocket::textMessageReceived, this,
                [this, k](const QString &tekst) { Ontvang(*k, tekst); });
        connect(ws, &QWebSocket::binaryMessageReceived, this, [this, k] {
            Sluit(*k, QWebSocketProtocol::CloseCodeDatatypeNotSupported, tr("Alleen tekst"));
        });
        connect(ws, &QWebSocket::pong, this, [this, k] { k->levend = Nu(); });
        connect(ws, &QWebSocket::disconnected, this, [this, k] { Weg(*k); });
        m_kijkers.push_back(std::move(kijker));
        Stuur(*k, Webstand::Welkom(m_instelling.code ? m_instelling.opdrachten : QStringList()));
        Stuur(*k, Webstand::Bericht(m_stand));
    }
}

void Webkern::Ontvang(Kijker &kijker, const QString &tekst)
{
    if (kijker.weg)
        return;
    const qint64 nu = Nu();
    if (!kijker.tempo.Mag(nu)) {
        Sluit(kijker, QWebSocketProtocol::CloseCodePolicyViolated, tr("Te veel berichten"));
        return;
    }
    const std::optional<Paginabericht> bericht = LeesPaginabericht(tekst.toUtf8());
    if (!bericht) {
        Sluit(kijker, QWebSocketProtocol::CloseCodePolicyViolated, tr("Onleesbaar bericht"));
        return;
    }
    const auto weiger = [this, &kijker](const QString &reden) {
        Stuur(kijker, Webstand::Geweigerd(reden));
    };
    switch (bericht->soort) {
    case Paginabericht::Soort::Geluid:
        kijker.geluid = bericht->geluid;
        return;
    case Paginabericht::Soort::Code: {
        if (!m_instelling.code)
            return weiger(tr("Deze klok is alleen om te kijken"));
        if (!kijker.eigen)
            return weiger(tr("Alleen de pagina van de klok zelf mag hem bedienen"));
        if (const qint64 wacht = m_grendel.Wacht(kijker.adres, nu)) {
            Stuur(kijker, Webstand::Geblokkeerd((wacht + 999) / 1000));
            return;
        }
        if (m_instelling.code->Klopt(bericht->code)) {
            m_grendel.Goed(kijker.adres);
            kijker.bevoegd = true;
            Stuur(kijker, Webstand::CodeGoed());
            return;
        }
        kijker.bevoegd = false;
        const qint64 wacht = m_grendel.Fout(kijker.adres, nu);
        Stuur(kijker, wacht ? Webstand::Geblokkeerd((wacht + 999) / 1000) : Webstand::CodeFout());
        return;
    }
    case Paginabericht::Soort::Opdracht:
        if (!kijker.eigen)
            return weiger(tr("Alleen de pagina van de klok zelf mag hem bedienen"));
        if (!m_instelling.code || !kijker.bevoegd)
            return weiger(tr("Eerst de code"));
        if (!m_instelling.opdrachten.contains(Opdrachtnaam(bericht->opdracht)))
            return weiger(tr("Deze klok kent die opdracht niet"));
        m_opdracht(bericht->opdracht);
        return;
    }
}

void Webkern::Stuur(Kijker &kijker, const QByteArray &bericht)
{
    StuurFrame(kijker, Tekstframe(bericht));
}

void Webkern::StuurFrame(Kijker &kijker, const QByteArray &frame)
{
    QTcpSocket *tcp = kijker.tcp;
    if (kijker.weg || !tcp)
        return;
    // A page that does not read what it is sent is gone, whatever its connection says.
    if (tcp->bytesToWrite() > Webgrenzen::Achterstand) {
        kijker.ws->abort();
        Weg(kijker);
        return;
    }
    // Out now, in one call to the system when nothing waits before it: the window's
    // thread may be held by a signal and this thread free, and with many pages the
    // sending is most of what the server does.
    qint64 verzonden = 0;
#ifdef Q_OS_UNIX
    if (tcp->bytesToWrite() == 0) {
        verzonden = ::send(int(tcp->socketDescriptor()), frame.constData(), size_t(frame.size()),
                           MSG_DONTWAIT | MSG_NOSIGNAL);
        if (verzonden == frame.size())
            return;
        if (verzonden < 0) {
            if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
                kijker.ws->abort();
                Weg(kijker);
                return;
            }
            verzonden = 0;
        }
    }
#endif
    // The rest behind what already waits, for Qt's socket to send when it can.
    tcp->write(frame.constData() + verzonden, frame.size() - verzonden);
    tcp->flush();
}

void Webkern::Allen(const QByteArray &bericht, bool alleenGeluid)
{
    // Made once for every page.
    const QByteArray frame = Tekstframe(bericht);
    for (const auto &kijker : m_kijkers)
        if (!alleenGeluid || kijker->geluid)
            StuurFrame(*kijker, frame);
    // Each page hears from the clock again within the heartbeat.
    if (!alleenGeluid && m_hartslag)
        m_hartslag->start();
}

void Webkern::Stand(const QByteArray &json)
{
    m_stand = json;
    Allen(Webstand::Bericht(json), false);
}

void Webkern::Toon(const QByteArray &bericht)
{
    Allen(bericht, true);
}

void Webkern::Sluit(Kijker &kijker, int code, const QString &reden)
{
    if (kijker.weg)
        return;
    kijker.ws->close(QWebSocketProtocol::CloseCode(code), reden);
    Weg(kijker);
}

void Webkern::Weg(Kijker &kijker)
{
    if (kijker.weg)
        return;
    kijker.weg = true;
    // Not while a loop over the pages may be running.
    if (!m_ruimGepland) {
        m_ruimGepland = true;
        QMetaObject::invokeMethod(this, &Webkern::Ruim, Qt::QueuedConnection);
    }
}

void Webkern::Ruim()
{
    m_ruimGepland = false;
    std::erase_if(m_kijkers, [](std::unique_ptr<Kijker> &kijker) {
        if (!kijker->weg)
            return false;
        kijker->ws->disconnect();
        kijker->ws.release()->deleteLater();
        if (kijker->tcp)
            kijker->tcp->deleteLater();
        return true;
    });
}

void Webkern::Ping()
{
    const qint64 nu = Nu();
    for (const auto &kijker : m_kijkers) {
        if (kijker->weg)
            continue;
        if (nu - kijker->levend > m_instelling.tijden.stilte) {
            kijker->ws->abort();
            Weg(*kijker);
        } else {
            kijker->ws->ping();
        }
    }
}
