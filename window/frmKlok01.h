#pragma once

// The clock's one window. It owns every control and every event handler; the bodies of
// the handlers live with their subsystem:
//
//   engine/          Start, the round tick, the changeover tick, Pause, Stop and the
//                    two sound signals (through the Toongever seam); the evening: the
//                    round number, the last round, the break and a minute more or less,
//                    with its arithmetic in the library Avond;
//   settings_panel/  the up/down control of the settings boxes, the lists of allowed
//                    values and the change handling of the boxes and their controls;
//   store/           Basrhrklok: the text lookup, klok.ini and the phase colours;
//   window/          the controls, start-up, first activation and closing, the layout
//                    of the large display and the panels, time of day and date;
//   zaal/            the room's window (frmZaal) and Zaalscherm, which puts it on a
//                    screen and follows the screens plugged in and out;
//   web/             the clock in the network (where built in): a web server on a thread
//                    of its own that follows Publiceer and ToonKlinkt, and brings a
//                    page's Start, Pause and Stop back to this thread as button clicks,
//                    and its minute more or less through the keys' own handlers.
//
// Every handler runs on the GUI thread, one at a time. The settings live only in
// the window's text boxes and colour swatches while the clock runs; the engine reads
// them at the moment it needs a value. The engine's own state is the phase in Tag,
// the seconds counter Seconden and the Enabled state of its timers and buttons.
// A sound signal blocks the thread until its last tone has ended; ticks that fall due
// meanwhile are not made up.
//
// What the large display shows is published from one place, Publiceer: the text, its
// colour, the phase, whether a countdown runs or is paused, the header's date and time,
// the status line and the message to the room, as one Weergave. Every view that follows
// the clock (the room's window, the network view) connects to WeergaveGewijzigd and to
// ToonKlinkt, so the engine's handlers only ever set the display and call ToonNu where it
// must be on the screen before a signal sounds; they never name a view. The line under
// the operator's own display, lblStatus, is such a view too.
//
// The layout follows the window's screen: after the first activation a move to another
// screen, a change of the screen's size or a new size of the window runs the layout step
// again for the new size, between two handlers, touching nothing but the places and the
// sizes of the display, the status line, the evening's panel and the panels.
//
// The evening counts its rounds in Ronde: the first Start begins round 1 and every round
// that the end of a changeover starts adds one. Its settings (the number of rounds, the
// round the break follows and the break's length) live in the boxes of the panel
// fraAvond, which the context menu or F9 shows under the display, and are read when
// needed, as the clock's times are. With no number of rounds and no break the clock runs
// as it always has.

#include "engine/Avond.h"
#include "engine/Maatslag.h"
#include "window/Cijferlabel.h"
#include "window/Weergave.h"

#include <QDateTime>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QScreen;
class QTimer;
class Kleurkiezer;
class Kleurvlak;
class Stapper;
class Tijdbron;
class Toongever;
class Wakkerhouder;
class Webserver;
enum class Webopdracht;
class Zaalscherm;

class frmKlok01 : public QWidget
{
    Q_OBJECT
public:
    // Runs the start-up (Form_Load) before returning; show the window to activate it.
    frmKlok01(Toongever &toongever, const Tijdbron &tijdbron, QWidget *parent = nullptr);
    ~frmKlok01() override;

    // What ending the program does; the tests put their own in its place.
    std::function<void()> Beeindig;
    // What keeps the screen awake while a countdown runs; without one, nothing does.
    void ZetWakkerhouder(Wakkerhouder *wakkerhouder);

    // The clock phase: "0" no tick since activation, "1" round, "2" changeover.
    QString Tag;
    // Seconds left in the current countdown; -1 loads the round time at the next Start.
    qint32 Seconden = -1;
    // The evening's round: 0 before its first Start and after its last round.
    qint32 Ronde = 0;

    // The large display and the panels.
    Cijferlabel *lblToonTijd;
    QGroupBox *fraInstellen, *fraGeLuid, *fraWisselen, *fraKlok, *fraAlgemeen;
    QPushButton *cmdFocus;

