#pragma once

// The large display: a label whose text is drawn from glyphs rendered once, and of which
// only the characters that changed are drawn again.
//
// At the sizes of the display (hundreds of pixels) the painter draws every glyph as a
// path, anew on every paint: most of the cost of a countdown tick. This label renders
// each glyph once, at the place the text layout gives it, into a tile of its own in the
// current colours, and copies the tiles. A paint after a change of text draws only the
// characters that differ from what the label last put in the window's backing store; the
// rest of the label is left as it stands there, which is why the label paints opaquely.
// Whatever may have touched the backing store otherwise (a resize, a change of font,
// colours or screen, a paint into another device, a paint of only part of the label)
// makes the next paint draw everything.
//
// What is drawn is exactly what the label itself would draw: the same layout, the same
// glyphs at the same sub-pixel positions, on the background of its palette.

#include <QColor>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QPointF>
#include <QRawFont>
#include <QRect>
#include <QVector>

class Cijferlabel : public QLabel
{
    Q_OBJECT
public:
    explicit Cijferlabel(QWidget *parent = nullptr);

    // How many glyph tiles are kept, and how many times one was rendered; for the tests.
    qsizetype Tegels() const { return m_tegels.size(); }
    int Gerenderd() const { return m_gerenderd; }

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *object, QEvent *event) override;

private:
    // One glyph of the laid-out text: where its tile goes in the label, and the tile.
    struct Teken {
        quint32 glyph;
        QPointF plek;    // in the line, from its start
        quint64 sleutel; // the glyph and the fractions of a pixel it is drawn at
        QRect vlak;      // every pixel it touches, in the label: its tile
        QRect cel;       // from its pen position to the next one, the label's full height
    };
    struct Opmaak {
        QString tekst;
        QRawFont letter; // the face as the layout used it
        QPointF begin;   // where the line starts in the label
        // Drawn as a plain label: two glyphs share a pixel (their tiles would cut into
        // each other), or the text needs more than one face.
        bool gewoon = false;
        QVector<Teken> tekens;
        QRect rand; // the label's rectangle
    };

    Opmaak Leg() const;
    const QImage &Tegel(const Teken &teken, const Opmaak &opmaak);
    void Vergeet();
    void VolgVenster();

    QFont m_tegelLetter;           // the font the tiles were rendered in
    QColor m_voor, m_achter;       // and their colours
    qreal m_pixelverhouding = 1.0; // and the device pixel ratio
    QHash<quint64, QImage> m_tegels;
    int m_gerenderd = 0;

    // What the label last put in the backing store, and whether it still stands there.
    Opmaak m_getekend;
    bool m_staat = false;
    const QPaintDevice *m_apparaat = nullptr;
    QSize m_apparaatMaat;
    QObject *m_venster = nullptr; // the top-level window watched for a resize
};
