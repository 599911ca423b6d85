#pragma once

#include "game/colorvalue.h"

#include <vector>

namespace game {

// Each palette colour has a symbol of its own, so that a player who cannot
// tell two colours apart can still tell the cells apart. Symbol n belongs to
// palette colour n (1..12). The shapes are plain geometry; each front end
// fills them with its own painter, at the place and in the colours below, so
// they look alike everywhere.

struct SymbolPoint
{
    double x;
    double y;
};
using SymbolPolygon = std::vector<SymbolPoint>;

// The shape of symbol 1..12: closed polygons in the unit square, (0, 0) at
// the top left and y growing downwards, filled together by the even-odd
// rule, so that a polygon inside another cuts a hole in it.
const std::vector<SymbolPolygon> &SymbolShape(int symbol);

// The symbol of a palette colour; 0 for every other colour, EmptyColor included.
int SymbolOf(ColorValue color);

// Where the shape goes in a cell of this size, in the cell's own units: the
// square `side` wide at (left, top) takes the shape's unit square. The
// outline lies around the shape, `outline` wide, and the whole stays clear of
// the widest bevel a cell can have, so a symbol never hides a bevel.
struct SymbolPlace
{
    double left;
    double top;
    double side;
    double outline;
};
SymbolPlace SymbolPlaceIn(double cellWidth, double cellHeight);

// A symbol is filled with black or white ink, whichever stands out more
// from the colour it sits on, and outlined in the other one, so it reads on
// every palette colour and in greyscale.
struct SymbolColours
{
    ColorValue ink;
    ColorValue outline;
};
SymbolColours SymbolColoursOn(ColorValue background);

} // namespace game