    // Clock times (0 round, 1 warning, 2 changeover).
    std::array<QLabel *, 3> lblKlok;
    std::array<QLineEdit *, 3> txtKlok;
    std::array<Stapper *, 3> vscrKlok;

    // The warning signal.
    QLabel *lblDuur, *lblHoogte, *lblHerhaal;
    QLineEdit *txtDuur, *txtHoogte, *txtHerhaal;
    Stapper *vscrDuur, *vscrHoogte, *vscrHerhaal;
    QPushButton *cmdProbeer;

    // The changeover signal.
    QLabel *lblDuurWissel, *lblHoogteWissel, *lblHerhaalWissel;
    QLineEdit *txtDuurWissel, *txtHoogteWissel, *txtHerhaalWissel;
    Stapper *vscrDuurWissel, *vscrHoogteWissel, *vscrHerhaalWissel;
    QPushButton *cmdProbeerWissel;

    // Clock buttons and colours.
    std::array<QLabel *, 3> lblKleur;
    std::array<Kleurvlak *, 3> picKleur;
    QPushButton *cmdStart, *cmdPauze, *cmdStop;

    // The header.
    QLabel *picHeader;
    QPushButton *cmdSluiten;
    std::array<QLabel *, 2> lblVandaag;

    // The evening's settings, on a panel shown on demand (0 the number of rounds, 1 the
    // round the break follows, 2 the break's length in minutes), and the button that
    // puts the panel away.
    QGroupBox *fraAvond;
    std::array<QLabel *, 3> lblAvond;
    std::array<QLineEdit *, 3> txtAvond;
    std::array<Stapper *, 3> vscrAvond;
    QPushButton *cmdAvondKlaar;
    // Beside the boxes: the clock times give no warning at all, when they do not.
    QLabel *lblGeenWaarschuwing;
    // The evening's start time, a time of day "HH:MM"; empty: none. While it lies ahead
    // and the clock is idle, every view counts down to it, and then round 1 begins by
    // itself. The wait is timed from the wall clock (the time source) on the ticks of the
    // time of day, and its last second by timAanvang, once, to the moment.
    QLabel *lblAanvang;
    QLineEdit *txtAanvang;
    QTimer *timAanvang;

    // The line under the large display: where the evening stands.
    QLabel *lblStatus;
    // Under it, while the room is told a message: that message, as a reminder.
    QLabel *lblBericht;

    // A hidden list of the minutes 07 to 60.
    QListWidget *lstMinuten;

    // The allowed values of the pickers, largest first; filled by the first activation.
    // The two signals share the three sound lists.
    QStringList lstDuur, lstHoogte, lstHerhaal;
    std::array<QStringList, 3> lstKlok;
    std::array<QStringList, 3> lstAvond;

    // One-second timers.
    QTimer *timKlok, *timWissel, *timActueleTijd, *timVandaag;

    // The colour dialog; the tests put their own in its place.
    std::unique_ptr<Kleurkiezer> cmdlgKleuren;

    // Window lifecycle.
    void Form_Load();
    void Form_Activate();
    void Form_QueryUnload(int cancel, int unloadMode);
    void cmdSluiten_Click();

    // The clock engine.
    void cmdStart_Click();
    void cmdPauze_Click();
    void cmdStop_Click();
    void timKlok_Timer();
    void timWissel_Timer();
    void cmdProbeer_Click();
    void cmdProbeerWissel_Click();
    // The evening, from the context menu and the keys: a minute more or less on the
    // running or paused countdown (Ctrl+Up, Ctrl+Down), the round number back to 1, one
    // up or one down, and the evening's settings shown or put away (F9).
    void mnuMinuutErbij_Click();
    void mnuMinuutEraf_Click();
    void mnuRondeEen_Click();
    void mnuRondeHoger_Click();
    void mnuRondeLager_Click();
    void mnuAvond_Click();
    void cmdAvondKlaar_Click();
    // The start time changed in its box; and the last second of the wait for it ended.
    void txtAanvang_Change();
    void timAanvang_Timer();
    // The box for a message to the room (F8, or the context menu).
    void mnuBericht_Click();
    // Each returns the signal's length: its tones' durations added up.
    qint64 SignaalWaarschuwing();
    qint64 SignaalWissel();

