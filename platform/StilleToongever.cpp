#include "platform/StilleToongever.h"

#include <chrono>
#include <thread>

void StilleToongever::Toon(qint32 hoogte, qint32 duur)
{
    // No pitch can be heard here, so a good one and a bad one wait alike.
    Q_UNUSED(hoogte);
    if (duur > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(duur));
}
