// Fuzzes what the clock in the network reads from outside: a page's messages, the place
// to listen as the command line or klok.ini gives it, a browser's Origin header, and the
// lock-out's bookkeeping under any order of wrong and right codes from any addresses.
// Every property below aborts the run when it fails, so libFuzzer keeps the input.
//
// The input's first byte picks what is fuzzed; the rest is its input.

#include "web/Grendel.h"
#include "web/Paginabericht.h"
#include "web/Webadres.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fuzzer/FuzzedDataProvider.h>

namespace
{

[[noreturn]] void fout(const char *wat, const QByteArray &invoer)
{
    std::fprintf(stderr, "fuzz_web: %s\ninput: %s\n", wat, invoer.toPercentEncoding().constData());
    std::abort();
}

// A message that is read is read again the same when written plainly.
void Bericht(const QByteArray &tekst)
{
    const std::optional<Paginabericht> b = LeesPaginabericht(tekst);
    if (!b)
        return;
    QJsonObject o;
    switch (b->soort) {
    case Paginabericht::Soort::Geluid:
        o.insert(QStringLiteral("geluid"), b->geluid);
        break;
    case Paginabericht::Soort::Code:
        if (b->code.isEmpty() || b->code.size() > 64)
            fout("a code of a size no code has", tekst);
        for (const QChar c : b->code)
            if (c < u'0' || c > u'9')
                fout("a code that is not all digits", tekst);
        o.insert(QStringLiteral("code"), b->code);
        break;
    case Paginabericht::Soort::Opdracht:
        if (Opdrachtnaam(b->opdracht).isEmpty())
            fout("a command without a name", tekst);
        o.insert(QStringLiteral("opdracht"), Opdrachtnaam(b->opdracht));
        break;
    case Paginabericht::Soort::Zaalbericht:
        if (b->tekst.size() > 80 || b->tekst != b->tekst.trimmed())
            fout("a message to the room of a length or with blanks none may have", tekst);
        for (const QChar c : b->tekst)
            if (c.category() == QChar::Other_Control || c == u'\u202e')
                fout("a message to the room with a control character", tekst);
        o.insert(QStringLiteral("bericht"), b->tekst);
        break;
    }
    const std::optional<Paginabericht> opnieuw =
        LeesPaginabericht(QJsonDocument(o).toJson(QJsonDocument::Compact));
    if (!opnieuw || opnieuw->soort != b->soort || opnieuw->code != b->code ||
        opnieuw->geluid != b->geluid || opnieuw->opdracht != b->opdracht ||
        opnieuw->tekst != b->tekst)
        fout("a message read differently when written plainly", tekst);
}

// A place that is read can be written and read again as the same place.
void Adres(const QByteArray &invoer)
{
    const QString tekst = QString::fromUtf8(invoer);
    QString reden;
    const std::optional<Webadres> w = LeesWebadres(tekst, &reden);
    if (!w) {
        if (reden.isEmpty())
            fout("refused without a reason", invoer);
        return;
    }
    // Every address of this computer is written as the port alone.
    const bool v6 = w->adres.protocol() == QAbstractSocket::IPv6Protocol;
    const QString weer = w->adres == QHostAddress(QHostAddress::Any)
                             ? QString::number(w->poort)
                             : (v6 ? u'[' + w->adres.toString() + u']' : w->adres.toString()) +
                                   u':' + QString::number(w->poort);
    const std::optional<Webadres> opnieuw = LeesWebadres(weer);
    if (!opnieuw || opnieuw->poort != w->poort || opnieuw->adres != w->adres)
        fout("a place read differently when written again", invoer);
}

// Only this clock's own page, over http, at its port.
void Oorsprong(const QByteArray &invoer)
{
    static const QStringList namen = {QStringLiteral("localhost"), QStringLiteral("127.0.0.1"),
                                      QStringLiteral("[::1]"), QStringLiteral("zaal"),
                                      QStringLiteral("zaal.local")};
    const QString origin = QString::fromUtf8(invoer);
    if (IsEigenOorsprong(origin, namen, 8080) &&
        !origin.startsWith(QStringLiteral("http://"), Qt::CaseInsensitive))
        fout("an origin of another scheme taken for ours", invoer);
}

// Wrong and right codes from a few addresses at times that only go forward: one memory
// with room for all of them follows the rule exactly, one with less stays in its bounds.
void Grendels(const QByteArray &invoer)
{
    FuzzedDataProvider data(reinterpret_cast<const uint8_t *>(invoer.constData()),
                            size_t(invoer.size()));
    Grendel g(5, 60000, 16), klein(5, 60000, 8);
    qint64 nu = 0;
    int fouten[16] = {};
    while (data.remaining_bytes() > 0) {
        const int a = data.ConsumeIntegralInRange(0, 15);
        const QString adres = QStringLiteral("10.0.0.%1").arg(a);
        nu += data.ConsumeIntegralInRange(0, 70000);
        const qint64 wacht = g.Wacht(adres, nu);
        if (wacht < 0 || wacht > 60000 || klein.Wacht(adres, nu) > 60000)
            fout("a lock-out of the wrong length", invoer);
        if (data.ConsumeBool()) {
            const qint64 na = g.Fout(adres, nu);
            klein.Fout(adres, nu);
            if (wacht > 0) {
                if (na != wacht)
                    fout("a wrong code while locked out changed the lock-out", invoer);
            } else if (++fouten[a] == 5) {
                if (na != 60000)
                    fout("a fifth wrong code in a row did not lock the address out", invoer);
                fouten[a] = 0;
            } else if (na != 0) {
                fout("an address locked out before its fifth wrong code", invoer);
            }
        } else {
            g.Goed(adres);
            klein.Goed(adres);
            fouten[a] = 0;
            if (g.Wacht(adres, nu) != 0 || klein.Wacht(adres, nu) != 0)
                fout("a right code left the address locked out", invoer);
        }
        if (klein.Omvang() > 8)
            fout("more addresses remembered than the bound", invoer);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray invoer(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    switch (data[0] % 4) {
    case 0:
        Bericht(invoer);
        break;
    case 1:
        Adres(invoer);
        break;
    case 2:
        Oorsprong(invoer);
        break;
    case 3:
        Grendels(invoer);
        break;
    }
    return 0;
}
