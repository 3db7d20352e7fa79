// The changeover tick: one second off the changeover, and at its end the next round.

#include "window/frmKlok01.h"

#include "engine/Getallen.h"
#include "store/Basrhrklok.h"

#include <QApplication>
#include <QLabel>
#include <QTimer>

void frmKlok01::timWissel_Timer()
{
    m_maat.Tik(Nu());
    Tag = QStringLiteral("2");
    --Seconden;
    if (Seconden >= 0) {
        // Every tick, so that a colour chosen during the changeover gives way again.
        ZetToonKleur(Basrhrklok::KleurWissel);
        ZetToonTijd(Getallen::AftelTekst(Seconden));
        ToonNu();
        timWissel->start(int(m_maat.Wacht(Nu())));
    }
    if (Seconden < 0) {
        timWissel->stop();
        QApplication::setOverrideCursor(Qt::WaitCursor);
        m_maat.NaSignaal(SignaalWissel());
        QApplication::restoreOverrideCursor();
        // The next round starts on the beat.
        m_opDeMaat = true;
        Seconden = -1;
        Tag = QStringLiteral("1");
        // The round that starts by itself is the evening's next.
        ++Ronde;
        m_pauze = false;
        cmdStart_Click();
    }
}
