#pragma once

// "Bericht aan de zaal": the one-line box in which the operator types a message for the
// room's window and the pages in other rooms. It opens with the message shown now, all of
// it selected, so that typing replaces it; Enter shows what the line holds (an empty
// line takes the message away), Escape closes the box and leaves the message as it was.
// The clock runs on while it is open; the window's own keys wait until it closes.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class frmKlok01;

class frmBericht : public QDialog
{
    Q_OBJECT
public:
    explicit frmBericht(frmKlok01 &venster);

    // Opened with the message of now, or brought to the front while it is open.
    void Open();

    QLabel *lblBericht;
    QLineEdit *txtBericht;
    QLabel *lblUitleg;
    QPushButton *cmdTonen, *cmdAnnuleren;

    void accept() override;

private:
    frmKlok01 &m_venster;
};
