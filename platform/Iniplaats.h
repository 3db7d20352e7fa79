#pragma once

// Where klok.ini lives. Beside the program when that folder can be written (a build
// folder, a copy on a USB stick); otherwise, as for a copy installed in a system folder,
// in the user's own configuration folder. Until the user has a file of their own, the
// settings are read from the first file there is: the one beside the program, then the
// system-wide default. Decided anew on every call, as each read and write names its path
// anew.

#include <QString>

#include <functional>

namespace Iniplaats
{

struct Bestanden {
    QString lezen;     // the file the settings are read from
    QString schrijven; // the file they are written to
};

// Whether klok.ini could be saved in this folder, found out by really making a file
// there (and opening an existing klok.ini for writing without changing it): a read-only
// file system counts, and root is not taken in by permission bits it may ignore.
bool KanSchrijven(const QString &map);

// The user's folder for klok.ini: $XDG_CONFIG_HOME/klok (~/.config/klok) on Linux, the
// roaming application data on Windows. It need not exist yet.
QString Gebruikersmap();

// The system-wide defaults, most important first: klok/klok.ini in each system
// configuration folder ($XDG_CONFIG_DIRS, /etc/xdg on Linux).
QStringList Systeembestanden();

Bestanden Bepaal(const QString &programmamap,
                 const std::function<bool(const QString &)> &kanSchrijven = KanSchrijven);

} // namespace Iniplaats
