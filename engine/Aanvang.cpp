// The evening's start time: the idle clock counts down to it, and round 1 begins by itself
// when it comes, as a Start would begin it.

#include "window/frmKlok01.h"

#include "engine/Avond.h"
#include "window/Tijdbron.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

void frmKlok01::txtAanvang_Change()
{
    ZetAanvang();
}

void frmKlok01::ZetAanvang()
{
    // Only the idle clock waits: a time set while an evening runs is kept for the next.
    // A time that has passed today is not waited for.
    std::optional<QDateTime> moment;
    if (m_geactiveerd && timActueleTijd->isActive())
        if (const std::optional<QTime> aanvang = Avond::LeesAanvang(txtAanvang->text()))
            moment = Avond::Aanvangsmoment(*aanvang, m_tijdbron.Nu());
    if (!moment) {
        StopAanvang();
        return;
    }
    m_aanvang = moment;
    // Stop calls the wait off.
    cmdStop->setEnabled(true);
    timAanvang->stop();
    AanvangTik();
    PubliceerStraks();
}

void frmKlok01::StopAanvang()
{
    if (!m_aanvang && !timAanvang->isActive())
        return;
    m_aanvang.reset();
    timAanvang->stop();
    if (timActueleTijd->isActive())
        cmdStop->setEnabled(false);
    PubliceerStraks();
}

bool frmKlok01::AanvangTik()
{
    if (!m_aanvang)
        return false;
    // Read from the wall clock on every look: a clock set back waits the longer, one set
    // forward past the start time begins at once.
    const qint64 rest = m_tijdbron.Nu().msecsTo(*m_aanvang);
    if (rest <= 0) {
        StopAanvang();
        cmdStart_Click();
        return true;
    }
    // The ticks of the time of day fall anywhere within a second: the last second is
    // timed to its end.
    if (rest <= 1000)
        timAanvang->start(int(rest));
    return false;
}

void frmKlok01::timAanvang_Timer()
{
    AanvangTik();
}
