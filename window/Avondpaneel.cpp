// The evening in the operator's window: the line under the large display that says where
// the evening stands, the panel of the evening's settings that F9 or the context menu
// shows in the white between that line and the panels, and the context menu's entries
// and keys for the round number and a minute more or less.

#include "window/frmKlok01.h"

#include "engine/Getallen.h"
#include "settings_panel/Stapper.h"
#include "store/Basrhrklok.h"
#include "window/Drukknop.h"

#include <QAction>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>

#include <algorithm>

using Basrhrklok::LaadTekst;

namespace
{

constexpr auto ToetsMeer = Qt::CTRL | Qt::Key_Up;
constexpr auto ToetsMinder = Qt::CTRL | Qt::Key_Down;
constexpr auto ToetsAvond = Qt::Key_F9;

QString Element(const char *naam, int index)
{
    return QStringLiteral("%1(%2)").arg(QString::fromLatin1(naam)).arg(index);
}

// A menu entry that shows its key beside it; the key itself belongs to the window, so
// that it works wherever the focus is, with the menu closed.
QAction *Keuze(QMenu &menu, const char *naam, qint16 tekst, QKeySequence toets = {})
{
    QString titel = LaadTekst(tekst);
    if (!toets.isEmpty())
        titel += u'\t' + toets.toString(QKeySequence::NativeText);
    QAction *keuze = menu.addAction(titel);
    keuze->setObjectName(QString::fromLatin1(naam));
    return keuze;
}

} // namespace

