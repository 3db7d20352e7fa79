// The layout step: the digits of the large display grow to fill the width of the
// maximised window, and the panels line up along its bottom edge. The first activation
// runs it; afterwards it runs again only when the window's size or screen changes (a
// move to another screen, a screen plugged in or set to another resolution, the window
// maximised again or restored), and then exactly as a fresh start on that screen would.
// In between nothing is moved or resized, so the countdown texts keep the size found and
// the display keeps its left edge whatever text it shows.

#include "window/frmKlok01.h"

#include "window/Cijferlabel.h"
#include "window/Cijfermaat.h"
#include "window/Indeling.h"
#include "zaal/Zaalkeuze.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <QWindowStateChangeEvent>

namespace
{

// How long after a restore a new size of the window may still be the restore's, in ms:
// a window manager sends the state and the size one after the other.
constexpr qint64 HerstelWacht = 1000;

} // namespace

QScreen *frmKlok01::Scherm() const
{
    // Qt's own idea of the window's screen can lag behind: when a screen goes, it hangs
    // the window on another until the window next moves.
    const QList<QScreen *> schermen = QGuiApplication::screens();
    QList<Zaalkeuze::Scherm> vlakken;
    for (const QScreen *scherm : schermen)
        vlakken.append({scherm->name(), scherm->geometry(), scherm->devicePixelRatio()});
    if (const auto i = Zaalkeuze::SchermVan(vlakken, frameGeometry()))
        return schermen[*i];
    return screen();
}

void frmKlok01::LaadIndeling()
{
    GroeiCijfers();
    ZetPanelen();
}

void frmKlok01::GroeiCijfers()
{
    // The display grows out of sight; only the size it keeps is ever shown. It starts in
    // the window's own font, as at the first activation.
    lblToonTijd->hide();
    const int vensterPixels = frameGeometry().width();
    Cijfermaat::Groei(lblToonTijd, Cijfermaat::Letter(font().pointSizeF()), vensterPixels);
    lblToonTijd->move(
        Pixels(Indeling::MiddenLinks(Twips(vensterPixels), Twips(lblToonTijd->width()))), 0);
    lblToonTijd->show();
    m_gegroeidOp = vensterPixels;
    m_gegroeidDpi = logicalDpiX();
}

void frmKlok01::ZetPanelen()
{
    const QScreen *scherm = Scherm();
    const QRect schermvlak = scherm ? scherm->geometry() : QRect(QPoint(), size());

    // The panels read their own sizes, as they stand in this screen's pixels.
    Indeling::Paneelmaten maten;
    maten.klok = Twips(fraKlok->width());
    maten.wisselen = Twips(fraWisselen->width());
    maten.geluid = Twips(fraGeLuid->width());
    maten.instellen = Twips(fraInstellen->width());
    maten.hoogte = Twips(fraKlok->height());
    // Left edges count from the screen the window is on, not from the virtual desktop.
    const Indeling::Vensterstand stand{Twips(schermvlak.width()),
                                       Twips(frameGeometry().x() - schermvlak.x()),
                                       Twips(frameGeometry().width()),
                                       Twips(geometry().x() - schermvlak.x()),
                                       Twips(width()),
                                       Twips(height())};
    const Indeling::Panelen plek = Indeling::PlaatsPanelen(stand, maten);
    const auto zet = [this](QWidget *paneel, Indeling::Plek p) {
        paneel->move(Pixels(p.links), Pixels(p.boven));
    };
    zet(fraKlok, plek.klok);
    zet(fraWisselen, plek.wisselen);
    zet(fraGeLuid, plek.geluid);
    zet(fraInstellen, plek.instellen);
    zet(fraAlgemeen, plek.algemeen);
    for (QWidget *paneel : {static_cast<QWidget *>(fraGeLuid), static_cast<QWidget *>(fraWisselen),
                            static_cast<QWidget *>(fraInstellen), static_cast<QWidget *>(fraKlok),
                            static_cast<QWidget *>(fraAlgemeen)})
        paneel->show();

    // Visible, so it can hold the focus, but beyond the right edge of the screen, and of
    // the window should it be the wider.
    cmdFocus->move(Pixels(Indeling::FocusLinks(Twips(std::max(schermvlak.width(), width())))),
                   cmdFocus->y());
    cmdFocus->show();

    // The status line under the digits, and the evening's panel between it and the panels.
    PlaatsAvond();
}

