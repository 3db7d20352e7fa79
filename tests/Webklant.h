#pragma once

// Clients of the clock in the network for the tests: a page that follows the clock
// (answering pings and a close by itself, as a browser would), a bare one that reads frames itself
// and blocks while it waits (for a test whose thread is held, and for one that never
// answers a ping), and a raw HTTP request.

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpSocket>
#include <QTest>

#include <memory>

namespace Webklant
{

inline QString Oorsprong(quint16 poort)
{
    return QStringLiteral("http://127.0.0.1:%1").arg(poort);
}

// A request written as is; the answer read until the server has sent all it said it
// would, closes, or `ms` pass. `gesloten` tells whether the server closed the connection.
inline QByteArray Vraag(quint16 poort, const QByteArray &verzoek, bool *gesloten = nullptr,
                        int ms = 5000)
{
    QTcpSocket s;
    s.connectToHost(QHostAddress::LocalHost, poort);
    if (!s.waitForConnected(ms))
        return "NO CONNECTION";
    s.write(verzoek);
    s.waitForBytesWritten(ms);
    QByteArray antwoord;
    QElapsedTimer klok;
    klok.start();
    bool dicht = false;
    while (klok.elapsed() < ms) {
        const qsizetype kop = antwoord.indexOf("\r\n\r\n");
        if (kop >= 0) {
            qsizetype lengte = 0;
            for (const QByteArray &regel : antwoord.left(kop).split('\n'))
                if (regel.toLower().startsWith("content-length:"))
                    lengte = regel.mid(15).trimmed().toLongLong();
            if (antwoord.size() >= kop + 4 + lengte)
                break;
        }
        if (s.state() != QAbstractSocket::ConnectedState) {
            dicht = true;
            break;
        }
        if (s.waitForReadyRead(int(qMax<qint64>(1, ms - klok.elapsed()))))
            antwoord += s.readAll();
    }
    antwoord += s.readAll();
    if (gesloten) {
        if (!dicht)
            dicht = !s.waitForReadyRead(200) && s.state() != QAbstractSocket::ConnectedState;
        *gesloten = dicht;
    }
    return antwoord;
}

inline QByteArray Kop(const QByteArray &antwoord, const QByteArray &naam)
{
    for (const QByteArray &regel : antwoord.left(antwoord.indexOf("\r\n\r\n")).split('\n'))
        if (regel.toLower().startsWith(naam.toLower() + ':'))
            return regel.mid(naam.size() + 1).trimmed();
    return {};
}

inline QByteArray Inhoud(const QByteArray &antwoord)
{
    return antwoord.mid(antwoord.indexOf("\r\n\r\n") + 4);
}

inline QJsonObject Json(const QString &tekst)
{
    return QJsonDocument::fromJson(tekst.toUtf8()).object();
}

// A frame as a client sends it: whole, masked.
inline QByteArray Clientframe(int opcode, const QByteArray &inhoud)
{
    QByteArray frame;
    frame.append(char(0x80 | opcode));
    const qsizetype n = inhoud.size();
    if (n < 126) {
        frame.append(char(0x80 | n));
    } else if (n < 65536) {
        frame.append(char(0x80 | 126));
        frame.append(char(n >> 8));
        frame.append(char(n & 0xff));
    } else {
        frame.append(char(0x80 | 127));
        for (int i = 7; i >= 0; --i)
            frame.append(char((quint64(n) >> (8 * i)) & 0xff));
    }
    const char masker[4] = {0x12, 0x34, 0x56, 0x78};
    frame.append(masker, 4);
    for (qsizetype i = 0; i < n; ++i)
        frame.append(char(inhoud.at(i) ^ masker[i % 4]));
    return frame;
}

// A page that follows the clock as a browser does: it answers pings and a close by
// itself. It may come from another address of the loopback (127.0.0.2 and on), as a
// page on another computer.
struct Kijker {
    // The page's origin: its own by default, "-" for none at all.
    explicit Kijker(quint16 poort, const QString &oorsprong = QString(),
                    const QHostAddress &van = QHostAddress())
    {
        if (!van.isNull())
            s.bind(van);
        QObject::connect(&s, &QTcpSocket::connected, &s, [this, poort, oorsprong] {
            QByteArray verzoek =
                "GET /ws HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(poort) +
                "\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n"
                "Sec-WebSocket-Version: 13\r\n";
            const QString o = oorsprong.isNull() ? Oorsprong(poort) : oorsprong;
            if (o != u"-")
                verzoek += "Origin: " + o.toUtf8() + "\r\n";
            s.write(verzoek + "\r\n");
        });
        QObject::connect(&s, &QTcpSocket::readyRead, &s, [this] { Lees(); });
        QObject::connect(&s, &QTcpSocket::disconnected, &s, [this] {
            if (!dicht && sluitcode == 0)
                sluitcode = 1006;
            dicht = true;
        });
        s.connectToHost(QHostAddress::LocalHost, poort);
    }

    bool Open(int ms = 5000)
    {
        return QTest::qWaitFor([this] { return open || dicht; }, ms) && open;
    }
    bool Dicht(int ms = 5000)
    {
        return QTest::qWaitFor([this] { return dicht; }, ms);
    }
    // The first message from `vanaf` on that has the key; empty when none comes in `ms`.
    QJsonObject Wacht(const QString &sleutel, qsizetype *vanaf = nullptr, int ms = 5000)
    {
        qsizetype begin = vanaf ? *vanaf : 0;
        QJsonObject gevonden;
        static_cast<void>(QTest::qWaitFor(
            [&] {
                for (; begin < berichten.size(); ++begin) {
                    const QJsonObject o = Json(berichten.at(begin));
                    if (o.contains(sleutel)) {
                        gevonden = o;
                        ++begin;
                        return true;
                    }
                }
                return false;
            },
            ms));
        if (vanaf)
            *vanaf = begin;
        return gevonden;
    }
    void Stuur(const QByteArray &json) { s.write(Clientframe(1, json)); }
    void StuurBinair(const QByteArray &data) { s.write(Clientframe(2, data)); }
    // The page closes, as a browser's tab does.
    void Sluit()
    {
        s.write(Clientframe(8, QByteArray("\x03\xe8", 2)));
        s.flush();
    }
    int Aantal(const QString &sleutel) const
    {
        int n = 0;
        for (const QString &b : berichten)
            n += Json(b).contains(sleutel);
        return n;
    }

