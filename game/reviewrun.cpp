/*
 * Runs a review on a worker thread and passes its lines back to the window. start() gives the
 * worker a shared State, the worker stores the lines there and calls `ready`, and take() moves
 * them out. WindowReview numbers the runs on top of this, so a late notice from a dropped run
 * finds nothing to take.
 */
#include "game/reviewrun.h"

#include "game/game.h"
#include "game/review.h"

#include <atomic>
#include <mutex>

namespace game {

struct ReviewRun::State
{
    std::atomic<bool> cancel{false};
    std::mutex lock;
    std::optional<std::vector<std::string>> lines;
};

ReviewRun::~ReviewRun()
{
    cancel();
}

void ReviewRun::start(EndedGame game, bool symbols, std::function<void()> ready)
{
    cancel();
    m_state = std::make_shared<State>();
    m_worker = std::thread([state = m_state, game = std::move(game), symbols, ready = std::move(ready)] {
        const Solver solver({ColumnCount, game.colours});
        const std::optional<GameReview> review
            = ReviewGame(solver, game.rows, solver.code(game.secret), &state->cancel);
        if (!review)
            return;
        std::vector<std::string> lines = ReviewTexts(*review, symbols);
        // Under the lock, so that once cancel() has returned `ready` is
        // neither running nor still to run.
        const std::lock_guard<std::mutex> hold(state->lock);
        // The flag can turn true after the review is done, while the texts are made, so it is
        // tested again here.
        if (state->cancel)
            return;
        state->lines = std::move(lines);
        // Runs with the lock held: calling take() or cancel() from inside `ready` would deadlock,
        // so it should only notify the window.
        ready();
    });
}

void ReviewRun::cancel()
{
    if (m_state) {
        const std::lock_guard<std::mutex> hold(m_state->lock);
        m_state->cancel = true;
    }
    // The worker keeps what it needs and ends on its own soon after; nobody
    // waits for it.
    if (m_worker.joinable())
        m_worker.detach();
    m_state.reset();
}

bool ReviewRun::running() const
{
    return m_state != nullptr;
}

std::optional<std::vector<std::string>> ReviewRun::take()
{
    if (!m_state)
        return std::nullopt;
    const std::lock_guard<std::mutex> hold(m_state->lock);
    std::optional<std::vector<std::string>> lines = std::move(m_state->lines);
    // A moved-from optional still counts as holding a value; without the reset a second take()
    // would return lines again.
    m_state->lines.reset();
    return lines;
}

void WindowReview::start(const EndedGame &ended, const Game &game, std::function<void(unsigned run)> ready)
{
    const unsigned run = ++m_run;
    m_review.start(
        ended, game.isMenuChecked(Menu::ShowSymbols1), [ready = std::move(ready), run] { ready(run); });
}

void WindowReview::cancel()
{
    m_review.cancel();
    // Makes the dropped run's number stale, so take() refuses it.
    ++m_run;
}

std::optional<std::vector<std::string>> WindowReview::take(unsigned run)
{
    if (run != m_run)
        return std::nullopt;
    return m_review.take();
}

} // namespace game
