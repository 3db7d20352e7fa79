#pragma once

// Where klok.ini lives. Beside the program when the file can be saved there (a build
// folder, a copy on a USB stick); otherwise in the user's own configuration folder. An
// installed copy (in the program folder of the install, or in a folder that the system's
// packages own, such as /usr/bin) never reads or writes klok.ini beside itself, whoever
// runs it, not even root, who may write there. Until the user has a file of their own,
// the settings are read from the first file there is: the one beside the program, then
// the system-wide default. Only regular files count: anything else named klok.ini is
// told on standard error and passed over. Decided anew on every call, as each read and
// write names its path anew.

#include <QString>
#include <QStringList>

#include <functional>

namespace Iniplaats
{

struct Bestanden {
    QString lezen;     // the file the settings are read from
    QString schrijven; // the file they are written to; empty when there is no place
};

// Whether klok.ini could be saved at this path, found out where the file would really be
// written (for a symbolic link, beside the file it leads to) by really making a file in
// that folder, and opening an existing klok.ini for writing without changing it: a
// read-only file system counts, and root is not taken in by permission bits it may
// ignore. Never for anything but a regular file.
bool KanSchrijven(const QString &bestand);

// Where an installed copy of the program stands: the program folder of the install this
// program was built for, and the folders that the system's packages own.
QStringList Programmamappen();
// Whether the folder is one of those, links followed.
bool IsGeinstalleerd(const QString &programmamap);

// The user's folder for klok.ini: $XDG_CONFIG_HOME/klok, or ~/.config/klok, on Linux
// (a relative $XDG_CONFIG_HOME is ignored, as is a relative $HOME, which then comes from
// the password database); the roaming application data on Windows. It need not exist
// yet. Empty when there is no such folder.
QString Gebruikersmap();

// The system-wide defaults, most important first: klok/klok.ini in each system
// configuration folder ($XDG_CONFIG_DIRS, relative ones ignored; /etc/xdg on Linux).
QStringList Systeembestanden();

Bestanden Bepaal(const QString &programmamap,
                 const std::function<bool(const QString &)> &kanSchrijven = KanSchrijven);

} // namespace Iniplaats
