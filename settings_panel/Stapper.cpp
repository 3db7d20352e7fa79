#include "settings_panel/Stapper.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWheelEvent>

namespace
{

// One notch of an ordinary mouse wheel, in eighths of a degree.
constexpr int Inkeping = 120;

// A spin button to a screen reader: the value is the box's text, not the index into the
// list that the arrows move, and increasing gives the larger value (the upper arrow).
class StapperToegang final : public QAccessibleWidget
{
public:
    explicit StapperToegang(Stapper *stapper) : QAccessibleWidget(stapper, QAccessible::SpinBox) {}

    QString text(QAccessible::Text soort) const override
    {
        if (soort == QAccessible::Value) {
            const QLineEdit *vak = Stap()->Vak();
            return vak ? vak->text() : QString();
        }
        return QAccessibleWidget::text(soort);
    }

    QStringList actionNames() const override
    {
        return QAccessibleWidget::actionNames() << increaseAction() << decreaseAction();
    }

    void doAction(const QString &naam) override
    {
        if (naam == increaseAction())
            Stap()->triggerAction(QAbstractSlider::SliderSingleStepSub);
        else if (naam == decreaseAction())
            Stap()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        else
            QAccessibleWidget::doAction(naam);
    }

private:
    Stapper *Stap() const { return static_cast<Stapper *>(widget()); }
};

QAccessibleInterface *Toegang(const QString &klasse, QObject *object)
{
    if (klasse == QLatin1String("Stapper") && object && object->isWidgetType())
        return new StapperToegang(static_cast<Stapper *>(object));
    return nullptr;
}

} // namespace

Stapper::Stapper(QWidget *parent) : QAbstractSlider(parent)
{
    static const bool toegankelijk = (QAccessible::installFactory(Toegang), true);
    Q_UNUSED(toegankelijk);
    setOrientation(Qt::Vertical);
    setSingleStep(1);
    setPageStep(1);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
}

void Stapper::ZetVak(QLineEdit *vak)
{
    m_vak = vak;
    // The value a screen reader follows changes with the box, by a step or by typing.
    connect(vak, &QLineEdit::textChanged, this, [this](const QString &tekst) {
        QAccessibleValueChangeEvent verandering(this, tekst);
        QAccessible::updateAccessibility(&verandering);
    });
}

QLineEdit *Stapper::Vak() const
{
    return m_vak;
}

QSize Stapper::sizeHint() const
{
    const int zijde = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    return {zijde, 2 * zijde};
}

QRect Stapper::Vlak(Pijl pijl) const
{
    const int midden = height() / 2;
    return pijl == Pijl::Boven ? QRect(0, 0, width(), midden)
                               : QRect(0, midden, width(), height() - midden);
}

Stapper::Pijl Stapper::PijlBij(QPointF punt) const
{
    const QPoint p = punt.toPoint();
    if (Vlak(Pijl::Boven).contains(p))
        return Pijl::Boven;
    if (Vlak(Pijl::Onder).contains(p))
        return Pijl::Onder;
    return Pijl::Geen;
}

QAbstractSlider::SliderAction Stapper::Stap(Pijl pijl)
{
    return pijl == Pijl::Boven ? SliderSingleStepSub : SliderSingleStepAdd;
}

void Stapper::Herhaal(bool aan)
{
    // The same rhythm as the arrows of a spin box in this style.
    setRepeatAction(aan ? Stap(m_ingedrukt) : SliderNoAction,
                    style()->styleHint(QStyle::SH_SpinBox_ClickAutoRepeatThreshold, nullptr, this),
                    style()->styleHint(QStyle::SH_SpinBox_ClickAutoRepeatRate, nullptr, this));
}

void Stapper::ZetOnderMuis(Pijl pijl)
{
    if (pijl == m_onderMuis)
        return;
    m_onderMuis = pijl;
    update();
}

bool Stapper::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::HoverEnter:
    case QEvent::HoverMove:
        ZetOnderMuis(PijlBij(static_cast<QHoverEvent *>(event)->position()));
        break;
    case QEvent::HoverLeave:
        ZetOnderMuis(Pijl::Geen);
        break;
    default:
        break;
    }
    return QAbstractSlider::event(event);
}

