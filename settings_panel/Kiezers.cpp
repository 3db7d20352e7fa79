/*
 * Turns ranges into lists of texts, finds a text's place in such a list and puts the warning time
 * into a caption, with no state kept between calls.
 */
#include "settings_panel/Kiezers.h"

#include "engine/Getallen.h"

QStringList Kiezers::Vul(Reeks reeks)
{
    QStringList lijst;
    // The step must be above zero, or n never drops below the bound.
    for (int n = reeks.van; n >= reeks.grens; n -= reeks.stap)
        lijst.append(QString::number(n));
    return lijst;
}

std::optional<int> Kiezers::Zoek(const QStringList &lijst, QStringView tekst,
                                 Vergelijking vergelijking)
{
    // The typed text is read once, before the loop; a comparison as text never uses the 0.
    const double getal = vergelijking == Vergelijking::Getal ? Getallen::LeesGetal(tekst) : 0;
    for (int i = 0; i < lijst.size(); ++i) {
        const bool gelijk = vergelijking == Vergelijking::Tekst
                                ? lijst[i] == tekst
                                : Getallen::LeesGetal(lijst[i]) == getal;
        if (gelijk)
            return i;
    }
    return std::nullopt;
}

QString Kiezers::GeluidKop(const QString &kopTekst, const QString &waarschuwTijd)
{
    // Only blanks are trimmed here; tabs and line feeds are part of what was typed.
    qsizetype begin = 0;
    qsizetype einde = waarschuwTijd.size();
    while (begin < einde && waarschuwTijd[begin] == u' ')
        ++begin;
    while (einde > begin && waarschuwTijd[einde - 1] == u' ')
        --einde;
    // " 7" gives one blank, 7 and one blank; an empty or all-blank time leaves just two blanks.
    const QString invulling = u' ' + waarschuwTijd.mid(begin, einde - begin) + u' ';
    QString kop = kopTekst;
    kop.replace(QStringLiteral("   "), invulling);
    return kop;
}
