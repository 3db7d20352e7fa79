#pragma once

// The large display: a label whose text is drawn from glyphs rendered once, and of which
// only the characters that changed are painted and shown again.
//
// At the sizes of the display (hundreds of pixels) the painter draws every glyph as a
// path, anew on every paint: most of the cost of a countdown tick. This label renders
// each glyph once, at the place the text layout gives it, into a coverage mask kept as
// runs (Dekking::Masker), and at paint time composes the masks in the colours of the
// moment. The masks do not depend on the colours, so a change of colour renders nothing
// again; the masks used least lately give way once they hold more than a few times as
// many bytes as the label has pixels.
//
// A change of text marks only the pixels that the old and the new glyphs of the characters
// that differ ink, so the paint and the flush to the screen cover those and not the whole
// label; TekenNu paints them at once. Everything else (a resize, a change of font, colours or
// screen, an expose) marks what Qt marks, and the label paints what it is asked to.
//
// Where the window's backing store still holds the label's last paint, a changed character
// is painted as the change from the glyph it held: only the pixels whose colour changes are
// written, not its whole box (each change from one glyph to another is worked out once and
// kept with the masks). That trusts the backing store, so the label keeps what it
// painted there, in which image, at which place, with which widgets above it, and which
// pixels since may hold anything else; whatever it cannot vouch for (a resize, a move, a new
// image, colours, font or style changed, the window painted whole, a widget above the
// character) it paints whole.
//
// What is drawn is exactly what the label itself would draw: the same layout, the same
// glyphs at the same sub-pixel positions, blended onto the background of its palette as
// the painter blends a glyph's smoothed edge.

#include "window/Dekking.h"

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QMargins>
#include <QPointF>
#include <QPointer>
#include <QRawFont>
#include <QRect>
#include <QRectF>
#include <QRegion>
#include <QVarLengthArray>
#include <QVector>

#include <array>

class Cijferlabel : public QLabel
{
    Q_OBJECT
public:
    explicit Cijferlabel(QWidget *parent = nullptr);

    // QLabel's own, but what it marks for painting is only the cells of the characters
    // that change (QLabel marks the whole label). Called through a QLabel pointer, QLabel's
    // runs, and the whole label is painted: slower, never wrong.
    void setText(const QString &tekst);
    // Paints at once what waits to be painted of the label, and the rest of the window's
    // pending paints with it, and flushes it to the screen.
    void TekenNu();
    // adjustSize, but not again for a text as wide as the one it was last sized to, in the
    // same font and margins, while the label still has that size: a countdown's digits
    // share one width, and measuring the text for the same size each second is most of
    // what setting it costs.
    void PasMaatAan();

    // How many glyph masks are kept, the bytes they hold, and how many times one was
    // rendered; for the tests.
    qsizetype Tegels() const { return m_maskers.size(); }
    qsizetype TegelBytes() const { return m_maskerBytes; }
    int Gerenderd() const { return m_gerenderd; }
    // How many characters were painted as the change from what the backing store held.
    int Overgangen() const { return m_overgangen; }
    // How many times PasMaatAan did size the label.
    int Aangepast() const { return m_aangepast; }
    // How many times a text was laid out from the one before.
    int Herschikt() const { return m_herschikt; }

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *object, QEvent *event) override;

