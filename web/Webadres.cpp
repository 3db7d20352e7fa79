/*
 * Turns a listening address given as text into an address and port, and works out which URLs lead
 * to the clock and which origins count as its own. Paginaadressen and EigenNamen both take a list
 * of this computer's addresses; IsEigenOorsprong compares an origin's host with names such as
 * EigenNamen makes. All three write an address through Naam, so that it has one spelling
 * everywhere. Adresgroep stands apart: it reduces an address to the key under which limits are
 * counted.
 */
#include "web/Webadres.h"

#include <QHostInfo>
#include <QNetworkInterface>
#include <QUrl>

#include <algorithm>

namespace
{

QString Naam(const QHostAddress &adres)
{
    // IPv6 in brackets, as a URL writes it; an IPv4 address that came as IPv6 as IPv4.
    bool ok = false;
    const quint32 v4 = adres.toIPv4Address(&ok);
    if (ok)
        return QHostAddress(v4).toString();
    // A scope names an interface of one computer and has no place in these URLs; it is taken off a
    // copy.
    QHostAddress zonderBereik = adres;
    zonderBereik.setScopeId(QString());
    return u'[' + zonderBereik.toString() + u']';
}

QString Url(const QHostAddress &adres, quint16 poort)
{
    return QStringLiteral("http://%1:%2/").arg(Naam(adres)).arg(poort);
}

} // namespace

std::optional<Webadres> LeesWebadres(const QString &tekst, QString *fout)
{
    // Callers may pass no fout. On success *fout is left as it was.
    const auto geef = [fout](const QString &reden) -> std::optional<Webadres> {
        if (fout)
            *fout = reden;
        return std::nullopt;
    };
    const QString t = tekst.trimmed();
    // Without a colon the whole text is the port and adres stays empty.
    QString adres, poort = t;
    if (t.startsWith(u'[')) {
        const qsizetype sluit = t.indexOf(u"]:");
        if (sluit < 0)
            return geef(QStringLiteral("an IPv6 address is written [ADDRESS]:PORT"));
        // For "[::1]:8080" sluit is 4: three characters from 1 give "::1", and the port starts at
        // 6.
        adres = t.mid(1, sluit - 1);
        poort = t.mid(sluit + 2);
    } else if (t.count(u':') == 1) {
        adres = t.left(t.indexOf(u':'));
        poort = t.mid(t.indexOf(u':') + 1);
    } else if (t.count(u':') > 1) {
        return geef(QStringLiteral("an IPv6 address is written [ADDRESS]:PORT"));
    }

    Webadres uit;
    // all_of is true for an empty text, so "localhost:" needs the emptiness test. The digit test
    // keeps out signs, which toUInt would take.
    bool ok = !poort.isEmpty() &&
              std::all_of(poort.cbegin(), poort.cend(), [](QChar c) { return c.isDigit(); });
    const uint nummer = ok ? poort.toUInt(&ok) : 0;
    if (!ok || nummer > 65535)
        return geef(QStringLiteral("'%1' is not a port from 0 to 65535").arg(poort));
    uit.poort = quint16(nummer);
    // An empty adres, as in "8080" or ":8080", passes both branches and leaves the default, every
    // address.
    if (adres.compare(u"localhost", Qt::CaseInsensitive) == 0) {
        uit.adres = QHostAddress::LocalHost;
    } else if (!adres.isEmpty()) {
        // Only an address: a name would have to be looked up, and might mean another
        // computer by the time a page comes.
        if (!uit.adres.setAddress(adres) || adres.contains(u'%'))
            return geef(QStringLiteral("'%1' is not an IP address").arg(adres));
    }
    return uit;
}