void frmKlok01::MaakAvondpaneel()
{
    // One row of three pickers of the same make as the clock times, and a button that
    // puts the panel away; under them a row of notes. Sizes in twips, as the other
    // panels are designed.
    fraAvond = new QGroupBox(this);
    fraAvond->setObjectName(QStringLiteral("fraAvond"));
    fraAvond->setAutoFillBackground(true);
    fraAvond->hide();
    Plaats(fraAvond, 0, 0, 9015, 1335);
    for (int i = 0; i < 3; ++i) {
        const double links = 120 + 2535 * i;
        lblAvond[i] = new QLabel(fraAvond);
        lblAvond[i]->setObjectName(Element("lblAvond", i));
        lblAvond[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        PlaatsTekst(lblAvond[i], links, 390, 1605, 255);
        txtAvond[i] = new QLineEdit(fraAvond);
        txtAvond[i]->setObjectName(Element("txtAvond", i));
        txtAvond[i]->setAlignment(Qt::AlignCenter);
        txtAvond[i]->setMaxLength(3);
        QPalette wit = txtAvond[i]->palette();
        wit.setColor(QPalette::Base, Qt::white);
        txtAvond[i]->setPalette(wit);
        Plaats(txtAvond[i], links + 1680, 360, 405, 315);
        vscrAvond[i] = new Stapper(fraAvond);
        vscrAvond[i]->setObjectName(Element("vscrAvond", i));
        vscrAvond[i]->setRange(-2, 32767);
        vscrAvond[i]->setValue(0);
        Plaats(vscrAvond[i], links + 2160, 270, 255, 495);
        lblAvond[i]->setBuddy(txtAvond[i]);
        vscrAvond[i]->ZetVak(txtAvond[i]);
        connect(vscrAvond[i], &Stapper::valueChanged, this, [this, i] { vscrAvond_Change(i); });
    }
    lblAanvang = new QLabel(fraAvond);
    lblAanvang->setObjectName(QStringLiteral("lblAanvang"));
    lblAanvang->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    PlaatsTekst(lblAanvang, 120, 870, 1605, 255);
    txtAanvang = new QLineEdit(fraAvond);
    txtAanvang->setObjectName(QStringLiteral("txtAanvang"));
    txtAanvang->setAlignment(Qt::AlignCenter);
    txtAanvang->setMaxLength(5);
    txtAanvang->setPlaceholderText(QStringLiteral("UU:MM"));
    QPalette wit = txtAanvang->palette();
    wit.setColor(QPalette::Base, Qt::white);
    txtAanvang->setPalette(wit);
    Plaats(txtAanvang, 1800, 840, 705, 315);
    lblAanvang->setBuddy(txtAanvang);
    connect(txtAanvang, &QLineEdit::textChanged, this, &frmKlok01::txtAanvang_Change);
    timAanvang = new QTimer(this);
    timAanvang->setObjectName(QStringLiteral("timAanvang"));
    timAanvang->setSingleShot(true);
    timAanvang->setTimerType(Qt::PreciseTimer);
    connect(timAanvang, &QTimer::timeout, this, &frmKlok01::timAanvang_Timer);
    lblGeenWaarschuwing = new QLabel(fraAvond);
    lblGeenWaarschuwing->setObjectName(QStringLiteral("lblGeenWaarschuwing"));
    lblGeenWaarschuwing->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    PlaatsTekst(lblGeenWaarschuwing, 2655, 870, 6240, 255);
    cmdAvondKlaar = new Drukknop(fraAvond);
    cmdAvondKlaar->setObjectName(QStringLiteral("cmdAvondKlaar"));
    cmdAvondKlaar->setAutoDefault(false);
    Plaats(cmdAvondKlaar, 7770, 315, 1125, 405);
    connect(cmdAvondKlaar, &QPushButton::clicked, this, &frmKlok01::cmdAvondKlaar_Click);
    // Escape puts the panel away while the focus is in it.
    auto *weg = new QShortcut(QKeySequence(Qt::Key_Escape), fraAvond);
    weg->setContext(Qt::WidgetWithChildrenShortcut);
    connect(weg, &QShortcut::activated, this, &frmKlok01::cmdAvondKlaar_Click);

    // Under the digits, across the window; beneath every panel should they ever meet.
    lblStatus = new QLabel(this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    lblStatus->setAlignment(Qt::AlignCenter);
    lblStatus->hide();
    lblStatus->lower();
    connect(this, &frmKlok01::WeergaveGewijzigd, lblStatus, [this](const Weergave &weergave) {
        if (lblStatus->text() == weergave.status)
            return;
        lblStatus->setText(weergave.status);
        // With the display, when it is repainted at once before a signal.
        if (lblStatus->isVisible())
            lblStatus->repaint();
    });

    // The keys, wherever the focus is in the window.
    const auto toets = [this](QKeySequence reeks, void (frmKlok01::*handler)()) {
        auto *snelkoppeling = new QShortcut(reeks, this);
        snelkoppeling->setContext(Qt::WindowShortcut);
        snelkoppeling->setAutoRepeat(false);
        connect(snelkoppeling, &QShortcut::activated, this, handler);
    };
    toets(ToetsMeer, &frmKlok01::mnuMinuutErbij_Click);
    toets(ToetsMinder, &frmKlok01::mnuMinuutEraf_Click);
    toets(ToetsAvond, &frmKlok01::mnuAvond_Click);
}

void frmKlok01::PlaatsAvond()
{
    // The line reads from a distance, as the digits do: a size that follows theirs.
    QFont letter = font();
    letter.setPointSizeF(std::clamp(lblToonTijd->font().pointSizeF() / 8.0, 12.0, 48.0));
    lblStatus->setFont(letter);
    const int regel = lblStatus->fontMetrics().height();
    lblStatus->setGeometry(0, lblToonTijd->geometry().bottom() + 1, width(), regel + regel / 2);
    lblStatus->show();
    PlaatsBericht();

    // The evening's panel in the middle of the white between the line and the panels.
    const int vrijBoven = lblStatus->geometry().bottom() + 1;
    const int vrijOnder = fraKlok->y();
    fraAvond->move((width() - fraAvond->width()) / 2,
                   vrijBoven + std::max(0, (vrijOnder - vrijBoven - fraAvond->height()) / 2));
}

void frmKlok01::ToonAvond(bool zichtbaar)
{
    if (zichtbaar) {
        PlaatsAvond();
        fraAvond->show();
        fraAvond->raise();
        txtAvond[0]->setFocus(Qt::ShortcutFocusReason);
        txtAvond[0]->selectAll();
        return;
    }
    const bool hadFocus = fraAvond->isAncestorOf(focusWidget());
    fraAvond->hide();
    // Back to the clock's buttons, where Start, Pause and Stop leave the focus.
    if (hadFocus) {
        QWidget *terug = cmdStart->isEnabled()   ? static_cast<QWidget *>(cmdStart)
                         : cmdPauze->isEnabled() ? static_cast<QWidget *>(cmdPauze)
                                                 : static_cast<QWidget *>(cmdFocus);
        terug->setFocus(Qt::ShortcutFocusReason);
    }
}

void frmKlok01::ToonGeenWaarschuwing()
{
    // Both times are allowed by their lists, and the clock runs on without a warning:
    // the operator is told while setting them, not at the end of the first round.
    const bool nooit = Avond::WaarschuwtNooit(Getallen::LeesGetal(txtKlok[1]->text()),
                                              Getallen::RondetijdSeconden(txtKlok[0]->text()));
    lblGeenWaarschuwing->setText(nooit ? LaadTekst(70) : QString());
}

void frmKlok01::mnuAvond_Click()
{
    ToonAvond(fraAvond->isHidden());
}

void frmKlok01::cmdAvondKlaar_Click()
{
    ToonAvond(false);
}

void frmKlok01::AvondMenu(QMenu &menu)
{
    if (!menu.isEmpty())
        menu.addSeparator();
    QAction *avond = Keuze(menu, "mnuAvond", 45, ToetsAvond);
    avond->setCheckable(true);
    avond->setChecked(!fraAvond->isHidden());
    connect(avond, &QAction::triggered, this, &frmKlok01::mnuAvond_Click);

    const bool bijstellen = KanBijstellen();
    QAction *meer = Keuze(menu, "mnuMinuutErbij", 46, ToetsMeer);
    meer->setEnabled(bijstellen);
    connect(meer, &QAction::triggered, this, &frmKlok01::mnuMinuutErbij_Click);
    QAction *minder = Keuze(menu, "mnuMinuutEraf", 47, ToetsMinder);
    minder->setEnabled(bijstellen);
    connect(minder, &QAction::triggered, this, &frmKlok01::mnuMinuutEraf_Click);

    // The round number, while the evening is under way.
    const bool ronde = Ronde >= 1;
    QAction *hoger = Keuze(menu, "mnuRondeHoger", 48);
    hoger->setEnabled(ronde && Ronde < Avond::HoogsteRonde);
    connect(hoger, &QAction::triggered, this, &frmKlok01::mnuRondeHoger_Click);
    QAction *lager = Keuze(menu, "mnuRondeLager", 49);
    lager->setEnabled(ronde && Ronde > 1);
    connect(lager, &QAction::triggered, this, &frmKlok01::mnuRondeLager_Click);
    QAction *een = Keuze(menu, "mnuRondeEen", 50);
    een->setEnabled(ronde);
    connect(een, &QAction::triggered, this, &frmKlok01::mnuRondeEen_Click);
}
