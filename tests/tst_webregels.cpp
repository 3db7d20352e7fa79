// The rules of the clock in the network, without a socket: what it sends, what a page
// may send, the code and its check, the lock-out, the pace of a page, where it listens
// and which pages may control it.

#include "web/Grendel.h"
#include "web/Paginabericht.h"
#include "web/Pincode.h"
#include "web/Tempo.h"
#include "web/Webadres.h"
#include "web/Webstand.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QTest>

#include <vector>

// Checks the web control's rules by calling the functions directly, with fixed texts and made-up
// clock values, so no test waits or depends on the network. Each `_data` slot fills a table and Qt
// Test runs the slot of the same name once per row, which fetches its columns by name. The tests
// of Grendel and Tempo instead walk one object through a sequence in which each call builds on
// those before it. The only state outside a single test run is the static counter in Geteld.
// Declaring the metatype here lets a Weergave::Stand travel in a table column.
Q_DECLARE_METATYPE(Weergave::Stand)

namespace
{

// A byte that counts how often the comparison looks at it.
struct Geteld {
    unsigned char waarde = 0;
    // Shared by all Geteld values, since the comparison makes temporaries that no test could ask
    // for their count. Set it to zero before each measured call, or earlier runs add to the
    // result.
    static inline int vergeleken = 0;
    // The exclusive or is the one operation that counts, as it is what holds two bytes against
    // each other. There is no == on this type, so a template that compared elements with it would
    // not compile.
    friend Geteld operator^(Geteld a, Geteld b)
    {
        ++vergeleken;
        // The operands are promoted to int, and the braces forbid narrowing, so the cast back to a
        // byte is required.
        return {static_cast<unsigned char>(a.waarde ^ b.waarde)};
    }
    // Gathers differences already found, so it stays out of the count; counting it as well would
    // upset the expected one count per byte pair.
    friend Geteld operator|(Geteld a, Geteld b)
    {
        return {static_cast<unsigned char>(a.waarde | b.waarde)};
    }
};

// Keeps the order and the length of the list. A text that is no address becomes a null
// QHostAddress and is still appended, so spell the test addresses with care.
QList<QHostAddress> Adressen(const QStringList &teksten)
{
    QList<QHostAddress> adressen;
    for (const QString &t : teksten)
        adressen.append(QHostAddress(t));
    return adressen;
}

} // namespace

// Qt Test finds the slots through the meta-object and runs them in the order declared. There is no
// init or cleanup slot: a test makes its own objects and leaves nothing for the next one.
class TstWebregels : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void stand_data();
    void stand();
    void berichten();
    void paginabericht_data();
    void paginabericht();
    void paginaberichtWillekeurig();
    void pincodeGeldig_data();
    void pincodeGeldig();
    void pincodeKlopt_data();
    void pincodeKlopt();
    void vergelijkingZiedAlles();
    void grendel();
    void grendelPerAdres();
    void grendelVol();
    void tempo();
    void webadres_data();
    void webadres();
    void paginaadressen_data();
    void paginaadressen();
    void oorsprong_data();
    void oorsprong();
    void adresgroep_data();
    void adresgroep();
};

// The colour comes in as one number with red in the lowest byte and must go out as the usual
// #rrggbb, so the outer bytes change places: 16711680 is 0xff0000 and reads as blue, #0000ff.
void TstWebregels::stand_data()
{
    // The values of each row follow this order and must have exactly these types, or Qt Test stops
    // on the mismatch.
    QTest::addColumn<QString>("tekst");
    QTest::addColumn<qint32>("kleur");
    QTest::addColumn<Weergave::Stand>("stand");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("css");
    QTest::addColumn<QString>("standnaam");
    QTest::newRow("round in red") << "44:59" << 255 << Weergave::Stand::Loopt << ""
                                  << "#ff0000"
                                  << "loopt";
    QTest::newRow("warning in green") << "04:59" << 65280 << Weergave::Stand::Loopt << ""
                                      << "#00ff00"
                                      << "loopt";
    QTest::newRow("changeover in blue, paused")
        << "02:10" << 16711680 << Weergave::Stand::Gepauzeerd << "Gepauzeerd"
        << "#0000ff"
        << "gepauzeerd";
    // Three different bytes show a swapped channel that pure red or green might hide: the number
    // is 0x563412 and the page gets #123456.
    QTest::newRow("mixed colour") << "00:00" << (0x12 + 0x34 * 256 + 0x56 * 65536)
                                  << Weergave::Stand::Gestopt << ""
                                  << "#123456"
                                  << "gestopt";
    QTest::newRow("time of day in black") << "20:15:06" << 0 << Weergave::Stand::Tijd << ""
                                          << "#000000"
                                          << "tijd";
    QTest::newRow("white") << "-05:00" << 16777215 << Weergave::Stand::Loopt << ""
                           << "#ffffff"
                           << "loopt";
    // Holds a quote, a backslash, a line break and a character outside ASCII, so both the escaping
    // and the UTF-8 have to survive the round trip.
    QTest::newRow("text that JSON must escape")
        << "\"\\</script>\n"
        << 255 << Weergave::Stand::Loopt << "Ronde 3 van 8 · \"pauze\""
        << "#ff0000"
        << "loopt";
}

