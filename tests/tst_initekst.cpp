/*
 * Checks ini handling in three layers: text in memory, whole files on disk, and the Basrhrklok
 * calls that join the two for QString values. The text functions take bytes and return a result or
 * new bytes, so a test of several writes feeds each result into the next. Listed cases fix the
 * exact output, and two random tests check rules that must hold for whatever input they build. The
 * file cases work in a temporary folder of their own and put back the rights they take away before
 * they check anything. Basrhrklok keeps the value read and the folder in static state, so the
 * cases that use it set that state first.
 */
#include "store/Basrhrklok.h"
#include "store/IniTekst.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>

#include <cstdio>

#ifdef Q_OS_UNIX
#include "Stderrvanger.h"

#include <unistd.h>
#endif
#ifdef Q_OS_LINUX
#include "Naamruimte.h"
#endif

using namespace Qt::StringLiterals;

namespace
{

QByteArray herhaal(char c, qsizetype n)
{
    // QByteArray takes the count first and the byte second, the other way round from this helper.
    return QByteArray(n, c);
}

// Runs f with standard error going into a file, and returns what was written there.
template <typename F> QByteArray vangStderr(F f)
{
#ifdef Q_OS_UNIX
    // The temporary file removes itself when vang goes out of scope, after its text has been
    // copied into the return value.
    QTemporaryFile vang;
    if (!vang.open())
        return "<could not open capture file>";
    // Text still in the stdio buffer belongs to the real standard error; without this flush it
    // would end up in the capture.
    std::fflush(stderr);
    // dup2 closes descriptor 2 before it reuses the number, so a second descriptor has to keep the
    // real standard error open.
    const int oud = dup(2);
    dup2(vang.handle(), 2);
    f();
    // Whatever f left in the buffer must reach the file before descriptor 2 points elsewhere
    // again.
    std::fflush(stderr);
    dup2(oud, 2);
    close(oud);
    // Descriptor 2 shared its file offset with the handle of vang, so the position is now at the
    // end of what f wrote; reading from there would give nothing.
    vang.seek(0);
    return vang.readAll();
#else
    // f still runs for its effects, but the result is empty, so a test that expects text must skip
    // itself on such a platform.
    f();
    return {};
#endif
}

// Root passes the permission checks on files and folders, so tests that lock something with
// permission bits ask this first and skip.
bool isRoot()
{
#ifdef Q_OS_UNIX
    return geteuid() == 0;
#else
    return false;
#endif
}

// Replaces what the file held, but does not make a missing folder. A short write counts as
// failure, and the file is closed on return, so the caller can read it back at once.
bool schrijfRauw(const QString &pad, const QByteArray &inhoud)
{
    QFile f(pad);
    return f.open(QIODevice::WriteOnly) && f.write(inhoud) == inhoud.size();
}

// QFile::permissions also reports the rights of the current user in separate User bits. This mask
// drops them, so a result can be compared with a set of owner, group and other bits.
constexpr QFileDevice::Permissions RechtBits =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
    QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
    QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;

} // namespace

// Qt Test runs the private slots in the order declared here. A slot whose name ends in _data is no
// test itself: it fills the table, and the slot without the suffix runs once for each row.
class TstIniTekst : public QObject
{
    Q_OBJECT

private slots:
    void lees_data();
    void lees();
    void schrijf_data();
    void schrijf();
    void heenEnTerug_data();
    void heenEnTerug();
    void willekeurigeInvoer();
    void inEenPas_data();
    void inEenPas();
    void inEenPasWillekeurig();
    void binaireBytesBlijven();
    void grootBestand();

    void schrijfBestandVervangtHeel();
    void schrijfBestandBehoudtRechten();
    void schrijfBestandMapIsGewoonBestand();
    void schrijfBestandZonderSchrijfrecht_data();
    void schrijfBestandZonderSchrijfrecht();
    void schrijfBestandVolleSchijf_data();
    void schrijfBestandVolleSchijf();
    void leesBestandOntbreekt();
    void schrijfIniMeldtFoutOpStderr();
    void schrijfIniRaaktOnleesbaarBestandNietAan();
    void leesIniZonderWaarde_data();
    void leesIniZonderWaarde();
    void leesIniEnSchrijfIniLatin1();
    void iniPad();
};

