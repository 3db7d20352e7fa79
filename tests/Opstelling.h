#pragma once

// A clock for a test: the window with a recording tone generator, a set time of day,
// and klok.ini in a folder of the test's own. Ending the program only counts; what the
// large display paints is watched.

#include "Getekend.h"
#include "NepTijdbron.h"
#include "NepToongever.h"
#include "store/Basrhrklok.h"
#include "window/frmKlok01.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

struct Opstelling {
    QTemporaryDir map;
    NepToongever toon;
    NepTijdbron tijd;
    std::unique_ptr<frmKlok01> venster;
    int beeindigd = 0;
    // The paint events of the large display.
    std::unique_ptr<Getekend> scherm;

    // A null ini leaves the folder without klok.ini.
    explicit Opstelling(const QByteArray &ini = QByteArray())
    {
        if (!ini.isNull()) {
            QFile bestand(map.filePath(QStringLiteral("klok.ini")));
            if (!bestand.open(QIODevice::WriteOnly))
                qFatal("cannot write the test's klok.ini");
            bestand.write(ini);
        }
        Basrhrklok::ZetIniMap(map.path());
        venster = std::make_unique<frmKlok01>(toon, tijd);
        venster->Beeindig = [this] { ++beeindigd; };
        toon.venster = venster.get();
        scherm = std::make_unique<Getekend>(venster->lblToonTijd);
        toon.getekend = scherm.get();
    }

    // Shows the window and waits for its first activation.
    frmKlok01 &Toon()
    {
        venster->show();
        if (!QTest::qWaitFor([this] { return venster->IsGeactiveerd(); }, 5000))
            qFatal("the window was never activated");
        return *venster;
    }

    // n ticks of whichever countdown runs, as its timer would give them.
    void Tik(int n = 1)
    {
        for (int i = 0; i < n; ++i) {
            if (venster->timKlok->isActive())
                venster->timKlok_Timer();
            else if (venster->timWissel->isActive())
                venster->timWissel_Timer();
            else
                QFAIL("no countdown runs");
        }
    }

    QByteArray Ini() const
    {
        QFile bestand(map.filePath(QStringLiteral("klok.ini")));
        return bestand.open(QIODevice::ReadOnly) ? bestand.readAll() : QByteArray();
    }
};