// Writes a display state to JSON and reads it back with Qt's own parser, so the test depends on
// the values and not on key order or spacing. The optional texts start empty and are filled step
// by step, with the number of keys checked after each step.
void TstWebregels::stand()
{
    QFETCH(QString, tekst);
    QFETCH(qint32, kleur);
    QFETCH(Weergave::Stand, stand);
    QFETCH(QString, status);
    Weergave w;
    w.tekst = tekst;
    w.kleur = kleur;
    w.fase = QStringLiteral("2");
    w.stand = stand;
    w.datum = QStringLiteral("woensdag 16 december 2026");
    w.tijd = QStringLiteral("20:15:06");
    w.status = status;
    w.ronde = 3;
    w.rondes = 8;
    // Derived from the row's state, so only the paused row sends true here and the word of the
    // pause below.
    w.pauze = stand == Weergave::Stand::Gepauzeerd;
    w.einde = QStringLiteral("22:47");
    w.woord = w.pauze ? QStringLiteral("GEPAUZEERD") : QStringLiteral("WISSEL");
    // What the room's window tells under the word, the page has in the status line.
    w.toelichting = QStringLiteral("ronde 4 begint om 20:47 · einde ca. 22:47");

    QJsonParseError fout{};
    const QJsonDocument doc = QJsonDocument::fromJson(Webstand::Json(w), &fout);
    // Comes before the lookups: after a parse error the document is empty and each value would
    // fail with a less telling message.
    QCOMPARE(fout.error, QJsonParseError::NoError);
    const QJsonObject o = doc.object();
    QCOMPARE(o.value(u"tekst").toString(), tekst);
    QTEST(o.value(u"kleur").toString(), "css");
    QCOMPARE(o.value(u"fase").toString(), QStringLiteral("2"));
    QTEST(o.value(u"stand").toString(), "standnaam");
    QCOMPARE(o.value(u"datum").toString(), w.datum);
    QCOMPARE(o.value(u"tijd").toString(), w.tijd);
    QCOMPARE(o.value(u"status").toString(), status);
    QCOMPARE(o.value(u"ronde").toInt(), 3);
    QCOMPARE(o.value(u"rondes").toInt(), 8);
    QCOMPARE(o.value(u"pauze").toBool(), w.pauze);
    // toBool() gives false for a missing key or a value of another type, so the comparison above
    // would pass in the unpaused rows without this check.
    QVERIFY(o.value(u"pauze").isBool());
    QCOMPARE(o.value(u"einde").toString(), QStringLiteral("22:47"));
    QCOMPARE(o.value(u"woord").toString(), w.woord);
    // The twelve keys read above and no more. The explanation set in toelichting is not sent, and
    // neither are the start time, the time left and the room message while they are empty. A new
    // key in the JSON means changing this number and the two further down.
    QCOMPARE(o.size(), 12);
    // A tick is one small message.
    QVERIFY(Webstand::Bericht(Webstand::Json(w)).size() < 256);
    // "</script>" cannot end anything on the page, which never puts state into markup,
    // but JSON must still carry it unharmed.
    const QJsonObject bericht =
        QJsonDocument::fromJson(Webstand::Bericht(Webstand::Json(w))).object();
    // The envelope puts the state under the one key "stand" and leaves it otherwise equal, key for
    // key.
    QCOMPARE(bericht.value(u"stand").toObject(), o);

    // Waiting for the evening's start time, and only then: that time and the time left.
    w.aanvang = QStringLiteral("19:45");
    w.nog = QStringLiteral("12:34");
    const QJsonObject wacht = QJsonDocument::fromJson(Webstand::Json(w)).object();
    QCOMPARE(wacht.value(u"aanvang").toString(), QStringLiteral("19:45"));
    QCOMPARE(wacht.value(u"nog").toString(), QStringLiteral("12:34"));
    // Twelve plus the start time and the time left.
    QCOMPARE(wacht.size(), 14);
    // An empty message is left out altogether, not sent as an empty text, so a page can go by the
    // presence of the key.
    QVERIFY(!wacht.contains(u"bericht"));

    // A message to the room, while there is one, as it was typed: markup stays text.
    w.bericht = QStringLiteral("<b>Koffie</b> staat \"klaar\"");
    const QJsonObject bericht2 = QJsonDocument::fromJson(Webstand::Json(w)).object();
    QCOMPARE(bericht2.value(u"bericht").toString(), w.bericht);
    // Fourteen plus the message; the two waiting fields are still set from the step before.
    QCOMPARE(bericht2.size(), 15);
}

