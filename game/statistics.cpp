/*
 * Counts finished games for each palette size and works out the figures to show from them. Both
 * paths clamp first: After() before it adds a game, FiguresOf() before it sums, so the later steps
 * can rely on counts that agree with each other. Tally::After() passes the game to the SizeCounts
 * of its size and itself keeps the streaks across sizes. After() and Clamped() return new values
 * and leave their object as it was.
 */
#include "game/statistics.h"

#include "game/score.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace game {

namespace {

int increased(int count)
{
    return count < INT_MAX ? count + 1 : count;
}

int added(int sum, int more)
{
    return static_cast<int>(std::min<std::int64_t>(std::int64_t{sum} + more, INT_MAX));
}

int limited(std::int64_t value, std::int64_t low, std::int64_t high)
{
    return static_cast<int>(std::clamp(value, low, high));
}

// 0 would wrap to a huge index, so the row has to be held to 1..RowCount first.
std::size_t at(int oneBased)
{
    return static_cast<std::size_t>(oneBased - 1);
}

} // namespace

std::optional<int> PaletteSizeIndex(int numColors)
{
    const auto found = std::find(PaletteSizes.begin(), PaletteSizes.end(), numColors);
    if (found == PaletteSizes.end())
        return std::nullopt;
    return static_cast<int>(found - PaletteSizes.begin());
}

// Works from the whole to its parts, each limit taken from fields already held: played 5, won 4,
// lost 3, gaveUp 2 become 5, 4, 1, 0.
SizeCounts SizeCounts::Clamped() const
{
    SizeCounts c;
    // The games come first: every other count is a part of them.
    c.played = std::max(played, 0);
    c.won = std::clamp(won, 0, c.played);
    c.lost = std::clamp(lost, 0, c.played - c.won);
    c.gaveUp = std::clamp(gaveUp, 0, c.played - c.won - c.lost);
    // A win whose bar was never written still counts as a win, but no bar
    // holds wins that are not there.
    int room = c.won;
    // Lower rows take their share first: with 3 wins, bars of 2, 2 and 1 become 2, 1 and 0.
    for (std::size_t r = 0; r < winsIn.size(); ++r) {
        c.winsIn[r] = std::clamp(winsIn[r], 0, room);
        room -= c.winsIn[r];
    }
    c.streak = std::clamp(streak, 0, c.won);
    c.bestStreak = std::clamp(bestStreak, c.streak, c.won);
    if (c.won > 0) {
        c.bestTime = std::clamp(bestTime, 0, MaxGameSeconds);
        // In 64 bits, because MaxGameSeconds times more than 24855 wins passes INT_MAX. Both
        // bounds are then capped alike, so the lower one cannot pass the upper.
        const std::int64_t fastest = std::int64_t{c.bestTime} * c.won;
        const std::int64_t slowest = std::int64_t{MaxGameSeconds} * c.won;
        c.timeSum = limited(
            timeSum, std::min<std::int64_t>(fastest, INT_MAX), std::min<std::int64_t>(slowest, INT_MAX));
    }
    // The range test has to precede at(). The bar tested is the clamped one, so lastRows never
    // points at an empty bar.
    if (lastRows >= 1 && lastRows <= RowCount && c.winsIn[at(lastRows)] > 0)
        c.lastRows = lastRows;
    return c;
}

SizeCounts SizeCounts::After(const GameResult &result) const
{
    SizeCounts c = Clamped();
    // Taken before won goes up: bestTime is 0 without a win, and std::min would keep that 0.
    const bool firstWin = c.won == 0;
    c.played = increased(c.played);
    switch (result.end) {
    case GameEnd::Won: {
        const int rows = std::clamp(result.rows, 1, RowCount);
        const int seconds = std::clamp(result.seconds, 0, MaxGameSeconds);
        c.won = increased(c.won);
        c.winsIn[at(rows)] = increased(c.winsIn[at(rows)]);
        c.streak = increased(c.streak);
        c.bestStreak = std::max(c.bestStreak, c.streak);
        c.bestTime = firstWin ? seconds : std::min(c.bestTime, seconds);
        c.timeSum = added(c.timeSum, seconds);
        c.lastRows = rows;
        break;
    }
    case GameEnd::Lost:
        c.lost = increased(c.lost);
        c.streak = 0;
        c.lastRows = 0;
        break;
    case GameEnd::GaveUp:
        c.gaveUp = increased(c.gaveUp);
        c.streak = 0;
        c.lastRows = 0;
        break;
    }
    return c;
}

// An unlisted size makes value() throw std::bad_optional_access, so check the size first.
SizeCounts &Tally::of(int numColors)
{
    return sizes[static_cast<std::size_t>(PaletteSizeIndex(numColors).value())];
}

