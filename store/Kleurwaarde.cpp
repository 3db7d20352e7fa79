#include "store/Kleurwaarde.h"

#include "engine/Getallen.h"

qint32 Kleurwaarde::UitTekst(QStringView tekst)
{
    // A value that is no colour (negative, beyond white, not a number at all) loads as
    // black, the same as a missing one: the swatches can only show real colours.
    const qint32 kleur = Getallen::RondAf32(Getallen::LeesGetal(tekst));
    return kleur >= 0 && kleur <= Wit ? kleur : 0;
}
