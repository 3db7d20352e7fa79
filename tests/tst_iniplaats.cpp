// Where klok.ini is read and written. Each case starts from some of four files (beside the
// program, the user's own, two system-wide defaults), loads the settings into a window,
// changes the round time, closes the window and loads the settings again.

#include "NepTijdbron.h"
#include "NepToongever.h"
#include "platform/Bestand.h"
#include "platform/Iniplaats.h"
#include "store/Basrhrklok.h"
#include "store/IniTekst.h"
#include "window/frmKlok01.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>
#include <functional>
#include <map>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#ifdef Q_OS_UNIX
#include "Stderrvanger.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>
#endif
#ifdef Q_OS_LINUX
#include "Naamruimte.h"
#endif

using namespace Qt::StringLiterals;

namespace
{

bool schrijfRauw(const QString &pad, const QByteArray &inhoud)
{
    QDir().mkpath(QFileInfo(pad).absolutePath());
    QFile f(pad);
    return f.open(QIODevice::WriteOnly) && f.write(inhoud) == inhoud.size();
}

// The round time a window loads, after it has saved "99" on closing.
QString LaadEnBewaar(const QString &nieuw)
{
    NepToongever toon;
    NepTijdbron tijd;
    frmKlok01 venster(toon, tijd);
    venster.Beeindig = [] {};
    const QString geladen = venster.txtKlok[0]->text();
    venster.txtKlok[0]->setText(nieuw);
    venster.Form_QueryUnload(0, 0);
    return geladen;
}

#ifdef Q_OS_UNIX
// What stands at a path itself, links not followed: its file type bits.
mode_t Soort(const QString &pad)
{
    struct stat st;
    return ::lstat(QFile::encodeName(pad).constData(), &st) == 0 ? st.st_mode & S_IFMT : 0;
}

// Something at the path that is no regular file: a FIFO, a folder, a socket or (only root
// may make one) a character device like /dev/null. False when it cannot be made here.
bool MaakBijzonder(const QString &soort, const QString &pad)
{
    const QByteArray p = QFile::encodeName(pad);
    if (soort == u"fifo")
        return ::mkfifo(p.constData(), 0666) == 0;
    if (soort == u"map")
        return QDir().mkdir(pad);
    if (soort == u"apparaat")
        return ::mknod(p.constData(), S_IFCHR | 0666, makedev(1, 3)) == 0;
    if (soort == u"socket") {
        sockaddr_un adres = {};
        adres.sun_family = AF_UNIX;
        if (size_t(p.size()) >= sizeof adres.sun_path)
            return false;
        std::memcpy(adres.sun_path, p.constData(), size_t(p.size()));
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        const bool gelukt =
            fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr *>(&adres), sizeof adres) == 0;
        if (fd >= 0)
            ::close(fd);
        return gelukt;
    }
    return false;
}

// Should the test hang opening a FIFO, opens its other end after a while, so that the
// test goes on and can fail; Vrijgemaakt then says so.
class Waakhond
{
public:
    explicit Waakhond(const QString &fifo)
        : m_draad([this, pad = QFile::encodeName(fifo)] {
              std::unique_lock slot(m_slot);
              if (m_klaar.wait_for(slot, std::chrono::seconds(20), [this] { return m_stop; }))
                  return;
              m_vrijgemaakt = true;
              // Read and write at once: frees an open for reading as well as for writing.
              for (;;) {
                  const int fd = ::open(pad.constData(), O_RDWR | O_NONBLOCK);
                  if (fd >= 0)
                      ::close(fd);
                  if (m_klaar.wait_for(slot, std::chrono::milliseconds(100),
                                       [this] { return m_stop; }))
                      return;
              }
          })
    {
    }
    ~Waakhond() { Stop(); }
    bool Vrijgemaakt() { return Stop(), m_vrijgemaakt.load(); }

private:
    void Stop()
    {
        {
            std::lock_guard slot(m_slot);
            m_stop = true;
        }
        m_klaar.notify_all();
        if (m_draad.joinable())
            m_draad.join();
    }
    std::mutex m_slot;
    std::condition_variable m_klaar;
    bool m_stop = false;
    std::atomic<bool> m_vrijgemaakt = false;
    std::thread m_draad;
};
#endif

} // namespace