// Covers the small messages to the page other than the state, each parsed and checked by key and
// value.
void TstWebregels::berichten()
{
    // Text that cannot be parsed becomes an empty object, so a lookup in it yields 0 or an empty
    // text and differs from the value expected below.
    const auto object = [](const QByteArray &json) {
        QJsonParseError fout{};
        const QJsonDocument doc = QJsonDocument::fromJson(json, &fout);
        return fout.error == QJsonParseError::NoError ? doc.object() : QJsonObject();
    };
    const QJsonObject toon = object(Webstand::Toon(880, 200)).value(u"toon").toObject();
    QCOMPARE(toon.value(u"hoogte").toInt(), 880);
    QCOMPARE(toon.value(u"duur").toInt(), 200);
    QCOMPARE(object(Webstand::Hartslag()), QJsonObject());
    // Lists are compared in order, so the commands must reach the page in the order in which they
    // were given.
    QCOMPARE(object(Webstand::Welkom({QStringLiteral("start"), QStringLiteral("stop")}))
                 .value(u"bediening")
                 .toVariant()
                 .toStringList(),
             QStringList({QStringLiteral("start"), QStringLiteral("stop")}));
    QCOMPARE(object(Webstand::CodeGoed()).value(u"code").toString(), QStringLiteral("goed"));
    QCOMPARE(object(Webstand::CodeFout()).value(u"code").toString(), QStringLiteral("fout"));
    // The wait goes out as the number passed in. Grendel works in milliseconds, so a caller that
    // passes on its answer has to mind the unit.
    const QJsonObject blok = object(Webstand::Geblokkeerd(60));
    QCOMPARE(blok.value(u"code").toString(), QStringLiteral("geblokkeerd"));
    QCOMPARE(blok.value(u"wacht").toInt(), 60);
    // The quotes inside the reason show that it is escaped and not pasted into the JSON.
    QCOMPARE(object(Webstand::Geweigerd(QStringLiteral("\"nee\""))).value(u"geweigerd").toString(),
             QStringLiteral("\"nee\""));
}

// Limits are tested in pairs, the last value accepted and the first refused: 64 and 65 digits for
// a code, 80 and 81 characters for a room message.
void TstWebregels::paginabericht_data()
{
    // The message as sent; what it is read as: "geluid:1", "code:...", "opdracht:...",
    // "bericht:..." (the text as the room is to show it), or "" when it is refused as
    // malformed.
    QTest::addColumn<QByteArray>("tekst");
    QTest::addColumn<QString>("gelezen");
    QTest::newRow("sound on") << QByteArray(R"({"geluid":true})") << "geluid:1";
    QTest::newRow("sound off") << QByteArray(R"({"geluid":false})") << "geluid:0";
    QTest::newRow("code") << QByteArray(R"({"code":"123456"})") << "code:123456";
    // Reading checks only the form of a code, one to 64 digits. A code too short to be set at all
    // is still read, so that it can count as a wrong attempt and not as a malformed message.
    QTest::newRow("code of one digit (a wrong one)") << QByteArray(R"({"code":"1"})") << "code:1";
    QTest::newRow("code of 64 digits")
        << (R"({"code":")" + QByteArray(64, '7') + R"("})") << ("code:" + QString(64, u'7'));
    QTest::newRow("blanks around the JSON")
        << QByteArray(" \n{ \"opdracht\" : \"stop\" }\t") << "opdracht:stop";
    // The complete list of command words a page may send under "opdracht". The word is in the row
    // name, so a failure tells which one broke.
    for (const char *o : {"start", "pauze", "stop", "meer", "minder", "hoger", "lager"})
        QTest::addRow("command %s", o) << (R"({"opdracht":")" + QByteArray(o) + R"("})")
                                       << (QStringLiteral("opdracht:") + QString::fromLatin1(o));

    QTest::newRow("message to the room")
        << QByteArray(R"({"bericht":"Koffie staat klaar"})") << "bericht:Koffie staat klaar";
    // An empty text is a valid message and differs from a refusal: it reads as "bericht:", while a
    // refused message leaves the result wholly empty.
    QTest::newRow("no message") << QByteArray(R"({"bericht":""})") << "bericht:";
    QTest::newRow("message of 80 characters")
        << (R"({"bericht":")" + QByteArray(80, 'x') + R"("})") << ("bericht:" + QString(80, u'x'));
    // This character takes two UTF-16 units and four UTF-8 bytes, so the text is 80 units long in
    // a QString but 160 bytes on the wire. A limit of 80 counted in bytes would refuse it.
    QTest::newRow("message of 40 characters of two halves each")
        << ("{\"bericht\":\"" + QStringLiteral("\U0001F600").repeated(40).toUtf8() + "\"}")
        << ("bericht:" + QStringLiteral("\U0001F600").repeated(40));
    // The raw string leaves \r\n and \t to the JSON parser. A run of white space becomes one blank
    // and the ends are trimmed: the line break before "ronde" and the tab after it each leave a
    // single blank, the last line break leaves nothing.
    QTest::newRow("message with line breaks and a tab")
        << QByteArray(R"({"bericht":" Laatste\r\nronde\t!\n"})") << "bericht:Laatste ronde !";
    // These characters vanish without leaving a blank, unlike line breaks and tabs. The direction
    // marks go too, as they could turn round the text shown in the room.
    QTest::newRow("message with control characters and a direction override")
        << QByteArray(R"({"bericht":"a\u0000b\u001bc\u007fd\u202ee\u200ff"})") << "bericht:abcdef";
    QTest::newRow("message as markup, kept as text")
        << QByteArray(R"({"bericht":"<b>Koffie</b> &amp;"})") << "bericht:<b>Koffie</b> &amp;";
    QTest::newRow("message of 81 characters")
        << (R"({"bericht":")" + QByteArray(81, 'x') + R"("})") << "";
    QTest::newRow("message as number") << QByteArray(R"({"bericht":5})") << "";
    QTest::newRow("message as null") << QByteArray(R"({"bericht":null})") << "";
    // "bericht" is the name that Opdrachtnaam gives to a room message, yet a page may not send it
    // as a command, for the text would be missing.
    QTest::newRow("message as command, without its text")
        << QByteArray(R"({"opdracht":"bericht"})") << "";
    // A message has exactly one key. With two, the reader would have to choose which one counts,
    // so it refuses both.
    QTest::newRow("message beside a command")
        << QByteArray(R"({"bericht":"x","opdracht":"start"})") << "";

    QTest::newRow("empty") << QByteArray() << "";
    QTest::newRow("not JSON") << QByteArray("start") << "";
    QTest::newRow("cut short") << QByteArray(R"({"opdracht":"sta)") << "";
    QTest::newRow("array") << QByteArray(R"(["opdracht","start"])") << "";
    QTest::newRow("string") << QByteArray(R"("start")") << "";
    QTest::newRow("empty object") << QByteArray("{}") << "";
    QTest::newRow("two keys") << QByteArray(R"({"opdracht":"start","code":"123456"})") << "";
    QTest::newRow("unknown key") << QByteArray(R"({"reset":true})") << "";
    QTest::newRow("unknown command") << QByteArray(R"({"opdracht":"sluiten"})") << "";
    // Command words are matched exactly, with no folding of case.
    QTest::newRow("command in capitals") << QByteArray(R"({"opdracht":"START"})") << "";
    QTest::newRow("command as number") << QByteArray(R"({"opdracht":1})") << "";
    QTest::newRow("sound as string") << QByteArray(R"({"geluid":"ja"})") << "";
    // A number is refused even when its digits would do, as a JSON number cannot keep the leading
    // zeros that a code may have.
    QTest::newRow("code as number") << QByteArray(R"({"code":123456})") << "";
    QTest::newRow("code with letters") << QByteArray(R"({"code":"12345a"})") << "";
    QTest::newRow("code with a blank") << QByteArray(R"({"code":"123 456"})") << "";
    QTest::newRow("empty code") << QByteArray(R"({"code":""})") << "";
    QTest::newRow("code of 65 digits") << (R"({"code":")" + QByteArray(65, '7') + R"("})") << "";
    // These are digits to Unicode, and QChar::isDigit() would take them, so the check has to be on
    // '0' to '9' alone.
    QTest::newRow("code in other digits") << QByteArray(R"({"code":"١٢٣٤٥٦"})") << "";
    // The code is followed by a NUL that belongs to the string. A check that stopped at the NUL
    // would see six good digits.
    QTest::newRow("code with a NUL") << QByteArray(R"({"code":"123456\u0000"})") << "";
    QTest::newRow("nested") << QByteArray(R"({"opdracht":{"opdracht":"start"}})") << "";
    // Well-formed JSON, 500 arrays deep: it has to be turned down without exhausting the stack.
    QTest::newRow("deeply nested") << (QByteArray(500, '[') + QByteArray(500, ']')) << "";
    QTest::newRow("invalid UTF-8") << QByteArray("{\"code\":\"\xff\xfe\"}") << "";
    // Blanks around the JSON are allowed, so only the length can be the reason for refusal: 15
    // bytes of message and 1100 blanks make 1115.
    QTest::newRow("longer than a message may be")
        << (R"({"geluid":true})" + QByteArray(1100, ' ')) << "";
}

