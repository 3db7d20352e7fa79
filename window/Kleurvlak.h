#pragma once

// A colour swatch: a framed area whose background is one colour value. It is a button
// like any other: it takes the focus by Tab or click, is pressed by a click, Space or
// Enter, and a screen reader announces it as a button under its accessible name.

#include <QAbstractButton>

class Kleurvlak : public QAbstractButton
{
    Q_OBJECT
public:
    explicit Kleurvlak(QWidget *parent = nullptr);

    // The colour as red + 256 * green + 65536 * blue.
    qint32 Achtergrond() const { return m_kleur; }
    void ZetAchtergrond(qint32 kleur);

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    qint32 m_kleur = 0;
};
