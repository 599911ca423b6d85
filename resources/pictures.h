#pragma once

#include <cstdint>
#include <vector>

// The board's pictures for any front end, decoded from the same XPM files
// that the Qt build puts into its resources: the Windows build compiles the
// files in (an XPM is a C array) and draws what picture() returns, so both
// programs show the very same pixels.
namespace pictures {

struct Picture
{
    int width = 0;
    int height = 0;
    // 0xAARRGGBB, rows from the top; a transparent pixel is 0.
    std::vector<std::uint32_t> argb;

    std::uint32_t pixel(int x, int y) const { return argb[static_cast<std::size_t>(y * width + x)]; }
};

enum class Name { Empty, RColPla, RCol, Pointer, Tick, TickDisabled };

// The picture drawn at `scale` 1 or 2 (the pointer and the tick have a finer
// drawing for twice the size); a scale with no drawing of its own gives the
// plain one.
Picture picture(Name name, int scale = 1);

// Decodes XPM 3 data with one or more characters per pixel and colours given
// as "c #RRGGBB" or "c None". Throws std::invalid_argument on anything else.
Picture decodeXpm(const char *const *xpm, int lineCount);

} // namespace pictures
