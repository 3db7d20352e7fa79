#include "window/Kleurvlak.h"

#include "store/Kleurwaarde.h"
#include "window/Drukknop.h"

#include <QKeyEvent>
#include <QPainter>

Kleurvlak::Kleurvlak(QWidget *parent) : QAbstractButton(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    ZetAchtergrond(0);
}

void Kleurvlak::ZetAchtergrond(qint32 kleur)
{
    m_kleur = kleur;
    update();
}

void Kleurvlak::paintEvent(QPaintEvent *)
{
    QPainter schilder(this);
    const QRect vlak = rect();
    schilder.fillRect(vlak, Kleurwaarde::NaarQColor(m_kleur));
    schilder.setPen(palette().color(QPalette::WindowText));
    schilder.drawRect(vlak.adjusted(0, 0, -1, -1));
    if (hasFocus()) {
        // Black dashes on white: the focus shows on every colour a swatch can have.
        const QRect focus = vlak.adjusted(2, 2, -3, -3);
        schilder.setPen(QPen(Qt::white, 1));
        schilder.drawRect(focus);
        schilder.setPen(QPen(Qt::black, 1, Qt::DashLine));
        schilder.drawRect(focus);
    }
}

void Kleurvlak::keyPressEvent(QKeyEvent *event)
{
    // Space is the button's own key; Enter presses it as well, as it does a push button.
    if (IsDruktoets(*event)) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}
