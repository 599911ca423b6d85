#pragma once

#include "app/accessibility/boardaccessibility.h"
#include "app/accessibility/boardevents.h"
#include "app/boardindex.h"
#include "game/controls.h"
#include "game/game.h"
#include "game/gameview.h"
#include "game/windowflows.h"

#include <QMainWindow>
#include <QPixmap>
#include <QPointer>
#include <QRect>

#include <array>
#include <chrono>
#include <functional>
#include <vector>

class FocusFrames;
class Panel;
class Prompter;
class ReviewForm;
class UrlOpener;
namespace game {
class TimeSource;
}
namespace settings {
class StoreProvider;
}

QT_BEGIN_NAMESPACE
class QAction;
class QDropEvent;
class QKeyEvent;
class QLabel;
class QMouseEvent;
class QPushButton;
class QTimer;
QT_END_NAMESPACE

// The main window: it builds the board, shows what the game tells it, and
// turns mouse, menu and timer events into calls on the game. It holds no
// rule of its own; the rules live in game::Game. What assistive technology
// hears is decided by the game's AnnouncingView, through which the game's
// calls reach the window, and raised by app/accessibility/'s BoardEvents;
// the board's accessible interfaces read the board index and the game. What the window does around the rules
// (its commands, the close, the rolls, the timers' ticks) is game::WindowFlows'.
class TForm1 : public QMainWindow, private game::GameView, private game::FlowWindow
{
    Q_OBJECT

public:
    TForm1(Prompter &prompter,
        const game::TimeSource &time,
        settings::StoreProvider &store,
        UrlOpener &urlOpener,
        QWidget *parent = nullptr);
    ~TForm1() override;

    game::Game &game() { return m_game; }
    const game::Game &game() const { return m_game; }

    // The board's controls, found by what they are.
    const BoardIndex &board() const { return m_board; }
    QWidget *control(game::Control control) const { return m_board.control(control); }
    QAction *menuItem(game::Menu item) const { return m_board.menuItem(item); }
    QTimer *timer(game::GameTimer timer) const { return m_board.timer(timer); }

    // How long each step of a window roll stays on screen: a hundred steps of
    // 3 ms make the roll visible yet over in well under a second.
    void setRollStepTime(std::chrono::milliseconds step) { m_flows.setRollStepTime(step); }
    // Called with every accessibility event raised for an object of the board.
    void setAnnouncementObserver(BoardEvents::Observer observer)
    {
        m_events.setObserver(std::move(observer));
        // Changes are told to it from here on.
        m_announcer.namesKnown();
    }
    // Called with the outer height of each roll step as it is shown.
    void setRollStepObserver(std::function<void(int)> observer)
    {
        m_flows.setRollStepObserver(std::move(observer));
    }

    // The options kept between runs, written to the store.
    void writeOptions();
    // Ends the game as a confirmed exit would, without the question and the
    // roll: for the end of the desktop session or a signal to stop.
    void endWithoutAsking();

    // The review dialog while it is open.
    ReviewForm *reviewForm() const;

    // Timer ticks.
    void HiderTimer();
    void ShowerTimer();
    void Timer1Timer();
    void TimerTimer();
    void MoveItTimer();

    // The submit button.
    void MoveClick();

    // The controls and timers the rest of the program refers to by name.
    Panel *Cover = nullptr;
    QLabel *Pointer = nullptr;
    QPushButton *Move = nullptr;
    QLabel *Timecounter = nullptr;
    QWidget *Points = nullptr;
    QTimer *Timer = nullptr;
    QTimer *Hider = nullptr;
    QTimer *Shower = nullptr;
    QTimer *Timer1 = nullptr;
    QTimer *MoveIt = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormCreate();
    // Where a control lies in the client area, as the game has it now.
    QRect boxOf(game::Control control) const;
    void buildBoard(QWidget *client);
    // The board's parts, each built where the layout puts it.
    static void nameAfter(QObject *object, game::Control control);
    void buildFrames(QWidget *client);
    void buildRows(QWidget *client);
    void buildCodeCellsAndCover(QWidget *client);
    void buildPalette(QWidget *client);
    void buildPointerMoveAndClock(QWidget *client);
    void buildStatusPanels(QWidget *client);
    void buildMenu();
    void makeTimers();
    void startColorDrag(Panel *source, int paletteIndex);
    // The board's pictures at the pixel ratio of the window's screen.
    void loadPictures();
    void setClockColour();
    void im121MouseMove(QLabel *sender);
    // Gives a key press on the board to the game; false when the key is not the board's.
    bool boardKeyPress(const QKeyEvent *event);
    // The events the window filters: the board's own (keys and focus) and
    // its cells' (mouse and drags); true when taken.
    bool boardEvent(QEvent *event);
    bool cellEvent(QObject *watched, QEvent *event);
    bool cellMouseEvent(game::Control cell, const QMouseEvent *mouse);
    bool cellDropEvent(game::Control cell, QDropEvent *event);

    // game::GameView
    void setEnabled(game::Control control, bool enabled) override;
    void setVisible(game::Control control, bool visible) override;
    void setColor(game::Control control, game::ColorValue color) override;
    void setBevelWidth(game::Control control, int width) override;
    void setSymbol(game::Control control, int symbol) override;
    void setFramed(game::Control control, bool framed) override;
    void setPicture(game::Control control, game::Mark picture) override;
    void setTop(game::Control control, int top) override;
    void setHeight(game::Control control, int height) override;
    void setText(game::Control control, const std::string &text) override;
    void setMenuEnabled(game::Menu item, bool enabled) override;
    void setMenuChecked(game::Menu item, bool checked) override;
    void setTimerRunning(game::GameTimer timer, bool running) override;
    void tell(const std::string &text) override;
    void tellBeside(const std::string &text, game::Control cell) override;
    bool ask(const game::Question &question) override;
    void reportError(const std::string &message) override;

    // game::FlowWindow
    void setTimerRunning(game::WindowTimer timer, bool running) override;
    bool isTimerRunning(game::WindowTimer timer) const override;
    bool takesInput() const override;
    int outerHeight() const override;
    void showRollStep(int outer) override;
    void centre() override;
    void closeWindow() override;
    void enableWindow() override;
    void openAbout(std::function<void()> closed) override;
    void openStatistics(int numColors) override;
    void openReviewDialog() override;
    void showReviewLines(const std::vector<std::string> &lines) override;
    void closeReviewDialog() override;
    bool reviewDialogOpen() const override;
    void postReviewReady(unsigned run) override;
    void pickColor(int paletteIndex) override;
    void clickMove() override;

    Prompter &m_prompter;
    settings::StoreProvider &m_store;
    UrlOpener &m_urlOpener;
    BoardIndex m_board;
    // The game talks to the window through this, which also tells assistive
    // technology, by the events of the board's widgets.
    BoardEvents m_events;
    game::AnnouncingView m_announcer;
    game::Game m_game;
    game::WindowFlows m_flows;
    BoardAccessibility m_accessibility;

    std::array<QPixmap, 3> m_pictures;
    qreal m_picturesRatio = 0;
    QWidget *m_client = nullptr;
    // The cells framed for the keys, and the layer that draws their frames.
    FocusFrames *m_focusFrames = nullptr;
    std::array<QTimer *, game::WindowTimerCount> m_timers{};

    // The review dialog while it is open.
    QPointer<ReviewForm> m_reviewForm;
};
