#include "zaal/frmZaal.h"

#include "engine/Avond.h"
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

// The letters of the status line are at most this part of the window's height, those of
// the date and time this part; the status line reads from across the room, the date is
// an aside.
constexpr int StatusDeel = 16;
constexpr int RegelDeel = 28;

// Of the window's width the status line fills at most this many per cent.
constexpr int StatusBreedte = 94;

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

    lblZaalRegel = new Cijferlabel(this);
    lblZaalRegel->setObjectName(QStringLiteral("lblZaalRegel"));
    lblZaalRegel->setAlignment(Qt::AlignCenter);
    ZetKleur(lblZaalRegel, QPalette::WindowText, QColor(0x60, 0x60, 0x60));

    static const bool toegankelijk = (QAccessible::installFactory(Toegang), true);
    Q_UNUSED(toegankelijk);
    lblZaalTijd->setAccessibleName(QStringLiteral("Tijd"));
    lblZaalStatus->setAccessibleName(QStringLiteral("Stand"));
    lblZaalRegel->setAccessibleName(QStringLiteral("Datum en tijd"));

    // The pointer is followed by the window itself, wherever it stands.
    for (QWidget *kind :
         {static_cast<QWidget *>(lblZaalTijd), static_cast<QWidget *>(lblZaalStatus),
          static_cast<QWidget *>(lblZaalRegel)})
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
    // and the start time under it; the time of day is on the line below.
    const bool aanvang = !weergave.nog.isEmpty();
    const QString &tekst = aanvang ? weergave.nog : weergave.tekst;
    const QString status = aanvang ? Avond::AanvangTekst(weergave.aanvang) : weergave.status;
    const QColor kleur = Kleurwaarde::NaarQColor(weergave.kleur);
    const bool cijfers =
        tekst != lblZaalTijd->text() || kleur != lblZaalTijd->palette().color(QPalette::WindowText);
    if (cijfers) {
        lblZaalTijd->setText(tekst);
        ZetKleur(lblZaalTijd, QPalette::WindowText, kleur);
        if (Vorm(tekst) != m_vorm)
            Maat();
    }
    const bool statusAnders = status != lblZaalStatus->text();
    if (statusAnders) {
        lblZaalStatus->setText(status);
        PasStatus();
    }
    const QString regel = Regel(weergave);
    const bool regelAnders = regel != lblZaalRegel->text();
    if (regelAnders)
        lblZaalRegel->setText(regel);
    // Painted now: the display of the operator's window may be painted at once, before a
    // signal sounds, and the players are to see what the operator sees. One paint at once
    // brings the window's other pending paints along, in one flush; the digits paint only
    // the cells of the characters that changed, not the whole screen's width.
    if (cijfers)
        lblZaalTijd->TekenNu();
    else if (statusAnders)
        lblZaalStatus->TekenNu();
    else if (regelAnders)
        lblZaalRegel->TekenNu();
}

void frmZaal::PasStatus()
{
    if (m_statusPixels <= 0)
        return;
    QFont letter = lblZaalStatus->font();
    letter.setPixelSize(m_statusPixels);
    const qreal breedte = QFontMetricsF(letter).horizontalAdvance(lblZaalStatus->text());
    const qreal ruimte = width() * StatusBreedte / 100.0;
    if (breedte > ruimte)
        letter.setPixelSize(std::max(1, int(m_statusPixels * ruimte / breedte)));
    if (letter != lblZaalStatus->font())
        lblZaalStatus->setFont(letter);
}

void frmZaal::Maat()
{
    const QString tekst = lblZaalTijd->text();
    m_vorm = Vorm(tekst);
    m_maatVoor = size();
    if (m_vorm.isEmpty() || size().isEmpty())
        return;

    // The inked part of the shape, measured large so that rounding is lost in it.
    constexpr int Voorbeeld = 1000;
    QFont letter = lblZaalTijd->font();
    letter.setPixelSize(Voorbeeld);
    const QRectF inktGroot = QFontMetricsF(letter).tightBoundingRect(m_vorm);
    const int pixels = Zaalkeuze::Cijferpixels(inktGroot.size() / Voorbeeld, size());
    letter.setPixelSize(pixels);
    lblZaalTijd->setFont(letter);

    // The label centres its line across the window's width and within its own height; it
    // is one line high and stands so that the middle of the ink is the middle of the
    // window.
    const QFontMetricsF maat(letter);
    const QRectF inkt = maat.tightBoundingRect(m_vorm);
    const qreal lijn = maat.ascent() + maat.descent();
    const int hoogte = int(std::ceil(lijn));
    const qreal basislijn = (hoogte - lijn) / 2 + maat.ascent();
    const qreal boven = height() / 2.0 - basislijn - inkt.center().y();
    lblZaalTijd->setGeometry(0, int(std::lround(boven)), width(), hoogte);

    // The status line and the date under it, together in the middle of the white below
    // the ink. The status line keeps its height whatever it says, so nothing moves when it
    // changes; a text too long for the width gets smaller letters in that height.
    m_statusPixels = std::max(12, height() / StatusDeel);
    QFont status = lblZaalStatus->font();
    status.setPixelSize(m_statusPixels);
    const int statushoogte = QFontMetrics(status).height();
    QFont klein = font();
    klein.setPixelSize(std::max(12, height() / RegelDeel));
    lblZaalRegel->setFont(klein);
    const int regelhoogte = QFontMetrics(klein).height();
    const qreal inktOnder = boven + basislijn + inkt.bottom();
    const qreal midden = (inktOnder + height()) / 2;
    const qreal samen = statushoogte + regelhoogte / 2.0 + regelhoogte;
    const int statusBoven = int(std::lround(midden - samen / 2));
    lblZaalStatus->setGeometry(0, statusBoven, width(), statushoogte);
    lblZaalRegel->setGeometry(0, int(std::lround(statusBoven + samen - regelhoogte)), width(),
                              regelhoogte);
    PasStatus();
}

void frmZaal::ToonOp(QScreen *scherm, bool bovenop)
{
    setWindowFlag(Qt::WindowStaysOnTopHint, bovenop);
    setScreen(scherm);
    // The window system puts a full-screen window on the screen it stands on.
    setGeometry(scherm->geometry());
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
