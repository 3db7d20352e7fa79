#pragma once

// "Klok in het netwerk": where a browser on the club's network finds the clock, as text
// and as a QR code for a phone or a TV, and whether a page may control it. While the
// clock is not in the network it can be switched on here; the port is then kept in
// klok.ini, as the other settings are.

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
    QLabel *picQr;
    QLabel *lblBediening;
    QLabel *lblPoort;
    QLineEdit *txtPoort;
    QPushButton *cmdAan, *cmdUit, *cmdSluiten;

private:
    void ToonQr();
    frmKlok01 &m_venster;
    QString m_fout;
};