// Turns the outcome into one text, so that a single column can hold the kind and the value
// together. A refusal leaves the text empty, which no accepted message does, since each kind adds
// its prefix.
void TstWebregels::paginabericht()
{
    QFETCH(QByteArray, tekst);
    QFETCH(QString, gelezen);
    const std::optional<Paginabericht> b = LeesPaginabericht(tekst);
    QString uit;
    if (b) {
        switch (b->soort) {
        case Paginabericht::Soort::Geluid:
            uit = b->geluid ? QStringLiteral("geluid:1") : QStringLiteral("geluid:0");
            break;
        case Paginabericht::Soort::Code:
            uit = QStringLiteral("code:") + b->code;
            break;
        case Paginabericht::Soort::Opdracht:
            uit = QStringLiteral("opdracht:") + Opdrachtnaam(b->opdracht);
            // The two name functions must be each other's inverse: a command whose name did not
            // lead back to it would be refused when a page sent it.
            QCOMPARE(OpdrachtUitNaam(Opdrachtnaam(b->opdracht)), b->opdracht);
            break;
        case Paginabericht::Soort::Zaalbericht:
            uit = QStringLiteral("bericht:") + b->tekst;
            // Checked and refused as the other commands are, under its own name.
            QCOMPARE(Opdrachtnaam(b->opdracht), QStringLiteral("bericht"));
            break;
        }
    }
    QCOMPARE(uit, gelezen);
}

