#pragma once

#include "game/timesource.h"

// The time of day from the system's clock.
class SystemTimeSource : public game::TimeSource
{
public:
    int utcMillisecondsOfDay() const override;
    int localMillisecondsOfDay() const override;
};