class TstIniplaats : public QObject
{
    Q_OBJECT
    const QByteArray m_thuis = qgetenv("HOME");
private Q_SLOTS:
    void cleanup();
    void plaats_data();
    void plaats();
    void kanSchrijven_data();
    void kanSchrijven();
    void alleenLezenBestandssysteem();
    void geinstalleerd_data();
    void geinstalleerd();
    void geenGewoonBestand_data();
    void geenGewoonBestand();
    void link_data();
    void link();
    void gebruikersmap_data();
    void gebruikersmap();
    void systeembestanden_data();
    void systeembestanden();
};

void TstIniplaats::cleanup()
{
    Basrhrklok::ZetIniMap(QString());
    qunsetenv("XDG_CONFIG_HOME");
    qunsetenv("XDG_CONFIG_DIRS");
    qputenv("HOME", m_thuis);
}

void TstIniplaats::plaats_data()
{
    // Which folder the program can write; which files there are at the start; which of
    // them the settings come from (empty: none, the fields stay empty); which file they
    // are written to.
    QTest::addColumn<bool>("schrijfbaar");
    QTest::addColumn<QStringList>("aanwezig");
    QTest::addColumn<QString>("bron");
    QTest::addColumn<QString>("doel");

    const QStringList alle{u"programma"_s, u"gebruiker"_s, u"systeem1"_s, u"systeem2"_s};
    QTest::newRow("schrijfbaar, alle bestanden")
        << true << alle << u"programma"_s << u"programma"_s;
    QTest::newRow("schrijfbaar, geen bestand")
        << true << QStringList() << QString() << u"programma"_s;
    QTest::newRow("schrijfbaar, alleen eigen bestand van de gebruiker")
        << true << QStringList{u"gebruiker"_s} << QString() << u"programma"_s;
    QTest::newRow("schrijfbaar, systeemstandaard")
        << true << QStringList{u"systeem2"_s} << u"systeem2"_s << u"programma"_s;
    QTest::newRow("alleen lezen, geen bestand")
        << false << QStringList() << QString() << u"gebruiker"_s;
    QTest::newRow("alleen lezen, met klok.ini")
        << false << QStringList{u"programma"_s} << u"programma"_s << u"gebruiker"_s;
    QTest::newRow("alleen lezen, met klok.ini en systeemstandaard")
        << false << QStringList{u"programma"_s, u"systeem1"_s} << u"programma"_s << u"gebruiker"_s;
    QTest::newRow("alleen lezen, alle bestanden")
        << false << alle << u"gebruiker"_s << u"gebruiker"_s;
    QTest::newRow("alleen lezen, systeemstandaard")
        << false << QStringList{u"systeem1"_s, u"systeem2"_s} << u"systeem1"_s << u"gebruiker"_s;
    QTest::newRow("alleen lezen, systeemstandaard in de tweede map")
        << false << QStringList{u"systeem2"_s} << u"systeem2"_s << u"gebruiker"_s;
}

