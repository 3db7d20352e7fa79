#pragma once

// The clock in the network: a small web server inside the program that serves a page
// showing what the large display shows, to any browser on the club's network. The page
// follows the clock over a WebSocket: every change of the published state, every tone as
// it begins. With a code in klok.ini a page may also start, pause and stop the clock, and
// add or take off a minute.
//
// The server runs on a thread of its own, so that neither a page nor a flood of
// connections ever holds the window's thread, and so that what the window publishes
// leaves at once even while the window's thread is held by a sounding signal. This
// object lives on the window's thread: it hands each state and tone to the server's
// thread as it comes, and brings each command back to the window's thread.

#include "web/Paginabericht.h"
#include "web/Webadres.h"
#include "web/Webgrenzen.h"
#include "window/Weergave.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

class Webkern;

class Webserver : public QObject
{
    Q_OBJECT
public:
    explicit Webserver(QObject *ouder = nullptr);
    ~Webserver() override;

    // Listens at the address (port 0: any free port). The code allows control when it is a
    // valid one (see Pincode); the commands are those a page may give then. False, with
    // the reason in Fout(), when the port cannot be had.
    bool Start(const Webadres &waar, const QString &pincode, const QStringList &opdrachten,
               const Webgrenzen::Tijden &tijden = {});
    void Stop();

    bool Loopt() const;
    // Where it listens, the port as it turned out.
    Webadres Waar() const { return m_waar; }
    // The addresses a browser on the network can open now.
    QStringList Adressen() const;
    // Whether a page may control the clock, with the code.
    bool Bediening() const { return m_bediening; }
    // Why the last Start failed.
    QString Fout() const { return m_fout; }

public Q_SLOTS:
    // The display's state, to every page at once.
    void Publiceer(const Weergave &weergave);
    // A tone begins, to every page that asked for sound.
    void Toon(qint32 hoogte, qint32 duur);

Q_SIGNALS:
    // A page with the code gave a command, with the text of a message to the room (empty
    // for any other); emitted on this object's thread.
    void Opdracht(Webopdracht opdracht, const QString &tekst);

private:
    // The server and its thread.
    std::unique_ptr<Webkern> m_kern;
    Webadres m_waar;
    bool m_bediening = false;
    QString m_fout;
    QByteArray m_stand;
};
