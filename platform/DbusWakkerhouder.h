#pragma once

// The desktop's screen saver service on the session bus, org.freedesktop.ScreenSaver,
// answered by most Linux desktops: Inhibit gives a cookie, UnInhibit with that cookie
// gives the request back.
//
// The calls never wait for an answer, so a slow or hung service cannot hold up the
// clock; a request given back before its cookie has come is given back when it comes.
// Without a session bus or a service, the first request that fails says so in one line
// on standard error, and the clock runs on. Each Houd asks again, so a service that
// comes later is found.

#include "engine/Wakkerhouder.h"

#include <QDBusConnection>
#include <QObject>

class QDBusPendingCallWatcher;

#include <memory>
#include <optional>
#include <vector>

class DbusWakkerhouder final : public QObject, public Wakkerhouder
{
public:
    // The session bus, connected to at the first request.
    DbusWakkerhouder();
    explicit DbusWakkerhouder(const QDBusConnection &bus);
    // Gives back what is still held, and waits for the answers on their way, so that no
    // request outlives the program.
    ~DbusWakkerhouder() override;

    void Houd() override;
    void LaatLos() override;

private:
    struct Verzoek;
    struct Onderweg {
        std::shared_ptr<Verzoek> verzoek;
        QDBusPendingCallWatcher *oproep;
        bool aanvraag; // Inhibit, or else UnInhibit
        size_t pad;
    };
    void VraagAan(const std::shared_ptr<Verzoek> &verzoek, size_t pad);
    void GeefTerug(const std::shared_ptr<Verzoek> &verzoek);
    void Vergeet(QDBusPendingCallWatcher *oproep);
    void Meld(const QString &reden);
    QDBusConnection &Bus();

    std::optional<QDBusConnection> m_bus;
    // The request of the countdown that runs now, if any.
    std::shared_ptr<Verzoek> m_huidig;
    // Every call still on its way, the oldest first.
    std::vector<Onderweg> m_onderweg;
    bool m_gemeld = false;
};
