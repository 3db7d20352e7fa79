/*
 * Edits the operator's message to the room in a small dialog whose widgets are built once and used
 * again at each opening. Open fills the box from the window's current message and returns while
 * the dialog is still up; accept later hands the text back through ZetBericht. Cancelling goes
 * through QDialog's own reject, so the window's message stays as it was.
 */
#include "window/frmBericht.h"

#include "engine/Avond.h"
#include "store/Basrhrklok.h"
#include "window/frmKlok01.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using Basrhrklok::LaadTekst;

frmBericht::frmBericht(frmKlok01 &venster)
    : QDialog(&venster), lblBericht(new QLabel(this)), txtBericht(new QLineEdit(this)),
      lblUitleg(new QLabel(this)), cmdTonen(new QPushButton(this)),
      cmdAnnuleren(new QPushButton(this)), m_venster(venster)
{
    setObjectName(QStringLiteral("frmBericht"));
    setWindowTitle(LaadTekst(81));
    // Only the clock's own window waits: the room's window and the countdown go on.
    setWindowModality(Qt::WindowModal);

    lblBericht->setObjectName(QStringLiteral("lblBericht"));
    lblBericht->setText(LaadTekst(82));
    txtBericht->setObjectName(QStringLiteral("txtBericht"));
    // Also cuts text set from code, so a longer message would be shortened when Open fills the
    // box.
    txtBericht->setMaxLength(int(Avond::BerichtLangst));
    // Wide enough to see most of a long message while typing it.
    txtBericht->setMinimumWidth(txtBericht->fontMetrics().averageCharWidth() * 60);
    lblBericht->setBuddy(txtBericht);
    lblUitleg->setObjectName(QStringLiteral("lblUitleg"));
    lblUitleg->setText(LaadTekst(83));
    lblUitleg->setWordWrap(true);
    // A screen reader tells the bound and the empty line with the box.
    txtBericht->setAccessibleDescription(lblUitleg->text());

    cmdTonen->setObjectName(QStringLiteral("cmdTonen"));
    cmdTonen->setText(LaadTekst(84));
    // Enter in the text box presses this button, and so ends in accept.
    cmdTonen->setDefault(true);
    cmdAnnuleren->setObjectName(QStringLiteral("cmdAnnuleren"));
    cmdAnnuleren->setText(LaadTekst(85));
    auto *knoppen = new QDialogButtonBox(this);
    knoppen->addButton(cmdTonen, QDialogButtonBox::AcceptRole);
    knoppen->addButton(cmdAnnuleren, QDialogButtonBox::RejectRole);
    connect(knoppen, &QDialogButtonBox::accepted, this, &frmBericht::accept);
    connect(knoppen, &QDialogButtonBox::rejected, this, &frmBericht::reject);

    auto *opmaak = new QVBoxLayout(this);
    opmaak->addWidget(lblBericht);
    opmaak->addWidget(txtBericht);
    opmaak->addWidget(lblUitleg);
    opmaak->addWidget(knoppen);
}

void frmBericht::Open()
{
    // Already open: only brought to the front, since filling the box again would wipe what is
    // being typed.
    if (isVisible()) {
        raise();
        activateWindow();
        return;
    }
    // Read afresh each time, which drops text left from a cancelled edit.
    txtBericht->setText(m_venster.Bericht());
    txtBericht->selectAll();
    txtBericht->setFocus(Qt::OtherFocusReason);
    open();
}

void frmBericht::accept()
{
    m_venster.ZetBericht(txtBericht->text());
    QDialog::accept();
}
