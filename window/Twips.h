#pragma once

// Positions and sizes are designed in twips, 1440 to the inch; the screen's logical
// resolution turns them into pixels.

#include <cmath>

namespace Twips
{

inline constexpr double PerInch = 1440.0;

inline int NaarPixels(double twips, double dpi)
{
    return static_cast<int>(std::lround(twips * dpi / PerInch));
}

inline double VanPixels(double pixels, double dpi)
{
    return pixels * PerInch / dpi;
}

} // namespace Twips
