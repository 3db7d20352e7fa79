#include "web/Webserver.h"

#include "web/Pincode.h"
#include "web/Webkern.h"
#include "web/Webstand.h"

#include <QLoggingCategory>
#include <QThread>

namespace
{

QLoggingCategory::CategoryFilter eerdereFilter = nullptr;

// Qt's HTTP server warns on standard error of each request it has no handler for, which
// a stranger on the network could repeat at will; such requests are answered, not logged.
void Filter(QLoggingCategory *categorie)
{
    if (eerdereFilter)
        eerdereFilter(categorie);
    if (qstrcmp(categorie->categoryName(), "qt.httpserver") == 0)
        categorie->setEnabled(QtWarningMsg, false);
}

} // namespace

Webserver::Webserver(QObject *ouder) : QObject(ouder)
{
    static const bool eenmaal = [] {
        eerdereFilter = QLoggingCategory::installFilter(Filter);
        return true;
    }();
    Q_UNUSED(eenmaal);
}

Webserver::~Webserver()
{
    Stop();
}

bool Webserver::Start(const Webadres &waar, const QString &pincode, const QStringList &opdrachten,
                      const Webgrenzen::Tijden &tijden)
{
    Stop();
    m_fout.clear();
    m_draad = std::make_unique<QThread>();
    m_draad->setObjectName(QStringLiteral("klok-web"));
    m_anker = new QObject;
    m_anker->moveToThread(m_draad.get());
    m_draad->start();

    Webkern::Instelling instelling{waar, Pincode::Uit(pincode), opdrachten, m_stand, tijden};
    m_bediening = instelling.code.has_value();
    // The server is made on its own thread, so that everything in it belongs there.
    quint16 poort = 0;
    QString fout;
    QMetaObject::invokeMethod(
        m_anker,
        [&] {
            auto *kern = new Webkern(std::move(instelling), [this](Webopdracht opdracht) {
                QMetaObject::invokeMethod(
                    this, [this, opdracht] { Q_EMIT Opdracht(opdracht); }, Qt::QueuedConnection);
            });
            poort = kern->Luister(&fout);
            if (poort)
                m_kern = kern;
            else
                delete kern;
        },
        Qt::BlockingQueuedConnection);
    if (!m_kern) {
        m_fout = fout;
        Stop();
        return false;
    }
    m_waar = waar;
    m_waar.poort = poort;
    return true;
}

void Webserver::Stop()
{
    if (!m_draad)
        return;
    if (m_kern) {
        QMetaObject::invokeMethod(
            m_anker, [this] { delete m_kern; }, Qt::BlockingQueuedConnection);
        m_kern = nullptr;
    }
    m_draad->quit();
    m_draad->wait();
    // Its thread has ended: nothing of it runs any more.
    delete m_anker;
    m_anker = nullptr;
    m_draad.reset();
}

QStringList Webserver::Adressen() const
{
    return m_kern ? Paginaadressen(m_waar, EigenAdressen()) : QStringList();
}

void Webserver::Publiceer(const Weergave &weergave)
{
    m_stand = Webstand::Json(weergave);
    if (m_kern)
        QMetaObject::invokeMethod(
            m_kern, [kern = m_kern, json = m_stand] { kern->Stand(json); }, Qt::QueuedConnection);
}

void Webserver::Toon(qint32 hoogte, qint32 duur)
{
    if (m_kern)
        QMetaObject::invokeMethod(
            m_kern,
            [kern = m_kern, bericht = Webstand::Toon(hoogte, duur)] { kern->Toon(bericht); },
            Qt::QueuedConnection);
}
