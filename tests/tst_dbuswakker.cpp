// The desktop's screen saver service on the session bus, played by a stand-in
// (wakker_dienst.py) on a private bus: the test runs under dbus-run-session.

#include "Stderrvanger.h"
#include "platform/DbusWakkerhouder.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace
{

const QString Nieuw = u"/org/freedesktop/ScreenSaver"_s;
const QString Oud = u"/ScreenSaver"_s;
const QString Python = u"/usr/bin/python3"_s;

QString Inhibit(const QString &pad, int cookie)
{
    return u"Inhibit %1 %2 klok De klok telt af"_s.arg(pad).arg(cookie);
}

QString UnInhibit(const QString &pad, int cookie)
{
    return u"UnInhibit %1 %2"_s.arg(pad).arg(cookie);
}

// The stand-in, serving the paths given, taken down again when it goes.
class Dienst
{
public:
    // traag: seconds before Inhibit is answered; meer: further options of the stand-in.
    explicit Dienst(const QStringList &paden, double traag = 0, const QStringList &meer = {})
    {
        QStringList argumenten{qEnvironmentVariable("KLOK_WAKKERDIENST"), m_map.filePath(u"log"_s)};
        for (const QString &pad : paden)
            argumenten << u"--pad"_s << pad;
        if (traag > 0)
            argumenten << u"--traag"_s << QString::number(traag);
        argumenten << meer;
        m_proces.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_proces.start(Python, argumenten);
        while (!m_uitvoer.contains("gereed\n") && m_proces.waitForReadyRead(10000))
            m_uitvoer += m_proces.readAllStandardOutput();
    }
    ~Dienst()
    {
        m_proces.terminate();
        m_proces.waitForFinished();
    }

    bool Gereed() const { return m_uitvoer.contains("gereed\n"); }

    QStringList Log() const
    {
        QFile log(m_map.filePath(u"log"_s));
        if (!log.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(log.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }

private:
    QTemporaryDir m_map;
    QProcess m_proces;
    QByteArray m_uitvoer;
};

} // namespace

class TstDbusWakker : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void houdEnLaatLos_data();
    void houdEnLaatLos();
    void cookieNaTeruggave();
    void laatAntwoord_data();
    void laatAntwoord();
    void afsluitenMetAntwoordOnderweg();
    void afsluitenWachtNietEindeloos();
    void andereEigenaar_data();
    void andereEigenaar();
    void weg_data();
    void weg();
};

void TstDbusWakker::initTestCase()
{
    if (!QDBusConnection::sessionBus().isConnected())
        QFAIL("no session bus: run this test under dbus-run-session");
    if (QProcess::execute(Python, {u"-c"_s, u"import gi"_s}) != 0)
        QSKIP("python3-gi is not installed");
}

void TstDbusWakker::houdEnLaatLos_data()
{
    QTest::addColumn<QStringList>("paden");
    QTest::addColumn<QString>("pad"); // the one answered
    QTest::newRow("gewone pad") << QStringList{Nieuw} << Nieuw;
    QTest::newRow("beide paden") << QStringList{Nieuw, Oud} << Nieuw;
    QTest::newRow("alleen het oude pad") << QStringList{Oud} << Oud;
}

void TstDbusWakker::houdEnLaatLos()
{
    QFETCH(QStringList, paden);
    QFETCH(QString, pad);
    Dienst dienst(paden);
    QVERIFY(dienst.Gereed());
    Stderrvanger fouten;
    {
        DbusWakkerhouder wakker;
        wakker.Houd();
        QTRY_COMPARE(dienst.Log(), QStringList{Inhibit(pad, 4711)});
        wakker.LaatLos();
        QTRY_COMPARE(dienst.Log(), (QStringList{Inhibit(pad, 4711), UnInhibit(pad, 4711)}));
        wakker.Houd();
        QTRY_COMPARE(dienst.Log().size(), 3);
        QCOMPARE(dienst.Log().last(), Inhibit(pad, 4712));
    }
    // Gone while held: it has given the request back, and waited for the answer.
    QCOMPARE(dienst.Log().size(), 4);
    QCOMPARE(dienst.Log().last(), UnInhibit(pad, 4712));
    QCOMPARE(fouten.Tekst(), QByteArray());
}

// Given back before the cookie came: it goes back as soon as it comes, also when the
// program ends first.
void TstDbusWakker::cookieNaTeruggave()
{
    Dienst dienst({Nieuw}, 0.3);
    QVERIFY(dienst.Gereed());
    {
        DbusWakkerhouder wakker;
        wakker.Houd();
        wakker.LaatLos();
        wakker.Houd();
        QTRY_COMPARE(dienst.Log(), (QStringList{Inhibit(Nieuw, 4711), Inhibit(Nieuw, 4712),
                                                UnInhibit(Nieuw, 4711)}));
        wakker.LaatLos();
        QTRY_COMPARE(dienst.Log().size(), 4);
        QCOMPARE(dienst.Log().last(), UnInhibit(Nieuw, 4712));

        wakker.Houd();
        QTRY_COMPARE(dienst.Log().size(), 5);
        QCOMPARE(dienst.Log().last(), Inhibit(Nieuw, 4713));
    }
    QCOMPARE(dienst.Log().size(), 6);
    QCOMPARE(dienst.Log().last(), UnInhibit(Nieuw, 4713));
}

void TstDbusWakker::laatAntwoord_data()
{
    QTest::addColumn<bool>("losVoorAntwoord");
    QTest::newRow("given back before the answer") << true;
    QTest::newRow("still held at the answer") << false;
}

// A service that answers later than any time limit a call could have had: the cookie is
// kept all the same, and given back, at once should the clock no longer want it.
void TstDbusWakker::laatAntwoord()
{
    QFETCH(bool, losVoorAntwoord);
    Dienst dienst({Nieuw}, 3.5);
    QVERIFY(dienst.Gereed());
    Stderrvanger fouten;
    DbusWakkerhouder wakker;
    wakker.Houd();
    if (losVoorAntwoord)
        wakker.LaatLos();
    QTRY_COMPARE(dienst.Log(), QStringList{Inhibit(Nieuw, 4711)});
    if (!losVoorAntwoord) {
        QTest::qWait(4500); // the answer has come meanwhile
        wakker.LaatLos();
    }
    QTRY_COMPARE_WITH_TIMEOUT(dienst.Log(),
                              (QStringList{Inhibit(Nieuw, 4711), UnInhibit(Nieuw, 4711)}), 10000);
    QCOMPARE(fouten.Tekst(), QByteArray());
}

// Closed while the answer is on its way: closing waits for it and gives the cookie back.
void TstDbusWakker::afsluitenMetAntwoordOnderweg()
{
    Dienst dienst({Nieuw}, 1);
    QVERIFY(dienst.Gereed());
    {
        DbusWakkerhouder wakker;
        wakker.Houd();
        QTRY_COMPARE(dienst.Log().size(), 1);
    }
    QCOMPARE(dienst.Log(), (QStringList{Inhibit(Nieuw, 4711), UnInhibit(Nieuw, 4711)}));
}

// A service that never answers holds closing up for a few seconds at most.
void TstDbusWakker::afsluitenWachtNietEindeloos()
{
    Dienst dienst({Nieuw}, 60);
    QVERIFY(dienst.Gereed());
    QElapsedTimer klok;
    {
        DbusWakkerhouder wakker;
        wakker.Houd();
        QTRY_COMPARE(dienst.Log().size(), 1);
        klok.start();
    }
    QVERIFY2(klok.elapsed() < 15000, qPrintable(u"closing took %1 ms"_s.arg(klok.elapsed())));
}

void TstDbusWakker::andereEigenaar_data()
{
    // Whether the first service runs on when the second takes the name, or stops first.
    QTest::addColumn<bool>("vervangen");
    QTest::newRow("service restarted") << false;
    QTest::newRow("service replaced") << true;
}

// Another service takes the name while the clock holds the screen awake: the new one has
// its own cookies (here from 9000 on), and may have given 4711 to another program. The
// clock asks the new one, gives the new cookie back to it, and gives 4711 back only to
// the old one, by its unique name, should that still run.
void TstDbusWakker::andereEigenaar()
{
    QFETCH(bool, vervangen);
    auto eerste = std::make_unique<Dienst>(QStringList{Nieuw});
    QVERIFY(eerste->Gereed());
    Stderrvanger fouten;
    DbusWakkerhouder wakker;
    wakker.Houd();
    QTRY_COMPARE(eerste->Log(), QStringList{Inhibit(Nieuw, 4711)});
    if (!vervangen)
        eerste.reset();

    QStringList meer{u"--eerste"_s, u"9000"_s};
    if (vervangen)
        meer << u"--vervang"_s;
    Dienst tweede({Nieuw}, 0, meer);
    QVERIFY(tweede.Gereed());
    QTRY_COMPARE(tweede.Log(), QStringList{Inhibit(Nieuw, 9000)});
    if (vervangen)
        QTRY_COMPARE(eerste->Log(), (QStringList{Inhibit(Nieuw, 4711), UnInhibit(Nieuw, 4711)}));

    wakker.LaatLos();
    QTRY_COMPARE(tweede.Log(), (QStringList{Inhibit(Nieuw, 9000), UnInhibit(Nieuw, 9000)}));
    if (vervangen)
        QCOMPARE(eerste->Log().size(), 2);
    QCOMPARE(fouten.Tekst(), QByteArray());
}

void TstDbusWakker::weg_data()
{
    QTest::addColumn<bool>("bus");
    QTest::newRow("geen dienst") << true;
    QTest::newRow("geen bus") << false;
}

// Without a service or a bus the clock is told nothing, standard error gets one line, and
// a service that comes later is found.
void TstDbusWakker::weg()
{
    QFETCH(bool, bus);
    Stderrvanger fouten;
    DbusWakkerhouder wakker(bus ? QDBusConnection::sessionBus()
                                : QDBusConnection(u"nooit verbonden"_s));
    wakker.Houd();
    QTRY_VERIFY(fouten.Tekst().endsWith('\n'));
    wakker.LaatLos();
    wakker.Houd();
    wakker.LaatLos();

    if (bus) {
        Dienst dienst({Nieuw});
        QVERIFY(dienst.Gereed());
        wakker.Houd();
        QTRY_COMPARE(dienst.Log(), QStringList{Inhibit(Nieuw, 4711)});
        wakker.LaatLos();
        QTRY_COMPARE(dienst.Log().size(), 2);
    }

    const QByteArray tekst = fouten.Tekst();
    QVERIFY2(tekst.startsWith("klok: cannot keep the screen awake: "), tekst.constData());
    QCOMPARE(tekst.count('\n'), 1);
}

QTEST_GUILESS_MAIN(TstDbusWakker)
#include "tst_dbuswakker.moc"
