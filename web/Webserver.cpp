/*
 * Keeps the latest state as JSON and forwards it, with each tone, to a Webkern that exists only
 * between a successful Start and the next Stop.
 */
#include "web/Webserver.h"

#include "web/Pincode.h"
#include "web/Webkern.h"
#include "web/Webstand.h"

Webserver::Webserver(QObject *ouder) : QObject(ouder) {}

Webserver::~Webserver()
{
    Stop();
}

bool Webserver::Start(const Webadres &waar, const QString &pincode, const QStringList &opdrachten,
                      const Webgrenzen::Tijden &tijden)
{
    // The old server's thread must end and m_kern become null first, so a failed restart leaves
    // nothing running.
    Stop();
    m_fout.clear();
    Webkern::Instelling instelling{waar, Pincode::Uit(pincode), opdrachten, m_stand, tijden};
    m_bediening = instelling.code.has_value();
    // A command comes on the server's thread and is given on this one.
    auto kern = std::make_unique<Webkern>(
        std::move(instelling), [this](Webopdracht opdracht, const QString &tekst) {
            // The text is captured by value, since the reference may be gone when the queued call
            // runs.
            QMetaObject::invokeMethod(
                this, [this, opdracht, tekst] { Q_EMIT Opdracht(opdracht, tekst); },
                Qt::QueuedConnection);
        });
    const quint16 poort = kern->Luister(&m_fout);
    if (!poort)
        return false;
    m_kern = std::move(kern);
    m_waar = waar;
    // Port 0 becomes the port obtained, which Adressen needs.
    m_waar.poort = poort;
    return true;
}

void Webserver::Stop()
{
    m_kern.reset();
}

bool Webserver::Loopt() const
{
    return m_kern != nullptr;
}

QStringList Webserver::Adressen() const
{
    return m_kern ? Paginaadressen(m_waar, EigenAdressen()) : QStringList();
}

void Webserver::Publiceer(const Weergave &weergave)
{
    // Stored even while stopped, so the next Start begins with it.
    m_stand = Webstand::Json(weergave);
    if (m_kern)
        m_kern->Stand(m_stand);
}

void Webserver::Toon(qint32 hoogte, qint32 duur)
{
    if (m_kern)
        m_kern->Toon(Webstand::Toon(hoogte, duur));
}
