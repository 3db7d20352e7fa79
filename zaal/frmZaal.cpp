#include "zaal/frmZaal.h"

#include "store/Basrhrklok.h"
#include "store/Kleurwaarde.h"
#include "window/Cijferlabel.h"
#include "window/Cijfermaat.h"
#include "window/Indeling.h"
#include "zaal/Zaalkeuze.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCloseEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QTime>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace
{

// How long the pointer may stand still over the window before it is hidden, in ms.
constexpr int MuisRust = 2000;

// The letters of the state are at most this part of the window's height, those of the
// line under it this part, those of the date and time and of the title this part. The
// state reads from the back of the room: its capitals stand over 9 % of the height (8 %
// is the least that reads from 15 m on a projector's picture). The date is an aside.
constexpr int StatusDeel = 8;
constexpr int ToelichtingDeel = 18;
constexpr int RegelDeel = 28;

// Of the window's width a line fills at most this many per cent.
constexpr int StatusBreedte = 94;

// A message over the digits may take their room down to where their ink spans this many
// per cent of the window's width (a little over the 70 % that must remain, for rounding
// and the glyphs' side bearings).
constexpr int CijfersBijBericht = 72;

// The text with every digit a nought: texts of one shape take one size, so the digits
// do not grow and shrink from second to second.
QString Vorm(const QString &tekst)
{
    QString vorm = tekst;
    for (QChar &teken : vorm)
        if (teken.isDigit())
            teken = u'0';
    return vorm;
}

void ZetKleur(QWidget *widget, QPalette::ColorRole rol, const QColor &kleur)
{
    QPalette palet = widget->palette();
    palet.setColor(rol, kleur);
    widget->setPalette(palet);
}

// The players' three lines, to a screen reader: each is read for what it says when the
// reader comes to it, but none tells of its changes by itself. The operator's display
// tells the same each second, from the window that has the keyboard; the room's window
// never has it, and its lines would only double the reader's traffic. A label with an
// accessible name of its own sends no change of name, so the lines have one, and this
// gives the text in its place.
class ZaalregelToegang final : public QAccessibleWidget
{
public:
    explicit ZaalregelToegang(QLabel *label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    QString text(QAccessible::Text soort) const override
    {
        if (soort == QAccessible::Name)
            return static_cast<const QLabel *>(widget())->text();
        return QAccessibleWidget::text(soort);
    }
};

QAccessibleInterface *Toegang(const QString &klasse, QObject *object)
{
    if (klasse == QLatin1String("Cijferlabel") && object && object->isWidgetType() &&
        qobject_cast<frmZaal *>(static_cast<QWidget *>(object)->parentWidget()))
        return new ZaalregelToegang(static_cast<QLabel *>(object));
    return nullptr;
}

} // namespace

frmZaal::frmZaal(const QString &titel) : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmZaal"));
    setWindowTitle(titel);
    setAccessibleName(QStringLiteral("Zaalscherm"));
    setAccessibleDescription(QStringLiteral("De klok voor de spelers"));
    // The operator's window keeps the keyboard, also while this one covers it.
    setWindowFlag(Qt::WindowDoesNotAcceptFocus);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    ZetKleur(this, QPalette::Window, Qt::white);
    setAutoFillBackground(true);
    setMouseTracking(true);

    lblZaalTijd = new Cijferlabel(this);
    lblZaalTijd->setObjectName(QStringLiteral("lblZaalTijd"));
    lblZaalTijd->setAlignment(Qt::AlignCenter);
    lblZaalTijd->setFont(Cijfermaat::Letter(Indeling::Beginpunten));
    ZetKleur(lblZaalTijd, QPalette::Window, Qt::white);

    lblZaalStatus = new Cijferlabel(this);
    lblZaalStatus->setObjectName(QStringLiteral("lblZaalStatus"));
    lblZaalStatus->setAlignment(Qt::AlignCenter);
    ZetKleur(lblZaalStatus, QPalette::WindowText, QColor(0x30, 0x30, 0x30));

    lblZaalToelichting = new Cijferlabel(this);
    lblZaalToelichting->setObjectName(QStringLiteral("lblZaalToelichting"));
    lblZaalToelichting->setAlignment(Qt::AlignCenter);
    ZetKleur(lblZaalToelichting, QPalette::WindowText, QColor(0x30, 0x30, 0x30));

    lblZaalRegel = new Cijferlabel(this);
    lblZaalRegel->setObjectName(QStringLiteral("lblZaalRegel"));
    lblZaalRegel->setAlignment(Qt::AlignCenter);
    ZetKleur(lblZaalRegel, QPalette::WindowText, QColor(0x60, 0x60, 0x60));
    m_datum = Basrhrklok::ZaalDatum;
    lblZaalRegel->setVisible(m_datum);

    lblZaalTitel = new Cijferlabel(this);
    lblZaalTitel->setObjectName(QStringLiteral("lblZaalTitel"));
    lblZaalTitel->setAlignment(Qt::AlignCenter);
    ZetKleur(lblZaalTitel, QPalette::WindowText, QColor(0x60, 0x60, 0x60));
    lblZaalTitel->setText(Basrhrklok::ZaalTitel);
    lblZaalTitel->setVisible(!Basrhrklok::ZaalTitel.isEmpty());

    for (Cijferlabel *&regel : lblZaalBericht) {
        regel = new Cijferlabel(this);
        regel->setObjectName(QStringLiteral("lblZaalBericht"));
        regel->setAlignment(Qt::AlignCenter);
        ZetKleur(regel, QPalette::WindowText, QColor(0x30, 0x30, 0x30));
        regel->setAccessibleName(QStringLiteral("Bericht"));
        regel->setAttribute(Qt::WA_TransparentForMouseEvents);
        regel->hide();
    }

    static const bool toegankelijk = (QAccessible::installFactory(Toegang), true);
    Q_UNUSED(toegankelijk);
    lblZaalTijd->setAccessibleName(QStringLiteral("Tijd"));
    lblZaalStatus->setAccessibleName(QStringLiteral("Stand"));
    lblZaalToelichting->setAccessibleName(QStringLiteral("Toelichting"));
    lblZaalRegel->setAccessibleName(QStringLiteral("Datum en tijd"));
    lblZaalTitel->setAccessibleName(QStringLiteral("Titel"));

    // The pointer is followed by the window itself, wherever it stands.
    for (Cijferlabel *kind :
         {lblZaalTijd, lblZaalStatus, lblZaalToelichting, lblZaalRegel, lblZaalTitel})
        kind->setAttribute(Qt::WA_TransparentForMouseEvents);

    timMuis = new QTimer(this);
    timMuis->setObjectName(QStringLiteral("timMuis"));
    timMuis->setSingleShot(true);
    timMuis->setInterval(MuisRust);
    connect(timMuis, &QTimer::timeout, this, [this] { setCursor(Qt::BlankCursor); });
}

