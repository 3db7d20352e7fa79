/*
 * Lets Return or Enter click a button and leaves other keys to QPushButton.
 */
#include "window/Drukknop.h"

#include <QKeyEvent>

bool IsDruktoets(const QKeyEvent &event)
{
    // Keypad Enter carries KeypadModifier itself, so that is masked out.
    return (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter) &&
           (event.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && !event.isAutoRepeat();
}

void Drukknop::keyPressEvent(QKeyEvent *event)
{
    if (IsDruktoets(*event)) {
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}
