#include "game/ink.h"

#include <cmath>

namespace game {

namespace {

// The relative luminance of a colour, 0 for black to 1 for white.
double luminance(ColorValue color)
{
    const auto channel = [](unsigned byte) {
        const double c = byte / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(color & 0xFF) + 0.7152 * channel((color >> 8) & 0xFF)
        + 0.0722 * channel((color >> 16) & 0xFF);
}

} // namespace

bool TakesBlackInk(ColorValue ground)
{
    const double l = luminance(ground);
    // Contrast ratios against black and against white.
    const double withBlack = (l + 0.05) / 0.05;
    const double withWhite = 1.05 / (l + 0.05);
    return withBlack >= withWhite;
}

ColorValue InkOn(ColorValue ground, ColorValue lightInk)
{
    return TakesBlackInk(ground) ? BlackInk : lightInk;
}

} // namespace game
