#include "window/Kleurkiezer.h"

#include "store/Kleurwaarde.h"

#include <QColorDialog>

Kleurkiezer::Uitkomst SysteemKleurkiezer::ShowColor()
{
    // A new dialog each time, so it opens on Color and not on what was last chosen.
    // exec() runs a nested event loop: the window's timers tick on behind the dialog.
    QColorDialog dialoog(Kleurwaarde::NaarQColor(Color), &m_venster);
    if (dialoog.exec() != QDialog::Accepted)
        return Uitkomst::Geannuleerd;
    // Qt's own dialog always has a colour; a platform dialog behind it might accept
    // without one, and that is no colour to take over.
    const QColor kleur = dialoog.selectedColor();
    if (!kleur.isValid())
        return Uitkomst::Mislukt;
    Color = Kleurwaarde::VanQColor(kleur);
    return Uitkomst::Gekozen;
}
