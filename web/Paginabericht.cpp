#include "web/Paginabericht.h"

#include "engine/Avond.h"
#include "web/Webgrenzen.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include <array>
#include <utility>

namespace
{

constexpr std::array<std::pair<Webopdracht, const char16_t *>, 8> Namen = {{
    {Webopdracht::Start, u"start"},
    {Webopdracht::Pauze, u"pauze"},
    {Webopdracht::Stop, u"stop"},
    {Webopdracht::Meer, u"meer"},
    {Webopdracht::Minder, u"minder"},
    {Webopdracht::Hoger, u"hoger"},
    {Webopdracht::Lager, u"lager"},
    {Webopdracht::Bericht, u"bericht"},
}};

// A code as typed: digits only, at most as many as a code may have. A shorter one is
// still a code (a wrong one): the page is told so, as for any other wrong code.
bool IsCodeVorm(const QString &code)
{
    if (code.isEmpty() || code.size() > Webgrenzen::CodeLangst)
        return false;
    for (const QChar c : code)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

} // namespace

QString Opdrachtnaam(Webopdracht opdracht)
{
    for (const auto &[o, naam] : Namen)
        if (o == opdracht)
            return QString::fromUtf16(naam);
    return {};
}

std::optional<Webopdracht> OpdrachtUitNaam(QStringView naam)
{
    for (const auto &[o, n] : Namen)
        if (naam == QStringView(n))
            return o;
    return std::nullopt;
}

std::optional<Paginabericht> LeesPaginabericht(QByteArrayView tekst)
{
    if (tekst.size() > Webgrenzen::Bericht)
        return std::nullopt;
    QJsonParseError fout{};
    const QJsonDocument document = QJsonDocument::fromJson(tekst.toByteArray(), &fout);
    if (fout.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    if (object.size() != 1)
        return std::nullopt;

    const QString sleutel = object.begin().key();
    const QJsonValue waarde = object.begin().value();
    Paginabericht bericht;
    if (sleutel == u"geluid" && waarde.isBool()) {
        bericht.soort = Paginabericht::Soort::Geluid;
        bericht.geluid = waarde.toBool();
    } else if (sleutel == u"code" && waarde.isString() && IsCodeVorm(waarde.toString())) {
        bericht.soort = Paginabericht::Soort::Code;
        bericht.code = waarde.toString();
    } else if (sleutel == u"opdracht" && waarde.isString()) {
        const std::optional<Webopdracht> opdracht = OpdrachtUitNaam(waarde.toString());
        // A message goes with its text, under a key of its own.
        if (!opdracht || *opdracht == Webopdracht::Bericht)
            return std::nullopt;
        bericht.soort = Paginabericht::Soort::Opdracht;
        bericht.opdracht = *opdracht;
    } else if (sleutel == u"bericht" && waarde.isString() &&
               waarde.toString().size() <= Avond::BerichtLangst) {
        // The page's own field holds no more; a longer one is no page of this clock's.
        bericht.soort = Paginabericht::Soort::Zaalbericht;
        bericht.opdracht = Webopdracht::Bericht;
        bericht.tekst = Avond::Zaalbericht(waarde.toString());
    } else {
        return std::nullopt;
    }
    return bericht;
}
