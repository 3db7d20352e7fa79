// The layout step of the first activation: the digits of the large display grow to
// fill the width of the maximised window, and the panels line up along its bottom edge.
// It runs once; afterwards nothing is moved or resized, so the countdown texts keep the
// size found here and the display keeps its left edge whatever text it shows.

#include "window/frmKlok01.h"

#include "window/Indeling.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace {

// A countdown whose digits differ in width would shift sideways every second.
bool GelijkeCijfers(const QFont &letter)
{
    const QFontMetricsF maat(letter);
    const qreal breedte = maat.horizontalAdvance(QLatin1Char('0'));
    for (char cijfer = '1'; cijfer <= '9'; ++cijfer)
        if (maat.horizontalAdvance(QLatin1Char(cijfer)) != breedte)
            return false;
    return true;
}

// The face of the large display, in the size it starts from.
QFont Cijferletter(qreal punten)
{
    // Tahoma where the system has it; otherwise a plain sans face that the platform
    // really has (a substitute named after a missing family does not count), taken
    // only when its digits share one width.
    static const char *const voorkeur[] = {"Tahoma",    "DejaVu Sans", "Segoe UI",
                                           "Noto Sans", "Liberation Sans", "Arial",
                                           "Helvetica"};
    QFont letter;
    letter.setStyleHint(QFont::SansSerif);
    letter.setPointSizeF(punten);
    // Smooth edges at every size: the digits are read from across a hall.
    letter.setStyleStrategy(QFont::PreferAntialias);
    for (const char *familie : voorkeur) {
        const QString naam = QString::fromLatin1(familie);
        if (!QFontDatabase::hasFamily(naam))
            continue;
        letter.setFamilies({naam});
        if (QFontInfo(letter).family().compare(naam, Qt::CaseInsensitive) == 0 &&
            GelijkeCijfers(letter))
            return letter;
    }
    // None of them: the platform's own sans face, whatever its digits.
    letter.setFamilies({QFontDatabase::systemFont(QFontDatabase::GeneralFont).family()});
    return letter;
}

} // namespace

void frmKlok01::LaadIndeling()
{
    const QScreen *scherm = screen();
    const QRect schermvlak = scherm ? scherm->geometry() : QRect(QPoint(), size());

    // The display grows out of sight; only the size it keeps is ever shown.
    lblToonTijd->hide();
    QFont letter = Cijferletter(lblToonTijd->font().pointSizeF());
    const double vensterbreedte = Twips(frameGeometry().width());
    const auto meet = [this, &letter](double punten) {
        letter.setPointSizeF(punten);
        lblToonTijd->setFont(letter);
        lblToonTijd->adjustSize();
        return Twips(lblToonTijd->width());
    };
    const Indeling::Groei groei = Indeling::Groeien(letter.pointSizeF(), vensterbreedte, meet);
    meet(groei.punten);
    lblToonTijd->move(
        Pixels(Indeling::MiddenLinks(vensterbreedte, Twips(lblToonTijd->width()))), 0);
    lblToonTijd->show();

    // The panels read their own sizes, as they stand in this screen's pixels.
    Indeling::Paneelmaten maten;
    maten.klok = Twips(fraKlok->width());
    maten.wisselen = Twips(fraWisselen->width());
    maten.geluid = Twips(fraGeLuid->width());
    maten.instellen = Twips(fraInstellen->width());
    maten.hoogte = Twips(fraKlok->height());
    // Left edges count from the screen the window is on, not from the virtual desktop.
    const Indeling::Panelen plek =
        Indeling::PlaatsPanelen(Twips(schermvlak.width()), Twips(height()),
                                Twips(frameGeometry().x() - schermvlak.x()), maten);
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
}