    // Time of day and date.
    void timActueleTijd_Timer();
    void timVandaag_Timer();

    // The settings panel.
    void VulLijsten();
    void vscrKlok_Change(int index);
    void vscrDuur_Change();
    void vscrHoogte_Change();
    void vscrHerhaal_Change();
    void vscrDuurWissel_Change();
    void vscrHoogteWissel_Change();
    void vscrHerhaalWissel_Change();
    void txtKlok_Change(int index);
    void vscrAvond_Change(int index);

    // The phase colours.
    void picKleur_Click(int Index);

    // The length of a countdown's second in milliseconds; a test may quicken the clock.
    void ZetTikduur(qint64 ms) { m_maat = Maatslag(ms); }

    // True once the first activation has run.
    bool IsGeactiveerd() const { return m_geactiveerd; }

    // The caption of the large display; the label sizes itself to its text.
    void ZetToonTijd(const QString &tekst);
    // The text colour of the large display, a colour value.
    void ZetToonKleur(double kleur);
    qint32 ToonKleur() const;

    // Twips to pixels and back, at this screen's logical resolution.
    int Pixels(double twips) const;
    double Twips(int pixels) const;

    // The context menu of the large display, built afresh; and opened at a place on the
    // screen.
    std::unique_ptr<QMenu> MaakMenu();
    void ToonMenu(const QPoint &plek);

    // What the large display shows now, as last published.
    const Weergave &HuidigeWeergave() const { return m_weergave; }

    // The message to the room, shown on the room's window and every page until it is
    // replaced or cleared (empty: none). Set from the box, or by a page with the code;
    // made fit to show by Avond::Zaalbericht. Not kept in klok.ini: a restart begins
    // without one.
    void ZetBericht(const QString &tekst);
    const QString &Bericht() const { return m_bericht; }

    // The clock in the network, where the program is built with it (web/): a web server
    // that serves what the large display shows to browsers on the club's network, and
    // with the code takes Start, Pause, Stop and a minute more or less from them. Listens
    // at "[ADRES:]POORT"; false, and told on standard error, when it cannot. Nothing while
    // it is not started.
    bool StartNetwerk(const QString &waar);
    Webserver *Netwerk() const { return m_web; }
    // The code set (or, empty, wiped) in the program: kept in klok.ini at once, and taken
    // by a running server at once.
    void ZetCode(const QString &code);
    // A command of a page, as a click on its button (a disabled button ignores it), as
    // the key that adds or takes off a minute, or as a message typed in the box.
    void NetwerkOpdracht(Webopdracht opdracht, const QString &tekst = QString());
    // The dialog of the menu's entry: where the clock can be opened, and a QR code.
    void ToonNetwerk();
    // The room's window: the screen chosen for it, and the window while it is open.
    Zaalscherm &Zaal() const;