// Random bytes, and random changes to good messages: never a crash, and whatever is
// taken for a message is one of the three kinds with a value that fits it.
void TstWebregels::paginaberichtWillekeurig()
{
    // The fixed seed gives the same series of inputs in each run, so a failure can be repeated.
    QRandomGenerator toeval(20261216);
    const QByteArray goed[] = {R"({"geluid":true})", R"({"code":"123456"})",
                               R"({"opdracht":"pauze"})"};
    int gelezen = 0;
    for (int i = 0; i < 20000; ++i) {
        QByteArray tekst;
        // Odd rounds damage a good message, even rounds use pure noise. Noise alone would hardly
        // ever get past the JSON parser, so the checks behind it would go untested.
        if (i % 2) {
            tekst = goed[toeval.bounded(3)];
            // One to three changes, as the upper bound is excluded. A change may hit the same
            // place twice or write the byte that was there already, and then the message stays
            // good.
            for (int n = toeval.bounded(1, 4); n > 0; --n)
                tekst[toeval.bounded(int(tekst.size()))] = char(toeval.bounded(256));
        } else {
            // From 0 to 39 bytes, so the empty message comes by as well.
            tekst.resize(toeval.bounded(0, 40));
            for (char &c : tekst)
                c = char(toeval.bounded(256));
        }
        const std::optional<Paginabericht> b = LeesPaginabericht(tekst);
        if (!b)
            continue;
        ++gelezen;
        if (b->soort == Paginabericht::Soort::Code) {
            // Whatever comes through has to keep the promise that later code builds on: 1 to 64
            // characters, all of them ASCII digits.
            QVERIFY(!b->code.isEmpty() && b->code.size() <= 64);
            for (const QChar c : b->code)
                QVERIFY(c >= u'0' && c <= u'9');
        }
    }
    // Some changes keep a message whole (a digit for a digit): the check ran.
    QVERIFY(gelezen > 0);
}

// A code that may be set needs 6 to 64 ASCII digits, stricter at the lower end than an attempt
// from a page, which may be a single digit.
void TstWebregels::pincodeGeldig_data()
{
    QTest::addColumn<QString>("ingesteld");
    QTest::addColumn<bool>("geldig");
    QTest::newRow("six digits") << "123456" << true;
    QTest::newRow("sixty-four digits") << QString(64, u'9') << true;
    // The code is a text and not a number: "000000" keeps its six characters and is not the same
    // as "0".
    QTest::newRow("leading zeros") << "000000" << true;
    QTest::newRow("none") << "" << false;
    QTest::newRow("five digits") << "12345" << false;
    QTest::newRow("sixty-five digits") << QString(65, u'9') << false;
    QTest::newRow("a letter") << "12345a" << false;
    QTest::newRow("a blank inside") << "123 456" << false;
    // Seven characters, so the length is fine and only the sign can be what refuses it.
    QTest::newRow("a sign") << "-123456" << false;
    QTest::newRow("other digits") << QStringLiteral("١٢٣٤٥٦") << false;
}

// Both ways to ask must agree: IsGeldig for a yes or no, and Uit, which gives no Pincode at all
// for a setting that IsGeldig turns down.
void TstWebregels::pincodeGeldig()
{
    QFETCH(QString, ingesteld);
    QFETCH(bool, geldig);
    QCOMPARE(Pincode::IsGeldig(ingesteld), geldig);
    QCOMPARE(Pincode::Uit(ingesteld).has_value(), geldig);
}

// Each wrong attempt differs in one respect: the place of the wrong digit, the length or the order
// of the digits.
void TstWebregels::pincodeKlopt_data()
{
    QTest::addColumn<QString>("poging");
    QTest::addColumn<bool>("klopt");
    QTest::newRow("the code") << "40736281" << true;
    QTest::newRow("first digit wrong") << "50736281" << false;
    QTest::newRow("last digit wrong") << "40736282" << false;
    // Six digits, so a valid code in itself; a comparison over the length of the attempt alone
    // would let it in.
    QTest::newRow("a beginning of it") << "407362" << false;
    QTest::newRow("one digit more") << "407362810" << false;
    QTest::newRow("nothing") << "" << false;
    // The same digits and the same length, so a comparison that ignored their order would be
    // caught here.
    QTest::newRow("digits turned round") << "18263704" << false;
}

void TstWebregels::pincodeKlopt()
{
    QFETCH(QString, poging);
    const std::optional<Pincode> code = Pincode::Uit(QStringLiteral("40736281"));
    // Ends the test before the optional is used; reading an empty one is undefined behaviour.
    QVERIFY(code);
    QTEST(code->Klopt(poging), "klopt");
    // The same code in another run has another key: a right answer still counts.
    QTEST(Pincode::Uit(QStringLiteral("40736281"))->Klopt(poging), "klopt");
}

// The comparison looks at every byte, wherever the first difference is: its time says
// nothing of how much of an attempt was right.
void TstWebregels::vergelijkingZiedAlles()
{
    constexpr std::size_t n = 32;
    std::vector<Geteld> a(n), b(n);
    // The highest value is 31 * 7 = 217, which fits in a byte, so the 32 bytes all differ and a
    // mix-up of positions would show.
    for (std::size_t i = 0; i < n; ++i)
        a[i].waarde = b[i].waarde = static_cast<unsigned char>(i * 7);
    // One round more than there are bytes: rounds 0 to 31 each spoil one position, and round 32
    // leaves the two rows equal.
    for (std::size_t verschil = 0; verschil <= n; ++verschil) {
        // A new copy each round, so that exactly one byte differs and no earlier change remains.
        std::vector<Geteld> c = b;
        if (verschil < n)
            c[verschil].waarde ^= 0x40;
        Geteld::vergeleken = 0;
        const Geteld uit = VerschilVast(a.data(), c.data(), n);
        // Exactly 32 in every round. A comparison that stopped at the first difference would give
        // 1 in round 0.
        QCOMPARE(Geteld::vergeleken, int(n));
        // The gathered result is zero only for equal rows, so reading everything has not cost the
        // answer its accuracy.
        QCOMPARE(uit.waarde == 0, verschil == n);
    }
    QVERIFY(GelijkVast("abcdef", "abcdef"));
    QVERIFY(!GelijkVast("abcdef", "abcdeg"));
    // Unequal lengths are unequal texts, even when the shorter one is the beginning of the longer.
    QVERIFY(!GelijkVast("abcdef", "abcde"));
}

