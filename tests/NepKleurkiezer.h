#pragma once

// A colour dialog that shows nothing: it answers with the outcome and colour the test
// sets, and records the colour it was opened on each time.

#include "window/Kleurkiezer.h"

#include <functional>
#include <vector>

class NepKleurkiezer final : public Kleurkiezer
{
public:
    Uitkomst ShowColor() override
    {
        geopend.push_back(Color);
        if (tijdensOpen)
            tijdensOpen();
        // Color changes whatever the outcome: only after a choice may the window use it.
        Color = kleur;
        return uitkomst;
    }

    Uitkomst uitkomst = Uitkomst::Gekozen;
    qint32 kleur = 0;
    std::vector<qint32> geopend;
    // Runs while the dialog is open, as the event loop of a modal dialog would.
    std::function<void()> tijdensOpen;
};
