// The round tick: one second off the round, the warning, and the hand-over to the
// changeover, to the break, or after the last round to the end of the evening.

#include "window/frmKlok01.h"

#include "engine/Avond.h"
#include "engine/Getallen.h"
#include "store/Basrhrklok.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

void frmKlok01::timKlok_Timer()
{
    m_maat.Tik(Nu());
    Tag = QStringLiteral("1");
    --Seconden;
    if (Seconden >= 0) {
        ZetToonTijd(Getallen::AftelTekst(Seconden));
        ToonNu();
    }

    // Exact comparison: the warning comes on the one tick whose minutes left equal the
    // warning time, so 2.5 warns at 02:30 and a passed warning time never warns.
    const double waarschuwTijd = Getallen::LeesGetal(txtKlok[1]->text());
    if (waarschuwTijd == static_cast<double>(Seconden) / 60.0) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        SignaalWaarschuwing();
        ZetToonKleur(Basrhrklok::KleurWaarschuw);
        m_gewaarschuwd = waarschuwTijd;
        QApplication::restoreOverrideCursor();
    }

    if (Seconden < 0) {
        timKlok->stop();
        QApplication::setOverrideCursor(Qt::WaitCursor);
        m_maat.NaSignaal(SignaalWissel());
        QApplication::restoreOverrideCursor();
        m_gewaarschuwd.reset();
        // The evening's settings as they stand when the round ends.
        const qint32 rondes = Avond::LeesAantal(txtAvond[0]->text());
        if (Avond::IsLaatsteRonde(Ronde, rondes)) {
            EindeVanDeAvond();
            return;
        }
        m_pauze = Avond::IsPauzeRonde(Ronde, Avond::LeesAantal(txtAvond[1]->text()), rondes);
        timWissel->start(int(m_maat.Wacht(Nu())));
        Tag = QStringLiteral("2");
        // The break counts down as a changeover of its own length.
        const QLineEdit *lengte = m_pauze ? txtAvond[2] : txtKlok[2];
        Seconden = Getallen::RondAf32(Getallen::LeesGetal(lengte->text()) * 60.0);
        ZetToonTijd(Getallen::AftelTekst(Seconden));
        ZetToonKleur(Basrhrklok::KleurWissel);
        ToonNu();
    } else if (timKlok->isActive()) {
        // The next tick on the beat, whatever this one and its signal took.
        timKlok->start(int(m_maat.Wacht(Nu())));
    }
}
