/*
 * Switches the clock's web server on and off through the window the dialog was opened from, and
 * lists the server's addresses beside a QR code of the selected one. The dialog keeps no copy of
 * the server's state: Vernieuw asks for it again on each call and fills, shows and hides the
 * widgets to match, so both switching buttons end by calling it. Choosing another row only redraws
 * the code, through ToonQr. The reason of a failed start travels in m_fout from the button's
 * handler to the text that Vernieuw builds.
 */
#include "web/frmNetwerk.h"

#include "store/Basrhrklok.h"
#include "web/Qr.h"
#include "web/Webadres.h"
#include "web/Webserver.h"
#include "window/frmKlok01.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{
// Pixels a module: a code of an address is some 30 modules wide, so about 250 pixels,
// which a phone reads from across a table.
constexpr int Module = 6;
const QString Standaardpoort = QStringLiteral("8080");
} // namespace

// The window is parent and m_venster at once, so the reference stays valid as long as Qt's
// ownership deletes the dialog.
frmNetwerk::frmNetwerk(frmKlok01 &venster)
    : QDialog(&venster), lblUitleg(new QLabel(this)), lstAdressen(new QListWidget(this)),
      picQr(new QLabel(this)), lblBediening(new QLabel(this)), lblPoort(new QLabel(this)),
      txtPoort(new QLineEdit(this)), cmdAan(new QPushButton(this)), cmdUit(new QPushButton(this)),
      cmdSluiten(new QPushButton(this)), m_venster(venster)
{
    setObjectName(QStringLiteral("frmNetwerk"));
    setWindowTitle(QStringLiteral("Klok in het netwerk"));
    lblUitleg->setWordWrap(true);
    lblBediening->setWordWrap(true);
    lstAdressen->setObjectName(QStringLiteral("lstAdressen"));
    lstAdressen->setAccessibleName(QStringLiteral("Adressen"));
    picQr->setObjectName(QStringLiteral("picQr"));
    picQr->setAlignment(Qt::AlignCenter);
    lblPoort->setText(QStringLiteral("&Poort:"));
    // With the buddy set, the P underlined in the label moves the focus to the field.
    lblPoort->setBuddy(txtPoort);
    txtPoort->setObjectName(QStringLiteral("txtPoort"));
    txtPoort->setMaxLength(48);
    cmdAan->setObjectName(QStringLiteral("cmdAan"));
    cmdAan->setText(QStringLiteral("&Aanzetten"));
    cmdUit->setObjectName(QStringLiteral("cmdUit"));
    cmdUit->setText(QStringLiteral("&Uitzetten"));
    cmdSluiten->setObjectName(QStringLiteral("cmdSluiten"));
    cmdSluiten->setText(QStringLiteral("Sluiten"));

    auto *poort = new QHBoxLayout;
    poort->addWidget(lblPoort);
    poort->addWidget(txtPoort);
    poort->addWidget(cmdAan);
    poort->addStretch();
    auto *knoppen = new QHBoxLayout;
    knoppen->addWidget(cmdUit);
    knoppen->addStretch();
    knoppen->addWidget(cmdSluiten);
    auto *midden = new QHBoxLayout;
    // The stretch gives spare width to the list; the code beside it stays at its own size.
    midden->addWidget(lstAdressen, 1);
    midden->addWidget(picQr);
    auto *opzet = new QVBoxLayout(this);
    opzet->addWidget(lblUitleg);
    opzet->addLayout(midden);
    opzet->addWidget(lblBediening);
    opzet->addLayout(poort);
    opzet->addLayout(knoppen);

    // Fires for setCurrentRow in Vernieuw too, not just for a click, so ToonQr can run while the
    // list is being filled.
    connect(lstAdressen, &QListWidget::currentRowChanged, this, &frmNetwerk::ToonQr);
    connect(cmdSluiten, &QPushButton::clicked, this, &QDialog::close);
    connect(cmdAan, &QPushButton::clicked, this, [this] {
        // A reason left from an earlier attempt would otherwise be shown again beside the new
        // outcome.
        m_fout.clear();
        QString fout;
        // The text is checked before the window is asked to start anything; a text that does not
        // pass leaves the server and WebPoort as they were.
        if (!LeesWebadres(txtPoort->text(), &fout)) {
            m_fout = fout;
        } else if (m_venster.StartNetwerk(txtPoort->text())) {
            // Kept in klok.ini at the next save, as the other settings are.
            Basrhrklok::WebPoort = txtPoort->text().trimmed();
        } else if (m_venster.Netwerk()) {
            m_fout = m_venster.Netwerk()->Fout();
        }
        Vernieuw();
    });
    connect(cmdUit, &QPushButton::clicked, this, [this] {
        if (m_venster.Netwerk())
            m_venster.Netwerk()->Stop();
        // Emptied even when there is no server to stop.
        Basrhrklok::WebPoort.clear();
        Vernieuw();
    });
    // Last, once widgets, layouts and connections exist, since it touches nearly all of them.
    Vernieuw();
}

