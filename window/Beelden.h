#pragma once

// The window's pictures from the resources. They are vector drawings, drawn at the size
// and pixel ratio of the screen they are shown on; a build without Qt Svg (Windows)
// carries them drawn to PNG at build time instead, twice as large as shown, and scales
// them down smoothly.

#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QString>

namespace Beelden
{

// The drawing `naam` ("kop.svg") at `grootte` in pixels on a screen of `pixelverhouding`.
QPixmap Beeld(const QString &naam, QSize grootte, qreal pixelverhouding);

// The program's icon at the sizes a desktop asks for.
QIcon Pictogram();

} // namespace Beelden
