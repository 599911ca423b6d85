#pragma once

#include <cstdint>

namespace game {

// The game's pseudo-random generator. The same seed gives the same sequence;
// draws are uniform. The game reseeds it from the time of day in milliseconds
// before each use, so the seed is all the state that matters.
class Random
{
public:
    void seed(std::uint32_t value) { m_state = value; }

    // A draw uniform in 0..n-1; n must be at least 1.
    int draw(int n);

private:
    std::uint64_t next();

    std::uint64_t m_state = 0;
};

} // namespace game
