/*
 * Turns an image's alpha into runs per row, paints such runs through a table of 256 colours, and
 * compares two masks to find the runs that change one painted glyph into another. Three flat
 * arrays carry it all: a row index points into the runs, and a run covered in part points into the
 * coverage bytes. The constructor and Overgang fill these arrays from left to right and top to
 * bottom, and Zet relies on that order. A mask made by Overgang is painted by the same Zet, but
 * gives the right picture only on pixels where the old mask already stands.
 */
#include "window/Dekking.h"

#include <algorithm>
#include <limits>

Dekking::Masker::Masker(const QImage &beeld)
    : m_maat(beeld.size()), m_verhouding(beeld.devicePixelRatio())
{
    // Each pixel is read below as one QRgb and only its alpha is used, so the image's colours have
    // no influence on the mask.
    Q_ASSERT(beeld.depth() == 32 && beeld.hasAlphaChannel());
    m_rij.reserve(m_maat.height() + 1);
    for (int y = 0; y < m_maat.height(); ++y) {
        // The row's start is noted even when the row turns out empty; its start then equals the
        // next row's, which is how Zet recognises it.
        m_rij.append(qint32(m_stukken.size()));
        const auto *pixel = reinterpret_cast<const QRgb *>(beeld.constScanLine(y));
        int x = 0;
        while (x < m_maat.width()) {
            const int a = qAlpha(pixel[x]);
            if (a == 0) {
                ++x;
                continue;
            }
            // A run of pixels wholly covered, or of pixels covered in part.
            Stuk stuk;
            // Alphas 0 0 90 200 255 255 40 give three runs: x 2 length 2 with its bytes at 0, x 4
            // length 2 as Voor, and x 6 length 1 with its byte at 2. The bytes kept are 90, 200,
            // 40.
            stuk.x = x;
            stuk.dekking = Voor;
            if (a == 255) {
                while (x < m_maat.width() && qAlpha(pixel[x]) == 255)
                    ++x;
            } else {
                stuk.dekking = qint32(m_dekking.size());
                for (int d; x < m_maat.width() && (d = qAlpha(pixel[x])) != 0 && d != 255; ++x)
                    m_dekking.append(char(d));
            }
            stuk.lengte = x - stuk.x;
            m_stukken.append(stuk);
        }
    }
    // One entry past the last row, so that the end of row y can be read as m_rij[y + 1] for the
    // last row too.
    m_rij.append(qint32(m_stukken.size()));
    m_rij.squeeze();
    m_stukken.squeeze();
    m_dekking.squeeze();
}

qsizetype Dekking::Masker::Bytes() const
{
    // Counts capacity, not size: the memory really reserved, which the squeeze calls after filling
    // keep close to what is used.
    return sizeof(Masker) + m_rij.capacity() * qsizetype(sizeof(qint32)) +
           m_stukken.capacity() * qsizetype(sizeof(Stuk)) + m_dekking.capacity();
}

void Dekking::Masker::Zet(const QRect &deel, uchar *doel, qsizetype regel, const Tint &tint) const
{
    const QRect binnen = deel & QRect(QPoint(0, 0), m_maat);
    if (binnen.isEmpty())
        return;
    // Where the part sticks out above or to the left of the mask, the target moves along by the
    // same distance, so the mask's pixels keep their place.
    doel += (binnen.y() - deel.y()) * regel + (binnen.x() - deel.x()) * qsizetype(sizeof(QRgb));
    const QRgb voor = tint[255];
    const QRgb achter = tint[0];
    const auto *dekking = reinterpret_cast<const uchar *>(m_dekking.constData());
    const Stuk *stukken = m_stukken.constData();
    const qint32 *rijen = m_rij.constData();
    const int links = binnen.left();
    const int rechts = binnen.right() + 1;
    // `lengte` pixels of a run from `van`, its first pixel in the row, onto `p`.
    const auto schrijf = [&](QRgb *p, const Stuk &stuk, int van, int lengte) {
        if (stuk.dekking < 0) {
            std::fill_n(p, lengte, stuk.dekking == Voor ? voor : achter);
        } else {
            // A run cut at its left starts further on in its bytes: cut from x 10 to 13, it skips
            // three.
            const uchar *d = dekking + stuk.dekking + (van - stuk.x);
            // The table's colour replaces the pixel and is not blended with it, so whatever stood
            // there before does not show through.
            for (int x = 0; x < lengte; ++x)
                p[x] = tint[d[x]];
        }
    };
    for (int y = binnen.top(); y <= binnen.bottom(); ++y, doel += regel) {
        QRgb *const pixel = reinterpret_cast<QRgb *>(doel);
        const Stuk *stuk = stukken + rijen[y];
        const Stuk *const einde = stukken + rijen[y + 1];
        if (stuk == einde)
            continue;
        if (stuk->x >= links && (einde - 1)->x + (einde - 1)->lengte <= rechts) {
            // The whole row lies in the part: no run needs cutting, as is the rule when
            // a glyph is painted whole.
            for (; stuk < einde; ++stuk)
                schrijf(pixel + (stuk->x - links), *stuk, stuk->x, stuk->lengte);
            continue;
        }
        // Runs that end before the part come out with van at or past tot and are skipped; the
        // first one starting beyond it ends the row, as runs are in order of x.
        for (; stuk < einde && stuk->x < rechts; ++stuk) {
            const int van = std::max(stuk->x, links);
            const int tot = std::min(stuk->x + stuk->lengte, rechts);
            if (van < tot)
                schrijf(pixel + (van - links), *stuk, van, tot - van);
        }
    }
}

