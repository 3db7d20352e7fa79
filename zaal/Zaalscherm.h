#pragma once

// Where the room's window goes, and when: the operator's choice (a screen, "Automatisch"
// or "Uit", kept in klok.ini and offered in the large display's context menu) applied to
// the screens plugged in now. It opens the room's window at the first activation, and
// follows the screens from then on: a screen plugged in, unplugged or changed, and the
// operator's window moved to another. On one screen the room's window can cover the
// operator's (a mirrored projector); Escape takes that cover away and F11 brings it back.
// None of this touches the clock: it runs on through all of it.
//
// The window system tells of a change in pieces and in no order to rely on: a screen
// taken away for an instant, another over the whole desktop meanwhile, windows moved by
// the window manager onto whatever is left. So every piece only asks for a look once the
// screens have been quiet a moment, and that look places from the screens and windows as
// they stand then, the room's window included, wherever anything put it.

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>

#include <memory>

class QMenu;
class QScreen;
class QShortcut;
class QTimer;
class QWidget;
class frmKlok01;
class frmZaal;

class Zaalscherm : public QObject
{
    Q_OBJECT
public:
    explicit Zaalscherm(frmKlok01 &venster);
    ~Zaalscherm() override;

    // The choice in effect, and the one klok.ini keeps; a command line changes only the
    // first.
    const QString &Keuze() const { return m_keuze; }
    const QString &BewaardeKeuze() const { return m_bewaard; }
    // A choice from klok.ini or the menu (bewaren), or for this run only. Once the room's
    // window is open, a choice places it anew at once, also the choice already in effect:
    // what the operator sees is not always what the window system last told.
    void ZetKeuze(const QString &keuze, bool bewaren);

    // From the first activation on: the room's window opens and follows the screens.
    void Begin();

    // The room's window while it is open (also while its cover is taken away), else null.
    frmZaal *Venster() const { return m_zaal.get(); }
    // Whether it stands on the operator's own screen, over the operator's window.
    bool Bedekt() const { return m_zaal && m_bedekt; }
    // A window of the operator's about to open (a box, a dialog): while the cover is up it
    // is kept above the cover, where the operator sees it, else it stands as any window.
    void ZetBoven(QWidget &venster) const;

    // The menu's section: a submenu with every screen, "Automatisch" and "Uit".
    void VulMenu(QMenu &menu);

    // How long screens are left to settle before the room's window follows them, in ms:
    // a change of resolution can arrive as a screen removed and another added.
    static constexpr int Bedenktijd = 300;

private:
    bool eventFilter(QObject *object, QEvent *event) override;
    void VolgScherm(QScreen *scherm);
    // A look once the screens have settled, for a change of the screens or of the
    // operator's window; Verschoven for one of the room's window only, which is put back
    // a few times at most, lest it fight a window manager that will have it elsewhere.
    void HerzieStraks();
    void Verschoven();
    void Herzie(bool opnieuw = false);
    void Sluit();
    void Zichtbaarheid();
    void Wegnemen();
    void Wissel();

    frmKlok01 &m_venster;
    QString m_keuze;
    QString m_bewaard;
    bool m_begonnen = false;
    std::unique_ptr<frmZaal> m_zaal;
    QPointer<QScreen> m_scherm; // the screen the room's window stands on
    QRect m_schermvlak;         // where it stood when the window was put there
    bool m_bedekt = false;
    bool m_weg = false;   // the cover taken away
    int m_teruggezet = 0; // times put back since the last change
    QTimer *m_herzien;
    QShortcut *m_f11;
    QShortcut *m_escape;
};
