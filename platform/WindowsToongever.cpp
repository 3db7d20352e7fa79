// The tone generator on Windows: the kernel's Beep, which blocks for the length of the
// tone just as the clock expects.

#include "engine/Toongever.h"

#include <windows.h>

namespace
{

class WindowsToongever final : public Toongever
{
public:
    void Toon(qint32 hoogte, qint32 duur) override
    {
        if (duur <= 0)
            return;
        const auto ms = static_cast<DWORD>(duur);
        // Beep gives up at once where no sound device answers; the signal must still
        // take its time, or the clock would run ahead.
        if (hoogte < LaagsteToon || hoogte > HoogsteToon || !Beep(static_cast<DWORD>(hoogte), ms))
            Sleep(ms);
    }
};

} // namespace

std::unique_ptr<Toongever> MaakSysteemToongever()
{
    return std::make_unique<WindowsToongever>();
}