void TstIniplaats::plaats()
{
    QFETCH(bool, schrijfbaar);
    QFETCH(QStringList, aanwezig);
    QFETCH(QString, bron);
    QFETCH(QString, doel);

    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    const QString programmamap = tmp.filePath(u"programma"_s);
    QVERIFY(QDir().mkpath(programmamap));
    // The user's configuration folder does not exist yet: saving makes it.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(tmp.filePath(u"thuis/.config"_s)));
    qputenv("XDG_CONFIG_DIRS",
            QFile::encodeName(tmp.filePath(u"xdg1"_s) + u':' + tmp.filePath(u"xdg2"_s)));
    const std::map<QString, std::pair<QString, QString>> bestanden = {
        {u"programma"_s, {programmamap + u"/klok.ini"_s, u"45"_s}},
        {u"gebruiker"_s, {tmp.filePath(u"thuis/.config/klok/klok.ini"_s), u"30"_s}},
        {u"systeem1"_s, {tmp.filePath(u"xdg1/klok/klok.ini"_s), u"20"_s}},
        {u"systeem2"_s, {tmp.filePath(u"xdg2/klok/klok.ini"_s), u"25"_s}},
    };
    // Each file names itself in a comment, which shows where a new file started from.
    const auto inhoud = [&](const QString &naam) {
        return "; uit " + naam.toLatin1() +
               "\r\n[Algemeen]\r\nTijd01=" + bestanden.at(naam).second.toLatin1() + "\r\n";
    };
    for (const QString &naam : aanwezig)
        QVERIFY(schrijfRauw(bestanden.at(naam).first, inhoud(naam)));

    QStringList gevraagd;
    Basrhrklok::ZetIniplaats([&] {
        return Iniplaats::Bepaal(programmamap, [&](const QString &map) {
            gevraagd << map;
            return schrijfbaar;
        });
    });

    QCOMPARE(LaadEnBewaar(u"99"_s), bron.isEmpty() ? QString() : bestanden.at(bron).second);
    QVERIFY(!gevraagd.isEmpty());
    QCOMPARE(gevraagd.filter(programmamap).size(), gevraagd.size());

    // The written file: the new round time, in the file the settings came from or, when
    // the target was not there yet, in a copy of it.
    const QByteArray geschreven = IniTekst::LeesBestand(bestanden.at(doel).first);
    QCOMPARE(IniTekst::Lees(geschreven, "Algemeen", "Tijd01").value_or("<geen>"), "99"_ba);
    const QString begin = aanwezig.contains(doel) ? doel : bron;
    if (begin.isEmpty())
        QVERIFY2(geschreven.startsWith("[Algemeen]\r\n"), geschreven.constData());
    else
        QVERIFY2(geschreven.startsWith("; uit " + begin.toLatin1() + "\r\n"),
                 geschreven.constData());

    // No other file is touched, and none is made.
    for (const auto &[naam, bestand] : bestanden) {
        if (naam == doel)
            continue;
        QCOMPARE(QFile::exists(bestand.first), aanwezig.contains(naam));
        if (aanwezig.contains(naam))
            QCOMPARE(IniTekst::LeesBestand(bestand.first), inhoud(naam));
    }

    // From then on the settings come from the file written.
    QCOMPARE(LaadEnBewaar(u"98"_s), u"99"_s);
}

void TstIniplaats::kanSchrijven_data()
{
    // -1: whatever really saving klok.ini there gives, for the user the test runs as.
    QTest::addColumn<QString>("geval");
    QTest::addColumn<int>("verwacht");
    QTest::newRow("schrijfbare map") << u"schrijfbaar"_s << 1;
    QTest::newRow("schrijfbare map met klok.ini") << u"met klok.ini"_s << 1;
    QTest::newRow("map ontbreekt") << u"ontbreekt"_s << 0;
    QTest::newRow("gewoon bestand in plaats van een map") << u"bestand"_s << 0;
    QTest::newRow("klok.ini zonder schrijfrecht") << u"klok.ini alleen lezen"_s << -1;
    QTest::newRow("map zonder schrijfrecht") << u"map alleen lezen"_s << -1;
}

