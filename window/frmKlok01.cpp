/*
 * Builds the clock's window and holds the few small methods through which the display is set and
 * read. The constructor creates the controls and timers, connects them to their handlers and then
 * runs the start-up; that order matters, because the connections need the controls to exist.
 * Places are written in twips and turned into pixels for the window's logical resolution. Text and
 * colour of the large display go through ZetToonTijd and ZetToonKleur, which also ask for
 * publication, so the views follow without the caller naming them. Controls and timers are Qt
 * children of the window, while the colour dialog and the room's window manager are held by
 * unique_ptr.
 */
#include "window/frmKlok01.h"

#include "engine/Getallen.h"
#include "engine/Toongever.h"
#include "settings_panel/Stapper.h"
#include "store/Kleurwaarde.h"
#include "window/Beelden.h"
#include "window/Cijferlabel.h"
#include "window/Drukknop.h"
#include "window/Kleurkiezer.h"
#include "window/Kleurvlak.h"
#include "window/Koplabel.h"
#include "window/Tijdbron.h"
#include "window/Twips.h"
#include "zaal/Zaalscherm.h"

#include <QApplication>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>

namespace
{

using Beelden::Beeld;
using Beelden::Pictogram;

// The timer comes back stopped and belongs to ouder, which deletes it.
QTimer *Seconde(QObject *ouder, const char *naam)
{
    auto *timer = new QTimer(ouder);
    timer->setObjectName(QString::fromLatin1(naam));
    // Precise, so that a round does not drift from the wall clock by the timer itself.
    timer->setTimerType(Qt::PreciseTimer);
    // start() without an argument uses this second; start with a number of milliseconds replaces
    // it for the ticks that follow as well.
    timer->setInterval(1000);
    return timer;
}

// Gives a member of a control array its object name: "txtKlok" and 2 make "txtKlok(2)".
QString Element(const char *naam, int index)
{
    return QStringLiteral("%1(%2)").arg(QString::fromLatin1(naam)).arg(index);
}

} // namespace

frmKlok01::frmKlok01(Toongever &toongever, const Tijdbron &tijdbron, QWidget *parent)
    : QWidget(parent), m_toongever(toongever), m_tijdbron(tijdbron)
{
    // Set before Form_Load, so the start-up has a callable in place; a replacement can come in
    // once the constructor has returned. With the default, the running event loop ends and returns
    // 0.
    Beeindig = [] { QCoreApplication::exit(0); };
    MaakBesturing();
    // Comes after MaakBesturing, since connect reads the control pointers, which hold nothing
    // usable until then. Comes before Form_Load, so that a change made there to a connected
    // control reaches its handler.
    VerbindHandlers();
    Form_Load();
}

// Defined here and not in the header, because the unique_ptr members need the full types of
// Kleurkiezer and Zaalscherm to delete them. Those members go first; the child controls follow in
// the destructor of QWidget, so they still exist while m_zaal is being destroyed.
frmKlok01::~frmKlok01() = default;

// Valid from the last step of MaakBesturing on; before that m_zaal is null.
Zaalscherm &frmKlok01::Zaal() const
{
    return *m_zaal;
}

int frmKlok01::Pixels(double twips) const
{
    // A twip is 1/1440 inch, so at 96 dpi a pixel is 15 twips and 390 twips become 26 pixels. The
    // horizontal resolution serves for heights too.
    return Twips::NaarPixels(twips, logicalDpiX());
}

double frmKlok01::Twips(int pixels) const
{
    return Twips::VanPixels(pixels, logicalDpiX());
}

// The place is relative to the parent's top left corner: for a control in a panel that is the
// panel, not the window. Position and size are converted one by one.
void frmKlok01::Plaats(QWidget *besturing, double links, double boven, double breedte,
                       double hoogte)
{
    besturing->setGeometry(Pixels(links), Pixels(boven), Pixels(breedte), Pixels(hoogte));
}

// A label of text is never lower than a line of its font. The design's heights fit its
// own face; a face with longer descenders would lose the bottom of its letters ("Hoogte"
// would read "Hooqte"). The label grows evenly above and below, so its text stays on the
// row it was designed for.
void frmKlok01::PlaatsTekst(QLabel *label, double links, double boven, double breedte,
                            double hoogte)
{
    Plaats(label, links, boven, breedte, hoogte);
    // Measured with the label's present font, so the font has to be set before a label is placed;
    // a later change of font does not resize it.
    const int regel = label->fontMetrics().height();
    if (label->height() >= regel)
        return;
    const QRect vlak = label->geometry();
    // The halving is in whole pixels, and an odd pixel goes below. A label of 195 twips is 13
    // pixels high at 96 dpi; with a line of 16 pixels it moves up 1 and gains 2 at the bottom.
    label->setGeometry(vlak.x(), vlak.y() - (regel - vlak.height()) / 2, vlak.width(), regel);
}

