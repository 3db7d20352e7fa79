#pragma once

// A line of text on a panel that changes every second (the header's time of day), drawn
// without the panel. A plain label lets the panel show through, so each change of its text
// repaints the panel under it first: a group box lays out and draws its frame and title
// anew, clipped to the label, every second. This label is opaque: it keeps a picture of
// what the panel paints under it, and draws that and then its text, as a plain label on the
// panel looks. The picture is made again whenever the label or the panel changes size, and
// whenever the panel is painted whole (a new palette, style, font, title or state).
//
// For a panel that fills its own background, as the clock's panels do: what lies under the
// panel does not show through it.

#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QRect>
#include <QSize>

class Koplabel : public QLabel
{
    Q_OBJECT
public:
    Koplabel(const QString &tekst, QWidget *parent);

    // How many times the panel under it was drawn for its picture; for the tests.
    int Ondergronden() const { return m_ondergronden; }

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *object, QEvent *event) override;

private:
    void VolgOuder();

    QPointer<QWidget> m_ouder; // the panel it listens to
    QImage m_onder;            // what the panel paints under the label
    QRect m_plek;              // made for the label here
    QSize m_ouderMaat;         // on a panel of this size
    qreal m_verhouding = 0;    // at this device pixel ratio
    bool m_maakt = false;      // while the panel paints for the picture
    int m_ondergronden = 0;
};
