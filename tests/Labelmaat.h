#pragma once

// The width in pixels the display takes for a text in a font, measured on a label of its
// own so that the display is not touched. (The size hint: a label without a parent is a
// window, and adjustSize keeps a window within two thirds of the screen.)

#include <QFont>
#include <QLabel>
#include <QString>

inline int Breedte(const QFont &letter, const QString &tekst)
{
    QLabel label(tekst);
    label.setFont(letter);
    return label.sizeHint().width();
}

inline QFont Punten(QFont letter, double punten)
{
    letter.setPointSizeF(punten);
    return letter;
}