    // The screen the window is on, by where it stands: the one that holds most of it.
    QScreen *Scherm() const;

Q_SIGNALS:
    // The display's state changed. Emitted at once where the display is repainted at
    // once (before a signal sounds), otherwise when the event loop next comes round, as
    // the display's own paint does; a view repaints in its slot.
    void WeergaveGewijzigd(const Weergave &weergave);
    // A tone of a signal begins, right before the tone generator sounds it.
    void ToonKlinkt(qint32 hoogte, qint32 duur);

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void MaakBesturing();
    void VerbindHandlers();
    void Plaats(QWidget *besturing, double links, double boven, double breedte, double hoogte);
    void PlaatsTekst(QLabel *label, double links, double boven, double breedte, double hoogte);
    bool IsGemaximaliseerd() const;
    void WachtOpGemaximaliseerd();
    void ActiveerEenmaal();
    void LaadIndeling();
    // The layout step once more, for the window's size and screen of now.
    void LaadIndelingOpnieuw();
    void IndelingStraks();
    void GroeiCijfers();
    void ZetPanelen();
    void VolgSchermen();
    // A window restored from maximised that is not on its screen or too small for the
    // panels gets most of its screen.
    void HerstelMaat();
    QString TijdVanDeDag() const;
    qint64 Signaal(QLineEdit *herhaal, QLineEdit *hoogte, QLineEdit *duur);
    // A signal's length as its boxes stand, in milliseconds.
    static qint64 SignaalLengte(const QLineEdit *herhaal, const QLineEdit *duur);
    // The wait for a countdown's first tick: on the beat after a signal, else a second.
    int EersteWacht();
    // The monotonic clock, in milliseconds.
    static qint64 Nu();
    void HoudSchermWakker(bool wakker);
    // The large display repainted at once, and its state published to every view before
    // this returns; the engine calls it where the display must be seen before a signal.
    void ToonNu();
    // The header's time of day set with a tick of the display, and its own timer started
    // again after it (VandaagMeeKlaar), so that it falls due just after the display's
    // next tick, which sets it first: one wake-up, one paint and one flush a second.
    void VandaagMee();
    void VandaagMeeKlaar();
    // The display's state published now, or when the event loop next comes round; only
    // a change is published.
    void Publiceer();
    void PubliceerStraks();
    Weergave Stand() const;
    // Where the evening stands, for the line under the display and the state in words.
    Avond::Status Avondstand(const Weergave &weergave) const;
    void ProbeerSignaal(qint64 (frmKlok01::*signaal)());
    // The context menu's section of the clock in the network.
    void MenuNetwerk(QMenu &menu);
    // The evening.
    bool KanBijstellen() const;
    void MinuutBij(int minuten);
    void EindeVanDeAvond();
    Avond::Verloop Verloop() const;
    void AvondMenu(QMenu &menu);
    void MaakAvondpaneel();
    void PlaatsAvond();
    void ToonAvond(bool zichtbaar);
    // The note beside the evening's boxes, after a change of a clock time.
    void ToonGeenWaarschuwing();
    // The wait for the start time: set from the box while the clock is idle, ended, and
    // looked at on a tick (true: round 1 has begun).
    void ZetAanvang();
    void StopAanvang();
    bool AanvangTik();
    // The message to the room: the operator's line and key, its place under the status
    // line, its menu entry; and klok.ini's message of the last round, shown when that
    // round begins and taken away when the evening ends.
    void MaakBerichtregel();
    void PlaatsBericht();
    void BerichtMenu(QMenu &menu);
    void BerichtLaatsteRonde();
    void BerichtNaDeAvond();

    Toongever &m_toongever;
    const Tijdbron &m_tijdbron;
    bool m_geactiveerd = false;
    QTimer *m_activeringUiterlijk = nullptr;
    Wakkerhouder *m_wakkerhouder = nullptr;
    bool m_schermWakker = false;
    // When the countdowns' ticks are due; after a changeover's end the next round starts
    // on that beat.
    Maatslag m_maat;
    bool m_opDeMaat = false;
    Weergave m_weergave;
    bool m_publicatieGepland = false;
    Webserver *m_web = nullptr;
    QPointer<QWidget> m_netwerkVenster;
    std::unique_ptr<Zaalscherm> m_zaal;
    // The outer width and the resolution the digits were last grown for.
    int m_gegroeidOp = -1;
    int m_gegroeidDpi = -1;
    bool m_indelingGepland = false;
    // Until when a new size of the window may still be the one a restore brings.
    qint64 m_herstelTot = 0;
    // The changeover that runs, or was running, is the evening's break.
    bool m_pauze = false;
    // The last round has ended: the status line says so until the next Start.
    bool m_avondVoorbij = false;
    // The warning has sounded in the current round, at this many minutes left.
    std::optional<double> m_gewaarschuwd;
    // The last Start could not read the round time: the status line says so until a
    // round starts or Stop is pressed.
    bool m_rondetijdFout = false;
    // When the evening begins by itself, while the clock waits for it.
    std::optional<QDateTime> m_aanvang;
    // The message to the room; whether it is the last round's from klok.ini; its box.
    QString m_bericht;
    bool m_berichtLaatsteRonde = false;
    QPointer<QWidget> m_berichtVenster;
};
