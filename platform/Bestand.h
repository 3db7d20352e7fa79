#pragma once

// klok.ini on the file system itself: what stands at a path, reading it without ever
// blocking, and replacing it so that the old file stays whole, byte for byte, unless the
// new one is completely on the disk. Only a regular file (or a symbolic link to one) is
// ever read or replaced: a device, a FIFO, a socket or a folder named klok.ini is never
// opened for writing, nor opened in a way that could wait.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace Bestand
{

enum class Soort {
    Ontbreekt, // nothing there (or nothing that can be looked at), or a link to nowhere
    Gewoon,    // a regular file, or a link to one
    Anders,    // a folder, device, FIFO or socket, or a link to one
};

// What stands at the path, following symbolic links.
Soort SoortVan(const QString &pad);

// The path that a save really replaces: the path itself, or for a symbolic link the
// file it leads to (through any number of links), which need not exist yet.
QString Doel(const QString &pad);

struct Gelezen {
    enum Uitkomst { Gelukt, Ontbreekt, Mislukt } uitkomst = Ontbreekt;
    QByteArray inhoud;
    QString fout; // why it failed
};

// The whole file. What is not a regular file fails without being opened.
Gelezen Lees(const QString &pad);

// Whether the existing regular file at the path could be opened for writing. Nothing is
// written to it, and opening never waits.
bool KanOpenenVoorSchrijven(const QString &pad);

// Replaces the file (for a symbolic link, the file it leads to) by the bytes: a new file
// is written in the same folder, forced to the disk and renamed over the old one, which
// gives it the old one's permissions. When any step fails (making the new file, writing
// it, forcing it to the disk, renaming it) the old file is left as it was and the new one
// is gone; the reason is put in *fout. An existing file that is no regular file, or that
// may not be written, is not replaced.
bool Schrijf(const QString &pad, QByteArrayView inhoud, QString *fout = nullptr);

// Makes the folder and any missing folder above it, readable by the user alone, as the
// user's own configuration folders are. True when the folder is there afterwards.
bool MaakMap(const QString &map);

} // namespace Bestand
