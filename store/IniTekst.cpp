#include "store/IniTekst.h"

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

// Where a section and a key stand in the file.
struct Plek {
    bool sectieGevonden = false;
    Regel sleutelRegel;
    bool sleutelGevonden = false;
    QByteArrayView waarde;
    Regel laatsteGevuld; // last non-blank line of the section, its header included
};

// The UTF-8 byte order mark that some editors put in front of a file they save. It is no
// part of the first line's text; a write keeps it where it stands, with the rest.
constexpr QByteArrayView Bom = "\xEF\xBB\xBF";

Plek zoek(QByteArrayView inhoud, QByteArrayView sectie, QByteArrayView sleutel)
{
    const QByteArrayView gezochteSectie = trim(sectie);
    const QByteArrayView gezochteSleutel = trim(sleutel);
    Plek plek;
    bool binnen = false;
    Regels regels(inhoud);
    Regel regel;
    while (regels.volgende(regel)) {
        QByteArrayView tekst = inhoud.sliced(regel.begin, regel.tekstEind - regel.begin);
        if (regel.begin == 0 && tekst.startsWith(Bom))
            tekst = tekst.sliced(Bom.size());
        const Ontleed o = ontleed(tekst);
        if (o.soort == Soort::Kop) {
            if (binnen)
                break; // the first block of the section has ended
            if (gelijkeNaam(o.naam, gezochteSectie)) {
                binnen = true;
                plek.sectieGevonden = true;
                plek.laatsteGevuld = regel;
            }
            continue;
        }
        if (!binnen)
            continue;
        if (!o.leeg)
            plek.laatsteGevuld = regel;
        if (o.soort == Soort::Sleutel && gelijkeNaam(o.naam, gezochteSleutel)) {
            plek.sleutelGevonden = true;
            plek.sleutelRegel = regel;
            plek.waarde = o.waarde;
            break;
        }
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

std::optional<QByteArray> Lees(QByteArrayView inhoud, QByteArrayView sectie, QByteArrayView sleutel)
{
    const Plek plek = zoek(inhoud, sectie, sleutel);
    if (!plek.sleutelGevonden)
        return std::nullopt;
    return plek.waarde.first(qMin(plek.waarde.size(), MaxWaarde)).toByteArray();
}

QByteArray Schrijf(QByteArrayView inhoud, QByteArrayView sectie, QByteArrayView sleutel,
                   QByteArrayView waarde)
{
    const QByteArrayView naam = trim(sleutel);
    const QByteArrayView sectieNaam = trim(sectie);
    const QByteArrayView w = eenRegel(waarde);
    const Plek plek = zoek(inhoud, sectieNaam, naam);

    QByteArray nieuw;
    nieuw.reserve(inhoud.size() + sectieNaam.size() + naam.size() + w.size() + 12);
    const auto voegRegelToe = [&] {
        nieuw.append(naam);
        nieuw.append('=');
        nieuw.append(w);
        nieuw.append("\r\n");
    };

    if (plek.sleutelGevonden) {
        nieuw.append(inhoud.first(plek.sleutelRegel.begin));
        voegRegelToe();
        nieuw.append(inhoud.sliced(plek.sleutelRegel.eind));
    } else if (plek.sectieGevonden) {
        // After the last non-blank line, so blank lines that set this section apart from
        // the next one stay between them.
        const qsizetype na = plek.laatsteGevuld.eind;
        nieuw.append(inhoud.first(na));
        if (!plek.laatsteGevuld.heeftLf)
            nieuw.append(regelAfsluiting(inhoud.first(na)));
        voegRegelToe();
        nieuw.append(inhoud.sliced(na));
    } else {
        nieuw.append(inhoud);
        nieuw.append(regelAfsluiting(inhoud));
        nieuw.append('[');
        nieuw.append(sectieNaam);
        nieuw.append("]\r\n");
        voegRegelToe();
    }
    return nieuw;
}

} // namespace IniTekst
