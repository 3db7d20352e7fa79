#include "web/Webkern.h"

#include "web/Grendel.h"
#include "web/Tempo.h"
#include "web/Webstand.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHostAddress>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ip/v6_only.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/basic_stream.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/empty_body.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/websocket/stream.hpp>

#ifdef __linux__
#include <pthread.h>
#endif

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <deque>
#include <list>
#include <string>
#include <thread>
#include <vector>

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using beast::error_code;

namespace
{

QString Vertaal(const char *tekst)
{
    return QCoreApplication::translate("Webkern", tekst);
}

// What one connection may send, every byte counted: so much a second, and not a byte
// more until the next second. How many seconds in a row it used all of it tells a page
// that floods from one that is busy.
class Leesbudget
{
public:
    int Vol() const { return m_vol; }

private:
    friend class beast::rate_policy_access;

    std::size_t available_read_bytes() const noexcept
    {
        return std::size_t(Webgrenzen::Leesbudget) - m_gelezen;
    }
    std::size_t available_write_bytes() const noexcept
    {
        return std::numeric_limits<std::size_t>::max();
    }
    void transfer_read_bytes(std::size_t n) noexcept { m_gelezen += n; }
    void transfer_write_bytes(std::size_t) const noexcept {}
    void on_timer() noexcept
    {
        m_vol = m_gelezen >= std::size_t(Webgrenzen::Leesbudget) ? m_vol + 1 : 0;
        m_gelezen = 0;
    }

    std::size_t m_gelezen = 0;
    int m_vol = 0;
};

// Everything runs on the one io_context's thread, through its own executor rather than
// one that could stand for any: a page's every write passes through it several times.
using Uitvoerder = asio::io_context::executor_type;
using Socket = asio::basic_stream_socket<tcp, Uitvoerder>;
using Poort = asio::basic_socket_acceptor<tcp, Uitvoerder>;
using Wekker = asio::basic_waitable_timer<std::chrono::steady_clock,
                                          asio::wait_traits<std::chrono::steady_clock>, Uitvoerder>;
using Stroom = beast::basic_stream<tcp, Uitvoerder, Leesbudget>;
using Sok = websocket::stream<Stroom>;
using Bericht = std::shared_ptr<const std::string>;

std::string Std(const QByteArray &b)
{
    return std::string(b.constData(), std::size_t(b.size()));
}

// One text message as a server sends it: one whole frame, unmasked; for the close
// frame sent as the clock stops, when no handshake can wait for the answer.
std::string Sluitframe(quint16 code, const QByteArray &reden)
{
    std::string frame;
    frame.push_back(char(0x88));
    frame.push_back(char(2 + reden.size()));
    frame.push_back(char(code >> 8));
    frame.push_back(char(code & 0xff));
    frame.append(reden.constData(), std::size_t(reden.size()));
    return frame;
}

QByteArray Bron(const char *naam)
{
    QFile bestand(QString::fromLatin1(naam));
    if (!bestand.open(QIODevice::ReadOnly))
        qFatal("the page's resource %s is missing", naam);
    return bestand.readAll();
}

QHostAddress QAdres(const asio::ip::address &a)
{
    if (a.is_v4())
        return QHostAddress(quint32(a.to_v4().to_uint()));
    const auto bytes = a.to_v6().to_bytes();
    return QHostAddress(bytes.data());
}

// Where a request's header ends, "\r\n\r\n" or a bare "\n\n"; npos while it has not.
std::size_t Kopeinde(const std::string &buf, std::size_t *lengte)
{
    const std::size_t crlf = buf.find("\r\n\r\n");
    const std::size_t lf = buf.find("\n\n");
    if (lf != std::string::npos && (crlf == std::string::npos || lf + 1 < crlf + 2)) {
        *lengte = lf + 2;
        return lf;
    }
    if (crlf != std::string::npos)
        *lengte = crlf + 4;
    return crlf;
}

// A header with lines ending in LF only, as some clients write it, with CRLF.
std::string MetCrlf(std::string_view kop)
{
    std::string uit;
    uit.reserve(kop.size() + 64);
    for (std::size_t i = 0; i < kop.size(); ++i) {
        if (kop[i] == '\n' && (i == 0 || kop[i - 1] != '\r'))
            uit.push_back('\r');
        uit.push_back(kop[i]);
    }
    return uit;
}

bool BevatWoord(std::string_view veld, std::string_view woord)
{
    std::string laag(veld);
    std::transform(laag.begin(), laag.end(), laag.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return laag.find(woord) != std::string::npos;
}

// Every answer: no framing by another page, nothing from another site, nothing guessed.
std::string Antwoord(int status, std::string_view soort, const QByteArray &inhoud,
                     std::string_view bewaren, bool sluiten)
{
    const char *zin = status == 200   ? "OK"
                      : status == 400 ? "Bad Request"
                      : status == 404 ? "Not Found"
                      : status == 405 ? "Method Not Allowed"
                                      : "Request Header Fields Too Large";
    std::string a;
    a.reserve(std::size_t(inhoud.size()) + 700);
    a += "HTTP/1.1 " + std::to_string(status) + ' ' + zin + "\r\n";
    a += "Content-Type: ";
    a += soort;
    a += "\r\nContent-Length: " + std::to_string(inhoud.size()) + "\r\n";
    a += "Cache-Control: ";
    a += bewaren;
    a += "\r\n"
         "Content-Security-Policy: default-src 'none'; script-src 'self'; style-src 'self'; "
         "img-src 'self'; connect-src 'self'; base-uri 'none'; form-action 'none'; "
         "frame-ancestors 'none'\r\n"
         "X-Frame-Options: DENY\r\n"
         "X-Content-Type-Options: nosniff\r\n"
         "Referrer-Policy: no-referrer\r\n"
         "Cross-Origin-Resource-Policy: same-origin\r\n"
         "Cross-Origin-Opener-Policy: same-origin\r\n";
    if (status == 405)
        a += "Allow: GET\r\n";
    if (sluiten)
        a += "Connection: close\r\n";
    a += "\r\n";
    a.append(inhoud.constData(), std::size_t(inhoud.size()));
    return a;
}

std::string Fout(int status, const char *tekst, bool sluiten)
{
    return Antwoord(status, "text/plain; charset=utf-8", QByteArray(tekst) + '\n', "no-store",
                    sluiten);
}

} // namespace

class Verbinding;
class Kijkerverbinding;

struct Webkern::Binnen {
    Binnen(Instelling i, Webkern::Opdracht o)
        : instelling(std::move(i)), opdracht(std::move(o)),
          stand(instelling.stand.isEmpty() ? QByteArrayLiteral("{}") : instelling.stand),
          pagina(Bron(":/web/index.html")), script(Bron(":/web/klok.js")),
          stijl(Bron(":/web/klok.css")), pictogram(Bron(":/web/klok.svg")),
          hartslag(io.get_executor()), pingtijd(io.get_executor()), codetijd(io.get_executor()),
          wachttijd(io.get_executor()),
          grendel(Webgrenzen::FouteCodes, instelling.tijden.grendel, Webgrenzen::Adressen)
    {
        klok.start();
    }

