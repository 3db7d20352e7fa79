// The operator's message to the room: F8 or the context menu opens the box that sets it,
// the window keeps it and publishes it with the rest of the display's state, and a line
// under the status line reminds the operator of what the room is told.

#include "window/frmKlok01.h"

#include "engine/Avond.h"
#include "store/Basrhrklok.h"
#include "window/frmBericht.h"
#include "zaal/Zaalscherm.h"

#include <QAction>
#include <QDialog>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QShortcut>

using Basrhrklok::LaadTekst;

namespace
{

constexpr auto ToetsBericht = Qt::Key_F8;

} // namespace

void frmKlok01::MaakBerichtregel()
{
    // Under the status line, small and grey: the operator's reminder, not the room's
    // message itself. Beneath every panel, should they ever meet.
    lblBericht = new QLabel(this);
    lblBericht->setObjectName(QStringLiteral("lblBericht"));
    lblBericht->setAlignment(Qt::AlignCenter);
    lblBericht->setTextFormat(Qt::PlainText);
    QPalette grijs = lblBericht->palette();
    grijs.setColor(QPalette::WindowText, QColor(0x50, 0x50, 0x50));
    lblBericht->setPalette(grijs);
    lblBericht->hide();
    lblBericht->lower();
    connect(this, &frmKlok01::WeergaveGewijzigd, lblBericht, [this](const Weergave &weergave) {
        const QString tekst =
            weergave.bericht.isEmpty() ? QString() : LaadTekst(86).arg(weergave.bericht);
        if (lblBericht->text() == tekst)
            return;
        lblBericht->setText(tekst);
        lblBericht->setVisible(m_geactiveerd && !tekst.isEmpty());
    });

    auto *toets = new QShortcut(QKeySequence(ToetsBericht), this);
    toets->setContext(Qt::WindowShortcut);
    toets->setAutoRepeat(false);
    connect(toets, &QShortcut::activated, this, &frmKlok01::mnuBericht_Click);
}

void frmKlok01::PlaatsBericht()
{
    QFont letter = lblStatus->font();
    letter.setPointSizeF(std::max(8.25, letter.pointSizeF() * 2 / 3));
    lblBericht->setFont(letter);
    const int regel = lblBericht->fontMetrics().height();
    lblBericht->setGeometry(0, lblStatus->geometry().bottom() + 1, width(), regel + regel / 2);
    lblBericht->setVisible(!lblBericht->text().isEmpty());
}

void frmKlok01::BerichtMenu(QMenu &menu)
{
    if (!menu.isEmpty())
        menu.addSeparator();
    QAction *bericht = menu.addAction(
        LaadTekst(80) + u'\t' + QKeySequence(ToetsBericht).toString(QKeySequence::NativeText));
    bericht->setObjectName(QStringLiteral("mnuBericht"));
    connect(bericht, &QAction::triggered, this, &frmKlok01::mnuBericht_Click);
}

void frmKlok01::mnuBericht_Click()
{
    // One box for the window's life, opened afresh each time with the message of now.
    auto *venster = static_cast<frmBericht *>(m_berichtVenster.data());
    if (!venster) {
        venster = new frmBericht(*this);
        m_berichtVenster = venster;
        // The keyboard back to the clock, where it was, also where the window system
        // leaves no window active once the box has gone.
        connect(venster, &QDialog::finished, this, [this] { activateWindow(); });
    }
    Zaal().ZetBoven(*venster);
    venster->Open();
}

void frmKlok01::ZetBericht(const QString &tekst)
{
    // Whoever sets it, the operator or a page: the one rule of what may be shown.
    m_bericht = Avond::Zaalbericht(tekst);
    m_berichtLaatsteRonde = false;
    PubliceerStraks();
}

void frmKlok01::BerichtLaatsteRonde()
{
    if (Basrhrklok::BerichtLaatsteRonde.isEmpty())
        return;
    ZetBericht(Basrhrklok::BerichtLaatsteRonde);
    m_berichtLaatsteRonde = true;
}

void frmKlok01::BerichtNaDeAvond()
{
    // The last round's message says nothing true once the evening has ended; one the
    // operator typed stays.
    if (m_berichtLaatsteRonde)
        ZetBericht(QString());
}
