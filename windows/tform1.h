#pragma once

#include "game/announcingview.h"
#include "game/boardnames.h"
#include "game/controls.h"
#include "game/controlslots.h"
#include "game/game.h"
#include "game/gameview.h"
#include "game/menubar.h"
#include "game/windowflows.h"
#include "windows/boardaccessible.h"
#include "windows/reviewform.h"

#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include <windows.h>

class Prompter;
namespace game {
class TimeSource;
}
namespace settings {
class StoreProvider;
}

// The main window of the Windows program: it paints the board, shows what
// the game tells it, and turns mouse, menu, accelerator and timer messages
// into calls on the game. It holds no rule of its own; the rules live in
// game::Game, and what the window does around them (its commands, the close,
// the rolls, the timers' ticks) in game::WindowFlows. The board's cells, marks and labels are painted by the
// window itself (child windows cost dearly to make), and the window tells assistive technology about each of
// them as an element of its client area, so a screen reader hears the same board as on any other platform.
//
// Geometry is kept in the board's own 96-dpi pixels and scaled to the DPI of
// the monitor the window is on, again whenever it moves to another one.
class TForm1 : private game::GameView,
               private game::FlowWindow,
               private AccessibleTree,
               private game::AccessibleEvents
{
public:
    // Opens the About dialog over `owner`; the dialog calls `closed` as it closes.
    using AboutOpener = std::function<void(HWND owner, std::function<void()> closed)>;
    // Opens the statistics dialog over `owner` on the palette size in play,
    // and returns when it has closed.
    using StatisticsOpener = std::function<void(HWND owner, int numColors)>;

    TForm1(Prompter &prompter,
        const game::TimeSource &time,
        settings::StoreProvider &store,
        AboutOpener openAbout = {},
        StatisticsOpener openStatistics = {});
    ~TForm1() override;
    TForm1(const TForm1 &) = delete;
    TForm1 &operator=(const TForm1 &) = delete;

    HWND handle() const { return m_hwnd; }
    game::Game &game() { return m_game; }
    const game::Game &game() const { return m_game; }

    // Shows the window centred on its screen; the first show reads the settings before it paints.
    void show(int showCommand);
    // Runs the main menu's shortcuts for a message of the program's loop.
    bool translateAccelerator(MSG &msg);
    // What the program's loop does with a message before it dispatches it:
    // the open review dialog's keyboard handling (Tab, Shift+Tab, Enter and
    // Esc) for a message meant for that dialog, else the main menu's
    // shortcuts. True when the message was taken there.
    bool preTranslate(MSG &msg);
    // Called once the window is gone (the program ends its loop there).
    void setDestroyedHandler(std::function<void()> handler) { m_destroyed = std::move(handler); }

    // Where a control lies in the client area, in the window's pixels.
    RECT controlRect(game::Control control) const;
    // Where a group lies in the client area (game::layout::GroupBox).
    RECT groupRect(game::BoardGroup group, int row) const;
    // The control shown at a point of the client area: the one on top,
    // hidden ones left out.
    std::optional<game::Control> controlAt(POINT inClient) const;
    // The child id assistive technology knows a control by, a row's marks,
    // the clock bar and the rows of guess cells it holds.
    static long accessibleId(game::Control control);
    static long marksRowAccessibleId(int row);
    static long clockBarAccessibleId();
    static long rowsAccessibleId();
    // The element of the group; `row` tells a row's marks apart.
    static long groupAccessibleId(game::BoardGroup group, int row);
    // The alerts that hold the lines given to a screen reader to speak, taken in turn.
    static constexpr std::size_t SpokenLineCount = 8;
    static long spokenLineAccessibleId(std::size_t line);
    HMENU menu() const { return m_menuBar; }
    // The command id of a menu item (its WM_COMMAND), and the menu and
    // position that hold it.
    static UINT commandId(game::Menu item);
    // The virtual key a shortcut of the menu table is pressed with.
    static UINT virtualKey(game::Key key);
    HMENU menuHolding(game::Menu item, UINT &position) const;
    // The id of a timer's WM_TIMER: the timers in the order of their table, from 1.
    enum TimerId : UINT_PTR { TimerId = 1, HiderId, ShowerId, Timer1Id, MoveItId };
    static constexpr UINT_PTR timerId(game::WindowTimer timer)
    {
        return TimerId + static_cast<UINT_PTR>(timer);
    }
    bool isTimerActive(UINT_PTR id) const { return m_timerActive[id]; }
    // The interval the timer was last started with, in milliseconds.
    UINT timerInterval(UINT_PTR id) const { return m_timerIntervals[id]; }
    int dpi() const { return m_dpi; }
    // A length of the board in the window's pixels at its DPI.
    int scaled(int length) const;

    // How long each step of a window roll stays on screen: a hundred steps of
    // 3 ms make the roll visible yet over in well under a second.
    void setRollStepTime(std::chrono::milliseconds step) { m_flows.setRollStepTime(step); }
    // Called with the outer height of each roll step as it is shown.
    void setRollStepObserver(std::function<void(int)> observer)
    {
        m_flows.setRollStepObserver(std::move(observer));
    }
    // The review dialog while it is open, or null.
    ReviewForm *reviewForm() const { return m_reviewForm.get(); }

    // Timer ticks.
    void HiderTimer();
    void ShowerTimer();
    void Timer1Timer();
    void TimerTimer();
    void MoveItTimer();

    // The submit button.
    void MoveClick();

private:
    static void registerClasses();
    static LRESULT CALLBACK formProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    // The messages that take more than a line, each with its own handler;
    // true where the message was the window's.
    bool mouseMessage(UINT message, LPARAM lParam);
    void printClient(HDC dc);
    void captureLost();
    bool setBoardCursor(HWND over, UINT hitTest);
    bool hintText(NMHDR *header);
    bool menuCommand(WPARAM wParam, LPARAM lParam);
    bool keyMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void destroying();
    void coloursChanged();
    LRESULT sessionMessage(UINT message, WPARAM wParam);

    void FormCreate();
    void buildMenu();
    RECT scaledRect(const RECT &board) const;
    // The control's rectangle in board pixels, in the client area.
    RECT boardRect(game::Control control) const;
    // The topmost visible control at the point; `enabledOnly` leaves out the
    // disabled ones, which take no mouse input.
    std::optional<game::Control> controlAt(POINT inClient, bool enabledOnly) const;
    void layOut();
    void makeFonts();
    void makePictures();
    void drawPicture(HDC dc, std::size_t picture, int x, int y, const RECT &clip) const;
    void freeGdi();
    void freeBuffer();
    // The window's outer size for its client area at its DPI.
    SIZE outerSize() const;
    void resizeToClient();
    // The window has moved to a screen of another DPI; `suggested` is where the system would put it.
    void dpiChanged(int dpi, const RECT &suggested);

    // WM_PAINT: the asked-for part of the client area, painted off screen and then shown.
    void paintMessage();
    // Paints the part `area` of the client area: the ground, then every
    // shown control in the order they lie, the cover on top.
    void paintBoard(HDC dc, const RECT &area);
    void paintForm(HDC dc, const RECT &area);
    void paintControl(game::Control control, HDC dc, const RECT &r);
    // paintControl's parts: the coloured cells, the cover, the texts and the submit button.
    void paintCell(game::Control cell, HDC dc, const RECT &r) const;
    void paintCover(HDC dc, const RECT &r) const;
    void paintText(game::Control control, HDC dc, const RECT &r) const;
    void paintMove(HDC dc, const RECT &r) const;
    void paintSymbol(HDC dc, const RECT &r, int symbol) const;
    // Where the frame round a framed cell lies, in the client area.
    RECT frameRect(game::Control cell) const;

    // Keyboard play: the keys the board takes, as the keyboard gives them.
    bool boardKey(UINT message, WPARAM wParam, LPARAM lParam);

    // Mouse input on the board.
    void startColorDrag(game::Control palette, POINT inForm);
    void dragTo(POINT inForm);
    void endColorDrag(bool drop, POINT inForm);
    std::optional<game::Control> dropTarget(POINT inForm) const;
    void im121MouseMove(game::Control cell);
    // Tells the hint window where the mark cells lie.
    void placeHints();

    // Tells assistive technology of an event of a control's element.
    void notify(DWORD event, game::Control control) const;

    // Paints the control again, and what it covered before it moved.
    void repaint(game::Control control);
    void moved(game::Control control);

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

    // game::AccessibleEvents: what game::AnnouncingView decides to tell, as
    // the system's events of the board's elements.
    bool listening() const override;
    bool boardHasFocus() const override;
    void nameChanged(game::Control control) override;
    void marksNameChanged(int row) override;
    void clockBarDescriptionChanged() override;
    void descriptionChanged(game::Control cell) override;
    void focusMoved(game::Control cell) override;
    void speak(const std::string &line) override;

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

    // AccessibleTree
    static AccessibleTree *treeOf(HWND window);
    std::vector<long> children(long element) const override;
    long parent(long element) const override;
    bool exists(long element) const override;
    std::wstring name(long element) const override;
    std::optional<std::wstring> description(long element) const override;
    long role(long element) const override;
    long state(long element) const override;
    RECT rectInClient(long element) const override;
    long focused() const override;
    std::wstring defaultAction(long element) const override;
    void doDefaultAction(long element) override;

    Prompter &m_prompter;
    AboutOpener m_openAbout;
    StatisticsOpener m_openStatistics;
    // The game talks to the window through this, which also tells assistive technology.
    game::AnnouncingView m_announcer;
    game::Game m_game;
    game::WindowFlows m_flows;
    // The hint the mark cells show.
    std::wstring m_feedbackHint;
    HWND m_hwnd = nullptr;
    int m_dpi = 96;

    HWND m_tooltip = nullptr;
    // Where the controls that move were last painted, in the client area.
    game::ControlSlots<RECT> m_painted;
    std::array<std::wstring, SpokenLineCount> m_spokenLines;
    std::size_t m_lastSpokenLine = SpokenLineCount - 1;

    HMENU m_menuBar = nullptr;
    struct MenuPlace
    {
        HMENU holder = nullptr;
        UINT position = 0;
    };
    std::array<MenuPlace, game::MenuCount> m_menuPlaces{};
    HACCEL m_accelerators = nullptr;
    std::array<bool, TimerId + game::WindowTimerCount> m_timerActive{};
    std::array<UINT, TimerId + game::WindowTimerCount> m_timerIntervals{};

    HFONT m_font = nullptr;
    HFONT m_boldFont = nullptr;
    std::array<HBITMAP, 6> m_pictures{};
    // The DC the pictures are drawn from.
    HDC m_pictureDc = nullptr;
    HGDIOBJ m_pictureDcOld = nullptr;
    // The board as last painted, the size of the client area.
    HDC m_buffer = nullptr;
    HBITMAP m_bufferPixels = nullptr;
    HGDIOBJ m_bufferOld = nullptr;
    std::array<SIZE, 6> m_pictureSizes{};

    // The colour drag: the palette cell it came from, and the image that follows the pointer.
    std::optional<game::Control> m_dragFrom;
    HWND m_dragImage = nullptr;
    // The cells framed for keyboard play.
    // The last key pressed came from the numeric keypad (its character follows).
    bool m_keypad = false;
    // The guess cell or submit button a click started on, and whether the
    // pointer is over it.
    std::optional<game::Control> m_pressed;
    bool m_pressedOver = false;

    std::function<void()> m_destroyed;
    bool m_shown = false;

    // The review dialog while it is open.
    std::unique_ptr<ReviewForm> m_reviewForm;
};
