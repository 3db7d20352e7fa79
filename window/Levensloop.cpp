// Start-up, first activation and closing of the window.

#include "window/frmKlok01.h"

#include "settings_panel/Stapper.h"
#include "store/Basrhrklok.h"
#include "window/Indeling.h"
#include "window/Kleurvlak.h"
#include "window/Tijdbron.h"
#include "zaal/Zaalscherm.h"

#include <QCloseEvent>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWindow>

using Basrhrklok::LaadTekst;

void frmKlok01::Form_Load()
{
    // What a restore from maximised comes back to, where the window manager keeps the
    // size the window was first shown with: most of the screen, not a sliver.
    if (const QScreen *scherm = screen())
        setGeometry(Indeling::Hersteld(scherm->availableGeometry(), QRect()).value_or(QRect()));
    setWindowState(windowState() | Qt::WindowMaximized);
    Basrhrklok::Taalnummer = 10;
    setWindowTitle(LaadTekst(0));
    fraInstellen->setTitle(LaadTekst(1));
    for (int i = 7; i <= 60; ++i)
        lstMinuten->addItem(QString::number(i + 100).right(2));
    for (int i = 0; i < int(lblKlok.size()); ++i)
        lblKlok[i]->setText(LaadTekst(qint16(i + 2)));
    cmdFocus->hide();
    lblDuur->setText(LaadTekst(5));
    lblHoogte->setText(LaadTekst(6));
    lblHerhaal->setText(LaadTekst(7));
    // The two try buttons carry different access keys: pRobeer and prObeer.
    const QString probeer = LaadTekst(8);
    cmdProbeer->setText(probeer.left(1) + u'&' + probeer.mid(1));
    fraGeLuid->setTitle(LaadTekst(9));
    lblDuurWissel->setText(LaadTekst(5));
    lblHoogteWissel->setText(LaadTekst(6));
    lblHerhaalWissel->setText(LaadTekst(7));
    cmdProbeerWissel->setText(probeer.left(2) + u'&' + probeer.mid(2));
    fraWisselen->setTitle(LaadTekst(10));
    fraAlgemeen->setTitle(LaadTekst(21));
    cmdStop->setText(LaadTekst(14));
    cmdPauze->setText(LaadTekst(13));
    cmdStart->setText(LaadTekst(12));
    fraKlok->setTitle(LaadTekst(11));
    for (int i = 0; i < 3; ++i)
        lblKleur[i]->setText(LaadTekst(qint16(15 + i)));
    fraAvond->setTitle(LaadTekst(40));
    for (int i = 0; i < 3; ++i)
        lblAvond[i]->setText(LaadTekst(qint16(41 + i)));
    cmdAvondKlaar->setText(LaadTekst(44));
    lblAanvang->setText(LaadTekst(72));

    // A screen reader names each box and spinner after the label beside it.
    const std::pair<QLabel *, std::array<QWidget *, 2>> benoemd[] = {
        {lblKlok[0], {txtKlok[0], vscrKlok[0]}},
        {lblKlok[1], {txtKlok[1], vscrKlok[1]}},
        {lblKlok[2], {txtKlok[2], vscrKlok[2]}},
        {lblDuur, {txtDuur, vscrDuur}},
        {lblHoogte, {txtHoogte, vscrHoogte}},
        {lblHerhaal, {txtHerhaal, vscrHerhaal}},
        {lblDuurWissel, {txtDuurWissel, vscrDuurWissel}},
        {lblHoogteWissel, {txtHoogteWissel, vscrHoogteWissel}},
        {lblHerhaalWissel, {txtHerhaalWissel, vscrHerhaalWissel}},
        {lblAvond[0], {txtAvond[0], vscrAvond[0]}},
        {lblAvond[1], {txtAvond[1], vscrAvond[1]}},
        {lblAvond[2], {txtAvond[2], vscrAvond[2]}},
    };
    txtAanvang->setAccessibleName(lblAanvang->text());
    for (const auto &[label, besturing] : benoemd)
        for (QWidget *b : besturing)
            b->setAccessibleName(label->text());
    for (int i = 0; i < 3; ++i)
        picKleur[i]->setAccessibleName(lblKleur[i]->text());

    Basrhrklok::LeesInstellingen(*this);
    ZetToonKleur(Basrhrklok::KleurRonde);
    lblVandaag[0]->setText(QLocale().toString(m_tijdbron.Nu().date(), QLocale::LongFormat));
    timVandaag->start();
}

