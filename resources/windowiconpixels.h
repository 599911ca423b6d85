#pragma once

#include <cstdint>
#include <span>

namespace resources {

// One size of the window icon: size x size pixels, row by row, each a
// premultiplied ARGB word (QImage::Format_ARGB32_Premultiplied).
struct IconPicture
{
    int size;
    const std::uint32_t *pixels;
};

// The window icon at each size it is drawn at, smallest first; the build
// takes them from the PNGs that are also installed into the icon theme.
std::span<const IconPicture> windowIconPictures();

} // namespace resources