// Follows one address through wrong codes, lock-out and release. The caller passes the time in
// milliseconds, so the minute passes by adding to a number.
void TstWebregels::grendel()
{
    Grendel g;
    const QString a = QStringLiteral("192.168.1.30");
    qint64 nu = 1000;
    // Four wrong codes leave the address its tries.
    for (int i = 0; i < 4; ++i) {
        // Fout records a wrong code and returns the wait that follows from it, 0 while tries are
        // left. Wacht only asks, and must give the same answer at the same moment.
        QCOMPARE(g.Fout(a, nu), qint64(0));
        QCOMPARE(g.Wacht(a, nu), qint64(0));
        nu += 2000;
    }
    // The fifth locks it out for a minute.
    QCOMPARE(g.Fout(a, nu), qint64(60000));
    QCOMPARE(g.Wacht(a, nu), qint64(60000));
    QCOMPARE(g.Wacht(a, nu + 59999), qint64(1));
    // A wrong code meanwhile changes nothing, and does not lengthen it.
    QCOMPARE(g.Fout(a, nu + 30000), qint64(30000));
    QCOMPARE(g.Wacht(a, nu + 30000), qint64(30000));
    // After the minute: five tries again.
    nu += 60000;
    // At exactly 69000 the lock is over: the end itself no longer belongs to it. The wrong codes
    // from before are forgotten too, or the next one would lock at once.
    QCOMPARE(g.Wacht(a, nu), qint64(0));
    for (int i = 0; i < 4; ++i)
        QCOMPARE(g.Fout(a, nu + i), qint64(0));
    QCOMPARE(g.Fout(a, nu + 4), qint64(60000));

    // A right code forgets the wrong ones before it.
    Grendel h;
    for (int i = 0; i < 4; ++i)
        h.Fout(a, i);
    // The count stands at four here. Without this call the first wrong code in the next loop would
    // be the fifth and lock the address.
    h.Goed(a);
    for (int i = 0; i < 4; ++i)
        QCOMPARE(h.Fout(a, 10 + i), qint64(0));
    QCOMPARE(h.Fout(a, 20), qint64(60000));
}

// One visitor's mistakes must not lock out another: the first address is locked, and the second
// still has all its tries at the same moment.
void TstWebregels::grendelPerAdres()
{
    Grendel g;
    const QString a = QStringLiteral("10.0.0.1"), b = QStringLiteral("10.0.0.2");
    for (int i = 0; i < 5; ++i)
        g.Fout(a, 100);
    QVERIFY(g.Wacht(a, 100) > 0);
    QCOMPARE(g.Wacht(b, 100), qint64(0));
    for (int i = 0; i < 4; ++i)
        QCOMPARE(g.Fout(b, 100), qint64(0));
}

// The memory of wrong codes is bounded: first what no longer counts goes, then the
// oldest tries, and an address that is locked out is the last to be forgotten.
void TstWebregels::grendelVol()
{
    // Five wrong codes, a lock of 60000 milliseconds and room for three addresses, small enough to
    // fill at once.
    Grendel g(5, 60000, 3);
    const QString vast = QStringLiteral("10.0.0.9");
    // Locked from 0 until 60000, and also the oldest entry: throwing out by age alone would drop
    // this one first.
    for (int i = 0; i < 5; ++i)
        g.Fout(vast, 0);
    g.Fout(QStringLiteral("10.0.0.1"), 10);
    g.Fout(QStringLiteral("10.0.0.2"), 20);
    QCOMPARE(g.Omvang(), 3);
    // Ninety-seven new addresses at times 103 to 199, each of which needs a place. Someone who
    // keeps changing address can neither make the memory grow nor push out a lock that still runs.
    for (int i = 3; i < 100; ++i) {
        g.Fout(QStringLiteral("10.0.1.%1").arg(i), 100 + i);
        QVERIFY(g.Omvang() <= 3);
    }
    QVERIFY(g.Wacht(vast, 1000) > 0);
    // Once its minute has passed it may go too.
    for (int i = 0; i < 5; ++i)
        g.Fout(QStringLiteral("10.0.2.%1").arg(i), 70000);
    // At 70000 the lock has run out, so the answer is 0 whether the entry is still kept or has
    // made way for a newer address.
    QCOMPARE(g.Wacht(vast, 70000), qint64(0));
    QVERIFY(g.Omvang() <= 3);
}