void TstIniplaats::kanSchrijven()
{
    QFETCH(QString, geval);
    QFETCH(int, verwacht);

    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    QString map = tmp.path();
    const QString ini = tmp.filePath(u"klok.ini"_s);
    QString vergrendeld;
    if (geval == u"ontbreekt") {
        map = tmp.filePath(u"niet"_s);
    } else if (geval == u"bestand") {
        map = tmp.filePath(u"gewoon"_s);
        QVERIFY(schrijfRauw(map, "x"));
    } else if (geval != u"schrijfbaar") {
        QVERIFY(schrijfRauw(ini, "[Algemeen]\r\n"));
        if (geval == u"klok.ini alleen lezen")
            vergrendeld = ini;
        else if (geval == u"map alleen lezen")
            vergrendeld = tmp.path();
    }
    const QFileDevice::Permissions oud = QFile::permissions(vergrendeld);
    if (!vergrendeld.isEmpty())
        QVERIFY(QFile::setPermissions(vergrendeld, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    const QStringList ervoor = QDir(tmp.path()).entryList(QDir::AllEntries | QDir::Hidden);

    const bool kan = Iniplaats::KanSchrijven(QDir(map).filePath(u"klok.ini"_s));

    // The probe leaves no trace, and an existing klok.ini as it was.
    QCOMPARE(QDir(tmp.path()).entryList(QDir::AllEntries | QDir::Hidden), ervoor);
    if (QFile::exists(ini))
        QCOMPARE(IniTekst::LeesBestand(ini), "[Algemeen]\r\n"_ba);
    if (verwacht < 0)
        verwacht = IniTekst::SchrijfBestand(QDir(map).filePath(u"klok.ini"_s), "[Algemeen]\r\n");
    if (!vergrendeld.isEmpty())
        QFile::setPermissions(vergrendeld, oud);
    QCOMPARE(kan, verwacht == 1);
}

// A program folder on a read-only file system, root or not: the settings beside the
// program are the starting values, and they are saved in the user's folder.
void TstIniplaats::alleenLezenBestandssysteem()
{
#ifdef Q_OS_LINUX
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    const QString programmamap = tmp.filePath(u"programma"_s);
    QVERIFY(schrijfRauw(programmamap + u"/klok.ini"_s, "[Algemeen]\r\nTijd01=45\r\n"));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(tmp.filePath(u"thuis"_s)));
    qputenv("XDG_CONFIG_DIRS", QFile::encodeName(tmp.filePath(u"xdg"_s)));

    // 0: as expected; 1: the probe took the folder for writable; 2: it was, after all;
    // 3: the wrong files.
    const int uitkomst =
        Naamruimte::Draai([&] { return Naamruimte::AlleenLezen(programmamap); },
                          [&] {
                              if (Iniplaats::KanSchrijven(programmamap + u"/klok.ini"_s))
                                  return 1;
                              if (IniTekst::SchrijfBestand(programmamap + u"/klok.ini"_s, "x"))
                                  return 2;
                              const Iniplaats::Bestanden b = Iniplaats::Bepaal(programmamap);
                              return b.lezen == programmamap + u"/klok.ini"_s &&
                                             b.schrijven == tmp.filePath(u"thuis/klok/klok.ini"_s)
                                         ? 0
                                         : 3;
                          });
    if (uitkomst == Naamruimte::GeenNaamruimte)
        QSKIP("no user and mount namespace can be made here");
    QCOMPARE(uitkomst, 0);
    // Outside the child the folder was writable all along.
    QVERIFY(Iniplaats::KanSchrijven(programmamap + u"/klok.ini"_s));
#else
    QSKIP("read-only mounts are made with Linux namespaces");
#endif
}

void TstIniplaats::geinstalleerd_data()
{
    QTest::addColumn<QString>("map");
    QTest::newRow("the program folder of the install") << QStringLiteral(KLOK_TEST_PROGRAMMAMAP);
    QTest::newRow("/usr/bin") << u"/usr/bin"_s;
    QTest::newRow("/bin") << u"/bin"_s;
    QTest::newRow("/usr/local/bin") << u"/usr/local/bin"_s;
}

// An installed copy, with root's rights over its folder (a folder of the test's own bound
// over it in a namespace, where the test is root): the klok.ini beside it is neither
// read nor written, though root could. The settings come from the system-wide default
// and go to the user's folder.
void TstIniplaats::geinstalleerd()
{
#ifdef Q_OS_LINUX
    QFETCH(QString, map);
    if (!QFileInfo(map).isDir())
        QSKIP("there is no such folder here");
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    QVERIFY(Iniplaats::Programmamappen().contains(map));
    // The one this build installs into is known to every copy, whatever the prefix.
    QCOMPARE(Iniplaats::Programmamappen().value(0), QStringLiteral(KLOK_TEST_PROGRAMMAMAP));
    QVERIFY(Iniplaats::IsGeinstalleerd(map));
    QVERIFY(!Iniplaats::IsGeinstalleerd(tmp.path()));
    const QString eigen = tmp.filePath(u"programma"_s);
    QVERIFY(schrijfRauw(eigen + u"/klok.ini"_s, "[Algemeen]\r\nTijd01=45\r\n"));
    const QString systeem = tmp.filePath(u"xdg/klok/klok.ini"_s);
    QVERIFY(schrijfRauw(systeem, "[Algemeen]\r\nTijd01=20\r\n"));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(tmp.filePath(u"thuis"_s)));
    qputenv("XDG_CONFIG_DIRS", QFile::encodeName(tmp.filePath(u"xdg"_s)));

    // 0: as expected; 1: root could not write the folder after all; 2: the wrong files.
    const int uitkomst = Naamruimte::Draai(
        [&] { return Naamruimte::Bind(eigen, map); },
        [&] {
            if (!Iniplaats::KanSchrijven(map + u"/klok.ini"_s))
                return 1;
            const Iniplaats::Bestanden b = Iniplaats::Bepaal(map);
            return b.lezen == systeem && b.schrijven == tmp.filePath(u"thuis/klok/klok.ini"_s) ? 0
                                                                                               : 2;
        });
    if (uitkomst == Naamruimte::GeenNaamruimte)
        QSKIP("no user and mount namespace can be made here");
    QCOMPARE(uitkomst, 0);
#else
    QSKIP("the folder is bound over in a Linux namespace");
#endif
}

