#pragma once

#include <string_view>

namespace settings {

// The name of the store's root: the registry key below the per-user hive on
// Windows, the file's base name elsewhere.
inline constexpr std::string_view RootName = "Quorvel";

struct IntegerEntry
{
    std::string_view section;
    std::string_view name;
    int fallback;
};

struct TextEntry
{
    std::string_view section;
    std::string_view name;
    std::string_view text;
};

// Everything the game keeps between runs.
inline constexpr IntegerEntry Rangi{"Options", "Rangi", 8}; // number of colours
inline constexpr IntegerEntry Symbols{"Options", "Symbols", 0}; // 1: the cells show symbols
inline constexpr IntegerEntry CodesLeft{"Options", "CodesLeft", 0}; // 1: the codes left show after each row
inline constexpr IntegerEntry Record{"Scores", "Record", 0}; // best score
inline constexpr IntegerEntry Last{"Scores", "Last", 0}; // score of the last ended game
// The statistics of the games played: one section of integers, named per
// palette size ("Played8", "Rows8_5", ...); game/statisticsstore.cpp
// names them.
inline constexpr std::string_view StatisticsSection = "Statistics";
// Written at every close, never read back.
inline constexpr TextEntry Product{"Sema", "product", "Zintaro"};
inline constexpr TextEntry Version{"Configuration", "Version", "1.03"};

} // namespace settings
