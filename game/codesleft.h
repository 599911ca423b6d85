#pragma once

#include "game/colorvalue.h"
#include "game/solver.h"

#include <optional>
#include <span>
#include <string>

namespace game {

struct Question;

// A row of the board as the solver reads it: the palette index (0-based) of
// each cell's colour, -1 for a colour not among the first `numColors`.
Digits RowDigits(const Row &row, int numColors);

// What the status bar shows after a row while "Show Codes Left" is on.
std::string CodesLeftText(int count);

// Why `row` cannot be the secret: the first earlier row whose marks it would
// not have got, in one sentence ("Row 2 had 1 right colour in its right
// place; this row keeps none of row 2's colours in place."). Nothing when
// the row can still be the secret, or holds a colour not in play.
std::optional<std::string> ImpossibleRowReason(
    const Solver &solver, std::span<const Played> rows, const Digits &row);

// The question asked before such a row is submitted: Yes submits it.
Question ImpossibleRowQuestion(const std::string &reason);

} // namespace game