// Each row gives the text, the section and key asked for, whether a value must be found, and that
// value. Where nothing is to be found the last column is only a filler and is not compared.
void TstIniTekst::lees_data()
{
    QTest::addColumn<QByteArray>("inhoud");
    QTest::addColumn<QByteArray>("sectie");
    QTest::addColumn<QByteArray>("sleutel");
    QTest::addColumn<bool>("gevonden");
    QTest::addColumn<QByteArray>("waarde");

    QTest::newRow("hoofdletters maken niet uit") << "[Klok]\r\nRondetijd=5\r\n"_ba
                                                 << "kLOK"_ba
                                                 << "RONDETIJD"_ba << true << "5"_ba;
    // Blanks and tabs go from around the section name, the key and the value, but the blank inside
    // "5 min" stays.
    QTest::newRow("blanks en tabs om namen en waarde")
        << " \t[ Klok \t]\r\n\t Rondetijd \t= \t 5 min \t\r\n"_ba
        << "Klok"_ba
        << "Rondetijd"_ba << true << "5 min"_ba;
    // The names the caller passes are trimmed as well, not only those in the text.
    QTest::newRow("aanroeper met blanks om de namen") << "[Klok]\r\nk=1\r\n"_ba
                                                      << " Klok "_ba
                                                      << "\tk"_ba << true << "1"_ba;
    QTest::newRow("alleen LF") << "[Klok]\nRondetijd=5\nToon=1\n"_ba
                               << "Klok"_ba
                               << "Toon"_ba << true << "1"_ba;
    QTest::newRow("CRLF en LF door elkaar") << "[Klok]\nA=1\r\nB=2\nC=3\r\n"_ba
                                            << "Klok"_ba
                                            << "A"_ba << true << "1"_ba;
    QTest::newRow("geen regeleinde aan het eind") << "[Klok]\r\nRondetijd=5"_ba
                                                  << "Klok"_ba
                                                  << "Rondetijd"_ba << true << "5"_ba;
    // A CR at the very end with no LF after it still belongs to the line ending, so the value is
    // "5" and not "5\r".
    QTest::newRow("losse CR aan het eind") << "[Klok]\r\nRondetijd=5\r"_ba
                                           << "Klok"_ba
                                           << "Rondetijd"_ba << true << "5"_ba;
    QTest::newRow("sleutel in een andere sectie")
        << "[Ander]\r\nRondetijd=5\r\n[Klok]\r\nToon=1\r\n"_ba
        << "Klok"_ba
        << "Rondetijd"_ba << false << QByteArray();
    // Keys above the first header belong to no section, so no section name finds them.
    QTest::newRow("sleutel voor de eerste kop") << "Rondetijd=5\r\n[Klok]\r\nToon=1\r\n"_ba
                                                << "Klok"_ba
                                                << "Rondetijd"_ba << false << QByteArray();
    QTest::newRow("sectie ontbreekt") << "[Ander]\r\nk=1\r\n"_ba
                                      << "Klok"_ba
                                      << "k"_ba << false << QByteArray();
    QTest::newRow("leeg bestand") << QByteArray() << "Klok"_ba
                                  << "k"_ba << false << QByteArray();
    QTest::newRow("eerste sleutel wint") << "[Klok]\r\nk=1\r\nK=2\r\n"_ba
                                         << "Klok"_ba
                                         << "k"_ba << true << "1"_ba;
    QTest::newRow("eerste sectie wint") << "[Klok]\r\nk=1\r\n[Ander]\r\n[klok]\r\nk=2\r\nj=3\r\n"_ba
                                        << "Klok"_ba
                                        << "k"_ba << true << "1"_ba;
    // Same text as the row before, other key. The search ends with the first block named Klok,
    // which holds only k, so j=3 in the second block is not found.
    QTest::newRow("tweede blok van een sectie telt niet")
        << "[Klok]\r\nk=1\r\n[Ander]\r\n[klok]\r\nk=2\r\nj=3\r\n"_ba
        << "Klok"_ba
        << "j"_ba << false << QByteArray();
    // Without a closing bracket the rest of the line is the section name.
    QTest::newRow("kop zonder ] opent een sectie") << "[Klok\r\nk=1\r\n"_ba
                                                   << "Klok"_ba
                                                   << "k"_ba << true << "1"_ba;
    // The unclosed line still ends Klok, so k=1 belongs to Ander.
    QTest::newRow("kop zonder ] sluit de vorige sectie") << "[Klok]\r\n[Ander\r\nk=1\r\n"_ba
                                                         << "Klok"_ba
                                                         << "k"_ba << false << QByteArray();
    QTest::newRow("tekst na ] van een kop") << "[Klok] ; hier\r\nk=1\r\n"_ba
                                            << "Klok"_ba
                                            << "k"_ba << true << "1"_ba;
    // An empty section name is a name like any other: it matches the header [] and gives 2, not
    // the 1 from Klok.
    QTest::newRow("lege sectienaam") << "[Klok]\r\nk=1\r\n[]\r\nk=2\r\n"_ba
                                     << ""_ba
                                     << "k"_ba << true << "2"_ba;
    QTest::newRow("opmerking is geen sleutel") << "[Klok]\r\n; k=oud\r\nk=nieuw\r\n"_ba
                                               << "Klok"_ba
                                               << "k"_ba << true << "nieuw"_ba;
    QTest::newRow("alleen een opmerking") << "[Klok]\r\n;k=oud\r\n"_ba
                                          << "Klok"_ba
                                          << "k"_ba << false << QByteArray();
    // A line with no = is passed over and does not count as a key with an empty value; the search
    // goes on to k=2.
    QTest::newRow("regel zonder = telt niet") << "[Klok]\r\nk\r\nk=2\r\n"_ba
                                              << "Klok"_ba
                                              << "k"_ba << true << "2"_ba;
    QTest::newRow("= vooraan op de regel") << "[Klok]\r\n=x\r\nk=1\r\n"_ba
                                           << "Klok"_ba
                                           << "k"_ba << true << "1"_ba;
    // The line splits at its first =, and later ones are part of the value.
    QTest::newRow("= in de waarde") << "[Klok]\r\nk = a=b \r\n"_ba
                                    << "Klok"_ba
                                    << "k"_ba << true << "a=b"_ba;
    // An empty value differs from a missing key: the optional holds an empty array here, where a
    // missing key gives no value at all.
    QTest::newRow("lege waarde is gevonden") << "[Klok]\r\nk=\r\n"_ba
                                             << "Klok"_ba
                                             << "k"_ba << true << ""_ba;
    // A bracket opens a section only when it is the first thing on the line after blanks.
    QTest::newRow("[ in een waarde is geen kop") << "[Klok]\r\nk = [x]\r\nj=2\r\n"_ba
                                                 << "Klok"_ba
                                                 << "j"_ba << true << "2"_ba;
    // The three bytes of a UTF-8 byte order mark stand before the bracket; unless they are passed
    // over, the first line would not be seen as a header.
    QTest::newRow("byte order mark voor de eerste kop") << "\xef\xbb\xbf[Klok]\r\nk=1\r\n"_ba
                                                        << "Klok"_ba
                                                        << "k"_ba << true << "1"_ba;
    // Bytes D6 and F6 are the upper and lower case of one letter in Latin-1. Case is ignored for
    // ASCII letters only, so these two names differ.
    QTest::newRow("hoge bytes alleen gelijk als ze gelijk zijn") << "[Kl\xd6k]\r\nk=1\r\n"_ba
                                                                 << "kl\xf6k"_ba
                                                                 << "k"_ba << false << QByteArray();
    // A longer value is cut, not refused: of the 300 bytes the first MaxWaarde come back.
    QTest::newRow("waarde langer dan het maximum")
        << "[Klok]\r\nk=" + herhaal('x', 300) + "\r\n"
        << "Klok"_ba
        << "k"_ba << true << herhaal('x', IniTekst::MaxWaarde);
    QTest::newRow("waarde precies het maximum")
        << "[Klok]\r\nk=" + herhaal('y', IniTekst::MaxWaarde) + "\r\n"
        << "Klok"_ba
        << "k"_ba << true << herhaal('y', IniTekst::MaxWaarde);
    // The blanks must be trimmed before the value is cut. Cutting first would count the three
    // leading blanks and lose the last three z's.
    QTest::newRow("blanks tellen niet mee voor het maximum")
        << "[Klok]\r\nk=   " + herhaal('z', IniTekst::MaxWaarde) + "   \r\n"
        << "Klok"_ba
        << "k"_ba << true << herhaal('z', IniTekst::MaxWaarde);
}

void TstIniTekst::lees()
{
    QFETCH(QByteArray, inhoud);
    QFETCH(QByteArray, sectie);
    QFETCH(QByteArray, sleutel);
    QFETCH(bool, gevonden);
    QFETCH(QByteArray, waarde);

    const std::optional<QByteArray> gelezen = IniTekst::Lees(inhoud, sectie, sleutel);
    QCOMPARE(gelezen.has_value(), gevonden);
    // Reading through an empty optional is undefined, so the value is looked at only when there is
    // one. A failed check above has already left the function.
    if (gevonden)
        QCOMPARE(*gelezen, waarde);
}