void Stapper::paintEvent(QPaintEvent *)
{
    QPainter schilder(this);
    for (const Pijl pijl : {Pijl::Boven, Pijl::Onder}) {
        QStyleOptionButton knop;
        knop.initFrom(this);
        knop.rect = Vlak(pijl);
        knop.state &= ~QStyle::State_MouseOver;
        if (isEnabled() && m_onderMuis == pijl)
            knop.state |= QStyle::State_MouseOver;
        // An arrow shows pressed only while the pointer is still on it, as a button does.
        const bool ingedrukt = m_ingedrukt == pijl && m_onderMuis == pijl;
        knop.state |= ingedrukt ? QStyle::State_Sunken : QStyle::State_Raised;
        style()->drawPrimitive(QStyle::PE_PanelButtonCommand, &knop, &schilder, this);

        QStyleOption teken = knop;
        if (ingedrukt)
            teken.rect.translate(
                style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &knop, this),
                style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &knop, this));
        style()->drawPrimitive(pijl == Pijl::Boven ? QStyle::PE_IndicatorArrowUp
                                                   : QStyle::PE_IndicatorArrowDown,
                               &teken, &schilder, this);
    }
}

void Stapper::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || m_ingedrukt != Pijl::Geen) {
        event->ignore();
        return;
    }
    m_ingedrukt = PijlBij(event->position());
    if (m_ingedrukt == Pijl::Geen) {
        event->ignore();
        return;
    }
    m_onderMuis = m_ingedrukt;
    event->accept();
    update();
    triggerAction(Stap(m_ingedrukt));
    Herhaal(true);
}

void Stapper::mouseMoveEvent(QMouseEvent *event)
{
    if (m_ingedrukt == Pijl::Geen) {
        event->ignore();
        return;
    }
    // Off the pressed arrow the repeating pauses; back on it, it starts again. (The hover
    // event may have moved m_onderMuis already, so the repeating itself is what counts.)
    const Pijl bij = PijlBij(event->position());
    ZetOnderMuis(bij);
    const bool herhalen = bij == m_ingedrukt;
    if (herhalen != (repeatAction() != SliderNoAction))
        Herhaal(herhalen);
}

void Stapper::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || m_ingedrukt == Pijl::Geen) {
        event->ignore();
        return;
    }
    Herhaal(false);
    m_ingedrukt = Pijl::Geen;
    update();
}

void Stapper::focusOutEvent(QFocusEvent *event)
{
    // A dialog that takes the focus from under a held arrow ends its repeating too.
    if (m_ingedrukt != Pijl::Geen) {
        Herhaal(false);
        m_ingedrukt = Pijl::Geen;
        update();
    }
    QAbstractSlider::focusOutEvent(event);
}

void Stapper::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_PageUp:
        triggerAction(Stap(Pijl::Boven));
        break;
    case Qt::Key_Down:
    case Qt::Key_PageDown:
        triggerAction(Stap(Pijl::Onder));
        break;
    default:
        // Home and End are not ours: on a list that wraps round they would land on the
        // wrong end.
        event->ignore();
        break;
    }
}

void Stapper::wheelEvent(QWheelEvent *event)
{
    int delta = event->angleDelta().y();
    if (delta == 0) {
        event->ignore();
        return;
    }
    // Follow the wheel as the hand turns it, whatever the system does with scrolling.
    if (event->inverted())
        delta = -delta;
    // A fine-grained wheel sends a notch in parts: steps come per whole notch, never
    // more than one a notch, and a turn the other way starts afresh.
    if ((m_wielRest > 0 && delta < 0) || (m_wielRest < 0 && delta > 0))
        m_wielRest = 0;
    m_wielRest += delta;
    for (; m_wielRest >= Inkeping; m_wielRest -= Inkeping)
        triggerAction(Stap(Pijl::Boven));
    for (; m_wielRest <= -Inkeping; m_wielRest += Inkeping)
        triggerAction(Stap(Pijl::Onder));
    event->accept();
}
