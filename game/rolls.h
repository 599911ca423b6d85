#pragma once

#include <vector>

namespace game {

// The outer heights the window takes, step by step, when it rolls down to its
// full height `h` (100 steps) and when it rolls up from it to nothing (101
// steps). Integer steps, so the last roll-down step is `h` exactly.
std::vector<int> rollDownHeights(int h);
std::vector<int> rollUpHeights(int h);

} // namespace game
