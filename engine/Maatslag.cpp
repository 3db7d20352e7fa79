#include "engine/Maatslag.h"

#include <algorithm>

qint64 Maatslag::Begin(qint64 nu)
{
    m_gepland = nu;
    return m_interval;
}

void Maatslag::Tik(qint64 nu)
{
    m_gepland += m_interval;
    Volg(nu);
}

void Maatslag::NaSignaal(qint64 signaal)
{
    m_gepland += std::max<qint64>(signaal, 0);
}

qint64 Maatslag::Wacht(qint64 nu)
{
    Volg(nu);
    return std::clamp<qint64>(m_gepland + m_interval - nu, 0, 2 * m_interval);
}

void Maatslag::Volg(qint64 nu)
{
    // More than an interval off the beat: ticks were lost, or the clock was stepped;
    // the beat starts again from now.
    if (nu - m_gepland > m_interval || m_gepland - nu > m_interval)
        m_gepland = nu;
}
