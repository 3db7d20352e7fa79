// Pause freezes the running countdown; Stop ends it at 00:00.

#include "window/frmKlok01.h"

#include "engine/Getallen.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>

void frmKlok01::cmdPauze_Click()
{
    if (Tag == u"0" || Tag == u"1")
        timKlok->stop();
    else if (Tag == u"2")
        timWissel->stop();
    HoudSchermWakker(false);
    cmdPauze->setEnabled(false);
    cmdStart->setEnabled(true);
    cmdStart->setFocus();
    // The digits stand still; the views say why.
    PubliceerStraks();
}

void frmKlok01::cmdStop_Click()
{
    // Waiting for the evening's start time, Stop calls the wait off; the clock stays idle.
    if (m_aanvang) {
        StopAanvang();
        cmdStart->setFocus();
        return;
    }
    timActueleTijd->stop();
    timWissel->stop();
    cmdStart->setEnabled(true);
    timKlok->stop();
    HoudSchermWakker(false);
    cmdPauze->setEnabled(false);
    cmdStop->setEnabled(false);
    Seconden = 0;
    m_rondetijdFout = false;
    ZetToonTijd(Getallen::AftelTekst(Seconden));
    ToonNu();
    cmdStart->setFocus();
}