void TstWebregels::tempo()
{
    // Ten messages a second, with a reserve of ten. One message is earned back per 100
    // milliseconds.
    Tempo t(10);
    // Ten at once, then none until the bucket fills again.
    for (int i = 0; i < 10; ++i)
        QVERIFY(t.Mag(0));
    QVERIFY(!t.Mag(0));
    // One millisecond short of a whole message, and the refused calls before it have cost nothing:
    // at 100 the next one is allowed.
    QVERIFY(!t.Mag(99));
    QVERIFY(t.Mag(100));
    // Only half a message has been earned since 100, so the clock must count from what was spent
    // and not start afresh.
    QVERIFY(!t.Mag(150));
    // A page that sends ten a second, evenly, goes on for ever.
    for (qint64 nu = 1000; nu < 60000; nu += 100)
        QVERIFY(t.Mag(nu));
    // A page that sends eleven a second does not.
    Tempo u(10);
    bool geweigerd = false;
    // A message each 90 milliseconds earns only nine tenths of what it costs. The reserve of ten
    // shrinks by a tenth each time and runs out after about 8 seconds, well within the 20 allowed
    // here.
    for (qint64 nu = 0; nu < 20000 && !geweigerd; nu += 90)
        geweigerd = !u.Mag(nu);
    QVERIFY(geweigerd);
}

// Two forms are accepted: a port alone, which means every address, and an address with a port. A
// port is bare decimal digits from 0 to 65535; signs, exponents and anything after the digits are
// refused.
void TstWebregels::webadres_data()
{
    QTest::addColumn<QString>("tekst");
    QTest::addColumn<QString>("adres"); // empty: every address; "-": refused
    QTest::addColumn<int>("poort");
    QTest::newRow("a port") << "8080"
                            << "" << 8080;
    QTest::newRow("blanks around") << " 8080 "
                                   << "" << 8080;
    QTest::newRow("port 1") << "1"
                            << "" << 1;
    QTest::newRow("port 65535") << "65535"
                                << "" << 65535;
    QTest::newRow("port 0: one found free") << "0"
                                            << "" << 0;
    QTest::newRow("IPv4 and port") << "192.168.1.20:8080"
                                   << "192.168.1.20" << 8080;
    QTest::newRow("loopback") << "127.0.0.1:80"
                              << "127.0.0.1" << 80;
    // Translated to the loopback address; other names are refused, as the row with a host name
    // shows.
    QTest::newRow("localhost") << "localhost:8080"
                               << "127.0.0.1" << 8080;
    QTest::newRow("IPv6 in brackets") << "[::1]:8080"
                                      << "::1" << 8080;
    QTest::newRow("IPv6 every address") << "[::]:8080"
                                        << "::" << 8080;
    QTest::newRow("nothing") << ""
                             << "-" << 0;
    QTest::newRow("a word") << "acht"
                            << "-" << 0;
    QTest::newRow("port too large") << "65536"
                                    << "-" << 0;
    QTest::newRow("negative") << "-1"
                              << "-" << 0;
    QTest::newRow("sign") << "+8080"
                          << "-" << 0;
    QTest::newRow("no port") << "192.168.1.20:"
                             << "-" << 0;
    QTest::newRow("a host name") << "klok.example.org:8080"
                                 << "-" << 0;
    // Without brackets this is itself a valid IPv6 address, so where the address ends and the port
    // begins cannot be told.
    QTest::newRow("IPv6 without brackets") << "::1:8080"
                                           << "-" << 0;
    QTest::newRow("IPv6 brackets without port") << "[::1]"
                                                << "-" << 0;
    QTest::newRow("IPv6 with a scope") << "[fe80::1%eth0]:8080"
                                       << "-" << 0;
    QTest::newRow("bad IPv4") << "300.1.1.1:8080"
                              << "-" << 0;
    QTest::newRow("a path") << "8080/"
                            << "-" << 0;
    QTest::newRow("exponent") << "8e3"
                              << "-" << 0;
}

// A refusal must come with a reason, and an accepted text must give both the address and the port.
void TstWebregels::webadres()
{
    QFETCH(QString, tekst);
    QFETCH(QString, adres);
    QFETCH(int, poort);
    QString fout;
    const std::optional<Webadres> w = LeesWebadres(tekst, &fout);
    if (adres == u"-") {
        QVERIFY(!w);
        QVERIFY(!fout.isEmpty());
        // Leaves before the optional is read, as it is empty for a refused text.
        return;
    }
    QVERIFY2(w, qPrintable(fout));
    // Brought to int so that both sides have one type, which QCOMPARE requires.
    QCOMPARE(int(w->poort), poort);
    if (adres.isEmpty())
        QCOMPARE(w->adres, QHostAddress(QHostAddress::Any));
    else
        QCOMPARE(w->adres, QHostAddress(adres));
}

// Given where the clock listens and which addresses the computer has, the expected list holds the
// links a person could open from another device.
void TstWebregels::paginaadressen_data()
{
    QTest::addColumn<QString>("luistert");
    QTest::addColumn<QStringList>("eigen");
    QTest::addColumn<QStringList>("adressen");
    const QStringList thuis = {"127.0.0.1", "::1",      "192.168.1.20",
                               "fe80::1",   "fd00::20", "10.8.0.5"};
    QTest::newRow("every address: IPv4 first, no loopback, no link-local")
        << "8080" << thuis
        << QStringList{"http://192.168.1.20:8080/", "http://10.8.0.5:8080/",
                       "http://[fd00::20]:8080/"};
    QTest::newRow("IPv4 only") << "0.0.0.0:8080" << thuis
                               << QStringList{"http://192.168.1.20:8080/", "http://10.8.0.5:8080/"};
    // The port stays in the link, even 80, which a browser would take by itself.
    QTest::newRow("one address") << "192.168.1.20:80" << thuis
                                 << QStringList{"http://192.168.1.20:80/"};
    QTest::newRow("IPv6 address") << "[fd00::20]:8080" << thuis
                                  << QStringList{"http://[fd00::20]:8080/"};
    // With nothing but loopback addresses the list is not left empty: one link that works on the
    // computer itself remains.
    QTest::newRow("no network: loopback")
        << "8080" << QStringList{"127.0.0.1", "::1"} << QStringList{"http://127.0.0.1:8080/"};
}

