// Start: begins a round, resumes a paused round or changeover, and starts the next
// round at the end of a changeover.

#include "window/frmKlok01.h"

#include "engine/Getallen.h"
#include "store/Basrhrklok.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <chrono>
#include <utility>

qint64 frmKlok01::Nu()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

int frmKlok01::EersteWacht()
{
    const bool opDeMaat = std::exchange(m_opDeMaat, false);
    return int(opDeMaat ? m_maat.Wacht(Nu()) : m_maat.Begin(Nu()));
}

void frmKlok01::cmdStart_Click()
{
    const bool ronde = Tag == u"0" || Tag == u"1";
    // A Start before the evening's start time begins now, and the wait is over.
    StopAanvang();

    // The round time is read before anything is switched: when it is not a number the
    // clock stays as it was and the operator is taken to the box to correct it.
    std::optional<qint32> rondetijd;
    if (ronde && Seconden < 0) {
        rondetijd = Getallen::RondetijdSeconden(txtKlok[0]->text());
        if (!rondetijd) {
            // At the end of a changeover nothing runs any more: Start must be pressable.
            // The status line tells why nothing started.
            m_rondetijdFout = true;
            m_opDeMaat = false;
            cmdStart->setEnabled(true);
            cmdPauze->setEnabled(false);
            HoudSchermWakker(false);
            txtKlok[0]->setFocus();
            txtKlok[0]->selectAll();
            PubliceerStraks();
            return;
        }
    }

    m_rondetijdFout = false;
    // The first Start of the evening, also the first after its last round, begins round 1.
    if (ronde && Ronde == 0) {
        Ronde = 1;
        m_avondVoorbij = false;
    }

    timActueleTijd->stop();
    HoudSchermWakker(true);
    cmdStart->setEnabled(false);
    cmdPauze->setEnabled(true);
    cmdStop->setEnabled(true);
    if (ronde) {
        ZetToonKleur(Basrhrklok::KleurRonde);
        if (rondetijd) {
            Seconden = *rondetijd;
            m_gewaarschuwd.reset();
            // A round begins: the room may be told it is the last.
            if (Avond::IsLaatsteRonde(Ronde, Avond::LeesAantal(txtAvond[0]->text())))
                BerichtLaatsteRonde();
        }
        ZetToonTijd(Getallen::AftelTekst(Seconden));
        ToonNu();
        timKlok->start(EersteWacht());
    } else if (Tag == u"2") {
        ZetToonTijd(Getallen::AftelTekst(Seconden));
        ToonNu();
        timWissel->start(EersteWacht());
    }
    cmdPauze->setFocus();
}
