#pragma once

#include <optional>
#include <string_view>

namespace settings {

// How a stored text becomes an integer, the same for every backend:
// - longer than two characters and starting "0x" or "0X": the rest is hexadecimal digits;
// - otherwise an optional sign, then decimal digits, or "$" and hexadecimal digits;
// - anything else (empty, blanks, stray characters, no digits) does not parse.
// Decimal must fit a signed 32-bit integer. Hexadecimal may use all 32 bits
// and is taken as their two's complement pattern ("$FFFFFFFF" is -1); more
// than 32 bits does not parse.
std::optional<int> parseInteger(std::string_view text);

// parseInteger(text), or fallback where the text does not parse.
int integerOr(std::string_view text, int fallback);

} // namespace settings
