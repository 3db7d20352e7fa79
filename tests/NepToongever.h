#pragma once

// A tone generator that sounds nothing and records each tone with what the operator
// saw at that moment: the large display's caption and colour, and the mouse pointer.

#include "engine/Toongever.h"
#include "window/frmKlok01.h"

#include <QApplication>
#include <QCursor>
#include <QLabel>

#include <functional>
#include <vector>

struct Opname {
    qint32 hoogte;
    qint32 duur;
    QString scherm;
    qint32 kleur;
    bool bezig; // the busy pointer was showing
};

class NepToongever final : public Toongever
{
public:
    void Toon(qint32 hoogte, qint32 duur) override
    {
        const QCursor *wijzer = QApplication::overrideCursor();
        tonen.push_back({hoogte, duur, venster ? venster->lblToonTijd->text() : QString(),
                         venster ? venster->ToonKleur() : 0,
                         wijzer && wijzer->shape() == Qt::WaitCursor});
        if (tijdensToon)
            tijdensToon(tonen.size());
    }

    const frmKlok01 *venster = nullptr;
    std::vector<Opname> tonen;
    // Runs inside a tone, as if the operator typed while the signal sounds.
    std::function<void(size_t)> tijdensToon;
};
