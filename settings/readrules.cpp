/*
 * Turns stored text into a 32-bit integer without exceptions or locale. parseInteger strips prefix
 * and sign, parseDigits builds an unsigned magnitude within the limit it is given, and
 * fromBitPattern makes that signed. A failure at any step comes back as nullopt, which integerOr
 * replaces with the fallback.
 */
#include "settings/readrules.h"

#include <cstdint>
#include <limits>

namespace settings {

namespace {

int digitValue(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Digits of the given base into a magnitude no larger than limit.
std::optional<std::uint64_t> parseDigits(std::string_view digits, int base, std::uint64_t limit)
{
    if (digits.empty()) {
        return std::nullopt;
    }
    std::uint64_t value = 0;
    for (const char c : digits) {
        const int digit = digitValue(c);
        if (digit < 0 || digit >= base) {
            return std::nullopt;
        }
        // Cannot wrap: value is at most 32 bits wide before each step, so times 16 plus 15 still
        // fits in 64.
        value = value * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digit);
        if (value > limit) {
            return std::nullopt;
        }
    }
    return value;
}

int fromBitPattern(std::uint64_t pattern)
{
    return static_cast<int>(static_cast<std::int32_t>(static_cast<std::uint32_t>(pattern)));
}

constexpr std::uint64_t HexLimit = std::numeric_limits<std::uint32_t>::max();
constexpr std::uint64_t PositiveLimit = std::numeric_limits<std::int32_t>::max();
// One more than the positive limit, so "-2147483648" parses while "2147483648" does not.
constexpr std::uint64_t NegativeLimit = PositiveLimit + 1;

} // namespace

std::optional<int> parseInteger(std::string_view text)
{
    // A bare "0x" goes on to the decimal branch and fails at the "x", as does "-0x10", since this
    // prefix takes no sign.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        const auto value = parseDigits(text.substr(2), 16, HexLimit);
        if (!value) {
            return std::nullopt;
        }
        return fromBitPattern(*value);
    }

    bool negative = false;
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    if (!text.empty() && text[0] == '$') {
        const auto value = parseDigits(text.substr(1), 16, HexLimit);
        if (!value) {
            return std::nullopt;
        }
        // Negating the pattern in unsigned arithmetic keeps "-$80000000" defined.
        return fromBitPattern(negative ? (~*value + 1) : *value);
    }
    const auto value = parseDigits(text, 10, negative ? NegativeLimit : PositiveLimit);
    if (!value) {
        return std::nullopt;
    }
    // For "-5", ~5 + 1 has the low 32 bits FFFFFFFB, which read as -5.
    return negative ? fromBitPattern(~*value + 1) : static_cast<int>(*value);
}

int integerOr(std::string_view text, int fallback)
{
    return parseInteger(text).value_or(fallback);
}

} // namespace settings
