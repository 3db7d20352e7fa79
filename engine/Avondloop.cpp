// The evening's handlers: a minute more or less on the countdown, the round number set by
// the operator, and the end of the evening after its last round.

#include "window/frmKlok01.h"

#include "engine/Avond.h"
#include "engine/Getallen.h"
#include "store/Basrhrklok.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <algorithm>

bool frmKlok01::KanBijstellen() const
{
    // A countdown runs or is paused (Stop is enabled in both, and only then) and is
    // loaded: not a round whose time Start could not read.
    return cmdStop->isEnabled() && Seconden >= 0;
}

void frmKlok01::MinuutBij(int minuten)
{
    if (!KanBijstellen())
        return;
    // Only the counter changes: the timers and the beat of their ticks stay as they are.
    const qint32 voor = Seconden;
    Seconden = Avond::Bijgesteld(Seconden, minuten);
    ZetToonTijd(Getallen::AftelTekst(Seconden));
    ToonNu();
    if (Tag == u"2")
        return;

    // In a round the warning follows the minutes left, as the ticks would have given it.
    const double waarschuwTijd = Getallen::LeesGetal(txtKlok[1]->text());
    switch (Avond::NaBijstellen(waarschuwTijd, voor, Seconden)) {
    case Avond::Waarschuwing::Nu:
        QApplication::setOverrideCursor(Qt::WaitCursor);
        SignaalWaarschuwing();
        ZetToonKleur(Basrhrklok::KleurWaarschuw);
        m_gewaarschuwd = waarschuwTijd;
        QApplication::restoreOverrideCursor();
        ToonNu();
        break;
    case Avond::Waarschuwing::Terug:
        ZetToonKleur(Basrhrklok::KleurRonde);
        m_gewaarschuwd.reset();
        ToonNu();
        break;
    case Avond::Waarschuwing::Blijft:
        break;
    }
}

void frmKlok01::mnuMinuutErbij_Click()
{
    MinuutBij(1);
}

void frmKlok01::mnuMinuutEraf_Click()
{
    MinuutBij(-1);
}

void frmKlok01::mnuRondeEen_Click()
{
    // Only while the evening is under way: before its first Start the next is round 1.
    if (Ronde < 1)
        return;
    Ronde = 1;
    PubliceerStraks();
}

void frmKlok01::mnuRondeHoger_Click()
{
    if (Ronde < 1)
        return;
    Ronde = std::min(Ronde + 1, Avond::HoogsteRonde);
    PubliceerStraks();
}

void frmKlok01::mnuRondeLager_Click()
{
    if (Ronde < 1)
        return;
    Ronde = std::max(Ronde - 1, 1);
    PubliceerStraks();
}

void frmKlok01::EindeVanDeAvond()
{
    // Idle as after opening: the time of day in the round colour, only Start to press,
    // and the next Start begins round 1.
    Tag = QStringLiteral("0");
    Seconden = -1;
    Ronde = 0;
    m_pauze = false;
    m_gewaarschuwd.reset();
    m_avondVoorbij = true;
    BerichtNaDeAvond();
    HoudSchermWakker(false);
    cmdStart->setEnabled(true);
    cmdPauze->setEnabled(false);
    cmdStop->setEnabled(false);
    ZetToonKleur(Basrhrklok::KleurRonde);
    ZetToonTijd(TijdVanDeDag());
    timActueleTijd->start();
    ToonNu();
    cmdStart->setFocus();
}
