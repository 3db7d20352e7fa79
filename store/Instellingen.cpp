// Loading and saving the twelve settings of klok.ini, and the screen of the room's
// window in a section of its own.

#include "store/Basrhrklok.h"

#include "store/IniTekst.h"
#include "store/Kleurwaarde.h"
#include "window/Kleurvlak.h"
#include "window/frmKlok01.h"
#include "zaal/Zaalkeuze.h"
#include "zaal/Zaalscherm.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>

namespace
{

const QByteArray Sectie = QByteArrayLiteral("Algemeen");
// The room's window: a screen's name, "Automatisch" or "Uit".
const QByteArray ZaalSectie = QByteArrayLiteral("Zaalscherm");
const QByteArray ZaalSleutel = QByteArrayLiteral("Scherm");

// The keys in the order they are read and written.
const char *const Kleursleutels[] = {"Kleuren01", "Kleuren02", "Kleuren03"};
const char *const Tekstsleutels[] = {"Tijd01", "Tijd02",   "Tijd03",   "Duur01",  "Duur02",
                                     "Duur03", "Wissel01", "Wissel02", "Wissel03"};

std::array<QLineEdit *, 9> Tekstvakken(const frmKlok01 &v)
{
    return {v.txtKlok[0], v.txtKlok[1],    v.txtKlok[2],      v.txtDuur,         v.txtHoogte,
            v.txtHerhaal, v.txtDuurWissel, v.txtHoogteWissel, v.txtHerhaalWissel};
}

} // namespace

void Basrhrklok::LeesInstellingen(frmKlok01 &venster)
{
    // The file is read once for all twelve keys: however large it is, start-up reads it
    // a single time.
    const QByteArray inhoud = IniTekst::LeesBestand(IniBestanden().lezen);
    auto lees = [&inhoud](const char *sleutel) {
        IniWaarde =
            QString::fromLatin1(IniTekst::Lees(inhoud, Sectie, sleutel).value_or(QByteArray()));
    };
    for (int i = 0; i < 3; ++i) {
        lees(Kleursleutels[i]);
        venster.picKleur[i]->ZetAchtergrond(Kleurwaarde::UitTekst(IniWaarde));
    }
    const auto vakken = Tekstvakken(venster);
    for (size_t i = 0; i < vakken.size(); ++i) {
        lees(Tekstsleutels[i]);
        vakken[i]->setText(IniWaarde.left(vakken[i]->maxLength()));
    }
    KleurRonde = venster.picKleur[0]->Achtergrond();
    KleurWaarschuw = venster.picKleur[1]->Achtergrond();
    KleurWissel = venster.picKleur[2]->Achtergrond();
    venster.Zaal().ZetKeuze(
        QString::fromUtf8(IniTekst::Lees(inhoud, ZaalSectie, ZaalSleutel).value_or(QByteArray())),
        true);
}

void Basrhrklok::SchrijfInstellingen(const frmKlok01 &venster)
{
    // All twelve keys go into the file in one atomic write: either the whole new
    // settings are in place or the old file is untouched. The user's folder may not be
    // there yet, and a file written there for the first time starts as a copy of the one
    // the settings came from, so its comments and other sections come along.
    const Iniplaats::Bestanden bestanden = IniBestanden();
    QDir().mkpath(QFileInfo(bestanden.schrijven).absolutePath());
    const auto wijziging = [&venster](const QByteArray &oud) {
        QByteArray inhoud = oud;
        for (int i = 0; i < 3; ++i)
            inhoud = IniTekst::Schrijf(inhoud, Sectie, Kleursleutels[i],
                                       QByteArray::number(venster.picKleur[i]->Achtergrond()));
        const auto vakken = Tekstvakken(venster);
        for (size_t i = 0; i < vakken.size(); ++i)
            inhoud =
                IniTekst::Schrijf(inhoud, Sectie, Tekstsleutels[i], vakken[i]->text().toLatin1());
        // A file that never had a room's screen chosen stays as the twelve keys leave it.
        const QString &zaal = venster.Zaal().BewaardeKeuze();
        if (zaal != Zaalkeuze::Automatisch || IniTekst::Lees(inhoud, ZaalSectie, ZaalSleutel))
            inhoud = IniTekst::Schrijf(inhoud, ZaalSectie, ZaalSleutel, zaal.toUtf8());
        return inhoud;
    };
    IniTekst::WerkBij(bestanden.schrijven, wijziging, bestanden.lezen);
}
