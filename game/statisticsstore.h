#pragma once

#include "game/statistics.h"

#include <string>
#include <vector>

namespace settings {
class StoreProvider;
} // namespace settings

namespace game {

// The statistics in the per-user store, in the section "Statistics": for
// each palette size n the values Played<n>, Won<n>, Lost<n>, GaveUp<n>,
// Rows<n>_1 .. Rows<n>_12, Streak<n>, BestStreak<n>, BestTime<n>,
// TimeSum<n> and LastRows<n>, and for every size together Streak,
// BestStreak and LastSize. A value that is missing reads as 0, so a store
// from before the statistics reads as no games, and older versions of the
// program simply never look at the section.
//
// Store errors are swallowed: a value that cannot be read counts as 0, a
// write that fails is lost, and the game goes on.

// The stored tally as it stands, unclamped: FiguresOf() clamps it.
Tally ReadStatistics(settings::StoreProvider &provider);
// Counts one more ended game.
void RecordGame(settings::StoreProvider &provider, const GameResult &result);
// Sets every count of every palette size back to none.
void ResetStatistics(settings::StoreProvider &provider);

// The value names of the section, in the order they are written.
std::vector<std::string> StatisticsValueNames();

} // namespace game
