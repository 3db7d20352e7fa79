#pragma once

// Wrong codes counted per address: the fifth in a row locks the address out for a
// minute, during which its codes are not even checked. A right code forgets its wrong
// ones. Times are milliseconds on any monotonic clock; the caller says what time it is,
// so that a test can step it.

#include "web/Webgrenzen.h"

#include <QHash>
#include <QString>

class Grendel
{
public:
    explicit Grendel(int pogingen = Webgrenzen::FouteCodes, qint64 duur = Webgrenzen::Grendeltijd,
                     int adressen = Webgrenzen::Adressen);

    // How long the address is still locked out at `nu`; 0 when it may try a code.
    qint64 Wacht(const QString &adres, qint64 nu) const;
    // A wrong code from the address at `nu`: how long it is now locked out (0 while it
    // has tries left).
    qint64 Fout(const QString &adres, qint64 nu);
    // A right code from the address.
    void Goed(const QString &adres);

    // Addresses remembered now.
    int Omvang() const { return int(m_adressen.size()); }

private:
    struct Stand {
        int fouten = 0;
        qint64 laatst = 0; // the last wrong code
        qint64 tot = 0;    // locked out until then
    };
    void MaakPlaats(qint64 nu);

    int m_pogingen;
    qint64 m_duur;
    int m_maxAdressen;
    QHash<QString, Stand> m_adressen;
};
