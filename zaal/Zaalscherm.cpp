#include "zaal/Zaalscherm.h"

#include "store/Basrhrklok.h"
#include "window/frmKlok01.h"
#include "zaal/Zaalkeuze.h"
#include "zaal/frmZaal.h"

#include <QActionGroup>
#include <QEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <qpa/qplatformscreen.h>

#include <algorithm>

namespace
{

// How often the room's window is put back where it belongs after something else moved
// it, until the screens or the operator's window change again.
constexpr int Terugzetten = 3;

// Where a screen stands on the desktop. Qt's own record of it can keep an old place after
// the window system moved it (a monitor set anew elsewhere, as for a mirror), until the
// next change; the platform's record is the window system's of now.
QRect Vlak(const QScreen *scherm)
{
    const QPlatformScreen *platform = scherm->handle();
    if (!platform)
        return scherm->geometry();
    const QRect eigen = platform->geometry();
    return {eigen.topLeft(), (QSizeF(eigen.size()) / platform->devicePixelRatio()).toSize()};
}

Zaalkeuze::Scherm Beschrijving(const QScreen *scherm)
{
    return {scherm->name(), Vlak(scherm), scherm->devicePixelRatio()};
}

} // namespace

Zaalscherm::Zaalscherm(frmKlok01 &venster)
    : m_venster(venster), m_keuze(Zaalkeuze::Automatisch), m_bewaard(Zaalkeuze::Automatisch)
{
    m_herzien = new QTimer(this);
    m_herzien->setObjectName(QStringLiteral("timZaalscherm"));
    m_herzien->setSingleShot(true);
    m_herzien->setInterval(Bedenktijd);
    connect(m_herzien, &QTimer::timeout, this, [this] { Herzie(); });

    // The room's window never has the keyboard: the keys that take its cover away and
    // bring it back reach the operator's window, which has.
    m_f11 = new QShortcut(QKeySequence(Qt::Key_F11), &venster);
    m_f11->setObjectName(QStringLiteral("sctZaalscherm"));
    connect(m_f11, &QShortcut::activated, this, &Zaalscherm::Wissel);
    // Only while the cover is shown: Escape means nothing to the window otherwise.
    m_escape = new QShortcut(QKeySequence(Qt::Key_Escape), &venster);
    m_escape->setObjectName(QStringLiteral("sctZaalschermWeg"));
    m_escape->setEnabled(false);
    connect(m_escape, &QShortcut::activated, this, &Zaalscherm::Wegnemen);
}

Zaalscherm::~Zaalscherm() = default;

void Zaalscherm::ZetKeuze(const QString &keuze, bool bewaren)
{
    m_keuze = Zaalkeuze::Keuze(keuze);
    if (bewaren)
        m_bewaard = m_keuze;
    // A choice made shows the room's window, also where its cover had been taken away.
    m_weg = false;
    Herzie(true);
}

void Zaalscherm::Begin()
{
    if (m_begonnen)
        return;
    m_begonnen = true;
    auto *toepassing = qGuiApp;
    connect(toepassing, &QGuiApplication::screenAdded, this, [this](QScreen *scherm) {
        VolgScherm(scherm);
        HerzieStraks();
    });
    // At once, before Qt moves the windows of the screen that goes to another one: the
    // room's window is not to appear on the operator's screen for a moment.
    connect(toepassing, &QGuiApplication::screenRemoved, this, [this](QScreen *scherm) {
        if (scherm == m_scherm)
            Sluit();
        HerzieStraks();
    });
    const QList<QScreen *> schermen = QGuiApplication::screens();
    for (QScreen *scherm : schermen)
        VolgScherm(scherm);
    // The operator's window moved, resized or put on another screen.
    m_venster.installEventFilter(this);
    Herzie();
}

void Zaalscherm::VolgScherm(QScreen *scherm)
{
    connect(scherm, &QScreen::geometryChanged, this, &Zaalscherm::HerzieStraks);
}

bool Zaalscherm::eventFilter(QObject *object, QEvent *event)
{
    if (object == &m_venster || (m_zaal && object == m_zaal.get())) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::WindowStateChange:
        case QEvent::ScreenChangeInternal:
            if (object == &m_venster)
                HerzieStraks();
            else
                Verschoven();
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(object, event);
}

void Zaalscherm::HerzieStraks()
{
    m_teruggezet = 0;
    if (m_begonnen)
        m_herzien->start();
}

void Zaalscherm::Verschoven()
{
    if (m_begonnen)
        m_herzien->start();
}

