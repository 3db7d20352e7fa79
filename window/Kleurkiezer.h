#pragma once

// The window's colour dialog, cmdlgKleuren: a modal colour chooser that reports one of
// three outcomes. The window only ever talks to this seam; the tests put their own in
// its place.

#include <QtGlobal>

class QWidget;

class Kleurkiezer
{
public:
    enum class Uitkomst {
        Gekozen,     // the operator chose a colour: it is in Color
        Geannuleerd, // the operator cancelled (its button, Escape, closing the dialog)
        Mislukt,     // the dialog gave no colour that can be taken over
    };

    virtual ~Kleurkiezer() = default;

    // Before ShowColor, the colour the chooser opens on; after Gekozen, the chosen one.
    // A colour value, red + 256 * green + 65536 * blue. After any other outcome it holds
    // nothing to rely on.
    qint32 Color = 0;

    // Shows the chooser and waits for the operator. The window's timers keep running.
    virtual Uitkomst ShowColor() = 0;
};

// Qt's own colour dialog (or the platform's, where Qt hands it over), modal to a window.
class SysteemKleurkiezer final : public Kleurkiezer
{
public:
    explicit SysteemKleurkiezer(QWidget &venster) : m_venster(venster) {}
    Uitkomst ShowColor() override;

private:
    QWidget &m_venster;
};