    qint64 Nu() const { return klok.elapsed(); }

    void Accepteer(Poort &poort);
    void Nieuw(Socket socket);
    void Allen(const Bericht &bericht, bool alleenGeluid);
    void Hartslag();
    void Ping();
    void Stoppen();
    void Weg(Kijkerverbinding *kijker);
    void Los(Verbinding *verbinding);
    int Kijkers(const QString *groep) const;
    // A code to be looked at, now or when there is room for another wrong one.
    void Code(const std::shared_ptr<Kijkerverbinding> &kijker, const QString &code);
    void Codebeurt();
    // A line on standard error at most once a minute, whatever a stranger does.
    void Meld(const char *tekst);

    Instelling instelling;
    Webkern::Opdracht opdracht;
    QElapsedTimer klok;
    QByteArray stand;
    QByteArray pagina, script, stijl, pictogram;
    QStringList eigenNamen;

    // Run by one thread only, so that what it runs queues its next step without a lock.
    asio::io_context io{1};
    std::vector<std::unique_ptr<Poort>> poorten;
    std::thread draad;
    std::list<std::shared_ptr<Verbinding>> verbindingen;
    std::vector<std::shared_ptr<Kijkerverbinding>> kijkers;
    // Pages turned away or dropped, until their close is done.
    std::vector<std::weak_ptr<Kijkerverbinding>> sluitend;
    Wekker hartslag, pingtijd, codetijd, wachttijd;
    bool gestopt = false;
    qint64 gemeld = -1;

    Grendel grendel;
    // When each wrong code of the last minute was looked at, from all addresses together.
    std::deque<qint64> fouteCodes;
    // Codes waiting their turn, one a page, in the order they came.
    struct Wachtende {
        std::weak_ptr<Kijkerverbinding> kijker;
        QString groep, code;
        qint64 tot = 0; // the end of the lock-out it waits for, once it waits for one
    };
    std::deque<Wachtende> codes;
};

// A connection until it follows the clock or ends: requests one after the other, each
// answered before the next is read.
class Verbinding : public std::enable_shared_from_this<Verbinding>
{
public:
    Verbinding(Webkern::Binnen &kern, Socket socket, QString groep)
        : groep(std::move(groep)), m_kern(kern), m_stroom(std::move(socket)), m_begin(kern.Nu()),
          m_verzoekBegin(m_begin)
    {
    }

    void Begin() { Lees(); }
    void Sluit()
    {
        if (m_dicht)
            return;
        m_dicht = true;
        error_code ec;
        m_stroom.socket().shutdown(tcp::socket::shutdown_both, ec);
        m_stroom.close();
    }
    // Waiting for a request that has not begun to come: the first to go when every
    // place is taken.
    bool Stil() const { return !m_dicht && !m_schrijft && m_buf.empty() && m_verzoeken > 0; }
    qint64 Sinds() const { return m_verzoekBegin; }