void frmNetwerk::Vernieuw()
{
    const Webserver *server = m_venster.Netwerk();
    // The window may have no server yet; that counts as not running.
    const bool loopt = server && server->Loopt();
    // Copied as text before clear() deletes the items, so the choice can be found again.
    const QString gekozen =
        lstAdressen->currentItem() ? lstAdressen->currentItem()->text() : QString();
    lstAdressen->clear();
    if (loopt) {
        lblUitleg->setText(QStringLiteral(
            "Open een van deze adressen in een browser op het netwerk van de club: op een tv, "
            "een telefoon of een andere computer. Met een telefoon of tv kunt u ook de code "
            "hiernaast scannen."));
        const QStringList adressen = server->Adressen();
        lstAdressen->addItems(adressen);
        // Looked up by text, because the row may differ: an address that moved from row 2 to row 0
        // stays selected. If it is gone the first row is taken, and in an empty list nothing is
        // selected.
        const auto eerder = lstAdressen->findItems(gekozen, Qt::MatchExactly);
        lstAdressen->setCurrentRow(eerder.isEmpty() ? 0 : lstAdressen->row(eerder.first()));
        lblBediening->setText(
            server->Bediening()
                ? QStringLiteral("Wie de code uit klok.ini kent, kan de klok vanaf de pagina "
                                 "starten, pauzeren en stoppen, en er een minuut bij doen of "
                                 "af halen.")
                : QStringLiteral("De pagina's tonen alleen de klok. Wie hem ook vanaf een pagina "
                                 "wil bedienen, zet in klok.ini onder [Web] een Pincode van "
                                 "minstens 6 cijfers."));
    } else {
        QString uitleg = QStringLiteral(
            "De klok is niet in het netwerk. Zet hem aan, en elke browser op het netwerk van de "
            "club kan hem tonen.");
        if (!m_fout.isEmpty())
            uitleg += QStringLiteral("\n\nDat lukte niet: %1").arg(m_fout);
        lblUitleg->setText(uitleg);
        lblBediening->clear();
        // Only an empty field is filled, so a refused entry stays for correction. With WebPoort
        // empty the field gets 8080.
        if (txtPoort->text().isEmpty())
            txtPoort->setText(Basrhrklok::WebPoort.isEmpty() ? Standaardpoort
                                                             : Basrhrklok::WebPoort);
    }
    lstAdressen->setVisible(loopt);
    picQr->setVisible(loopt);
    lblBediening->setVisible(loopt);
    // The casts give the braced list one element type, which the loop needs.
    for (QWidget *w : {static_cast<QWidget *>(lblPoort), static_cast<QWidget *>(txtPoort),
                       static_cast<QWidget *>(cmdAan)})
        w->setVisible(!loopt);
    cmdUit->setVisible(loopt);
    // Called directly as well, because a list that was empty and stays empty sends no row change.
    ToonQr();
    adjustSize();
}

void frmNetwerk::ToonQr()
{
    const QListWidgetItem *adres = lstAdressen->currentItem();
    // Without a selected row the null image gives an empty pixmap, which wipes the previous code.
    const QImage qr = adres ? QrBeeld(adres->text(), Module) : QImage();
    picQr->setPixmap(QPixmap::fromImage(qr));
    picQr->setAccessibleName(adres ? QStringLiteral("QR-code van %1").arg(adres->text())
                                   : QString());
}
