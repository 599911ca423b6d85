#pragma once

#include "game/colorvalue.h"
#include "game/rowcheck.h"

#include <algorithm>
#include <cmath>

// A second, deliberately plain judge of a row, written apart from the game's
// own so that the random tests compare two independent answers. The near
// pass is greedy in column order: the first unused, non-exact secret column
// of the same colour takes the guess column.
struct OracleVerdict
{
    int exact = 0;
    int near = 0;
    game::Marks marks{};
};

inline OracleVerdict judgeRow(const game::Row &guess, const game::Row &secret, bool packed)
{
    OracleVerdict v;
    std::array<bool, game::ColumnCount> hit{};
    std::array<bool, game::ColumnCount> white{};
    std::array<bool, game::ColumnCount> secretUsed{};
    for (std::size_t c = 0; c < game::ColumnCount; ++c)
        hit[c] = guess[c] == secret[c];
    for (std::size_t i = 0; i < game::ColumnCount; ++i) {
        if (hit[i])
            continue;
        for (std::size_t j = 0; j < game::ColumnCount; ++j) {
            if (j != i && !hit[j] && !secretUsed[j] && guess[i] == secret[j]) {
                secretUsed[j] = true;
                white[i] = true;
                break;
            }
        }
    }
    v.exact = static_cast<int>(std::count(hit.begin(), hit.end(), true));
    v.near = static_cast<int>(std::count(white.begin(), white.end(), true));
    v.marks.fill(game::Mark::Empty);
    for (std::size_t c = 0; c < game::ColumnCount; ++c) {
        if (packed)
            v.marks[c] = static_cast<int>(c) < v.exact   ? game::Mark::RColPla
                : static_cast<int>(c) < v.exact + v.near ? game::Mark::RCol
                                                         : game::Mark::Empty;
        else
            v.marks[c] = hit[c] ? game::Mark::RColPla : white[c] ? game::Mark::RCol : game::Mark::Empty;
    }
    return v;
}

// The score of a game won with `colors` colours on row `row`.
inline int wonScore(int colors, int row)
{
    const int score = static_cast<int>(std::lround(colors * 200.0 / row - 99.0));
    return score == 2301 ? 2300 : score;
}