    const QString groep;

private:
    void Lees();
    void Verwerk(std::size_t kopLengte);
    void Stuur(std::string antwoord, bool sluiten);
    void Upgrade(http::request<http::empty_body> verzoek);
    void Klaar() { m_kern.Los(this); }

    Webkern::Binnen &m_kern;
    Stroom m_stroom;
    std::string m_buf;
    std::array<char, 4096> m_blok{};
    qint64 m_begin, m_verzoekBegin;
    int m_verzoeken = 0;
    bool m_dicht = false, m_schrijft = false;
};

// A page that follows the clock. Everything it is sent waits in one line and leaves one
// frame at a time; what waits is bounded.
class Kijkerverbinding : public std::enable_shared_from_this<Kijkerverbinding>
{
public:
    Kijkerverbinding(Webkern::Binnen &kern, Stroom stroom, QString groep)
        : groep(std::move(groep)), m_kern(kern), m_ws(std::move(stroom))
    {
    }

    void Begin(http::request<http::empty_body> verzoek, std::string weigering);
    void Stuur(const Bericht &bericht);
    void Ping();
    void Sluit(websocket::close_code code, const QString &reden);
    void Stop();
    // Gone: its socket closed, whatever is under way ends.
    void Weg();

    const QString groep;
    bool eigen = false;
    bool geluid = false;
    bool bevoegd = false;
    bool weg = false;
    bool meegeteld = false; // counts among the pages that follow the clock
    qint64 levend = 0;

    void CodeAntwoord(const QByteArray &antwoord, bool goed)
    {
        if (goed)
            bevoegd = true;
        Stuur(std::make_shared<const std::string>(Std(antwoord)));
    }
    int Vol() { return beast::get_lowest_layer(m_ws).rate_policy().Vol(); }

private:
    void Lees();
    void Ontvang(const QByteArray &tekst);
    void Schrijf();
    void Weiger(const QString &reden)
    {
        Stuur(std::make_shared<const std::string>(Std(Webstand::Geweigerd(reden))));
    }

