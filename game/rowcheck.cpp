#include "game/rowcheck.h"

namespace game {

RowVerdict CheckRow(const Row &guess, const Row &secret, bool packed)
{
    RowVerdict v;
    v.marks.fill(Mark::Empty);

    for (int c = 0; c < ColumnCount; ++c) {
        if (guess[c] == secret[c]) {
            ++v.Exact;
            if (!packed)
                v.marks[c] = Mark::RColPla;
        }
    }

    // The near pass pairs each guess cell with at most one secret cell in
    // another column; the used marks keep either side from counting twice, and
    // columns that are exact hits take no part on either side. The conditions
    // are tested in this fixed order.
    std::array<int, ColumnCount> flag{};
    std::array<bool, ColumnCount> secretUsed{};
    std::array<bool, ColumnCount> guessUsed{};
    for (int i = 0; i < ColumnCount; ++i) {
        for (int j = 0; j < ColumnCount; ++j) {
            if (j == i)
                continue;
            if (guess[i] == secret[j] && !secretUsed[j] && !guessUsed[i] && guess[j] != secret[j]
                && guess[i] != secret[i]) {
                flag[i] = 1;
                secretUsed[j] = true;
                guessUsed[i] = true;
                if (!packed)
                    v.marks[i] = Mark::RCol;
            }
        }
    }
    for (int k = 0; k < ColumnCount; ++k)
        v.Near += flag[k];

    if (packed) {
        for (int c = 0; c < v.Exact + v.Near; ++c)
            v.marks[c] = c < v.Exact ? Mark::RColPla : Mark::RCol;
    }
    return v;
}

std::string RowMessage(int exact, int near)
{
    const std::string s1 = exact > 1 ? "s" : "";
    const std::string s2 = near > 1 ? "s" : "";
    if (exact > 0 && near > 0) {
        return std::to_string(exact) + " Right color" + s1 + " in Right Place" + s1 + ", "
            + std::to_string(near) + " Right Color" + s2 + " in Wrong Place" + s2 + ".";
    }
    if (exact > 0)
        return std::to_string(exact) + " Right color" + s1 + " in Right Place" + s1 + ".";
    // With only near hits the game's own wording keeps "color" singular and
    // "Places" plural, whatever the count.
    if (near > 0)
        return std::to_string(near) + " Right color" + " in Wrong Places" + ".";
    return {};
}

} // namespace game
