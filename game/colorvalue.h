#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace game {

// A colour as the game stores and compares it: 0x00BBGGRR for plain colours.
using ColorValue = std::uint32_t;

// The value of a cell that holds no colour: the system's button-face colour
// constant. Its high byte marks it as a system colour, so it equals no palette
// entry and no plain colour.
inline constexpr ColorValue EmptyColor = 0x8000000F;

inline constexpr int RowCount = 12;
inline constexpr int ColumnCount = 5;
inline constexpr int PaletteSize = 12;

// The twelve palette colours, ColorPanel1..ColorPanel12, each with the word
// a listener hears for it.
struct PaletteColor
{
    ColorValue value;
    std::string_view word;
};

// clang-format off
inline constexpr std::array<PaletteColor, PaletteSize> PaletteColors = {{
    {0x009973FD, "pink"},
    {0x00FD66F1, "violet"},
    {0x00FA052B, "blue"},
    {0x00FEFBBC, "pale cyan"},
    {0x002BB732, "green"},
    {0x0000FFBE, "lime"},
    {0x0000FFFF, "yellow"},
    {0x0009A9BF, "olive gold"},
    {0x0002ABFD, "orange"},
    {0x000379FC, "dark orange"},
    {0x000000FF, "red"},
    {0x00000006, "near black"},
}};
// clang-format on

// The palette's values alone, in the same order.
inline constexpr std::array<ColorValue, PaletteSize> Palette = [] {
    std::array<ColorValue, PaletteSize> values{};
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = PaletteColors[i].value;
    return values;
}();

using Row = std::array<ColorValue, ColumnCount>;

} // namespace game
