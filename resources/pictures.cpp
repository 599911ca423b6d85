#include "resources/pictures.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>

namespace {

using pictures::Drawing;
using pictures::Edge;
using pictures::Layer;

constexpr std::uint32_t opaque(std::uint32_t rgb)
{
    return 0xFF000000u | rgb;
}

// The same edges moved in by one line: the inside of a shape's outline.
std::vector<Edge> inset(std::vector<Edge> edges)
{
    for (Edge &e : edges)
        e.lines -= 1;
    return edges;
}

std::vector<Edge> operator+(std::vector<Edge> edges, const std::vector<Edge> &more)
{
    edges.insert(edges.end(), more.begin(), more.end());
    return edges;
}

// A pencil pointing right on an olive ground: black outline, a pink rubber
// in a grey band, a yellow body with two darker stripes, the bare wood of
// the sharpened tip. It fills the left 19 x 14 pixels of its picture.
Drawing pencil()
{
    const std::vector<Edge> outline{
        {-1, 0, -1.0}, // left end
        {0, -1, -3.0}, // top
        {0, 1, 11.0}, // bottom
        {-1, -1, -5.5}, // the corners of the left end, cut off
        {-1, 1, 8.5},
        {1, -2, 8.0}, // where the top meets the tip
        {1, -1, 12.5}, // the tip
        {1, 1, 26.5},
        {1, 2, 36.0}, // where the bottom meets the tip
        {1, 0, 19.0}, // the point
    };
    const std::vector<Edge> inside = inset(outline);
    return {32,
        16,
        opaque(0x808000),
        {
            {opaque(0x000000), outline},
            {opaque(0xFFD800), inside},
            {opaque(0xE0B000), inside + std::vector<Edge>{{0, -1, -5.0}, {0, 1, 5.0, 1}}},
            {opaque(0xE0B000), inside + std::vector<Edge>{{0, 1, 9.0}, {0, -1, -9.0, 1}}},
            {opaque(0xE8C890), inside + std::vector<Edge>{{-1, 0, -15.0}}},
            {opaque(0xA0A0A0), inside + std::vector<Edge>{{1, 0, 5.0}}},
            {opaque(0xF08080), inside + std::vector<Edge>{{1, 0, 4.0}}},
        }};
}

// A tick of two strokes on a clear ground, each a band with an outline in
// the darker colour: a short one falling from the left and a long one
// rising to the top right corner, widening towards the foot where they meet.
Drawing tick(std::uint32_t outlineRgb, std::uint32_t fillRgb)
{
    const std::vector<Edge> longStroke{
        {-1, -1, -15.5}, // lower left side
        {17, 15, 304.5}, // upper right side, leaning out towards the foot
        {-1, 1, 8.5}, // the foot
        {0, -1, -1.0}, // the top
    };
    const std::vector<Edge> shortStroke{
        {-1, 1, 8.5}, // lower left side
        {1, -1, -4.5}, // upper right side
        {-1, -1, -7.5}, // the top
        {1, 1, 19.5}, // the foot
    };
    return {16,
        14,
        0,
        {
            {opaque(outlineRgb), longStroke},
            {opaque(outlineRgb), shortStroke},
            {opaque(fillRgb), inset(longStroke)},
            {opaque(fillRgb), inset(shortStroke)},
        }};
}

Drawing solid(int width, int height, std::uint32_t rgb)
{
    return {width, height, opaque(rgb), {}};
}

// Whether a pixel centre (x, y), in screen pixels, is inside the edge at
// this scale. A centre on the edge itself counts as inside when the inside
// lies to its right, or straight below for an upright edge: as if every
// centre sat a hair right of and below where it is, so that a band one line
// wide always holds one line of pixels.
bool inside(const Edge &e, double x, double y, double scale, int line)
{
    const int across = e.a != 0 ? std::abs(e.a) : std::abs(e.b);
    const double d = e.a * x + e.b * y - (e.c * scale + e.lines * line * across);
    if (d != 0)
        return d < 0;
    return e.a < 0 || (e.a == 0 && e.b < 0);
}

} // namespace

namespace pictures {

const Drawing &drawing(Name name)
{
    static const Drawing empty = solid(15, 10, 0x808000);
    static const Drawing rcolpla = solid(40, 22, 0x000000);
    static const Drawing rcol = solid(40, 22, 0xFFFFFF);
    static const Drawing pointer = pencil();
    static const Drawing green = tick(0x006000, 0x20B020);
    static const Drawing grey = tick(0x808080, 0xC0C0C0);
    switch (name) {
    case Name::Empty:
        return empty;
    case Name::RColPla:
        return rcolpla;
    case Name::RCol:
        return rcol;
    case Name::Pointer:
        return pointer;
    case Name::Tick:
        return green;
    case Name::TickDisabled:
        return grey;
    }
    return empty;
}

int lineWidth(double scale)
{
    return std::max(1, static_cast<int>(std::floor(scale / 2 + 0.5)));
}

int scaledLength(int length, double scale)
{
    return std::max(1, static_cast<int>(std::lround(length * scale)));
}

Picture render(const Drawing &drawing, double scale)
{
    if (!(scale > 0))
        scale = 1;
    const int line = lineWidth(scale);
    Picture picture;
    picture.width = scaledLength(drawing.width, scale);
    picture.height = scaledLength(drawing.height, scale);
    picture.argb.assign(
        static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height), drawing.ground);
    for (const Layer &layer : drawing.layers) {
        for (int row = 0; row < picture.height; ++row) {
            const double y = row + 0.5;
            // A convex shape holds one run of each row: the columns inside
            // every edge.
            int first = 0;
            int end = picture.width;
            for (const Edge &e : layer.edges) {
                const auto in = [&](int column) { return inside(e, column + 0.5, y, scale, line); };
                if (e.a == 0) {
                    if (!in(0))
                        end = 0;
                    continue;
                }
                // Where the edge crosses the row, found by division and then
                // settled by the exact test, pixel by pixel.
                const double crossing = (e.c * scale + e.lines * line * std::abs(e.a) - e.b * y) / e.a - 0.5;
                const int near
                    = static_cast<int>(std::clamp(std::floor(crossing), -1.0, double(picture.width)));
                if (e.a > 0) {
                    int last = near;
                    while (last + 1 < picture.width && in(last + 1))
                        ++last;
                    while (last >= 0 && !in(last))
                        --last;
                    end = std::min(end, last + 1);
                } else {
                    int from = std::max(near, 0);
                    while (from > 0 && in(from - 1))
                        --from;
                    while (from < picture.width && !in(from))
                        ++from;
                    first = std::max(first, from);
                }
            }
            std::uint32_t *pixels = picture.argb.data() + static_cast<std::ptrdiff_t>(row) * picture.width;
            for (int column = first; column < end; ++column)
                pixels[column] = layer.argb;
        }
    }
    return picture;
}

Picture picture(Name name, double scale)
{
    return render(drawing(name), scale);
}

} // namespace pictures
