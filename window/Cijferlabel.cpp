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
#include <limits>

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

void Cijferlabel::ZelfdeLetter(const QFont &lettertype, int dpi)
{
    if (m_vlakLetter == lettertype && m_vlakDpi == dpi)
        return;
    m_glyphVlakken.clear();
    m_glyphBreedtes.clear();
    m_cijfersBekend = false;
    m_vlakLetter = lettertype;
    m_vlakDpi = dpi;
}

const std::array<QPointF, 2> &Cijferlabel::BreedteVan(const QRawFont &letter, quint32 glyph)
{
    auto gevonden = m_glyphBreedtes.constFind(glyph);
    if (gevonden == m_glyphBreedtes.cend()) {
        std::array<QPointF, 2> breedte;
        letter.advancesForGlyphIndexes(&glyph, &breedte[0], 1, QRawFont::SeparateAdvances);
        letter.advancesForGlyphIndexes(&glyph, &breedte[1], 1, QRawFont::UseDesignMetrics);
        gevonden = m_glyphBreedtes.insert(glyph, breedte);
    }
    return *gevonden;
}

bool Cijferlabel::Herschik(const Opmaak &vorig, Opmaak &opmaak)
{
    // A countdown's next second differs from the one before in a digit or two, in a face
    // that does not kern: where each changed digit is the face's own glyph for it, as wide
    // as the one it replaces, the line comes out as before with those glyphs swapped, and
    // shaping it anew, most of what a new text costs, is spared. Latin text only, one glyph
    // to a character, left to right.
    const QString &oud = vorig.tekst;
    const QString &nieuw = opmaak.tekst;
    if (!vorig.enkel || vorig.lettertype != opmaak.lettertype || vorig.dpi != opmaak.dpi ||
        opmaak.lettertype.kerning() || oud.size() != nieuw.size() ||
        vorig.glyphs.size() != oud.size())
        return false;
    ZelfdeLetter(vorig.lettertype, vorig.dpi);
    if (!m_cijfersBekend) {
        const QChar cijfers[10] = {u'0', u'1', u'2', u'3', u'4', u'5', u'6', u'7', u'8', u'9'};
        int aantal = 10;
        if (!vorig.letter.glyphIndexesForChars(cijfers, 10, m_cijfers.data(), &aantal) ||
            aantal != 10)
            return false;
        m_cijfersBekend = true;
    }
    const auto cijfer = [](QChar c) { return c >= u'0' && c <= u'9'; };
    QVector<quint32> glyphs = vorig.glyphs;
    for (qsizetype i = 0; i < nieuw.size(); ++i) {
        // Latin letters, digits and signs, which shaping leaves in their places but for
        // kerning (a ligature would have shown in the count of glyphs).
        if (nieuw[i].unicode() < 0x20 ||
            (nieuw[i].unicode() >= 0x7f && nieuw[i].unicode() < 0xa0) ||
            nieuw[i].unicode() >= 0x250)
            return false;
        if (oud[i] == nieuw[i])
            continue;
        if (!cijfer(oud[i]) || !cijfer(nieuw[i]))
            return false;
        const quint32 van = m_cijfers[oud[i].unicode() - u'0'];
        const quint32 naar = m_cijfers[nieuw[i].unicode() - u'0'];
        if (van != vorig.glyphs[i])
            return false;
        const std::array<QPointF, 2> breedte = BreedteVan(vorig.letter, van);
        if (BreedteVan(vorig.letter, naar) != breedte)
            return false;
        glyphs[i] = naar;
    }
    opmaak.enkel = true;
    opmaak.letter = vorig.letter;
    opmaak.glyphs = std::move(glyphs);
    opmaak.plekken = vorig.plekken;
    opmaak.voortgang = vorig.voortgang;
    opmaak.breedte = vorig.breedte;
    opmaak.hoogte = vorig.hoogte;
    ++m_herschikt;
    return true;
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
        if (!Herschik(m_opmaak, opmaak)) {
            QTextLayout layout(opmaak.tekst, font(), this);
            layout.setCacheEnabled(true);
            layout.beginLayout();
            QTextLine regel = layout.createLine();
            regel.setLineWidth(0x01000000);
            regel.setPosition(QPointF(0.0, 0.0));
            layout.endLayout();
            opmaak.voortgang = regel.horizontalAdvance();
            opmaak.breedte = regel.naturalTextWidth();
            opmaak.hoogte = regel.ascent() + regel.descent();
            const QList<QGlyphRun> lopen = layout.glyphRuns();
            opmaak.enkel = lopen.size() == 1;
            if (opmaak.enkel) {
                opmaak.letter = lopen.first().rawFont();
                opmaak.glyphs = lopen.first().glyphIndexes();
                opmaak.plekken = lopen.first().positions();
            }
        }
        const QPointF begin(binnen.x() + (binnen.width() - opmaak.voortgang) / 2,
                            binnen.y() + (binnen.height() - opmaak.hoogte) / 2);
        opmaak.begin = begin;
        // More than one face: drawn plainly.
        opmaak.gewoon = !opmaak.enkel;
        if (!opmaak.gewoon) {
            const QRawFont &letter = opmaak.letter;
            ZelfdeLetter(opmaak.lettertype, dpi);
            const QVector<quint32> &glyphs = opmaak.glyphs;
            const QVector<QPointF> &plekken = opmaak.plekken;
            opmaak.tekens.reserve(glyphs.size());
            // Each glyph's pixels, the mark it went into, and the rightmost pixel of all of
            // them so far: a line runs from the left, so a glyph can only meet those before it
            // that reach as far right as it begins.
            QVarLengthArray<QRect, 64> vlakken;
            QVarLengthArray<qsizetype, 64> in;
            QVarLengthArray<int, 64> verst;
            for (qsizetype i = 0; i < glyphs.size(); ++i) {
                const QPointF p = begin + plekken[i];
                auto omtrek = m_glyphVlakken.constFind(glyphs[i]);
                if (omtrek == m_glyphVlakken.cend())
                    omtrek = m_glyphVlakken.insert(glyphs[i], letter.boundingRect(glyphs[i]));
                // Every pixel that the outline touches, its smoothed edge included.
                const QRect vlak = omtrek->translated(p).toAlignedRect();
                const qreal volgende = i + 1 < glyphs.size()
                                           ? begin.x() + plekken[i + 1].x()
                                           : p.x() + BreedteVan(letter, glyphs[i])[0].x();
                const QRect cel(QPoint(int(std::floor(p.x())), 0),
                                QPoint(int(std::ceil(volgende)) - 1, opmaak.rand.height() - 1));
                // A glyph whose pixels meet those of the one before is drawn with it, in one
                // mask, as the painter fills them: as one outline. Meeting any other, the
                // text is drawn plainly.
                bool bijVorige = false;
                for (qsizetype j = vlakken.size() - 1;
                     !vlak.isEmpty() && j >= 0 && verst[j] >= vlak.left(); --j) {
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
                verst.append(
                    std::max(verst.isEmpty() ? std::numeric_limits<int>::min() : verst.last(),
                             vlak.isEmpty() ? std::numeric_limits<int>::min() : vlak.right()));
            }
            // A mark composed apart (for a picture of the label) is drawn over its whole box,
            // so no two boxes may share a pixel; again, only those that reach as far right
            // can meet.
            int rechts = std::numeric_limits<int>::min();
            QVarLengthArray<int, 64> tekenVerst;
            for (qsizetype j = 0; !opmaak.gewoon && j < opmaak.tekens.size(); ++j) {
                const QRect &vlak = opmaak.tekens[j].vlak;
                for (qsizetype i = j - 1;
                     !vlak.isEmpty() && !opmaak.gewoon && i >= 0 && tekenVerst[i] >= vlak.left();
                     --i)
                    opmaak.gewoon = opmaak.tekens[i].vlak.intersects(vlak);
                if (!vlak.isEmpty())
                    rechts = std::max(rechts, vlak.right());
                tekenVerst.append(rechts);
            }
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

void Cijferlabel::PasMaatAan()
{
    // A label sizes itself to its text's width in its font, within its margins and bounds.
    const auto nu = [this](qreal breedte) {
        return Maat{font(),   breedte,       contentsMargins(), margin(),
                    indent(), minimumSize(), maximumSize(),     size()};
    };
    if (!text().isEmpty() && !text().contains(u'\n') && nu(Leg().breedte) == m_maat)
        return;
    adjustSize();
    ++m_aangepast;
    m_maat = text().isEmpty() ? Maat() : nu(Leg().breedte);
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

const Dekking::Masker &Cijferlabel::OvergangVan(const Teken &a, const Opmaak &oud, const Teken &b,
                                                const Opmaak &nu, QRect *vak)
{
    // A countdown runs through the same few changes of a digit again and again: each is
    // worked out once, from the two glyphs' masks, and kept with them.
    *vak = a.vlak | b.vlak;
    const QPoint verschuiving = b.vlak.topLeft() - a.vlak.topLeft();
    const qint32 stap[2] = {verschuiving.x(), verschuiving.y()};
    QByteArray sleutel;
    sleutel.reserve(1 + a.sleutel.size() + b.sleutel.size() + qsizetype(sizeof(stap)));
    sleutel.append('>').append(a.sleutel).append('>').append(b.sleutel);
    sleutel.append(reinterpret_cast<const char *>(stap), qsizetype(sizeof(stap)));
    auto gevonden = m_maskers.find(sleutel);
    if (gevonden != m_maskers.end()) {
        gevonden->gebruikt = m_verf;
        return gevonden->dekking;
    }
    // Both glyphs first: finding the second may render it and move the first.
    if (!a.vlak.isEmpty())
        MaskerVan(a, oud);
    if (!b.vlak.isEmpty())
        MaskerVan(b, nu);
    const Dekking::Masker *van = a.vlak.isEmpty() ? nullptr : &m_maskers.find(a.sleutel)->dekking;
    const Dekking::Masker *naar = b.vlak.isEmpty() ? nullptr : &m_maskers.find(b.sleutel)->dekking;
    Masker masker;
    masker.dekking = Dekking::Masker::Overgang(van, a.vlak.topLeft(), naar, b.vlak.topLeft(), *vak);
    masker.gebruikt = m_verf;
    m_maskerBytes += masker.dekking.Bytes();
    return m_maskers.insert(sleutel, std::move(masker))->dekking;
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

Cijferlabel::Doel Cijferlabel::DoelVan(QPainter &schilder) const
{
    // Straight into the image the painter paints on, where that is one of 32 bits and
    // the label stands in it at whole pixels: the backing store of the window.
    const QPaintDevice *apparaat =
        schilder.paintEngine() ? schilder.paintEngine()->paintDevice() : nullptr;
    const QTransform naar = schilder.deviceTransform();
    auto *beeld = apparaat && apparaat->devType() == QInternal::Image
                      ? static_cast<QImage *>(const_cast<QPaintDevice *>(apparaat))
                      : nullptr;
    const bool recht = naar.type() <= QTransform::TxTranslate &&
                       naar.dx() == std::floor(naar.dx()) && naar.dy() == std::floor(naar.dy()) &&
                       m_pixelverhouding == 1.0;
    if (beeld && recht &&
        (beeld->format() == QImage::Format_RGB32 ||
         beeld->format() == QImage::Format_ARGB32_Premultiplied))
        return {beeld, QPoint(int(naar.dx()), int(naar.dy()))};
    return {};
}

void Cijferlabel::Zet(QPainter &schilder, const Doel &doel, const Dekking::Masker &masker,
                      const QRect &vlak, const QRegion &gebied)
{
    if (doel.beeld) {
        QImage &beeld = *doel.beeld;
        for (const QRect &r : gebied) {
            const QRect deel = r & vlak;
            const QRect op = deel.translated(doel.schuif) & beeld.rect();
            if (op.isEmpty())
                continue;
            masker.Zet(op.translated(-doel.schuif - vlak.topLeft()),
                       beeld.bits() + op.y() * beeld.bytesPerLine() + op.x() * sizeof(QRgb),
                       beeld.bytesPerLine(), m_tint);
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

QRegion Cijferlabel::Boven() const
{
    // Its own children paint over it, and so do the widgets stacked above it.
    QRegion boven;
    for (const QObject *kind : children())
        if (kind->isWidgetType() && !static_cast<const QWidget *>(kind)->isWindow())
            boven += static_cast<const QWidget *>(kind)->geometry() & rect();
    // The label's top left in the coordinates of the parent of w.
    QPoint plek(0, 0);
    for (const QWidget *w = this; !w->isWindow() && w->parentWidget(); w = w->parentWidget()) {
        plek += w->pos();
        const QObjectList &kinderen = w->parentWidget()->children();
        for (qsizetype i = kinderen.indexOf(const_cast<QWidget *>(w)) + 1; i < kinderen.size();
             ++i) {
            const auto *kind = qobject_cast<const QWidget *>(kinderen.at(i));
            if (kind && !kind->isWindow())
                boven += kind->geometry().translated(-plek) & rect();
        }
    }
    return boven;
}

bool Cijferlabel::Vertrouwd(const Opmaak &nu, const Doel &doel, const QRegion &boven,
                            const QRegion &gebied) const
{
    const Getoond &g = m_getoond;
    // The same image at the same place: not a new backing store, nor the label moved in it.
    if (!g.geldig || !doel.beeld || g.pixels != doel.beeld->constBits() ||
        g.maat != doel.beeld->size() || g.regel != doel.beeld->bytesPerLine() ||
        g.schuif != doel.schuif)
        return false;
    // The same widgets above it; the same colours, on a background that hides what is under
    // it.
    if (g.boven != boven || g.voor != m_voor || g.achter != m_achter || m_achter.alpha() != 255)
        return false;
    // The characters in the same places.
    if (!Getegeld(g.opmaak) || g.opmaak.rand != nu.rand ||
        g.opmaak.tekens.size() != nu.tekens.size())
        return false;
    for (qsizetype i = 0; i < nu.tekens.size(); ++i)
        if (g.opmaak.tekens[i].cel != nu.tekens[i].cel)
            return false;
    // All of it that can be seen asked for at once: the window is painted whole, as after a
    // new backing store, and nothing that was there counts.
    return !(visibleRegion() - gebied).isEmpty();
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
        if (inOpslag)
            m_getoond.geldig = false;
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
        const QRegion &gebied = event->region();
        const Doel doel = DoelVan(schilder);
        const QRegion boven = inOpslag && doel.beeld ? Boven() : QRegion();
        const bool vertrouwd = inOpslag && Vertrouwd(nu, doel, boven, gebied);
        // The characters that differ from what the backing store holds, where only their
        // change is painted: where no other character's glyph, old or new, comes, nor a
        // widget above, and the pixels are known to hold the last paint.
        QVarLengthArray<std::pair<qsizetype, QRegion>, 4> overgangen;
        QRegion verschil; // every pixel the old text and the new one may differ in
        QRegion heel = gebied;
        for (qsizetype i = 0; vertrouwd && i < nu.tekens.size(); ++i) {
            const Teken &a = m_getoond.opmaak.tekens[i];
            const Teken &b = nu.tekens[i];
            if (a.sleutel == b.sleutel && a.vlak == b.vlak)
                continue;
            const QRegion beide = QRegion(a.vlak) | b.vlak;
            verschil |= beide;
            bool alleen = true;
            for (qsizetype j = 0; alleen && j < nu.tekens.size(); ++j)
                alleen = j == i || (!beide.intersects(m_getoond.opmaak.tekens[j].vlak) &&
                                    !beide.intersects(nu.tekens[j].vlak));
            const QRegion deel = alleen ? (beide & gebied) - m_getoond.onbekend - boven : QRegion();
            if (deel.isEmpty())
                continue;
            heel -= deel;
            overgangen.append({i, deel});
        }

        // The rest whole: the background, and each glyph that has a pixel in it. A space
        // inks nothing: its box has no height, and it has no mask.
        for (const QRect &r : heel)
            schilder.fillRect(r, achter);
        for (const Teken &teken : nu.tekens)
            if (!teken.vlak.isEmpty() && heel.intersects(teken.vlak))
                Zet(schilder, doel, MaskerVan(teken, nu), teken.vlak, heel);
        for (const auto &[i, deel] : overgangen) {
            QRect vak;
            const Dekking::Masker &overgang =
                OvergangVan(m_getoond.opmaak.tekens[i], m_getoond.opmaak, nu.tekens[i], nu, &vak);
            Zet(schilder, doel, overgang, vak, deel);
            ++m_overgangen;
        }
        const QSize maat = size() * verhouding;
        Ruim(qsizetype(Bewaren) * maat.width() * maat.height());

        if (inOpslag && doel.beeld) {
            // What is painted now holds the new text; elsewhere what was there stays, and
            // differs from it where the characters changed.
            const QRegion onbekend = vertrouwd ? m_getoond.onbekend | verschil : QRegion(rect());
            m_getoond.geldig = true;
            m_getoond.opmaak = nu;
            m_getoond.voor = m_voor;
            m_getoond.achter = m_achter;
            m_getoond.pixels = doel.beeld->constBits();
            m_getoond.maat = doel.beeld->size();
            m_getoond.regel = doel.beeld->bytesPerLine();
            m_getoond.schuif = doel.schuif;
            m_getoond.boven = boven;
            m_getoond.onbekend = onbekend - gebied;
        } else if (inOpslag) {
            m_getoond.geldig = false;
        }
    }

    // What was marked is painted, if this is the window's backing store.
    if (inOpslag)
        m_vuil -= event->region();
}

void Cijferlabel::changeEvent(QEvent *event)
{
    // A new palette, font or style: Qt marks the whole label, and so does the label; what
    // it painted before is not built on.
    m_vuil += rect();
    m_getoond.geldig = false;
    QLabel::changeEvent(event);
}

bool Cijferlabel::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::Resize:
    case QEvent::Move:
    case QEvent::Show:
        m_vuil += rect();
        m_getoond.geldig = false;
        if (event->type() == QEvent::Show)
            VolgOuders();
        break;
    case QEvent::Hide:
        m_getoond.geldig = false;
        break;
    case QEvent::ChildAdded:
        m_getoond.geldig = false;
        break;
    default:
        break;
    }
    return QLabel::event(event);
}

void Cijferlabel::VolgOuders()
{
    // A widget added to the label's parent or to one of its ancestors, shown and painted
    // over the label, may be gone again before the label paints next: the widgets above it
    // then look as before, the pixels do not.
    for (const QPointer<QWidget> &ouder : std::as_const(m_ouders))
        if (ouder)
            ouder->removeEventFilter(this);
    m_ouders.clear();
    for (QWidget *w = isWindow() ? nullptr : parentWidget(); w;
         w = w->isWindow() ? nullptr : w->parentWidget()) {
        w->installEventFilter(this);
        m_ouders.append(w);
    }
}

bool Cijferlabel::eventFilter(QObject *object, QEvent *event)
{
    if (event->type() == QEvent::ChildAdded &&
        static_cast<QChildEvent *>(event)->child()->isWidgetType())
        m_getoond.geldig = false;
    return QLabel::eventFilter(object, event);
}
