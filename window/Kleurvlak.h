#pragma once

// A colour swatch: a plain framed area whose background is one colour value, and that
// reports a click.

#include <QFrame>

class Kleurvlak : public QFrame
{
    Q_OBJECT
public:
    explicit Kleurvlak(QWidget *parent = nullptr);

    // The colour as red + 256 * green + 65536 * blue.
    qint32 Achtergrond() const { return m_kleur; }
    void ZetAchtergrond(qint32 kleur);

Q_SIGNALS:
    void geklikt();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    qint32 m_kleur = 0;
};
