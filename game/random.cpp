#include "game/random.h"

namespace game {

// SplitMix64: small, fast, and every seed, even neighbouring ones, starts a
// well-mixed sequence, which matters because consecutive seeds are
// consecutive milliseconds.
std::uint64_t Random::next()
{
    std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

int Random::draw(int n)
{
    const auto bound = static_cast<std::uint64_t>(n);
    // Reject the few values below 2^64 mod n, so that every result is equally likely.
    const std::uint64_t threshold = (0 - bound) % bound;
    std::uint64_t x;
    do {
        x = next();
    } while (x < threshold);
    return static_cast<int>(x % bound);
}

} // namespace game
