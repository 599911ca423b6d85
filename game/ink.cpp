#include "game/ink.h"

#include <array>

namespace game {

namespace {

// x to the power 2/5 for x in (0, 1], by Newton's method on y^5 = x^2 from
// above; it settles to the last bit long before the iterations run out.
constexpr double powTwoFifths(double x)
{
    const double target = x * x;
    double y = 1.0;
    for (int i = 0; i < 64; ++i) {
        const double y4 = y * y * y * y;
        y -= (y4 * y - target) / (5.0 * y4);
    }
    return y;
}

// A channel byte made linear (the sRGB curve), worked out while compiling:
// the window picks its clock's ink at start-up, and a call to the maths
// library's pow there would bring its tables into memory for three numbers.
constexpr std::array<double, 256> LinearChannels = [] {
    std::array<double, 256> linear{};
    for (unsigned byte = 0; byte < 256; ++byte) {
        const double c = byte / 255.0;
        const double x = (c + 0.055) / 1.055;
        linear[byte] = c <= 0.04045 ? c / 12.92 : x * x * powTwoFifths(x);
    }
    return linear;
}();

// The relative luminance of a colour, 0 for black to 1 for white.
double luminance(ColorValue color)
{
    return 0.2126 * LinearChannels[color & 0xFF] + 0.7152 * LinearChannels[(color >> 8) & 0xFF]
        + 0.0722 * LinearChannels[(color >> 16) & 0xFF];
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
