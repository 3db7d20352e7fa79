// A whole day of the clock: 86,400 seconds of rounds and changeovers, stepped through the
// tick handlers, with the operator clicking Start, Pause and Stop, stepping the pickers,
// typing values and trying the signals at moments drawn from a seeded generator. After
// every second the window must agree with a model of the clock written here from its
// rules: the phase, the seconds left, the display's text and colour, which timers run,
// which buttons can be pressed, every tone sounded so far, the round number, the status
// line and the expected end of the evening.
//
// The day runs twice: once with the evening's settings at their defaults (no number of
// rounds, no break), and once as evenings of a few rounds with a break, where the
// operator also adds and takes off minutes (by the keys, from wherever the focus is, and
// from the context menu), sets the round number from the menu, and shows the evening's
// panel to step and type its settings and a start time, which the idle clock then waits
// for. In both the operator types messages to the room at random moments (F8, the text,
// Enter; now and then an empty line, or Escape); in the evenings klok.ini also has a
// message for the last round.
//
// The seed is printed; KLOK_DAG_ZAAD=<number> runs the day of another seed. The event
// loop never runs: the window's real timers would add ticks of their own.

#include "Offscreenscherm.h"
#include "Opstelling.h"
#include "settings_panel/Stapper.h"
#include "window/frmBericht.h"
#include "window/frmKlok01.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

namespace
{

constexpr qint32 Rond = 255, Waarschuw = 33023, Wissel = 16711680;
constexpr int Etmaal = 24 * 60 * 60;

// A picker as the operator sees it: its list, largest first, and the entry it stands on.
struct Kiezer {
    const char *naam;
    QStringList lijst;
    int index = 0;
};

QStringList Reeks(int van, int tot, int stap)
{
    QStringList lijst;
    for (int w = van; w >= tot; w -= stap)
        lijst << QString::number(w);
    return lijst;
}

// The readings of a box's text, for the kinds of text this day types: whole numbers,
// a number with a decimal point, the empty text and letters.
const QRegularExpression Getal(QStringLiteral("^-?[0-9]+(\\.[0-9]+)?$"));

double Lees(const QString &tekst)
{
    return Getal.match(tekst).hasMatch() ? tekst.toDouble() : 0.0;
}

std::optional<double> Minuten(const QString &tekst)
{
    if (!Getal.match(tekst).hasMatch())
        return std::nullopt;
    return tekst.toDouble();
}

double HalfEven(double w)
{
    const double r = std::round(w);
    return std::abs(w - std::trunc(w)) == 0.5 ? 2.0 * std::round(w / 2.0) : r;
}

QString Aftel(qint32 s)
{
    return QString::asprintf("%02d:%02d", s / 60, s % 60);
}

// A count of the evening's settings: none below 1.
int Aantal(const QString &tekst)
{
    return std::max(0, int(HalfEven(Lees(tekst))));
}

// The clock by its rules.
struct Model {
    QString fase = QStringLiteral("0");
    qint32 seconden = -1;
    bool klok = false, wissel = false, actueel = true;
    bool start = true, pauze = false, stop = false;
    QString scherm;
    qint32 kleur = Rond;
    std::vector<std::pair<qint32, qint32>> tonen;
    // The boxes: 0..2 the clock times, then the warning signal (duration, pitch, repeat)
    // and the changeover signal, then the evening's: rounds, the round the break follows,
    // the break.
    std::array<QString, 12> vak;
    // The evening: its round, whether the changeover is the break, the warning's minutes
    // once it has sounded in this round, and whether its last round has ended.
    qint32 ronde = 0;
    bool pauzeDeel = false;
    std::optional<double> gewaarschuwd;
    bool voorbij = false;
    bool paneel = false;
    // The last Start found no number in the round time.
    bool fout = false;
    // When the evening begins by itself, while the idle clock waits for its start time.
    std::optional<QDateTime> aanvang;
    int aanvangen = 0;
    // The message to the room, and whether it is klok.ini's of the last round; that one.
    QString bericht;
    bool berichtLaatste = false;
    QString laatsteRonde;
    int laatsteBerichten = 0;
    // Evenings ended, breaks begun, minutes adjusted.
    int avonden = 0, pauzes = 0, bijgesteld = 0;

    void Signaal(int eerste)
    {
        const int aantal = int(HalfEven(Lees(vak[eerste + 2])));
        for (int i = 0; i < aantal; ++i)
            tonen.emplace_back(qint32(HalfEven(Lees(vak[eerste + 1]))),
                               std::min(qint32(HalfEven(Lees(vak[eerste]))), 9999));
    }

