#include "game/symbols.h"

#include "game/ink.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace game {

namespace {

constexpr double Pi = std::numbers::pi;

// n corners on a circle round (cx, cy), the first one straight up.
SymbolPolygon regular(int n, double radius, double cx = 0.5, double cy = 0.5)
{
    SymbolPolygon corners;
    for (int i = 0; i < n; ++i) {
        const double a = -Pi / 2 + 2 * Pi * i / n;
        corners.push_back({cx + radius * std::cos(a), cy + radius * std::sin(a)});
    }
    return corners;
}

SymbolPolygon star(int points, double outer, double inner, double cx, double cy)
{
    SymbolPolygon corners;
    for (int i = 0; i < 2 * points; ++i) {
        const double a = -Pi / 2 + Pi * i / points;
        const double r = i % 2 == 0 ? outer : inner;
        corners.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return corners;
}

std::array<std::vector<SymbolPolygon>, PaletteSize> buildShapes()
{
    constexpr double t = 0.15; // half the width of the arms of the plus
    return {{
        // 1 pink: a disc
        {regular(40, 0.5)},
        // 2 violet: a square
        {{{0.0, 0.0}, {1.0, 0.0}, {1.0, 1.0}, {0.0, 1.0}}},
        // 3 blue: a triangle pointing up
        {{{0.5, 0.0}, {1.0, 0.93}, {0.0, 0.93}}},
        // 4 pale cyan: a diamond
        {{{0.5, -0.03}, {1.03, 0.5}, {0.5, 1.03}, {-0.03, 0.5}}},
        // 5 green: a plus
        {{{0.5 - t, 0.0},
            {0.5 + t, 0.0},
            {0.5 + t, 0.5 - t},
            {1.0, 0.5 - t},
            {1.0, 0.5 + t},
            {0.5 + t, 0.5 + t},
            {0.5 + t, 1.0},
            {0.5 - t, 1.0},
            {0.5 - t, 0.5 + t},
            {0.0, 0.5 + t},
            {0.0, 0.5 - t},
            {0.5 - t, 0.5 - t}}},
        // 6 lime: a cross like an x
        {{{0.0, 0.0},
            {0.25, 0.0},
            {0.5, 0.25},
            {0.75, 0.0},
            {1.0, 0.0},
            {1.0, 0.25},
            {0.75, 0.5},
            {1.0, 0.75},
            {1.0, 1.0},
            {0.75, 1.0},
            {0.5, 0.75},
            {0.25, 1.0},
            {0.0, 1.0},
            {0.0, 0.75},
            {0.25, 0.5},
            {0.0, 0.25}}},
        // 7 yellow: a five-pointed star
        {star(5, 0.55, 0.25, 0.5, 0.53)},
        // 8 olive gold: a ring
        {regular(40, 0.5), regular(40, 0.24)},
        // 9 orange: a triangle pointing down
        {{{0.0, 0.07}, {1.0, 0.07}, {0.5, 1.0}}},
        // 10 dark orange: an hourglass
        {{{0.05, 0.0}, {0.95, 0.0}, {0.5, 0.5}}, {{0.5, 0.5}, {0.95, 1.0}, {0.05, 1.0}}},
        // 11 red: two bars upright
        {{{0.05, 0.0}, {0.37, 0.0}, {0.37, 1.0}, {0.05, 1.0}},
            {{0.63, 0.0}, {0.95, 0.0}, {0.95, 1.0}, {0.63, 1.0}}},
        // 12 near black: a bar across
        {{{0.0, 0.32}, {1.0, 0.32}, {1.0, 0.68}, {0.0, 0.68}}},
    }};
}

} // namespace

const std::vector<SymbolPolygon> &SymbolShape(int symbol)
{
    static const std::array<std::vector<SymbolPolygon>, PaletteSize> shapes = buildShapes();
    static const std::vector<SymbolPolygon> none;
    if (symbol < 1 || symbol > PaletteSize)
        return none;
    return shapes[static_cast<std::size_t>(symbol - 1)];
}

int SymbolOf(ColorValue color)
{
    const auto at = std::find(Palette.begin(), Palette.end(), color);
    return at == Palette.end() ? 0 : static_cast<int>(at - Palette.begin()) + 1;
}

SymbolPlace SymbolPlaceIn(double cellWidth, double cellHeight)
{
    // Clear of a bevel three wide, the widest a cell has (when highlighted).
    constexpr double Bevel = 3;
    const double room = std::min(cellWidth, cellHeight) - 2 * Bevel;
    // One unit of outline on a cell of the board's own size, more on larger ones.
    const double outline = room / 11.0;
    const double side = room - 2 * outline;
    return {(cellWidth - side) / 2, (cellHeight - side) / 2, side, outline};
}

SymbolColours SymbolColoursOn(ColorValue background)
{
    return TakesBlackInk(background) ? SymbolColours{BlackInk, WhiteInk} : SymbolColours{WhiteInk, BlackInk};
}

} // namespace game
