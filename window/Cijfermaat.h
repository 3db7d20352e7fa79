#pragma once

// The face and the size of the large display's digits: the part of the layout step that
// has to measure text. The display grows by the rule of Indeling::Groeien, with the label
// measured as it will be drawn wherever that decides the size kept.

#include "window/Indeling.h"

#include <QFont>

#include <span>

class QLabel;

namespace Cijfermaat
{

// The faces tried for the digits, best first. Windows has its own faces and none of the
// free desktops' ones; there every face of the list is one that Windows itself ships.
#ifdef Q_OS_WIN
inline constexpr const char *Voorkeur[] = {"Tahoma", "Segoe UI", "Verdana", "Arial"};
#else
inline constexpr const char *Voorkeur[] = {
    "Tahoma", "DejaVu Sans", "Segoe UI", "Noto Sans", "Liberation Sans", "Arial", "Helvetica"};
#endif

// The face of the large display in a size: the first face of the list that the system
// really has (a substitute named after a missing family does not count) and whose
// digits share one width; otherwise the platform's own sans face, whatever its digits.
QFont Letter(qreal punten, std::span<const char *const> voorkeur = Voorkeur);

// Grows the label's text from the size of `letter` against a window `vensterPixels` wide
// (its outer width) and leaves the label in the size kept, sized to its text.
Indeling::Groei Groei(QLabel *label, const QFont &letter, int vensterPixels);

} // namespace Cijfermaat
