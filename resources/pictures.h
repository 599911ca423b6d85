#pragma once

#include <cstdint>
#include <vector>

// The board's pictures and the Ok glyph, for any front end: each picture is
// one description in shapes, drawn here into pixels at the exact size a
// screen asks for, so both programs show the very same pixels, and a screen
// of 150 % or 200 % gets a picture drawn for it instead of a small one
// blown up.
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

// One side of a straight edge: the points where
//     a * x + b * y < c
// in the picture's own pixels, (0, 0) at its top left corner and y growing
// downwards. `lines` moves the edge by that many line widths (see
// lineWidth) in screen pixels, across rows for an edge that is not level and
// across columns for a level one: -1 takes an outline's width off a shape, so
// that an outline stays as thin as a line at every size instead of growing
// with the picture.
struct Edge
{
    int a;
    int b;
    double c;
    int lines = 0;
};

// A flat colour over the points inside every one of its edges (a convex
// shape); a layer with no edges covers the whole picture.
struct Layer
{
    std::uint32_t argb;
    std::vector<Edge> edges;
};

// A picture as shapes: its size at 100 % in pixels, the colour below every
// layer (0 for transparent), and the layers from the bottom up.
struct Drawing
{
    int width;
    int height;
    std::uint32_t ground;
    std::vector<Layer> layers;
};

const Drawing &drawing(Name name);

// The width of a drawn line in screen pixels on a screen of `scale` screen
// pixels to a picture pixel: one below 300 %, then half a picture pixel,
// rounded. (A line as wide as a picture pixel would be uneven at 150 %.)
int lineWidth(double scale);

// A picture's width or height at `scale`, rounded to whole pixels; never
// below one pixel.
int scaledLength(int length, double scale);

// The drawing in pixels at `scale`: each pixel takes the colour of the top
// layer that holds its centre. At scale 1 the shapes give exactly the
// pixels the pictures were first drawn with.
Picture render(const Drawing &drawing, double scale);

Picture picture(Name name, double scale = 1.0);

} // namespace pictures
