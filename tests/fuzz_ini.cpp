// Fuzzes the settings file editor: any bytes as the file, then the twelve keys of the
// clock read and written in the order and with the values the input picks, one by one
// and all in one pass. Every
// property below aborts the run when it fails, so libFuzzer keeps the input that broke
// it.
//
// The input's bytes are read from both ends: the operations from the back, the file
// from what is left at the front. A plain settings file is therefore a good seed as it
// is; its last few bytes pick the first operations.

#include "store/IniTekst.h"

#include <QByteArray>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fuzzer/FuzzedDataProvider.h>
#include <vector>

namespace
{

constexpr std::array<const char *, 12> Sleutels = {
    "Kleuren01", "Kleuren02", "Kleuren03", "Tijd01",   "Tijd02",   "Tijd03",
    "Duur01",    "Duur02",    "Duur03",    "Wissel01", "Wissel02", "Wissel03"};
constexpr const char *Sectie = "Algemeen";

[[noreturn]] void fout(const char *wat, const QByteArray &bestand)
{
    std::fprintf(stderr, "fuzz_ini: %s\nfile: %s\n", wat, bestand.toPercentEncoding().constData());
    std::abort();
}

// The name in letters picked by the bits of the mask: the editor must not care.
QByteArray inLetters(const char *naam, std::uint16_t masker)
{
    QByteArray uit(naam);
    for (qsizetype i = 0; i < uit.size(); ++i) {
        if (masker & (1u << (i % 16)))
            uit[i] = (uit[i] >= 'a' && uit[i] <= 'z')   ? char(uit[i] - 32)
                     : (uit[i] >= 'A' && uit[i] <= 'Z') ? char(uit[i] + 32)
                                                        : uit[i];
    }
    return uit;
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

QByteArray zonderBlanks(const QByteArray &tekst)
{
    qsizetype b = 0;
    qsizetype e = tekst.size();
    while (b < e && isBlank(tekst[b]))
        ++b;
    while (e > b && isBlank(tekst[e - 1]))
        --e;
    return tekst.mid(b, e - b);
}

// What a read gives back for a value the window wrote: the window's boxes hold one
// line, so a written value ends at a line break (nothing after it may reach the file as
// a line of its own); a read trims blanks at both ends and returns at most MaxWaarde
// characters.
QByteArray terugVerwacht(QByteArray waarde)
{
    for (qsizetype i = 0; i < waarde.size(); ++i) {
        if (waarde[i] == '\r' || waarde[i] == '\n') {
            waarde.truncate(i);
            break;
        }
    }
    return zonderBlanks(waarde).left(IniTekst::MaxWaarde);
}

// A value the window could write: most often a number as the boxes and swatches hold
// them, otherwise typed text, printable ASCII with blanks and tabs anywhere, now and
// then with a line break in it that must not get into the file.
QByteArray maakWaarde(FuzzedDataProvider &fdp)
{
    const auto soort = fdp.ConsumeIntegralInRange<int>(0, 7);
    if (soort < 4)
        return QByteArray::number(fdp.ConsumeIntegral<std::int32_t>());
    QByteArray tekst;
    const auto lengte = fdp.ConsumeIntegralInRange<int>(0, 300);
    for (int i = 0; i < lengte && fdp.remaining_bytes() > 0; ++i) {
        const auto b = fdp.ConsumeIntegral<std::uint8_t>();
        if (soort == 7 && b % 16 == 0)
            tekst.append(b & 0x10 ? '\r' : '\n');
        else if (b % 11 == 0)
            tekst.append(b & 1 ? '\t' : ' ');
        else
            tekst.append(char(0x20 + b % 0x5f));
    }
    return tekst;
}

// The file's lines, each with its line ending.
std::vector<QByteArray> regels(const QByteArray &bestand)
{
    std::vector<QByteArray> uit;
    qsizetype begin = 0;
    while (begin < bestand.size()) {
        const qsizetype lf = bestand.indexOf('\n', begin);
        const qsizetype eind = lf < 0 ? bestand.size() : lf + 1;
        uit.push_back(bestand.mid(begin, eind - begin));
        begin = eind;
    }
    return uit;
}

// Whether the line could be the key's own: blanks, the key in any letters, blanks, '='.
bool isRegelVan(const QByteArray &regel, const QByteArray &sleutel)
{
    qsizetype i = 0;
    while (i < regel.size() && isBlank(regel[i]))
        ++i;
    if (regel.mid(i, sleutel.size()).toLower() != sleutel.toLower())
        return false;
    i += sleutel.size();
    while (i < regel.size() && isBlank(regel[i]))
        ++i;
    return i < regel.size() && regel[i] == '=';
}

// The section a line of the file stands in, by the nearest header above it; empty
// before the first header. A header is a line that starts with '[' after blanks, named by
// what follows up to ']' or the end. A UTF-8 byte order mark in front of the file is no
// part of its first line.
std::optional<QByteArray> sectieVan(const std::vector<QByteArray> &regels, size_t index)
{
    for (size_t i = index; i-- > 0;) {
        QByteArray tekst = regels[i];
        if (i == 0 && tekst.startsWith("\xEF\xBB\xBF"))
            tekst.remove(0, 3);
        if (tekst.endsWith('\n'))
            tekst.chop(1);
        if (tekst.endsWith('\r'))
            tekst.chop(1);
        const QByteArray kern = zonderBlanks(tekst);
        if (kern.startsWith('[')) {
            const qsizetype sluit = kern.indexOf(']');
            return zonderBlanks(kern.mid(1, sluit < 0 ? -1 : sluit - 1)).toLower();
        }
    }
    return std::nullopt;
}

// One write changes the file in one of these ways, and leaves every other line as it
// was: the key's line replaced by the written line; the written line added, after a
// new section header if the section was missing; and before an addition, a last line
// that had no line ending may get one.
void controleerWijziging(const QByteArray &oud, const QByteArray &nieuw,
                         const QByteArray &geschreven, const QByteArray &kop,
                         const QByteArray &sleutel)
{
    const std::vector<QByteArray> o = regels(oud);
    const std::vector<QByteArray> n = regels(nieuw);
    size_t voor = 0;
    while (voor < o.size() && voor < n.size() && o[voor] == n[voor])
        ++voor;
    size_t na = 0;
    while (na < o.size() - voor && na < n.size() - voor &&
           o[o.size() - 1 - na] == n[n.size() - 1 - na])
        ++na;
    const std::vector<QByteArray> weg(o.begin() + voor, o.end() - na);
    std::vector<QByteArray> erbij(n.begin() + voor, n.end() - na);

    if (weg.size() > 1)
        fout("a write removed more than one line", oud);
    const QByteArray sectie = kop.mid(1, kop.size() - 4).toLower();
    if (weg.size() == 1 && isRegelVan(weg[0], sleutel) && erbij.size() == 1 &&
        erbij[0] == geschreven) {
        if (sectieVan(o, voor) != sectie)
            fout("a write replaced a line outside its section", oud);
        return; // replaced in place
    }
    if (weg.size() == 1) {
        // Only a last line without its line ending may go, to come back ended.
        const QByteArray &laatste = weg[0];
        if (na != 0 || laatste.endsWith('\n') || erbij.empty())
            fout("a write changed a line it does not own", oud);
        const QByteArray beeindigd = laatste + (laatste.endsWith('\r') ? "\n" : "\r\n");
        if (erbij.front() != beeindigd)
            fout("a write changed a last line without a line ending", oud);
        erbij.erase(erbij.begin());
    }
    if (erbij.size() == 2 && erbij[0] == kop)
        erbij.erase(erbij.begin());
    if (erbij.size() > 1 || (erbij.size() == 1 && erbij[0] != geschreven))
        fout("a write added lines it does not own", oud);
    if (!erbij.empty() && sectieVan(n, n.size() - na - 1) != sectie)
        fout("a write added its line outside its section", oud);
    if (erbij.empty() && oud != nieuw)
        fout("a write changed the file without writing its line", oud);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzedDataProvider fdp(data, size);

    struct Stap {
        int sleutel;
        std::uint16_t letters;
        std::uint16_t sectieLetters;
        QByteArray waarde;
    };
    std::vector<Stap> stappen(fdp.ConsumeIntegralInRange<int>(0, 24));
    for (Stap &stap : stappen) {
        stap.sleutel = fdp.ConsumeIntegralInRange<int>(0, 11);
        stap.letters = fdp.ConsumeIntegral<std::uint16_t>();
        stap.sectieLetters = fdp.ConsumeIntegral<std::uint16_t>();
        stap.waarde = maakWaarde(fdp);
    }
    // What the operations left over, from the front of the input, is the file.
    const std::vector<std::uint8_t> rest = fdp.ConsumeRemainingBytes<std::uint8_t>();
    const QByteArray begin(reinterpret_cast<const char *>(rest.data()), qsizetype(rest.size()));

    // What each key reads as now; a write to one key must leave the others' reads alone.
    std::array<std::optional<QByteArray>, Sleutels.size()> gelezen;
    for (size_t i = 0; i < Sleutels.size(); ++i)
        gelezen[i] = IniTekst::Lees(begin, Sectie, Sleutels[i]);

    // All twelve read in one pass give the same; all the steps written in one pass give
    // the same file as written one by one (in the first step's letters of the section).
    const std::vector<QByteArrayView> namen(Sleutels.begin(), Sleutels.end());
    const std::vector<std::optional<QByteArray>> samen = IniTekst::LeesAlle(begin, Sectie, namen);
    for (size_t i = 0; i < Sleutels.size(); ++i)
        if (samen[i] != gelezen[i])
            fout("reading in one pass differs from reading a key", begin);
    if (!stappen.empty()) {
        const QByteArray sectie = inLetters(Sectie, stappen.front().sectieLetters);
        std::vector<QByteArray> sleutels;
        for (const Stap &stap : stappen)
            sleutels.push_back(inLetters(Sleutels[size_t(stap.sleutel)], stap.letters));
        std::vector<IniTekst::Paar> paren;
        QByteArray eenVoorEen = begin;
        for (size_t i = 0; i < stappen.size(); ++i) {
            paren.push_back({sleutels[i], stappen[i].waarde});
            eenVoorEen = IniTekst::Schrijf(eenVoorEen, sectie, sleutels[i], stappen[i].waarde);
        }
        if (IniTekst::SchrijfAlle(begin, sectie, paren) != eenVoorEen)
            fout("writing in one pass differs from writing key by key", begin);
    }

    QByteArray bestand = begin;
    qsizetype geschrevenBytes = 0;
    for (const Stap &stap : stappen) {
        const QByteArray sleutel = inLetters(Sleutels[size_t(stap.sleutel)], stap.letters);
        const QByteArray sectie = inLetters(Sectie, stap.sectieLetters);
        QByteArray eenRegel = stap.waarde;
        for (qsizetype i = 0; i < eenRegel.size(); ++i) {
            if (eenRegel[i] == '\r' || eenRegel[i] == '\n') {
                eenRegel.truncate(i);
                break;
            }
        }
        const QByteArray geschreven = sleutel + '=' + eenRegel + "\r\n";
        const QByteArray kop = '[' + sectie + "]\r\n";

        const QByteArray nieuw = IniTekst::Schrijf(bestand, sectie, sleutel, stap.waarde);
        controleerWijziging(bestand, nieuw, geschreven, kop, sleutel);
        // The lines written, the section header and one line ending for an unended last
        // line: nothing else may make the file larger.
        geschrevenBytes += geschreven.size() + kop.size() + 2;
        if (nieuw.size() - begin.size() > geschrevenBytes)
            fout("the file grew by more than the lines written", begin);
        bestand = nieuw;

        gelezen[size_t(stap.sleutel)] = terugVerwacht(stap.waarde);
        for (size_t i = 0; i < Sleutels.size(); ++i) {
            // Read back in other letters than written.
            const QByteArray naam = inLetters(Sleutels[i], ~stap.letters);
            if (IniTekst::Lees(bestand, inLetters(Sectie, ~stap.sectieLetters), naam) != gelezen[i])
                fout(i == size_t(stap.sleutel) ? "a written key did not read back as written"
                                               : "a write changed another key's value",
                     begin);
        }
    }
    return 0;
}
