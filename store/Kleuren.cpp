// A colour choice: the colour dialog on the clicked swatch, and the chosen colour in its
// phase value, on the swatches, on the large display and in klok.ini.

#include "window/frmKlok01.h"

#include "engine/Getallen.h"
#include "store/Basrhrklok.h"
#include "window/Kleurkiezer.h"
#include "window/Kleurvlak.h"

#include <QMessageBox>

void frmKlok01::picKleur_Click(int Index)
{
    // Our dialog always tells a cancel apart from a choice, so there is no error flag
    // to set first. It opens on the swatch's own colour.
    cmdlgKleuren->Color = picKleur[Index]->Achtergrond();
    switch (cmdlgKleuren->ShowColor()) {
    case Kleurkiezer::Uitkomst::Geannuleerd:
        return;
    case Kleurkiezer::Uitkomst::Mislukt: {
        QMessageBox bericht(QMessageBox::Warning, windowTitle(),
                            Basrhrklok::LaadTekst(19).replace(u'|', u'\n'), QMessageBox::Ok, this);
        bericht.setTextFormat(Qt::PlainText);
        bericht.exec();
        return;
    }
    case Kleurkiezer::Uitkomst::Gekozen:
        break;
    }

    double *const waarden[] = {&Basrhrklok::KleurRonde, &Basrhrklok::KleurWaarschuw,
                               &Basrhrklok::KleurWissel};
    *waarden[Index] = cmdlgKleuren->Color;
    // The round colour whatever the phase; the clock gives the display its phase's colour
    // again the next time it sets one.
    ZetToonKleur(Basrhrklok::KleurRonde);
    for (int i = 0; i < 3; ++i)
        picKleur[i]->ZetAchtergrond(Getallen::RondAf32(*waarden[i]));
    // Written at once, so the choice outlives a crash or a power cut; a failed write is
    // told on standard error and the colour stays in use.
    Basrhrklok::SchrijfInstellingen(*this);
}
