/*
 * Lets the director put the clock's web server on the network, pick one of its addresses as a QR
 * code, and set or wipe the code that allows control from a page. The buttons that change
 * something act on the window or on the settings in Basrhrklok and then come to Vernieuw, which
 * reads the state back from the server and the settings instead of keeping a copy. Vernieuw fills
 * the list, sets what is visible and lets ToonQr draw last, because ToonQr looks at that
 * visibility. The code box opens and closes through ToonCodevak alone, which ends in Vernieuw too.
 */
#include "web/frmNetwerk.h"

#include "store/Basrhrklok.h"
#include "web/Pincode.h"
#include "web/Qr.h"
#include "web/Webadres.h"
#include "web/Webgrenzen.h"
#include "web/Webserver.h"
#include "window/frmKlok01.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace
{
// Pixels a module: a code of an address is some 30 modules wide, so about 250 pixels,
// which a phone reads from across a table.
constexpr int Module = 6;
// The director's address: the code in the fragment, which a browser never sends.
QString Telefoonadres(const QString &adres)
{
    // WebPincode is read at each call, so a picture already drawn keeps the old code until ToonQr
    // runs again.
    return adres + QStringLiteral("#code=") + Basrhrklok::WebPincode;
}
// Offered only when the port box is empty and no port is kept in the settings.
const QString Standaardpoort = QStringLiteral("8080");
} // namespace