void TstIniplaats::geenGewoonBestand_data()
{
    QTest::addColumn<QString>("soort"); // see MaakBijzonder
    QTest::addColumn<bool>("link");     // klok.ini a symbolic link to it
    QTest::addColumn<bool>("eigen");    // the user's own klok.ini, not the one beside the program
    QTest::newRow("FIFO") << u"fifo"_s << false << false;
    QTest::newRow("link to a FIFO") << u"fifo"_s << true << false;
    QTest::newRow("folder") << u"map"_s << false << false;
    QTest::newRow("socket") << u"socket"_s << false << false;
    QTest::newRow("device") << u"apparaat"_s << false << false;
    QTest::newRow("link to a device") << u"apparaat"_s << true << false;
    QTest::newRow("the user's own a FIFO") << u"fifo"_s << false << true;
}

// A klok.ini that is no regular file is never opened in a way that waits, nor written,
// nor replaced; standard error says so, and the next place is used: the settings come
// from the system-wide default and go to the user's folder.
void TstIniplaats::geenGewoonBestand()
{
#ifdef Q_OS_UNIX
    QFETCH(QString, soort);
    QFETCH(bool, link);
    QFETCH(bool, eigen);
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    const QString programmamap = tmp.filePath(u"programma"_s);
    QVERIFY(QDir().mkpath(programmamap));
    const QString gebruiker = tmp.filePath(u"thuis/klok/klok.ini"_s);
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(tmp.filePath(u"thuis"_s)));
    qputenv("XDG_CONFIG_DIRS", QFile::encodeName(tmp.filePath(u"xdg"_s)));
    QVERIFY(schrijfRauw(tmp.filePath(u"xdg/klok/klok.ini"_s), "[Algemeen]\r\nTijd01=20\r\n"));

    const QString bestand = eigen ? gebruiker : programmamap + u"/klok.ini"_s;
    QVERIFY(QDir().mkpath(QFileInfo(bestand).absolutePath()));
    const QString bijzonder = link ? tmp.filePath(u"ding"_s) : bestand;
    if (!MaakBijzonder(soort, bijzonder))
        QSKIP("cannot make one here (a device needs root)");
    if (link)
        QVERIFY(QFile::link(bijzonder, bestand));
    const mode_t soortVoor = Soort(bijzonder);

    Waakhond hond(bijzonder);
    Stderrvanger fouten;
    // With the user's own klok.ini, the program's folder takes no file.
    Basrhrklok::ZetIniplaats([&] {
        return Iniplaats::Bepaal(programmamap, [&](const QString &pad) {
            return !eigen && Iniplaats::KanSchrijven(pad);
        });
    });
    QCOMPARE(LaadEnBewaar(u"99"_s), u"20"_s);
    QVERIFY2(!hond.Vrijgemaakt(), "opening the FIFO waited");

    QCOMPARE(Soort(bijzonder), soortVoor);
    if (link)
        QCOMPARE(Soort(bestand), mode_t(S_IFLNK));
    const QByteArray tekst = fouten.Tekst();
    const QByteArray naam = QFile::encodeName(bestand);
    QVERIFY2(tekst.contains("klok: " + naam + " is not a regular file; it is left alone\n"),
             tekst.constData());
    if (eigen) {
        QVERIFY2(tekst.contains("klok: cannot write " + naam + ": not a regular file\n"),
                 tekst.constData());
    } else {
        QCOMPARE(IniTekst::Lees(IniTekst::LeesBestand(gebruiker), "Algemeen", "Tijd01"),
                 std::optional<QByteArray>("99"));
        QCOMPARE(tekst.count('\n'), 1);
    }