void frmKlok01::LaadIndelingOpnieuw()
{
    m_indelingGepland = false;
    if (!m_geactiveerd || isMinimized())
        return;
    if (Nu() < m_herstelTot)
        HerstelMaat();
    // The digits are grown for the time of day, whatever the display shows now, so that
    // the size is the one a start on this screen gives. They grow on a label of their
    // own, out of sight: the display keeps its text and shows only the size kept.
    const int vensterPixels = frameGeometry().width();
    if (vensterPixels != m_gegroeidOp || logicalDpiX() != m_gegroeidDpi) {
        Cijferlabel maat(this);
        maat.setAlignment(lblToonTijd->alignment());
        maat.setText(TijdVanDeDag());
        Cijfermaat::Groei(&maat, Cijfermaat::Letter(font().pointSizeF()), vensterPixels);
        lblToonTijd->setFont(maat.font());
        lblToonTijd->adjustSize();
        lblToonTijd->move(Pixels(Indeling::MiddenLinks(Twips(vensterPixels), Twips(maat.width()))),
                          0);
        m_gegroeidOp = vensterPixels;
        m_gegroeidDpi = logicalDpiX();
    }
    ZetPanelen();
}

void frmKlok01::IndelingStraks()
{
    // Once, when the events of a change have all come in: a maximise brings a move and a
    // resize, and the layout reads both.
    if (!m_geactiveerd || m_indelingGepland)
        return;
    m_indelingGepland = true;
    QTimer::singleShot(0, this, &frmKlok01::LaadIndelingOpnieuw);
}

void frmKlok01::VolgSchermen()
{
    const auto volg = [this](QScreen *scherm) {
        connect(scherm, &QScreen::geometryChanged, this, &frmKlok01::IndelingStraks);
        connect(scherm, &QScreen::availableGeometryChanged, this, &frmKlok01::IndelingStraks);
    };
    const QList<QScreen *> schermen = QGuiApplication::screens();
    for (QScreen *scherm : schermen)
        volg(scherm);
    connect(qGuiApp, &QGuiApplication::screenAdded, this, [this, volg](QScreen *scherm) {
        volg(scherm);
        IndelingStraks();
    });
    connect(qGuiApp, &QGuiApplication::screenRemoved, this, &frmKlok01::IndelingStraks);
    if (QWindow *venster = windowHandle())
        connect(venster, &QWindow::screenChanged, this, &frmKlok01::IndelingStraks);
}

void frmKlok01::HerstelMaat()
{
    if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized))
        return;
    const QScreen *scherm = Scherm();
    if (!scherm)
        return;
    const std::optional<QRect> kader =
        Indeling::Hersteld(scherm->availableGeometry(), frameGeometry());
    if (!kader)
        return;
    m_herstelTot = 0;
    const QRect buiten = frameGeometry();
    const QRect binnen = geometry();
    const QMargins rand(binnen.left() - buiten.left(), binnen.top() - buiten.top(),
                        buiten.right() - binnen.right(), buiten.bottom() - binnen.bottom());
    setGeometry(*kader - rand);
}

void frmKlok01::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    IndelingStraks();
}

void frmKlok01::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange || !m_geactiveerd)
        return;
    const Qt::WindowStates vol = Qt::WindowMaximized | Qt::WindowFullScreen;
    const auto *wissel = static_cast<QWindowStateChangeEvent *>(event);
    if ((wissel->oldState() & vol) && !(windowState() & (vol | Qt::WindowMinimized))) {
        m_herstelTot = Nu() + HerstelWacht;
        QTimer::singleShot(0, this, &frmKlok01::HerstelMaat);
    }
    IndelingStraks();
}
