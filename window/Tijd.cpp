// The time of day in the large display while the clock is idle, and in the header.

#include "window/frmKlok01.h"

#include <QLabel>

void frmKlok01::timActueleTijd_Timer()
{
    ZetToonTijd(TijdVanDeDag());
}

void frmKlok01::timVandaag_Timer()
{
    lblVandaag[1]->setText(TijdVanDeDag());
    PubliceerStraks();
}
