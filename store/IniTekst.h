#pragma once

// A line-preserving editor for initialisation files ("[Section]" headers, "key=value"
// lines). It works on the file's bytes: every line it does not rewrite stays byte for
// byte as it was (comments, blank lines, other sections, odd lines). Section and key
// names match without regard to ASCII letter case; values are read trimmed of blanks.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace IniTekst
{

// The longest value a read returns; longer values are cut.
inline constexpr qsizetype MaxWaarde = 254;

// The value of the key in the section, trimmed and cut to MaxWaarde characters;
// empty when the section or key is not there.
std::optional<QByteArray> Lees(QByteArrayView inhoud, QByteArrayView sectie,
                               QByteArrayView sleutel);

// The file with the key set to the value: an existing key's line is replaced in place,
// a missing key is added at the end of its section, a missing section at the end of
// the file. Lines it writes end in CRLF.
QByteArray Schrijf(QByteArrayView inhoud, QByteArrayView sectie, QByteArrayView sleutel,
                   QByteArrayView waarde);

// Several keys of one section, read in one pass over the file: for each key what Lees
// gives for it.
std::vector<std::optional<QByteArray>> LeesAlle(QByteArrayView inhoud, QByteArrayView sectie,
                                                std::span<const QByteArrayView> sleutels);

struct Paar {
    QByteArrayView sleutel;
    QByteArrayView waarde;
};
// Several keys of one section set in one pass over the file: the same file as Schrijf
// for each pair in turn gives, so that a file of tens of megabytes is copied once.
QByteArray SchrijfAlle(QByteArrayView inhoud, QByteArrayView sectie, std::span<const Paar> paren);

// File access (see platform/Bestand.h): only a regular file is read or replaced, and
// reading never waits. Reading a missing or unreadable file reads as an empty file.
QByteArray LeesBestand(const QString &pad);
// Written atomically and checked at every step (write, sync, rename): either the whole
// new file is in place or the old one is untouched. On failure returns false and puts
// the reason in *fout. An empty path is no place to write.
bool SchrijfBestand(const QString &pad, const QByteArray &inhoud, QString *fout = nullptr);

// Rewrites the file through one change of its bytes, in one atomic write: every save of
// the settings goes through here. A file that is there but cannot be read is left
// alone. A file that is not there yet starts from the bytes of basis, when given. A
// failure is told in one line on standard error, naming the file and the reason, and
// returns false.
bool WerkBij(const QString &pad, const std::function<QByteArray(const QByteArray &)> &wijziging,
             const QString &basis = QString());

} // namespace IniTekst