// Runs once, from the constructor. The order of creation counts: a later sibling lies on top of an
// earlier one, and Qt's default tab order follows it too.
void frmKlok01::MaakBesturing()
{
    setObjectName(QStringLiteral("frmKlok01"));
    setWindowTitle(QStringLiteral("Klok"));
    setWindowIcon(Pictogram());
    QPalette palet = palette();
    // Child widgets inherit this role, which is what makes the panels' own background fill white
    // as well.
    palet.setColor(QPalette::Window, Qt::white);
    setPalette(palet);
    setAutoFillBackground(true);
    QFont lettertype(QStringLiteral("Tahoma"));
#ifdef Q_OS_WIN
    // Windows' font matching does not fall back by style: a missing face comes out in
    // whatever GDI picks, often a serif. So name the faces Windows ships, best first.
    lettertype.setFamilies(
        {QStringLiteral("Tahoma"), QStringLiteral("Segoe UI"), QStringLiteral("Arial")});
#endif
    lettertype.setStyleHint(QFont::SansSerif);
    lettertype.setPointSizeF(8.25);
    // Set before the controls are made: they inherit the font, and PlaatsTekst measures it to find
    // a label's least height.
    setFont(lettertype);

    auto label = [](QWidget *ouder, const QString &naam, Qt::Alignment uitlijning) {
        // The caption starts out as the control's own name, until another text is set.
        auto *l = new QLabel(naam, ouder);
        l->setObjectName(naam);
        l->setAlignment(uitlijning | Qt::AlignVCenter);
        return l;
    };
    auto tekstvak = [](QWidget *ouder, const QString &naam, int maxLengte) {
        auto *t = new QLineEdit(ouder);
        t->setObjectName(naam);
        t->setAlignment(Qt::AlignCenter);
        t->setMaxLength(maxLengte);
        return t;
    };
    auto schuif = [](QWidget *ouder, const QString &naam) {
        // Two below the first index and a maximum that the first activation brings down
        // to three beyond the last: room for a step past either end, which wraps round.
        auto *s = new Stapper(ouder);
        s->setObjectName(naam);
        s->setRange(-2, 32767);
        // No handler is connected yet, so this starting index sets off no change handling.
        s->setValue(0);
        return s;
    };
    auto knop = [](QWidget *ouder, const QString &naam) {
        auto *k = new Drukknop(naam, ouder);
        k->setObjectName(naam);
        k->setAutoDefault(false);
        return k;
    };
    auto paneel = [](QWidget *ouder, const QString &naam) {
        auto *p = new QGroupBox(naam, ouder);
        p->setObjectName(naam);
        // On the window's white: where panels overlap, the one on top hides the other.
        p->setAutoFillBackground(true);
        // Hidden explicitly, so that showing the window does not bring the panel up with it.
        p->hide();
        return p;
    };
    auto lijst = [](QWidget *ouder, const QString &naam) {
        auto *l = new QListWidget(ouder);
        l->setObjectName(naam);
        l->hide();
        return l;
    };

    lblToonTijd = new Cijferlabel(this);
    lblToonTijd->setObjectName(QStringLiteral("lblToonTijd"));
    lblToonTijd->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    Plaats(lblToonTijd, 270, 390, 765, 195);

    // The clock times.
    fraInstellen = paneel(this, QStringLiteral("fraInstellen"));
    Plaats(fraInstellen, 90, 1650, 2625, 2115);
    for (int i = 0; i < 3; ++i) {
        // The three rows lie 570 twips apart, 38 pixels at 96 dpi. The index is the one of the
        // clock times: 0 round, 1 warning, 2 changeover.
        lblKlok[i] = label(fraInstellen, Element("lblKlok", i), Qt::AlignRight);
        PlaatsTekst(lblKlok[i], 120, 450 + 570 * i, 1455, 255);
        txtKlok[i] = tekstvak(fraInstellen, Element("txtKlok", i), 3);
        Plaats(txtKlok[i], 1650, 390 + 570 * i, 405, 315);
        QPalette wit = txtKlok[i]->palette();
        // Base is the background of a text box; setting it here keeps the box white under a system
        // palette with another colour.
        wit.setColor(QPalette::Base, Qt::white);
        txtKlok[i]->setPalette(wit);
        vscrKlok[i] = schuif(fraInstellen, Element("vscrKlok", i));
        Plaats(vscrKlok[i], 2130, 270 + 570 * i, 255, 495);
        lblKlok[i]->setBuddy(txtKlok[i]);
        vscrKlok[i]->ZetVak(txtKlok[i]);
    }

    // The two sound signals share one inner layout.
    struct Signaalpaneel {
        // References to the window's own pointer members: assigning through them fills lblDuur,
        // txtDuur and the others. With plain pointers the new control would end up in the table
        // and the member would stay unset.
        QGroupBox *&paneel;
        const char *naam;
        double links;
        // Empty for the warning signal, "Wissel" for the changeover, so the same loop names
        // txtDuur and txtDuurWissel.
        QString achtervoegsel;
        QLabel *&lblDuur, *&lblHoogte, *&lblHerhaal;
        QLineEdit *&txtDuur, *&txtHoogte, *&txtHerhaal;
        Stapper *&vscrDuur, *&vscrHoogte, *&vscrHerhaal;
        QPushButton *&cmdProbeer;
    };
    const Signaalpaneel signaalpanelen[] = {
        {fraGeLuid, "fraGeLuid", 2820, QString(), lblDuur, lblHoogte, lblHerhaal, txtDuur,
         txtHoogte, txtHerhaal, vscrDuur, vscrHoogte, vscrHerhaal, cmdProbeer},
        {fraWisselen, "fraWisselen", 6930, QStringLiteral("Wissel"), lblDuurWissel, lblHoogteWissel,
         lblHerhaalWissel, txtDuurWissel, txtHoogteWissel, txtHerhaalWissel, vscrDuurWissel,
         vscrHoogteWissel, vscrHerhaalWissel, cmdProbeerWissel},
    };
    for (const Signaalpaneel &s : signaalpanelen) {
        // The struct is const, but that covers the reference and not the pointer it refers to, so
        // this assignment reaches the member.
        s.paneel = paneel(this, QString::fromLatin1(s.naam));
        Plaats(s.paneel, s.links, 1650, 4005, 2115);
        const QString &x = s.achtervoegsel;
        // The same construction one level down: a row passes on the references of its panel, so
        // the controls made in the loop below still land in the window's members.
        struct Rij {
            QLabel *&label;
            QLineEdit *&tekst;
            Stapper *&schuif;
            const char *naam;
            Qt::Alignment uitlijning;
            int maxLengte;
        };
        const Rij rijen[] = {
            {s.lblDuur, s.txtDuur, s.vscrDuur, "Duur", Qt::AlignRight, 4},
            {s.lblHoogte, s.txtHoogte, s.vscrHoogte, "Hoogte", Qt::AlignLeft, 4},
            {s.lblHerhaal, s.txtHerhaal, s.vscrHerhaal, "Herhaal", Qt::AlignRight, 2},
        };
        int rij = 0;
        for (const Rij &r : rijen) {
            const QString naam = QString::fromLatin1(r.naam) + x;
            r.label = label(s.paneel, QStringLiteral("lbl") + naam, r.uitlijning);
            PlaatsTekst(r.label, 120, 450 + 570 * rij, 705, 195);
            r.tekst = tekstvak(s.paneel, QStringLiteral("txt") + naam, r.maxLengte);
            Plaats(r.tekst, 900, 390 + 570 * rij, 585, 315);
            r.schuif = schuif(s.paneel, QStringLiteral("vscr") + naam);
            Plaats(r.schuif, 1590, 270 + 570 * rij, 255, 495);
            // The buddy lets a mnemonic in the label's caption move the focus to the box, which
            // therefore has to exist first.
            r.label->setBuddy(r.tekst);
            r.schuif->ZetVak(r.tekst);
            ++rij;
        }
        s.cmdProbeer = knop(s.paneel, QStringLiteral("cmdProbeer") + x);
        Plaats(s.cmdProbeer, 2040, 1530, 1725, 405);
    }

    // The clock buttons and the colours.
    fraKlok = paneel(this, QStringLiteral("fraKlok"));
    // At these places the panel covers the lower right corner of fraInstellen: it starts at 3420,
    // while that one runs down to 1650 + 2115 = 3765. Being made later, it is the one on top.
    Plaats(fraKlok, 1560, 3420, 4695, 2115);
    // Tops of the labels and of the swatches, written out because the rows are not evenly spaced:
    // the labels step by 270 and then 330 twips.
    const double kleurTop[] = {390, 660, 990};
    const double vlakTop[] = {360, 660, 960};
    for (int i = 0; i < 3; ++i) {
        lblKleur[i] = label(fraKlok, Element("lblKleur", i), Qt::AlignRight);
        PlaatsTekst(lblKleur[i], 90, kleurTop[i], 1725, 255);
        picKleur[i] = new Kleurvlak(fraKlok);
        picKleur[i]->setObjectName(Element("picKleur", i));
        Plaats(picKleur[i], 1920, vlakTop[i], 945, 255);
    }
    cmdStart = knop(fraKlok, QStringLiteral("cmdStart"));
    Plaats(cmdStart, 90, 1530, 1455, 405);
    cmdPauze = knop(fraKlok, QStringLiteral("cmdPauze"));
    Plaats(cmdPauze, 1610, 1530, 1455, 405);
    // Pause and Stop start disabled, leaving Start as the one clock button that responds. The
    // Enabled state is part of the engine's state, and a page's command arrives as a click, which
    // a disabled button ignores.
    cmdPauze->setEnabled(false);
    cmdStop = knop(fraKlok, QStringLiteral("cmdStop"));
    Plaats(cmdStop, 3130, 1530, 1455, 405);
    cmdStop->setEnabled(false);

    // The header.
    fraAlgemeen = paneel(this, QStringLiteral("fraAlgemeen"));
    Plaats(fraAlgemeen, 6720, 2640, 3705, 2115);
    const qreal pixelverhouding = devicePixelRatioF();
    picHeader = label(fraAlgemeen, QStringLiteral("picHeader"), Qt::AlignLeft);
    // The helper adds vertical centring; this puts the picture in the top left corner instead. The
    // pixmap then takes the place of the caption the helper gave.
    picHeader->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    picHeader->setPixmap(Beeld(QStringLiteral("kop.svg"), QSize(244, 41), pixelverhouding));
    Plaats(picHeader, 90, 270, 3525, 555);
    cmdSluiten = knop(fraAlgemeen, QStringLiteral("cmdSluiten"));
    // The helper uses the name as the caption, which would otherwise stand beside the icon.
    cmdSluiten->setText(QString());
    cmdSluiten->setIcon(Beeld(QStringLiteral("sluiten.svg"), QSize(43, 44), pixelverhouding));
    cmdSluiten->setIconSize(QSize(43, 44));
    // A picture without a caption: a screen reader needs a name to announce. The string
    // table has no text for it.
    cmdSluiten->setAccessibleName(QStringLiteral("Sluiten"));
    Plaats(cmdSluiten, 90, 1350, 645, 675);
    for (int i = 0; i < 2; ++i) {
        // Opaque, so that the time changing each second does not repaint the panel.
        lblVandaag[i] = new Koplabel(QStringLiteral("lblVandaag"), fraAlgemeen);
        lblVandaag[i]->setObjectName(Element("lblVandaag", i));
        lblVandaag[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Wider to the left than the design's 2265 twips: a long date such as
        // "woensdag 16 december 2026" would otherwise lose its first letters.
        PlaatsTekst(lblVandaag[i], 780, 1350 + 270 * i, 2775, 225);
    }

    cmdFocus = knop(this, QStringLiteral("cmdFocus"));
    Plaats(cmdFocus, 180, 4410, 1275, 405);

    lstMinuten = lijst(this, QStringLiteral("lstMinuten"));
    Plaats(lstMinuten, 840, 900, 1635, 255);

    MaakAvondpaneel();
    MaakBerichtregel();

    // These are made but not started here; VerbindHandlers ties each of the four to its own
    // handler.
    timKlok = Seconde(this, "timKlok");
    timWissel = Seconde(this, "timWissel");
    timActueleTijd = Seconde(this, "timActueleTijd");
    timVandaag = Seconde(this, "timVandaag");

    // Both objects receive a reference to this window and are made last, when the controls and
    // timers above exist.
    cmdlgKleuren = std::make_unique<SysteemKleurkiezer>(*this);
    m_zaal = std::make_unique<Zaalscherm>(*this);
}

// To be called once: a second call would connect everything again, and each click or tick would
// run its handler twice.
void frmKlok01::VerbindHandlers()
{
    connect(cmdStart, &QPushButton::clicked, this, &frmKlok01::cmdStart_Click);
    connect(cmdPauze, &QPushButton::clicked, this, &frmKlok01::cmdPauze_Click);
    connect(cmdStop, &QPushButton::clicked, this, &frmKlok01::cmdStop_Click);
    connect(cmdProbeer, &QPushButton::clicked, this, &frmKlok01::cmdProbeer_Click);
    connect(cmdProbeerWissel, &QPushButton::clicked, this, &frmKlok01::cmdProbeerWissel_Click);
    connect(cmdSluiten, &QPushButton::clicked, this, &frmKlok01::cmdSluiten_Click);
    connect(timKlok, &QTimer::timeout, this, &frmKlok01::timKlok_Timer);
    connect(timWissel, &QTimer::timeout, this, &frmKlok01::timWissel_Timer);
    connect(timActueleTijd, &QTimer::timeout, this, &frmKlok01::timActueleTijd_Timer);
    connect(timVandaag, &QTimer::timeout, this, &frmKlok01::timVandaag_Timer);
    for (int i = 0; i < 3; ++i) {
        // The index is captured by value, so each connection keeps its own; a reference would
        // point at a loop variable that is gone when the signal comes.
        connect(vscrKlok[i], &Stapper::valueChanged, this, [this, i] { vscrKlok_Change(i); });
        // textChanged also fires when the program sets the text, not just on typing, so
        // txtKlok_Change runs for both.
        connect(txtKlok[i], &QLineEdit::textChanged, this, [this, i] { txtKlok_Change(i); });
        connect(picKleur[i], &Kleurvlak::clicked, this, [this, i] { picKleur_Click(i); });
    }
    connect(vscrDuur, &Stapper::valueChanged, this, &frmKlok01::vscrDuur_Change);
    connect(vscrHoogte, &Stapper::valueChanged, this, &frmKlok01::vscrHoogte_Change);
    connect(vscrHerhaal, &Stapper::valueChanged, this, &frmKlok01::vscrHerhaal_Change);
    connect(vscrDuurWissel, &Stapper::valueChanged, this, &frmKlok01::vscrDuurWissel_Change);
    connect(vscrHoogteWissel, &Stapper::valueChanged, this, &frmKlok01::vscrHoogteWissel_Change);
    connect(vscrHerhaalWissel, &Stapper::valueChanged, this, &frmKlok01::vscrHerhaalWissel_Change);
}

void frmKlok01::ZetToonTijd(const QString &tekst)
{
    lblToonTijd->setText(tekst);
    // After setText, because the label sizes itself to the text it holds at that moment.
    lblToonTijd->PasMaatAan();
    // Publication waits for the event loop, so a handler can set text and colour one after the
    // other before the views see the result. A signal blocks that loop; the engine calls ToonNu
    // where the display must be seen first.
    PubliceerStraks();
}

void frmKlok01::ZetToonKleur(double kleur)
{
    // Set again at every tick of a changeover: an unchanged palette is not set again.
    const QColor nieuw = Kleurwaarde::NaarQColor(Getallen::RondAf32(kleur));
    if (lblToonTijd->palette().color(QPalette::WindowText) == nieuw)
        return;
    // Starts from the present palette, so the other roles keep their colours. setColor without a
    // group sets the active, inactive and disabled colours alike, which is why comparing the
    // current group above is enough.
    QPalette palet = lblToonTijd->palette();
    palet.setColor(QPalette::WindowText, nieuw);
    lblToonTijd->setPalette(palet);
    PubliceerStraks();
}

// Reads the colour back from the label's palette, the same place ZetToonKleur writes to, so there
// is no second copy to keep in step.
qint32 frmKlok01::ToonKleur() const
{
    return Kleurwaarde::VanQColor(lblToonTijd->palette().color(QPalette::WindowText));
}

// Asks the injected time source and not the system clock directly, so a source with a fixed time
// gives a fixed text. Each part has two digits: five past nine in the evening is "21:05:00".
QString frmKlok01::TijdVanDeDag() const
{
    // 24-hour clock whatever the locale.
    return m_tijdbron.Nu().time().toString(QStringLiteral("HH:mm:ss"));
}
