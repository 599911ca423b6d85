/*
 * Puts the solver's verdict on a row into words for the player. A row's colours become palette
 * indices, the solver looks for an earlier row that rules them out, and the sentence explaining
 * the conflict is wrapped into a question.
 */
#include "game/codesleft.h"

#include "game/gameview.h"

#include <algorithm>

namespace game {

namespace {

std::string count(int n, const char *one, const char *many)
{
    return (n == 0 ? std::string("no") : std::to_string(n)) + " " + (n == 1 ? one : many);
}

} // namespace

// Each digit is an index into the first numColors palette entries, so the third colour gives 2. A
// colour outside them gives -1, which ImpossibleRowReason takes as a row it cannot judge.
Digits RowDigits(const Row &row, int numColors)
{
    Digits digits{};
    for (std::size_t c = 0; c < row.size(); ++c) {
        const auto at = std::find(Palette.begin(), Palette.begin() + numColors, row[c]);
        digits[c] = at == Palette.begin() + numColors ? -1 : static_cast<int>(at - Palette.begin());
    }
    return digits;
}

std::string CodesLeftText(int count)
{
    return count == 1 ? "Codes left: 1, found" : "Codes left: " + std::to_string(count);
}

std::optional<std::string> ImpossibleRowReason(
    const Solver &solver, std::span<const Played> rows, const Digits &row)
{
    if (std::any_of(row.begin(), row.begin() + solver.shape().positions, [](int d) { return d < 0; }))
        return std::nullopt;
    // The index counts from 0 but rows are named from 1, so the span must begin with row 1.
    const int ruling = solver.firstRuling(rows, solver.code(row));
    if (ruling < 0)
        return std::nullopt;
    const Played &earlier = rows[static_cast<std::size_t>(ruling)];
    // The marks the earlier row would have got had this row been the secret.
    const Score would = solver.score(earlier.guess, solver.code(row));
    const std::string name = "row " + std::to_string(ruling + 1);
    const std::string had = "Row " + std::to_string(ruling + 1) + " had ";
    // Exact marks are compared first; the totals below serve only when these agree.
    if (would.exact != earlier.score.exact) {
        const int e = earlier.score.exact;
        return had + count(e, "right colour", "right colours")
            + (e == 1 ? " in its right place" : " in their right places") + "; this row keeps "
            + (would.exact == 0 ? std::string("none") : std::to_string(would.exact)) + " of " + name
            + "'s colours in place.";
    }
    // Marks of 1 exact and 2 misplaced against 1 and 0 read "had 3 right colours in all; this row
    // shares 1".
    const int all = earlier.score.exact + earlier.score.misplaced;
    const int shared = would.exact + would.misplaced;
    return had + count(all, "right colour", "right colours") + " in all; this row shares "
        + (shared == 0 ? std::string("none") : std::to_string(shared)) + " of " + name + "'s colours.";
}

Question ImpossibleRowQuestion(const std::string &reason)
{
    return {reason + " This row cannot be the secret. Play it anyway?", "Zintaro", true};
}

} // namespace game