void frmKlok01::Form_Activate()
{
    Tag = QString::number(0);
    Seconden = -1;
    ZetToonTijd(TijdVanDeDag());
    LaadIndeling();
    VulLijsten();
    timActueleTijd->start();
    cmdStart->setFocus();
    // The evening's start time, when it still lies ahead.
    ZetAanvang();
}

void frmKlok01::ActiveerEenmaal()
{
    if (m_geactiveerd)
        return;
    m_geactiveerd = true;
    if (m_activeringUiterlijk)
        m_activeringUiterlijk->stop();
    Form_Activate();
    // From now on the layout follows the window's screen, and the room's window opens.
    VolgSchermen();
    m_zaal->Begin();
}

bool frmKlok01::IsGemaximaliseerd() const
{
    const QScreen *scherm = screen();
    if (!scherm)
        return true;
    // The window manager may hang the frame just beyond the screen's edges, never
    // short of them; a few pixels of slack cover rounding.
    const QRect beschikbaar = scherm->availableGeometry();
    return frameGeometry().width() >= beschikbaar.width() - 4 &&
           frameGeometry().height() >= beschikbaar.height() - 4;
}

void frmKlok01::WachtOpGemaximaliseerd()
{
    // The first activation lays the window out, so it has to see the maximised window.
    // A window manager maximises the window when it takes it on, around the moment it is
    // mapped, and Qt learns of it some time after show(); resizeEvent then activates.
    // Without a window manager nobody ever maximises it, and the clock must come up all
    // the same: once the window has been on the screen for a while at its own size, it
    // fills the screen itself. A window that is never exposed (started minimised, say)
    // is activated after a longer wait at whatever size it has.
    if (IsGemaximaliseerd()) {
        QTimer::singleShot(0, this, &frmKlok01::ActiveerEenmaal);
        return;
    }
    constexpr int Kijkinterval = 50;          // ms between looks
    constexpr qint64 NaZichtbaar = 750;       // ms on screen without being maximised
    constexpr qint64 HoogstensWachten = 5000; // ms after show, exposed or not
    m_activeringUiterlijk = new QTimer(this);
    m_activeringUiterlijk->setInterval(Kijkinterval);
    QElapsedTimer sindsGetoond;
    sindsGetoond.start();
    connect(m_activeringUiterlijk, &QTimer::timeout, this,
            [this, sindsGetoond, sindsZichtbaar = QElapsedTimer()]() mutable {
                if (IsGemaximaliseerd()) {
                    ActiveerEenmaal();
                    return;
                }
                const QWindow *venster = windowHandle();
                if (venster && venster->isExposed() && !sindsZichtbaar.isValid())
                    sindsZichtbaar.start();
                const bool niemandMaximaliseert =
                    sindsZichtbaar.isValid() && sindsZichtbaar.elapsed() >= NaZichtbaar;
                if (!niemandMaximaliseert && sindsGetoond.elapsed() < HoogstensWachten)
                    return;
                if (niemandMaximaliseert && screen()) {
                    // The frame, if any, fills the available area, as a window manager
                    // would have put it.
                    const QRect kader = frameGeometry();
                    const QRect binnen = geometry();
                    const QMargins rand(binnen.left() - kader.left(), binnen.top() - kader.top(),
                                        kader.right() - binnen.right(),
                                        kader.bottom() - binnen.bottom());
                    setGeometry(screen()->availableGeometry() - rand);
                }
                ActiveerEenmaal();
            });
    m_activeringUiterlijk->start();
}

void frmKlok01::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_geactiveerd && !m_activeringUiterlijk)
        WachtOpGemaximaliseerd();
}

void frmKlok01::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Queued: the move that comes with a maximise may still be on its way, and the layout
    // reads the window's left edge.
    if (!m_geactiveerd && m_activeringUiterlijk && m_activeringUiterlijk->isActive() &&
        IsGemaximaliseerd())
        QTimer::singleShot(0, this, &frmKlok01::ActiveerEenmaal);
    IndelingStraks();
}

void frmKlok01::Form_QueryUnload(int cancel, int unloadMode)
{
    // Closing is never refused and its cause does not matter.
    Q_UNUSED(cancel);
    Q_UNUSED(unloadMode);
    Basrhrklok::SchrijfInstellingen(*this);
    m_aanvang.reset();
    for (QTimer *timer : {timKlok, timWissel, timActueleTijd, timVandaag, timAanvang})
        timer->stop();
    HoudSchermWakker(false);
    Beeindig();
}

void frmKlok01::cmdSluiten_Click()
{
    Form_QueryUnload(0, 0);
}

void frmKlok01::closeEvent(QCloseEvent *event)
{
    Form_QueryUnload(0, 0);
    event->accept();
}
