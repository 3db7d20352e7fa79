// Loading and saving the settings of klok.ini: the twelve of the clock, and the
// evening's three in their own section.

#include "store/Basrhrklok.h"

#include "store/IniTekst.h"
#include "store/Kleurwaarde.h"
#include "window/Kleurvlak.h"
#include "window/frmKlok01.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>

namespace
{

const QByteArray Sectie = QByteArrayLiteral("Algemeen");
// The evening's settings, in a section of their own.
const QByteArray AvondSectie = QByteArrayLiteral("Avond");
const char *const Avondsleutels[] = {"Rondes", "PauzeNaRonde", "Pauze"};
// What the boxes hold when the file has none of them: no number of rounds, no break.
const char *const AvondLeeg[] = {"0", "0", ""};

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
    // A key that is not there means none: no number of rounds, no break.
    for (int i = 0; i < 3; ++i) {
        IniWaarde = QString::fromLatin1(
            IniTekst::Lees(inhoud, AvondSectie, Avondsleutels[i]).value_or(AvondLeeg[i]));
        venster.txtAvond[i]->setText(IniWaarde.left(venster.txtAvond[i]->maxLength()));
    }
    KleurRonde = venster.picKleur[0]->Achtergrond();
    KleurWaarschuw = venster.picKleur[1]->Achtergrond();
    KleurWissel = venster.picKleur[2]->Achtergrond();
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
        // The evening's keys once the file has them or the operator has set them: a
        // clock that never used them writes the file it always wrote.
        bool avond = false;
        for (int i = 0; i < 3; ++i)
            avond = avond || venster.txtAvond[i]->text() != QLatin1String(AvondLeeg[i]) ||
                    IniTekst::Lees(oud, AvondSectie, Avondsleutels[i]).has_value();
        for (int i = 0; avond && i < 3; ++i)
            inhoud = IniTekst::Schrijf(inhoud, AvondSectie, Avondsleutels[i],
                                       venster.txtAvond[i]->text().toLatin1());
        return inhoud;
    };
    IniTekst::WerkBij(bestanden.schrijven, wijziging, bestanden.lezen);
}
