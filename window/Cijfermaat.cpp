#include "window/Cijfermaat.h"

#include "window/Twips.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QLabel>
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

// Measures the label's text at a font size, in pixels. Measuring the label itself costs
// a new font engine for every size tried, most of the time of the whole step. But the
// text is shaped alike at every size, kerning and all, so its width grows in proportion
// to the size: shaped once, large, it gives every other size within a few pixels of the
// label. The label itself is measured only where that estimate is too close to the
// window's width to tell whether the text fits.
class Meetlat
{
public:
    Meetlat(QLabel *label, const QFont &letter, int grens)
        : m_label(label), m_letter(letter), m_grens(grens), m_marge(std::max(16, grens / 100))
    {
        // Large enough that the rounding of the glyphs to whole pixels is lost in it.
        constexpr int Voorbeeld = 1000;
        QFont groot = letter;
        groot.setPixelSize(Voorbeeld);
        m_perPixel = QFontMetricsF(groot).horizontalAdvance(label->text()) / Voorbeeld;
    }

    int operator()(double punten)
    {
        const double schatting = m_perPixel * punten * m_label->logicalDpiY() / 72.0;
        if (std::abs(schatting - m_grens) > m_marge)
            return qCeil(schatting);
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
    double m_perPixel = 0.0; // width of the text for each pixel of font size
};

} // namespace

namespace Cijfermaat
{

QFont Letter(qreal punten, std::span<const char *const> voorkeur)
{
    QFont letter;
    letter.setStyleHint(QFont::SansSerif);
    letter.setPointSizeF(punten);
    // Smooth edges at every size: the digits are read from across a hall.
    letter.setStyleStrategy(QFont::PreferAntialias);
    // Digits of one width only stand still if no pair of them is moved closer: a face
    // that kerns "11" would shift the rest of the countdown each time an "11" comes or
    // goes.
    letter.setKerning(false);
    for (const char *familie : voorkeur) {
        const QString naam = QString::fromLatin1(familie);
        if (!QFontDatabase::hasFamily(naam))
            continue;
        letter.setFamilies({naam});
        if (QFontInfo(letter).family().compare(naam, Qt::CaseInsensitive) == 0 &&
            GelijkeCijfers(letter))
            return letter;
    }
    letter.setFamilies({QFontDatabase::systemFont(QFontDatabase::GeneralFont).family()});
    return letter;
}

Indeling::Groei Groei(QLabel *label, const QFont &letter, int vensterPixels)
{
    const double dpi = label->logicalDpiX();
    Meetlat meetlat(label, letter, vensterPixels);
    const Indeling::Groei groei =
        Indeling::Groeien(letter.pointSizeF(), Twips::VanPixels(vensterPixels, dpi),
                          [&](double punten) { return Twips::VanPixels(meetlat(punten), dpi); });
    meetlat.Zet(groei.punten);
    return groei;
}

} // namespace Cijfermaat
