/*
 * Checks a typed code against the configured one without keeping the configured one. Uit lets
 * through only a text that IsGeldig accepts; the constructor then draws a random key and stores
 * the code's HMAC-SHA-256 under it. Klopt hashes each attempt with that same key, so GelijkVast
 * always gets two hashes of 32 bytes from it, however long the attempt was.
 */
#include "web/Pincode.h"

#include "web/Webgrenzen.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>

bool Pincode::IsGeldig(const QString &ingesteld)
{
    if (ingesteld.size() < Webgrenzen::CodeKortst || ingesteld.size() > Webgrenzen::CodeLangst)
        return false;
    for (const QChar c : ingesteld)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

QString Pincode::Voorstel()
{
    constexpr int Lengte = 8;
    QString code;
    for (int i = 0; i < Lengte; ++i)
        code += QChar(u'0' + QRandomGenerator::system()->bounded(10));
    return code;
}

std::optional<Pincode> Pincode::Uit(const QString &ingesteld)
{
    if (!IsGeldig(ingesteld))
        return std::nullopt;
    return Pincode(ingesteld);
}

Pincode::Pincode(const QString &code) : m_sleutel(32, Qt::Uninitialized)
{
    // The key must be filled before the code is hashed below. Its 32 bytes are written as 8
    // numbers of 4 bytes.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(m_sleutel.data()),
                                          m_sleutel.size() / qsizetype(sizeof(quint32)));
    m_vingerafdruk = Vingerafdruk(code);
}

QByteArray Pincode::Vingerafdruk(QStringView code) const
{
    return QMessageAuthenticationCode::hash(code.toUtf8(), m_sleutel, QCryptographicHash::Sha256);
}

bool Pincode::Klopt(QStringView poging) const
{
    return GelijkVast(Vingerafdruk(poging), m_vingerafdruk);
}

bool GelijkVast(QByteArrayView a, QByteArrayView b)
{
    // VerschilVast takes one length for both, so unequal sizes must end here.
    if (a.size() != b.size())
        return false;
    const auto *x = reinterpret_cast<const unsigned char *>(a.data());
    const auto *y = reinterpret_cast<const unsigned char *>(b.data());
    // volatile: the compiler may not turn the loop into one that stops at the first
    // difference.
    const volatile unsigned char verschil = VerschilVast(x, y, std::size_t(a.size()));
    return verschil == 0;
}
