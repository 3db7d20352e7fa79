// Renders the program's icon at the sizes the desktop's icon theme looks for, at build
// time, so the tree holds one drawing of it and no stale copies.
//
//   klok_pictogrammen ICON.svg FOLDER SIZE...
//
// writes FOLDER/SIZExSIZE/klok.png for each SIZE.

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList argumenten = QCoreApplication::arguments();
    if (argumenten.size() < 4) {
        std::fprintf(stderr, "usage: klok_pictogrammen ICON.svg FOLDER SIZE...\n");
        return 2;
    }
    QSvgRenderer tekening(argumenten[1]);
    if (!tekening.isValid()) {
        std::fprintf(stderr, "klok_pictogrammen: cannot read %s\n", qPrintable(argumenten[1]));
        return 1;
    }
    for (const QString &maat : argumenten.mid(3)) {
        bool getal = false;
        const int zijde = maat.toInt(&getal);
        if (!getal || zijde <= 0) {
            std::fprintf(stderr, "klok_pictogrammen: not a size: %s\n", qPrintable(maat));
            return 2;
        }
        QImage beeld(zijde, zijde, QImage::Format_ARGB32_Premultiplied);
        beeld.fill(Qt::transparent);
        QPainter schilder(&beeld);
        schilder.setRenderHint(QPainter::Antialiasing);
        tekening.render(&schilder);
        schilder.end();
        const QString map = QStringLiteral("%1/%2x%2").arg(argumenten[2]).arg(zijde);
        const QString bestand = map + QStringLiteral("/klok.png");
        if (!QDir().mkpath(map) || !beeld.save(bestand, "PNG")) {
            std::fprintf(stderr, "klok_pictogrammen: cannot write %s\n", qPrintable(bestand));
            return 1;
        }
    }
    return 0;
}
