#pragma once

// A glyph's coverage, kept as the runs of pixels it covers in each row, and composed from
// there into pixels: the inner loop of the large display's paint. On its own so that it
// is compiled with optimisation in every build (see CMakeLists.txt).
//
// A digit of the display at 4K is a box of about 300,000 pixels, most of them either
// outside its outline or wholly inside; only its smoothed edge, a few pixels in each row,
// has a coverage in between. So a row is kept as its runs: where the outline covers
// wholly (one colour), and where it covers in part (a byte of coverage a pixel). That is
// a few kilobytes a glyph where one byte a pixel is hundreds, and composing it touches
// only the pixels the glyph covers.

#include <QImage>
#include <QRect>
#include <QRgb>
#include <QVector>

#include <array>

namespace Dekking
{

// Each coverage from 0 to 255 as a pixel: the foreground blended onto the background.
using Tint = std::array<QRgb, 256>;

class Masker
{
public:
    Masker() = default;
    // From the alpha of each pixel of an image of 32 bits with alpha: the coverage.
    explicit Masker(const QImage &beeld);

    QSize Maat() const { return m_maat; }
    qreal Verhouding() const { return m_verhouding; }
    // What it holds, in bytes.
    qsizetype Bytes() const;

    // The part `deel` of the mask (in its own pixels) onto pixels that hold the background
    // already (or, for a change, the glyph it changes from): `doel` is where the part's top
    // left pixel goes, rows `regel` bytes apart. Pixels not covered at all are left as they
    // are.
    void Zet(const QRect &deel, uchar *doel, qsizetype regel, const Tint &tint) const;

    // What turns the pixels `oud` (either may be none: a glyph that inks nothing) has been
    // composed onto into those of `nieuw`, as a mask of the box `vak`: what lies under
    // `nieuw` is composed, what `oud` alone covered becomes background, and a pixel that
    // both cover wholly, or neither, is not written at all. `oudPlek` and `plek` are where
    // the two masks' top left pixels stand, in the coordinates `vak` is given in.
    static Masker Overgang(const Masker *oud, QPoint oudPlek, const Masker *nieuw, QPoint plek,
                           const QRect &vak);

private:
    // A run's coverage: where it starts in m_dekking, or one of these.
    static constexpr qint32 Voor = -1;   // wholly covered: the foreground
    static constexpr qint32 Achter = -2; // the background (in a change only)
    struct Stuk {
        qint32 x = 0;
        qint32 lengte = 0;
        qint32 dekking = Voor;
    };

    QSize m_maat;
    qreal m_verhouding = 1.0;
    QVector<qint32> m_rij; // row y's runs are m_stukken[m_rij[y]] up to m_stukken[m_rij[y + 1]]
    QVector<Stuk> m_stukken;
    QByteArray m_dekking;
};

} // namespace Dekking