// The labels, boxes and buttons are children of the dialog, so Qt deletes them with it.
frmNetwerk::frmNetwerk(frmKlok01 &venster)
    : QDialog(&venster), lblUitleg(new QLabel(this)), lstAdressen(new QListWidget(this)),
      lblQr(new QLabel(this)), picQr(new QLabel(this)), lblQrTelefoon(new QLabel(this)),
      picQrTelefoon(new QLabel(this)), lblBediening(new QLabel(this)), lblPoort(new QLabel(this)),
      txtPoort(new QLineEdit(this)), cmdAan(new QPushButton(this)), cmdUit(new QPushButton(this)),
      cmdSluiten(new QPushButton(this)), cmdCode(new QPushButton(this)),
      cmdWisCode(new QPushButton(this)), lblNieuweCode(new QLabel(this)),
      txtCode(new QLineEdit(this)), cmdBewaarCode(new QPushButton(this)),
      cmdAnnuleerCode(new QPushButton(this)), lblCodeFout(new QLabel(this)), m_venster(venster)
{
    setObjectName(QStringLiteral("frmNetwerk"));
    setWindowTitle(QStringLiteral("Klok in het netwerk"));
    lblUitleg->setWordWrap(true);
    lblBediening->setWordWrap(true);
    lstAdressen->setObjectName(QStringLiteral("lstAdressen"));
    lstAdressen->setAccessibleName(QStringLiteral("Adressen"));
    picQr->setObjectName(QStringLiteral("picQr"));
    picQr->setAlignment(Qt::AlignCenter);
    picQrTelefoon->setObjectName(QStringLiteral("picQrTelefoon"));
    picQrTelefoon->setAlignment(Qt::AlignCenter);
    lblQr->setText(QStringLiteral("Voor de tv's in de zalen: alleen de klok"));
    lblQrTelefoon->setText(
        QStringLiteral("Voor uw eigen telefoon: met de code, u bedient de klok meteen"));
    for (QLabel *l : {lblQr, lblQrTelefoon}) {
        l->setWordWrap(true);
        l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    }
    // The letter after each & must stay unique among the buttons and labels of this dialog: with
    // two the same, Alt and that letter only moves the focus between them.
    cmdCode->setObjectName(QStringLiteral("cmdCode"));
    cmdCode->setText(QStringLiteral("Code &instellen"));
    cmdWisCode->setObjectName(QStringLiteral("cmdWisCode"));
    cmdWisCode->setText(QStringLiteral("Code &wissen"));
    lblNieuweCode->setText(QStringLiteral("&Nieuwe code:"));
    lblNieuweCode->setBuddy(txtCode);
    txtCode->setObjectName(QStringLiteral("txtCode"));
    txtCode->setMaxLength(64);
    // Only a hint to on-screen keyboards; letters can still be typed or pasted, so BewaarCode has
    // to check.
    txtCode->setInputMethodHints(Qt::ImhDigitsOnly);
    cmdBewaarCode->setObjectName(QStringLiteral("cmdBewaarCode"));
    cmdBewaarCode->setText(QStringLiteral("&Bewaren"));
    cmdAnnuleerCode->setObjectName(QStringLiteral("cmdAnnuleerCode"));
    cmdAnnuleerCode->setText(QStringLiteral("Annuleren"));
    lblCodeFout->setObjectName(QStringLiteral("lblCodeFout"));
    lblCodeFout->setWordWrap(true);
    lblPoort->setText(QStringLiteral("&Poort:"));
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
    midden->addWidget(lstAdressen, 1);
    // Each picture stands above its caption, and the stretch below keeps both at the top when the
    // list is taller.
    for (auto [uitleg, qr] : {std::pair{lblQr, picQr}, std::pair{lblQrTelefoon, picQrTelefoon}}) {
        auto *kolom = new QVBoxLayout;
        kolom->addWidget(qr);
        kolom->addWidget(uitleg);
        kolom->addStretch();
        midden->addLayout(kolom);
    }
    auto *code = new QHBoxLayout;
    code->addWidget(cmdCode);
    code->addWidget(cmdWisCode);
    code->addStretch();
    auto *nieuweCode = new QHBoxLayout;
    nieuweCode->addWidget(lblNieuweCode);
    nieuweCode->addWidget(txtCode);
    nieuweCode->addWidget(cmdBewaarCode);
    nieuweCode->addWidget(cmdAnnuleerCode);
    nieuweCode->addStretch();
    // The rows above were made without a parent; adding them to this layout gives them their
    // owner.
    auto *opzet = new QVBoxLayout(this);
    opzet->addWidget(lblUitleg);
    opzet->addLayout(midden);
    opzet->addWidget(lblBediening);
    opzet->addLayout(code);
    opzet->addLayout(nieuweCode);
    opzet->addWidget(lblCodeFout);
    opzet->addLayout(poort);
    opzet->addLayout(knoppen);

    connect(lstAdressen, &QListWidget::currentRowChanged, this, &frmNetwerk::ToonQr);
    connect(cmdSluiten, &QPushButton::clicked, this, &QDialog::close);
    // The text is checked before a start is tried, so an unreadable one gives the reason from
    // LeesWebadres and a failed start the one from the server. WebPoort changes only after a
    // successful start, so a port that failed never replaces the one kept. Clearing m_fout first
    // stops an old reason from showing again later.
    connect(cmdAan, &QPushButton::clicked, this, [this] {
        m_fout.clear();
        QString fout;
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
    // WebPoort is emptied before Vernieuw runs, so an empty port box then gets 8080, while a box
    // with text in it keeps that text.
    connect(cmdUit, &QPushButton::clicked, this, [this] {
        if (m_venster.Netwerk())
            m_venster.Netwerk()->Stop();
        Basrhrklok::WebPoort.clear();
        Vernieuw();
    });
    connect(cmdCode, &QPushButton::clicked, this, [this] {
        // A code no one guesses, which the director may keep or type over.
        txtCode->setText(Pincode::Voorstel());
        // After the proposal is in the box, because ToonCodevak selects the text that is there.
        ToonCodevak(true);
    });
    connect(cmdWisCode, &QPushButton::clicked, this, [this] {
        m_venster.ZetCode(QString());
        ToonCodevak(false);
    });
    connect(cmdBewaarCode, &QPushButton::clicked, this, &frmNetwerk::BewaarCode);
    connect(cmdAnnuleerCode, &QPushButton::clicked, this, [this] { ToonCodevak(false); });
    // Last, since this goes through Vernieuw and ToonQr and so needs the widgets and the layout in
    // place.
    ToonCodevak(false);
}

// Opening and closing both drop the message about an earlier wrong code.
void frmNetwerk::ToonCodevak(bool tonen)
{
    lblCodeFout->clear();
    lblCodeFout->setVisible(false);
    for (QWidget *w :
         {static_cast<QWidget *>(lblNieuweCode), static_cast<QWidget *>(txtCode),
          static_cast<QWidget *>(cmdBewaarCode), static_cast<QWidget *>(cmdAnnuleerCode)})
        w->setVisible(tonen);
    // Enter in the box keeps the code.
    cmdBewaarCode->setDefault(tonen);
    if (tonen) {
        // With the proposal selected, the first key typed replaces it whole.
        txtCode->selectAll();
        txtCode->setFocus();
    } else {
        // No code stays behind in the hidden box, whether it was kept or cancelled.
        txtCode->clear();
    }
    Vernieuw();
}

void frmNetwerk::BewaarCode()
{
    // Spaces around a pasted code do not count against it.
    const QString code = txtCode->text().trimmed();
    if (!Pincode::IsGeldig(code)) {
        lblCodeFout->setText(QStringLiteral("Een code is %1 tot %2 cijfers, en alleen cijfers.")
                                 .arg(Webgrenzen::CodeKortst)
                                 .arg(Webgrenzen::CodeLangst));
        lblCodeFout->setVisible(true);
        txtCode->setFocus();
        // The box stays open with the text as typed; ToonCodevak would wipe both the text and the
        // message just set.
        return;
    }
    m_venster.ZetCode(code);
    ToonCodevak(false);
}

void frmNetwerk::Vernieuw()
{
    // There may be no server object at all; loopt is then false, and the server is used below only
    // where loopt holds.
    const Webserver *server = m_venster.Netwerk();
    const bool loopt = server && server->Loopt();
    // Copied as text before the list is cleared, since clearing deletes the items and the address
    // may return on another row.
    const QString gekozen =
        lstAdressen->currentItem() ? lstAdressen->currentItem()->text() : QString();
    lstAdressen->clear();
    if (loopt) {
        lblUitleg->setText(QStringLiteral(
            "Open een van deze adressen in een browser op het netwerk van de club: op een tv, "
            "een telefoon of een andere computer. Met een tv of telefoon kunt u ook een "
            "QR-code hiernaast scannen; onder elke staat waarvoor hij is."));
        const QStringList adressen = server->Adressen();
        lstAdressen->addItems(adressen);
        const auto eerder = lstAdressen->findItems(gekozen, Qt::MatchExactly);
        // With the second of two addresses chosen and the first one gone, the choice moves along
        // to row 0; if the chosen one itself is gone, row 0 is taken as well. An empty list leaves
        // no current item, which ToonQr allows for.
        lstAdressen->setCurrentRow(eerder.isEmpty() ? 0 : lstAdressen->row(eerder.first()));
        lblBediening->setText(
            server->Bediening()
                ? QStringLiteral("Wie de code kent, kan de klok vanaf de pagina starten, "
                                 "pauzeren en stoppen, er een minuut bij doen of af halen, en "
                                 "de ronde hoger of lager zetten.")
                : QStringLiteral("De pagina's tonen alleen de klok. Wie hem ook vanaf een "
                                 "telefoon wil bedienen, stelt een code in."));
    } else {
        QString uitleg = QStringLiteral(
            "De klok is niet in het netwerk. Zet hem aan, en elke browser op het netwerk van de "
            "club kan hem tonen.");
        if (!m_fout.isEmpty())
            uitleg += QStringLiteral("\n\nDat lukte niet: %1").arg(m_fout);
        lblUitleg->setText(uitleg);
        lblBediening->clear();
        // A port that failed stays in the box to be corrected. An empty box gets the kept port,
        // say 9000, or else 8080.
        if (txtPoort->text().isEmpty())
            txtPoort->setText(Basrhrklok::WebPoort.isEmpty() ? Standaardpoort
                                                             : Basrhrklok::WebPoort);
    }
    const bool bediening = loopt && server->Bediening();
    lstAdressen->setVisible(loopt);
    picQr->setVisible(loopt);
    lblQr->setVisible(loopt);
    picQrTelefoon->setVisible(bediening);
    lblQrTelefoon->setVisible(bediening);
    lblBediening->setVisible(loopt);
    // This follows the kept code and not the server, so a code can be wiped while the clock is off
    // the network.
    cmdWisCode->setEnabled(!Basrhrklok::WebPincode.isEmpty());
    for (QWidget *w : {static_cast<QWidget *>(lblPoort), static_cast<QWidget *>(txtPoort),
                       static_cast<QWidget *>(cmdAan)})
        w->setVisible(!loopt);
    cmdUit->setVisible(loopt);
    // Choosing the row may have drawn the pictures already, but before the phone's picture was
    // shown or hidden just above.
    ToonQr();
    // After the visibility is set, so that the dialog takes the size of what is now shown.
    adjustSize();
}

// Without a current address both pictures and their names are emptied. The phone's picture is
// tested with isVisibleTo, which also answers yes while the dialog itself is not on screen yet;
// isVisible would leave the picture empty when drawn from the constructor.
void frmNetwerk::ToonQr()
{
    const QListWidgetItem *adres = lstAdressen->currentItem();
    const QImage qr = adres ? QrBeeld(adres->text(), Module) : QImage();
    picQr->setPixmap(QPixmap::fromImage(qr));
    picQr->setAccessibleName(
        adres ? QStringLiteral("QR-code van %1 voor de tv's").arg(adres->text()) : QString());
    // The code shown only while it counts.
    const bool telefoon = adres && picQrTelefoon->isVisibleTo(this);
    picQrTelefoon->setPixmap(
        QPixmap::fromImage(telefoon ? QrBeeld(Telefoonadres(adres->text()), Module) : QImage()));
    // The name read out holds the address alone, not the code.
    picQrTelefoon->setAccessibleName(
        telefoon ? QStringLiteral("QR-code van %1 met de code, voor uw telefoon").arg(adres->text())
                 : QString());
}