private:
    // One glyph of the laid-out text, or a few whose pixels meet (a "W" leaning over the
    // "e" after it), drawn together: where its mask goes in the label, and the mask.
    struct Teken {
        QVarLengthArray<quint32, 2> glyphs;
        QVarLengthArray<QPointF, 2> plekken; // in the line, from its start
        QByteArray sleutel; // the glyphs and the fractions of a pixel they are drawn at
        QRect vlak;         // every pixel it touches, in the label: its mask
        QRect cel;          // from its pen position to the next one, the label's full height
    };
    struct Opmaak {
        // What the layout was made of.
        QString tekst;
        QFont lettertype;
        QRect rand;   // the label's rectangle
        QRect binnen; // and its contents
        int dpi = 0;
        bool groot = false; // too large for the painter to keep its glyphs

        // The line as shaped: in one face, its glyphs and their places from its start, its
        // advance, height and width (as the label measures it for its size).
        bool enkel = false;
        QRawFont letter;
        QVector<quint32> glyphs;
        QVector<QPointF> plekken;
        qreal voortgang = 0, hoogte = 0, breedte = 0;
        QPointF begin; // where the line starts in the label
        // Drawn as a plain label: a glyph shares a pixel with one that is not its
        // neighbour (their masks would cut into each other), or the text needs more than
        // one face.
        bool gewoon = false;
        QVector<Teken> tekens;
    };
    struct Masker {
        Dekking::Masker dekking; // the glyph's coverage of each pixel
        quint64 gebruikt = 0;    // the paint that last used it
    };
    // An image of 32 bits the label writes its pixels into itself, and where the label's
    // top left pixel stands in it; none where the painter paints elsewhere.
    struct Doel {
        QImage *beeld = nullptr;
        QPoint schuif;
    };
    // What the window's backing store holds of the label.
    struct Getoond {
        bool geldig = false;
        Opmaak opmaak;                 // the text last painted there
        QColor voor, achter;           // in these colours
        const uchar *pixels = nullptr; // into this image
        QSize maat;
        qsizetype regel = 0;
        QPoint schuif;    // at this place in it
        QRegion boven;    // under these widgets
        QRegion onbekend; // and these pixels of it may have been painted since by another
    };

    // The layout of the text as it stands; made again only when something it was made
    // of has changed.
    const Opmaak &Leg();
    // The line of `opmaak`'s text from the one before, where only digits changed.
    bool Herschik(const Opmaak &vorig, Opmaak &opmaak);
    bool Getegeld(const Opmaak &opmaak) const;
    const Dekking::Masker &MaskerVan(const Teken &teken, const Opmaak &opmaak);
    // The change from the mark `a` of the layout `oud` to the mark `b` in its place in `nu`,
    // as a mask over `vak`, the box of both.
    const Dekking::Masker &OvergangVan(const Teken &a, const Opmaak &oud, const Teken &b,
                                       const Opmaak &nu, QRect *vak);
    void Ruim(qsizetype hoogstens);
    Doel DoelVan(QPainter &schilder) const;
    void Zet(QPainter &schilder, const Doel &doel, const Dekking::Masker &masker, const QRect &vlak,
             const QRegion &gebied);
    // The widgets stacked above the label (its later siblings, and those of its ancestors),
    // shown or hidden, where they overlap it: the pixels another widget may paint.
    QRegion Boven() const;
    // Whether the backing store holds the last paint, as far as the label can tell, for a
    // paint of `gebied` with the layout `nu`.
    bool Vertrouwd(const Opmaak &nu, const Doel &doel, const QRegion &boven,
                   const QRegion &gebied) const;
    // Hears of widgets added to the label's ancestors.
    void VolgOuders();

    Opmaak m_opmaak;

    // Each glyph's outline's bounds in the face of this font, at this resolution.
    QFont m_vlakLetter;
    int m_vlakDpi = 0;
    QHash<quint32, QRectF> m_glyphVlakken;
    // And each glyph's advance, hinted and as designed; and the glyph of each digit.
    QHash<quint32, std::array<QPointF, 2>> m_glyphBreedtes;
    std::array<quint32, 10> m_cijfers{};
    bool m_cijfersBekend = false;
    // Forgets what it knows of glyphs when the face or the resolution is another.
    void ZelfdeLetter(const QFont &lettertype, int dpi);
    const std::array<QPointF, 2> &BreedteVan(const QRawFont &letter, quint32 glyph);

    QFont m_maskerLetter;          // the font the masks were rendered in
    qreal m_pixelverhouding = 1.0; // and the device pixel ratio
    QHash<QByteArray, Masker> m_maskers;
    qsizetype m_maskerBytes = 0;
    quint64 m_verf = 0; // paints so far
    int m_gerenderd = 0;

    // Each coverage from 0 to 255 as a pixel of the foreground blended onto the
    // background, as the painter blends it; for these colours.
    QColor m_voor, m_achter;
    Dekking::Tint m_tint{};
    QImage m_kras; // a mask composed, for a device other than an image of 32 bits

    // What has been marked for painting and is not yet painted into the backing store.
    QRegion m_vuil;
    Getoond m_getoond;
    QVector<QPointer<QWidget>> m_ouders;
    int m_overgangen = 0;

    // What the label was last sized for by PasMaatAan, and the size it got.
    struct Maat {
        QFont lettertype;
        qreal breedte = -1;
        QMargins marges;
        int marge = 0, inspringen = 0;
        QSize kleinst, grootst, maat;
        bool operator==(const Maat &) const = default;
    };
    Maat m_maat;
    int m_aangepast = 0;
    int m_herschikt = 0;
};
