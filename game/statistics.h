#pragma once

#include "game/colorvalue.h"

#include <array>
#include <cstdint>
#include <optional>

namespace game {

// The palette sizes a game can be played with, in the order the statistics
// list them.
inline constexpr std::array<int, 4> PaletteSizes = {6, 8, 10, 12};
inline constexpr int PaletteSizeCount = static_cast<int>(PaletteSizes.size());

// The place of a palette size in PaletteSizes, or nullopt for any other number.
std::optional<int> PaletteSizeIndex(int numColors);

// The longest game the clock can tell apart: it counts the time of day, so
// a game of a whole day or more reads as its rest after whole days.
inline constexpr int MaxGameSeconds = 24 * 60 * 60 - 1;

enum class GameEnd { Won, Lost, GaveUp };

// One game that ended, as the statistics count it.
struct GameResult
{
    int numColors = 8;
    GameEnd end = GameEnd::GaveUp;
    // Rows used by a win, 1..12; not looked at for the other ends.
    int rows = 0;
    // The game clock's time of a win, pauses excluded; not looked at for the other ends.
    int seconds = 0;
};

// What is counted for one palette size. Every field is what the store holds
// under that size; after Clamped() no two of them disagree.
struct SizeCounts
{
    int played = 0;
    int won = 0;
    int lost = 0;
    int gaveUp = 0;
    // winsIn[r - 1]: wins that took r rows.
    std::array<int, RowCount> winsIn{};
    // Wins in a row up to the last game of this size, and the longest such run.
    int streak = 0;
    int bestStreak = 0;
    // The shortest time of a win in seconds, 0 while there is none.
    int bestTime = 0;
    // The times of all wins added up, in seconds.
    int timeSum = 0;
    // The rows of the last game of this size when it was won; 0 when it was
    // not, or no game of this size has ended yet.
    int lastRows = 0;

    friend bool operator==(const SizeCounts &, const SizeCounts &) = default;

    // The counts with every figure held to what the others allow, so that
    // hand-edited or half-written values never show as nonsense: no count
    // below 0, the ends of the games no more than the games, the wins
    // behind the bars no more than the wins, a streak no longer than the
    // wins, the times within what wins of this many can have taken.
    SizeCounts Clamped() const;
    // The counts after one more game of this size ended. Every count stops
    // at the largest int instead of wrapping round.
    SizeCounts After(const GameResult &result) const;
};

// Everything counted: each palette size, and the streaks over the games of
// every size taken together, which the sizes' own counts cannot give.
struct Tally
{
    std::array<SizeCounts, PaletteSizeCount> sizes{};
    int streak = 0;
    int bestStreak = 0;
    // The palette size of the last game that ended, 0 for none.
    int lastSize = 0;

    friend bool operator==(const Tally &, const Tally &) = default;

    SizeCounts &of(int numColors);
    const SizeCounts &of(int numColors) const;

    Tally Clamped() const;
    // The tally after one more game ended. A game of a palette size the
    // statistics do not list is not counted.
    Tally After(const GameResult &result) const;
};

// The figures the statistics show for one palette size or for all of them,
// worked out from a tally. Sums that could pass the range of an int are
// kept in 64 bits.
struct Figures
{
    std::int64_t played = 0;
    std::int64_t won = 0;
    std::int64_t lost = 0;
    std::int64_t gaveUp = 0;
    // Whole per cent of the games won; never 100 while a game was not won,
    // nor 0 once one was.
    int winPercent = 0;
    int streak = 0;
    int bestStreak = 0;
    // The best score of a win, from the fewest rows a win took; 0 for none.
    int bestScore = 0;
    // Rows used by a win on average, in tenths of a row; nullopt without wins.
    std::optional<std::int64_t> averageRowsTenths;
    // Seconds; nullopt without wins.
    std::optional<int> bestTime;
    std::optional<std::int64_t> averageTime;
    std::array<std::int64_t, RowCount> winsIn{};
    // The bar of the last game, 1..12, when it was a win; nullopt otherwise.
    std::optional<int> lastRows;
};

// The figures of one palette size (6, 8, 10, 12), or of every size together
// for 0. The tally is clamped first.
Figures FiguresOf(const Tally &tally, int numColors);

// The length of the bar for `count` wins when the most wins of any bar are
// `most`, in the unit of the two lengths: every bar is at least
// `stubLength`, room for the number written on it, and what lies beyond
// that grows in proportion to the count, rounded to the nearest unit, up to
// `fullLength` for the most.
int BarLength(std::int64_t count, std::int64_t most, int fullLength, int stubLength);

} // namespace game
