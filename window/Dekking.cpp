/*
 * Packs the alpha of a rendered glyph into runs per row, then paints a rectangle of those runs
 * through a table of 256 colours. The constructor does all the packing and Zet only reads, so one
 * mask serves every colour. Rows, runs and partial coverage sit in flat arrays linked by index.
 */
#include "window/Dekking.h"

#include <algorithm>

Dekking::Masker::Masker(const QImage &beeld)
    : m_maat(beeld.size()), m_verhouding(beeld.devicePixelRatio())
{
    Q_ASSERT(beeld.depth() == 32 && beeld.hasAlphaChannel());
    m_rij.reserve(m_maat.height() + 1);
    for (int y = 0; y < m_maat.height(); ++y) {
        // A row without ink gets the same start as the row after it, so Zet finds no runs there;
        // the extra entry after the loop ends the last row.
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
            // Alphas 0, 90, 255, 255, 40 give runs at x 1, 2 and 4, and only 90 and 40 are stored.
            stuk.x = x;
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
    m_rij.append(qint32(m_stukken.size()));
    m_rij.squeeze();
    m_stukken.squeeze();
    m_dekking.squeeze();
}

qsizetype Dekking::Masker::Bytes() const
{
    return sizeof(Masker) + m_rij.capacity() * qsizetype(sizeof(qint32)) +
           m_stukken.capacity() * qsizetype(sizeof(Stuk)) + m_dekking.capacity();
}

void Dekking::Masker::Zet(const QRect &deel, uchar *doel, qsizetype regel, const Tint &tint) const
{
    const QRect binnen = deel & QRect(QPoint(0, 0), m_maat);
    if (binnen.isEmpty())
        return;
    // doel belongs to the corner of deel as asked, so clipping must move it: a part starting at x
    // -3 begins 12 bytes further on.
    doel += (binnen.y() - deel.y()) * regel + (binnen.x() - deel.x()) * qsizetype(sizeof(QRgb));
    const QRgb voor = tint[255];
    const auto *dekking = reinterpret_cast<const uchar *>(m_dekking.constData());
    for (int y = binnen.top(); y <= binnen.bottom(); ++y, doel += regel) {
        auto *pixel = reinterpret_cast<QRgb *>(doel);
        for (qint32 i = m_rij[y]; i < m_rij[y + 1]; ++i) {
            const Stuk &stuk = m_stukken[i];
            // Runs lie from left to right, so no later one can reach the part either.
            if (stuk.x > binnen.right())
                break;
            const int van = std::max(stuk.x, binnen.left());
            const int tot = std::min(stuk.x + stuk.lengte, binnen.right() + 1);
            if (van >= tot)
                continue;
            QRgb *p = pixel + (van - binnen.left());
            if (stuk.dekking < 0) {
                std::fill(p, p + (tot - van), voor);
            } else {
                const uchar *d = dekking + stuk.dekking + (van - stuk.x);
                for (int x = 0; x < tot - van; ++x)
                    p[x] = tint[d[x]];
            }
        }
    }
}