#else
    QSKIP("FIFOs, sockets and devices are POSIX things");
#endif
}

void TstIniplaats::link_data()
{
    QTest::addColumn<bool>("doelAlleenLezen");
    QTest::addColumn<bool>("doelBestaat"); // a link to no file yet is written as a new one
    QTest::newRow("into a folder that can be written") << false << true;
    QTest::newRow("into a read-only folder") << true << true;
    QTest::newRow("to no file yet, in a folder that can be written") << false << false;
    QTest::newRow("to no file yet, in a read-only folder") << true << false;
}

// klok.ini beside the program a symbolic link into another folder: whether the program's
// folder takes the file is decided where the file would really be written. Into a
// writable folder the settings are saved through the link, which stays a link; else in
// the user's folder, the link's file untouched.
void TstIniplaats::link()
{
#ifdef Q_OS_LINUX
    QFETCH(bool, doelAlleenLezen);
    QFETCH(bool, doelBestaat);
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    const QString programmamap = tmp.filePath(u"programma"_s);
    const QString naast = programmamap + u"/klok.ini"_s;
    const QString doel = tmp.filePath(u"elders/klok.ini"_s);
    const QByteArray oud = "[Algemeen]\r\nTijd01=45\r\n";
    QVERIFY(QDir().mkpath(tmp.filePath(u"elders"_s)));
    if (doelBestaat)
        QVERIFY(schrijfRauw(doel, oud));
    QVERIFY(QDir().mkpath(programmamap));
    QVERIFY(QFile::link(u"../elders/klok.ini"_s, naast));
    const QString gebruiker = tmp.filePath(u"thuis/klok/klok.ini"_s);
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(tmp.filePath(u"thuis"_s)));
    qputenv("XDG_CONFIG_DIRS", QFile::encodeName(tmp.filePath(u"xdg"_s)));
    const QString schrijven = doelAlleenLezen ? gebruiker : naast;
    const QString lezen = doelBestaat ? naast : schrijven;

    // 0: as expected; 1: the wrong files; 2: the save failed; 3: the link is gone; 4: the
    // wrong file changed.
    const int uitkomst = Naamruimte::Draai(
        [&] { return !doelAlleenLezen || Naamruimte::AlleenLezen(tmp.filePath(u"elders"_s)); },
        [&] {
            const Iniplaats::Bestanden b = Iniplaats::Bepaal(programmamap);
            if (b.lezen != lezen || b.schrijven != schrijven)
                return 1;
            Bestand::MaakMap(QFileInfo(b.schrijven).absolutePath());
            const auto wijziging = [](const QByteArray &inhoud) {
                return IniTekst::Schrijf(inhoud, "Algemeen", "Tijd01", "99");
            };
            if (!IniTekst::WerkBij(b.schrijven, wijziging, b.lezen))
                return 2;
            if (Soort(naast) != S_IFLNK)
                return 3;
            const QByteArray nieuw = "[Algemeen]\r\nTijd01=99\r\n";
            const QByteArray inDoel = doelBestaat ? oud : QByteArray();
            const bool goed =
                doelAlleenLezen ? IniTekst::LeesBestand(doel) == inDoel &&
                                      IniTekst::LeesBestand(gebruiker) == nieuw
                                : IniTekst::LeesBestand(doel) == nieuw && !QFile::exists(gebruiker);
            return goed ? 0 : 4;
        });
    if (uitkomst == Naamruimte::GeenNaamruimte)
        QSKIP("no user and mount namespace can be made here");
    QCOMPARE(uitkomst, 0);
