#include "settings_panel/Kiezers.h"

QString Kiezers::GeluidKop(const QString &kopTekst, const QString &waarschuwTijd)
{
    // Only blanks are trimmed here; tabs and line feeds are part of what was typed.
    qsizetype begin = 0;
    qsizetype einde = waarschuwTijd.size();
    while (begin < einde && waarschuwTijd[begin] == u' ')
        ++begin;
    while (einde > begin && waarschuwTijd[einde - 1] == u' ')
        --einde;
    const QString invulling = u' ' + waarschuwTijd.mid(begin, einde - begin) + u' ';
    QString kop = kopTekst;
    kop.replace(QStringLiteral("   "), invulling);
    return kop;
}