QStringList Paginaadressen(const Webadres &luistert, const QList<QHostAddress> &eigen)
{
    const QHostAddress &a = luistert.adres;
    // Only a wildcard address needs eigen: a browser cannot open it, so real addresses must stand
    // in for it.
    if (a != QHostAddress::Any && a != QHostAddress::AnyIPv4 && a != QHostAddress::AnyIPv6)
        return {Url(a, luistert.poort)};

    QStringList v4, v6, lus;
    for (const QHostAddress &adres : eigen) {
        if (adres.isLoopback()) {
            if (adres.protocol() == QAbstractSocket::IPv4Protocol)
                lus.append(Url(adres, luistert.poort));
            continue;
        }
        // A link-local IPv6 address needs its interface named, which a browser's
        // address bar does not take.
        if (adres.isLinkLocal())
            continue;
        // A server on one family leaves out the addresses of the other; Any takes both.
        if (adres.protocol() == QAbstractSocket::IPv4Protocol) {
            if (a != QHostAddress::AnyIPv6)
                v4.append(Url(adres, luistert.poort));
        } else if (a != QHostAddress::AnyIPv4) {
            v6.append(Url(adres, luistert.poort));
        }
    }
    QStringList alles = v4 + v6;
    // Keeps the first of equal URLs, so IPv4 still comes first.
    alles.removeDuplicates();
    return alles.isEmpty() ? lus : alles;
}

QList<QHostAddress> EigenAdressen()
{
    QList<QHostAddress> adressen;
    const auto interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &i : interfaces) {
        // Up is enough: a loopback interface need not say that it is running.
        if (!(i.flags() & QNetworkInterface::IsUp))
            continue;
        for (const QNetworkAddressEntry &e : i.addressEntries())
            adressen.append(e.ip());
    }
    return adressen;
}

QStringList EigenNamen(const QList<QHostAddress> &eigen)
{
    QStringList namen{QStringLiteral("localhost")};
    for (const QHostAddress &adres : eigen)
        namen.append(Naam(adres));
    const QString host = QHostInfo::localHostName();
    if (!host.isEmpty()) {
        namen.append(host);
        // The form under which multicast DNS makes a host known on a local network.
        namen.append(host + QStringLiteral(".local"));
        const QString domein = QHostInfo::localDomainName();
        if (!domein.isEmpty())
            namen.append(host + u'.' + domein);
    }
    return namen;
}

bool IsEigenOorsprong(const QString &origin, const QStringList &namen, quint16 poort)
{
    // An empty origin is no valid URL, and "null" has no scheme, so both are refused below.
    const QUrl url(origin, QUrl::StrictMode);
    if (!url.isValid() || url.scheme() != u"http" || !url.userInfo().isEmpty() ||
        !(url.path().isEmpty() || url.path() == u"/") || url.hasQuery() || url.hasFragment())
        return false;
    // Browsers leave the default port out of an origin, so one without a port means 80.
    if (url.port(80) != poort)
        return false;
    // QUrl gives an IPv6 host without its brackets and in its own spelling.
    QString host = url.host(QUrl::FullyDecoded);
    QHostAddress adres;
    // Brought back to the spelling EigenNamen uses: "::1" becomes "[::1]". A host that is no
    // address stays as it is.
    if (adres.setAddress(host))
        host = Naam(adres);
    return std::any_of(namen.cbegin(), namen.cend(), [&host](const QString &naam) {
        return naam.compare(host, Qt::CaseInsensitive) == 0;
    });
}

QString Adresgroep(const QHostAddress &adres)
{
    bool ok = false;
    // An IPv4 client gets the same group whether it came over an IPv4 or an IPv6 socket.
    const quint32 v4 = adres.toIPv4Address(&ok);
    if (ok)
        return QHostAddress(v4).toString();
    if (adres.protocol() != QAbstractSocket::IPv6Protocol)
        return adres.toString();
    // The first half of an IPv6 address names the network; a device chooses the rest.
    Q_IPV6ADDR bytes = adres.toIPv6Address();
    // Bytes 8 to 15 are the device's half: 2001:db8:1:2:3:4:5:6 becomes "2001:db8:1:2::/64".
    for (int i = 8; i < 16; ++i)
        bytes[i] = 0;
    return QHostAddress(bytes).toString() + QStringLiteral("/64");
}
