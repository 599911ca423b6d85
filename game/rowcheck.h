#pragma once

#include "game/colorvalue.h"

#include <array>
#include <string>

namespace game {

// The three pictures a feedback cell can show.
enum class Mark {
    Empty, // "empty": nothing right
    RColPla, // black: right colour in the right place
    RCol, // white: right colour in a wrong place
};

using Marks = std::array<Mark, ColumnCount>;

struct RowVerdict
{
    int Exact = 0;
    int Near = 0;
    Marks marks{};
};

// Judges one guess against the secret. With `packed` the black marks come
// first from the left and the white ones after them; otherwise every mark
// stands at the column it refers to.
RowVerdict CheckRow(const Row &guess, const Row &secret, bool packed);

// The message shown after a row that is neither won nor the last one; empty
// when nothing is right (no message is shown then).
std::string RowMessage(int exact, int near);

} // namespace game