const SizeCounts &Tally::of(int numColors) const
{
    return sizes[static_cast<std::size_t>(PaletteSizeIndex(numColors).value())];
}

Tally Tally::Clamped() const
{
    Tally t;
    std::int64_t won = 0;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        t.sizes[i] = sizes[i].Clamped();
        won += t.sizes[i].won;
    }
    // The bound is the wins of all sizes, summed in 64 bits because four int counts together can
    // pass INT_MAX.
    t.streak = limited(streak, 0, won);
    t.bestStreak = limited(bestStreak, t.streak, won);
    t.lastSize = PaletteSizeIndex(lastSize) ? lastSize : 0;
    return t;
}

Tally Tally::After(const GameResult &result) const
{
    Tally t = Clamped();
    if (!PaletteSizeIndex(result.numColors))
        return t;
    t.of(result.numColors) = t.of(result.numColors).After(result);
    t.streak = result.end == GameEnd::Won ? increased(t.streak) : 0;
    t.bestStreak = std::max(t.bestStreak, t.streak);
    t.lastSize = result.numColors;
    return t;
}

// A numColors that is neither 0 nor listed matches no size and leaves every figure at its default.
Figures FiguresOf(const Tally &tally, int numColors)
{
    const Tally t = tally.Clamped();
    Figures f;
    std::int64_t timeSum = 0;
    for (int size : PaletteSizes) {
        if (numColors != 0 && size != numColors)
            continue;
        const SizeCounts &c = t.of(size);
        f.played += c.played;
        f.won += c.won;
        f.lost += c.lost;
        f.gaveUp += c.gaveUp;
        for (std::size_t r = 0; r < c.winsIn.size(); ++r)
            f.winsIn[r] += c.winsIn[r];
        // A size without wins holds bestTime 0, which would otherwise pass for the shortest time.
        if (c.won > 0) {
            timeSum += c.timeSum;
            f.bestTime = f.bestTime ? std::min(*f.bestTime, c.bestTime) : c.bestTime;
        }
        // The score of a win depends only on the palette and the rows, so
        // the best is that of the fewest rows any win of this size took.
        const auto fewest = std::find_if(c.winsIn.begin(), c.winsIn.end(), [](int n) { return n > 0; });
        if (fewest != c.winsIn.end()) {
            const int rows = static_cast<int>(fewest - c.winsIn.begin()) + 1;
            f.bestScore = std::max(f.bestScore, ScoreFor(size, rows, true));
        }
    }

    if (numColors == 0) {
        f.streak = t.streak;
        f.bestStreak = t.bestStreak;
        if (t.lastSize != 0 && t.of(t.lastSize).lastRows != 0)
            f.lastRows = t.of(t.lastSize).lastRows;
    } else if (PaletteSizeIndex(numColors)) {
        const SizeCounts &c = t.of(numColors);
        f.streak = c.streak;
        f.bestStreak = c.bestStreak;
        if (c.lastRows != 0)
            f.lastRows = c.lastRows;
    }

    if (f.played > 0) {
        // Rounds to nearest in integers: 2 of 3 gives 403 / 6 = 67. 199 of 200 would round to 100
        // and is held to 99; 1 of 300 would round to 0 and is raised to 1.
        int percent = static_cast<int>((200 * f.won + f.played) / (2 * f.played));
        if (f.won < f.played)
            percent = std::min(percent, 99);
        if (f.won > 0)
            percent = std::max(percent, 1);
        f.winPercent = percent;
    }
    if (f.won > 0)
        f.averageTime = (2 * timeSum + f.won) / (2 * f.won);
    std::int64_t barWins = 0;
    std::int64_t rowSum = 0;
    for (int r = 1; r <= RowCount; ++r) {
        barWins += f.winsIn[at(r)];
        rowSum += r * f.winsIn[at(r)];
    }
    // Divides by the wins the bars hold, not by won, since a win without a bar has no known rows.
    // Wins in 4, 5 and 5 rows give 283 / 6 = 47, or 4.7 rows.
    if (barWins > 0)
        f.averageRowsTenths = (20 * rowSum + barWins) / (2 * barWins);
    return f;
}

int BarLength(std::int64_t count, std::int64_t most, int fullLength, int stubLength)
{
    const int full = std::max(fullLength, 0);
    const int stub = std::clamp(stubLength, 0, full);
    if (most <= 0)
        return stub;
    // For 3 of 4 wins, a full length of 100 and a stub of 20, the bar is 20 + 0.75 * 80 = 80 long.
    const long double share = static_cast<long double>(std::clamp<std::int64_t>(count, 0, most)) / most;
    return stub + static_cast<int>(std::lround(share * (full - stub)));
}

} // namespace game
