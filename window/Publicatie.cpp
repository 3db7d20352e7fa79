// What the large display shows, published to the views that follow it.

#include "window/frmKlok01.h"

#include "engine/Getallen.h"
#include "store/Basrhrklok.h"
#include "window/Tijdbron.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

using Basrhrklok::LaadTekst;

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
    w.ronde = Ronde;
    w.rondes = Avond::LeesAantal(txtAvond[0]->text());
    w.pauze = Tag == u"2" && m_pauze;
    if (w.stand != Weergave::Stand::Tijd && Ronde > 0)
        if (const auto rest = Avond::SecondenTotEinde(Verloop()))
            w.einde = Avond::Tijdstip(m_tijdbron.Nu().time(), *rest);
    if (m_aanvang && w.stand == Weergave::Stand::Tijd) {
        w.aanvang = m_aanvang->time().toString(QStringLiteral("HH:mm"));
        w.nog = Avond::Nog(m_tijdbron.Nu().msecsTo(*m_aanvang));
    }
    w.bericht = m_bericht;
    // One reading of the evening for every view: the status line, and the state in words.
    const Avond::Status status = Avondstand(w);
    w.status = Avond::Statusregel(status);
    Avond::Zaalregels zaal = Avond::Zaalstand(status);
    w.woord = std::move(zaal.woord);
    w.toelichting = std::move(zaal.regel);
    return w;
}

Avond::Verloop frmKlok01::Verloop() const
{
    Avond::Verloop v;
    v.ronde = Ronde;
    v.deel = Tag != u"2" ? Avond::Deel::Ronde : m_pauze ? Avond::Deel::Pauze : Avond::Deel::Wissel;
    v.rondes = Avond::LeesAantal(txtAvond[0]->text());
    v.pauzeNaRonde = Avond::LeesAantal(txtAvond[1]->text());
    // The lengths as the countdowns will load them.
    v.rondeSeconden = Getallen::RondetijdSeconden(txtKlok[0]->text());
    v.wisselSeconden = Getallen::RondAf32(Getallen::LeesGetal(txtKlok[2]->text()) * 60.0);
    v.pauzeSeconden = Getallen::RondAf32(Getallen::LeesGetal(txtAvond[2]->text()) * 60.0);
    v.waarschuwMinuten = Getallen::LeesGetal(txtKlok[1]->text());
    v.waarschuwSignaal = SignaalLengte(txtHerhaal, txtDuur);
    v.wisselSignaal = SignaalLengte(txtHerhaalWissel, txtDuurWissel);
    v.seconden = Seconden;
    // A round that Start could not load (its time is not a number) is still to come.
    if (v.deel == Avond::Deel::Ronde && Seconden < 0) {
        if (!v.rondeSeconden)
            v.rondes = 0;
        else
            v.seconden = *v.rondeSeconden;
    }
    return v;
}

Avond::Status frmKlok01::Avondstand(const Weergave &weergave) const
{
    Avond::Status s;
    switch (weergave.stand) {
    case Weergave::Stand::Tijd:
        s.stand = m_avondVoorbij ? Avond::Status::Stand::Voorbij : Avond::Status::Stand::Niets;
        break;
    case Weergave::Stand::Loopt:
        s.stand = Avond::Status::Stand::Loopt;
        break;
    case Weergave::Stand::Gepauzeerd:
        // Frozen digits are meant: the players are told so.
        s.stand = Avond::Status::Stand::Gepauzeerd;
        break;
    case Weergave::Stand::Gestopt:
        s.stand = Avond::Status::Stand::Gestopt;
        break;
    }
    s.ronde = weergave.ronde;
    s.rondes = weergave.rondes;
    s.deel = Tag != u"2"      ? Avond::Deel::Ronde
             : weergave.pauze ? Avond::Deel::Pauze
                              : Avond::Deel::Wissel;
    s.gewaarschuwd = m_gewaarschuwd;
    // A changeover or break ends when its countdown does, and the next round begins.
    if (s.deel != Avond::Deel::Ronde)
        s.tot = Avond::Tijdstip(m_tijdbron.Nu().time(), qint64(std::max<qint32>(Seconden, 0)) + 1);
    s.einde = weergave.einde;
    if (m_rondetijdFout)
        s.fout = LaadTekst(71);
    s.aanvang = weergave.aanvang;
    s.nog = weergave.nog;
    return s;
}

void frmKlok01::Publiceer()
{
    // Published now: a publication asked for before is served by this one.
    m_publicatieGepland = false;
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
            if (m_publicatieGepland)
                Publiceer();
        },
        Qt::QueuedConnection);
}

void frmKlok01::ToonNu()
{
    VandaagMee();
    lblToonTijd->TekenNu();
    Publiceer();
    VandaagMeeKlaar();
}