// Each row states the whole text after the write, so a change to a neighbouring line, a line
// ending or a blank line fails as well as a wrong value.
void TstIniTekst::schrijf_data()
{
    QTest::addColumn<QByteArray>("inhoud");
    QTest::addColumn<QByteArray>("sectie");
    QTest::addColumn<QByteArray>("sleutel");
    QTest::addColumn<QByteArray>("waarde");
    QTest::addColumn<QByteArray>("verwacht");

    // The line is written anew with the caller's spelling and no blanks: "  rondetijd = 5 "
    // becomes "Rondetijd=9". The header keeps its own spelling, and the same key under Ander keeps
    // its 7.
    QTest::newRow("vervangen ter plekke")
        << "; kop\r\n[Klok]\r\nA=1\r\n  rondetijd = 5 \r\nB=2\r\n\r\n[Ander]\r\nrondetijd=7\r\n"_ba
        << "klok"_ba
        << "Rondetijd"_ba
        << "9"_ba
        << "; kop\r\n[Klok]\r\nA=1\r\nRondetijd=9\r\nB=2\r\n\r\n[Ander]\r\nrondetijd=7\r\n"_ba;
    // The line written ends in CRLF whatever the file uses, while the other lines keep their LF.
    QTest::newRow("vervangen: alleen de eigen regel krijgt CRLF") << "[Klok]\nA=1\nk=5\nB=2\n"_ba
                                                                  << "Klok"_ba
                                                                  << "k"_ba
                                                                  << "9"_ba
                                                                  << "[Klok]\nA=1\nk=9\r\nB=2\n"_ba;
    QTest::newRow("vervangen: laatste regel zonder regeleinde") << "[Klok]\r\nk=5"_ba
                                                                << "Klok"_ba
                                                                << "k"_ba
                                                                << "9"_ba
                                                                << "[Klok]\r\nk=9\r\n"_ba;
    // Reading takes the first of two equal keys, so the write has to change that one; changing the
    // second would leave the old value in force.
    QTest::newRow("vervangen: eerste van twee gelijke sleutels") << "[Klok]\r\nk=1\r\nk=2\r\n"_ba
                                                                 << "Klok"_ba
                                                                 << "k"_ba
                                                                 << "9"_ba
                                                                 << "[Klok]\r\nk=9\r\nk=2\r\n"_ba;
    // A new key goes below the last line of the section that is not blank. A line with only a
    // blank and a tab counts as blank, so both stay between the sections.
    QTest::newRow("toevoegen tussen secties, blanco regels blijven erna")
        << "[Klok]\r\nA=1\r\n\r\n \t\r\n[Ander]\r\nB=2\r\n"_ba
        << "Klok"_ba
        << "k"_ba
        << "9"_ba
        << "[Klok]\r\nA=1\r\nk=9\r\n\r\n \t\r\n[Ander]\r\nB=2\r\n"_ba;
    // A comment line counts as content, so the key goes below it.
    QTest::newRow("toevoegen na een opmerking in de sectie")
        << "[Klok]\r\nA=1\r\n; einde\r\n\r\n[Ander]"_ba
        << "Klok"_ba
        << "k"_ba
        << "9"_ba
        << "[Klok]\r\nA=1\r\n; einde\r\nk=9\r\n\r\n[Ander]"_ba;
    QTest::newRow("toevoegen aan een lege sectie") << "[Klok]\r\n\r\n[Ander]\r\n"_ba
                                                   << "Klok"_ba
                                                   << "k"_ba
                                                   << "9"_ba
                                                   << "[Klok]\r\nk=9\r\n\r\n[Ander]\r\n"_ba;
    // The unended last line gets its line ending first; otherwise the new key would be glued to
    // the value, as in A=1k=9.
    QTest::newRow("toevoegen aan sectie zonder regeleinde aan het eind")
        << "[Klok]\r\nA=1"_ba
        << "Klok"_ba
        << "k"_ba
        << "9"_ba
        << "[Klok]\r\nA=1\r\nk=9\r\n"_ba;
    // Only the LF is missing here, so it is added to the CR that is there already; adding a full
    // CRLF would give two CRs.
    QTest::newRow("toevoegen aan sectie die op een losse CR eindigt")
        << "[Klok]\r\nA=1\r"_ba
        << "Klok"_ba
        << "k"_ba
        << "9"_ba
        << "[Klok]\r\nA=1\r\nk=9\r\n"_ba;
    QTest::newRow("toevoegen aan LF-bestand") << "[Klok]\nA=1\n\n"_ba
                                              << "Klok"_ba
                                              << "k"_ba
                                              << "9"_ba
                                              << "[Klok]\nA=1\nk=9\r\n\n"_ba;
    QTest::newRow("toevoegen onder kop zonder ]") << "[Klok\r\nA=1\r\n[Ander]\r\n"_ba
                                                  << "Klok"_ba
                                                  << "k"_ba
                                                  << "9"_ba
                                                  << "[Klok\r\nA=1\r\nk=9\r\n[Ander]\r\n"_ba;
    // A read looks no further than the first block, so the key must be added there to be found.
    // The k=5 in the second block is left as it is.
    QTest::newRow("toevoegen aan het eerste blok als de sleutel pas in het tweede staat")
        << "[Klok]\r\nA=1\r\n[Ander]\r\n[KLOK]\r\nk=5\r\n"_ba
        << "Klok"_ba
        << "k"_ba
        << "9"_ba
        << "[Klok]\r\nA=1\r\nk=9\r\n[Ander]\r\n[KLOK]\r\nk=5\r\n"_ba;
    QTest::newRow("byte order mark blijft bij vervangen") << "\xef\xbb\xbf[Klok]\r\nk=5\r\n"_ba
                                                          << "Klok"_ba
                                                          << "k"_ba
                                                          << "9"_ba
                                                          << "\xef\xbb\xbf[Klok]\r\nk=9\r\n"_ba;
    QTest::newRow("byte order mark blijft bij toevoegen") << "\xef\xbb\xbf[Klok]\nA=1\n"_ba
                                                          << "Klok"_ba
                                                          << "k"_ba
                                                          << "9"_ba
                                                          << "\xef\xbb\xbf[Klok]\nA=1\nk=9\r\n"_ba;
    // A new section goes at the very end, after the blank lines, unlike a new key, which goes
    // before them. No blank line is added to set it apart.
    QTest::newRow("nieuwe sectie aan het eind") << "[Ander]\r\nB=2\r\n\r\n"_ba
                                                << "Klok"_ba
                                                << "k"_ba
                                                << "9"_ba
                                                << "[Ander]\r\nB=2\r\n\r\n[Klok]\r\nk=9\r\n"_ba;
    QTest::newRow("nieuwe sectie, bestand zonder regeleinde aan het eind")
        << "[Ander]\r\nB=2"_ba
        << "Klok"_ba
        << "k"_ba
        << "9"_ba
        << "[Ander]\r\nB=2\r\n[Klok]\r\nk=9\r\n"_ba;
    QTest::newRow("nieuwe sectie, LF-bestand") << "[Ander]\nB=2\n"_ba
                                               << "Klok"_ba
                                               << "k"_ba
                                               << "9"_ba
                                               << "[Ander]\nB=2\n[Klok]\r\nk=9\r\n"_ba;
    QTest::newRow("nieuwe sectie, bestand eindigt op losse CR") << "B=2\r"_ba
                                                                << "Klok"_ba
                                                                << "k"_ba
                                                                << "9"_ba
                                                                << "B=2\r\n[Klok]\r\nk=9\r\n"_ba;
    // Empty text gives just the header and the key, with no line ending in front.
    QTest::newRow("nieuw bestand") << QByteArray() << "Klok"_ba
                                   << "Rondetijd"_ba
                                   << "5"_ba
                                   << "[Klok]\r\nRondetijd=5\r\n"_ba;
    QTest::newRow("lege waarde") << "[Klok]\r\nk=5\r\n"_ba
                                 << "Klok"_ba
                                 << "k"_ba
                                 << ""_ba
                                 << "[Klok]\r\nk=\r\n"_ba;
    // Only the 9 before the line break is written. Written whole, this value would add a section
    // Boos with a key of its own.
    QTest::newRow("waarde stopt bij een regeleinde") << "[Klok]\r\nk=5\r\n"_ba
                                                     << "Klok"_ba
                                                     << "k"_ba
                                                     << "9\r\n[Boos]\nx=1"_ba
                                                     << "[Klok]\r\nk=9\r\n"_ba;
}

