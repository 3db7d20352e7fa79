// Where klok.ini is read and written. Each case starts from some of four files (beside the
// program, the user's own, two system-wide defaults), loads the settings into a window,
// changes the round time, closes the window and loads the settings again.

#include "NepTijdbron.h"
#include "NepToongever.h"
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

#include <functional>
#include <map>

#ifdef Q_OS_LINUX
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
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

// Runs f in a child process in which the folder is a read-only mount, made in a user and
// mount namespace of its own, so that not even root can write there. The child's exit
// status, or 77 where such namespaces cannot be made.
#ifdef Q_OS_LINUX
int InAlleenLezen(const QString &map, const std::function<int()> &f)
{
    const std::string uid = "0 " + std::to_string(geteuid()) + " 1";
    const std::string gid = "0 " + std::to_string(getegid()) + " 1";
    const QByteArray pad = QFile::encodeName(map);
    std::fflush(nullptr);
    const pid_t kind = fork();
    if (kind < 0)
        return 77;
    if (kind == 0) {
        const auto schrijf = [](const char *bestand, const std::string &tekst) {
            const int fd = open(bestand, O_WRONLY);
            const bool gelukt =
                fd >= 0 && write(fd, tekst.data(), tekst.size()) == ssize_t(tekst.size());
            if (fd >= 0)
                close(fd);
            return gelukt;
        };
        if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0 || !schrijf("/proc/self/setgroups", "deny") ||
            !schrijf("/proc/self/uid_map", uid) || !schrijf("/proc/self/gid_map", gid) ||
            mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount(pad.constData(), pad.constData(), nullptr, MS_BIND, nullptr) != 0 ||
            mount(nullptr, pad.constData(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) !=
                0)
            _exit(77);
        _exit(f());
    }
    int status = 0;
    if (waitpid(kind, &status, 0) != kind || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}
#endif

} // namespace

class TstIniplaats : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanup();
    void plaats_data();
    void plaats();
    void kanSchrijven_data();
    void kanSchrijven();
    void alleenLezenBestandssysteem();
};

void TstIniplaats::cleanup()
{
    Basrhrklok::ZetIniMap(QString());
    qunsetenv("XDG_CONFIG_HOME");
    qunsetenv("XDG_CONFIG_DIRS");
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
    const int uitkomst = InAlleenLezen(programmamap, [&] {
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
    if (uitkomst == 77)
        QSKIP("no user and mount namespace can be made here");
    QCOMPARE(uitkomst, 0);
    // Outside the child the folder was writable all along.
    QVERIFY(Iniplaats::KanSchrijven(programmamap + u"/klok.ini"_s));
#else
    QSKIP("read-only mounts are made with Linux namespaces");
#endif
}

QTEST_MAIN(TstIniplaats)
#include "tst_iniplaats.moc"
