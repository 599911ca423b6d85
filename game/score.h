#pragma once

namespace game {

inline constexpr int MaxScore = 2300;

// The score of a game that ended on `row` with `numColors` colours in play: it
// grows with the palette and shrinks with the rows used. A game not won scores 0.
int ScoreFor(int numColors, int row, bool won);

} // namespace game