void TstIniTekst::schrijf()
{
    QFETCH(QByteArray, inhoud);
    QFETCH(QByteArray, sectie);
    QFETCH(QByteArray, sleutel);
    QFETCH(QByteArray, waarde);
    QFETCH(QByteArray, verwacht);

    QCOMPARE(IniTekst::Schrijf(inhoud, sectie, sleutel, waarde), verwacht);
}

void TstIniTekst::heenEnTerug_data()
{
    QTest::addColumn<QByteArray>("inhoud");

    QTest::newRow("leeg") << QByteArray();
    QTest::newRow("andere secties")
        << "; instellingen\r\n[Ander]\r\nx=1\r\n\r\n[Nog een]\r\ny=2"_ba;
    QTest::newRow("al aanwezig, LF") << "[klok]\nrondetijd=3\ntoon=0\n[kleuren]\nronde=255\n"_ba;
    // Hardly a valid line in it, with a NUL in the middle that the _ba literal keeps. The unclosed
    // "[klok" still opens the section that the writes look for.
    QTest::newRow("rommel") << "=\r\n[\r\n]\r\n[]\r\n\0\xff\r\n[klok\n=x\r\r\n"_ba;
}

// Every write reads back as written, and leaves the keys it did not touch as they were.
void TstIniTekst::heenEnTerug()
{
    QFETCH(QByteArray, inhoud);

    // Only one row has this key; in the others it is absent before the writes and must still be
    // absent after them.
    const std::optional<QByteArray> andereVoor = IniTekst::Lees(inhoud, "Ander", "x");

    // Four writes, each on the result of the one before: a first key, a key in another section, a
    // second key back in the first section, and a new value for the first key. The names change
    // case along the way and must still mean the same section and key.
    QByteArray bestand = IniTekst::Schrijf(inhoud, "Klok", "Rondetijd", "5");
    bestand = IniTekst::Schrijf(bestand, "Kleuren", "Ronde", "65280");
    bestand = IniTekst::Schrijf(bestand, "KLOK", "Toon", "1");
    bestand = IniTekst::Schrijf(bestand, "klok", "rondetijd", "7");

    QCOMPARE(IniTekst::Lees(bestand, "Klok", "Rondetijd"), std::optional<QByteArray>("7"));
    QCOMPARE(IniTekst::Lees(bestand, "Kleuren", "Ronde"), std::optional<QByteArray>("65280"));
    QCOMPARE(IniTekst::Lees(bestand, "Klok", "Toon"), std::optional<QByteArray>("1"));
    QCOMPARE(IniTekst::Lees(bestand, "Ander", "x"), andereVoor);
    // Writing the same again changes nothing at all.
    QCOMPARE(IniTekst::Schrijf(bestand, "Klok", "Toon", "1"), bestand);
}

// Random files built from the bytes that matter to the format: whatever comes in, a write
// must read back, and must change one line at most, leaving the bytes around it alone.
void TstIniTekst::willekeurigeInvoer()
{
    // One byte per entry, so sizeof gives the number of letters to choose from, the NUL included.
    static const char letters[] = {'[', ']', '=', '\r', '\n', ' ',    '\t',
                                   'a', 'A', 'k', ';',  '\0', '\xff', '\x80'};
    // The first three must be taken as the same section, after trimming and without regard to
    // case; the empty name matches a header [].
    static const QByteArray secties[] = {"a", "A", " a ", "", "k"};
    // The fixed seed gives the same files on every run, so a failure can be repeated.
    QRandomGenerator rng(20240611);

    for (int ronde = 0; ronde < 5000; ++ronde) {
        QByteArray inhoud;
        // Gives 0 to 59, so empty files come up too.
        const int lengte = int(rng.bounded(60));
        for (int i = 0; i < lengte; ++i)
            inhoud.append(letters[rng.bounded(int(sizeof letters))]);
        const QByteArray &sectie = secties[rng.bounded(int(std::size(secties)))];
        const QByteArray waarde = QByteArray::number(rng.bounded(1000));

        const QByteArray uit = IniTekst::Schrijf(inhoud, sectie, "k", waarde);
        // Written as k and read as K, so ignoring case is tested in each round.
        const std::optional<QByteArray> terug = IniTekst::Lees(uit, sectie, "K");
        if (!terug || *terug != waarde) {
            // Percent encoding makes control bytes readable in the log, which is printed before
            // QFAIL leaves the function.
            qWarning() << "input" << inhoud.toPercentEncoding() << "section" << sectie;
            QFAIL("a written value did not read back");
        }

        // Finds what changed by taking off the longest common start and then the longest common
        // end. From "[a]\nk=1\n" to "[a]\nk=25\r\n" the start is 6 bytes and the end 1, so "1"
        // went and "25\r" came.
        qsizetype voor = 0;
        const qsizetype kortste = qMin(inhoud.size(), uit.size());
        while (voor < kortste && inhoud[voor] == uit[voor])
            ++voor;
        qsizetype na = 0;
        // The end may not reach back into the common start, or in texts that repeat a byte the
        // same bytes would be counted twice.
        while (na < kortste - voor && inhoud[inhoud.size() - 1 - na] == uit[uit.size() - 1 - na])
            ++na;
        const QByteArray weg = inhoud.mid(voor, inhoud.size() - voor - na);
        const QByteArray erbij = uit.mid(voor, uit.size() - voor - na);
        // At most one line ending may go. The largest addition is a line ending, a header and the
        // key line: CRLF, two brackets, CRLF, "k=" and CRLF make 10 bytes besides the section name
        // and the value, so 12 is enough.
        if (weg.count('\n') > 1 || erbij.size() > sectie.size() + waarde.size() + 12) {
            qWarning() << "input" << inhoud.toPercentEncoding() << "output"
                       << uit.toPercentEncoding();
            QFAIL("a write changed more than its own line");
        }
    }
}

