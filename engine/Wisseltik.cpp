// The changeover tick: one second off the changeover, and at its end the next round.

#include "window/frmKlok01.h"

#include "engine/Getallen.h"
#include "store/Basrhrklok.h"

#include <QApplication>
#include <QLabel>
#include <QTimer>

void frmKlok01::timWissel_Timer()
{
    Tag = QStringLiteral("2");
    --Seconden;
    if (Seconden >= 0) {
        // Every tick, so that a colour chosen during the changeover gives way again.
        ZetToonKleur(Basrhrklok::KleurWissel);
        ZetToonTijd(Getallen::AftelTekst(Seconden));
        lblToonTijd->repaint();
    }
    if (Seconden < 0) {
        timWissel->stop();
        QApplication::setOverrideCursor(Qt::WaitCursor);
        SignaalWissel();
        QApplication::restoreOverrideCursor();
        Seconden = -1;
        Tag = QStringLiteral("1");
        cmdStart_Click();
    }
}
