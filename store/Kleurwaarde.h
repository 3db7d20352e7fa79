#pragma once

// Colour values as the settings file and the phase colours hold them:
// red + 256 * green + 65536 * blue, each component 0..255.

#include <QColor>

namespace Kleurwaarde
{

inline constexpr qint32 Wit = 0xFFFFFF;

inline QColor NaarQColor(qint32 waarde)
{
    return QColor(waarde & 0xFF, (waarde >> 8) & 0xFF, (waarde >> 16) & 0xFF);
}

inline qint32 VanQColor(const QColor &kleur)
{
    return kleur.red() + 256 * kleur.green() + 65536 * kleur.blue();
}

// A colour read from the settings file: rounded, and black when it is no colour value.
qint32 UitTekst(QStringView tekst);

} // namespace Kleurwaarde