frmZaal::~frmZaal() = default;

QString frmZaal::Regel(const Weergave &weergave)
{
    QStringList delen;
    if (!weergave.datum.isEmpty())
        delen.append(weergave.datum);
    // The header shows a placeholder until its clock's first tick; the players see
    // nothing there meanwhile.
    if (QTime::fromString(weergave.tijd, QStringLiteral("HH:mm:ss")).isValid())
        delen.append(weergave.tijd);
    return delen.join(QStringLiteral(" · "));
}

void frmZaal::Volg(const Weergave &weergave)
{
    // Before the evening's start time the players see the time left to it in the digits,
    // and the start time in the large line under them; the time of day is on the line
    // below.
    const QString &tekst = weergave.nog.isEmpty() ? weergave.tekst : weergave.nog;
    const QColor kleur = Kleurwaarde::NaarQColor(weergave.kleur);
    const bool cijfers =
        tekst != lblZaalTijd->text() || kleur != lblZaalTijd->palette().color(QPalette::WindowText);
    if (cijfers) {
        lblZaalTijd->setText(tekst);
        ZetKleur(lblZaalTijd, QPalette::WindowText, kleur);
        if (Vorm(tekst) != m_vorm)
            Maat();
    }
    // A message comes and goes a few times an evening: the window is laid out anew
    // around it, and painted whole.
    const bool berichtAnders = weergave.bericht != m_bericht;
    if (berichtAnders) {
        m_bericht = weergave.bericht;
        Maat();
    }
    // The state and its line change a few times a round: a tick that changes nothing of
    // them paints nothing of them.
    const bool statusAnders = weergave.woord != lblZaalStatus->text();
    if (statusAnders) {
        lblZaalStatus->setText(weergave.woord);
        Pas(lblZaalStatus, m_statusPixels);
    }
    const bool toelichtingAnders = weergave.toelichting != lblZaalToelichting->text();
    if (toelichtingAnders) {
        lblZaalToelichting->setText(weergave.toelichting);
        Pas(lblZaalToelichting, m_toelichtingPixels);
    }
    const QString regel = m_datum ? Regel(weergave) : QString();
    const bool regelAnders = regel != lblZaalRegel->text();
    if (regelAnders)
        lblZaalRegel->setText(regel);
    // Painted now: the display of the operator's window may be painted at once, before a
    // signal sounds, and the players are to see what the operator sees. One paint at once
    // brings the window's other pending paints along, in one flush; the digits paint only
    // the cells of the characters that changed, not the whole screen's width.
    if (berichtAnders)
        repaint();
    else if (cijfers)
        lblZaalTijd->TekenNu();
    else if (statusAnders)
        lblZaalStatus->TekenNu();
    else if (toelichtingAnders)
        lblZaalToelichting->TekenNu();
    else if (regelAnders)
        lblZaalRegel->TekenNu();
}