void Zaalscherm::Herzie(bool opnieuw)
{
    m_herzien->stop();
    if (!m_begonnen)
        return;
    const QList<QScreen *> qschermen = QGuiApplication::screens();
    QList<Zaalkeuze::Scherm> schermen;
    for (const QScreen *scherm : qschermen)
        schermen.append(Beschrijving(scherm));
    const std::optional<qsizetype> eigen =
        Zaalkeuze::SchermVan(schermen, m_venster.frameGeometry());
    const std::optional<Zaalkeuze::Plaats> plaats = Zaalkeuze::Kies(schermen, eigen, m_keuze);
    if (!plaats) {
        Sluit();
        return;
    }
    QScreen *doel = qschermen[plaats->scherm];
    // Somewhere else, or its screen changed: the window is made anew there, as a window
    // system puts a full-screen window only where it is first shown. So it is too where
    // it does not stand as it was put, whoever moved it: a window manager puts a window
    // of a screen that goes away on another, and may leave it there when the screen
    // comes back.
    const QRect vlak = schermen[plaats->scherm].vlak;
    const bool anders = doel != m_scherm || vlak != m_schermvlak || plaats->bedekt != m_bedekt;
    const bool verschoven = m_zaal && m_zaal->isVisible() && m_zaal->geometry() != vlak;
    if (m_zaal && (opnieuw || anders || (verschoven && m_teruggezet++ < Terugzetten)))
        Sluit();
    if (!m_zaal) {
        m_zaal =
            std::make_unique<frmZaal>(Basrhrklok::LaadTekst(0) + QStringLiteral(" – Zaalscherm"));
        connect(&m_venster, &frmKlok01::WeergaveGewijzigd, m_zaal.get(), &frmZaal::Volg);
        connect(m_zaal.get(), &frmZaal::Wegnemen, this, &Zaalscherm::Wegnemen);
        connect(m_zaal.get(), &frmZaal::Geactiveerd, &m_venster, &QWidget::activateWindow);
        m_zaal->Volg(m_venster.HuidigeWeergave());
        m_zaal->installEventFilter(this);
        m_scherm = doel;
        m_schermvlak = vlak;
        m_bedekt = plaats->bedekt;
    }
    Zichtbaarheid();
}

void Zaalscherm::Sluit()
{
    m_zaal.reset();
    m_scherm = nullptr;
    m_escape->setEnabled(false);
}

void Zaalscherm::Zichtbaarheid()
{
    const bool tonen = m_zaal && !(m_bedekt && m_weg);
    m_escape->setEnabled(m_zaal && m_bedekt && tonen);
    if (!m_zaal)
        return;
    if (tonen && !m_zaal->isVisible())
        m_zaal->ToonOp(m_scherm, m_schermvlak, m_bedekt);
    else if (!tonen && m_zaal->isVisible())
        m_zaal->hide();
}

void Zaalscherm::ZetBoven(QWidget &venster) const
{
    // A window's flags change only while it is hidden: changed on a shown one they would
    // hide it.
    if (venster.isVisible())
        return;
    const bool dekking = m_zaal && m_bedekt && !m_weg;
    venster.setWindowFlag(Qt::WindowStaysOnTopHint, dekking);
}

void Zaalscherm::Wegnemen()
{
    if (!Bedekt())
        return;
    m_weg = true;
    Zichtbaarheid();
}

void Zaalscherm::Wissel()
{
    if (!Bedekt())
        return;
    m_weg = !m_weg;
    Zichtbaarheid();
}

void Zaalscherm::VulMenu(QMenu &menu)
{
    QMenu *zaal = menu.addMenu(QStringLiteral("&Zaalscherm"));
    zaal->setObjectName(QStringLiteral("mnuZaalscherm"));
    auto *groep = new QActionGroup(zaal);
    const auto keuze = [&](const QString &tekst, const QString &waarde) {
        QAction *actie = zaal->addAction(tekst);
        actie->setCheckable(true);
        actie->setData(waarde);
        actie->setChecked(waarde == m_keuze);
        groep->addAction(actie);
    };
    bool aangesloten = false;
    // As they stand, from left to right.
    QList<QScreen *> schermen = QGuiApplication::screens();
    std::stable_sort(schermen.begin(), schermen.end(), [](const QScreen *a, const QScreen *b) {
        const QPoint pa = Vlak(a).topLeft(), pb = Vlak(b).topLeft();
        return pa.x() != pb.x() ? pa.x() < pb.x() : pa.y() < pb.y();
    });
    for (const QScreen *scherm : std::as_const(schermen)) {
        QString tekst = Zaalkeuze::Menutekst(Beschrijving(scherm));
        // A name is shown as it is, never read for an access key.
        tekst.replace(u'&', QStringLiteral("&&"));
        keuze(tekst, scherm->name());
        aangesloten = aangesloten || scherm->name() == m_keuze;
    }
    // The screen chosen is waited for; the operator sees it is chosen all the same.
    if (!aangesloten && m_keuze != Zaalkeuze::Automatisch && m_keuze != Zaalkeuze::Uit)
        keuze(QStringLiteral("%1 (niet aangesloten)")
                  .arg(QString(m_keuze).replace(u'&', QStringLiteral("&&"))),
              m_keuze);
    zaal->addSeparator();
    keuze(QStringLiteral("&Automatisch"), Zaalkeuze::Automatisch);
    keuze(QStringLiteral("&Uit"), Zaalkeuze::Uit);
    connect(groep, &QActionGroup::triggered, this,
            [this](QAction *actie) { ZetKeuze(actie->data().toString(), true); });
}
