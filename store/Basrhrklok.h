#pragma once

// The module of shared procedures: the text lookup, the settings file klok.ini and the
// three phase colours. Plain functions and module-level values, no objects of its own.

#include "platform/Iniplaats.h"

#include <QString>

#include <functional>

class frmKlok01;

namespace Basrhrklok
{

// The language number: selects the block of the string table texts come from.
inline qint16 Taalnummer = 0;

// The value found by the last LeesIni.
inline QString IniWaarde;

// The three phase colours, red + 256 * green + 65536 * blue, held as doubles and rounded
// wherever they are applied.
inline double KleurRonde = 0;
inline double KleurWaarschuw = 0;
inline double KleurWissel = 0;

// The clock in the network, section [Web] of klok.ini: where it listens ("[ADRES:]POORT";
// empty: it is off) and the code that lets a page control the clock. Read with the
// settings and written back with them, whether or not this program serves the network.
inline QString WebPoort;
inline QString WebPincode;

// The room's window, section [Zaalscherm] of klok.ini: whether it shows the date and the
// time of day (Datum=0: not), and the club's name at its top (Titel=; empty: none). Only
// read: the program never changes them.
inline bool ZaalDatum = true;
inline QString ZaalTitel;

// The message the room is told when the evening's last round begins, section [Avond] of
// klok.ini, key BerichtLaatsteRonde= (empty or missing: none). Only read: the program
// never changes it.
inline QString BerichtLaatsteRonde;

// Text number n of the string table under the current Taalnummer; empty when the
// table has no text for it.
QString LaadTekst(qint16 n);

// One key of an initialisation file, into IniWaarde (empty when nothing is found).
void LeesIni(const QString &sectie, const QString &sleutel, const QString &bestand);
// One key written into an initialisation file; a failure is told on standard error.
void SchrijfIni(const QString &sectie, const QString &sleutel, const QString &waarde,
                const QString &bestand);

// The settings file klok.ini: the file read and the file written, decided anew on each
// call (see platform/Iniplaats.h). IniPad is the file written.
Iniplaats::Bestanden IniBestanden();
QString IniPad();
// For the tests: klok.ini read and written in this one folder only, or (with the second)
// wherever the function says; an empty folder or function brings back the real place.
void ZetIniMap(const QString &map);
void ZetIniplaats(std::function<Iniplaats::Bestanden()> plaats);

// The twelve settings, read into and written from the window's boxes and swatches.
void LeesInstellingen(frmKlok01 &venster);
void SchrijfInstellingen(const frmKlok01 &venster);

} // namespace Basrhrklok