    Webkern::Binnen &m_kern;
    Sok m_ws;
    http::request<http::empty_body> m_verzoek;
    beast::flat_buffer m_leesbuf;
    // A null message is a ping.
    std::deque<Bericht> m_wachtrij;
    qsizetype m_wachtend = 0;
    bool m_schrijft = false;
    bool m_open = false; // the handshake answered
    std::optional<websocket::close_reason> m_sluiten;
    Tempo m_tempo{Webgrenzen::BerichtenPerSeconde};
};

void Verbinding::Lees()
{
    if (m_dicht)
        return;
    std::size_t kopLengte = 0;
    if (Kopeinde(m_buf, &kopLengte) != std::string::npos)
        return Verwerk(kopLengte);
    if (m_buf.size() > std::size_t(Webgrenzen::Verzoek))
        return Stuur("HTTP/1.1 431 Request Header Fields Too Large\r\nContent-Length: 0\r\n"
                     "Connection: close\r\n\r\n",
                     true);
    // A request must be whole in time from the connection or the answer before it.
    m_stroom.expires_at(
        std::chrono::steady_clock::now() +
        std::chrono::milliseconds(m_verzoekBegin + m_kern.instelling.tijden.verzoek - m_kern.Nu()));
    m_stroom.async_read_some(asio::buffer(m_blok),
                             [zelf = shared_from_this()](error_code ec, std::size_t n) {
                                 if (ec || zelf->m_dicht) {
                                     zelf->Sluit();
                                     return zelf->Klaar();
                                 }
                                 zelf->m_buf.append(zelf->m_blok.data(), n);
                                 zelf->Lees();
                             });
}

void Verbinding::Verwerk(std::size_t kopLengte)
{
    http::request_parser<http::empty_body> lezer;
    lezer.header_limit(std::uint32_t(2 * Webgrenzen::Verzoek));
    lezer.eager(false);
    // The body's size is weighed below, against the whole request's bound.
    lezer.body_limit(std::numeric_limits<std::uint64_t>::max());
    const std::string kop = MetCrlf(std::string_view(m_buf).substr(0, kopLengte));
    error_code ec;
    lezer.put(asio::buffer(kop), ec);
    if (ec || !lezer.is_header_done()) {
        // No request of any client that speaks HTTP: no answer.
        Sluit();
        return Klaar();
    }
    const auto &verzoek = lezer.get();
    std::uint64_t lichaam = 0;
    if (lezer.content_length())
        lichaam = *lezer.content_length();
    if (kopLengte + lichaam > std::uint64_t(Webgrenzen::Verzoek))
        return Stuur("HTTP/1.1 431 Request Header Fields Too Large\r\nContent-Length: 0\r\n"
                     "Connection: close\r\n\r\n",
                     true);
    if (lezer.chunked())
        return Stuur(Fout(400, "Ongeldig verzoek", true), true);
    if (m_buf.size() < kopLengte + lichaam) {
        // The body, which no request of ours has, is read and passed over.
        m_stroom.async_read_some(asio::buffer(m_blok), [zelf = shared_from_this(),
                                                        kopLengte](error_code ec, std::size_t n) {
            if (ec || zelf->m_dicht) {
                zelf->Sluit();
                return zelf->Klaar();
            }
            zelf->m_buf.append(zelf->m_blok.data(), n);
            if (zelf->m_buf.size() > std::size_t(Webgrenzen::Leesbuffer))
                zelf->m_buf.resize(std::size_t(Webgrenzen::Leesbuffer));
            zelf->Verwerk(kopLengte);
        });
        return;
    }
    m_buf.erase(0, kopLengte + std::size_t(lichaam));
    ++m_verzoeken;

    const std::string_view doel(verzoek.target().data(), verzoek.target().size());
    const std::string_view pad = doel.substr(0, doel.find('?'));
    const bool get = verzoek.method() == http::verb::get;
    const auto veld = [&verzoek](http::field f) {
        const auto v = verzoek[f];
        return std::string_view(v.data(), v.size());
    };
    if (BevatWoord(veld(http::field::upgrade), "websocket")) {
        if (pad != "/ws" || !get)
            return Stuur(Fout(404, "Niet gevonden", true), true);
        // A handshake that is no handshake is told so at once.
        if (!BevatWoord(veld(http::field::connection), "upgrade") ||
            veld(http::field::sec_websocket_key).empty() ||
            veld(http::field::sec_websocket_version) != "13" || !m_buf.empty())
            return Stuur(Fout(400, "Ongeldig verzoek", true), true);
        return Upgrade(lezer.release());
    }

    // Kept open for the next request, within its bounds.
    const bool sluiten = !verzoek.keep_alive() ||
                         m_verzoeken >= Webgrenzen::VerzoekenPerVerbinding ||
                         m_kern.Nu() - m_begin >= m_kern.instelling.tijden.verbinding;
    if (!get)
        return Stuur(Fout(405, "Alleen GET", sluiten), sluiten);
    if (pad == "/")
        return Stuur(Antwoord(200, "text/html; charset=utf-8", m_kern.pagina, "no-cache", sluiten),
                     sluiten);
    if (pad == "/klok.js")
        return Stuur(
            Antwoord(200, "text/javascript; charset=utf-8", m_kern.script, "no-cache", sluiten),
            sluiten);
    if (pad == "/klok.css")
        return Stuur(Antwoord(200, "text/css; charset=utf-8", m_kern.stijl, "no-cache", sluiten),
                     sluiten);
    if (pad == "/klok.svg")
        return Stuur(Antwoord(200, "image/svg+xml", m_kern.pictogram, "max-age=86400", sluiten),
                     sluiten);
    if (pad == "/stand")
        return Stuur(Antwoord(200, "application/json", m_kern.stand, "no-store", sluiten), sluiten);
    Stuur(Fout(404, "Niet gevonden", sluiten), sluiten);
}

void Verbinding::Stuur(std::string antwoord, bool sluiten)
{
    // One answer at a time, and nothing more read until it has left: a client that sends
    // requests and reads no answers holds one answer, and then its time runs out.
    m_schrijft = true;
    auto tekst = std::make_shared<const std::string>(std::move(antwoord));
    m_stroom.expires_after(std::chrono::milliseconds(m_kern.instelling.tijden.verzoek));
    asio::async_write(m_stroom, asio::buffer(*tekst),
                      [zelf = shared_from_this(), tekst, sluiten](error_code ec, std::size_t) {
                          zelf->m_schrijft = false;
                          if (ec || sluiten || zelf->m_dicht) {
                              zelf->Sluit();
                              return zelf->Klaar();
                          }
                          zelf->m_verzoekBegin = zelf->m_kern.Nu();
                          zelf->Lees();
                      });
}

void Verbinding::Upgrade(http::request<http::empty_body> verzoek)
{
    // The connection no longer waits for a request: it follows the clock or is told why not.
    m_dicht = true;
    m_stroom.expires_never();
    m_kern.Los(this);
    std::string weigering;
    if (m_kern.Kijkers(nullptr) >= Webgrenzen::Kijkers)
        weigering = Std(
            Vertaal("Te veel kijkers: deze klok heeft er al %1").arg(Webgrenzen::Kijkers).toUtf8());
    else if (m_kern.Kijkers(&groep) >= Webgrenzen::KijkersPerAdres)
        weigering = Std(Vertaal("Te veel kijkers van één adres: er kijken er al %1")
                            .arg(Webgrenzen::KijkersPerAdres)
                            .toUtf8());
    auto kijker = std::make_shared<Kijkerverbinding>(m_kern, std::move(m_stroom), groep);
    if (weigering.empty()) {
        kijker->meegeteld = true;
        m_kern.kijkers.push_back(kijker);
    }
    kijker->Begin(std::move(verzoek), std::move(weigering));
}

void Kijkerverbinding::Begin(http::request<http::empty_body> verzoek, std::string weigering)
{
    const auto origin = verzoek[http::field::origin];
    eigen = IsEigenOorsprong(QString::fromUtf8(origin.data(), qsizetype(origin.size())),
                             m_kern.eigenNamen, m_kern.instelling.waar.poort);
    m_ws.read_message_max(std::size_t(Webgrenzen::Bericht));
    // The closing handshake has its own time; whether the page still listens is told by
    // its answers to the pings.
    websocket::stream_base::timeout tijden{};
    tijden.handshake_timeout = std::chrono::milliseconds(m_kern.instelling.tijden.verzoek);
    tijden.idle_timeout = websocket::stream_base::none();
    tijden.keep_alive_pings = false;
    m_ws.set_option(tijden);
    m_ws.auto_fragment(false);
    m_ws.control_callback([this](websocket::frame_type soort, beast::string_view) {
        if (soort == websocket::frame_type::pong)
            levend = m_kern.Nu();
    });
    levend = m_kern.Nu();
    m_verzoek = std::move(verzoek);
    m_ws.async_accept(m_verzoek, [zelf = shared_from_this(),
                                  weigering = std::move(weigering)](error_code ec) {
        if (ec)
            return zelf->Weg();
        // Each message as it comes: a tone's message must not wait for the acknowledgement
        // of the state sent just before it.
        error_code genegeerd;
        beast::get_lowest_layer(zelf->m_ws).socket().set_option(tcp::no_delay(true), genegeerd);
        if (!weigering.empty()) {
            // The page shows the reason, and comes back by itself once there is room.
            zelf->m_open = true;
            zelf->Sluit(websocket::close_code::policy_error, QString::fromStdString(weigering));
            zelf->Lees();
            return;
        }
        // First what the clock may be asked and its state, before anything that came for
        // every page while the handshake was under way.
        auto &kern = zelf->m_kern;
        zelf->m_open = true;
        const auto welkom = std::make_shared<const std::string>(Std(
            Webstand::Welkom(kern.instelling.code ? kern.instelling.opdrachten : QStringList())));
        const auto stand = std::make_shared<const std::string>(Std(Webstand::Bericht(kern.stand)));
        zelf->m_wachtrij.push_front(stand);
        zelf->m_wachtrij.push_front(welkom);
        zelf->m_wachtend += qsizetype(welkom->size() + stand->size());
        zelf->Schrijf();
        zelf->Lees();
    });
}

void Kijkerverbinding::Lees()
{
    m_ws.async_read(m_leesbuf, [zelf = shared_from_this()](error_code ec, std::size_t) {
        if (ec || (zelf->weg && !zelf->m_sluiten))
            return zelf->Weg();
        if (zelf->m_sluiten) {
            // Closing: what it still sends is passed over until it answers the close.
            zelf->m_leesbuf.clear();
            return zelf->Lees();
        }
        if (!zelf->m_ws.got_text()) {
            zelf->Sluit(websocket::close_code::unknown_data, Vertaal("Alleen tekst"));
            zelf->m_leesbuf.clear();
            return zelf->Lees();
        }
        const auto data = zelf->m_leesbuf.cdata();
        const QByteArray tekst(static_cast<const char *>(data.data()), qsizetype(data.size()));
        zelf->m_leesbuf.clear();
        zelf->Ontvang(tekst);
        zelf->Lees();
    });
}

void Kijkerverbinding::Ontvang(const QByteArray &tekst)
{
    if (weg)
        return;
    if (!m_tempo.Mag(m_kern.Nu()))
        return Sluit(websocket::close_code::policy_error, Vertaal("Te veel berichten"));
    const std::optional<Paginabericht> bericht = LeesPaginabericht(tekst);
    if (!bericht)
        return Sluit(websocket::close_code::policy_error, Vertaal("Onleesbaar bericht"));
    switch (bericht->soort) {
    case Paginabericht::Soort::Geluid:
        geluid = bericht->geluid;
        return;
    case Paginabericht::Soort::Code:
        if (!m_kern.instelling.code)
            return Weiger(Vertaal("Deze klok is alleen om te kijken"));
        if (!eigen)
            return Weiger(Vertaal("Alleen de pagina van de klok zelf mag hem bedienen"));
        bevoegd = false;
        return m_kern.Code(shared_from_this(), bericht->code);
    case Paginabericht::Soort::Opdracht:
    case Paginabericht::Soort::Zaalbericht:
        if (!eigen)
            return Weiger(Vertaal("Alleen de pagina van de klok zelf mag hem bedienen"));
        if (!m_kern.instelling.code || !bevoegd)
            return Weiger(Vertaal("Eerst de code"));
        if (!m_kern.instelling.opdrachten.contains(Opdrachtnaam(bericht->opdracht)))
            return Weiger(Vertaal("Deze klok kent die opdracht niet"));
        m_kern.opdracht(bericht->opdracht, bericht->tekst);
        return;
    }
}

void Kijkerverbinding::Stuur(const Bericht &bericht)
{
    if (weg)
        return;
    // A page that does not read what it is sent is gone, whatever its connection says.
    const qsizetype grootte = bericht ? qsizetype(bericht->size()) : 0;
    if (m_wachtend + grootte > Webgrenzen::Achterstand)
        return Weg();
    m_wachtrij.push_back(bericht);
    m_wachtend += grootte;
    if (!m_schrijft)
        Schrijf();
}

void Kijkerverbinding::Ping()
{
    // One ping waiting at most.
    if (std::find(m_wachtrij.cbegin(), m_wachtrij.cend(), nullptr) == m_wachtrij.cend())
        Stuur(nullptr);
}

void Kijkerverbinding::Schrijf()
{
    // Nothing before the handshake's answer has left, and one frame at a time.
    if (!m_open || m_schrijft)
        return;
    if (m_wachtrij.empty()) {
        if (m_sluiten) {
            m_schrijft = true;
            auto reden = *m_sluiten;
            m_ws.async_close(reden, [zelf = shared_from_this()](error_code) {
                zelf->m_sluiten.reset();
                zelf->Weg();
            });
        }
        return;
    }
    m_schrijft = true;
    const Bericht bericht = m_wachtrij.front();
    const auto klaar = [zelf = shared_from_this()](error_code ec, std::size_t = 0) {
        zelf->m_schrijft = false;
        if (ec)
            return zelf->Weg();
        if (zelf->m_wachtrij.front())
            zelf->m_wachtend -= qsizetype(zelf->m_wachtrij.front()->size());
        zelf->m_wachtrij.pop_front();
        if (!zelf->weg || zelf->m_sluiten)
            zelf->Schrijf();
    };
    if (!bericht)
        return m_ws.async_ping({}, [klaar](error_code ec) { klaar(ec); });
    m_ws.text(true);
    m_ws.async_write(asio::buffer(*bericht), klaar);
}

void Kijkerverbinding::Sluit(websocket::close_code code, const QString &reden)
{
    if (weg)
        return;
    // After what already waits; nothing more joins it.
    m_sluiten = websocket::close_reason(code, Std(reden.toUtf8()).substr(0, 120));
    weg = true;
    m_kern.Weg(this);
    m_kern.sluitend.push_back(weak_from_this());
    if (!m_schrijft)
        Schrijf();
}

void Kijkerverbinding::Stop()
{
    // The clock stops: one close frame if it can leave at once, and the connection ends.
    if (!weg && m_open && !m_schrijft) {
        auto &socket = beast::get_lowest_layer(m_ws).socket();
        error_code ec;
        socket.non_blocking(true, ec);
        const std::string frame = Sluitframe(1001, Vertaal("De klok stopt").toUtf8());
        socket.send(asio::buffer(frame), 0, ec);
    }
    m_sluiten.reset();
    Weg();
}

void Kijkerverbinding::Weg()
{
    if (!weg) {
        weg = true;
        m_kern.Weg(this);
    }
    m_sluiten.reset();
    m_wachtrij.clear();
    m_wachtend = 0;
    auto &stroom = beast::get_lowest_layer(m_ws);
    if (stroom.socket().is_open()) {
        error_code ec;
        stroom.socket().shutdown(tcp::socket::shutdown_both, ec);
        stroom.close();
    }
}

void Webkern::Binnen::Accepteer(Poort &poort)
{
    poort.async_accept([this, &poort](error_code ec, Socket socket) {
        if (gestopt)
            return;
        if (ec) {
            if (ec == asio::error::operation_aborted)
                return;
            // Out of file handles, most likely: a moment's rest, not a loop at full speed.
            Meld("the clock in the network cannot take a connection now");
            wachttijd.expires_after(std::chrono::milliseconds(100));
            wachttijd.async_wait([this, &poort](error_code e) {
                if (!e && !gestopt)
                    Accepteer(poort);
            });
            return;
        }
        Nieuw(std::move(socket));
        Accepteer(poort);
    });
}

void Webkern::Binnen::Nieuw(Socket socket)
{
    error_code ec;
    const tcp::endpoint ander = socket.remote_endpoint(ec);
    if (ec)
        return;
    QString groep = Adresgroep(QAdres(ander.address()));
    // Pages being closed count until they are gone: otherwise a client that has its pages
    // turned away and never answers the close could hold connections without end.
    std::erase_if(sluitend, [](const auto &k) { return k.expired(); });
    const auto vanGroep = std::count_if(verbindingen.cbegin(), verbindingen.cend(),
                                        [&](const auto &v) { return v->groep == groep; }) +
                          std::count_if(sluitend.cbegin(), sluitend.cend(), [&](const auto &k) {
                              const auto kijker = k.lock();
                              return kijker && kijker->groep == groep;
                          });
    // A flood from one address leaves room for the others.
    if (vanGroep >= Webgrenzen::VerbindingenPerAdres)
        return;
    if (verbindingen.size() + sluitend.size() >= std::size_t(Webgrenzen::Verbindingen)) {
        // Every place taken: the one idle longest gives way, or else the newcomer.
        auto oudste = verbindingen.end();
        for (auto it = verbindingen.begin(); it != verbindingen.end(); ++it)
            if ((*it)->Stil() &&
                (oudste == verbindingen.end() || (*it)->Sinds() < (*oudste)->Sinds()))
                oudste = it;
        if (oudste == verbindingen.end())
            return;
        (*oudste)->Sluit();
        verbindingen.erase(oudste);
    }
    auto verbinding = std::make_shared<Verbinding>(*this, std::move(socket), std::move(groep));
    verbindingen.push_back(verbinding);
    verbinding->Begin();
}

void Webkern::Binnen::Los(Verbinding *verbinding)
{
    std::erase_if(verbindingen, [verbinding](const auto &v) { return v.get() == verbinding; });
}

void Webkern::Binnen::Weg(Kijkerverbinding *kijker)
{
    std::erase_if(kijkers, [kijker](const auto &k) { return k.get() == kijker; });
}

int Webkern::Binnen::Kijkers(const QString *groep) const
{
    return int(std::count_if(kijkers.cbegin(), kijkers.cend(), [groep](const auto &k) {
        return !k->weg && (!groep || k->groep == *groep);
    }));
}

void Webkern::Binnen::Allen(const Bericht &bericht, bool alleenGeluid)
{
    // A copy: a page may go while it is sent to.
    const auto allen = kijkers;
    for (const auto &kijker : allen)
        if (!alleenGeluid || kijker->geluid)
            kijker->Stuur(bericht);
    // Each page hears from the clock again within the heartbeat.
    if (!alleenGeluid)
        Hartslag();
}

void Webkern::Binnen::Hartslag()
{
    hartslag.expires_after(std::chrono::milliseconds(instelling.tijden.hartslag));
    hartslag.async_wait([this](error_code ec) {
        if (!ec && !gestopt)
            Allen(std::make_shared<const std::string>(Std(Webstand::Hartslag())), false);
    });
}

void Webkern::Binnen::Ping()
{
    pingtijd.expires_after(std::chrono::milliseconds(instelling.tijden.ping));
    pingtijd.async_wait([this](error_code ec) {
        if (ec || gestopt)
            return;
        const qint64 nu = Nu();
        const auto allen = kijkers;
        for (const auto &kijker : allen) {
            // Silent too long, or sending at its limit second after second.
            if (nu - kijker->levend > instelling.tijden.stilte ||
                kijker->Vol() >= instelling.tijden.overschrijding)
                kijker->Weg();
            else
                kijker->Ping();
        }
        Ping();
    });
}

void Webkern::Binnen::Code(const std::shared_ptr<Kijkerverbinding> &kijker, const QString &code)
{
    // A locked-out address is told so at once; its code still waits its turn, so that
    // the right code of someone who shares the address (one access point) gets through
    // once the lock-out ends, rather than being refused for as long as a stranger keeps
    // trying.
    if (const qint64 wacht = grendel.Wacht(kijker->groep, Nu()))
        kijker->CodeAntwoord(Webstand::Geblokkeerd((wacht + 999) / 1000), false);
    // One code a page waits: a newer one takes the place of its own before.
    for (auto &w : codes) {
        if (w.kijker.lock() == kijker) {
            w.code = code;
            return;
        }
    }
    codes.push_back({kijker, kijker->groep, code});
    Codebeurt();
}

void Webkern::Binnen::Codebeurt()
{
    const qint64 minuut = instelling.tijden.codeminuut;
    const qint64 nu = Nu();
    while (!fouteCodes.empty() && nu - fouteCodes.front() >= minuut)
        fouteCodes.pop_front();
    // In the order they came, each as soon as its address may try and there is room for
    // another wrong code among all.
    qint64 volgende = -1;
    const auto later = [&volgende](qint64 wacht) {
        volgende = volgende < 0 ? wacht : std::min(volgende, wacht);
    };
    for (auto it = codes.begin(); it != codes.end();) {
        const auto kijker = it->kijker.lock();
        if (!kijker || kijker->weg) {
            it = codes.erase(it);
            continue;
        }
        // A code that waited for a lock-out is looked at once that lock-out ends, even when
        // the codes looked at just before it lock the address again: otherwise whoever
        // shares the address keeps the director's code waiting a lock-out for every five
        // pages with a code before it.
        if (const qint64 wacht = grendel.Wacht(it->groep, nu); wacht && it->tot <= 0) {
            it->tot = nu + wacht;
            later(wacht);
            ++it;
            continue;
        }
        if (it->tot > nu) {
            later(it->tot - nu);
            ++it;
            continue;
        }
        if (fouteCodes.size() >= std::size_t(Webgrenzen::FouteCodesInAlles)) {
            later(fouteCodes.front() + minuut - nu);
            break;
        }
        const Wachtende w = std::move(*it);
        it = codes.erase(it);
        if (instelling.code->Klopt(w.code)) {
            // A lock-out in force stays for the others of the address.
            if (!grendel.Wacht(w.groep, nu))
                grendel.Goed(w.groep);
            kijker->CodeAntwoord(Webstand::CodeGoed(), true);
            continue;
        }
        fouteCodes.push_back(nu);
        const qint64 wacht = grendel.Fout(w.groep, nu);
        kijker->CodeAntwoord(
            wacht ? Webstand::Geblokkeerd((wacht + 999) / 1000) : Webstand::CodeFout(), false);
    }
    if (volgende < 0)
        return;
    codetijd.expires_after(std::chrono::milliseconds(volgende + 1));
    codetijd.async_wait([this](error_code ec) {
        if (!ec && !gestopt)
            Codebeurt();
    });
}

void Webkern::Binnen::Meld(const char *tekst)
{
    const qint64 nu = Nu();
    if (gemeld >= 0 && nu - gemeld < 60'000)
        return;
    gemeld = nu;
    std::fprintf(stderr, "%s\n", tekst);
}

void Webkern::Binnen::Stoppen()
{
    gestopt = true;
    for (auto &poort : poorten) {
        error_code ec;
        poort->close(ec);
    }
    hartslag.cancel();
    pingtijd.cancel();
    codetijd.cancel();
    wachttijd.cancel();
    codes.clear();
    for (const auto &v : std::list(verbindingen))
        v->Sluit();
    verbindingen.clear();
    for (const auto &k : std::vector(kijkers))
        k->Stop();
    kijkers.clear();
}

Webkern::Webkern(Instelling instelling, Opdracht opdracht)
    : d(std::make_unique<Binnen>(std::move(instelling), std::move(opdracht)))
{
}

Webkern::~Webkern()
{
    if (d->draad.joinable()) {
        // Every connection closed, and whatever was still under way with them ends here: a
        // closing handshake no longer waits for its answer.
        asio::post(d->io, [b = d.get()] {
            b->Stoppen();
            b->io.stop();
        });
        d->draad.join();
    }
    d->Stoppen();
}

quint16 Webkern::Luister(QString *fout)
{
    const QHostAddress &q = d->instelling.waar.adres;
    const quint16 gevraagd = d->instelling.waar.poort;
    std::vector<tcp::endpoint> plaatsen;
    if (q == QHostAddress(QHostAddress::Any)) {
        // Every address, IPv6 and IPv4 on one socket where the system allows.
        plaatsen.emplace_back(asio::ip::address_v6::any(), gevraagd);
        plaatsen.emplace_back(asio::ip::address_v4::any(), gevraagd);
    } else {
        error_code ec;
        QHostAddress zonderBereik = q;
        zonderBereik.setScopeId(QString());
        const auto adres = asio::ip::make_address(zonderBereik.toString().toStdString(), ec);
        if (ec) {
            if (fout)
                *fout = QString::fromStdString(ec.message());
            return 0;
        }
        plaatsen.emplace_back(adres, gevraagd);
    }
    error_code ec;
    for (const tcp::endpoint &plaats : plaatsen) {
        auto poort = std::make_unique<Poort>(d->io.get_executor());
        poort->open(plaats.protocol(), ec);
        if (!ec && plaats.address().is_v6() && plaats.address().is_unspecified())
            poort->set_option(asio::ip::v6_only(false), ec);
        if (!ec)
            poort->set_option(tcp::acceptor::reuse_address(true), ec);
        if (!ec)
            poort->bind(plaats, ec);
        // Room in the system's queue for a burst of connections (a room full of phones
        // opening the page at once), which it would otherwise drop to be tried again later.
        if (!ec)
            poort->listen(Webgrenzen::Verbindingen, ec);
        if (!ec) {
            d->poorten.push_back(std::move(poort));
            break;
        }
    }
    if (d->poorten.empty()) {
        if (fout)
            *fout = QString::fromStdString(ec.message());
        return 0;
    }
    // The port as it turned out, which a page of this clock names in its origin.
    const quint16 poort = d->poorten.front()->local_endpoint(ec).port();
    d->instelling.waar.poort = poort;
    d->eigenNamen = EigenNamen(EigenAdressen());
    for (auto &p : d->poorten)
        d->Accepteer(*p);
    d->Hartslag();
    d->Ping();
    d->draad = std::thread([b = d.get()] {
#ifdef __linux__
        // By this name the thread's own processor time is found among the program's.
        pthread_setname_np(pthread_self(), "klok-web");
#endif
        b->io.run();
    });
    return poort;
}

void Webkern::Stand(const QByteArray &json)
{
    asio::post(d->io, [b = d.get(), json] {
        b->stand = json;
        b->Allen(std::make_shared<const std::string>(Std(Webstand::Bericht(json))), false);
    });
}

void Webkern::Toon(const QByteArray &bericht)
{
    asio::post(d->io, [b = d.get(), tekst = std::make_shared<const std::string>(Std(bericht))] {
        b->Allen(tekst, true);
    });
}
