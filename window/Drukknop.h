#pragma once

// A push button of the window. Space presses it, as it does any button, and so do
// Return and Enter, as users expect of the button that has the focus. It does not
// become a default button for that: some styles keep room around such a button for a
// default frame, and Return in a text box presses no button.

#include <QPushButton>

class QKeyEvent;

// Return or Enter pressed on its own; a key held down presses once.
bool IsDruktoets(const QKeyEvent &event);

class Drukknop : public QPushButton
{
public:
    using QPushButton::QPushButton;

protected:
    void keyPressEvent(QKeyEvent *event) override;
};
