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

#include <algorithm>

Zaalscherm::Zaalscherm(frmKlok01 &venster)
    : m_venster(venster), m_keuze(Zaalkeuze::Automatisch), m_bewaard(Zaalkeuze::Automatisch)
{
    m_herzien = new QTimer(this);
    m_herzien->setSingleShot(true);
    m_herzien->setInterval(Bedenktijd);
    connect(m_herzien, &QTimer::timeout, this, &Zaalscherm::Herzie);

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
    Herzie();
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
    if (object == &m_venster) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::WindowStateChange:
        case QEvent::ScreenChangeInternal:
            HerzieStraks();
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(object, event);
}

void Zaalscherm::HerzieStraks()
{
    if (m_begonnen)
        m_herzien->start();
}

void Zaalscherm::Herzie()
{
    m_herzien->stop();
    if (!m_begonnen)
        return;
    const QList<QScreen *> qschermen = QGuiApplication::screens();
    QList<Zaalkeuze::Scherm> schermen;
    for (const QScreen *scherm : qschermen)
        schermen.append({scherm->name(), scherm->geometry(), scherm->devicePixelRatio()});
    const std::optional<qsizetype> eigen =
        Zaalkeuze::SchermVan(schermen, m_venster.frameGeometry());
    const std::optional<Zaalkeuze::Plaats> plaats = Zaalkeuze::Kies(schermen, eigen, m_keuze);
    if (!plaats) {
        Sluit();
        return;
    }
    QScreen *doel = qschermen[plaats->scherm];
    // Somewhere else, or its screen changed: the window is made anew there, as a window
    // system puts a full-screen window only where it is first shown.
    if (m_zaal &&
        (doel != m_scherm || doel->geometry() != m_schermvlak || plaats->bedekt != m_bedekt))
        Sluit();
    if (!m_zaal) {
        m_zaal =
            std::make_unique<frmZaal>(Basrhrklok::LaadTekst(0) + QStringLiteral(" – Zaalscherm"));
        connect(&m_venster, &frmKlok01::WeergaveGewijzigd, m_zaal.get(), &frmZaal::Volg);
        connect(m_zaal.get(), &frmZaal::Wegnemen, this, &Zaalscherm::Wegnemen);
        connect(m_zaal.get(), &frmZaal::Geactiveerd, &m_venster, &QWidget::activateWindow);
        m_zaal->Volg(m_venster.HuidigeWeergave());
        m_scherm = doel;
        m_schermvlak = doel->geometry();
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
        m_zaal->ToonOp(m_scherm, m_bedekt);
    else if (!tonen && m_zaal->isVisible())
        m_zaal->hide();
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
        const QPoint pa = a->geometry().topLeft(), pb = b->geometry().topLeft();
        return pa.x() != pb.x() ? pa.x() < pb.x() : pa.y() < pb.y();
    });
    for (const QScreen *scherm : std::as_const(schermen)) {
        QString tekst =
            Zaalkeuze::Menutekst({scherm->name(), scherm->geometry(), scherm->devicePixelRatio()});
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
