#include "window/Kleurvlak.h"

#include "store/Kleurwaarde.h"

#include <QMouseEvent>

Kleurvlak::Kleurvlak(QWidget *parent) : QFrame(parent)
{
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    setCursor(Qt::PointingHandCursor);
    ZetAchtergrond(0);
}

void Kleurvlak::ZetAchtergrond(qint32 kleur)
{
    m_kleur = kleur;
    QPalette palet = palette();
    palet.setColor(QPalette::Window, Kleurwaarde::NaarQColor(kleur));
    setPalette(palet);
}

void Kleurvlak::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT geklikt();
    QFrame::mouseReleaseEvent(event);
}
