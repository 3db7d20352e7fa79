#include "platform/DbusWakkerhouder.h"

#include <QDBusError>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

#include <array>
#include <cstdio>

namespace
{

const QString Dienst = QStringLiteral("org.freedesktop.ScreenSaver");
// Most desktops answer on the first path; some older ones only on the second.
const std::array<QString, 2> Paden = {QStringLiteral("/org/freedesktop/ScreenSaver"),
                                      QStringLiteral("/ScreenSaver")};
const QString Naam = QStringLiteral("klok");
const QString Reden = QStringLiteral("De klok telt af");
// Long enough for a service that first has to be started, short enough that closing the
// program never hangs on a service that does not answer.
constexpr int Wachttijd = 3000; // ms

bool AnderPadHelpt(const QDBusError &fout)
{
    return fout.type() == QDBusError::UnknownObject || fout.type() == QDBusError::UnknownMethod ||
           fout.type() == QDBusError::UnknownInterface;
}

} // namespace

struct DbusWakkerhouder::Verzoek {
    size_t pad = 0;
    std::optional<uint> cookie;
    bool gewild = true; // false once given back, or to be given back when the cookie comes
};

DbusWakkerhouder::DbusWakkerhouder() = default;

DbusWakkerhouder::DbusWakkerhouder(const QDBusConnection &bus) : m_bus(bus) {}

DbusWakkerhouder::~DbusWakkerhouder()
{
    LaatLos();
    // Nothing reads the answers any more once the program ends: wait for them here, and
    // give back a cookie that comes only now. Waiting on the plain call, not its watcher,
    // keeps the handlers from running meanwhile. The list grows while it is gone through.
    for (size_t i = 0; i < m_onderweg.size(); ++i) {
        const Onderweg onderweg = m_onderweg[i];
        QDBusPendingCall oproep = *onderweg.oproep;
        oproep.waitForFinished();
        if (!onderweg.aanvraag || onderweg.verzoek->cookie)
            continue;
        const QDBusPendingReply<uint> antwoord = oproep;
        if (!antwoord.isError()) {
            onderweg.verzoek->pad = onderweg.pad;
            onderweg.verzoek->cookie = antwoord.value();
            GeefTerug(onderweg.verzoek);
        }
    }
}

QDBusConnection &DbusWakkerhouder::Bus()
{
    if (!m_bus)
        m_bus = QDBusConnection::sessionBus();
    return *m_bus;
}

void DbusWakkerhouder::Houd()
{
    if (m_huidig)
        return;
    m_huidig = std::make_shared<Verzoek>();
    if (!Bus().isConnected()) {
        const QString reden = Bus().lastError().message();
        Meld(reden.isEmpty() ? QStringLiteral("no session bus")
                             : QStringLiteral("no session bus (%1)").arg(reden));
        return;
    }
    VraagAan(m_huidig, 0);
}

void DbusWakkerhouder::LaatLos()
{
    if (!m_huidig)
        return;
    const std::shared_ptr<Verzoek> verzoek = std::exchange(m_huidig, nullptr);
    verzoek->gewild = false;
    if (verzoek->cookie)
        GeefTerug(verzoek);
}

void DbusWakkerhouder::VraagAan(const std::shared_ptr<Verzoek> &verzoek, size_t pad)
{
    QDBusMessage aanvraag =
        QDBusMessage::createMethodCall(Dienst, Paden[pad], Dienst, QStringLiteral("Inhibit"));
    aanvraag << Naam << Reden;
    auto *oproep = new QDBusPendingCallWatcher(Bus().asyncCall(aanvraag, Wachttijd), this);
    m_onderweg.push_back({verzoek, oproep, true, pad});
    connect(oproep, &QDBusPendingCallWatcher::finished, this,
            [this, verzoek, pad](QDBusPendingCallWatcher *oproep) {
                Vergeet(oproep);
                const QDBusPendingReply<uint> antwoord = *oproep;
                if (antwoord.isError()) {
                    if (pad + 1 < Paden.size() && AnderPadHelpt(antwoord.error())) {
                        if (verzoek->gewild)
                            VraagAan(verzoek, pad + 1);
                        return;
                    }
                    Meld(antwoord.error().message());
                    return;
                }
                verzoek->pad = pad;
                verzoek->cookie = antwoord.value();
                if (!verzoek->gewild)
                    GeefTerug(verzoek);
            });
}

void DbusWakkerhouder::GeefTerug(const std::shared_ptr<Verzoek> &verzoek)
{
    QDBusMessage teruggave = QDBusMessage::createMethodCall(Dienst, Paden[verzoek->pad], Dienst,
                                                            QStringLiteral("UnInhibit"));
    teruggave << *verzoek->cookie;
    auto *oproep = new QDBusPendingCallWatcher(Bus().asyncCall(teruggave, Wachttijd), this);
    m_onderweg.push_back({verzoek, oproep, false, verzoek->pad});
    connect(oproep, &QDBusPendingCallWatcher::finished, this,
            [this](QDBusPendingCallWatcher *oproep) { Vergeet(oproep); });
}

void DbusWakkerhouder::Vergeet(QDBusPendingCallWatcher *oproep)
{
    std::erase_if(m_onderweg, [oproep](const Onderweg &o) { return o.oproep == oproep; });
    oproep->deleteLater();
}

void DbusWakkerhouder::Meld(const QString &reden)
{
    if (m_gemeld)
        return;
    m_gemeld = true;
    // Built whole and written in one call, so the line cannot interleave with others.
    const QByteArray regel =
        QStringLiteral("klok: cannot keep the screen awake: %1\n").arg(reden).toLocal8Bit();
    std::fwrite(regel.constData(), 1, size_t(regel.size()), stderr);
    std::fflush(stderr);
}
