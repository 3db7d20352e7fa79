/*
 * Encodes a text with libqrencode and paints the symbol into an 8-bit grey image that starts
 * white, so only dark modules are written.
 */
#include "web/Qr.h"

#include <qrencode.h>

#include <memory>

QImage QrBeeld(const QString &tekst, int modulepixels)
{
    const QByteArray utf8 = tekst.toUtf8();
    const std::unique_ptr<QRcode, decltype(&QRcode_free)> qr(
        QRcode_encodeString(utf8.constData(), 0, QR_ECLEVEL_M, QR_MODE_8, 1), &QRcode_free);
    if (!qr || modulepixels < 1)
        return {};
    // Four modules of white all round, as the standard asks.
    constexpr int Rand = 4;
    // With 21 modules at 4 pixels each: (21 + 2 * 4) * 4 = 116 pixels a side.
    const int zijde = (qr->width + 2 * Rand) * modulepixels;
    QImage beeld(zijde, zijde, QImage::Format_Grayscale8);
    beeld.fill(255);
    for (int y = 0; y < qr->width; ++y) {
        for (int x = 0; x < qr->width; ++x) {
            // Only the lowest bit says dark; the others describe the module's role.
            if (!(qr->data[y * qr->width + x] & 1))
                continue;
            for (int dy = 0; dy < modulepixels; ++dy) {
                uchar *regel = beeld.scanLine((y + Rand) * modulepixels + dy);
                std::fill_n(regel + (x + Rand) * modulepixels, modulepixels, uchar(0));
            }
        }
    }
    return beeld;
}
