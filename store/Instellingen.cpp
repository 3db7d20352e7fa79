// Loading and saving the settings of klok.ini: the twelve of the clock, the evening's
// three and its start time in their own section (with the last round's message, which
// is only read), the screen of the room's window in another, and the clock in the
// network's two in theirs.

#include "store/Basrhrklok.h"

#include "engine/Avond.h"
#include "platform/Bestand.h"
#include "store/IniTekst.h"
#include "store/Kleurwaarde.h"
#include "window/Kleurvlak.h"
#include "window/frmKlok01.h"
#include "zaal/Zaalkeuze.h"
#include "zaal/Zaalscherm.h"

#include <QFileInfo>
#include <QLineEdit>

namespace
{

const QByteArray Sectie = QByteArrayLiteral("Algemeen");
// The room's window: a screen's name, "Automatisch" or "Uit".
const QByteArray ZaalSectie = QByteArrayLiteral("Zaalscherm");
const QByteArray ZaalSleutel = QByteArrayLiteral("Scherm");
// And what the room's window shows besides the clock: only read, never written.
const char *const Zaalsleutels[] = {"Datum", "Titel"};
// The evening's settings, in a section of their own.
const QByteArray AvondSectie = QByteArrayLiteral("Avond");
const char *const Avondsleutels[] = {"Rondes", "PauzeNaRonde", "Pauze"};
// What the boxes hold when the file has no value for them: no number of rounds, no
// break, and a break of a quarter of an hour once one is set. A file from before the
// evening's settings has none, and a break must never pass in a second.
const char *const AvondLeeg[] = {"0", "0", "15"};
// The evening's start time, "HH:MM"; written only once the file has it or it is set.
const QByteArray AanvangSleutel = QByteArrayLiteral("Aanvang");
// The message of the last round: only read, never written.
const QByteArray LaatsteRondeSleutel = QByteArrayLiteral("BerichtLaatsteRonde");
// The clock in the network: where it listens, and the code that lets a page control it.
const QByteArray Websectie = QByteArrayLiteral("Web");
const char *const Websleutels[] = {"Poort", "Pincode"};

// The keys in the order they are read and written.
const char *const Kleursleutels[] = {"Kleuren01", "Kleuren02", "Kleuren03"};
const char *const Tekstsleutels[] = {"Tijd01", "Tijd02",   "Tijd03",   "Duur01",  "Duur02",
                                     "Duur03", "Wissel01", "Wissel02", "Wissel03"};

std::vector<QByteArrayView> AvondSleutelLijst()
{
    return {std::begin(Avondsleutels), std::end(Avondsleutels)};
}

std::vector<QByteArrayView> WebSleutelLijst()
{
    return {std::begin(Websleutels), std::end(Websleutels)};
}

std::vector<QByteArrayView> ZaalSleutelLijst()
{
    return {std::begin(Zaalsleutels), std::end(Zaalsleutels)};
}

std::array<QString *, 2> Webwaarden()
{
    return {&Basrhrklok::WebPoort, &Basrhrklok::WebPincode};
}

// What the program held for each key outside the twelve when it last read or wrote
// klok.ini. Only a key whose value the program changed since is written: any other keeps
// what the file holds when it is saved, also when someone edited it while the clock ran.
struct Stond {
    std::array<QString, 3> avond;
    QString aanvang;
    std::array<QString, 2> web;
    QString zaal;
};

Stond &Gezien()
{
    static Stond stond;
    return stond;
}

Stond Nu(const frmKlok01 &venster)
{
    Stond nu;
    for (size_t i = 0; i < nu.avond.size(); ++i)
        nu.avond[i] = venster.txtAvond[i]->text();
    nu.aanvang = venster.txtAanvang->text();
    for (size_t i = 0; i < nu.web.size(); ++i)
        nu.web[i] = *Webwaarden()[i];
    nu.zaal = venster.Zaal().BewaardeKeuze();
    return nu;
}

std::array<QLineEdit *, 9> Tekstvakken(const frmKlok01 &v)
{
    return {v.txtKlok[0], v.txtKlok[1],    v.txtKlok[2],      v.txtDuur,         v.txtHoogte,
            v.txtHerhaal, v.txtDuurWissel, v.txtHoogteWissel, v.txtHerhaalWissel};
}

} // namespace

