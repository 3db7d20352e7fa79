/*
 * Supplies pictures and the program icon from the resources, in one of two ways fixed at build
 * time: scaling ready PNG images, or rendering the SVG drawings. Both branches define the same two
 * functions, so callers pass the same names and sizes either way.
 */
#include "window/Beelden.h"

#ifdef KLOK_BEELDEN_PNG
#include <QDirIterator>
#include <QImage>
#else
#include <QPainter>
#include <QSvgRenderer>
#endif

namespace Beelden
{

#ifdef KLOK_BEELDEN_PNG

QPixmap Beeld(const QString &naam, QSize grootte, qreal pixelverhouding)
{
    // Callers name the .svg in this build too: "kop.svg" becomes "kop.png".
    QString png = naam;
    png.replace(QLatin1String(".svg"), QLatin1String(".png"));
    const QImage groot(QStringLiteral(":/beelden/") + png);
    QPixmap beeld = QPixmap::fromImage(
        groot.scaled(grootte * pixelverhouding, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    beeld.setDevicePixelRatio(pixelverhouding);
    return beeld;
}

QIcon Pictogram()
{
    // Drawn at each of its sizes: a small icon scaled down from a large one turns grey.
    QIcon pictogram;
    // The subfolders decide which sizes exist; another one needs no change here.
    QDirIterator maten(QStringLiteral(":/beelden/pictogram"), QDir::Dirs);
    while (maten.hasNext())
        pictogram.addFile(maten.next() + QStringLiteral("/klok.png"));
    return pictogram;
}

#else

QPixmap Beeld(const QString &naam, QSize grootte, qreal pixelverhouding)
{
    QPixmap beeld(grootte * pixelverhouding);
    // A new pixmap starts with undefined pixels.
    beeld.fill(Qt::transparent);
    QSvgRenderer tekenaar(QStringLiteral(":/beelden/") + naam);
    QPainter schilder(&beeld);
    schilder.setRenderHint(QPainter::Antialiasing);
    tekenaar.render(&schilder);
    schilder.end();
    // Set after painting, so the drawing fills the real pixels: 24 by 24 at ratio 1.5 is 36 by 36,
    // shown as 24.
    beeld.setDevicePixelRatio(pixelverhouding);
    return beeld;
}

QIcon Pictogram()
{
    QIcon pictogram;
    for (const int zijde : {16, 24, 32, 48, 64, 128, 256})
        pictogram.addPixmap(Beeld(QStringLiteral("klok.svg"), QSize(zijde, zijde), 1.0));
    return pictogram;
}

#endif

} // namespace Beelden