void frmZaal::Pas(Cijferlabel *regel, int pixels)
{
    if (pixels <= 0)
        return;
    QFont letter = regel->font();
    letter.setPixelSize(pixels);
    const qreal breedte = QFontMetricsF(letter).horizontalAdvance(regel->text());
    const qreal ruimte = width() * StatusBreedte / 100.0;
    if (breedte > ruimte)
        letter.setPixelSize(std::max(1, int(pixels * ruimte / breedte)));
    if (letter != regel->font())
        regel->setFont(letter);
}

void frmZaal::Maat()
{
    const QString tekst = lblZaalTijd->text();
    m_vorm = Vorm(tekst);
    m_maatVoor = size();
    if (m_vorm.isEmpty() || size().isEmpty())
        return;

    // The lines first: they keep their height whatever they say, so nothing moves when
    // they change; a text too long for the width gets smaller letters in that height.
    const auto hoogteVan = [this](Cijferlabel *regel, int deel, bool kernen = true) {
        QFont letter = font();
        letter.setPixelSize(std::max(12, height() / deel));
        letter.setKerning(kernen);
        regel->setFont(letter);
        return QFontMetrics(letter).height();
    };
    m_statusPixels = std::max(12, height() / StatusDeel);
    m_toelichtingPixels = std::max(12, height() / ToelichtingDeel);
    const int statushoogte = hoogteVan(lblZaalStatus, StatusDeel);
    const int toelichtinghoogte = hoogteVan(lblZaalToelichting, ToelichtingDeel);
    // The date and the time of day unkerned, as the digits are: a face that kerns "11" would
    // move the whole line when the seconds come to it, and a line that only changes in its
    // digits is laid out from the second before.
    const int regelhoogte = m_datum ? hoogteVan(lblZaalRegel, RegelDeel, false) : 0;
    const int titelhoogte =
        lblZaalTitel->isVisibleTo(this) ? hoogteVan(lblZaalTitel, RegelDeel) : 0;
    const int marge = height() / 40;
    const int onder = statushoogte + toelichtinghoogte + regelhoogte * 3 / 2;
    const int titel = titelhoogte > 0 ? marge + titelhoogte : 0;
    lblZaalTitel->setGeometry(0, marge, width(), titelhoogte);

    // The inked part of the shape, measured large so that rounding is lost in it.
    constexpr int Voorbeeld = 1000;
    QFont letter = lblZaalTijd->font();
    letter.setPixelSize(Voorbeeld);
    const QRectF inktGroot = QFontMetricsF(letter).tightBoundingRect(m_vorm);
    const QSizeF perPixel = inktGroot.size() / Voorbeeld;
    // As large as the screen allows, and no taller than the room the lines leave.
    const int zonderBericht = height() - titel - onder - 2 * marge;
    int pixels = Zaalkeuze::Cijferpixels(perPixel, size());
    if (perPixel.height() > 0 && zonderBericht > 0)
        pixels = std::clamp(int(zonderBericht / perPixel.height()), 1, pixels);
    // A message takes what the digits can spare down to CijfersBijBericht of the width,
    // and never less than a line in the state's letters: on a screen so wide that the
    // height holds the digits below that already, they make room for that one line.
    int berichthoogte = 0;
    if (!m_bericht.isEmpty() && perPixel.width() > 0) {
        const int kleinst = std::min(
            pixels, int(std::ceil(width() * CijfersBijBericht / 100.0 / perPixel.width())));
        const int over = zonderBericht - marge - int(std::ceil(kleinst * perPixel.height()));
        berichthoogte = ZetBericht(std::max(over, statushoogte));
    } else {
        ZetBericht(0);
    }
    const int boven = titel + (berichthoogte > 0 ? berichthoogte + marge : 0);
    const int ruimte = zonderBericht - (berichthoogte > 0 ? berichthoogte + marge : 0);
    if (perPixel.height() > 0 && ruimte > 0)
        pixels = std::clamp(int(ruimte / perPixel.height()), 1, pixels);
    letter.setPixelSize(pixels);
    lblZaalTijd->setFont(letter);

    // The label centres its line across the window's width and within its own height; it
    // is one line high and stands so that the middle of the ink is the middle of the
    // window, or as near to it as the title above and the lines below leave room for.
    const QFontMetricsF maat(letter);
    const QRectF inkt = maat.tightBoundingRect(m_vorm);
    const qreal lijn = maat.ascent() + maat.descent();
    const int hoogte = int(std::ceil(lijn));
    const qreal basislijn = (hoogte - lijn) / 2 + maat.ascent();
    const qreal hoogst = boven + marge - basislijn - inkt.top();
    const qreal laagst = height() - onder - marge - basislijn - inkt.bottom();
    const qreal midden = height() / 2.0 - basislijn - inkt.center().y();
    const qreal bovenkant = std::max(hoogst, std::min(midden, laagst));
    lblZaalTijd->setGeometry(0, int(std::lround(bovenkant)), width(), hoogte);

    // The message in the middle of the white between the title and the ink.
    const qreal inktBoven = bovenkant + basislijn + inkt.top();
    int berichtBoven =
        titel + std::max(0, int(std::lround((inktBoven - titel - berichthoogte) / 2)));
    for (Cijferlabel *regel : lblZaalBericht) {
        if (regel->isHidden())
            continue;
        const int regelhoogte = QFontMetrics(regel->font()).height();
        regel->setGeometry(0, berichtBoven, width(), regelhoogte);
        berichtBoven += regelhoogte;
    }

    // The lines together in the middle of the white below the ink, the date half a line
    // apart from the rest.
    const qreal inktOnder = bovenkant + basislijn + inkt.bottom();
    const qreal wit = (inktOnder + height()) / 2;
    const int statusBoven = std::min(int(std::lround(wit - onder / 2.0)), height() - onder);
    lblZaalStatus->setGeometry(0, statusBoven, width(), statushoogte);
    lblZaalToelichting->setGeometry(0, statusBoven + statushoogte, width(), toelichtinghoogte);
    lblZaalRegel->setGeometry(0, statusBoven + onder - regelhoogte, width(), regelhoogte);
    Pas(lblZaalStatus, m_statusPixels);
    Pas(lblZaalToelichting, m_toelichtingPixels);
}

