/*
 * Turns the game's states into text for Qt Test, whose QCOMPARE frees what toString returns with
 * delete[], hence the qstrdup copies. Each table is indexed by the enumerator's value, so it must
 * keep its enum's order and length.
 */
#pragma once

#include "game/game.h"

#include <QTest>

// How QCOMPARE prints the game's states when a comparison fails.
namespace game {

inline char *toString(ClockState state)
{
    static constexpr const char *names[] = {"Stopped", "StartPending", "Running", "Paused"};
    return qstrdup(names[static_cast<int>(state)]);
}

inline const char *phaseName(Phase phase)
{
    static constexpr const char *names[]
        = {"NoGame", "CoverClosing", "Playing", "Paused", "CoverOpening", "Ended"};
    return names[static_cast<int>(phase)];
}

inline char *toString(Phase phase)
{
    return qstrdup(phaseName(phase));
}

inline char *toString(CoverState state)
{
    static constexpr const char *names[] = {"Open", "Closing", "Closed", "Opening"};
    return qstrdup(names[static_cast<int>(state)]);
}

} // namespace game
