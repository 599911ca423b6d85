#include "game/score.h"

#include <cmath>

namespace game {

int ScoreFor(int numColors, int row, bool won)
{
    int score = static_cast<int>(std::lround(numColors * 200.0 / row - 99.0));
    // 12 colours won on the first row would give 2301; the range ends at 2300.
    if (score == MaxScore + 1)
        score = MaxScore;
    return won ? score : 0;
}

} // namespace game
