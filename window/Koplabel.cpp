#include "window/Koplabel.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>

Koplabel::Koplabel(const QString &tekst, QWidget *parent) : QLabel(tekst, parent)
{
    // The label paints every pixel itself, so the panel is not painted under it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    VolgOuder();
}

void Koplabel::VolgOuder()
{
    if (m_ouder == parentWidget())
        return;
    if (m_ouder)
        m_ouder->removeEventFilter(this);
    m_ouder = parentWidget();
    if (m_ouder)
        m_ouder->installEventFilter(this);
    m_onder = QImage();
}

bool Koplabel::event(QEvent *event)
{
    if (event->type() == QEvent::ParentChange)
        VolgOuder();
    return QLabel::event(event);
}

bool Koplabel::eventFilter(QObject *object, QEvent *event)
{
    // The panel painted over all of the label's place: whatever it changed (its palette,
    // style, font, title, enabled or active state) shows there, so the picture is made
    // again. Its paints elsewhere (a button's hover, the line beside) leave it.
    if (object == m_ouder && event->type() == QEvent::Paint && !m_maakt &&
        static_cast<QPaintEvent *>(event)->region().boundingRect().contains(geometry()))
        m_onder = QImage();
    return QLabel::eventFilter(object, event);
}

void Koplabel::paintEvent(QPaintEvent *event)
{
    QWidget *ouder = parentWidget();
    if (!ouder) {
        QPainter schilder(this);
        for (const QRect &r : event->region())
            schilder.fillRect(r, palette().brush(backgroundRole()));
        schilder.end();
        QLabel::paintEvent(event);
        return;
    }
    const qreal verhouding = devicePixelRatioF();
    if (m_onder.isNull() || m_plek != geometry() || m_ouderMaat != ouder->size() ||
        m_verhouding != verhouding) {
        // The panel alone, its background and its own painting, at the label's place.
        m_onder = QImage(size() * verhouding, QImage::Format_ARGB32_Premultiplied);
        m_onder.setDevicePixelRatio(verhouding);
        m_onder.fill(Qt::transparent);
        m_maakt = true;
        ouder->render(&m_onder, QPoint(), QRegion(geometry()), QWidget::DrawWindowBackground);
        m_maakt = false;
        m_plek = geometry();
        m_ouderMaat = ouder->size();
        m_verhouding = verhouding;
        ++m_ondergronden;
    }
    QPainter schilder(this);
    schilder.setCompositionMode(QPainter::CompositionMode_Source);
    for (const QRect &r : event->region())
        schilder.drawImage(
            r, m_onder, QRectF(QPointF(r.topLeft()) * verhouding, QSizeF(r.size()) * verhouding));
    schilder.end();
    QLabel::paintEvent(event);
}