Dekking::Masker Dekking::Masker::Overgang(const Masker *oud, QPoint oudPlek, const Masker *nieuw,
                                          QPoint plek, const QRect &vak)
{
    // A row's runs of one mask, from the left, the one at hand [van, tot) in the box's
    // coordinates; past the last, both lie beyond every pixel.
    constexpr int Voorbij = std::numeric_limits<int>::max();
    struct Rij {
        const Stuk *stuk = nullptr, *einde = nullptr;
        int dx = 0, van = Voorbij, tot = Voorbij;

        Rij(const Masker *m, QPoint p, int y)
        {
            // A glyph need not fill the box: in rows above or below it the run stays at Voorbij,
            // which reads as nothing covered.
            const int r = y - p.y();
            if (!m || r < 0 || r >= m->m_maat.height())
                return;
            stuk = m->m_stukken.constData() + m->m_rij[r];
            einde = m->m_stukken.constData() + m->m_rij[r + 1];
            dx = p.x();
            Lees();
        }
        void Lees()
        {
            if (stuk < einde) {
                van = stuk->x + dx;
                tot = van + stuk->lengte;
            } else {
                van = tot = Voorbij;
            }
        }
    };

    Masker overgang;
    overgang.m_maat = vak.size();
    overgang.m_rij.reserve(vak.height() + 1);
    const QPoint a0 = oudPlek - vak.topLeft();
    const QPoint b0 = plek - vak.topLeft();
    const int breedte = vak.width();
    for (int y = 0; y < vak.height(); ++y) {
        overgang.m_rij.append(qint32(overgang.m_stukken.size()));
        // Joining stops at the row's first run; without this, a run at the end of one row could
        // absorb one in the next that happens to start at the same x.
        const qsizetype eerste = overgang.m_stukken.size();
        // A run written after the one before it, of the same kind, lengthens it.
        const auto voeg = [&](int x, int lengte, qint32 soort, const char *dekking) {
            if (overgang.m_stukken.size() > eerste) {
                Stuk &vorige = overgang.m_stukken.last();
                if (vorige.x + vorige.lengte == x && (vorige.dekking < 0) == (soort < 0) &&
                    (soort >= 0 || vorige.dekking == soort)) {
                    // The bytes of the last run are also the last in m_dekking, so appending keeps
                    // a lengthened run's coverage in one piece.
                    vorige.lengte += lengte;
                    if (dekking)
                        overgang.m_dekking.append(dekking, lengte);
                    return;
                }
            }
            Stuk stuk;
            stuk.x = x;
            stuk.lengte = lengte;
            stuk.dekking = soort;
            if (dekking) {
                stuk.dekking = qint32(overgang.m_dekking.size());
                overgang.m_dekking.append(dekking, lengte);
            }
            overgang.m_stukken.append(stuk);
        };
        Rij a(oud, a0, y);
        Rij b(nieuw, b0, y);
        int x = 0;
        // Walks both rows at once, in stretches where neither changes. With old [2, 6) and new [4,
        // 9), both wholly covered, in a box 10 wide: [2, 4) becomes Achter, [4, 6) is left out,
        // [6, 9) becomes Voor, and then both stand at Voorbij and the row ends.
        for (;;) {
            // Finished runs go first, so that a run at hand always ends past x and every stretch
            // below has at least one pixel.
            if (a.tot <= x) {
                ++a.stuk;
                a.Lees();
                continue;
            }
            if (b.tot <= x) {
                ++b.stuk;
                b.Lees();
                continue;
            }
            const bool inA = a.van <= x;
            const bool inB = b.van <= x;
            if (!inA && !inB) {
                // Neither covers x: on to where the first run begins.
                x = std::min(a.van, b.van);
                if (x >= breedte)
                    break;
                continue;
            }
            // Up to where either begins or ends a run.
            const int tot = std::min({inA ? a.tot : a.van, inB ? b.tot : b.van, breedte});
            if (inB) {
                // Partial coverage is written whatever the old glyph had here, since two edges
                // seldom match; x - b.van also skips the bytes of a run that starts left of the
                // box.
                if (b.stuk->dekking >= 0)
                    voeg(x, tot - x, 0,
                         nieuw->m_dekking.constData() + b.stuk->dekking + (x - b.van));
                else if (!inA || a.stuk->dekking >= 0)
                    voeg(x, tot - x, Voor, nullptr);
            } else {
                voeg(x, tot - x, Achter, nullptr);
            }
            if (tot >= breedte)
                break;
            x = tot;
        }
    }
    overgang.m_rij.append(qint32(overgang.m_stukken.size()));
    overgang.m_rij.squeeze();
    overgang.m_stukken.squeeze();
    overgang.m_dekking.squeeze();
    return overgang;
}
