#pragma once

// The tone generator of a computer that cannot make a sound. Every signal still takes
// its time, so the clock keeps the same rhythm with or without a loudspeaker.

#include "engine/Toongever.h"

class StilleToongever final : public Toongever
{
public:
    void Toon(qint32 hoogte, qint32 duur) override;
};
