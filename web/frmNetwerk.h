#pragma once

// "Klok in het netwerk": where a browser on the club's network finds the clock, as text
// and as QR codes: one for the room's TVs, which only show the clock, and one for the
// director's own phone, which carries the code and so controls it at once. While the
// clock is not in the network it can be switched on here; the port is then kept in
// klok.ini, as the other settings are. The code is set and wiped here too.

#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class frmKlok01;

class frmNetwerk : public QDialog
{
    Q_OBJECT
public:
    explicit frmNetwerk(frmKlok01 &venster);

    // Shows the state of now: the addresses of the network as it is.
    void Vernieuw();

    QLabel *lblUitleg;
    QListWidget *lstAdressen;
    // For the TVs: the address alone. For the director's phone: with the code after it.
    QLabel *lblQr, *picQr;
    QLabel *lblQrTelefoon, *picQrTelefoon;
    QLabel *lblBediening;
    QLabel *lblPoort;
    QLineEdit *txtPoort;
    QPushButton *cmdAan, *cmdUit, *cmdSluiten;
    // The code: set (a new one proposed, another may be typed) or wiped.
    QPushButton *cmdCode, *cmdWisCode;
    QLabel *lblNieuweCode;
    QLineEdit *txtCode;
    QPushButton *cmdBewaarCode, *cmdAnnuleerCode;
    QLabel *lblCodeFout;

private:
    void ToonQr();
    void ToonCodevak(bool tonen);
    void BewaarCode();
    frmKlok01 &m_venster;
    QString m_fout;
};
