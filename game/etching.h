#pragma once

#include "game/boardgeometry.h"

#include <array>

namespace game::layout {

// The two shades an etched line is drawn in: the system's shadow and
// highlight colours.
enum class Shade { Dark, Light };

// One stripe of an etched drawing: a box filled with one shade.
struct Stripe
{
    Box box;
    Shade shade;

    friend bool operator==(const Stripe &, const Stripe &) = default;
};

// The sunken, etched frame the board draws round a group of controls, with
// lines `line` pixels thick, in the order they are laid down: dark on the
// top and left edges with light one line in, light on the bottom and right
// edges with dark one line in.
std::array<Stripe, 8> EtchedFrame(const Box &outer, int line);

// The etched line between two rows of marks along the top of `along`: dark,
// then light below it, each `line` pixels thick.
std::array<Stripe, 2> EtchedLine(const Box &along, int line);

} // namespace game::layout
