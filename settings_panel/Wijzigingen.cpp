// The change handling of the pickers and of the clock-time boxes.

#include "window/frmKlok01.h"

#include "settings_panel/Kiezers.h"
#include "settings_panel/Stapper.h"
#include "store/Basrhrklok.h"

#include <QGroupBox>
#include <QLineEdit>

namespace
{

// A picker moved: its box gets the list's entry at the new index. A step past the last
// entry lands on the first and one before the first on the last, and so does any other
// index beyond either end. The move back into the list runs this handling anew, nested,
// and that run writes the entry; this one then writes the same entry again.
void Stap(Stapper *vscr, const QStringList &lst, QLineEdit *txt)
{
    const int aantal = int(lst.size());
    if (vscr->value() > aantal - 1)
        vscr->setValue(0);
    if (vscr->value() < 0)
        vscr->setValue(aantal - 1);
    // The lists stay empty until the first activation, when the pickers show.
    const int index = vscr->value();
    if (index >= 0 && index < aantal)
        txt->setText(lst[index]);
}

} // namespace

void frmKlok01::vscrKlok_Change(int index)
{
    Stap(vscrKlok[index], lstKlok[index], txtKlok[index]);
}

void frmKlok01::vscrDuur_Change()
{
    Stap(vscrDuur, lstDuur, txtDuur);
}

void frmKlok01::vscrHoogte_Change()
{
    Stap(vscrHoogte, lstHoogte, txtHoogte);
}

void frmKlok01::vscrHerhaal_Change()
{
    Stap(vscrHerhaal, lstHerhaal, txtHerhaal);
}

void frmKlok01::vscrDuurWissel_Change()
{
    Stap(vscrDuurWissel, lstDuur, txtDuurWissel);
}

void frmKlok01::vscrHoogteWissel_Change()
{
    Stap(vscrHoogteWissel, lstHoogte, txtHoogteWissel);
}

void frmKlok01::vscrHerhaalWissel_Change()
{
    Stap(vscrHerhaalWissel, lstHerhaal, txtHerhaalWissel);
}

void frmKlok01::vscrAvond_Change(int index)
{
    Stap(vscrAvond[index], lstAvond[index], txtAvond[index]);
}

void frmKlok01::txtKlok_Change(int index)
{
    // The round time and the warning time together tell whether a round warns at all.
    if (index != 2)
        ToonGeenWaarschuwing();
    // The warning time shows in the caption of the warning-signal panel too, always
    // rebuilt from the panel's own text.
    if (index != 1)
        return;
    fraGeLuid->setTitle(Kiezers::GeluidKop(Basrhrklok::LaadTekst(9), txtKlok[1]->text()));
}