void TstWebregels::paginaadressen()
{
    QFETCH(QString, luistert);
    QFETCH(QStringList, eigen);
    const std::optional<Webadres> w = LeesWebadres(luistert);
    QVERIFY(w);
    // Compared as a list, so the order counts as well as the addresses.
    QTEST(Paginaadressen(*w, Adressen(eigen)), "adressen");
}

// The scheme, the host and the port must all match. A browser sets the origin itself, so this
// keeps another website, open in a browser on the same network, from controlling the clock.
void TstWebregels::oorsprong_data()
{
    QTest::addColumn<QString>("origin");
    QTest::addColumn<bool>("eigen");
    QTest::newRow("by address") << "http://192.168.1.20:8080" << true;
    QTest::newRow("localhost") << "http://localhost:8080" << true;
    QTest::newRow("localhost in capitals") << "http://LOCALHOST:8080" << true;
    QTest::newRow("loopback") << "http://127.0.0.1:8080" << true;
    QTest::newRow("IPv6") << "http://[fd00::20]:8080" << true;
    // The same address written differently, so it has to be compared as an address and not letter
    // by letter.
    QTest::newRow("IPv6 spelt otherwise") << "http://[fd00:0:0::20]:8080" << true;
    QTest::newRow("host name") << "http://zaal:8080" << true;
    QTest::newRow("host name .local") << "http://zaal.local:8080" << true;
    QTest::newRow("none") << "" << false;
    // Browsers send the word "null" for a page without an origin of its own; it must not pass for
    // a missing or local one.
    QTest::newRow("null (a file, a sandbox)") << "null" << false;
    QTest::newRow("another site") << "http://evil.example:8080" << false;
    // This row and the next rule out matching on the end or the beginning of a name: only the
    // whole name counts.
    QTest::newRow("a name that ends like ours") << "http://notzaal:8080" << false;
    QTest::newRow("a name that begins like ours") << "http://zaal.evil.example:8080" << false;
    QTest::newRow("another port") << "http://192.168.1.20:8081" << false;
    // Without a port, http means port 80, and the clock is at 8080 in this test.
    QTest::newRow("default port") << "http://192.168.1.20" << false;
    QTest::newRow("https") << "https://192.168.1.20:8080" << false;
    QTest::newRow("another address") << "http://192.168.1.21:8080" << false;
    QTest::newRow("user info") << "http://x@192.168.1.20:8080" << false;
    QTest::newRow("a path") << "http://192.168.1.20:8080/x" << false;
    QTest::newRow("file") << "file://" << false;
}

// Builds the list of own names from three addresses and asks for each origin whether it belongs to
// port 8080.
void TstWebregels::oorsprong()
{
    QFETCH(QString, origin);
    QStringList namen = EigenNamen(Adressen({"127.0.0.1", "192.168.1.20", "fd00::20"}));
    // This computer's name as the test wants it, whatever the machine's is.
    namen << QStringLiteral("zaal") << QStringLiteral("zaal.local");
    QTEST(IsEigenOorsprong(origin, namen, 8080), "eigen");
}

// An IPv4 address stands for itself, an IPv6 address for its first 64 bits: of
// 2001:db8:1:2:3:4:5:6 only 2001:db8:1:2 is kept, with /64 behind it.
void TstWebregels::adresgroep_data()
{
    QTest::addColumn<QString>("adres");
    QTest::addColumn<QString>("groep");
    QTest::newRow("IPv4") << "192.168.1.20"
                          << "192.168.1.20";
    // A socket that serves both kinds reports an IPv4 visitor in this form. It must give the same
    // group as the plain form, or one device would have two counts.
    QTest::newRow("IPv4 as IPv6") << "::ffff:192.168.1.20"
                                  << "192.168.1.20";
    QTest::newRow("IPv6") << "2001:db8:1:2:3:4:5:6"
                          << "2001:db8:1:2::/64";
    QTest::newRow("IPv6, another device of the network") << "2001:db8:1:2:ffff:ffff:ffff:ffff"
                                                         << "2001:db8:1:2::/64";
    QTest::newRow("IPv6, the next network") << "2001:db8:1:3::1"
                                            << "2001:db8:1:3::/64";
    // The first 64 bits are all zero, and the 1 at the end falls away.
    QTest::newRow("IPv6 loopback") << "::1"
                                   << "::/64";
}

// What the bounds on one address count as one: an IPv6 network of /64 is one address, so
// one device cannot pass for many.
void TstWebregels::adresgroep()
{
    QFETCH(QString, adres);
    QTEST(Adresgroep(QHostAddress(adres)), "groep");
}

// Makes a main with a QCoreApplication, so the tests run on a machine without a display. The moc
// file below is needed because the class with Q_OBJECT stands in this source and not in a header.
QTEST_GUILESS_MAIN(TstWebregels)
#include "tst_webregels.moc"
