#include "game/windowflows.h"

#include "game/game.h"
#include "game/rolls.h"
#include "game/windowtexts.h"

#include <thread>
#include <utility>

namespace game {

WindowFlows::WindowFlows(Game &game, FlowWindow &window)
    : m_game(game)
    , m_window(window)
{
}

void WindowFlows::StartNewGame1Click()
{
    cancelReview();
    // The roll-down runs on the timer's first tick, after this handler has returned.
    m_window.setTimerRunning(WindowTimer::MoveIt, true);
    m_game.StartNewGame();
}

void WindowFlows::Exit1Click()
{
    m_window.closeWindow();
}

void WindowFlows::HelponPlaying1Click()
{
    m_window.tell(texts::HelpOnPlaying);
}

void WindowFlows::About2Click()
{
    // Pause1 is enabled exactly while a game runs unpaused: that game waits
    // while the dialog is open, and goes on when it closes.
    if (m_game.isMenuEnabled(Menu::Pause1))
        m_game.Pause1Click();
    m_window.openAbout([this] { aboutClosed(); });
}

void WindowFlows::aboutClosed()
{
    m_window.enableWindow();
    if (m_game.isMenuEnabled(Menu::Pause1))
        m_game.Pause1Click();
}

void WindowFlows::Statistics1Click()
{
    m_game.dialogOpened();
    m_window.openStatistics(m_game.NumColors());
    m_game.dialogClosed();
}

void WindowFlows::ReviewLastGame1Click()
{
    const std::optional<EndedGame> &ended = m_game.lastGame();
    if (!ended)
        return;
    cancelReview();
    m_window.openReviewDialog();
    m_review.start(*ended, m_game, [this](unsigned run) {
        // On the worker: the lines are taken on the window's thread.
        m_window.postReviewReady(run);
    });
}

void WindowFlows::reviewReady(unsigned run)
{
    // A review dropped since, or a dialog closed meanwhile, takes nothing.
    if (!m_window.reviewDialogOpen())
        return;
    if (const auto lines = m_review.take(run))
        m_window.showReviewLines(*lines);
}

void WindowFlows::cancelReview()
{
    m_review.cancel();
    m_window.closeReviewDialog();
}

bool WindowFlows::FormShow()
{
    if (m_shown)
        return false;
    m_shown = true;
    m_window.centre();
    m_game.Ini("read");
    return true;
}

bool WindowFlows::FormClose()
{
    if (m_ending)
        return true;
    // A second close request while the window rolls up is the same close.
    if (m_closing)
        return false;
    m_game.Ini("write");
    if (!m_window.ask({texts::ExitQuestion, texts::ExitCaption}))
        return false;
    m_closing = true;
    m_game.dropGame();
    cancelReview();
    roll(rollUpHeights(m_window.outerHeight()));
    return true;
}

void WindowFlows::sessionEnding()
{
    m_game.Ini("write");
}

void WindowFlows::sessionEnded()
{
    if (m_ending || m_closing)
        return;
    m_ending = true;
    cancelReview();
    m_game.Ini("write");
    m_game.dropGame();
}

void WindowFlows::timerTick(WindowTimer timer)
{
    if (TimerSpecOf(timer).oneShot)
        m_window.setTimerRunning(timer, false);
    // A roll runs to its end inside one event.
    if (m_rolling) {
        m_dueAfterRoll[static_cast<std::size_t>(timer)] = true;
        return;
    }
    runTick(timer);
}

void WindowFlows::runTick(WindowTimer timer)
{
    switch (timer) {
    case WindowTimer::Timer:
        m_game.TimerTimer();
        break;
    case WindowTimer::Hider:
        m_game.HiderTimer();
        break;
    case WindowTimer::Shower:
        m_game.ShowerTimer();
        break;
    case WindowTimer::Timer1:
        m_game.Timer1Timer();
        break;
    case WindowTimer::MoveIt:
        MoveItTimer();
        break;
    }
}

void WindowFlows::MoveItTimer()
{
    if (m_window.isTimerRunning(WindowTimer::MoveIt))
        m_window.setTimerRunning(WindowTimer::MoveIt, false);
    roll(rollDownHeights(m_window.outerHeight()));
}

void WindowFlows::roll(const std::vector<int> &outerHeights)
{
    m_rolling = true;
    // Each step has its slot on a fixed schedule, so the time the repaints
    // take comes out of the waits instead of adding to the roll.
    auto due = std::chrono::steady_clock::now();
    for (const int outer : outerHeights) {
        m_window.showRollStep(outer);
        if (m_rollStepObserver)
            m_rollStepObserver(outer);
        due += m_rollStepTime;
        std::this_thread::sleep_until(due);
    }
    m_rolling = false;
    const std::array<bool, WindowTimerCount> dueTicks = std::exchange(m_dueAfterRoll, {});
    for (const TimerSpec &spec : WindowTimers) {
        if (dueTicks[static_cast<std::size_t>(spec.timer)]
            && (spec.oneShot || m_window.isTimerRunning(spec.timer)))
            runTick(spec.timer);
    }
}

void WindowFlows::pressControl(Control control)
{
    // A modal box keeps the mouse off the board; a press from assistive
    // technology waits for it the same way.
    if (!m_window.takesInput() || !m_game.isEnabled(control) || !m_game.isVisible(control))
        return;
    switch (control.kind) {
    case ControlKind::PaletteCell:
        m_window.pickColor(control.column);
        break;
    case ControlKind::GuessCell:
        m_game.a1Click(control);
        break;
    case ControlKind::Move:
        m_window.clickMove();
        break;
    default:
        break;
    }
}

} // namespace game
