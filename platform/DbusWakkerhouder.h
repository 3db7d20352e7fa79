#pragma once

// The desktop's screen saver service on the session bus, org.freedesktop.ScreenSaver,
// answered by most Linux desktops: Inhibit gives a cookie, UnInhibit with that cookie
// gives the request back.
//
// The calls never hold up the clock: the answers come when they come, however late, and
// a request given back before its cookie has come is given back as soon as it comes. A
// cookie is given back to the very service that gave it, by its unique name on the bus.
// When that service goes away or another takes its name, its cookie means nothing any
// more: it is forgotten (and given back to the old one, should it still be there), and
// while the clock still wants the screen awake the new service is asked. Without a
// session bus or a service, the first request that fails says so in one line on standard
// error, and the clock runs on; a service that comes later is found.

#include "engine/Wakkerhouder.h"

#include <QDBusConnection>
#include <QObject>

class QDBusPendingCallWatcher;
class QDBusServiceWatcher;

#include <memory>
#include <optional>
#include <vector>

class DbusWakkerhouder final : public QObject, public Wakkerhouder
{
public:
    // The session bus, connected to at the first request.
    DbusWakkerhouder();
    explicit DbusWakkerhouder(const QDBusConnection &bus);
    // Gives back what is still held, and waits up to three seconds for the answers on
    // their way, giving back a cookie that comes meanwhile, so that no request outlives
    // the program.
    ~DbusWakkerhouder() override;

    void Houd() override;
    void LaatLos() override;

private:
    struct Verzoek;
    struct Onderweg {
        std::shared_ptr<Verzoek> verzoek;
        QDBusPendingCallWatcher *oproep;
    };
    void VraagAan(const std::shared_ptr<Verzoek> &verzoek, size_t pad);
    void GeefTerug(const std::shared_ptr<Verzoek> &verzoek);
    void EigenaarGewisseld(const QString &oud, const QString &nieuw);
    void Vergeet(QDBusPendingCallWatcher *oproep);
    void Meld(const QString &reden);
    QDBusConnection &Bus();

    std::optional<QDBusConnection> m_bus;
    QDBusServiceWatcher *m_wachter = nullptr;
    // The unique name that owns the service now, once a change of owner has been seen.
    std::optional<QString> m_eigenaar;
    // The request of the countdown that runs now, if any.
    std::shared_ptr<Verzoek> m_huidig;
    // Every call still on its way, the oldest first.
    std::vector<Onderweg> m_onderweg;
    bool m_gemeld = false;
};
