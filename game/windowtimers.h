#pragma once

#include "game/controls.h"

#include <array>
#include <cstddef>

namespace game {

// Every timer of the main window, in the order the window makes them.
enum class WindowTimer { Timer, Hider, Shower, Timer1, MoveIt };
inline constexpr int WindowTimerCount = static_cast<int>(WindowTimer::MoveIt) + 1;

// What a front end makes each timer with.
struct TimerSpec
{
    WindowTimer timer;
    // The timer's name on the window.
    const char *name;
    int intervalMs;
    // Stops on its first tick.
    bool oneShot;
    // Runs from the window's start to its end; the others start and stop
    // as the game and the window's flows tell them.
    bool runsFromStart;
};

// The clock ticks every second for the whole run; the cover closes and opens
// a pixel a millisecond, one of the two at a time; a won row blinks every
// half second; the roll-down waits for one millisecond, once, so that it
// runs after the New Game command has returned.
inline constexpr std::array<TimerSpec, WindowTimerCount> WindowTimers{{
    {WindowTimer::Timer, "Timer", 1000, false, true},
    {WindowTimer::Hider, "Hider", 1, false, false},
    {WindowTimer::Shower, "Shower", 1, false, false},
    {WindowTimer::Timer1, "Timer1", 500, false, false},
    {WindowTimer::MoveIt, "MoveIt", 1, true, false},
}};

constexpr const TimerSpec &TimerSpecOf(WindowTimer timer)
{
    return WindowTimers[static_cast<std::size_t>(timer)];
}

// The window's timer that a timer of the rules runs on.
constexpr WindowTimer WindowTimerOf(GameTimer timer)
{
    switch (timer) {
    case GameTimer::Hider:
        return WindowTimer::Hider;
    case GameTimer::Shower:
        return WindowTimer::Shower;
    case GameTimer::Timer1:
        break;
    }
    return WindowTimer::Timer1;
}

} // namespace game