#else
    QSKIP("read-only mounts are made with Linux namespaces");
#endif
}

void TstIniplaats::gebruikersmap_data()
{
    // A null text leaves the variable unset; "~" in the folder stands for the home folder
    // in the password database.
    QTest::addColumn<QByteArray>("home");
    QTest::addColumn<QByteArray>("xdg");
    QTest::addColumn<QString>("map");
    const QByteArray geen;
    QTest::newRow("XDG_CONFIG_HOME") << "/thuis"_ba
                                     << "/elders/config"_ba << u"/elders/config/klok"_s;
    QTest::newRow("relative XDG_CONFIG_HOME") << "/thuis"_ba
                                              << "config"_ba << u"/thuis/.config/klok"_s;
    QTest::newRow("empty XDG_CONFIG_HOME") << "/thuis"_ba
                                           << ""_ba << u"/thuis/.config/klok"_s;
    QTest::newRow("HOME unset") << geen << geen << u"~/.config/klok"_s;
    QTest::newRow("relative HOME") << "thuis"_ba << geen << u"~/.config/klok"_s;
    QTest::newRow("empty HOME, relative XDG_CONFIG_HOME") << ""_ba
                                                          << "config"_ba << u"~/.config/klok"_s;
}

void TstIniplaats::gebruikersmap()
{
#ifdef Q_OS_UNIX
    QFETCH(QByteArray, home);
    QFETCH(QByteArray, xdg);
    QFETCH(QString, map);
    const passwd *gebruiker = ::getpwuid(::geteuid());
    QVERIFY(gebruiker && gebruiker->pw_dir && gebruiker->pw_dir[0] == '/');
    map.replace(u'~', QFile::decodeName(gebruiker->pw_dir));
    for (const auto &[naam, waarde] :
         {std::pair{"HOME", home}, std::pair{"XDG_CONFIG_HOME", xdg}}) {
        if (waarde.isNull())
            qunsetenv(naam);
        else
            qputenv(naam, waarde);
    }
    QCOMPARE(Iniplaats::Gebruikersmap(), QDir::cleanPath(map));
#else
    QSKIP("the XDG folders are Linux's");
#endif
}

void TstIniplaats::systeembestanden_data()
{
    QTest::addColumn<QByteArray>("mappen"); // XDG_CONFIG_DIRS; null: unset
    QTest::addColumn<QStringList>("bestanden");
    const QString standaard = u"/etc/xdg/klok/klok.ini"_s;
    QTest::newRow("two folders") << "/a:/b"_ba
                                 << QStringList{u"/a/klok/klok.ini"_s, u"/b/klok/klok.ini"_s};
    QTest::newRow("relative ones left out")
        << "etc:/a::./b"_ba << QStringList{u"/a/klok/klok.ini"_s};
    QTest::newRow("unset") << QByteArray() << QStringList{standaard};
    QTest::newRow("only relative ones") << "etc/xdg"_ba << QStringList{standaard};
}

void TstIniplaats::systeembestanden()
{
#ifdef Q_OS_UNIX
    QFETCH(QByteArray, mappen);
    QFETCH(QStringList, bestanden);
    if (mappen.isNull())
        qunsetenv("XDG_CONFIG_DIRS");
    else
        qputenv("XDG_CONFIG_DIRS", mappen);
    QCOMPARE(Iniplaats::Systeembestanden(), bestanden);
#else
    QSKIP("the XDG folders are Linux's");
#endif
}

QTEST_MAIN(TstIniplaats)
#include "tst_iniplaats.moc"
