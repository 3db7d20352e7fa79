#pragma once

// The room's window: the large display alone, for the players, full screen on a screen
// of its own (a projector, a TV) or over the operator's window on one screen. It shows
// what the operator's large display shows, in the same colour on the same white, with
// the digits as large as its screen allows, and under them the state in words that read
// from the back of the room ("GEPAUZEERD", "PAUZE", "WISSEL", "laatste 5 minuten"), so
// that nobody has to tell it by the colour; under that, smaller, what goes with it (until
// when, the round, the evening's end), and smaller still the date and the time of day of
// the header. klok.ini's [Zaalscherm] Datum=0 leaves the date out, and Titel= puts the
// club's name, small, at the top. A message to the room stands over the digits, in the
// state's letters where it fits on a line or a few, while it is there.
//
// It follows the window's published display state and nothing else, and repaints in the
// same call, so whatever the operator's display showed before a signal, this showed too.
// It has nothing to click and never takes the keyboard focus: the operator's window
// keeps it, also while this covers it. The digits are drawn from glyph tiles as the
// operator's display draws them, only larger, and so are the lines: at a projector's
// size their letters are too large for the painter to keep, and it would draw the time of
// day's twenty glyphs as outlines every second.

#include "window/Weergave.h"

#include <QString>
#include <QWidget>

#include <array>

class Cijferlabel;
class QScreen;
class QTimer;

class frmZaal : public QWidget
{
    Q_OBJECT
public:
    // With the date and the club's name as klok.ini gives them (Basrhrklok::ZaalDatum and
    // ZaalTitel).
    explicit frmZaal(const QString &titel);
    ~frmZaal() override;

    Cijferlabel *lblZaalTijd;        // the digits
    Cijferlabel *lblZaalStatus;      // the state in words under them
    Cijferlabel *lblZaalToelichting; // what goes with it, under that
    Cijferlabel *lblZaalRegel;       // and the date and time of day under that
    Cijferlabel *lblZaalTitel;       // the club's name at the top
    // The message to the room over the digits, a line each; those it does not need are
    // hidden.
    std::array<Cijferlabel *, 4> lblZaalBericht;
    QTimer *timMuis; // hides the pointer once it has stood still this long

    // Shows a state of the display; what changed is on the screen when this returns.
    void Volg(const Weergave &weergave);
    // Full screen on the screen, which stands at vlak; above every other window when it
    // covers the operator's.
    void ToonOp(QScreen *scherm, const QRect &vlak, bool bovenop);

    // The line of date and time for a state of the display.
    static QString Regel(const Weergave &weergave);

Q_SIGNALS:
    // Escape or F11 was pressed on it, or the window system asked it to close.
    void Wegnemen();
    // It was made the active window all the same (by a window system that does not
    // heed that it takes no focus); the keyboard is to go back where it was.
    void Geactiveerd();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void Maat();
    // A line's letters for its text: as large as the window's height gives them (`pixels`),
    // smaller only where the text would not fit across the window.
    void Pas(Cijferlabel *regel, int pixels);
    // The message set in at most `hoogte` pixels; the height its lines take.
    int ZetBericht(int hoogte);
    void ToonMuis();

    QString m_vorm;              // the shape of text the digits were sized for
    QSize m_maatVoor;            // and the size of the window
    int m_statusPixels = 0;      // the state's letters at most, in pixels
    int m_toelichtingPixels = 0; // and those of the line under it
    bool m_datum = true;         // the date and time of day are shown
    QString m_bericht;           // the message the lines over the digits were set for
};