    void Start()
    {
        // A Start ends the wait for the start time; idle, Stop is no more to press.
        if (aanvang) {
            aanvang.reset();
            stop = false;
        }
        const bool ronde = fase != u"2";
        std::optional<qint32> nieuw;
        if (ronde && seconden < 0) {
            const std::optional<double> m = Minuten(vak[0]);
            if (!m) {
                // Nothing starts; Start can be pressed again once the time is mended.
                start = true;
                pauze = false;
                fout = true;
                return;
            }
            nieuw = qint32(HalfEven(*m * 60.0));
        }
        fout = false;
        if (ronde && this->ronde == 0) {
            this->ronde = 1;
            voorbij = false;
        }
        actueel = false;
        start = false;
        pauze = stop = true;
        if (ronde) {
            kleur = Rond;
            if (nieuw) {
                seconden = *nieuw;
                gewaarschuwd.reset();
                // The last round begins: klok.ini's message in the place of any other.
                const int rondes = Aantal(vak[9]);
                if (!laatsteRonde.isEmpty() && rondes > 0 && this->ronde >= rondes) {
                    bericht = laatsteRonde;
                    berichtLaatste = true;
                    ++laatsteBerichten;
                }
            }
            klok = true;
        } else {
            wissel = true;
        }
        scherm = Aftel(seconden);
    }
    void Pauze()
    {
        (fase == u"2" ? wissel : klok) = false;
        pauze = false;
        start = true;
    }
    void Stop()
    {
        // Waiting for the start time, Stop only calls the wait off.
        if (aanvang) {
            aanvang.reset();
            stop = false;
            return;
        }
        actueel = wissel = klok = false;
        start = true;
        pauze = stop = false;
        seconden = 0;
        scherm = Aftel(0);
        fout = false;
    }
    void Rondetik()
    {
        fase = QStringLiteral("1");
        --seconden;
        if (seconden >= 0)
            scherm = Aftel(seconden);
        if (Lees(vak[1]) == double(seconden) / 60.0) {
            Signaal(3);
            kleur = Waarschuw;
            gewaarschuwd = Lees(vak[1]);
        }
        if (seconden < 0) {
            klok = false;
            Signaal(6);
            gewaarschuwd.reset();
            const int rondes = Aantal(vak[9]);
            if (rondes > 0 && ronde >= rondes) {
                // The evening is over: idle, the time of day, only Start.
                fase = QStringLiteral("0");
                seconden = -1;
                ronde = 0;
                pauzeDeel = false;
                voorbij = true;
                actueel = true;
                start = true;
                pauze = stop = false;
                kleur = Rond;
                ++avonden;
                // The last round's message goes with the evening; a typed one stays.
                if (berichtLaatste) {
                    bericht.clear();
                    berichtLaatste = false;
                }
                return;
            }
            pauzeDeel = Aantal(vak[10]) == ronde;
            pauzes += pauzeDeel;
            wissel = true;
            fase = QStringLiteral("2");
            seconden = qint32(HalfEven(Lees(vak[pauzeDeel ? 11 : 2]) * 60.0));
            scherm = Aftel(seconden);
            kleur = Wissel;
        }
    }
    void Wisseltik()
    {
        fase = QStringLiteral("2");
        --seconden;
        if (seconden >= 0) {
            kleur = Wissel;
            scherm = Aftel(seconden);
            return;
        }
        wissel = false;
        Signaal(6);
        seconden = -1;
        fase = QStringLiteral("1");
        ++ronde;
        pauzeDeel = false;
        Start();
    }

    // A minute more or less: on a countdown that runs or is paused and is loaded.
    bool KanBijstellen() const { return stop && seconden >= 0; }
    void Minuut(int minuten)
    {
        if (!KanBijstellen())
            return;
        ++bijgesteld;
        const qint32 voor = seconden;
        seconden = std::max(0, seconden + 60 * minuten);
        scherm = Aftel(seconden);
        if (fase == u"2")
            return;
        const double w = Lees(vak[1]);
        const bool wasBoven = voor / 60.0 > w, isBoven = seconden / 60.0 > w;
        if (wasBoven && !isBoven) {
            Signaal(3);
            kleur = Waarschuw;
            gewaarschuwd = w;
        } else if (!wasBoven && isBoven) {
            kleur = Rond;
            gewaarschuwd.reset();
        }
    }

    Weergave::Stand Stand() const
    {
        if (pauze)
            return Weergave::Stand::Loopt;
        if (actueel)
            return Weergave::Stand::Tijd;
        return stop ? Weergave::Stand::Gepauzeerd : Weergave::Stand::Gestopt;
    }

