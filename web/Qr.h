#pragma once

// A QR code of a text, black on white with the quiet zone around it that a reader needs,
// each module a square of so many pixels. A null image when the text does not fit one.

#include <QImage>
#include <QString>

QImage QrBeeld(const QString &tekst, int modulepixels);
