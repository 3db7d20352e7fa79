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
#include <QVarLengthArray>

#include <cmath>

namespace
{

// Below this size the painter keeps rendered glyphs itself.
constexpr int KleinsteEigen = 64;

// The masks kept, in bytes, at most this many times the label's own area in pixels: a
// countdown's seconds run through sixteen glyphs in two places, and all of them stay.
constexpr int Bewaren = 3;

// The fraction of a pixel in a position, in steps finer than the layout's (1/64 pixel,
// halved again by centring).
quint64 Fractie(qreal waarde)
{
    constexpr int Stappen = 4096;
    return quint64(std::llround((waarde - std::floor(waarde)) * Stappen)) & (Stappen - 1);
}

// Each channel of a premultiplied pixel times a / 255, rounded as the painter rounds it.
constexpr QRgb Maal(QRgb x, uint a)
{
    uint t = (x & 0xff00ffu) * a;
    t = ((t + ((t >> 8) & 0xff00ffu) + 0x800080u) >> 8) & 0xff00ffu;
    uint u = ((x >> 8) & 0xff00ffu) * a;
    u = (u + ((u >> 8) & 0xff00ffu) + 0x800080u) & 0xff00ff00u;
    return u | t;
}

} // namespace

Cijferlabel::Cijferlabel(QWidget *parent) : QLabel(parent)
{
    // Every pixel of the label is painted by the label itself, so nothing under it is
    // painted first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

bool Cijferlabel::Getegeld(const Opmaak &opmaak) const
{
    return opmaak.groot && !opmaak.gewoon && !opmaak.tekens.isEmpty();
}

const Cijferlabel::Opmaak &Cijferlabel::Leg()
{
    const QRect binnen = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    const int dpi = logicalDpiY();
    if (m_opmaak.tekst == text() && m_opmaak.rand == rect() && m_opmaak.binnen == binnen &&
        m_opmaak.dpi == dpi && m_opmaak.lettertype == font())
        return m_opmaak;

    // As the label lays out its text: one line, centred in the layout rectangle both
    // ways, the top of the line at half the height left over.
    Opmaak opmaak;
    opmaak.tekst = text();
    opmaak.lettertype = font();
    opmaak.rand = rect();
    opmaak.binnen = binnen;
    opmaak.dpi = dpi;
    opmaak.groot = QFontInfo(opmaak.lettertype).pixelSize() >= KleinsteEigen;
    if (!opmaak.tekst.isEmpty()) {
        QTextLayout layout(opmaak.tekst, font(), this);
        layout.setCacheEnabled(true);
        layout.beginLayout();
        QTextLine regel = layout.createLine();
        regel.setLineWidth(0x01000000);
        regel.setPosition(QPointF(0.0, 0.0));
        layout.endLayout();

        const qreal hoogte = regel.ascent() + regel.descent();
        const QPointF begin(binnen.x() + (binnen.width() - regel.horizontalAdvance()) / 2,
                            binnen.y() + (binnen.height() - hoogte) / 2);

        opmaak.begin = begin;
        const QList<QGlyphRun> lopen = layout.glyphRuns();
        // More than one face: drawn plainly.
        opmaak.gewoon = lopen.size() != 1;
        if (!opmaak.gewoon) {
            const QGlyphRun &loop = lopen.first();
            const QRawFont letter = loop.rawFont();
            opmaak.letter = letter;
            if (m_vlakLetter != opmaak.lettertype || m_vlakDpi != dpi) {
                m_glyphVlakken.clear();
                m_vlakLetter = opmaak.lettertype;
                m_vlakDpi = dpi;
            }
            const QVector<quint32> glyphs = loop.glyphIndexes();
            const QVector<QPointF> plekken = loop.positions();
            opmaak.tekens.reserve(glyphs.size());
            QVarLengthArray<QRect, 64> vlakken;
            QVarLengthArray<qsizetype, 64> in;
            for (qsizetype i = 0; i < glyphs.size(); ++i) {
                const QPointF p = begin + plekken[i];
                auto omtrek = m_glyphVlakken.constFind(glyphs[i]);
                if (omtrek == m_glyphVlakken.cend())
                    omtrek = m_glyphVlakken.insert(glyphs[i], letter.boundingRect(glyphs[i]));
                // Every pixel that the outline touches, its smoothed edge included.
                const QRect vlak = omtrek->translated(p).toAlignedRect();
                const qreal volgende =
                    i + 1 < glyphs.size()
                        ? begin.x() + plekken[i + 1].x()
                        : p.x() + letter.advancesForGlyphIndexes({glyphs[i]})[0].x();
                const QRect cel(QPoint(int(std::floor(p.x())), 0),
                                QPoint(int(std::ceil(volgende)) - 1, opmaak.rand.height() - 1));
                // A glyph whose pixels meet those of the one before is drawn with it, in one
                // mask, as the painter fills them: as one outline. Meeting any other, the
                // text is drawn plainly.
                bool bijVorige = false;
                for (qsizetype j = 0; !vlak.isEmpty() && j < vlakken.size(); ++j) {
                    if (!vlakken[j].intersects(vlak))
                        continue;
                    if (in[j] == opmaak.tekens.size() - 1)
                        bijVorige = true;
                    else
                        opmaak.gewoon = true;
                }
                if (!bijVorige)
                    opmaak.tekens.append(Teken());
                Teken &teken = opmaak.tekens.last();
                teken.glyphs.append(glyphs[i]);
                teken.plekken.append(plekken[i]);
                if (!vlak.isEmpty())
                    teken.vlak |= vlak;
                teken.cel |= cel;
                vlakken.append(vlak);
                in.append(opmaak.tekens.size() - 1);
            }
            // A mark composed apart (for a picture of the label) is drawn over its whole box,
            // so no two boxes may share a pixel.
            for (qsizetype i = 0; !opmaak.gewoon && i < opmaak.tekens.size(); ++i)
                for (qsizetype j = i + 1; j < opmaak.tekens.size(); ++j)
                    opmaak.gewoon =
                        opmaak.gewoon || opmaak.tekens[i].vlak.intersects(opmaak.tekens[j].vlak);
        }
        // The painter rounds the line's start and a glyph's place in it each on its own: a
        // mark looks alike wherever its glyphs are, their fractions of a pixel are, and the
        // whole pixels between them.
        for (Teken &teken : opmaak.tekens) {
            QVarLengthArray<quint64, 8> sleutel;
            sleutel.append(Fractie(begin.x()) | Fractie(begin.y()) << 16);
            for (qsizetype i = 0; i < teken.glyphs.size(); ++i) {
                const QPointF &plek = teken.plekken[i];
                sleutel.append(quint64(teken.glyphs[i]) | Fractie(plek.x()) << 32 |
                               Fractie(plek.y()) << 48);
                if (i > 0)
                    sleutel.append(quint64(quint32(qint32(std::floor(plek.x()) -
                                                          std::floor(teken.plekken[0].x())))) |
                                   quint64(quint32(qint32(std::floor(plek.y()) -
                                                          std::floor(teken.plekken[0].y()))))
                                       << 32);
            }
            teken.sleutel = QByteArray(reinterpret_cast<const char *>(sleutel.constData()),
                                       sleutel.size() * qsizetype(sizeof(quint64)));
        }
    }
    m_opmaak = std::move(opmaak);
    return m_opmaak;
}

void Cijferlabel::setText(const QString &tekst)
{
    if (tekst == text())
        return;
    if (!isVisible() || !updatesEnabled()) {
        QLabel::setText(tekst);
        return;
    }
    const Opmaak oud = Leg();
    // QLabel marks its whole contents for painting, and what is marked is flushed to the
    // screen whole: at 4K a million pixels a second for the one digit that changed. Its
    // mark is held back for this one call (the flag that QWidget::update looks at; not
    // setUpdatesEnabled, which marks the whole widget when updates come back on), and the
    // label marks what changed.
    setAttribute(Qt::WA_UpdatesDisabled, true);
    QLabel::setText(tekst);
    setAttribute(Qt::WA_UpdatesDisabled, false);
    const Opmaak &nieuw = Leg();

    QRegion gebied;
    bool deels = Getegeld(oud) && Getegeld(nieuw) && oud.rand == nieuw.rand &&
                 oud.tekens.size() == nieuw.tekens.size();
    for (qsizetype i = 0; deels && i < nieuw.tekens.size(); ++i) {
        const Teken &a = oud.tekens[i];
        const Teken &b = nieuw.tekens[i];
        // The places of the characters stand still; where they do not, all is painted.
        if (a.cel != b.cel) {
            deels = false;
        } else if (a.sleutel != b.sleutel || a.vlak != b.vlak) {
            // The label paints nothing but its background and the glyphs, so the pixels
            // that can change are those the old and the new glyphs ink; the rest of the
            // cell, its height above and below the digits, is background before and after.
            gebied += a.vlak;
            gebied += b.vlak;
        }
    }
    if (!deels)
        gebied = contentsRect();
    gebied &= rect();
    m_vuil += gebied;
    update(gebied);
}

void Cijferlabel::TekenNu()
{
    // Any part of the window repainted at once brings every pending paint of the window
    // with it, and one flush.
    if (!m_vuil.isEmpty())
        repaint(m_vuil);
}

const Dekking::Masker &Cijferlabel::MaskerVan(const Teken &teken, const Opmaak &opmaak)
{
    auto gevonden = m_maskers.find(teken.sleutel);
    if (gevonden != m_maskers.end()) {
        gevonden->gebruikt = m_verf;
        return gevonden->dekking;
    }

    // The glyphs alone, in opaque white on transparent black, drawn as the label draws them
    // and moved by whole pixels only: the alpha of each pixel is the coverage the painter
    // blends the label's colour with there.
    QImage wit(teken.vlak.size() * m_pixelverhouding, QImage::Format_ARGB32_Premultiplied);
    wit.setDevicePixelRatio(m_pixelverhouding);
    wit.fill(Qt::transparent);
    QPainter schilder(&wit);
    schilder.setPen(QColor(255, 255, 255));
    schilder.translate(-QPointF(teken.vlak.topLeft()));
    QGlyphRun loop;
    loop.setRawFont(opmaak.letter);
    loop.setGlyphIndexes(QList<quint32>(teken.glyphs.cbegin(), teken.glyphs.cend()));
    loop.setPositions(QList<QPointF>(teken.plekken.cbegin(), teken.plekken.cend()));
    schilder.drawGlyphRun(opmaak.begin, loop);
    schilder.end();
    ++m_gerenderd;

    Masker masker;
    masker.dekking = Dekking::Masker(wit);
    masker.gebruikt = m_verf;
    m_maskerBytes += masker.dekking.Bytes();
    return m_maskers.insert(teken.sleutel, std::move(masker))->dekking;
}

void Cijferlabel::Ruim(qsizetype hoogstens)
{
    // The least lately used first; never one of this paint's.
    while (m_maskerBytes > hoogstens) {
        auto oudste = m_maskers.end();
        for (auto m = m_maskers.begin(); m != m_maskers.end(); ++m)
            if (m->gebruikt < m_verf &&
                (oudste == m_maskers.end() || m->gebruikt < oudste->gebruikt))
                oudste = m;
        if (oudste == m_maskers.end())
            return;
        m_maskerBytes -= oudste->dekking.Bytes();
        m_maskers.erase(oudste);
    }
}

void Cijferlabel::Zet(QPainter &schilder, const Dekking::Masker &masker, const QRect &vlak,
                      const QRegion &gebied)
{
    // Straight into the image the painter paints on, where that is one of 32 bits and
    // the label stands in it at whole pixels: the backing store of the window.
    const QPaintDevice *apparaat =
        schilder.paintEngine() ? schilder.paintEngine()->paintDevice() : nullptr;
    const QTransform naar = schilder.deviceTransform();
    QImage *doel = apparaat && apparaat->devType() == QInternal::Image
                       ? static_cast<QImage *>(const_cast<QPaintDevice *>(apparaat))
                       : nullptr;
    const bool recht = naar.type() <= QTransform::TxTranslate &&
                       naar.dx() == std::floor(naar.dx()) && naar.dy() == std::floor(naar.dy()) &&
                       masker.Verhouding() == 1.0;
    if (doel && recht &&
        (doel->format() == QImage::Format_RGB32 ||
         doel->format() == QImage::Format_ARGB32_Premultiplied)) {
        const QPoint schuif(int(naar.dx()), int(naar.dy()));
        for (const QRect &r : gebied) {
            const QRect deel = r & vlak;
            const QRect op = deel.translated(schuif) & doel->rect();
            if (op.isEmpty())
                continue;
            masker.Zet(op.translated(-schuif - vlak.topLeft()),
                       doel->bits() + op.y() * doel->bytesPerLine() + op.x() * sizeof(QRgb),
                       doel->bytesPerLine(), m_tint);
        }
        return;
    }

    // Elsewhere (a picture of the label, a scaled screen): composed first, then copied.
    if (m_kras.size() != masker.Maat())
        m_kras = QImage(masker.Maat(), QImage::Format_ARGB32_Premultiplied);
    m_kras.setDevicePixelRatio(masker.Verhouding());
    m_kras.fill(m_tint[0]);
    masker.Zet(m_kras.rect(), m_kras.bits(), m_kras.bytesPerLine(), m_tint);
    schilder.setCompositionMode(QPainter::CompositionMode_Source);
    schilder.drawImage(vlak.topLeft(), m_kras);
    schilder.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void Cijferlabel::paintEvent(QPaintEvent *event)
{
    const Opmaak &nu = Leg();
    QPainter schilder(this);
    // Into the window's backing store, and not into a picture of the label.
    QBackingStore *opslag = backingStore();
    const bool inOpslag = opslag && schilder.paintEngine() &&
                          schilder.paintEngine()->paintDevice() == opslag->paintDevice();
    const QColor achter = palette().color(backgroundRole());
    if (!Getegeld(nu)) {
        // The label's own painting, on its background.
        for (const QRect &r : event->region())
            schilder.fillRect(r, palette().brush(backgroundRole()));
        schilder.end();
        QLabel::paintEvent(event);
    } else {
        const QColor voor = palette().color(foregroundRole());
        const qreal verhouding = devicePixelRatioF();
        if (font() != m_maskerLetter || verhouding != m_pixelverhouding) {
            m_maskers.clear();
            m_maskerBytes = 0;
            m_maskerLetter = font();
            m_pixelverhouding = verhouding;
        }
        if (voor != m_voor || achter != m_achter) {
            // As the painter fills a glyph's outline: a solid colour blended onto what is
            // there by the coverage of each pixel.
            m_voor = voor;
            m_achter = achter;
            const QRgb v = qPremultiply(voor.rgba());
            const QRgb a = qPremultiply(achter.rgba());
            for (uint dekking = 0; dekking < 256; ++dekking) {
                const QRgb kleur = Maal(v, dekking);
                m_tint[dekking] = kleur + Maal(a, 255 - qAlpha(kleur));
            }
        }

        ++m_verf;
        // The background, and each glyph that has a pixel in what is painted onto it. A
        // space inks nothing: its box has no height, and it has no mask.
        const QRegion &gebied = event->region();
        for (const QRect &r : gebied)
            schilder.fillRect(r, achter);
        for (const Teken &teken : nu.tekens)
            if (!teken.vlak.isEmpty() && gebied.intersects(teken.vlak))
                Zet(schilder, MaskerVan(teken, nu), teken.vlak, gebied);
        const QSize maat = size() * verhouding;
        Ruim(qsizetype(Bewaren) * maat.width() * maat.height());
    }

    // What was marked is painted, if this is the window's backing store.
    if (inOpslag)
        m_vuil -= event->region();
}

void Cijferlabel::changeEvent(QEvent *event)
{
    // A new palette, font or style: Qt marks the whole label, and so does the label.
    m_vuil += rect();
    QLabel::changeEvent(event);
}

bool Cijferlabel::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::Resize:
    case QEvent::Move:
    case QEvent::Show:
        m_vuil += rect();
        break;
    default:
        break;
    }
    return QLabel::event(event);
}
