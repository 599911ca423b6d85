#pragma once

#include "game/controls.h"
#include "game/gameview.h"
#include "game/reviewrun.h"
#include "game/windowcommands.h"
#include "game/windowtimers.h"

#include <array>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace game {

class Game;

// The toolkit calls the window's flows are made of. A front end does each
// one as it is told and decides nothing: the order, the conditions and the
// numbers are the flows'.
class FlowWindow
{
public:
    virtual ~FlowWindow() = default;

    virtual void setTimerRunning(WindowTimer timer, bool running) = 0;
    virtual bool isTimerRunning(WindowTimer timer) const = 0;
    // No box of the window's own is open: the board may take a press.
    virtual bool takesInput() const = 0;

    // The window's outer height, its frame included.
    virtual int outerHeight() const = 0;
    // One step of a roll: the window's outer height set to `outer` with its
    // top edge kept, and shown at once; at 0 the window is gone from sight.
    virtual void showRollStep(int outer) = 0;
    // Centred on its screen.
    virtual void centre() = 0;
    virtual void closeWindow() = 0;
    // Made able to take input again, after a dialog that kept it disabled.
    virtual void enableWindow() = 0;

    // The same boxes as the game's (GameView).
    virtual void tell(const std::string &text) = 0;
    virtual bool ask(const Question &question) = 0;

    // Opens the About dialog; it calls `closed` as it closes.
    virtual void openAbout(std::function<void()> closed) = 0;
    // Shows the statistics dialog on this palette size and returns when it has closed.
    virtual void openStatistics(int numColors) = 0;
    // The review dialog: opened showing that the review is being worked out,
    // given its lines, closed; open until the player or closeReviewDialog closes it.
    virtual void openReviewDialog() = 0;
    virtual void showReviewLines(const std::vector<std::string> &lines) = 0;
    virtual void closeReviewDialog() = 0;
    virtual bool reviewDialogOpen() const = 0;
    // Called on the review's worker: has the window's thread call
    // WindowFlows::reviewReady(run) from its event loop.
    virtual void postReviewReady(unsigned run) = 0;

    // What a press on these does: a palette cell picks its colour (and
    // tells who listens), the submit button is clicked.
    virtual void pickColor(int paletteIndex) = 0;
    virtual void clickMove() = 0;
};

// What the main window does around the rules, the same on every front end:
// the commands that are the window's own, the first show, the close and the
// end of the session, the timers' ticks, the rolls, and a press from
// assistive technology. The handlers keep the names the window binds them
// under.
class WindowFlows : public WindowCommands
{
public:
    WindowFlows(Game &game, FlowWindow &window);

    void StartNewGame1Click() override;
    void Exit1Click() override;
    void HelponPlaying1Click() override;
    // A game running unpaused waits while the dialog is open.
    void About2Click() override;
    void Statistics1Click() override;
    void ReviewLastGame1Click() override;

    // The window is shown. The first time, it is centred and the stored
    // options are applied, before anything of it is painted; true then.
    bool FormShow();
    // The window is asked to close: true when it may. The options are
    // written before the question, so a declined exit has stored them too;
    // on Yes the game is left, the review dropped, and the window rolls up.
    bool FormClose();
    // The desktop session may end soon, and may still go on: the options
    // are written and nothing else happens.
    void sessionEnding();
    // The program ends as a confirmed exit would, without the question and
    // the roll; the window closes unasked from here on.
    void sessionEnded();
    bool ending() const { return m_ending; }

    // The review of the last game is worked out off the window thread. Its
    // lines are ready for run `run`: they go into the dialog unless the
    // review was dropped or the dialog closed since.
    void reviewReady(unsigned run);
    // Drops the review under way and closes its dialog: a new game, the
    // window closing or going.
    void cancelReview();

    // A tick of one of the window's timers. While the window rolls, a tick
    // only notes that it came due; it runs once the roll is over, if its
    // timer still runs then.
    void timerTick(WindowTimer timer);
    // The roll-down of New Game, on its timer's one tick.
    void MoveItTimer();

    // A press from assistive technology on a guess cell, a palette cell or
    // the submit button: what a mouse click on it does, and nothing where a
    // click could do nothing (a box open, the control disabled or hidden).
    void pressControl(Control control);

    // How long each step of a roll stays on screen: a hundred steps of 3 ms
    // make the roll visible yet over in well under a second.
    void setRollStepTime(std::chrono::milliseconds step) { m_rollStepTime = step; }
    // Called with the outer height of each roll step as it is shown.
    void setRollStepObserver(std::function<void(int)> observer) { m_rollStepObserver = std::move(observer); }

private:
    void aboutClosed();
    void runTick(WindowTimer timer);
    // Takes the window through these outer heights on a fixed schedule.
    void roll(const std::vector<int> &outerHeights);

    Game &m_game;
    FlowWindow &m_window;
    std::chrono::milliseconds m_rollStepTime{3};
    std::function<void(int)> m_rollStepObserver;
    bool m_shown = false;
    bool m_closing = false;
    bool m_ending = false;
    bool m_rolling = false;
    std::array<bool, WindowTimerCount> m_dueAfterRoll{};
    // Last, so that its worker has stopped before anything it calls is gone.
    WindowReview m_review;
};

} // namespace game
