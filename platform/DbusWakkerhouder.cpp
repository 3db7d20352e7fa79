#include "platform/DbusWakkerhouder.h"

#include <QDBusError>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

#include <array>
#include <cstdio>
#include <limits>

namespace
{

const QString Dienst = QStringLiteral("org.freedesktop.ScreenSaver");
// Most desktops answer on the first path; some older ones only on the second.
const std::array<QString, 2> Paden = {QStringLiteral("/org/freedesktop/ScreenSaver"),
                                      QStringLiteral("/ScreenSaver")};
const QString Naam = QStringLiteral("klok");
const QString Reden = QStringLiteral("De klok telt af");
// An Inhibit waits for its answer as long as it takes: a call given up on would drop a
// cookie that comes later, and the service would hold the screen awake for good. The
// bus's own value for no time limit.
constexpr int GeenTijdslimiet = std::numeric_limits<int>::max();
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
    QString eigenaar;      // the unique name of the service that gave the cookie
    bool gewild = true;    // false once given back, or to be given back when the cookie comes
    bool gevraagd = false; // an Inhibit on its way
};

DbusWakkerhouder::DbusWakkerhouder() = default;

DbusWakkerhouder::DbusWakkerhouder(const QDBusConnection &bus) : m_bus(bus) {}

DbusWakkerhouder::~DbusWakkerhouder()
{
    LaatLos();
    // Nothing reads the answers once the program has ended: wait for them here, for as
    // long as closing may take, so that a cookie that comes only now is given back and
    // the calls that give back have left. The handlers run meanwhile and do just that;
    // the user's input waits.
    const QDeadlineTimer grens(Wachttijd);
    while (!m_onderweg.empty() && !grens.hasExpired()) {
        QEventLoop lus;
        for (const Onderweg &onderweg : m_onderweg)
            connect(onderweg.oproep, &QDBusPendingCallWatcher::finished, &lus, &QEventLoop::quit);
        QTimer::singleShot(int(grens.remainingTime()), &lus, &QEventLoop::quit);
        lus.exec(QEventLoop::ExcludeUserInputEvents);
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
    if (!m_wachter) {
        m_wachter =
            new QDBusServiceWatcher(Dienst, Bus(), QDBusServiceWatcher::WatchForOwnerChange, this);
        connect(m_wachter, &QDBusServiceWatcher::serviceOwnerChanged, this,
                [this](const QString &, const QString &oud, const QString &nieuw) {
                    EigenaarGewisseld(oud, nieuw);
                });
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
    verzoek->gevraagd = true;
    auto *oproep = new QDBusPendingCallWatcher(Bus().asyncCall(aanvraag, GeenTijdslimiet), this);
    m_onderweg.push_back({verzoek, oproep});
    connect(oproep, &QDBusPendingCallWatcher::finished, this,
            [this, verzoek, pad, eigenaarBijVragen = m_eigenaar](QDBusPendingCallWatcher *oproep) {
                Vergeet(oproep);
                verzoek->gevraagd = false;
                const QDBusPendingReply<uint> antwoord = *oproep;
                if (antwoord.isError()) {
                    if (pad + 1 < Paden.size() && AnderPadHelpt(antwoord.error())) {
                        if (verzoek->gewild)
                            VraagAan(verzoek, pad + 1);
                        return;
                    }
                    // The service went while it was asked, and another one has come since.
                    if (verzoek->gewild && m_eigenaar != eigenaarBijVragen && m_eigenaar &&
                        !m_eigenaar->isEmpty()) {
                        VraagAan(verzoek, 0);
                        return;
                    }
                    Meld(antwoord.error().message());
                    return;
                }
                verzoek->pad = pad;
                verzoek->cookie = antwoord.value();
                verzoek->eigenaar = antwoord.reply().service();
                if (!verzoek->gewild)
                    GeefTerug(verzoek);
                else if (m_eigenaar && *m_eigenaar != verzoek->eigenaar)
                    // Answered by a service that has lost the name since.
                    EigenaarGewisseld(verzoek->eigenaar, *m_eigenaar);
            });
}

void DbusWakkerhouder::EigenaarGewisseld(const QString &oud, const QString &nieuw)
{
    m_eigenaar = nieuw;
    if (!m_huidig)
        return;
    if (m_huidig->cookie) {
        if (m_huidig->eigenaar != oud)
            return;
        // The cookie was the old service's: a new one may have given that number to
        // another program. Back to the old one by its unique name, should it still run
        // without the name; a request of its own for the new one.
        const std::shared_ptr<Verzoek> vorig = std::exchange(m_huidig, std::make_shared<Verzoek>());
        vorig->gewild = false;
        GeefTerug(vorig);
    } else if (m_huidig->gevraagd) {
        return; // its answer, or its failure, decides
    }
    if (!nieuw.isEmpty())
        VraagAan(m_huidig, 0);
}

void DbusWakkerhouder::GeefTerug(const std::shared_ptr<Verzoek> &verzoek)
{
    const QString aan = verzoek->eigenaar.isEmpty() ? Dienst : verzoek->eigenaar;
    QDBusMessage teruggave = QDBusMessage::createMethodCall(aan, Paden[verzoek->pad], Dienst,
                                                            QStringLiteral("UnInhibit"));
    teruggave << *verzoek->cookie;
    auto *oproep = new QDBusPendingCallWatcher(Bus().asyncCall(teruggave, Wachttijd), this);
    m_onderweg.push_back({verzoek, oproep});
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
