#include "engine/Maatslag.h"

#include <algorithm>
#include <cstdlib>

qint64 Maatslag::Begin(qint64 nu)
{
    m_gepland = nu;
    m_begin = true;
    return m_interval;
}

void Maatslag::Tik(qint64 nu)
{
    m_gepland += m_interval;
    m_begin = false;
    // More than an interval off the beat: ticks were lost, or the clock was stepped; the
    // beat goes on from this tick.
    if (std::abs(nu - m_gepland) > m_interval)
        m_gepland = nu;
}

void Maatslag::NaSignaal(qint64 signaal)
{
    m_gepland += std::max<qint64>(signaal, 0);
    m_begin = true;
}

qint64 Maatslag::Wacht(qint64 nu)
{
    // A running countdown whose tick ran past the next one gets that one at once (the
    // wait below is then nothing). A countdown that begins now, after a hold of more than
    // an interval, begins afresh; so does a beat ahead of the clock.
    if (m_gepland - nu > m_interval || (m_begin && nu - m_gepland > m_interval))
        m_gepland = nu;
    return std::clamp<qint64>(m_gepland + m_interval - nu, 0, 2 * m_interval);
}
