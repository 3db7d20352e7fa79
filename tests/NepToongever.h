#pragma once

// A tone generator that sounds nothing and records each tone with what the operator
// saw at that moment: the large display's caption and colour, what the display had
// really painted, the mouse pointer, and which of the window's timers were running.

#include "Getekend.h"
#include "engine/Toongever.h"
#include "window/frmKlok01.h"

#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <vector>

struct Opname {
    qint32 hoogte;
    qint32 duur;
    QString scherm;
    qint32 kleur;
    bool bezig; // the busy pointer was showing
    // The text and colour the display had last painted: what was on the screen.
    QString getekend = {};
    qint32 getekendKleur = -1;
    // The window's one-second timers that were running, by name, in the order timKlok,
    // timWissel, timActueleTijd, timVandaag.
    QStringList timers = {};
};

class NepToongever final : public Toongever
{
public:
    void Toon(qint32 hoogte, qint32 duur) override
    {
        const QCursor *wijzer = QApplication::overrideCursor();
        QStringList lopend;
        if (venster)
            for (const QTimer *t : {venster->timKlok, venster->timWissel, venster->timActueleTijd,
                                    venster->timVandaag})
                if (t->isActive())
                    lopend.append(t->objectName());
        tonen.push_back(
            {hoogte, duur, venster ? venster->lblToonTijd->text() : QString(),
             venster ? venster->ToonKleur() : 0, wijzer && wijzer->shape() == Qt::WaitCursor,
             getekend ? getekend->tekst : QString(), getekend ? getekend->kleur : -1, lopend});
        if (tijdensToon)
            tijdensToon(tonen.size());
    }

    const frmKlok01 *venster = nullptr;
    const Getekend *getekend = nullptr;
    std::vector<Opname> tonen;
    // Runs inside a tone, as if the operator typed while the signal sounds.
    std::function<void(size_t)> tijdensToon;
};