void Basrhrklok::LeesInstellingen(frmKlok01 &venster)
{
    // The file is read once, and gone through once for all twelve keys: however large
    // it is, start-up costs one pass over it.
    std::vector<QByteArrayView> sleutels(std::begin(Kleursleutels), std::end(Kleursleutels));
    sleutels.insert(sleutels.end(), std::begin(Tekstsleutels), std::end(Tekstsleutels));
    const QByteArray inhoud = IniTekst::LeesBestand(IniBestanden().lezen);
    const std::vector<std::optional<QByteArray>> waarden =
        IniTekst::LeesAlle(inhoud, Sectie, sleutels);
    auto lees = [&waarden](size_t i) {
        IniWaarde = QString::fromLatin1(waarden[i].value_or(QByteArray()));
    };
    for (int i = 0; i < 3; ++i) {
        lees(size_t(i));
        venster.picKleur[i]->ZetAchtergrond(Kleurwaarde::UitTekst(IniWaarde));
    }
    const auto vakken = Tekstvakken(venster);
    for (size_t i = 0; i < vakken.size(); ++i) {
        lees(std::size(Kleursleutels) + i);
        vakken[i]->setText(IniWaarde.left(vakken[i]->maxLength()));
    }
    // A key that is not there, or empty, gives the box its default.
    const std::vector<std::optional<QByteArray>> avond =
        IniTekst::LeesAlle(inhoud, AvondSectie, AvondSleutelLijst());
    for (int i = 0; i < 3; ++i) {
        const std::optional<QByteArray> &waarde = avond[size_t(i)];
        IniWaarde = QString::fromLatin1(
            waarde && !waarde->trimmed().isEmpty() ? *waarde : QByteArray(AvondLeeg[i]));
        venster.txtAvond[i]->setText(IniWaarde.left(venster.txtAvond[i]->maxLength()));
    }
    IniWaarde = QString::fromLatin1(
        IniTekst::Lees(inhoud, AvondSectie, AanvangSleutel).value_or(QByteArray()).trimmed());
    venster.txtAanvang->setText(IniWaarde.left(venster.txtAanvang->maxLength()));
    // Written by hand, so in UTF-8 as a text editor saves it, and held to what a message
    // typed in the program may be.
    BerichtLaatsteRonde = Avond::Zaalbericht(QString::fromUtf8(
        IniTekst::Lees(inhoud, AvondSectie, LaatsteRondeSleutel).value_or(QByteArray())));
    const std::vector<std::optional<QByteArray>> web =
        IniTekst::LeesAlle(inhoud, Websectie, WebSleutelLijst());
    for (size_t i = 0; i < web.size(); ++i)
        *Webwaarden()[i] = QString::fromLatin1(web[i].value_or(QByteArray()));
    KleurRonde = venster.picKleur[0]->Achtergrond();
    KleurWaarschuw = venster.picKleur[1]->Achtergrond();
    KleurWissel = venster.picKleur[2]->Achtergrond();
    const std::vector<std::optional<QByteArray>> zaal =
        IniTekst::LeesAlle(inhoud, ZaalSectie, ZaalSleutelLijst());
    ZaalDatum = zaal[0].value_or(QByteArray()).trimmed() != "0";
    ZaalTitel = QString::fromUtf8(zaal[1].value_or(QByteArray())).trimmed();
    venster.Zaal().ZetKeuze(
        QString::fromUtf8(IniTekst::Lees(inhoud, ZaalSectie, ZaalSleutel).value_or(QByteArray())),
        true);
    Gezien() = Nu(venster);
}

void Basrhrklok::SchrijfInstellingen(const frmKlok01 &venster)
{
    // Every key goes into the file in one atomic write: either the whole new
    // settings are in place or the old file is untouched. The user's folder may not be
    // there yet, and a file written there for the first time starts as a copy of the one
    // the settings came from, so its comments and other sections come along.
    const Iniplaats::Bestanden bestanden = IniBestanden();
    if (!bestanden.schrijven.isEmpty())
        Bestand::MaakMap(QFileInfo(bestanden.schrijven).absolutePath());
    const auto wijziging = [&venster](const QByteArray &oud) {
        // The twelve keys in one pass over the file.
        std::vector<QByteArray> waarden;
        for (int i = 0; i < 3; ++i)
            waarden.push_back(QByteArray::number(venster.picKleur[i]->Achtergrond()));
        for (const QLineEdit *vak : Tekstvakken(venster))
            waarden.push_back(vak->text().toLatin1());
        std::vector<IniTekst::Paar> paren;
        for (const char *sleutel : Kleursleutels)
            paren.push_back({sleutel, waarden[paren.size()]});
        for (const char *sleutel : Tekstsleutels)
            paren.push_back({sleutel, waarden[paren.size()]});
        QByteArray inhoud = IniTekst::SchrijfAlle(oud, Sectie, paren);
        // The other sections' keys only where the program changed them: a clock that never
        // used them writes the file it always wrote, and lines the user wrote stay as
        // written.
        const Stond &stond = Gezien();
        const Stond nu = Nu(venster);
        const auto gewijzigd = [](const QByteArray &sectie, const char *const *sleutels,
                                  const auto &toen, const auto &nieuw, const QByteArray &tekst) {
            std::vector<QByteArray> waarden;
            std::vector<IniTekst::Paar> paren;
            waarden.reserve(nieuw.size());
            for (size_t i = 0; i < nieuw.size(); ++i) {
                if (nieuw[i] == toen[i])
                    continue;
                waarden.push_back(nieuw[i].toLatin1());
                paren.push_back({sleutels[i], waarden.back()});
            }
            return paren.empty() ? tekst : IniTekst::SchrijfAlle(tekst, sectie, paren);
        };
        inhoud = gewijzigd(AvondSectie, Avondsleutels, stond.avond, nu.avond, inhoud);
        if (nu.aanvang != stond.aanvang)
            inhoud = IniTekst::Schrijf(inhoud, AvondSectie, AanvangSleutel, nu.aanvang.toLatin1());
        inhoud = gewijzigd(Websectie, Websleutels, stond.web, nu.web, inhoud);
        if (nu.zaal != stond.zaal)
            inhoud = IniTekst::Schrijf(inhoud, ZaalSectie, ZaalSleutel, nu.zaal.toUtf8());
        return inhoud;
    };
    if (IniTekst::WerkBij(bestanden.schrijven, wijziging, bestanden.lezen))
        Gezien() = Nu(venster);
}
