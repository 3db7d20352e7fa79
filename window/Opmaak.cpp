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
#include <QRawFont>
#include <QScreen>
#include <QtMath>

#include <algorithm>
#include <cmath>

namespace
{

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
    static const char *const voorkeur[] = {
        "Tahoma", "DejaVu Sans", "Segoe UI", "Noto Sans", "Liberation Sans", "Arial", "Helvetica"};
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

// Measures the large display at a font size, in pixels. Measuring the label itself costs a
// new font engine for every size tried, most of the time of the whole step; the advances
// of the glyphs in a raw font come within a few pixels of it at a fraction of the cost.
// So the label itself is only measured where that estimate is too close to the window's
// width to tell whether it fits.
class Meetlat
{
public:
    Meetlat(QLabel *label, const QFont &letter, int grens)
        : m_label(label), m_letter(letter), m_grens(grens), m_marge(std::max(16, grens / 100)),
          m_ruw(QRawFont::fromFont(letter))
    {
        if (m_ruw.isValid()) {
            m_glyphs = m_ruw.glyphIndexesForString(label->text());
            // A character the face lacks comes from another one: no estimate then.
            if (m_glyphs.isEmpty() || m_glyphs.contains(0))
                m_ruw = QRawFont();
        }
    }

    int operator()(double punten)
    {
        if (m_ruw.isValid()) {
            m_ruw.setPixelSize(punten * m_label->logicalDpiY() / 72.0);
            qreal breedte = 0;
            for (const QPointF &voortgang : m_ruw.advancesForGlyphIndexes(m_glyphs))
                breedte += voortgang.x();
            if (std::abs(breedte - m_grens) > m_marge)
                return qCeil(breedte);
        }
        return Zet(punten);
    }

    // The label itself in this size, sized to its text as it will be shown.
    int Zet(double punten)
    {
        m_letter.setPointSizeF(punten);
        m_label->setFont(m_letter);
        m_label->adjustSize();
        return m_label->width();
    }

private:
    QLabel *m_label;
    QFont m_letter;
    int m_grens;
    int m_marge;
    QRawFont m_ruw;
    QList<quint32> m_glyphs;
};

} // namespace

void frmKlok01::LaadIndeling()
{
    const QScreen *scherm = screen();
    const QRect schermvlak = scherm ? scherm->geometry() : QRect(QPoint(), size());

    // The display grows out of sight; only the size it keeps is ever shown.
    lblToonTijd->hide();
    const QFont letter = Cijferletter(lblToonTijd->font().pointSizeF());
    const int vensterPixels = frameGeometry().width();
    const double vensterbreedte = Twips(vensterPixels);
    Meetlat meetlat(lblToonTijd, letter, vensterPixels);
    const Indeling::Groei groei =
        Indeling::Groeien(letter.pointSizeF(), vensterbreedte,
                          [this, &meetlat](double punten) { return Twips(meetlat(punten)); });
    meetlat.Zet(groei.punten);
    lblToonTijd->move(Pixels(Indeling::MiddenLinks(vensterbreedte, Twips(lblToonTijd->width()))),
                      0);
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