// Writing several keys in one pass gives the same file as writing them one by one, and
// reading several the same values as reading each; odd names included, which the one
// pass leaves to the writes one by one.
void TstIniTekst::inEenPas_data()
{
    QTest::addColumn<QByteArray>("inhoud");
    QTest::addColumn<QByteArray>("sectie");
    QTest::addColumn<QByteArrayList>("sleutels"); // each written with the value "w" + index

    // Not in alphabetical order, so the keys that are missing must be added in the caller's order
    // to match the writes one by one.
    const QByteArrayList drie{"b", "a", "c"};
    QTest::newRow("no file") << QByteArray() << "S"_ba << drie;
    QTest::newRow("no section") << "[T]\r\nx=1"_ba
                                << "S"_ba << drie;
    QTest::newRow("all there, in another order") << "[S]\r\na=1\r\nc=3\r\nb=2\r\n[T]\r\na=9\r\n"_ba
                                                 << "s"_ba << drie;
    // The a=1 in the second block does not count: a must be added to the first block together with
    // b, while c is replaced where it stands.
    QTest::newRow("some there, the last line unended")
        << "[S]\r\n; x\r\nc=3\r\n\r\n[T]\r\n[S]\r\na=1"_ba
        << "S"_ba << drie;
    QTest::newRow("a key on the last line, unended") << "[S]\r\nx=0\r\na=1"_ba
                                                     << "S"_ba << drie;
    QTest::newRow("ending on a lone CR") << "[S]\nx=0\r"_ba
                                         << "S"_ba << drie;
    QTest::newRow("blank lines before the next section") << "[S]\r\nb=2\r\n\r\n \r\n[T]\r\n"_ba
                                                         << " S "_ba << drie;
    // a and A are one key, so the third value takes the place of the first on the same line, and x
    // is added below it.
    QTest::newRow("a key twice") << "[S]\r\na=1\r\n"_ba
                                 << "S"_ba << QByteArrayList{"a", "x", "A"};
    // A line splits at its first =, so the line written for "a=b" has the key a, and the write of
    // a that follows finds that line.
    QTest::newRow("a key that reads as another") << "[S]\r\n"_ba
                                                 << "S"_ba << QByteArrayList{"a=b", "a", "x"};
    // A line that begins with a bracket is a header, so writing the first key ends section S
    // early, and the other two must still land above that line.
    QTest::newRow("a key that reads as a header") << "[S]\r\nx=1\r\n"_ba
                                                  << "S"_ba << QByteArrayList{"[T", "x", "y"};
    QTest::newRow("a section that reads as another") << QByteArray() << "S]x"_ba << drie;
    QTest::newRow("a byte order mark") << "\xEF\xBB\xBF[S]\r\nc=1"_ba
                                       << "S"_ba << drie;
}

void TstIniTekst::inEenPas()
{
    QFETCH(QByteArray, inhoud);
    QFETCH(QByteArray, sectie);
    QFETCH(QByteArrayList, sleutels);

    std::vector<QByteArray> waarden;
    std::vector<IniTekst::Paar> paren;
    QByteArray eenVoorEen = inhoud;
    for (const QByteArray &sleutel : sleutels) {
        // The value takes the number of entries so far: w0, w1, w2. As they all differ, a value
        // given to the wrong key shows.
        waarden.push_back("w" + QByteArray::number(qsizetype(waarden.size())));
        eenVoorEen = IniTekst::Schrijf(eenVoorEen, sectie, sleutel, waarden.back());
    }
    // Filled in a loop of its own, when waarden no longer grows, so that nothing in a pair can
    // refer to an element that has since moved.
    for (size_t i = 0; i < waarden.size(); ++i)
        paren.push_back({sleutels[qsizetype(i)], waarden[i]});
    // Starts from the untouched text, not from the result of the writes one by one.
    const QByteArray samen = IniTekst::SchrijfAlle(inhoud, sectie, paren);
    QCOMPARE(samen, eenVoorEen);

    // Views onto the bytes in sleutels, which must therefore stay alive and unchanged while namen
    // is in use.
    std::vector<QByteArrayView> namen(sleutels.begin(), sleutels.end());
    // Reading the text before the write covers keys that are missing, and the text after it covers
    // those just written. Results come in the order of the names, one for each.
    for (const QByteArray &bestand : {inhoud, samen}) {
        const auto gelezen = IniTekst::LeesAlle(bestand, sectie, namen);
        QCOMPARE(gelezen.size(), namen.size());
        for (size_t i = 0; i < namen.size(); ++i)
            QCOMPARE(gelezen[i], IniTekst::Lees(bestand, sectie, namen[i]));
    }
}

// The same on random files and random names built from the bytes that matter.
void TstIniTekst::inEenPasWillekeurig()
{
    static const char letters[] = {'[',  ']', '=', '\r', '\n', ' ',
                                   '\t', 'a', 'A', 'k',  ';',  '\xff'};
    // Used for sections and keys alike. Some are the same name in another spelling; others hold a
    // bracket, an = or a CR, so that what is written may read back as something else.
    static const QByteArray namen[] = {"a", "A", " a ", "", "k", "K", "a=k", "[a", "k]", "\ra"};
    QRandomGenerator rng(20250601);

    for (int ronde = 0; ronde < 5000; ++ronde) {
        QByteArray inhoud;
        const int lengte = int(rng.bounded(60));
        for (int i = 0; i < lengte; ++i)
            inhoud.append(letters[rng.bounded(int(sizeof letters))]);
        const QByteArray &sectie = namen[rng.bounded(int(std::size(namen)))];
        std::vector<QByteArray> sleutels, waarden;
        // Gives 0 to 4 keys. With none, the one pass must return the text unchanged, since
        // eenVoorEen is then still the input.
        const int aantal = int(rng.bounded(5));
        for (int i = 0; i < aantal; ++i) {
            sleutels.push_back(namen[rng.bounded(int(std::size(namen)))]);
            waarden.push_back(QByteArray::number(rng.bounded(1000)));
        }
        std::vector<IniTekst::Paar> paren;
        QByteArray eenVoorEen = inhoud;
        for (int i = 0; i < aantal; ++i) {
            paren.push_back({sleutels[size_t(i)], waarden[size_t(i)]});
            eenVoorEen =
                IniTekst::Schrijf(eenVoorEen, sectie, sleutels[size_t(i)], waarden[size_t(i)]);
        }
        const std::vector<QByteArrayView> gezocht(sleutels.begin(), sleutels.end());
        const auto gelezen = IniTekst::LeesAlle(inhoud, sectie, gezocht);
        bool gelijk = IniTekst::SchrijfAlle(inhoud, sectie, paren) == eenVoorEen;
        // Indexes the result by key number, which rests on one entry for each name; the listed
        // cases check that size.
        for (int i = 0; i < aantal; ++i)
            gelijk =
                gelijk && gelezen[size_t(i)] == IniTekst::Lees(inhoud, sectie, gezocht[size_t(i)]);
        if (!gelijk) {
            qWarning() << "input" << inhoud.toPercentEncoding() << "section"
                       << sectie.toPercentEncoding() << "keys" << sleutels;
            QFAIL("one pass and key by key differ");
        }
    }
}