    // A signal's length in ms, its tones added up.
    qint64 Lengte(int eerste) const
    {
        const qint64 aantal = std::max(0, int(HalfEven(Lees(vak[eerste + 2]))));
        return aantal * std::clamp(qint32(HalfEven(Lees(vak[eerste]))), 0, 9999);
    }

    // Seconds to the end of the evening's last round and its signal, walking on from the
    // countdown that stands now through the changeovers, the break and the rounds still
    // to come; each countdown's end sounds the changeover signal, which holds the next
    // one up by its length, and a warning still to come holds its round up by what it
    // runs past the second after it.
    std::optional<qint64> Rest() const
    {
        const int rondes = Aantal(vak[9]);
        if (rondes <= 0 || ronde <= 0 || Stand() == Weergave::Stand::Tijd)
            return std::nullopt;
        std::optional<qint32> rondetijd;
        if (const auto m = Minuten(vak[0]))
            rondetijd = qint32(HalfEven(*m * 60.0));
        const qint64 wisselMs = Lengte(6);
        const qint64 waarschuwMs = Lengte(3) > 2000 ? Lengte(3) - 1000 : 0;
        const double w = Lees(vak[1]);
        const auto waarschuwt = [w](qint32 s) {
            const double tik = std::round(w * 60.0);
            return tik >= 0 && tik < s && tik / 60.0 == w;
        };
        const auto lengte = [wisselMs](qint32 s) {
            return (qint64(std::max(s, 0)) + 1) * 1000 + wisselMs;
        };
        const auto metWaarschuwing = [&](qint32 s) {
            return lengte(s) + (waarschuwt(s) ? waarschuwMs : 0);
        };
        bool inRonde = fase != u"2";
        qint32 s = seconden;
        if (inRonde && s < 0) {
            if (!rondetijd)
                return std::nullopt;
            s = *rondetijd;
        }
        qint64 rest = inRonde ? metWaarschuwing(s) : lengte(s);
        for (int r = ronde;;) {
            if (inRonde) {
                if (r >= rondes)
                    return (rest + 500) / 1000;
                const int na = r == Aantal(vak[10]) ? 11 : 2;
                rest += lengte(qint32(HalfEven(Lees(vak[na]) * 60.0)));
            } else {
                ++r;
                if (!rondetijd)
                    return std::nullopt;
                rest += metWaarschuwing(*rondetijd);
            }
            inRonde = !inRonde;
        }
    }

    QString Einde(QTime nu) const
    {
        const auto rest = Rest();
        return rest ? nu.addSecs(int(*rest % Etmaal)).toString(QStringLiteral("HH:mm")) : QString();
    }

    // The start time typed into its box at the wall clock's `nu`: waited for when the
    // clock is idle and the time lies ahead today.
    void Aanvang(const QString &tekst, const QDateTime &nu)
    {
        aanvang.reset();
        const QRegularExpression vorm(QStringLiteral("^ *([0-9]{1,2}):([0-9]{2}) *$"));
        const QRegularExpressionMatch m = vorm.match(tekst);
        if (actueel && m.hasMatch() && m.captured(1).toInt() < 24 && m.captured(2).toInt() < 60) {
            const QDateTime moment(nu.date(), QTime(m.captured(1).toInt(), m.captured(2).toInt()));
            if (moment > nu)
                aanvang = moment;
        }
        // Stop calls a wait off; idle, nothing else is to stop.
        if (actueel)
            stop = aanvang.has_value();
    }
    // A tick of the time of day: the start time has come.
    bool AanvangTik(const QDateTime &nu)
    {
        if (!aanvang || nu < *aanvang)
            return false;
        ++aanvangen;
        Start();
        return true;
    }

