#include "store/Basrhrklok.h"

#include <QStringView>

#include <algorithm>
#include <iterator>

namespace
{

struct Tekst {
    qint32 id;
    const char16_t *tekst;
};

constexpr Tekst Teksttabel[] = {
#include "Teksten.inc"
};

static_assert(std::is_sorted(std::begin(Teksttabel), std::end(Teksttabel),
                             [](const Tekst &a, const Tekst &b) { return a.id < b.id; }));

} // namespace

QString Basrhrklok::LaadTekst(qint16 n)
{
    // The identifier is built as text, the way the table's numbering is defined: the
    // language number, then n with at least three digits.
    QString nummer = QString::number(n);
    if (nummer.size() < 3)
        nummer = QString(3 - nummer.size(), u'0') + nummer;
    bool isGetal = false;
    const qint32 id = (QString::number(Taalnummer) + nummer).toInt(&isGetal);
    if (!isGetal)
        return {};
    const auto gevonden = std::lower_bound(std::begin(Teksttabel), std::end(Teksttabel), id,
                                           [](const Tekst &t, qint32 i) { return t.id < i; });
    if (gevonden == std::end(Teksttabel) || gevonden->id != id)
        return {};
    return QString::fromUtf16(gevonden->tekst);
}
