// Renders the program's drawings at build time, so the tree holds one drawing of each
// and no stale copies: the icon at the sizes the desktop's icon theme looks for, and for
// a build without Qt Svg (Windows) the window's pictures and the Windows icon file.
//
//   klok_pictogrammen DRAWING.svg FOLDER SIZE...     FOLDER/SIZExSIZE/NAME.png each
//   klok_pictogrammen DRAWING.svg FILE.png WxH       one picture W by H pixels
//   klok_pictogrammen DRAWING.svg FILE.ico SIZE...   a Windows icon with those sizes
//
// NAME is the drawing's own name without .svg.

#include <QBuffer>
#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QSvgRenderer>

#include <cstdio>
#include <optional>

namespace
{

QImage Teken(QSvgRenderer &tekening, QSize grootte)
{
    QImage beeld(grootte, QImage::Format_ARGB32_Premultiplied);
    beeld.fill(Qt::transparent);
    QPainter schilder(&beeld);
    schilder.setRenderHint(QPainter::Antialiasing);
    tekening.render(&schilder);
    schilder.end();
    return beeld;
}

// "48" or "244x41".
std::optional<QSize> Maat(const QString &tekst)
{
    const QStringList delen = tekst.split(u'x');
    if (delen.size() > 2)
        return std::nullopt;
    bool b = false, h = true;
    const int breedte = delen[0].toInt(&b);
    int hoogte = breedte;
    if (delen.size() == 2)
        hoogte = delen[1].toInt(&h);
    if (!b || !h || breedte <= 0 || hoogte <= 0 || breedte > 4096 || hoogte > 4096)
        return std::nullopt;
    return QSize(breedte, hoogte);
}

// One image of an icon file. 256 pixels and more are stored as PNG, as Windows expects;
// the smaller sizes as the bitmaps with an alpha channel and a transparency mask that
// every reader of icon files knows.
QByteArray IcoBeeld(const QImage &getekend)
{
    if (getekend.width() >= 256) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        getekend.save(&buffer, "PNG");
        return png;
    }
    const QImage beeld = getekend.convertToFormat(QImage::Format_ARGB32);
    const int b = beeld.width(), h = beeld.height();
    const int maskregel = ((b + 31) / 32) * 4;
    QByteArray data;
    QDataStream uit(&data, QIODevice::WriteOnly);
    uit.setByteOrder(QDataStream::LittleEndian);
    // The bitmap header: the height counts the colours and the mask together.
    uit << quint32(40) << qint32(b) << qint32(2 * h) << quint16(1) << quint16(32) << quint32(0)
        << quint32(b * h * 4 + maskregel * h) << qint32(0) << qint32(0) << quint32(0) << quint32(0);
    // Rows bottom up, each pixel blue, green, red, alpha.
    for (int y = h - 1; y >= 0; --y) {
        const auto *regel = reinterpret_cast<const QRgb *>(beeld.constScanLine(y));
        for (int x = 0; x < b; ++x)
            uit << quint8(qBlue(regel[x])) << quint8(qGreen(regel[x])) << quint8(qRed(regel[x]))
                << quint8(qAlpha(regel[x]));
    }
    for (int y = h - 1; y >= 0; --y) {
        const auto *regel = reinterpret_cast<const QRgb *>(beeld.constScanLine(y));
        QByteArray masker(maskregel, '\0');
        for (int x = 0; x < b; ++x)
            if (qAlpha(regel[x]) == 0)
                masker[x / 8] = char(masker[x / 8] | (0x80 >> (x % 8)));
        uit.writeRawData(masker.constData(), masker.size());
    }
    return data;
}

QByteArray Ico(QSvgRenderer &tekening, const QList<int> &maten)
{
    QList<QByteArray> beelden;
    for (const int zijde : maten)
        beelden << IcoBeeld(Teken(tekening, QSize(zijde, zijde)));
    QByteArray ico;
    QDataStream uit(&ico, QIODevice::WriteOnly);
    uit.setByteOrder(QDataStream::LittleEndian);
    uit << quint16(0) << quint16(1) << quint16(maten.size());
    quint32 plaats = 6 + 16 * maten.size();
    for (qsizetype i = 0; i < maten.size(); ++i) {
        // A side of 256 is written as 0.
        const auto zijde = quint8(maten[i] >= 256 ? 0 : maten[i]);
        uit << zijde << zijde << quint8(0) << quint8(0) << quint16(1) << quint16(32)
            << quint32(beelden[i].size()) << plaats;
        plaats += beelden[i].size();
    }
    for (const QByteArray &beeld : beelden)
        uit.writeRawData(beeld.constData(), beeld.size());
    return ico;
}

bool Schrijf(const QString &bestand, const QByteArray &inhoud)
{
    QSaveFile uit(bestand);
    return QDir().mkpath(QFileInfo(bestand).path()) && uit.open(QIODevice::WriteOnly) &&
           uit.write(inhoud) == inhoud.size() && uit.commit();
}

int Fout(const char *melding, const QString &wat)
{
    std::fprintf(stderr, "klok_pictogrammen: %s %s\n", melding, qPrintable(wat));
    return 1;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList argumenten = QCoreApplication::arguments();
    if (argumenten.size() < 4) {
        std::fprintf(stderr, "usage: klok_pictogrammen DRAWING.svg FOLDER SIZE...\n"
                             "       klok_pictogrammen DRAWING.svg FILE.png WxH\n"
                             "       klok_pictogrammen DRAWING.svg FILE.ico SIZE...\n");
        return 2;
    }
    QSvgRenderer tekening(argumenten[1]);
    if (!tekening.isValid())
        return Fout("cannot read", argumenten[1]);
    const QString doel = argumenten[2];
    QList<QSize> maten;
    for (const QString &tekst : argumenten.mid(3)) {
        const std::optional<QSize> maat = Maat(tekst);
        if (!maat)
            return Fout("not a size:", tekst);
        maten << *maat;
    }

    if (doel.endsWith(QLatin1String(".png"))) {
        if (maten.size() != 1)
            return Fout("one size for", doel);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        Teken(tekening, maten[0]).save(&buffer, "PNG");
        return Schrijf(doel, png) ? 0 : Fout("cannot write", doel);
    }
    if (doel.endsWith(QLatin1String(".ico"))) {
        QList<int> zijden;
        for (qsizetype i = 0; i < maten.size(); ++i) {
            if (maten[i].width() != maten[i].height() || maten[i].width() > 256)
                return Fout("an icon's sizes are square, at most 256, not", argumenten[3 + i]);
            zijden << maten[i].width();
        }
        return Schrijf(doel, Ico(tekening, zijden)) ? 0 : Fout("cannot write", doel);
    }
    const QString naam = QFileInfo(argumenten[1]).completeBaseName();
    for (const QSize &maat : maten) {
        const QString bestand = QStringLiteral("%1/%2x%3/%4.png")
                                    .arg(doel)
                                    .arg(maat.width())
                                    .arg(maat.height())
                                    .arg(naam);
        if (!QDir().mkpath(QFileInfo(bestand).path()) ||
            !Teken(tekening, maat).save(bestand, "PNG"))
            return Fout("cannot write", bestand);
    }
    return 0;
}
