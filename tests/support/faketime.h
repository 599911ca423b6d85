#pragma once

#include "game/timesource.h"

// A time of day that only changes when a test says so.
class FakeTime : public game::TimeSource
{
public:
    int utc = 0;
    int local = 0;
    int utcMillisecondsOfDay() const override { return utc; }
    int localMillisecondsOfDay() const override { return local; }
};
