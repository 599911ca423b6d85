#pragma once

namespace game {

inline constexpr int MillisecondsPerDay = 24 * 60 * 60 * 1000;

// Where the game reads the time of day: the clock uses local time, the random
// seeds use UTC. Tests hand in a fake so they never sleep.
class TimeSource
{
public:
    virtual ~TimeSource() = default;

    // Milliseconds since midnight UTC, 0..MillisecondsPerDay-1.
    virtual int utcMillisecondsOfDay() const = 0;
    // Milliseconds since local midnight, 0..MillisecondsPerDay-1.
    virtual int localMillisecondsOfDay() const = 0;
};

} // namespace game
