#pragma once

// What the large display has really put on the screen. A label paints when the event
// loop comes round to it, unless it is repainted at once, so its text alone does not
// say what the operator sees; its paint events do.

#include "store/Kleurwaarde.h"

#include <QEvent>
#include <QLabel>
#include <QPaintEvent>

class Getekend final : public QObject
{
public:
    explicit Getekend(QLabel *label) : m_label(label) { label->installEventFilter(this); }

    int keren = 0;     // paint events so far
    QString tekst;     // the text the last one drew
    qint32 kleur = -1; // and its colour, a colour value; -1 before the first
    QRegion gebied;    // and the part of the label it painted

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (object == m_label && event->type() == QEvent::Paint) {
            ++keren;
            tekst = m_label->text();
            kleur = Kleurwaarde::VanQColor(m_label->palette().color(m_label->foregroundRole()));
            gebied = static_cast<QPaintEvent *>(event)->region();
        }
        return false;
    }

private:
    QLabel *m_label;
};
