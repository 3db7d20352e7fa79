#pragma once

// The web server itself: Boost.Beast on Boost.Asio, on a thread of its own with its own
// io_context (see Webserver.h). The page and the state over HTTP, the pages that follow
// the clock over WebSockets, and around them the bounds of Webgrenzen on every
// connection, every address and everyone together.
//
// Beast and Asio stay inside Webkern.cpp: their headers take long to compile, and
// nothing outside needs them.

#include "web/Paginabericht.h"
#include "web/Pincode.h"
#include "web/Webadres.h"
#include "web/Webgrenzen.h"

#include <QByteArray>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class Webkern
{
public:
    struct Instelling {
        Webadres waar;
        std::optional<Pincode> code;
        QStringList opdrachten;
        QByteArray stand; // the state to begin with, as JSON
        Webgrenzen::Tijden tijden;
    };
    // `opdracht` is called on the server's thread for each command of a page with the code,
    // with the text of a message to the room (empty for any other command).
    using Opdracht = std::function<void(Webopdracht, const QString &)>;
    Webkern(Instelling instelling, Opdracht opdracht);
    // Every page is told that the clock stops; the server's thread has ended on return.
    ~Webkern();
    Webkern(const Webkern &) = delete;
    Webkern &operator=(const Webkern &) = delete;

    // Listens and starts the server's thread; the port, or 0 with the reason in *fout.
    quint16 Luister(QString *fout);

    // A new state, as JSON, to every page; a tone, to those that asked for sound. From
    // any thread: both are handed to the server's thread.
    void Stand(const QByteArray &json);
    void Toon(const QByteArray &bericht);

    struct Binnen;

private:
    std::unique_ptr<Binnen> d;
};
