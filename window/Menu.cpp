// The context menu of the large display: a right-click on the display or the window's
// white, Shift+F10 or the Menu key. It is built afresh each time it opens, so that each
// entry shows the state of now (the screens plugged in, the round, the addresses).

#include "window/frmKlok01.h"

#include "zaal/Zaalscherm.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>

std::unique_ptr<QMenu> frmKlok01::MaakMenu()
{
    auto menu = std::make_unique<QMenu>(this);
    menu->setObjectName(QStringLiteral("mnuToonTijd"));
    // Each part of the program adds its own entries here, a section each.
    Zaal().VulMenu(*menu);
    AvondMenu(*menu);
    BerichtMenu(*menu);
#if KLOK_WEB
    MenuNetwerk(*menu);
#endif
    return menu;
}

void frmKlok01::ToonMenu(const QPoint &plek)
{
    const std::unique_ptr<QMenu> menu = MaakMenu();
    if (menu->isEmpty())
        return;
    menu->exec(plek);
}

void frmKlok01::contextMenuEvent(QContextMenuEvent *event)
{
    // From the keyboard the menu opens under the display's digits, where the eye is;
    // a text box keeps its own edit menu, as it handles the event before the window.
    const QPoint plek = event->reason() == QContextMenuEvent::Mouse
                            ? event->globalPos()
                            : lblToonTijd->mapToGlobal(lblToonTijd->rect().center());
    ToonMenu(plek);
    event->accept();
}

void frmKlok01::keyPressEvent(QKeyEvent *event)
{
    // Shift+F10 is the other key for a context menu; Qt makes one of it on Windows only,
    // and of the Menu key everywhere. It reaches the window when no control took it.
#ifndef Q_OS_WIN
    if (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier) {
        ToonMenu(lblToonTijd->mapToGlobal(lblToonTijd->rect().center()));
        event->accept();
        return;
    }
#endif
    QWidget::keyPressEvent(event);
}
