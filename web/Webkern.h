#pragma once

// The web server itself, on the server's thread (see Webserver.h): Qt's HTTP server for
// the page and the state, Qt's WebSocket server for the pages that follow the clock, and
// around them the bounds of Webgrenzen on every connection.

#include "web/Grendel.h"
#include "web/Paginabericht.h"
#include "web/Pincode.h"
#include "web/Tempo.h"
#include "web/Webadres.h"

#include <QAbstractHttpServer>
#include <QByteArray>
#include <QElapsedTimer>
#include <QPointer>
#include <QTcpServer>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QTcpSocket;
class QTimer;
class QWebSocket;
class Webkern;

// The listening socket: each connection is weighed before Qt's HTTP server sees it.
class Webpoort : public QTcpServer
{
public:
    explicit Webpoort(Webkern &kern) : m_kern(kern) {}

protected:
    void incomingConnection(qintptr handle) override;

private:
    Webkern &m_kern;
};

class Webkern : public QAbstractHttpServer
{
    Q_OBJECT
public:
    struct Instelling {
        Webadres waar;
        std::optional<Pincode> code;
        QStringList opdrachten;
        QByteArray stand; // the state to begin with, as JSON
        Webgrenzen::Tijden tijden;
    };
    // `opdracht` is called on this thread for each command of a page with the code.
    Webkern(Instelling instelling, std::function<void(Webopdracht)> opdracht);
    ~Webkern() override;

    // Listens; the port, or 0 with the reason in *fout.
    quint16 Luister(QString *fout);

    // A new state, as JSON, to every page; a tone, to those that asked for sound.
    void Stand(const QByteArray &json);
    void Toon(const QByteArray &bericht);

    // A connection weighed: the socket for Qt's HTTP server, or nothing when it is one
    // too many.
    QTcpSocket *NieuweVerbinding(Webpoort &poort, qintptr handle);

protected:
    bool handleRequest(const QHttpServerRequest &verzoek, QTcpSocket *socket) override;
    void missingHandler(const QHttpServerRequest &verzoek, QTcpSocket *socket) override;

private:
    struct Kijker {
        std::unique_ptr<QWebSocket> ws;
        QPointer<QTcpSocket> tcp;
        QString adres;
        bool eigen = false;   // the page came from this clock
        bool geluid = false;  // it asked for each tone
        bool bevoegd = false; // it gave the code
        bool weg = false;
        qint64 levend = 0; // when it last answered a ping
        Tempo tempo{Webgrenzen::BerichtenPerSeconde};
    };

    void NieuweKijkers();
    void Ontvang(Kijker &kijker, const QString &tekst);
    void Stuur(Kijker &kijker, const QByteArray &bericht);
    void StuurFrame(Kijker &kijker, const QByteArray &frame);
    void Allen(const QByteArray &bericht, bool alleenGeluid);
    void Sluit(Kijker &kijker, int code, const QString &reden);
    void Weg(Kijker &kijker);
    void Ruim();
    void Ping();
    void TelGelezen(QTcpSocket *socket);
    int Wachtenden(const QString *adres) const;
    qint64 Nu() const { return m_klok.elapsed(); }

    Instelling m_instelling;
    std::function<void(Webopdracht)> m_opdracht;
    Webpoort *m_poort = nullptr;
    QElapsedTimer m_klok;
    std::vector<std::unique_ptr<Kijker>> m_kijkers;
    bool m_ruimGepland = false;
    Grendel m_grendel;
    QByteArray m_stand;
    QTimer *m_hartslag = nullptr;
    QTimer *m_ping = nullptr;
    QByteArray m_pagina, m_script, m_stijl, m_pictogram;
};