void TstIniTekst::binaireBytesBlijven()
{
    QByteArray rommel;
    for (int i = 0; i < 256; ++i)
        rommel.append(char(i));
    rommel.append('\0');
    // The _ba literal knows its length, so the NULs inside it are added too; a plain C string
    // would end at the first one. The last byte is a line break, so the header that follows starts
    // a line.
    rommel.append("\n\0\0\r\n"_ba);
    const QByteArray voor = rommel + "[Klok]\r\nk=1\r\nj=\xe9\0\xfe\r\n"_ba + rommel;
    // Each rommel has four: one from the 256 byte values, one appended and two in the literal.
    // Twice that, plus the one in the value of j, makes 9.
    QCOMPARE(voor.count('\0'), 9); // the NULs really are in the input

    // A value ends at a line break, not at a NUL, so all three bytes of it must be written.
    const QByteArray na = IniTekst::Schrijf(voor, "Klok", "k", "a\0b"_ba);
    QCOMPARE(na, rommel + "[Klok]\r\nk=a\0b\r\nj=\xe9\0\xfe\r\n"_ba + rommel);
    QCOMPARE(IniTekst::Lees(na, "Klok", "k"), std::optional<QByteArray>("a\0b"_ba));
    QCOMPARE(IniTekst::Lees(na, "Klok", "j"), std::optional<QByteArray>("\xe9\0\xfe"_ba));
}

// Tens of megabytes must go in one pass; a rescan per line would not finish before the
// test's time limit.
void TstIniTekst::grootBestand()
{
    constexpr int aantal = 800000;
    QByteArray groot = "[Begin]\r\nk=1\r\n[Groot]\r\n"_ba;
    groot.reserve(aantal * 52);
    for (int i = 0; i < aantal; ++i) {
        const QByteArray n = QByteArray::number(i).rightJustified(7, '0');
        groot += "sleutel" + n + "=waarde met wat tekst erin, nummer " + n + "\r\n";
    }
    // Each line is 58 bytes, so 800000 of them come to about 46 million.
    QVERIFY(groot.size() > 30'000'000);

    // The last key there is, so the whole text has to be gone through before it is found.
    QCOMPARE(IniTekst::Lees(groot, "groot", "SLEUTEL0799999"),
             std::optional<QByteArray>("waarde met wat tekst erin, nummer 0799999"));
    // Numbers run to 0799999, so this one is missing, and only the end of the text can settle
    // that.
    QCOMPARE(IniTekst::Lees(groot, "Groot", "sleutel0800000"), std::nullopt);

    const QByteArray toegevoegd = IniTekst::Schrijf(groot, "Groot", "nieuw", "x");
    // "nieuw=x" and its CRLF are 9 bytes.
    QCOMPARE(toegevoegd.size(), groot.size() + 9);
    QVERIFY(toegevoegd.startsWith(groot));
    QVERIFY(toegevoegd.endsWith("\r\nnieuw=x\r\n"));

    const QByteArray oudeRegel = "sleutel0400000=waarde met wat tekst erin, nummer 0400000\r\n";
    const qsizetype plek = groot.indexOf(oudeRegel);
    QVERIFY(plek > 0);
    // A line in the middle gets shorter, so everything after it has to move up without a change.
    const QByteArray vervangen = IniTekst::Schrijf(groot, "Groot", "sleutel0400000", "ander");
    QCOMPARE(vervangen, groot.first(plek) + "sleutel0400000=ander\r\n" +
                            groot.sliced(plek + oudeRegel.size()));

    // One line of 20 MB without a line break anywhere.
    const QByteArray eenRegel = "[Klok]\r\nk=" + herhaal('y', 20'000'000);
    QCOMPARE(IniTekst::Lees(eenRegel, "Klok", "k"),
             std::optional<QByteArray>(herhaal('y', IniTekst::MaxWaarde)));
    // The maximum holds for what a read returns, not for what a write keeps: the 20 million bytes
    // come through whole when another key is added.
    QCOMPARE(IniTekst::Schrijf(eenRegel, "Klok", "j", "2"), eenRegel + "\r\nj=2\r\n");
}

void TstIniTekst::schrijfBestandVervangtHeel()
{
    QTemporaryDir map;
    QVERIFY(map.isValid());
    const QString pad = map.filePath(u"klok.ini"_s);

    const QByteArray eerst = "[Klok]\r\nk=1\r\n\0\xff"_ba;
    QString fout;
    // There is no file yet, so this save makes it; the next one replaces it.
    QVERIFY(IniTekst::SchrijfBestand(pad, eerst, &fout));
    QCOMPARE(IniTekst::LeesBestand(pad), eerst);

    // One byte shorter than the first text, 14 against 15, so a writer that did not cut off the
    // old end would leave a byte behind.
    const QByteArray daarna = "[Klok]\r\nk=22\r\n"_ba;
    QVERIFY(IniTekst::SchrijfBestand(pad, daarna, &fout));
    QCOMPARE(IniTekst::LeesBestand(pad), daarna);
    QVERIFY2(fout.isEmpty(), qPrintable(fout));

    // No temporary file is left beside it.
    QCOMPARE(QDir(map.path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"klok.ini"_s});
}

