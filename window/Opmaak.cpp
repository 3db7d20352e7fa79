// The layout step of the first activation: the digits of the large display grow to
// fill the width of the maximised window, and the panels line up along its bottom edge.
// It runs once; afterwards nothing is moved or resized, so the countdown texts keep the
// size found here and the display keeps its left edge whatever text it shows.

#include "window/frmKlok01.h"

#include "window/Cijfermaat.h"
#include "window/Indeling.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

void frmKlok01::LaadIndeling()
{
    const QScreen *scherm = screen();
    const QRect schermvlak = scherm ? scherm->geometry() : QRect(QPoint(), size());

    // The display grows out of sight; only the size it keeps is ever shown.
    lblToonTijd->hide();
    const int vensterPixels = frameGeometry().width();
    Cijfermaat::Groei(lblToonTijd, Cijfermaat::Letter(lblToonTijd->font().pointSizeF()),
                      vensterPixels);
    lblToonTijd->move(
        Pixels(Indeling::MiddenLinks(Twips(vensterPixels), Twips(lblToonTijd->width()))), 0);
    lblToonTijd->show();

    // The panels read their own sizes, as they stand in this screen's pixels.
    Indeling::Paneelmaten maten;
    maten.klok = Twips(fraKlok->width());
    maten.wisselen = Twips(fraWisselen->width());
    maten.geluid = Twips(fraGeLuid->width());
    maten.instellen = Twips(fraInstellen->width());
    maten.hoogte = Twips(fraKlok->height());
    // Left edges count from the screen the window is on, not from the virtual desktop.
    const Indeling::Vensterstand stand{Twips(schermvlak.width()),
                                       Twips(frameGeometry().x() - schermvlak.x()),
                                       Twips(frameGeometry().width()),
                                       Twips(geometry().x() - schermvlak.x()),
                                       Twips(width()),
                                       Twips(height())};
    const Indeling::Panelen plek = Indeling::PlaatsPanelen(stand, maten);
    const auto zet = [this](QWidget *paneel, Indeling::Plek p) {
        paneel->move(Pixels(p.links), Pixels(p.boven));
    };
    zet(fraKlok, plek.klok);
    zet(fraWisselen, plek.wisselen);
    zet(fraGeLuid, plek.geluid);
    zet(fraInstellen, plek.instellen);
    zet(fraAlgemeen, plek.algemeen);
    for (QWidget *paneel : {static_cast<QWidget *>(fraGeLuid), static_cast<QWidget *>(fraWisselen),
                            static_cast<QWidget *>(fraInstellen), static_cast<QWidget *>(fraKlok),
                            static_cast<QWidget *>(fraAlgemeen)})
        paneel->show();

    // Visible, so it can hold the focus, but beyond the right edge of the screen.
    cmdFocus->move(Pixels(Indeling::FocusLinks(Twips(schermvlak.width()))), cmdFocus->y());
    cmdFocus->show();

    // The status line under the digits, and the evening's panel between it and the panels.
    PlaatsAvond();
}