    QString Status(const QDateTime &wand) const
    {
        const QTime nu = wand.time();
        const Weergave::Stand stand = Stand();
        const QString waarom = fout ? QStringLiteral("Totale tijd is geen getal") : QString();
        if (stand == Weergave::Stand::Tijd && aanvang && !fout) {
            const qint64 s = (wand.msecsTo(*aanvang) + 999) / 1000;
            return QStringLiteral("Aanvang ") + aanvang->time().toString(QStringLiteral("HH:mm")) +
                   QStringLiteral(" · nog ") +
                   (s < 3600 ? Aftel(qint32(s))
                             : QStringLiteral("%1:%2").arg(s / 3600).arg(Aftel(qint32(s % 3600))));
        }
        if (stand == Weergave::Stand::Tijd)
            return voorbij && !fout ? QStringLiteral("Einde van de avond") : waarom;
        QStringList d;
        const int rondes = Aantal(vak[9]);
        if (ronde > 0)
            d << (rondes > 0 ? QStringLiteral("Ronde %1 van %2").arg(ronde).arg(rondes)
                             : QStringLiteral("Ronde %1").arg(ronde));
        if (fase != u"2") {
            if (gewaarschuwd)
                d << (*gewaarschuwd == 1.0 ? QStringLiteral("laatste minuut")
                                           : QStringLiteral("laatste ") +
                                                 QLocale(QLocale::Dutch).toString(*gewaarschuwd) +
                                                 QStringLiteral(" minuten"));
        } else if (pauzeDeel) {
            d << QStringLiteral("Pauze tot ") +
                     nu.addSecs(std::max(seconden, 0) + 1).toString(QStringLiteral("HH:mm"));
        } else {
            d << QStringLiteral("Wissel");
        }
        if (stand == Weergave::Stand::Gepauzeerd)
            d << QStringLiteral("Gepauzeerd");
        if (fout)
            d << waarom;
        if (const QString einde = Einde(nu); !einde.isEmpty())
            d << QStringLiteral("einde ca. ") + einde;
        return d.join(QStringLiteral(" · "));
    }
};

} // namespace

class TstDag : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void etmaal_data();
    void etmaal();
};

void TstDag::etmaal_data()
{
    QTest::addColumn<bool>("avond");
    QTest::newRow("no number of rounds, no break") << false;
    QTest::newRow("evenings of four rounds, a break after the second") << true;
}

