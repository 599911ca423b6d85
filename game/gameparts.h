#pragma once

// What the source files of Game share.

#include "game/colorvalue.h"
#include "game/controls.h"

#include <array>
#include <cstddef>

namespace game::parts {

inline constexpr std::array DifficultyItems = {Menu::N5colors1, Menu::N6colors1, Menu::N7colors1, Menu::N121};

// The colour of palette cell `index`, 1 to PaletteSize.
inline ColorValue paletteColor(int index)
{
    return Palette[static_cast<std::size_t>(index - 1)];
}

} // namespace game::parts