void TstIniTekst::schrijfBestandBehoudtRechten()
{
    QTemporaryDir map;
    QVERIFY(map.isValid());
    const QString pad = map.filePath(u"klok.ini"_s);
    QVERIFY(schrijfRauw(pad, "[Klok]\r\n"));
    // Read and write for the owner, read for the group, nothing for others. A save that puts a new
    // file in the old one's place has to carry these over itself.
    const QFileDevice::Permissions rechten =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
    QVERIFY(QFile::setPermissions(pad, rechten));

    QVERIFY(IniTekst::SchrijfBestand(pad, "[Klok]\r\nk=1\r\n"));
    QCOMPARE(IniTekst::LeesBestand(pad), "[Klok]\r\nk=1\r\n"_ba);
    QCOMPARE(QFile::permissions(pad) & RechtBits, rechten);
}

// A folder that is in fact a regular file stops any writer, root included.
void TstIniTekst::schrijfBestandMapIsGewoonBestand()
{
    QTemporaryDir map;
    QVERIFY(map.isValid());
    const QString gewoon = map.filePath(u"gewoon"_s);
    QVERIFY(schrijfRauw(gewoon, "blijft"));

    QString fout;
    QVERIFY(!IniTekst::SchrijfBestand(gewoon + u"/klok.ini"_s, "[Klok]\r\n", &fout));
    QVERIFY(!fout.isEmpty());
    QCOMPARE(IniTekst::LeesBestand(gewoon), "blijft"_ba);
    // Again without a place for the error text: that argument is optional, and a failure without
    // it must still just return false.
    QVERIFY(!IniTekst::SchrijfBestand(gewoon + u"/klok.ini"_s, "[Klok]\r\n"));
}

void TstIniTekst::schrijfBestandZonderSchrijfrecht_data()
{
    QTest::addColumn<bool>("mapAlleenLezen");
    // The folder can be written here, so swapping in a new file under the same name would work
    // although klok.ini is read-only. The save has to respect the right of the file itself.
    QTest::newRow("bestand alleen lezen") << false;
    QTest::newRow("map alleen lezen") << true;
}

void TstIniTekst::schrijfBestandZonderSchrijfrecht()
{
    if (isRoot())
        QSKIP("permission bits do not stop root");
    QFETCH(bool, mapAlleenLezen);

    QTemporaryDir map;
    QVERIFY(map.isValid());
    const QString pad = map.filePath(u"klok.ini"_s);
    QVERIFY(schrijfRauw(pad, "[Klok]\r\nk=1\r\n"));
    const QString vergrendeld = mapAlleenLezen ? map.path() : pad;
    const QFileDevice::Permissions oud = QFile::permissions(vergrendeld);
    // The execute right stays because a folder needs it for the files inside to be reached;
    // without it the file could not be read back below.
    QVERIFY(QFile::setPermissions(vergrendeld, QFileDevice::ReadOwner | QFileDevice::ExeOwner));

    QString fout;
    const bool gelukt = IniTekst::SchrijfBestand(pad, "[Klok]\r\nk=2\r\n", &fout);
    const QByteArray nu = IniTekst::LeesBestand(pad);
    // Put back before the first check, because a failed check returns at once, and files in a
    // locked folder cannot be removed.
    QFile::setPermissions(vergrendeld, oud);

    QVERIFY(!gelukt);
    QVERIFY(!fout.isEmpty());
    QCOMPARE(nu, "[Klok]\r\nk=1\r\n"_ba);
}

void TstIniTekst::schrijfBestandVolleSchijf_data()
{
    QTest::addColumn<bool>("bestaat"); // whether klok.ini is there before
    QTest::addColumn<int>("grootte");  // of what is written
    QTest::newRow("a few bytes over the old file") << true << 40;
    // Far more than the 64 kB file system can hold even when empty, while the 40 bytes of the
    // other rows fail only because it has been filled.
    QTest::newRow("more than the disk has left") << true << 1'000'000;
    QTest::newRow("a new file") << false << 40;
}

