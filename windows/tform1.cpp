#include "windows/tform1.h"

#include "game/rolls.h"
#include "game/windowtexts.h"
#include "windows/formparts.h"
#include "windows/prompter.h"

#include <thread>

using game::Menu;

void TForm1::FormCreate()
{
    m_game.FormCreate();
}

void TForm1::FormShow()
{
    m_game.Ini("read");
}

// Menu commands ------------------------------------------------------------

void TForm1::StartNewGame1Click()
{
    cancelReview();
    // The roll-down runs on the timer's first tick, after this handler has returned.
    startTimer(MoveItId, 1);
    m_game.StartNewGame();
}

void TForm1::ReviewLastGame1Click()
{
    const std::optional<game::EndedGame> &ended = m_game.lastGame();
    if (!ended)
        return;
    cancelReview();
    m_reviewForm = std::make_unique<ReviewForm>();
    m_reviewForm->show(m_hwnd);
    const unsigned run = ++m_reviewRun;
    HWND window = m_hwnd;
    m_review.start(*ended, m_game.isMenuChecked(Menu::ShowSymbols1), [window, run] {
        // On the worker: the lines are taken on the window's thread.
        PostMessageW(window, formparts::ReviewReadyMessage, static_cast<WPARAM>(run), 0);
    });
}

void TForm1::cancelReview()
{
    m_review.cancel();
    ++m_reviewRun;
    m_reviewForm.reset();
}

void TForm1::reviewReady(unsigned run)
{
    // A review dropped since, or a dialog closed meanwhile, takes nothing.
    if (run != m_reviewRun || !m_reviewForm || m_reviewForm->handle() == nullptr)
        return;
    if (const auto lines = m_review.take())
        m_reviewForm->showLines(*lines);
}

void TForm1::Exit1Click()
{
    SendMessageW(m_hwnd, WM_CLOSE, 0, 0);
}

void TForm1::HelponPlaying1Click()
{
    m_prompter.tell(game::texts::HelpOnPlaying);
}

void TForm1::About2Click()
{
    // Pause1 is enabled exactly while a game runs unpaused: that game waits
    // while the dialog is open, and goes on when it closes.
    if (m_game.isMenuEnabled(Menu::Pause1))
        m_game.Pause1Click();
    auto closed = [this] {
        if (m_hwnd)
            EnableWindow(m_hwnd, TRUE);
        if (m_game.isMenuEnabled(Menu::Pause1))
            m_game.Pause1Click();
    };
    if (m_openAbout)
        m_openAbout(m_hwnd, closed);
    else
        closed();
}

void TForm1::Statistics1Click()
{
    m_game.dialogOpened();
    if (m_openStatistics)
        m_openStatistics(m_hwnd, m_game.NumColors());
    m_game.dialogClosed();
}

bool TForm1::FormClose()
{
    // A second close request while the window rolls up is the same close.
    if (m_closing)
        return false;
    // The settings are written before the question, so a declined exit has stored them too.
    m_game.Ini("write");
    if (!m_prompter.ask(game::texts::ExitQuestion, game::texts::ExitCaption))
        return false;
    m_closing = true;
    m_game.dropGame();
    RECT outer{};
    GetWindowRect(m_hwnd, &outer);
    roll(game::rollUpHeights(outer.bottom - outer.top));
    return true;
}

// Timers -------------------------------------------------------------------

void TForm1::startTimer(UINT_PTR id, UINT interval)
{
    SetTimer(m_hwnd, id, interval, nullptr);
    m_timerActive[id] = true;
}

void TForm1::stopTimer(UINT_PTR id)
{
    if (m_hwnd)
        KillTimer(m_hwnd, id);
    m_timerActive[id] = false;
}

void TForm1::HiderTimer()
{
    m_game.HiderTimer();
}

void TForm1::ShowerTimer()
{
    m_game.ShowerTimer();
}

void TForm1::Timer1Timer()
{
    m_game.Timer1Timer();
}

void TForm1::TimerTimer()
{
    m_game.TimerTimer();
}

void TForm1::MoveClick()
{
    m_game.MoveClick();
}

void TForm1::roll(const std::vector<int> &outerHeights)
{
    RECT outer{};
    GetWindowRect(m_hwnd, &outer);
    const int width = outer.right - outer.left;
    // Each step has its slot on a fixed schedule, so the time the repaints
    // take comes out of the waits instead of adding to the roll.
    auto due = std::chrono::steady_clock::now();
    for (int height : outerHeights) {
        SetWindowPos(m_hwnd, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        // Shown at once: what the new height has uncovered is painted now,
        // the rest keeps the pixels it has.
        RedrawWindow(m_hwnd, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        if (m_rollStepObserver)
            m_rollStepObserver(height);
        due += m_rollStepTime;
        std::this_thread::sleep_until(due);
    }
}

void TForm1::MoveItTimer()
{
    stopTimer(MoveItId);
    RECT outer{};
    GetWindowRect(m_hwnd, &outer);
    roll(game::rollDownHeights(outer.bottom - outer.top));
}
