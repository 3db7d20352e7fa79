#include "web/Grendel.h"

Grendel::Grendel(int pogingen, qint64 duur, int adressen)
    : m_pogingen(pogingen), m_duur(duur), m_maxAdressen(adressen)
{
}

qint64 Grendel::Wacht(const QString &adres, qint64 nu) const
{
    const auto stand = m_adressen.constFind(adres);
    if (stand == m_adressen.cend() || stand->tot <= nu)
        return 0;
    return stand->tot - nu;
}

qint64 Grendel::Fout(const QString &adres, qint64 nu)
{
    auto stand = m_adressen.find(adres);
    if (stand == m_adressen.end()) {
        MaakPlaats(nu);
        stand = m_adressen.insert(adres, Stand{});
    }
    // A lock-out that has passed starts the count afresh.
    if (stand->tot != 0 && stand->tot <= nu) {
        stand->fouten = 0;
        stand->tot = 0;
    }
    if (stand->tot > nu)
        return stand->tot - nu;
    stand->laatst = nu;
    if (++stand->fouten < m_pogingen)
        return 0;
    stand->tot = nu + m_duur;
    return m_duur;
}

void Grendel::Goed(const QString &adres)
{
    m_adressen.remove(adres);
}

void Grendel::MaakPlaats(qint64 nu)
{
    if (m_adressen.size() < m_maxAdressen)
        return;
    // First what no longer counts: lock-outs that have passed.
    m_adressen.removeIf(
        [nu](const auto &paar) { return paar.value().tot != 0 && paar.value().tot <= nu; });
    if (m_adressen.size() < m_maxAdressen)
        return;
    // Then the address whose last wrong code is oldest among those not locked out; only
    // when every one is locked out, the one whose lock-out ends first.
    auto oudsteVrij = m_adressen.end();
    auto eersteVrij = m_adressen.end();
    for (auto it = m_adressen.begin(); it != m_adressen.end(); ++it) {
        if (it->tot <= nu) {
            if (oudsteVrij == m_adressen.end() || it->laatst < oudsteVrij->laatst)
                oudsteVrij = it;
        } else if (eersteVrij == m_adressen.end() || it->tot < eersteVrij->tot) {
            eersteVrij = it;
        }
    }
    m_adressen.erase(oudsteVrij != m_adressen.end() ? oudsteVrij : eersteVrij);
}
