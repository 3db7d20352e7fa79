// The list-building step of the first activation: the lists of allowed values, the
// range of each picker, and each picker placed on the entry that its box already holds.

#include "window/frmKlok01.h"

#include "settings_panel/Kiezers.h"
#include "settings_panel/Stapper.h"

#include <QLineEdit>

namespace
{

// A picker's range fits its list, with room for a step past either end; then, when the
// box's text is in the list, the picker moves to that entry. That move runs the picker's
// change handling, which writes the list's own text into the box ("07" becomes "7").
// A text that is in no list stays as it is, with the picker on the first entry.
void Richt(Stapper *vscr, const QStringList &lst, const QLineEdit *txt,
           Kiezers::Vergelijking vergelijking)
{
    vscr->setMaximum(int(lst.size()) + 2);
    if (const auto index = Kiezers::Zoek(lst, txt->text(), vergelijking))
        vscr->setValue(*index);
}

} // namespace

void frmKlok01::VulLijsten()
{
    using enum Kiezers::Vergelijking;

    lstHoogte = Kiezers::Vul(Kiezers::Hoogte);
    Richt(vscrHoogte, lstHoogte, txtHoogte, Tekst);
    lstDuur = Kiezers::Vul(Kiezers::Duur);
    Richt(vscrDuur, lstDuur, txtDuur, Tekst);
    lstHerhaal = Kiezers::Vul(Kiezers::Herhaal);
    Richt(vscrHerhaal, lstHerhaal, txtHerhaal, Tekst);
    for (int i = 2; i >= 0; --i) {
        lstKlok[i] = Kiezers::Vul(Kiezers::Klok[i]);
        Richt(vscrKlok[i], lstKlok[i], txtKlok[i], Getal);
    }
    Richt(vscrHoogteWissel, lstHoogte, txtHoogteWissel, Tekst);
    Richt(vscrDuurWissel, lstDuur, txtDuurWissel, Tekst);
    // The changeover signal starts at five tones at every start, whatever was stored.
    txtHerhaalWissel->setText(QStringLiteral("5"));
    Richt(vscrHerhaalWissel, lstHerhaal, txtHerhaalWissel, Tekst);
    // The evening's settings match as the clock times do.
    for (int i = 0; i < 3; ++i) {
        lstAvond[i] = Kiezers::Vul(Kiezers::Avond[i]);
        Richt(vscrAvond[i], lstAvond[i], txtAvond[i], Getal);
    }
}
