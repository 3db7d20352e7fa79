// The change handling of the clock-time boxes.

#include "window/frmKlok01.h"

#include "settings_panel/Kiezers.h"
#include "store/Basrhrklok.h"

#include <QGroupBox>
#include <QLineEdit>

void frmKlok01::txtKlok_Change(int index)
{
    // Only the warning time shows elsewhere: in the caption of the warning-signal panel,
    // always rebuilt from the panel's own text.
    if (index != 1)
        return;
    fraGeLuid->setTitle(Kiezers::GeluidKop(Basrhrklok::LaadTekst(9), txtKlok[1]->text()));
}