    QTcpSocket s;
    QByteArray buffer;
    bool open = false;
    QStringList berichten;
    bool dicht = false;
    int sluitcode = 0;
    QString reden;

private:
    void Lees()
    {
        buffer += s.readAll();
        if (!open && !dicht) {
            const qsizetype kop = buffer.indexOf("\r\n\r\n");
            if (kop < 0)
                return;
            if (!buffer.startsWith("HTTP/1.1 101")) {
                dicht = true;
                s.abort();
                return;
            }
            buffer.remove(0, kop + 4);
            open = true;
        }
        while (buffer.size() >= 2) {
            qsizetype lengte = buffer.at(1) & 0x7f, kop = 2;
            if (lengte == 126) {
                if (buffer.size() < 4)
                    return;
                lengte = (uchar(buffer.at(2)) << 8) | uchar(buffer.at(3));
                kop = 4;
            } else if (lengte == 127) {
                if (buffer.size() < 10)
                    return;
                lengte = 0;
                for (int i = 2; i < 10; ++i)
                    lengte = (lengte << 8) | uchar(buffer.at(i));
                kop = 10;
            }
            if (buffer.size() < kop + lengte)
                return;
            const int opcode = buffer.at(0) & 0x0f;
            const QByteArray inhoud = buffer.mid(kop, lengte);
            buffer.remove(0, kop + lengte);
            if (opcode == 1) {
                berichten.append(QString::fromUtf8(inhoud));
            } else if (opcode == 9) {
                s.write(Clientframe(10, inhoud));
            } else if (opcode == 8 && !dicht) {
                sluitcode =
                    inhoud.size() >= 2 ? (uchar(inhoud.at(0)) << 8) | uchar(inhoud.at(1)) : 1005;
                reden = QString::fromUtf8(inhoud.mid(2));
                dicht = true;
                s.write(Clientframe(8, inhoud.left(2)));
                s.disconnectFromHost();
            }
        }
    }
};

// A page that reads its frames itself and answers nothing by itself. It waits for them
// blocking the thread, or (with `blokkeren` off) letting the thread's events run.
struct RuweKijker {
    QTcpSocket s;
    QByteArray buffer;
    bool blokkeren = true;

    bool Open(quint16 poort, const QString &oorsprong, int ms = 5000)
    {
        s.connectToHost(QHostAddress::LocalHost, poort);
        if (!s.waitForConnected(ms))
            return false;
        QByteArray verzoek = "GET /ws HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(poort) +
                             "\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                             "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n"
                             "Sec-WebSocket-Version: 13\r\n";
        if (!oorsprong.isEmpty())
            verzoek += "Origin: " + oorsprong.toUtf8() + "\r\n";
        s.write(verzoek + "\r\n");
        QElapsedTimer klok;
        klok.start();
        while (buffer.indexOf("\r\n\r\n") < 0 && klok.elapsed() < ms)
            if (s.waitForReadyRead(ms))
                buffer += s.readAll();
        const qsizetype kop = buffer.indexOf("\r\n\r\n");
        if (kop < 0 || !buffer.startsWith("HTTP/1.1 101"))
            return false;
        buffer.remove(0, kop + 4);
        return true;
    }

    // The next frame: its opcode (1 text, 8 close, 9 ping) and payload; opcode -1 when
    // none comes in `ms`, 0 when the connection ended.
    std::pair<int, QByteArray> Frame(int ms = 5000)
    {
        QElapsedTimer klok;
        klok.start();
        for (;;) {
            if (buffer.size() >= 2) {
                qsizetype lengte = buffer.at(1) & 0x7f, kop = 2;
                if (lengte == 126) {
                    // The server's messages are short: two bytes of length at most.
                    lengte = buffer.size() >= 4 ? (uchar(buffer.at(2)) << 8) | uchar(buffer.at(3))
                                                : buffer.size();
                    kop = 4;
                }
                if (buffer.size() >= kop + lengte) {
                    const int opcode = buffer.at(0) & 0x0f;
                    const QByteArray inhoud = buffer.mid(kop, lengte);
                    buffer.remove(0, kop + lengte);
                    return {opcode, inhoud};
                }
            }
            if (s.state() != QAbstractSocket::ConnectedState)
                return {0, {}};
            const qint64 rest = ms - klok.elapsed();
            if (rest <= 0)
                return {-1, {}};
            if (!blokkeren)
                QTest::qWait(5);
            else if (!s.waitForReadyRead(int(rest)))
                continue;
            buffer += s.readAll();
        }
    }

    // The next text message, pings and all else passed over.
    QByteArray Tekst(int ms = 5000)
    {
        QElapsedTimer klok;
        klok.start();
        while (klok.elapsed() < ms) {
            const auto [opcode, inhoud] = Frame(int(ms - klok.elapsed()));
            if (opcode == 1)
                return inhoud;
            if (opcode <= 0)
                return {};
        }
        return {};
    }

    // A text message, masked as a client must.
    void Stuur(const QByteArray &tekst)
    {
        s.write(Clientframe(1, tekst));
        s.flush();
    }
};

} // namespace Webklant
