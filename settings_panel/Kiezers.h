#pragma once

#include <QString>

namespace Kiezers
{

// The caption of the warning-signal panel for a warning time: every run of three
// blanks in the panel's text, scanning from the start, becomes one blank, the trimmed
// warning time and one blank.
QString GeluidKop(const QString &kopTekst, const QString &waarschuwTijd);

} // namespace Kiezers
