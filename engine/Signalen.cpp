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

void frmKlok01::Signaal(QLineEdit *herhaal, QLineEdit *hoogte, QLineEdit *duur)
{
    const int aantal = Getallen::RondAf16(Getallen::LeesGetal(herhaal->text()));
    for (int i = 1; i <= aantal; ++i) {
        // Read before every tone: a value typed while the signal sounds counts.
        const qint32 toonhoogte = Getallen::RondAf32(Getallen::LeesGetal(hoogte->text()));
        const qint32 toonduur = Getallen::RondAf32(Getallen::LeesGetal(duur->text()));
        m_toongever.Toon(toonhoogte, std::min(toonduur, LangsteToon));
    }
}

void frmKlok01::SignaalWaarschuwing()
{
    Signaal(txtHerhaal, txtHoogte, txtDuur);
}

void frmKlok01::SignaalWissel()
{
    Signaal(txtHerhaalWissel, txtHoogteWissel, txtDuurWissel);
}

void frmKlok01::ProbeerSignaal(void (frmKlok01::*signaal)())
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
