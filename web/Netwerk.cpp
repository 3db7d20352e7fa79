// The clock in the network, as the window sees it: started from the command line or
// klok.ini, followed through the one published state, and a page's commands taken as
// clicks on the window's own buttons.

#include "window/frmKlok01.h"

#include "store/Basrhrklok.h"
#include "web/Pincode.h"
#include "web/Webserver.h"
#include "web/frmNetwerk.h"
#include "zaal/Zaalscherm.h"

#include <QMenu>
#include <QPushButton>

#include <cstdio>

namespace
{

void Meld(const QString &tekst)
{
    // Built whole and written in one call, so the line cannot interleave with others.
    const QByteArray regel = (QStringLiteral("klok: ") + tekst + u'\n').toLocal8Bit();
    std::fwrite(regel.constData(), 1, size_t(regel.size()), stderr);
    std::fflush(stderr);
}

// The commands a page may give, as the window's buttons and keys give them.
const QStringList Opdrachten = {QStringLiteral("start"),  QStringLiteral("pauze"),
                                QStringLiteral("stop"),   QStringLiteral("meer"),
                                QStringLiteral("minder"), QStringLiteral("hoger"),
                                QStringLiteral("lager"),  QStringLiteral("bericht")};

} // namespace

bool frmKlok01::StartNetwerk(const QString &waar)
{
    QString fout;
    const std::optional<Webadres> adres = LeesWebadres(waar, &fout);
    if (!adres) {
        Meld(QStringLiteral("the clock in the network: %1").arg(fout));
        return false;
    }
    if (!m_web) {
        m_web = new Webserver(this);
        connect(this, &frmKlok01::WeergaveGewijzigd, m_web, &Webserver::Publiceer);
        connect(this, &frmKlok01::ToonKlinkt, m_web, &Webserver::Toon);
        connect(m_web, &Webserver::Opdracht, this, &frmKlok01::NetwerkOpdracht);
    }
    m_web->Publiceer(m_weergave);

    // The code itself is never written anywhere: only whether it counts.
    const QString &code = Basrhrklok::WebPincode;
    if (!code.isEmpty() && !Pincode::IsGeldig(code))
        Meld(QStringLiteral("[Web] Pincode in klok.ini is not a code of 6 to 64 digits; the "
                            "pages only show the clock"));
    if (!m_web->Start(*adres, code, Opdrachten)) {
        Meld(QStringLiteral("the clock in the network cannot listen at %1: %2")
                 .arg(waar.trimmed(), m_web->Fout()));
        return false;
    }
    Meld(QStringLiteral("the clock in the network: %1 (%2)")
             .arg(m_web->Adressen().join(u' '), m_web->Bediening()
                                                    ? QStringLiteral("control with the code")
                                                    : QStringLiteral("view only")));
    return true;
}

void frmKlok01::ZetCode(const QString &code)
{
    Basrhrklok::WebPincode = code;
    Basrhrklok::SchrijfInstellingen(*this);
    if (!m_web || !m_web->Loopt())
        return;
    // Started again where it listens, with the new code: a page that had control with
    // the old one has it no more, and gives the code again as it reconnects.
    const Webadres waar = m_web->Waar();
    if (!m_web->Start(waar, code, Opdrachten))
        Meld(QStringLiteral("the clock in the network cannot listen again at port %1: %2")
                 .arg(waar.poort)
                 .arg(m_web->Fout()));
    else
        Meld(QStringLiteral("the clock in the network: %1")
                 .arg(m_web->Bediening() ? QStringLiteral("control with the new code")
                                         : QStringLiteral("view only, the code wiped")));
}

void frmKlok01::NetwerkOpdracht(Webopdracht opdracht, const QString &tekst)
{
    if (!m_geactiveerd)
        return;
    QPushButton *knop = nullptr;
    switch (opdracht) {
    case Webopdracht::Start:
        knop = cmdStart;
        break;
    case Webopdracht::Pauze:
        knop = cmdPauze;
        break;
    case Webopdracht::Stop:
        knop = cmdStop;
        break;
    case Webopdracht::Meer:
        // As Ctrl+Up: the handler itself knows when a minute may be added.
        mnuMinuutErbij_Click();
        return;
    case Webopdracht::Minder:
        mnuMinuutEraf_Click();
        return;
    case Webopdracht::Hoger:
        // As the menu: the handlers know when the evening has a round to change.
        mnuRondeHoger_Click();
        return;
    case Webopdracht::Lager:
        mnuRondeLager_Click();
        return;
    case Webopdracht::Bericht:
        // As Enter in the box: the same rule of what may be shown.
        ZetBericht(tekst);
        return;
    }
    // A click on a disabled button does nothing, whoever gives it.
    if (knop)
        knop->click();
}

void frmKlok01::MenuNetwerk(QMenu &menu)
{
    menu.addSeparator();
    QAction *actie = menu.addAction(QStringLiteral("Klok in het netwerk…"));
    actie->setObjectName(QStringLiteral("mnuNetwerk"));
    connect(actie, &QAction::triggered, this, &frmKlok01::ToonNetwerk);
}

void frmKlok01::ToonNetwerk()
{
    auto *venster = qobject_cast<frmNetwerk *>(m_netwerkVenster.data());
    if (!venster) {
        venster = new frmNetwerk(*this);
        venster->setAttribute(Qt::WA_DeleteOnClose);
        m_netwerkVenster = venster;
    } else {
        venster->Vernieuw();
    }
    Zaal().ZetBoven(*venster);
    venster->show();
    venster->raise();
    venster->activateWindow();
}
