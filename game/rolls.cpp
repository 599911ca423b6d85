/*
 * Lists a rolling window's heights as whole percentages of h, rounded down: 250 starts 2, 5, 7.
 */
#include "game/rolls.h"

namespace game {

std::vector<int> rollDownHeights(int h)
{
    std::vector<int> heights;
    for (int i = 1; i <= 100; ++i)
        heights.push_back(h * i / 100);
    return heights;
}

std::vector<int> rollUpHeights(int h)
{
    std::vector<int> heights;
    for (int n = 100; n >= 0; --n)
        heights.push_back(h * n / 100);
    return heights;
}

} // namespace game
