#include "store/IniTekst.h"

#include <algorithm>
#include <cstring>

// The file is scanned once, line by line, front to back; nothing is ever searched twice,
// so a file of tens of megabytes costs one pass and one copy. Only the first block of a
// section name counts, for reading and for writing alike: whatever Schrijf puts in is
// then exactly what Lees finds afterwards, even in a file with a section twice.

namespace IniTekst
{

namespace
{

// One line of the file. The CR of a CRLF (or a CR the file ends on) belongs to the line
// ending, not to the text, so a file saved on either platform reads the same.
struct Regel {
    qsizetype begin = 0;
    qsizetype tekstEind = 0; // end of the text, before CR/LF
    qsizetype eind = 0;      // start of the next line
    bool heeftLf = false;
};

class Regels
{
public:
    explicit Regels(QByteArrayView inhoud) : m_inhoud(inhoud) {}

    bool volgende(Regel &regel)
    {
        const qsizetype lengte = m_inhoud.size();
        if (m_pos >= lengte)
            return false;
        regel.begin = m_pos;
        const char *start = m_inhoud.data() + m_pos;
        // memchr rather than a byte loop: it keeps a debug build fast on huge files.
        const void *lf = std::memchr(start, '\n', size_t(lengte - m_pos));
        if (lf) {
            regel.heeftLf = true;
            regel.tekstEind = static_cast<const char *>(lf) - m_inhoud.data();
            regel.eind = regel.tekstEind + 1;
        } else {
            regel.heeftLf = false;
            regel.tekstEind = lengte;
            regel.eind = lengte;
        }
        if (regel.tekstEind > regel.begin && m_inhoud[regel.tekstEind - 1] == '\r')
            --regel.tekstEind;
        m_pos = regel.eind;
        return true;
    }

private:
    QByteArrayView m_inhoud;
    qsizetype m_pos = 0;
};

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

QByteArrayView trim(QByteArrayView tekst)
{
    qsizetype b = 0;
    qsizetype e = tekst.size();
    while (b < e && isBlank(tekst[b]))
        ++b;
    while (e > b && isBlank(tekst[e - 1]))
        --e;
    return tekst.sliced(b, e - b);
}

char kleineLetter(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

// ASCII only on purpose: the file is 8-bit text in no particular code page, so bytes
// above 127 are compared as they are.
bool gelijkeNaam(QByteArrayView a, QByteArrayView b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (kleineLetter(a[i]) != kleineLetter(b[i]))
            return false;
    }
    return true;
}

enum class Soort { Overig, Kop, Sleutel };

struct Ontleed {
    Soort soort = Soort::Overig;
    QByteArrayView naam;   // section or key name, trimmed
    QByteArrayView waarde; // trimmed, uncut
    bool leeg = true;      // nothing but blanks and tabs
};

Ontleed ontleed(QByteArrayView tekst)
{
    Ontleed o;
    const QByteArrayView kern = trim(tekst);
    o.leeg = kern.isEmpty();
    if (o.leeg)
        return o;
    if (kern.front() == '[') {
        // A header someone left without its "]" still opens a section, named by the rest
        // of the line: treating it as a key line instead would silently pull its
        // section's keys into the section above it.
        o.soort = Soort::Kop;
        const QByteArrayView rest = kern.sliced(1);
        const qsizetype sluit = rest.indexOf(']');
        o.naam = trim(sluit < 0 ? rest : rest.first(sluit));
        return o;
    }
    const qsizetype is = kern.indexOf('=');
    if (is < 0)
        return o;
    o.soort = Soort::Sleutel;
    o.naam = trim(kern.first(is));
    o.waarde = trim(kern.sliced(is + 1));
    return o;
}

// Where a section and its keys stand in the file: the first block of the section, and in
// it the first line of each key.
struct Gevonden {
    bool gevonden = false;
    Regel regel;
    QByteArrayView waarde;
};

struct Plekken {
    bool sectieGevonden = false;
    Regel laatsteGevuld; // last non-blank line of the section, its header included
    std::vector<Gevonden> sleutels;
};

// The UTF-8 byte order mark that some editors put in front of a file they save. It is no
// part of the first line's text; a write keeps it where it stands, with the rest.
constexpr QByteArrayView Bom = "\xEF\xBB\xBF";

// Whether a line is a section header, looking no further than it must: outside the
// section sought, every line is asked only this, so a long section of someone else's
// costs little more than finding its line ends.
bool isKop(QByteArrayView tekst)
{
    const char *p = tekst.data();
    const char *const eind = p + tekst.size();
    while (p < eind && isBlank(*p))
        ++p;
    return p < eind && *p == '[';
}

// One pass over the file for all the keys. Unless the whole block is asked for (a write
// needs its last line), it ends as soon as every key has been found.
Plekken zoek(QByteArrayView inhoud, QByteArrayView sectie, std::span<const QByteArrayView> sleutels,
             bool heelBlok)
{
    const QByteArrayView gezochteSectie = trim(sectie);
    std::vector<QByteArrayView> namen;
    namen.reserve(sleutels.size());
    for (const QByteArrayView sleutel : sleutels)
        namen.push_back(trim(sleutel));
    Plekken plek;
    plek.sleutels.resize(namen.size());
    size_t open = namen.size();
    bool binnen = false;
    Regels regels(inhoud);
    Regel regel;
    while (regels.volgende(regel)) {
        QByteArrayView tekst = inhoud.sliced(regel.begin, regel.tekstEind - regel.begin);
        if (regel.begin == 0 && tekst.startsWith(Bom))
            tekst = tekst.sliced(Bom.size());
        if (!binnen) {
            if (isKop(tekst) && gelijkeNaam(ontleed(tekst).naam, gezochteSectie)) {
                binnen = true;
                plek.sectieGevonden = true;
                plek.laatsteGevuld = regel;
            }
            continue;
        }
        const Ontleed o = ontleed(tekst);
        if (o.soort == Soort::Kop)
            break; // the first block of the section has ended
        if (!o.leeg)
            plek.laatsteGevuld = regel;
        if (o.soort != Soort::Sleutel)
            continue;
        for (size_t i = 0; i < namen.size(); ++i) {
            Gevonden &g = plek.sleutels[i];
            if (!g.gevonden && gelijkeNaam(o.naam, namen[i])) {
                g = {true, regel, o.waarde};
                --open;
            }
        }
        if (open == 0 && !heelBlok && !namen.empty())
            break;
    }
    return plek;
}

// A value is one line: anything from a CR or LF on would break the file into lines
// the next read takes for keys or headers, so it is left out.
QByteArrayView eenRegel(QByteArrayView waarde)
{
    for (qsizetype i = 0; i < waarde.size(); ++i) {
        if (waarde[i] == '\r' || waarde[i] == '\n')
            return waarde.first(i);
    }
    return waarde;
}

// What makes the file end on a whole line: nothing, LF after a lone final CR, or CRLF.
QByteArrayView regelAfsluiting(QByteArrayView tekst)
{
    if (tekst.isEmpty() || tekst.back() == '\n')
        return {};
    if (tekst.back() == '\r')
        return "\n";
    return "\r\n";
}

} // namespace

std::vector<std::optional<QByteArray>> LeesAlle(QByteArrayView inhoud, QByteArrayView sectie,
                                                std::span<const QByteArrayView> sleutels)
{
    const Plekken plek = zoek(inhoud, sectie, sleutels, false);
    std::vector<std::optional<QByteArray>> waarden;
    waarden.reserve(sleutels.size());
    for (const Gevonden &g : plek.sleutels) {
        if (g.gevonden)
            waarden.push_back(g.waarde.first(qMin(g.waarde.size(), MaxWaarde)).toByteArray());
        else
            waarden.emplace_back();
    }
    return waarden;
}

std::optional<QByteArray> Lees(QByteArrayView inhoud, QByteArrayView sectie, QByteArrayView sleutel)
{
    return LeesAlle(inhoud, sectie, {&sleutel, 1}).front();
}

QByteArray Schrijf(QByteArrayView inhoud, QByteArrayView sectie, QByteArrayView sleutel,
                   QByteArrayView waarde)
{
    const Paar paar{sleutel, waarde};
    return SchrijfAlle(inhoud, sectie, {&paar, 1});
}

namespace
{

bool heeftEen(QByteArrayView tekst, QByteArrayView tekens)
{
    for (const char c : tekens)
        if (tekst.contains(c))
            return true;
    return false;
}

// Whether writing the pairs in one pass gives what writing them one after the other
// does. It does unless a line written would change what a later write finds: a key
// twice, a key that would read as another key or as a header, or a section header that
// would read as another section.
bool inEenPas(QByteArrayView sectie, std::span<const Paar> paren)
{
    if (paren.size() < 2)
        return true;
    if (heeftEen(trim(sectie), "]\r\n"))
        return false;
    for (size_t i = 0; i < paren.size(); ++i) {
        const QByteArrayView naam = trim(paren[i].sleutel);
        if (heeftEen(naam, "=\r\n") || naam.startsWith('['))
            return false;
        for (size_t j = 0; j < i; ++j)
            if (gelijkeNaam(naam, trim(paren[j].sleutel)))
                return false;
    }
    return true;
}

} // namespace

QByteArray SchrijfAlle(QByteArrayView inhoud, QByteArrayView sectie, std::span<const Paar> paren)
{
    if (paren.empty())
        return inhoud.toByteArray();
    if (!inEenPas(sectie, paren)) {
        QByteArray nieuw = inhoud.toByteArray();
        for (const Paar &paar : paren)
            nieuw = SchrijfAlle(nieuw, sectie, {&paar, 1});
        return nieuw;
    }

    const QByteArrayView sectieNaam = trim(sectie);
    std::vector<QByteArrayView> namen;
    qsizetype erbij = sectieNaam.size() + 6;
    for (const Paar &paar : paren) {
        namen.push_back(trim(paar.sleutel));
        erbij += namen.back().size() + eenRegel(paar.waarde).size() + 3;
    }
    const Plekken plek = zoek(inhoud, sectieNaam, namen, true);

    QByteArray nieuw;
    nieuw.reserve(inhoud.size() + erbij);
    const auto voegRegelToe = [&](size_t i) {
        nieuw.append(namen[i]);
        nieuw.append('=');
        nieuw.append(eenRegel(paren[i].waarde));
        nieuw.append("\r\n");
    };
    const auto voegOntbrekendeToe = [&] {
        for (size_t i = 0; i < paren.size(); ++i)
            if (!plek.sleutels[i].gevonden)
                voegRegelToe(i);
    };

    if (!plek.sectieGevonden) {
        nieuw.append(inhoud);
        nieuw.append(regelAfsluiting(inhoud));
        nieuw.append('[');
        nieuw.append(sectieNaam);
        nieuw.append("]\r\n");
        voegOntbrekendeToe();
        return nieuw;
    }

    // Each key that is there gets its new line in place, front to back; the others come
    // after the last non-blank line of the section, so blank lines that set it apart from
    // the next one stay between them. Every key line lies before that point.
    std::vector<size_t> gevonden;
    for (size_t i = 0; i < paren.size(); ++i)
        if (plek.sleutels[i].gevonden)
            gevonden.push_back(i);
    std::sort(gevonden.begin(), gevonden.end(), [&](size_t a, size_t b) {
        return plek.sleutels[a].regel.begin < plek.sleutels[b].regel.begin;
    });
    qsizetype pos = 0;
    bool laatsteVervangen = false;
    for (const size_t i : gevonden) {
        const Regel &regel = plek.sleutels[i].regel;
        nieuw.append(inhoud.sliced(pos, regel.begin - pos));
        voegRegelToe(i);
        pos = regel.eind;
        laatsteVervangen = laatsteVervangen || regel.begin == plek.laatsteGevuld.begin;
    }
    if (gevonden.size() < paren.size()) {
        const qsizetype na = plek.laatsteGevuld.eind;
        nieuw.append(inhoud.sliced(pos, na - pos));
        // A line written in place ends whole; the last line of the file may not.
        if (!laatsteVervangen && !plek.laatsteGevuld.heeftLf)
            nieuw.append(regelAfsluiting(inhoud.first(na)));
        voegOntbrekendeToe();
        pos = na;
    }
    nieuw.append(inhoud.sliced(pos));
    return nieuw;
}

} // namespace IniTekst
