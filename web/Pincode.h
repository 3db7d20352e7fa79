#pragma once

// The code that lets a page control the clock. Set in klok.ini ([Web] Pincode), it
// counts only when it is all digits and long enough; otherwise the pages only show the
// clock. A code given by a page is checked in constant time: how long the check takes
// tells nothing of how much of it was right.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstddef>
#include <optional>

class Pincode
{
public:
    // The code from the settings, or nothing when it is no valid code (too short, not
    // all digits, or empty).
    static std::optional<Pincode> Uit(const QString &ingesteld);
    // True when the setting is a valid code.
    static bool IsGeldig(const QString &ingesteld);
    // A new code to propose: eight digits drawn from the system's random source.
    static QString Voorstel();

    // Whether a page gave the right code.
    bool Klopt(QStringView poging) const;

private:
    explicit Pincode(const QString &code);
    QByteArray Vingerafdruk(QStringView code) const;

    // A key drawn for this run, and the code's keyed hash under it: the code itself is
    // not kept, and each attempt is hashed the same way and compared in full.
    QByteArray m_sleutel;
    QByteArray m_vingerafdruk;
};

// Every element of two sequences of the same length, compared without stopping early:
// zero when they are equal. A template so that a test can count what it looks at.
template <typename Byte> Byte VerschilVast(const Byte *a, const Byte *b, std::size_t lengte)
{
    Byte verschil{};
    for (std::size_t i = 0; i < lengte; ++i)
        verschil = verschil | (a[i] ^ b[i]);
    return verschil;
}

// Two byte strings equal, in a time that depends on their length only.
bool GelijkVast(QByteArrayView a, QByteArrayView b);