int frmZaal::ZetBericht(int hoogte)
{
    Zaalkeuze::Berichtzetting zetting;
    QFont letter = font();
    if (hoogte > 0) {
        // Measured large, as the digits are; a line's height as the label gives it.
        constexpr int Voorbeeld = 1000;
        letter.setPixelSize(Voorbeeld);
        const QFontMetricsF maat(letter);
        zetting = Zaalkeuze::ZetBericht(
            m_bericht, [&maat](const QString &t) { return maat.horizontalAdvance(t) / Voorbeeld; },
            maat.height() / Voorbeeld, m_statusPixels, width() * StatusBreedte / 100.0, hoogte,
            int(lblZaalBericht.size()));
        letter.setPixelSize(std::max(1, zetting.pixels));
    }
    int samen = 0;
    for (size_t i = 0; i < lblZaalBericht.size(); ++i) {
        Cijferlabel *regel = lblZaalBericht[i];
        const bool nodig = qsizetype(i) < zetting.regels.size();
        regel->setText(nodig ? zetting.regels[qsizetype(i)] : QString());
        regel->setVisible(nodig);
        if (!nodig)
            continue;
        if (regel->font() != letter)
            regel->setFont(letter);
        samen += QFontMetrics(letter).height();
    }
    return samen;
}

void frmZaal::ToonOp(QScreen *scherm, const QRect &vlak, bool bovenop)
{
    setWindowFlag(Qt::WindowStaysOnTopHint, bovenop);
    setScreen(scherm);
    // The window system puts a full-screen window on the screen it stands on.
    setGeometry(vlak);
    // Not showFullScreen, which would ask for the keyboard as well.
    setWindowState((windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized)) |
                   Qt::WindowFullScreen);
    show();
    timMuis->start();
}

void frmZaal::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (size() != m_maatVoor)
        Maat();
}

void frmZaal::ToonMuis()
{
    unsetCursor();
    timMuis->start();
}

void frmZaal::mouseMoveEvent(QMouseEvent *event)
{
    ToonMuis();
    QWidget::mouseMoveEvent(event);
}

void frmZaal::enterEvent(QEnterEvent *event)
{
    ToonMuis();
    QWidget::enterEvent(event);
}

void frmZaal::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_F11) {
        Q_EMIT Wegnemen();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void frmZaal::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Q_EMIT Geactiveerd();
}

void frmZaal::closeEvent(QCloseEvent *event)
{
    // Closed from outside (a task bar, a window menu): the clock decides, not the window.
    event->ignore();
    Q_EMIT Wegnemen();
}
