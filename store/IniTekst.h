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

// File access. Reading a missing or unreadable file reads as an empty file.
QByteArray LeesBestand(const QString &pad);
// Written atomically: either the whole new file is in place or the old one is untouched.
// On failure returns false and puts the reason in *fout.
bool SchrijfBestand(const QString &pad, const QByteArray &inhoud, QString *fout = nullptr);

// Rewrites the file through one change of its bytes, in one atomic write. A file that is
// there but cannot be read is left alone. A file that is not there yet starts from the
// bytes of basis, when given. A failure is told in one line on standard error, naming
// the file and the reason, and returns false.
bool WerkBij(const QString &pad, const std::function<QByteArray(const QByteArray &)> &wijziging,
             const QString &basis = QString());

} // namespace IniTekst
