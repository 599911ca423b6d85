#pragma once

#include "game/boardgeometry.h"
#include "game/solver.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace game {

class Game;

// A game that has ended, as the review needs it.
struct EndedGame
{
    int colours = 0;
    std::vector<Played> rows;
    Digits secret{};
};

// The review dialog as every front end builds it (pixels at 96 dpi): a list
// of lines, one per row, the summary and the solver's game, and a Close
// button. It opens while the review is worked out and shows WorkingText
// until the lines are ready. The window stays usable; a new game or the
// window closing closes the dialog and drops the review.
namespace review {

using Place = layout::Box;

inline constexpr std::string_view Caption = "Review of the Last Game";
inline constexpr std::string_view WorkingText = "Working out the review...";
// Narrow enough for the frame to fit a screen 1280 pixels wide at twice
// the scale; the list scrolls across to its longest line.
inline constexpr int ClientWidth = 620;
inline constexpr int ClientHeight = 360;
inline constexpr Place Lines{8, 8, 604, 310};
inline constexpr Place CloseButton{534, 326, 78, 25};
inline constexpr std::string_view CloseText = "Close";

} // namespace review

// Works out the review of one game off the window thread. `ready` runs on
// the worker once the lines are there (never after cancel() has returned);
// the window then takes them on its own thread with take().
class ReviewRun
{
public:
    ReviewRun() = default;
    ~ReviewRun();
    ReviewRun(const ReviewRun &) = delete;
    ReviewRun &operator=(const ReviewRun &) = delete;

    void start(EndedGame game, bool symbols, std::function<void()> ready);
    // Drops the review under way, if any, at once: the worker stops at the
    // next guess it would try and ends on its own.
    void cancel();
    // A review was started and not cancelled.
    bool running() const;
    // The lines, once ready; each only once.
    std::optional<std::vector<std::string>> take();

private:
    struct State;
    std::shared_ptr<State> m_state;
    std::thread m_worker;
};

// The review as a window runs it, the same in every front end: in words or
// with the symbols as the game shows its colours when it starts, one at a
// time (a new one, or cancel(), drops the one under way), and each run
// numbered, so that lines a window is told of for a run since dropped are
// never taken for the one under way.
class WindowReview
{
public:
    // Starts the review of `ended`, dropping any under way. `ready` runs on
    // the worker with the run's number once the lines are there; the window
    // hands the number back to take() on its own thread.
    void start(const EndedGame &ended, const Game &game, std::function<void(unsigned run)> ready);
    void cancel();
    // The lines of that run, once ready, while it is still the one under way.
    std::optional<std::vector<std::string>> take(unsigned run);

private:
    ReviewRun m_review;
    unsigned m_run = 0;
};

} // namespace game
