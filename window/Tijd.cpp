// The time of day in the large display while the clock is idle, and in the header.

#include "window/frmKlok01.h"

#include <QLabel>
#include <QTimer>

void frmKlok01::timActueleTijd_Timer()
{
    // The evening's start time has come: the display is the first round's.
    if (AanvangTik())
        return;
    ZetToonTijd(TijdVanDeDag());
    VandaagMee();
    VandaagMeeKlaar();
}

void frmKlok01::timVandaag_Timer()
{
    lblVandaag[1]->setText(TijdVanDeDag());
    PubliceerStraks();
}

void frmKlok01::VandaagMee()
{
    // Two timers of a second each at their own moment wake the program twice a second,
    // each time with a paint and a flush of its own.
    if (timVandaag->isActive())
        lblVandaag[1]->setText(TijdVanDeDag());
}

void frmKlok01::VandaagMeeKlaar()
{
    // Started after the tick's work: the display's next tick, due a second after this
    // one was due, comes before it.
    if (timVandaag->isActive())
        timVandaag->start();
}
