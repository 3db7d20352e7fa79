#include "window/Cijferlabel.h"

#include <QBackingStore>
#include <QEvent>
#include <QFontInfo>
#include <QGlyphRun>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>

#include <cmath>

namespace
{

// Below this size the painter keeps rendered glyphs itself.
constexpr int KleinsteEigen = 64;

// The fraction of a pixel in a position, in steps finer than the layout's (1/64 pixel,
// halved again by centring).
quint64 Fractie(qreal waarde)
{
    constexpr int Stappen = 4096;
    return quint64(std::llround((waarde - std::floor(waarde)) * Stappen)) & (Stappen - 1);
}

} // namespace

Cijferlabel::Cijferlabel(QWidget *parent) : QLabel(parent)
{
    // Every pixel of the label is painted by the label itself, so the backing store keeps
    // what was painted last where nothing is painted anew.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

Cijferlabel::Opmaak Cijferlabel::Leg() const
{
    // As the label lays out its text: one line, centred in the layout rectangle both
    // ways, the top of the line at half the height left over.
    Opmaak opmaak;
    opmaak.tekst = text();
    opmaak.rand = rect();
    if (opmaak.tekst.isEmpty())
        return opmaak;
    QTextLayout layout(opmaak.tekst, font(), const_cast<Cijferlabel *>(this));
    layout.setCacheEnabled(true);
    layout.beginLayout();
    QTextLine regel = layout.createLine();
    regel.setLineWidth(0x01000000);
    regel.setPosition(QPointF(0.0, 0.0));
    layout.endLayout();

    const QRect binnen = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    const qreal hoogte = regel.ascent() + regel.descent();
    const QPointF begin(binnen.x() + (binnen.width() - regel.horizontalAdvance()) / 2,
                        binnen.y() + (binnen.height() - hoogte) / 2);

    opmaak.begin = begin;
    const QList<QGlyphRun> lopen = layout.glyphRuns();
    opmaak.gewoon = lopen.size() > 1;
    for (const QGlyphRun &loop : lopen) {
        const QRawFont letter = loop.rawFont();
        opmaak.letter = letter;
        const QVector<quint32> glyphs = loop.glyphIndexes();
        const QVector<QPointF> plekken = loop.positions();
        for (qsizetype i = 0; i < glyphs.size(); ++i) {
            const QPointF p = begin + plekken[i];
            Teken teken;
            teken.glyph = glyphs[i];
            teken.plek = plekken[i];
            // The painter rounds the line's start and the glyph's place in it each on its
            // own; a glyph looks alike wherever both fractions are alike.
            teken.sleutel = quint64(glyphs[i] & 0xffff) | Fractie(begin.x()) << 16 |
                            Fractie(begin.y()) << 28 | Fractie(plekken[i].x()) << 40 |
                            Fractie(plekken[i].y()) << 52;
            // Every pixel that the outline touches, its smoothed edge included.
            teken.vlak = letter.boundingRect(glyphs[i]).translated(p).toAlignedRect();
            const qreal volgende = i + 1 < glyphs.size()
                                       ? begin.x() + plekken[i + 1].x()
                                       : p.x() + letter.advancesForGlyphIndexes({glyphs[i]})[0].x();
            teken.cel = QRect(QPoint(int(std::floor(p.x())), 0),
                              QPoint(int(std::ceil(volgende)) - 1, opmaak.rand.height() - 1));
            for (const Teken &ander : std::as_const(opmaak.tekens))
                opmaak.gewoon = opmaak.gewoon || ander.vlak.intersects(teken.vlak);
            opmaak.tekens.append(teken);
        }
    }
    return opmaak;
}

const QImage &Cijferlabel::Tegel(const Teken &teken, const Opmaak &opmaak)
{
    auto gevonden = m_tegels.constFind(teken.sleutel);
    if (gevonden != m_tegels.cend())
        return *gevonden;

    // The glyph alone on the background, drawn as the label draws it and moved by whole
    // pixels only: its edges are smoothed and blended exactly as they would be there.
    QImage tegel(teken.vlak.size() * m_pixelverhouding, QImage::Format_ARGB32_Premultiplied);
    tegel.setDevicePixelRatio(m_pixelverhouding);
    tegel.fill(m_achter);
    QPainter schilder(&tegel);
    schilder.setPen(m_voor);
    schilder.translate(-QPointF(teken.vlak.topLeft()));
    QGlyphRun loop;
    loop.setRawFont(opmaak.letter);
    loop.setGlyphIndexes({teken.glyph});
    loop.setPositions({teken.plek});
    schilder.drawGlyphRun(opmaak.begin, loop);
    schilder.end();
    ++m_gerenderd;
    return *m_tegels.insert(teken.sleutel, tegel);
}

void Cijferlabel::Vergeet()
{
    m_tegels.clear();
    m_staat = false;
}

void Cijferlabel::paintEvent(QPaintEvent *event)
{
    const Opmaak nu = Leg();
    if (QFontInfo(font()).pixelSize() < KleinsteEigen || nu.tekens.isEmpty() || nu.gewoon) {
        // The label's own painting, on its background.
        {
            QPainter schilder(this);
            for (const QRect &r : event->region())
                schilder.fillRect(r, palette().brush(backgroundRole()));
        }
        m_staat = false;
        QLabel::paintEvent(event);
        return;
    }

    QPainter schilder(this);
    const QColor voor = palette().color(foregroundRole());
    const QColor achter = palette().color(backgroundRole());
    const qreal verhouding = devicePixelRatioF();
    if (font() != m_tegelLetter || voor != m_voor || achter != m_achter ||
        verhouding != m_pixelverhouding) {
        // One set of tiles, in the colours of now: a change of colour renders the glyphs
        // on screen once more, and nothing else is kept.
        Vergeet();
        m_tegelLetter = font();
        m_voor = voor;
        m_achter = achter;
        m_pixelverhouding = verhouding;
    }

    // Drawn into the window's backing store, and not into a picture of the label.
    QBackingStore *opslag = backingStore();
    const QPaintDevice *apparaat =
        schilder.paintEngine() ? schilder.paintEngine()->paintDevice() : nullptr;
    const bool inOpslag = opslag && apparaat && apparaat == opslag->paintDevice();
    const QSize apparaatMaat = apparaat ? QSize(apparaat->width(), apparaat->height()) : QSize();
    const bool heel = QRegion(rect()).subtracted(event->region()).isEmpty();

    bool deels = m_staat && inOpslag && heel && apparaat == m_apparaat &&
                 apparaatMaat == m_apparaatMaat && nu.rand == m_getekend.rand &&
                 nu.tekens.size() == m_getekend.tekens.size();
    QRegion gebied;
    if (deels) {
        for (qsizetype i = 0; i < nu.tekens.size() && deels; ++i) {
            const Teken &oud = m_getekend.tekens[i];
            const Teken &nieuw = nu.tekens[i];
            // The places of the characters stand still; where they do not, all is drawn.
            if (oud.cel != nieuw.cel) {
                deels = false;
            } else if (oud.sleutel != nieuw.sleutel || oud.vlak != nieuw.vlak) {
                gebied += oud.cel;
                gebied += oud.vlak;
                gebied += nieuw.vlak;
            }
        }
    }
    if (!deels)
        gebied = event->region();
    gebied &= event->region();

    schilder.setClipRegion(gebied);
    for (const QRect &r : gebied)
        schilder.fillRect(r, achter);
    // The tiles carry their background: copied, not blended.
    schilder.setCompositionMode(QPainter::CompositionMode_Source);
    for (const Teken &teken : nu.tekens)
        if (gebied.intersects(teken.vlak))
            schilder.drawImage(teken.vlak.topLeft(), Tegel(teken, nu));

    if (inOpslag) {
        // What the backing store holds now: the whole text, or a mixture that the next
        // paint must cover.
        m_getekend = nu;
        m_staat = heel;
        m_apparaat = apparaat;
        m_apparaatMaat = apparaatMaat;
        VolgVenster();
    }
}

void Cijferlabel::VolgVenster()
{
    // A resize of the window gives it a new backing store, without a word to the label.
    QWidget *venster = window();
    if (venster == m_venster)
        return;
    if (m_venster)
        m_venster->removeEventFilter(this);
    m_venster = venster;
    if (m_venster && m_venster != this)
        m_venster->installEventFilter(this);
}

bool Cijferlabel::eventFilter(QObject *object, QEvent *event)
{
    if (object == m_venster) {
        switch (event->type()) {
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::WindowStateChange:
        case QEvent::ScreenChangeInternal:
            m_staat = false;
            break;
        default:
            break;
        }
    }
    return QLabel::eventFilter(object, event);
}

void Cijferlabel::changeEvent(QEvent *event)
{
    m_staat = false;
    QLabel::changeEvent(event);
}

bool Cijferlabel::event(QEvent *event)
{
    // A move, a resize, showing or hiding: what the label drew may no longer stand where
    // the backing store has it.
    switch (event->type()) {
    case QEvent::Resize:
    case QEvent::Move:
    case QEvent::Show:
    case QEvent::Hide:
        m_staat = false;
        break;
    default:
        break;
    }
    return QLabel::event(event);
}
