#pragma once

// How fast one page may send: a bucket of so many messages that fills again at that
// many a second. A page that sends faster than that is no page of ours.

#include <QtGlobal>

class Tempo
{
public:
    explicit Tempo(int perSeconde) : m_perSeconde(perSeconde), m_tegoed(perSeconde * 1000) {}

    // One message at `nu` (milliseconds on a monotonic clock): false when it is one too
    // many.
    bool Mag(qint64 nu)
    {
        if (m_laatst >= 0) {
            // In thousandths of a message, so that the bucket fills evenly.
            const qint64 bij = (nu - m_laatst) * m_perSeconde;
            m_tegoed = qMin<qint64>(m_tegoed + qMax<qint64>(bij, 0), m_perSeconde * 1000);
        }
        m_laatst = nu;
        if (m_tegoed < 1000)
            return false;
        m_tegoed -= 1000;
        return true;
    }

private:
    qint64 m_perSeconde;
    qint64 m_tegoed;
    qint64 m_laatst = -1;
};
