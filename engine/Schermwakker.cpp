// The screen stays awake while a countdown runs.

#include "window/frmKlok01.h"

#include "engine/Wakkerhouder.h"

void frmKlok01::ZetWakkerhouder(Wakkerhouder *wakkerhouder)
{
    m_wakkerhouder = wakkerhouder;
}

void frmKlok01::HoudSchermWakker(bool wakker)
{
    // Start runs again at the end of every changeover: the request made at the first
    // Start simply goes on.
    if (wakker == m_schermWakker)
        return;
    m_schermWakker = wakker;
    if (!m_wakkerhouder)
        return;
    if (wakker)
        m_wakkerhouder->Houd();
    else
        m_wakkerhouder->LaatLos();
}
