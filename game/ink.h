#pragma once

#include "game/colorvalue.h"

namespace game {

// The one rule for text and shapes on a ground, in both programs: black when
// black stands out more from the ground than white does, by the contrast
// ratio of relative luminances that screen guidelines use; otherwise the
// light ink the caller has for the ground (white for the symbols, the
// theme's own text colour for the clock). Grounds are plain 0x00BBGGRR.
inline constexpr ColorValue BlackInk = 0x00000000;
inline constexpr ColorValue WhiteInk = 0x00FFFFFF;

// Whether black ink stands out more on this ground than white ink.
bool TakesBlackInk(ColorValue ground);

// Black on a ground that takes black ink, `lightInk` on any other.
ColorValue InkOn(ColorValue ground, ColorValue lightInk);

} // namespace game
