// The warning signal and the changeover signal, and their try buttons.

#include "window/frmKlok01.h"

#include "engine/Getallen.h"
#include "engine/Toongever.h"

#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace
{
// The longest tone a duration box can ask for in plain digits. A longer one can only
// come from an exponent ("9E9"), and must not hold the window for days.
constexpr qint32 LangsteToon = 9999;
} // namespace

qint64 frmKlok01::Signaal(QLineEdit *herhaal, QLineEdit *hoogte, QLineEdit *duur)
{
    qint64 lengte = 0;
    const int aantal = Getallen::RondAf16(Getallen::LeesGetal(herhaal->text()));
    for (int i = 1; i <= aantal; ++i) {
        // Read before every tone: a value typed while the signal sounds counts.
        const qint32 toonhoogte = Getallen::RondAf32(Getallen::LeesGetal(hoogte->text()));
        const qint32 toonduur =
            std::min(Getallen::RondAf32(Getallen::LeesGetal(duur->text())), LangsteToon);
        Q_EMIT ToonKlinkt(toonhoogte, toonduur);
        m_toongever.Toon(toonhoogte, toonduur);
        // A tone takes its time whether it is heard or not; one of no length takes none.
        lengte += std::max(toonduur, 0);
    }
    return lengte;
}

qint64 frmKlok01::SignaalLengte(const QLineEdit *herhaal, const QLineEdit *duur)
{
    // As Signaal adds it up, tone by tone.
    const qint64 aantal =
        std::max<qint16>(Getallen::RondAf16(Getallen::LeesGetal(herhaal->text())), 0);
    const qint32 toonduur =
        std::min(Getallen::RondAf32(Getallen::LeesGetal(duur->text())), LangsteToon);
    return aantal * std::max(toonduur, 0);
}

qint64 frmKlok01::SignaalWaarschuwing()
{
    return Signaal(txtHerhaal, txtHoogte, txtDuur);
}

qint64 frmKlok01::SignaalWissel()
{
    return Signaal(txtHerhaalWissel, txtHoogteWissel, txtDuurWissel);
}

void frmKlok01::ProbeerSignaal(qint64 (frmKlok01::*signaal)())
{
    // While a countdown runs Start is disabled and cannot take the focus; the signal
    // sounds all the same.
    if (cmdStart->isEnabled())
        cmdStart->setFocus();
    (this->*signaal)();
}

void frmKlok01::cmdProbeer_Click()
{
    ProbeerSignaal(&frmKlok01::SignaalWaarschuwing);
}

void frmKlok01::cmdProbeerWissel_Click()
{
    ProbeerSignaal(&frmKlok01::SignaalWissel);
}
