// What the large display shows, published to the views that follow it.

#include "window/frmKlok01.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>

Weergave frmKlok01::Stand() const
{
    Weergave w;
    w.tekst = lblToonTijd->text();
    w.kleur = ToonKleur();
    w.fase = Tag;
    // Read off the buttons, which the state table of the clock fixes: Pause is enabled
    // exactly while a countdown runs (also in the instant before its timer is switched
    // on), a paused countdown keeps Stop enabled, a stopped one does not.
    if (cmdPauze->isEnabled())
        w.stand = Weergave::Stand::Loopt;
    else if (!m_geactiveerd || timActueleTijd->isActive())
        w.stand = Weergave::Stand::Tijd;
    else if (cmdStop->isEnabled())
        w.stand = Weergave::Stand::Gepauzeerd;
    else
        w.stand = Weergave::Stand::Gestopt;
    w.datum = lblVandaag[0]->text();
    w.tijd = lblVandaag[1]->text();
    w.status = Statusregel(w);
    return w;
}

QString frmKlok01::Statusregel(const Weergave &weergave) const
{
    // Frozen digits are meant: the players are told so.
    if (weergave.stand == Weergave::Stand::Gepauzeerd)
        return QStringLiteral("Gepauzeerd");
    return {};
}

void frmKlok01::Publiceer()
{
    Weergave nu = Stand();
    if (nu == m_weergave)
        return;
    m_weergave = std::move(nu);
    Q_EMIT WeergaveGewijzigd(m_weergave);
}

void frmKlok01::PubliceerStraks()
{
    // Several changes in one handler (a text, then a colour) reach the views as one.
    if (m_publicatieGepland)
        return;
    m_publicatieGepland = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_publicatieGepland = false;
            Publiceer();
        },
        Qt::QueuedConnection);
}

void frmKlok01::ToonNu()
{
    lblToonTijd->TekenNu();
    Publiceer();
}
