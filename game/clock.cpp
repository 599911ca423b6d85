// The clock, the pause, and the blink of the winning row's marks.

#include "game/boardnames.h"
#include "game/game.h"
#include "game/timesource.h"
#include "settings/storeprovider.h"

#include <cstdio>

namespace game {

void Game::TimerTimer()
{
    // Saves another instance's lock kept back are tried again once a second,
    // each try waiting no more than a frame's worth.
    if (m_store.HasWaitingSaves())
        m_store.RetryWaitingSaves();
    switch (m_clockState) {
    case ClockState::StartPending:
        m_startTime = m_time.localMillisecondsOfDay();
        m_clockState = ClockState::Running;
        break;
    case ClockState::Running: {
        const long long seconds = elapsedMilliseconds() / 1000;
        char caption[8];
        std::snprintf(caption,
            sizeof caption,
            "%02d:%02d",
            static_cast<int>(seconds / 60 % 60),
            static_cast<int>(seconds % 60));
        setText(Timecounter, caption);
        break;
    }
    case ClockState::Paused:
        m_startTime += 1000;
        break;
    case ClockState::Stopped:
        break;
    }
}

long long Game::elapsedMilliseconds() const
{
    // Before the clock's first tick the game has no time yet.
    if (m_clockState != ClockState::Running && m_clockState != ClockState::Paused)
        return 0;
    // Time of day wraps at midnight; counting modulo one day keeps the
    // elapsed time right across it (and the caption shows minutes and
    // seconds only, which a whole day leaves unchanged).
    long long elapsed = (m_time.localMillisecondsOfDay() - m_startTime) % MillisecondsPerDay;
    if (elapsed < 0)
        elapsed += MillisecondsPerDay;
    return elapsed;
}

void Game::Pause1Click()
{
    const bool paused = !isMenuChecked(Menu::Pause1);
    // The clock changes before the check mark is shown, so that every step
    // of the pause and of the resume already sees the new phase.
    if (paused) {
        m_savedClockState = m_clockState;
        m_clockState = ClockState::Paused;
    } else {
        m_clockState = m_savedClockState;
    }
    setMenuChecked(Menu::Pause1, paused);
    if (paused) {
        setAllMenusEnabled(false);
        setMenuEnabled(Menu::Pause1, true);
        setMenuEnabled(Menu::Options1, true);
        setRowEnabled(m_currentRow, false);
        setEnabled(Move, false);
    } else {
        setAllMenusEnabled(true);
        setRowEnabled(m_currentRow, true);
        setEnabled(Move, true);
    }
    announce(pauseName(paused));
}

void Game::Timer1Timer()
{
    const bool hide = isVisible(FeedbackCell(m_currentRow, 1));
    for (int c = 1; c <= ColumnCount; ++c)
        setVisible(FeedbackCell(m_currentRow, c), !hide);
    if (coverClosed()) {
        for (int r = 1; r <= RowCount; ++r) {
            for (int c = 1; c <= ColumnCount; ++c)
                setVisible(FeedbackCell(r, c), true);
        }
        setTimerRunning(GameTimer::Timer1, false);
    }
}

} // namespace game
