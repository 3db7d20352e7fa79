#pragma once

// The up/down control beside each settings box: two arrow buttons, one above the other,
// filling the control, and no thumb. Its value is an index into the picker's list: the
// upper arrow lowers it by one (the previous, larger entry), the lower arrow raises it
// by one. The Up and Down keys (and Page Up and Page Down) step the same way while it has
// the focus, as does each notch of the mouse wheel over it, wheel up as the upper arrow.
// Holding an arrow down repeats its step. Every change of the value, by a step or by an
// assignment of a different value, is reported through valueChanged.
//
// To a screen reader it is a spin button whose value is the text of the box beside it,
// with the actions to increase and decrease it.

#include <QAbstractSlider>
#include <QPointer>

class QLineEdit;

class Stapper : public QAbstractSlider
{
    Q_OBJECT
public:
    explicit Stapper(QWidget *parent = nullptr);

    QSize sizeHint() const override;

    // The box whose value the arrows set: what a screen reader hears as the value.
    void ZetVak(QLineEdit *vak);
    QLineEdit *Vak() const;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    enum class Pijl { Geen, Boven, Onder };

    Pijl PijlBij(QPointF punt) const;
    QRect Vlak(Pijl pijl) const;
    static SliderAction Stap(Pijl pijl);
    void Herhaal(bool aan);
    void ZetOnderMuis(Pijl pijl);

    Pijl m_ingedrukt = Pijl::Geen;
    Pijl m_onderMuis = Pijl::Geen;
    // What is left of the wheel's turning towards the next notch, in eighths of a degree.
    int m_wielRest = 0;
    QPointer<QLineEdit> m_vak;
};