void TstDag::etmaal()
{
    QFETCH(bool, avond);
    const quint32 zaad = qEnvironmentVariableIsSet("KLOK_DAG_ZAAD")
                             ? quint32(qEnvironmentVariableIntValue("KLOK_DAG_ZAAD"))
                             : 20261216u;
    qInfo("seed %u (KLOK_DAG_ZAAD=%u runs this day again)", zaad, zaad);
    QRandomGenerator toeval(zaad);

    Opstelling o(QByteArray("[Algemeen]\nKleuren01=255\nKleuren02=33023\nKleuren03=16711680\n"
                            "Tijd01=10\nTijd02=3\nTijd03=2\nDuur01=200\nDuur02=880\nDuur03=2\n"
                            "Wissel01=100\nWissel02=440\n") +
                 (avond ? "[Avond]\nRondes=4\nPauzeNaRonde=2\nPauze=5\n"
                          "BerichtLaatsteRonde=Laatste ronde!\n"
                        : ""));
    frmKlok01 &v = o.Toon();

    // The pickers as the first activation leaves them: on the entry their box holds, or
    // on the first when the box holds no entry (880 Hz, 100 ms).
    std::array<Kiezer, 12> kiezers = {{
        {"Klok(0)", Reeks(60, 7, 1), 50},
        {"Klok(1)", Reeks(20, 2, 1), 17},
        {"Klok(2)", Reeks(20, 0, 1), 18},
        {"Duur", Reeks(1500, 160, 20), 65},
        {"Hoogte", Reeks(800, 300, 20), 0},
        {"Herhaal", Reeks(20, 1, 1), 18},
        {"DuurWissel", Reeks(1500, 160, 20), 0},
        {"HoogteWissel", Reeks(800, 300, 20), 18},
        {"HerhaalWissel", Reeks(20, 1, 1), 15},
        {"Avond(0)", Reeks(30, 0, 1), avond ? 26 : 30},
        {"Avond(1)", Reeks(30, 0, 1), avond ? 28 : 30},
        {"Avond(2)", Reeks(60, 5, 5), avond ? 11 : 9},
    }};
    const std::array<QLineEdit *, 12> vakken = {
        v.txtKlok[0],       v.txtKlok[1],  v.txtKlok[2],    v.txtDuur,
        v.txtHoogte,        v.txtHerhaal,  v.txtDuurWissel, v.txtHoogteWissel,
        v.txtHerhaalWissel, v.txtAvond[0], v.txtAvond[1],   v.txtAvond[2]};
    const std::array<Stapper *, 12> schuiven = {
        v.vscrKlok[0],       v.vscrKlok[1],  v.vscrKlok[2],    v.vscrDuur,
        v.vscrHoogte,        v.vscrHerhaal,  v.vscrDuurWissel, v.vscrHoogteWissel,
        v.vscrHerhaalWissel, v.vscrAvond[0], v.vscrAvond[1],   v.vscrAvond[2]};
    Model m;
    if (avond)
        m.laatsteRonde = QStringLiteral("Laatste ronde!");
    m.vak = {QStringLiteral("10"),
             QStringLiteral("3"),
             QStringLiteral("2"),
             QStringLiteral("200"),
             QStringLiteral("880"),
             QStringLiteral("2"),
             QStringLiteral("100"),
             QStringLiteral("440"),
             QStringLiteral("5"),
             QString::fromLatin1(avond ? "4" : "0"),
             QString::fromLatin1(avond ? "2" : "0"),
             QString::fromLatin1(avond ? "5" : "15")};
    for (int k = 9; k < 12; ++k)
        QCOMPARE(vakken[k]->text(), m.vak[k]);
    const auto tijdVanDeDag = [&o] {
        return o.tijd.nu.time().toString(QStringLiteral("HH:mm:ss"));
    };
    m.scherm = tijdVanDeDag();

    // What the operator types into each kind of box: entries, values beyond the lists,
    // fractions, and now and then nothing or letters.
    int acties = 0, rondes = 0;
    QStringList gedaan;
    auto meld = [&](int seconde, const QString &wat) {
        gedaan << QStringLiteral("%1 %2").arg(seconde).arg(wat);
        if (gedaan.size() > 8)
            gedaan.removeFirst();
    };
    const QStringList typKlok[] = {
        {"7", "12", "1", "2", "0", "1.5", "", "ab", "25"},
        {"1", "2", "0", "2.5", "", "x", "9"},
        {"0", "1", "0.5", "", "3"},
    };
    const QStringList typSignaal[] = {
        {"160", "50", "", "2000"}, {"440", "1000", "0", ""}, {"1", "3", "0", ""}};
    const QStringList typAvond[] = {
        {"3", "5", "1", "0", "", "x", "2.5", "12"},
        {"1", "2", "3", "0", "", "9"},
        {"5", "10", "0", "", "0.5", "1"},
    };
    // Where the focus may be when the operator presses Ctrl+Up or Ctrl+Down.
    const std::array<QWidget *, 5> plekken = {v.txtKlok[0], v.vscrKlok[2], v.txtHoogte,
                                              v.vscrHerhaal, v.txtAvond[1]};
    const auto menukeuze = [](QMenu &menu, const char *naam) {
        for (QAction *a : menu.actions())
            if (a->objectName() == QLatin1String(naam))
                return a;
        qFatal("no menu entry %s", naam);
    };
    // The evening's panel, shown by F9 when it is hidden.
    const auto paneel = [&](int seconde) {
        if (m.paneel)
            return;
        QTest::keyClick(&v, Qt::Key_F9);
        m.paneel = true;
        meld(seconde, QStringLiteral("F9"));
    };
    // A click on the upper or lower arrow of picker k, and what the model expects of it.
    const auto pijl = [&](int seconde, int k) {
        Kiezer &kiezer = kiezers[k];
        Stapper *s = schuiven[k];
        const bool boven = toeval.bounded(2) == 0;
        QTest::mouseClick(s, Qt::LeftButton, {},
                          QPoint(s->width() / 2, boven ? s->height() / 4 : s->height() * 3 / 4));
        const int n = int(kiezer.lijst.size());
        kiezer.index = (kiezer.index + (boven ? n - 1 : 1)) % n;
        m.vak[k] = kiezer.lijst[kiezer.index];
        meld(seconde,
             QStringLiteral("%1 %2").arg(QLatin1String(kiezer.naam), boven ? u"up" : u"down"));
    };
    // One of `keus` typed over box k's text (an empty one: the text erased).
    const auto typ = [&](int seconde, int k, const QStringList &keus) {
        const QString tekst = keus[int(toeval.bounded(keus.size()))];
        vakken[k]->setFocus();
        vakken[k]->selectAll();
        if (tekst.isEmpty())
            QTest::keyClick(vakken[k], Qt::Key_Backspace);
        else
            QTest::keyClicks(vakken[k], tekst);
        m.vak[k] = tekst;
        meld(seconde,
             QStringLiteral("typed \"%1\" into %2").arg(tekst, QLatin1String(kiezers[k].naam)));
    };

    // A start time typed: a few minutes on, one just past, none, or no time.
    const auto aanvang = [&](int seconde) {
        paneel(seconde);
        const int minuten[] = {1, 2, 7, 30, 90, -3};
        const int keus = int(toeval.bounded(8));
        const QString tekst = keus < 6    ? o.tijd.nu.addSecs(60 * minuten[keus]).toString(u"HH:mm")
                              : keus == 6 ? QString()
                                          : QStringLiteral("9:7");
        v.txtAanvang->setFocus();
        v.txtAanvang->selectAll();
        if (tekst.isEmpty())
            QTest::keyClick(v.txtAanvang, Qt::Key_Backspace);
        else
            QTest::keyClicks(v.txtAanvang, tekst);
        m.Aanvang(tekst, o.tijd.nu);
        meld(seconde, QStringLiteral("typed \"%1\" into Aanvang").arg(tekst));
    };

    // A message to the room typed into the box F8 opens, over the one there is: one of a
    // few, an empty line, or one longer than the box takes; now and then Escape instead
    // of Enter. The box takes 80 characters; blanks at the ends do not count.
    const QStringList typBericht = {
        QStringLiteral("Koffie staat klaar"), QStringLiteral("  Scores invoeren a.u.b. "),
        QString(),
        QStringLiteral(" Borden na afloop terugzetten en de klokken in de kast, de zaal is om "
                       "23:30 dicht, dank u!")};
    int berichten = 0;
    // Waits for the start time that Stop called off.
    int afgeblazen = 0;
    const auto bericht = [&](int seconde) {
        QTest::keyClick(v.focusWidget() ? v.focusWidget() : &v, Qt::Key_F8);
        auto *box = v.findChild<frmBericht *>();
        QVERIFY(box && box->isVisible());
        // The window system makes the box the active window, and the clock's again once it
        // has gone; here, where the event loop never runs, the day does it.
        QApplication::setActiveWindow(box);
        QCOMPARE(QApplication::focusWidget(), box->txtBericht);
        QCOMPARE(box->txtBericht->text(), m.bericht);
        const QString tekst = typBericht[int(toeval.bounded(typBericht.size()))];
        if (tekst.isEmpty())
            QTest::keyClick(box->txtBericht, Qt::Key_Backspace);
        else
            QTest::keyClicks(box->txtBericht, tekst);
        const bool weg = toeval.bounded(4) == 0;
        QTest::keyClick(box->txtBericht, weg ? Qt::Key_Escape : Qt::Key_Return);
        QVERIFY(box->isHidden());
        QApplication::setActiveWindow(&v);
        if (!weg) {
            m.bericht = tekst.left(80).trimmed();
            m.berichtLaatste = false;
            ++berichten;
        }
        meld(seconde, QStringLiteral("typed \"%1\" as the message, %2")
                          .arg(tekst, weg ? u"Escape" : u"Enter"));
    };

    for (int seconde = 1; seconde <= Etmaal; ++seconde) {
        // The operator, now and then; more often Start, when nothing runs.
        const bool loopt = m.klok || m.wissel;
        if (toeval.bounded(loopt ? 150 : 40) == 0) {
            ++acties;
            const int keuze = int(toeval.bounded(100));
            if (toeval.bounded(12) == 0) {
                bericht(seconde);
            } else if (avond && toeval.bounded(3) == 0) {
                const int wat = int(toeval.bounded(100));
                if (wat < 30) {
                    QWidget *plek = plekken[toeval.bounded(int(plekken.size()))];
                    if (plek == v.txtAvond[1])
                        paneel(seconde);
                    plek->setFocus();
                    const bool meer = toeval.bounded(2) == 0;
                    QTest::keyClick(plek, meer ? Qt::Key_Up : Qt::Key_Down, Qt::ControlModifier);
                    m.Minuut(meer ? 1 : -1);
                    meld(seconde, QStringLiteral("Ctrl+%1 in %2")
                                      .arg(meer ? u"Up" : u"Down", plek->objectName()));
                } else if (wat < 45) {
                    const bool meer = toeval.bounded(2) == 0;
                    const auto menu = v.MaakMenu();
                    QAction *keuze = menukeuze(*menu, meer ? "mnuMinuutErbij" : "mnuMinuutEraf");
                    QCOMPARE(keuze->isEnabled(), m.KanBijstellen());
                    if (keuze->isEnabled()) {
                        keuze->trigger();
                        m.Minuut(meer ? 1 : -1);
                    }
                    meld(seconde, meer ? QStringLiteral("menu: a minute more")
                                       : QStringLiteral("menu: a minute less"));
                } else if (wat < 60) {
                    const int welke = int(toeval.bounded(3));
                    const char *const namen[] = {"mnuRondeHoger", "mnuRondeLager", "mnuRondeEen"};
                    const auto menu = v.MaakMenu();
                    QAction *keuze = menukeuze(*menu, namen[welke]);
                    const bool kan = welke == 1 ? m.ronde > 1 : m.ronde >= 1;
                    QCOMPARE(keuze->isEnabled(), kan);
                    if (kan) {
                        keuze->trigger();
                        m.ronde = welke == 0 ? m.ronde + 1 : welke == 1 ? m.ronde - 1 : 1;
                    }
                    meld(seconde, QStringLiteral("menu: ") + QLatin1String(namen[welke]));
                } else if (wat < 70) {
                    QTest::keyClick(v.focusWidget() ? v.focusWidget() : &v, Qt::Key_F9);
                    m.paneel = !m.paneel;
                    meld(seconde, QStringLiteral("F9"));
                } else if (wat < 85) {
                    paneel(seconde);
                    pijl(seconde, 9 + int(toeval.bounded(3)));
                } else if (wat < 93) {
                    paneel(seconde);
                    const int k = 9 + int(toeval.bounded(3));
                    typ(seconde, k, typAvond[k - 9]);
                } else {
                    aanvang(seconde);
                }
            } else if (!loopt && m.start && m.seconden < 0 && m.fase != u"2" &&
                       !Minuten(m.vak[0])) {
                // Start would refuse the round time: the operator mends it first.
                const QString tekst =
                    kiezers[0].lijst[int(toeval.bounded(kiezers[0].lijst.size()))];
                vakken[0]->setFocus();
                vakken[0]->selectAll();
                QTest::keyClicks(vakken[0], tekst);
                m.vak[0] = tekst;
                meld(seconde, QStringLiteral("mended the round time to ") + tekst);
            } else if (avond && !loopt && m.actueel && !m.aanvang && toeval.bounded(3) == 0) {
                // Idle between evenings: the next one set to begin by itself.
                aanvang(seconde);
            } else if (avond && !loopt && m.aanvang && toeval.bounded(5) != 0) {
                // Mostly the operator leaves it to the start time.
                meld(seconde, QStringLiteral("waited for the start time"));
            } else if (!loopt && m.aanvang && toeval.bounded(2) == 0) {
                // Or calls the wait off.
                QTest::mouseClick(v.cmdStop, Qt::LeftButton);
                meld(seconde, QStringLiteral("Stop while waiting for the start time"));
                QVERIFY(m.stop);
                m.Stop();
                ++afgeblazen;
                QCOMPARE(v.focusWidget(), v.cmdStart);
            } else if (keuze < 25 || !loopt) {
                QTest::mouseClick(v.cmdStart, Qt::LeftButton);
                meld(seconde, QStringLiteral("Start"));
                if (m.start) {
                    m.Start();
                    QCOMPARE(v.focusWidget(),
                             m.start ? static_cast<QWidget *>(v.txtKlok[0]) : v.cmdPauze);
                }
            } else if (keuze < 40) {
                QTest::mouseClick(v.cmdPauze, Qt::LeftButton);
                meld(seconde, QStringLiteral("Pause"));
                if (m.pauze) {
                    m.Pauze();
                    QCOMPARE(v.focusWidget(), v.cmdStart);
                }
            } else if (keuze < 45) {
                QTest::mouseClick(v.cmdStop, Qt::LeftButton);
                meld(seconde, QStringLiteral("Stop"));
                if (m.stop) {
                    m.Stop();
                    QCOMPARE(v.focusWidget(), v.cmdStart);
                }
            } else if (keuze < 80) {
                pijl(seconde, int(toeval.bounded(9)));
            } else if (keuze < 95) {
                const int k = int(toeval.bounded(9));
                typ(seconde, k, k < 3 ? typKlok[k] : typSignaal[(k - 3) % 3]);
            } else {
                const bool wissel = toeval.bounded(2) == 0;
                QTest::mouseClick(wissel ? v.cmdProbeerWissel : v.cmdProbeer, Qt::LeftButton);
                m.Signaal(wissel ? 6 : 3);
                meld(seconde, wissel ? QStringLiteral("try changeover signal")
                                     : QStringLiteral("try warning signal"));
            }
        }

        // One second of the timers that run.
        o.tijd.nu = o.tijd.nu.addSecs(1);
        QVERIFY(!(m.klok && m.wissel));
        if (m.klok) {
            v.timKlok_Timer();
            const bool wasRonde = m.klok;
            m.Rondetik();
            rondes += wasRonde && !m.klok;
        } else if (m.wissel) {
            v.timWissel_Timer();
            m.Wisseltik();
        }
        if (m.actueel) {
            v.timActueleTijd_Timer();
            if (m.AanvangTik(o.tijd.nu))
                meld(seconde, QStringLiteral("the start time came"));
            else
                m.scherm = tijdVanDeDag();
        }
        v.timVandaag_Timer();
        // What the views are told, once the event loop comes round: only the window's
        // own queued publication is let through, never a timer.
        QCoreApplication::sendPostedEvents(&v, QEvent::MetaCall);
        const Weergave &w = v.HuidigeWeergave();
        const QTime nu = o.tijd.nu.time();
        const QString status = m.Status(o.tijd.nu);

        // Everything against the model, every second.
        const auto waar = [&] {
            return QStringLiteral("second %1 of seed %2, after: %3")
                .arg(seconde)
                .arg(zaad)
                .arg(gedaan.join(u"; "));
        };
        const bool gelijk =
            v.Tag == m.fase && v.Seconden == m.seconden && v.lblToonTijd->text() == m.scherm &&
            v.ToonKleur() == m.kleur && v.timKlok->isActive() == m.klok &&
            v.timWissel->isActive() == m.wissel && v.timActueleTijd->isActive() == m.actueel &&
            v.cmdStart->isEnabled() == m.start && v.cmdPauze->isEnabled() == m.pauze &&
            v.cmdStop->isEnabled() == m.stop && o.toon.tonen.size() == m.tonen.size() &&
            v.Ronde == m.ronde && w.ronde == m.ronde && w.status == status &&
            w.einde == m.Einde(nu) && v.lblStatus->text() == status &&
            v.fraAvond->isVisible() == m.paneel && w.bericht == m.bericht &&
            v.lblBericht->text() == (m.bericht.isEmpty()
                                         ? QString()
                                         : QStringLiteral("Bericht aan de zaal: ") + m.bericht);
        if (!gelijk) {
            qWarning("%s", qPrintable(waar()));
            QCOMPARE(v.Tag, m.fase);
            QCOMPARE(v.Seconden, m.seconden);
            QCOMPARE(v.lblToonTijd->text(), m.scherm);
            QCOMPARE(v.ToonKleur(), m.kleur);
            QCOMPARE(v.timKlok->isActive(), m.klok);
            QCOMPARE(v.timWissel->isActive(), m.wissel);
            QCOMPARE(v.timActueleTijd->isActive(), m.actueel);
            QCOMPARE(v.cmdStart->isEnabled(), m.start);
            QCOMPARE(v.cmdPauze->isEnabled(), m.pauze);
            QCOMPARE(v.cmdStop->isEnabled(), m.stop);
            QCOMPARE(o.toon.tonen.size(), m.tonen.size());
            QCOMPARE(v.Ronde, m.ronde);
            QCOMPARE(w.ronde, m.ronde);
            QCOMPARE(w.status, status);
            QCOMPARE(w.einde, m.Einde(nu));
            QCOMPARE(v.lblStatus->text(), status);
            QCOMPARE(v.fraAvond->isVisible(), m.paneel);
            QCOMPARE(w.bericht, m.bericht);
            QCOMPARE(v.lblBericht->text(),
                     m.bericht.isEmpty() ? QString()
                                         : QStringLiteral("Bericht aan de zaal: ") + m.bericht);
        }
        // A countdown's time is on the screen as soon as its tick has ended.
        if (m.klok || m.wissel)
            QVERIFY2(o.scherm->tekst == m.scherm, qPrintable(waar()));
    }

    for (size_t i = 0; i < m.tonen.size(); ++i) {
        QCOMPARE(o.toon.tonen[i].hoogte, m.tonen[i].first);
        QCOMPARE(o.toon.tonen[i].duur, m.tonen[i].second);
    }
    qInfo("%d operator actions, %d rounds ended, %zu tones, %d evenings ended, %d breaks, "
          "%d minutes adjusted, %d evenings begun at their start time, %d waits called off, %d "
          "messages typed, %d last rounds told",
          acties, rondes, m.tonen.size(), m.avonden, m.pauzes, m.bijgesteld, m.aanvangen,
          afgeblazen, berichten, m.laatsteBerichten);
    // A day that hardly ran would prove little.
    QVERIFY(rondes >= 20);
    QVERIFY(acties >= 300);
    QVERIFY(berichten >= 20);
    if (avond) {
        QVERIFY(m.avonden >= 5);
        QVERIFY(m.pauzes >= 5);
        QVERIFY(m.aanvangen >= 1);
        QVERIFY(afgeblazen >= 1);
        QVERIFY(m.laatsteBerichten >= 3);
        QVERIFY(m.bijgesteld >= 50);
    }
}

int main(int argc, char *argv[])
{
    // A screen of the common size: on a small one the display reaches down into the
    // panels, and every tick would repaint them too.
    QTemporaryDir map;
    ZetOffscreenScherm("1920x1080", map);
    QApplication app(argc, argv);
    TstDag test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_dag.moc"