// On a file system that is full (a small tmpfs), a save fails at the write, however few
// bytes it has to write: the old file stays byte for byte, no new one is left behind,
// and one line on standard error says why.
void TstIniTekst::schrijfBestandVolleSchijf()
{
#ifdef Q_OS_LINUX
    QFETCH(bool, bestaat);
    QFETCH(int, grootte);
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    const QString pad = tmp.filePath(u"klok.ini"_s);
    const QString basis = tmp.filePath(u"basis.ini"_s); // outside the tmpfs
    QVERIFY(schrijfRauw(basis, "; van elders\r\n"));
    const QByteArray oud =
        "; de instellingen\r\n[Zaal]\r\nTafels=12\r\n[Algemeen]\r\nTijd01=45\r\n";

    // Set up before the save runs, so that the line it prints is caught here.
    Stderrvanger fouten;
    // 1: the save said it worked; 2: klok.ini changed; 3: something was left beside it.
    const int uitkomst = Naamruimte::Draai(
        [&] { return Naamruimte::Tmpfs(tmp.path(), "size=64k"); },
        [&] {
            // The body reports by number, since the check macros return without a value and cannot
            // be used in it. 10 and 11 mean that the preparation failed, not the save.
            if (bestaat && !schrijfRauw(pad, oud))
                return 10;
            QFile vulsel(tmp.filePath(u"vulsel"_s));
            // Unbuffered, so each write goes to the file system at once and the loop below sees
            // the moment it is full. With a buffer, the write would accept bytes that do not fit.
            if (!vulsel.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
                return 11;
            while (vulsel.write(QByteArray(4096, 'x')) > 0) {
            }
            vulsel.close();
            // The change ignores the old text and returns only filler, as what matters is the
            // number of bytes to be saved.
            if (IniTekst::WerkBij(
                    pad, [&](const QByteArray &) { return QByteArray(grootte, 'n'); }, basis))
                return 1;
            if (bestaat ? IniTekst::LeesBestand(pad) != oud : QFile::exists(pad))
                return 2;
            // Hidden files are listed as well, so a temporary file with a dot in front would show.
            // The list is sorted by name, which puts klok.ini before vulsel.
            const QStringList over =
                QDir(tmp.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
            return over == (bestaat ? QStringList{u"klok.ini"_s, u"vulsel"_s}
                                    : QStringList{u"vulsel"_s})
                       ? 0
                       : 3;
        });
    if (uitkomst == Naamruimte::GeenNaamruimte)
        QSKIP("no user and mount namespace can be made here");
    QCOMPARE(uitkomst, 0);
    // The whole text is compared, so a second line would fail the test too. The reason is the
    // system's own message for a full disk.
    QCOMPARE(fouten.Tekst(),
             "klok: cannot write " + QFile::encodeName(pad) + ": No space left on device\n");
#else
    QSKIP("a full tmpfs is made in a Linux namespace");
#endif
}

void TstIniTekst::leesBestandOntbreekt()
{
    QTemporaryDir map;
    QVERIFY(map.isValid());
    QVERIFY(schrijfRauw(map.filePath(u"wel"_s), "x"));
    QCOMPARE(IniTekst::LeesBestand(map.filePath(u"wel"_s)), "x"_ba);
    QCOMPARE(IniTekst::LeesBestand(map.filePath(u"niet"_s)), QByteArray());
    // A folder cannot be read as a file and gives empty bytes, just like a missing file, so the
    // result alone does not tell the two from an empty file.
    QCOMPARE(IniTekst::LeesBestand(map.path()), QByteArray());
}

void TstIniTekst::schrijfIniMeldtFoutOpStderr()
{
#ifndef Q_OS_UNIX
    // Leaves the function here, because without descriptors the capture gives empty text and the
    // checks below would fail.
    QSKIP("standard error is captured through POSIX descriptors");
#endif
    QTemporaryDir map;
    QVERIFY(map.isValid());
    const QString gewoon = map.filePath(u"gewoon"_s);
    QVERIFY(schrijfRauw(gewoon, "blijft"));
    // A path below a regular file cannot be opened by anyone, so this case needs no skip for root.
    const QString pad = gewoon + u"/klok.ini"_s;

    const QByteArray gevangen =
        vangStderr([&] { Basrhrklok::SchrijfIni(u"Klok"_s, u"k"_s, u"1"_s, pad); });

    const QByteArray begin = "klok: cannot write " + QDir::toNativeSeparators(pad).toLocal8Bit();
    QVERIFY2(gevangen.startsWith(begin + ": "), gevangen.constData());
    // The colon, the blank and the line break take 3 bytes, so anything longer holds at least one
    // byte of a reason.
    QVERIFY2(gevangen.size() > begin.size() + 3, gevangen.constData()); // a reason follows
    QVERIFY2(gevangen.endsWith('\n'), gevangen.constData());
    QCOMPARE(gevangen.count('\n'), 1);
    QCOMPARE(IniTekst::LeesBestand(gewoon), "blijft"_ba);

    // A write that works says nothing.
    const QString goed = map.filePath(u"klok.ini"_s);
    const QByteArray stil =
        vangStderr([&] { Basrhrklok::SchrijfIni(u"Klok"_s, u"k"_s, u"1"_s, goed); });
    QCOMPARE(stil, QByteArray());
    QCOMPARE(IniTekst::LeesBestand(goed), "[Klok]\r\nk=1\r\n"_ba);
}

void TstIniTekst::schrijfIniRaaktOnleesbaarBestandNietAan()
{
    if (isRoot())
        QSKIP("permission bits do not stop root");
    QTemporaryDir map;
    QVERIFY(map.isValid());
    const QString pad = map.filePath(u"klok.ini"_s);
    QVERIFY(schrijfRauw(pad, "[Klok]\r\nander=1\r\n"));
    // The file can be written but not read. If that passed for an empty file, the save would put
    // k=1 in place of ander=1 and lose it.
    QVERIFY(QFile::setPermissions(pad, QFileDevice::WriteOwner));

    const QByteArray gevangen =
        vangStderr([&] { Basrhrklok::SchrijfIni(u"Klok"_s, u"k"_s, u"1"_s, pad); });
    // The right to read has to come back first, or the check below could not see what the file
    // holds.
    QFile::setPermissions(pad, QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    QVERIFY2(gevangen.startsWith("klok: cannot write "), gevangen.constData());
    QCOMPARE(IniTekst::LeesBestand(pad), "[Klok]\r\nander=1\r\n"_ba);
}

void TstIniTekst::leesIniZonderWaarde_data()
{
    QTest::addColumn<bool>("bestandBestaat");
    QTest::addColumn<QString>("sleutel");
    QTest::newRow("bestand ontbreekt") << false << u"k"_s;
    QTest::newRow("sleutel ontbreekt") << true << u"j"_s;
}

void TstIniTekst::leesIniZonderWaarde()
{
    QFETCH(bool, bestandBestaat);
    QFETCH(QString, sleutel);

    QTemporaryDir map;
    QVERIFY(map.isValid());
    const QString pad = map.filePath(u"klok.ini"_s);
    if (bestandBestaat)
        QVERIFY(schrijfRauw(pad, "[Klok]\r\nk=1\r\n"));

    // The result lives in a static that outlasts the call. Filling it first shows that a read
    // which finds nothing empties it and does not leave the previous answer.
    Basrhrklok::IniWaarde = u"van de vorige keer"_s;
    Basrhrklok::LeesIni(u"Klok"_s, sleutel, pad);
    QCOMPARE(Basrhrklok::IniWaarde, QString());
}

void TstIniTekst::leesIniEnSchrijfIniLatin1()
{
    QTemporaryDir map;
    QVERIFY(map.isValid());
    const QString pad = map.filePath(u"klok.ini"_s);
    QVERIFY(schrijfRauw(pad, "; laat staan\n[Klok]\nk=1\n"));

    // Each of these characters is one byte in Latin-1: U+00E9 becomes E9 and U+00BD becomes BD. In
    // UTF-8 they would take two bytes each and the check on the raw file would fail.
    Basrhrklok::SchrijfIni(u"Klok"_s, u"Naam"_s, u"Caf\u00e9 \u00bd"_s, pad);
    QCOMPARE(IniTekst::LeesBestand(pad), "; laat staan\n[Klok]\nk=1\nNaam=Caf\xe9 \xbd\r\n"_ba);

    // Other case than was written, so the names still match after the way from QString to bytes,
    // and the two high bytes come back as the same characters.
    Basrhrklok::LeesIni(u"KLOK"_s, u"naam"_s, pad);
    QCOMPARE(Basrhrklok::IniWaarde, u"Caf\u00e9 \u00bd"_s);
    Basrhrklok::LeesIni(u"Klok"_s, u"k"_s, pad);
    QCOMPARE(Basrhrklok::IniWaarde, u"1"_s);
}

void TstIniTekst::iniPad()
{
    QTemporaryDir map;
    QVERIFY(map.isValid());
    Basrhrklok::ZetIniMap(map.path());
    QCOMPARE(Basrhrklok::IniPad(), map.path() + u"/klok.ini"_s);
    Basrhrklok::ZetIniMap(map.path() + u"/"_s);
    // Cleaned before comparing, so it does not matter whether the slash given at the end leads to
    // a double one in the path.
    QCOMPARE(QDir::cleanPath(Basrhrklok::IniPad()), map.path() + u"/klok.ini"_s);
    // A null folder brings back the default, the folder of the program, and leaves no temporary
    // folder behind in the static state.
    Basrhrklok::ZetIniMap(QString());
    QCOMPARE(Basrhrklok::IniPad(), QCoreApplication::applicationDirPath() + u"/klok.ini"_s);
}

// Makes a QCoreApplication without a display; applicationDirPath needs the application object to
// exist.
QTEST_GUILESS_MAIN(TstIniTekst)
#include "tst_initekst.moc"
