#include "windows/tform1.h"

#include "windows/formparts.h"
#include "windows/prompter.h"

using game::WindowTimer;

static_assert(TForm1::timerId(WindowTimer::Timer) == TForm1::TimerId
    && TForm1::timerId(WindowTimer::MoveIt) == TForm1::MoveItId);

void TForm1::FormCreate()
{
    m_game.FormCreate();
}

// The window's part in its flows ---------------------------------------------

void TForm1::openReviewDialog()
{
    m_reviewForm = std::make_unique<ReviewForm>();
    m_reviewForm->show(m_hwnd);
}

void TForm1::showReviewLines(const std::vector<std::string> &lines)
{
    m_reviewForm->showLines(lines);
}

void TForm1::closeReviewDialog()
{
    m_reviewForm.reset();
}

bool TForm1::preTranslate(MSG &msg)
{
    // The review dialog has no loop of its own, so its dialog manager is
    // called from here. It takes every message meant for the dialog, so a
    // key typed there stays there: the menu's shortcuts belong to the main
    // window.
    if (reviewDialogOpen() && IsDialogMessageW(m_reviewForm->handle(), &msg))
        return true;
    return translateAccelerator(msg);
}

bool TForm1::reviewDialogOpen() const
{
    return m_reviewForm && m_reviewForm->handle() != nullptr;
}

void TForm1::postReviewReady(unsigned run)
{
    // The window's handle stays as it is until the review has been dropped
    // (WM_DESTROY drops it).
    PostMessageW(m_hwnd, formparts::ReviewReadyMessage, static_cast<WPARAM>(run), 0);
}

void TForm1::closeWindow()
{
    SendMessageW(m_hwnd, WM_CLOSE, 0, 0);
}

void TForm1::enableWindow()
{
    if (m_hwnd)
        EnableWindow(m_hwnd, TRUE);
}

void TForm1::openAbout(std::function<void()> closed)
{
    if (m_openAbout)
        m_openAbout(m_hwnd, std::move(closed));
    else
        closed();
}

void TForm1::openStatistics(int numColors)
{
    if (m_openStatistics)
        m_openStatistics(m_hwnd, numColors);
}

bool TForm1::takesInput() const
{
    // A modal box of the window's own disables it.
    return m_hwnd && IsWindowEnabled(m_hwnd);
}

void TForm1::clickMove()
{
    MoveClick();
}

// Timers -------------------------------------------------------------------

void TForm1::setTimerRunning(WindowTimer timer, bool running)
{
    const UINT_PTR id = timerId(timer);
    if (running) {
        // A running timer is left alone: restarting it would put its next tick off.
        if (m_timerActive[id])
            return;
        m_timerIntervals[id] = static_cast<UINT>(game::TimerSpecOf(timer).intervalMs);
        SetTimer(m_hwnd, id, m_timerIntervals[id], nullptr);
    } else if (m_hwnd) {
        KillTimer(m_hwnd, id);
    }
    m_timerActive[id] = running;
}

bool TForm1::isTimerRunning(WindowTimer timer) const
{
    return m_timerActive[timerId(timer)];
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

void TForm1::MoveItTimer()
{
    m_flows.MoveItTimer();
}

// The rolls ----------------------------------------------------------------

int TForm1::outerHeight() const
{
    RECT outer{};
    GetWindowRect(m_hwnd, &outer);
    return outer.bottom - outer.top;
}

void TForm1::showRollStep(int outer)
{
    RECT frame{};
    GetWindowRect(m_hwnd, &frame);
    SetWindowPos(
        m_hwnd, nullptr, 0, 0, frame.right - frame.left, outer, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Shown at once: what the new height has uncovered is painted now, the
    // rest keeps the pixels it has.
    RedrawWindow(m_hwnd, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}
