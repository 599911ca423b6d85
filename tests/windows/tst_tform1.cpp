// The Windows main window, built for real and driven by its own messages:
// menu commands, accelerators, mouse messages on the cells and timer ticks.
// What it shows is read back from the window: rectangles, window texts,
// enabled and checked states, and painted pixels. Two cases let the real
// message boxes come up and find them on screen.
//
//   tst_tform1 [--dpi N] [case filter]
// With --dpi the window must find itself at N dots per inch (the prefix is
// set up so by the test runner) and every length is checked scaled.

#include "game/boardgeometry.h"
#include "game/boardnames.h"
#include "game/colorvalue.h"
#include "game/controlboxes.h"
#include "game/controls.h"
#include "game/game.h"
#include "game/menubar.h"
#include "game/symbols.h"
#include "game/windowtimers.h"
#include "resources/pictures.h"
#include "tests/support/announcementtable.h"
#include "tests/support/boardplaces.h"
#include "tests/support/faketime.h"
#include "tests/support/memorystore.h"
#include "tests/support/menulines.h"
#include "tests/windows/accessibleof.h"
#include "tests/windows/wintest.h"
#include "windows/messageboxprompter.h"
#include "windows/tform1.h"
#include "windows/wintext.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <source_location>
#include <string>
#include <vector>
#include <windows.h>

using game::Control;
using game::Menu;
namespace {

// A failed check is reported and ends its case: what follows in a case
// builds on what it checked.
struct Stop
{
};

// Each helper takes the place of the check that called it, so that a failure
// names the line of the check itself.
void check(bool ok, const std::string &what, std::source_location where = std::source_location::current())
{
    if (!ok) {
        wintest::check(false, what.c_str(), where.file_name(), static_cast<int>(where.line()));
        throw Stop{};
    }
}

template <typename A, typename B>
void checkEqual(const A &actual,
    const B &expected,
    const std::string &what,
    std::source_location where = std::source_location::current())
{
    check(actual == expected,
        what + ": got " + std::to_string(actual) + ", expected " + std::to_string(expected),
        where);
}

void checkText(const std::string &actual,
    const std::string &expected,
    const std::string &what,
    std::source_location where = std::source_location::current())
{
    check(actual == expected, what + ": got \"" + actual + "\", expected \"" + expected + "\"", where);
}

int expectedDpi = 96;

// Records every box and answers each question with the next scripted answer
// (Yes when none is left).
class RecordingPrompter : public Prompter
{
public:
    std::vector<std::string> boxes;
    std::vector<std::optional<POINT>> places;
    std::vector<bool> answers;

    void tell(const std::string &text, std::optional<POINT> at) override
    {
        boxes.push_back("tell " + text);
        places.push_back(at);
    }
    bool ask(const std::string &text, const std::string &caption, Icon icon) override
    {
        boxes.push_back("ask [" + caption + "]" + (icon == Icon::Question ? " ? " : " ") + text);
        places.push_back(std::nullopt);
        if (answers.empty())
            return true;
        const bool answer = answers.front();
        answers.erase(answers.begin());
        return answer;
    }
    void fail(const std::string &text) override
    {
        boxes.push_back("fail " + text);
        places.push_back(std::nullopt);
    }
    std::string last() const { return boxes.empty() ? std::string("<none>") : boxes.back(); }
};

// One real window on a fresh board, shown without taking the focus.
struct Board
{
    FakeTime time;
    MemoryStoreProvider store;
    RecordingPrompter fake;
    MessageBoxPrompter real;
    TForm1 form;
    // The palette sizes the statistics dialog was opened on, and whether the
    // game was paused each time it was open.
    std::vector<int> statisticsOpened;
    std::vector<bool> pausedUnderStatistics;

    explicit Board(bool realBoxes = false)
        : form(
            realBoxes ? static_cast<Prompter &>(real) : fake, time, store, {}, [this](HWND, int numColors) {
                statisticsOpened.push_back(numColors);
                pausedUnderStatistics.push_back(form.game().phase() == game::Phase::Paused);
            })
    {
        time.utc = 12345678;
        real.setOwner(form.handle());
        form.setRollStepTime(std::chrono::milliseconds(0));
        form.show(SW_SHOWNOACTIVATE);
    }

    HWND hwnd() const { return form.handle(); }
    // What assistive technology is told of a control, asked as a screen reader asks.
    wintest::AccessibleOf element(Control c) const
    {
        return wintest::AccessibleOf(hwnd(), TForm1::accessibleId(c));
    }
    std::string name(Control c) const { return narrow(element(c).name()); }
    bool shown(Control c) const
    {
        const long state = element(c).state();
        return state != -1 && (state & STATE_SYSTEM_INVISIBLE) == 0;
    }
    bool enabled(Control c) const
    {
        const long state = element(c).state();
        return state != -1 && (state & STATE_SYSTEM_UNAVAILABLE) == 0;
    }

    void command(Menu item) { SendMessageW(hwnd(), WM_COMMAND, MAKEWPARAM(TForm1::commandId(item), 0), 0); }
    void tick(UINT_PTR timer) { SendMessageW(hwnd(), WM_TIMER, timer, 0); }

    // A new game from the menu, with the roll and the cover's close run tick by tick.
    void newGame()
    {
        command(Menu::StartNewGame1);
        tick(TForm1::MoveItId);
        for (int i = 0; i < 100 && form.isTimerActive(TForm1::HiderId); ++i)
            tick(TForm1::HiderId);
        check(form.game().coverClosed(), "the cover closes");
    }

    // A point of a control, from its top-left corner, in the client area.
    POINT point(Control c, int x, int y) const
    {
        const RECT r = rectInClient(c);
        return {r.left + x, r.top + y};
    }
    POINT centre(Control c) const
    {
        const RECT r = rectInClient(c);
        return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    // A mouse message to the window, at a point of its client area.
    void mouse(UINT message, POINT p, WPARAM keys = 0)
    {
        SendMessageW(hwnd(), message, keys, MAKELPARAM(static_cast<short>(p.x), static_cast<short>(p.y)));
    }

    // A press on a palette cell, the pointer dragged over the target and let go there.
    void drop(int palette, Control target)
    {
        mouse(WM_LBUTTONDOWN, point(game::PaletteCell(palette), 5, 5), MK_LBUTTON);
        mouse(WM_MOUSEMOVE, centre(target), MK_LBUTTON);
        mouse(WM_LBUTTONUP, centre(target));
    }

    void click(Control c)
    {
        mouse(WM_LBUTTONDOWN, point(c, 4, 4), MK_LBUTTON);
        mouse(WM_LBUTTONUP, point(c, 4, 4));
    }

    void pressMove() { click(game::Move); }

    // A key as the program's loop hands it over, with the given modifiers held.
    bool key(UINT vk, bool ctrl = false, bool shift = false)
    {
        BYTE saved[256];
        GetKeyboardState(saved);
        BYTE state[256];
        std::memcpy(state, saved, sizeof state);
        state[VK_CONTROL] = ctrl ? 0x80 : 0;
        state[VK_SHIFT] = shift ? 0x80 : 0;
        SetKeyboardState(state);
        // F10 comes as a system key: it would otherwise open the menu bar.
        MSG msg{hwnd(), static_cast<UINT>(vk == VK_F10 ? WM_SYSKEYDOWN : WM_KEYDOWN), vk, 1, 0, {}};
        const bool taken = form.translateAccelerator(msg);
        SetKeyboardState(saved);
        return taken;
    }

    bool menuEnabled(Menu item) const
    {
        UINT position = 0;
        HMENU holder = form.menuHolding(item, position);
        return (GetMenuState(holder, position, MF_BYPOSITION) & (MF_GRAYED | MF_DISABLED)) == 0;
    }
    bool menuChecked(Menu item) const
    {
        UINT position = 0;
        HMENU holder = form.menuHolding(item, position);
        return (GetMenuState(holder, position, MF_BYPOSITION) & MF_CHECKED) != 0;
    }

    // A pixel of a control as the window shows it, from its top-left corner.
    COLORREF pixel(Control c, int x, int y) const
    {
        const POINT p = point(c, x, y);
        RedrawWindow(hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        HDC dc = GetDC(hwnd());
        const COLORREF colour = GetPixel(dc, p.x, p.y);
        ReleaseDC(hwnd(), dc);
        return colour;
    }
    // The pixels the window shows over a control, rows from the top.
    std::vector<COLORREF> pixels(Control c, SIZE &size) const
    {
        const RECT r = rectInClient(c);
        RedrawWindow(hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        size = {r.right - r.left, r.bottom - r.top};
        std::vector<COLORREF> shown;
        HDC dc = GetDC(hwnd());
        for (int y = r.top; y < r.bottom; ++y) {
            for (int x = r.left; x < r.right; ++x)
                shown.push_back(GetPixel(dc, x, y));
        }
        ReleaseDC(hwnd(), dc);
        return shown;
    }
    COLORREF centrePixel(Control c) const
    {
        const RECT r = rectInClient(c);
        return pixel(c, (r.right - r.left) / 2, (r.bottom - r.top) / 2);
    }

    // Where a control lies inside the window's client area, as assistive
    // technology is told.
    RECT rectInClient(Control c) const
    {
        RECT r = element(c).location();
        MapWindowPoints(nullptr, hwnd(), reinterpret_cast<POINT *>(&r), 2);
        return r;
    }
};

// Has the events of this process from `first` to `last` given to `record`
// as the messages are run, as a screen reader outside it gets them.
HWINEVENTHOOK watchEvents(DWORD first, DWORD last, WINEVENTPROC record)
{
    return SetWinEventHook(first, last, nullptr, record, GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
}

std::string windowText(HWND w)
{
    wchar_t text[256] = {};
    GetWindowTextW(w, text, 256);
    return narrow(text);
}

int s(int length)
{
    return MulDiv(length, expectedDpi, 96);
}

std::string hex(COLORREF c)
{
    char text[16];
    std::snprintf(text, sizeof text, "#%06lx", static_cast<unsigned long>(c));
    return text;
}

void checkColour(COLORREF actual,
    COLORREF expected,
    const std::string &what,
    std::source_location where = std::source_location::current())
{
    check(actual == expected, what + ": got " + hex(actual) + ", expected " + hex(expected), where);
}

int paletteIndexOf(game::ColorValue colour)
{
    for (int i = 1; i <= game::PaletteSize; ++i) {
        if (game::Palette[static_cast<std::size_t>(i - 1)] == colour)
            return i;
    }
    return 0;
}

// Fills the current row with the secret and submits it.
void playWinningRow(Board &b)
{
    const game::Row secret = b.form.game().secret();
    const int row = b.form.game().CurrentRow();
    for (int c = 1; c <= game::ColumnCount; ++c)
        b.drop(paletteIndexOf(secret[static_cast<std::size_t>(c - 1)]), game::GuessCell(row, c));
    b.pressMove();
}

// -- the window and its board -----------------------------------------------

void windowFrameAndClientArea()
{
    Board b;
    checkEqual(b.form.dpi(), expectedDpi, "the window's DPI");
    checkText(windowText(b.hwnd()), "Zintaro Version 1.03", "caption");
    RECT client{};
    GetClientRect(b.hwnd(), &client);
    checkEqual(static_cast<int>(client.right), s(366), "client width");
    checkEqual(static_cast<int>(client.bottom), s(359), "client height below the menu bar");
    const LONG_PTR style = GetWindowLongPtrW(b.hwnd(), GWL_STYLE);
    check((style & WS_MAXIMIZEBOX) == 0, "no maximise box");
    check((style & WS_THICKFRAME) == 0, "a fixed border");
    check((style & WS_MINIMIZEBOX) != 0 && (style & WS_SYSMENU) != 0, "system menu and minimise box");

    RECT outer{};
    GetWindowRect(b.hwnd(), &outer);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(b.hwnd(), MONITOR_DEFAULTTOPRIMARY), &monitor);
    const RECT &area = monitor.rcWork;
    check(std::abs((outer.left + outer.right) - (area.left + area.right)) <= 1
            && std::abs((outer.top + outer.bottom) - (area.top + area.bottom)) <= 1,
        "centred on the screen");
}

void boardGeometry()
{
    Board b;
    for (const boardplaces::Place &p : boardplaces::Start) {
        const RECT r = b.rectInClient(p.control);
        const std::string name = game::ControlName(p.control);
        const std::string got = std::to_string(r.left) + "," + std::to_string(r.top) + " "
            + std::to_string(r.right - r.left) + "x" + std::to_string(r.bottom - r.top);
        // Each edge is scaled on its own, so neighbours stay flush at any DPI.
        const std::string want = std::to_string(s(p.left)) + "," + std::to_string(s(p.top)) + " "
            + std::to_string(s(p.left + p.width) - s(p.left)) + "x"
            + std::to_string(s(p.top + p.height) - s(p.top));
        checkText(got,
            want,
            name + (p.control.kind == game::ControlKind::Points ? std::to_string(p.control.column) : ""));
    }
    check(!b.shown(game::PaletteCell(9)) && b.shown(game::PaletteCell(8)), "eight colours shown at start");
    checkColour(b.centrePixel(game::PaletteCell(9)), GetSysColor(COLOR_BTNFACE), "the ninth is not painted");
    check(!b.shown(game::RowLabel(1)), "row numbers hidden at start");
    checkEqual(static_cast<int>(b.rectInClient(game::Cover).bottom - b.rectInClient(game::Cover).top),
        0,
        "the cover open");
}

// A box of the board in the window's pixels at its DPI: each edge scaled on
// its own, so neighbours stay flush.
RECT scaled(const game::layout::Box &box)
{
    return {s(box.left), s(box.top), s(box.left + box.width), s(box.top + box.height)};
}

std::string text(const RECT &r)
{
    return std::to_string(r.left) + "," + std::to_string(r.top) + " " + std::to_string(r.right - r.left) + "x"
        + std::to_string(r.bottom - r.top);
}

// Every control where the core's one table of boxes puts it, the moving parts
// where the game has them now: where assistive technology is told it lies,
// where a click finds it and where the palette is painted, at this DPI.
void everyControlStandsInTheCoresBox()
{
    for (const bool afterARow : {false, true}) {
        const wintest::Row row(afterARow ? "after a row" : "at the start");
        Board b;
        if (afterARow) {
            b.newGame();
            for (int c = 1; c <= game::ColumnCount; ++c)
                b.drop(1, game::GuessCell(1, c));
            b.pressMove();
            checkEqual(b.form.game().CurrentRow(), 2, "the row submitted");
        }
        const game::Game &g = b.form.game();
        for (const Control c : boardplaces::everyControl()) {
            const std::string name = boardplaces::nameOf(c);
            const RECT want = scaled(game::layout::ControlBox(g, c));
            checkText(text(b.rectInClient(c)), text(want), name);
            // The status bar's panels lie over the bar, and a control with no
            // room or not shown takes no click.
            if (c == game::StatusPanel(0) || IsRectEmpty(&want) || !g.isVisible(c))
                continue;
            const POINT centre{(want.left + want.right) / 2, (want.top + want.bottom) / 2};
            // The cover, closed, lies over the code cells.
            const RECT cover = scaled(game::layout::ControlBox(g, game::Cover));
            const std::string under = c != game::Cover && PtInRect(&cover, centre) ? "Cover" : name;
            const std::optional<Control> hit = b.form.controlAt(centre);
            checkText(hit ? boardplaces::nameOf(*hit) : "nothing", under, "a click at the centre of " + name);
        }
        // The etched frames round the board's parts where the table puts
        // them: dark then light in from the top and left edges, light then
        // dark in from the bottom and right ones.
        RedrawWindow(b.hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        HDC dc = GetDC(b.hwnd());
        const COLORREF dark = GetSysColor(COLOR_BTNSHADOW);
        const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
        const int line = std::max(1, s(1));
        for (const game::layout::Box &f : game::layout::BevelBoxes) {
            const RECT r = scaled(f);
            const int x = (r.left + r.right) / 2;
            const int y = (r.top + r.bottom) / 2;
            const std::string name = "the frame at " + text(r);
            checkColour(GetPixel(dc, x, r.top), dark, name + ", top");
            checkColour(GetPixel(dc, x, r.top + line), light, name + ", top");
            checkColour(GetPixel(dc, r.left, y), dark, name + ", left");
            checkColour(GetPixel(dc, r.left + line, y), light, name + ", left");
            checkColour(GetPixel(dc, x, r.bottom - line), light, name + ", bottom");
            checkColour(GetPixel(dc, x, r.bottom - 2 * line), dark, name + ", bottom");
            checkColour(GetPixel(dc, r.right - line, y), light, name + ", right");
            checkColour(GetPixel(dc, r.right - 2 * line, y), dark, name + ", right");
        }
        ReleaseDC(b.hwnd(), dc);
        // A row's marks, as one element round its five cells.
        for (int r = 1; r <= game::RowCount; ++r) {
            RECT marks = wintest::AccessibleOf(b.hwnd(), TForm1::marksRowAccessibleId(r)).location();
            MapWindowPoints(nullptr, b.hwnd(), reinterpret_cast<POINT *>(&marks), 2);
            checkText(
                text(marks), text(scaled(game::layout::MarksRowBox(r))), "marks of row " + std::to_string(r));
        }
        for (int i = 1; i <= g.NumColors(); ++i) {
            const RECT box = scaled(game::layout::ControlBox(g, game::PaletteCell(i)));
            const game::ColorValue colour = game::Palette[static_cast<std::size_t>(i - 1)];
            // Inside its bevel (wider while the cell is picked), near every corner of the box.
            const int in = s(3);
            for (const POINT p : {POINT{box.left + in, box.top + in},
                     POINT{box.right - 1 - in, box.top + in},
                     POINT{box.left + in, box.bottom - 1 - in},
                     POINT{box.right - 1 - in, box.bottom - 1 - in}}) {
                const RECT at = b.rectInClient(game::PaletteCell(i));
                checkColour(b.pixel(game::PaletteCell(i), p.x - at.left, p.y - at.top),
                    static_cast<COLORREF>(colour),
                    "palette cell " + std::to_string(i) + " at " + std::to_string(p.x) + ","
                        + std::to_string(p.y));
            }
        }
    }
}

void boardPaintsCrisply()
{
    Board b;
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
    // A palette cell: its colour inside a one-pixel bevel scaled whole, with no blend at the edge.
    const Control pink = game::PaletteCell(1);
    const int bevel = s(1);
    checkColour(b.pixel(pink, bevel - 1, bevel - 1), light, "palette bevel");
    checkColour(b.pixel(pink, bevel, bevel), RGB(253, 115, 153), "palette colour just inside the bevel");
    checkColour(b.centrePixel(pink), RGB(253, 115, 153), "palette colour");
    // An empty mark: olive, the cell's own pixels only.
    checkColour(b.pixel(game::FeedbackCell(1, 1), 0, 0), RGB(128, 128, 0), "empty mark");
    checkColour(
        b.pixel(game::FeedbackCell(1, 1), s(12) - 1, s(10) - 1), RGB(128, 128, 0), "empty mark's corner");
    checkColour(
        b.pixel(game::FeedbackCell(1, 1), s(12) - 1, s(11) - 1), face, "the empty mark is a row short");
    checkColour(b.centrePixel(game::GuessCell(1, 1)), face, "an empty cell");
}

COLORREF colourOf(std::uint32_t argb)
{
    return RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF);
}

// Whether `picture` shows whole somewhere in `shown` (`size` pixels), its
// transparent pixels aside.
bool showsWhole(const pictures::Picture &picture, const std::vector<COLORREF> &shown, SIZE size)
{
    for (int top = 0; top + picture.height <= size.cy; ++top) {
        for (int left = 0; left + picture.width <= size.cx; ++left) {
            bool same = true;
            for (int y = 0; same && y < picture.height; ++y) {
                for (int x = 0; same && x < picture.width; ++x) {
                    const std::uint32_t p = picture.pixel(x, y);
                    same = p == 0
                        || shown[static_cast<std::size_t>((top + y) * size.cx + left + x)] == colourOf(p);
                }
            }
            if (same)
                return true;
        }
    }
    return false;
}

// The pointer and the tick show as drawn for this DPI, pixel for pixel, and
// not as the pictures of 100 % blown up (whose outlines would be 1 and 2
// pixels by turns at 150 % and 2 at 200 %); the tick is grey until a game
// starts.
void picturesAreDrawnForTheScreen()
{
    Board b;
    const double scale = expectedDpi / 96.0;
    SIZE size{};
    const std::vector<COLORREF> pointer = b.pixels(game::Pointer, size);
    checkEqual(size.cx, s(game::layout::PointerWidth), "the pointer's width");
    checkEqual(size.cy, s(game::layout::PointerHeight), "the pointer's height");
    const pictures::Picture pencil = pictures::picture(pictures::Name::Pointer, scale);
    for (int y = 0; y < size.cy; ++y) {
        for (int x = 0; x < size.cx; ++x) {
            checkColour(pointer[static_cast<std::size_t>(y * size.cx + x)],
                colourOf(pencil.pixel(x, y)),
                "pointer pixel " + std::to_string(x) + "," + std::to_string(y));
        }
    }

    const pictures::Picture tick = pictures::picture(pictures::Name::Tick, scale);
    const pictures::Picture grey = pictures::picture(pictures::Name::TickDisabled, scale);
    std::vector<COLORREF> move = b.pixels(game::Move, size);
    check(showsWhole(grey, move, size), "the grey tick shows on the disabled button");
    check(!showsWhole(tick, move, size), "the green tick does not");
    b.newGame();
    move = b.pixels(game::Move, size);
    check(showsWhole(tick, move, size), "the green tick shows once a game runs");
}

// The name of the item a menu entry stands for: a command by the command it
// sends, a submenu by the item the window put in that place.
std::string menuItemName(const TForm1 &form, HMENU menu, UINT position, UINT command, bool submenu)
{
    for (int m = 0; m < game::MenuCount; ++m) {
        const auto item = static_cast<Menu>(m);
        UINT placed = 0;
        const HMENU holder = form.menuHolding(item, placed);
        if (submenu ? holder == menu && placed == position : TForm1::commandId(item) == command)
            return game::MenuName(item);
    }
    return "command " + std::to_string(command);
}

// The menu as the window shows it, read through the system from the menu bar down.
void readMenu(const TForm1 &form, HMENU menu, int depth, std::vector<menulines::Line> &lines)
{
    const int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        wchar_t text[128] = {};
        MENUITEMINFOW info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_SUBMENU | MIIM_STRING;
        info.dwTypeData = text;
        info.cch = 128;
        check(GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &info) != 0, "the menu entry is read");
        if ((info.fType & MFT_SEPARATOR) != 0) {
            lines.push_back(menulines::separator(depth));
            continue;
        }
        // The shortcut stands after a tab, right-aligned beside the caption.
        const std::string shown = narrow(text);
        const std::size_t tab = shown.find('\t');
        menulines::Line line;
        line.depth = depth;
        line.submenu = info.hSubMenu != nullptr;
        line.name = menuItemName(form, menu, static_cast<UINT>(i), info.wID, line.submenu);
        line.caption = shown.substr(0, tab);
        line.shortcut = tab == std::string::npos ? std::string() : shown.substr(tab + 1);
        line.enabled = (info.fState & MFS_DISABLED) == 0;
        line.checked = (info.fState & MFS_CHECKED) != 0;
        lines.push_back(line);
        if (line.submenu)
            readMenu(form, info.hSubMenu, depth + 1, lines);
    }
}

// Every entry of the game's menu table, in its place, with its caption and
// shortcut, in the state the game has given it; nothing else. The system
// knows no checkable items apart from the check marks they show.
void theMenuShowsTheGamesMenuTable()
{
    struct Moment
    {
        const char *name;
        std::vector<Menu> steps;
    };
    const Moment moments[] = {
        {"at the start", {}},
        {"a game running", {Menu::StartNewGame1}},
        {"paused", {Menu::StartNewGame1, Menu::Pause1}},
        {"given up", {Menu::StartNewGame1, Menu::Giveup1}},
        {"options changed", {Menu::N121, Menu::Tell1, Menu::ShowSymbols1, Menu::CodesLeft1}},
    };
    for (const Moment &moment : moments) {
        const wintest::Row row(moment.name);
        Board b;
        for (const Menu step : moment.steps) {
            if (step == Menu::StartNewGame1)
                b.newGame();
            else
                b.command(step);
        }
        check(GetMenu(b.hwnd()) == b.form.menu(), "the window shows its menu bar");
        std::vector<menulines::Line> shown;
        readMenu(b.form, GetMenu(b.hwnd()), 0, shown);
        const std::vector<std::string> differences = menulines::differences(
            menulines::expected(b.form.game(), menulines::Checkable::NotShown), shown);
        check(differences.empty(), "the menu as the game has it:" + menulines::joined(differences));
    }
}

// The commands the window is sent while a hook watches, in their order.
std::vector<UINT> &sentCommands()
{
    static std::vector<UINT> commands;
    return commands;
}

LRESULT CALLBACK watchCommands(int code, WPARAM wParam, LPARAM lParam)
{
    const auto *message = reinterpret_cast<const CWPSTRUCT *>(lParam);
    if (code == HC_ACTION && message->message == WM_COMMAND && HIWORD(message->wParam) == 1)
        sentCommands().push_back(LOWORD(message->wParam));
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// Each shortcut of the game's menu table, pressed while a game runs, sends
// the command of its own item and no other, as an accelerator does. (Which
// virtual key stands for each key name, the test above checks with the keys
// written out.)
void everyShortcutOfTheTableSendsItsItem()
{
    for (const game::MenuEntry &entry : game::MainMenu()) {
        if (entry.shortcut.key == game::Key::None)
            continue;
        const std::string name = game::MenuName(*entry.item);
        const wintest::Row row(name);
        Board b;
        b.newGame();
        // Quit and Clear Score Record ask first: No keeps the window.
        b.fake.answers = {false};
        sentCommands().clear();
        HHOOK hook = SetWindowsHookExW(WH_CALLWNDPROC, &watchCommands, nullptr, GetCurrentThreadId());
        check(hook != nullptr, "the hook is set");
        const bool taken
            = b.key(TForm1::virtualKey(entry.shortcut.key), entry.shortcut.ctrl, entry.shortcut.shift);
        UnhookWindowsHookEx(hook);
        check(taken, game::ShortcutText(entry.shortcut) + " is a shortcut");
        checkEqual(static_cast<int>(sentCommands().size()), 1, "commands sent");
        checkEqual(static_cast<int>(sentCommands()[0]),
            static_cast<int>(TForm1::commandId(*entry.item)),
            "the item's command");
    }
}

void acceleratorsRunTheirItems()
{
    struct Key
    {
        UINT vk;
        bool ctrl;
        bool shift;
        int colours;
    };
    for (const Key k : {Key{VK_F6, false, false, 6},
             Key{VK_F8, false, false, 8},
             Key{VK_F10, false, false, 10},
             Key{VK_F12, false, false, 12}}) {
        Board b;
        check(b.key(k.vk, k.ctrl, k.shift), "the key is a shortcut");
        checkEqual(b.form.game().NumColors(), k.colours, "colours after the key");
        check(b.shown(game::PaletteCell(k.colours)), "the last colour in play shows");
        check(k.colours == 12 || !b.shown(game::PaletteCell(k.colours + 1)), "the next one does not");
    }
    Board b;
    check(b.key(VK_F2), "F2");
    check(b.form.isTimerActive(TForm1::MoveItId) && b.form.isTimerActive(TForm1::HiderId),
        "F2 starts a game with its roll");
    check(b.key('G', true), "Ctrl+G");
    checkText(b.fake.last(),
        "tell Oh! You Have not Got all the Right Colors in the Right Places",
        "Ctrl+G gives up");
    check(!b.key('G'), "G alone is no shortcut");
    check(b.key(VK_F1), "F1");
    check(b.fake.last().rfind("tell How to play\r___________\r", 0) == 0, "F1 shows the help");
    b.store.values["Scores/Record"] = "500";
    check(b.key(VK_DELETE, false, true), "Shift+Del");
    checkText(b.store.value("Scores/Record"), "0", "Shift+Del clears the record");
    b.fake.answers = {false};
    check(b.key('X', true), "Ctrl+X");
    checkText(b.fake.last(),
        "ask [Confirm Exit-Zintaro] Do you really want to Exit Zintaro?",
        "Ctrl+X asks to quit");
    check(IsWindow(b.hwnd()), "No keeps the window");
}

// -- games ------------------------------------------------------------------

void wholeGameToAWin()
{
    Board b;
    b.newGame();
    // The cover lies over the secret: the code cells cannot be seen.
    checkColour(b.pixel(game::Cover, s(5), s(20)), GetSysColor(COLOR_BTNFACE), "the closed cover");
    checkText(b.name(game::CodeCell(1)), "Code cell 1: hidden", "a hidden code cell is not named");

    // A first row that is wrong in every cell: near-black is never drawn as a
    // secret from eight colours.
    for (int c = 1; c <= game::ColumnCount; ++c)
        b.drop(12, game::GuessCell(1, c));
    checkColour(b.centrePixel(game::GuessCell(1, 3)),
        GetSysColor(COLOR_BTNFACE),
        "no drop from a hidden palette cell");
    b.drop(1, game::GuessCell(1, 1));
    b.drop(2, game::GuessCell(1, 2));
    b.drop(3, game::GuessCell(1, 3));
    b.drop(4, game::GuessCell(1, 4));
    b.drop(5, game::GuessCell(1, 5));
    checkColour(b.centrePixel(game::GuessCell(1, 3)), RGB(43, 5, 250), "a dropped colour is painted");
    checkText(b.name(game::GuessCell(1, 3)), "Row 1, cell 3: blue", "a cell is named by its colour");
    b.pressMove();
    checkEqual(b.form.game().CurrentRow(), 2, "row 2 after the first check");
    check(b.shown(game::RowLabel(1)), "row 1's number shows");
    checkEqual(static_cast<int>(b.rectInClient(game::Move).top), s(279), "the button moved up a row");
    checkEqual(static_cast<int>(b.rectInClient(game::Pointer).top), s(280), "the pointer moved up a row");
    check(!b.enabled(game::GuessCell(1, 1)) && b.enabled(game::GuessCell(2, 1)),
        "only the current row takes colours");

    playWinningRow(b);
    checkText(
        b.fake.last(), "tell Congratulation! You Have Got All the Colors in Their Right Places", "the win");
    for (int c = 1; c <= game::ColumnCount; ++c)
        checkColour(b.pixel(game::FeedbackCell(2, c), 1, 1), RGB(0, 0, 0), "a black mark");
    const std::string score = b.name(game::StatusPanel(1));
    check(score.rfind("Score  : ", 0) == 0 && score != "Score  : 0", "the score shows: " + score);
    check(b.form.isTimerActive(TForm1::ShowerId), "the cover opens");
    check(!b.menuEnabled(Menu::Giveup1) && !b.menuEnabled(Menu::Pause1),
        "give up and pause off after the game");

    // The winning marks blink every tick of the blink timer, once the cover has begun to open.
    check(b.form.isTimerActive(TForm1::Timer1Id), "the blink runs");
    b.tick(TForm1::ShowerId);
    b.tick(TForm1::Timer1Id);
    check(!b.shown(game::FeedbackCell(2, 1)), "the marks go");
    checkColour(b.pixel(game::FeedbackCell(2, 1), 1, 1), GetSysColor(COLOR_BTNFACE), "and are not painted");
    b.tick(TForm1::Timer1Id);
    check(b.shown(game::FeedbackCell(2, 1)), "and come back");
    checkColour(b.pixel(game::FeedbackCell(2, 1), 1, 1), RGB(0, 0, 0), "painted black again");
    for (int i = 0; i < 100 && b.form.isTimerActive(TForm1::ShowerId); ++i)
        b.tick(TForm1::ShowerId);
    check(b.name(game::CodeCell(1)).find("hidden") == std::string::npos, "the open secret is named");
    check(!b.enabled(game::PaletteCell(1)), "the palette is off after the game");
}

void wholeGameToAGiveUp()
{
    Board b;
    b.newGame();
    b.command(Menu::Hard1);
    b.command(Menu::Tell1);
    check(b.menuChecked(Menu::Tell1) && !b.menuChecked(Menu::Hard1), "Show Place checked");
    b.drop(3, game::GuessCell(1, 1));
    b.pressMove();
    check(b.fake.last().rfind("tell Not complete", 0) == 0, "an incomplete row is refused");
    for (int c = 2; c <= game::ColumnCount; ++c)
        b.drop(3, game::GuessCell(1, c));
    b.pressMove();
    checkEqual(b.form.game().CurrentRow(), 2, "the row was checked");
    b.command(Menu::Giveup1);
    checkText(
        b.fake.last(), "tell Oh! You Have not Got all the Right Colors in the Right Places", "the loss");
    check(!b.form.isTimerActive(TForm1::Timer1Id), "a lost game does not blink");
    check(b.form.isTimerActive(TForm1::ShowerId), "the cover opens");
    const std::size_t boxes = b.fake.boxes.size();
    check(!b.enabled(game::Move), "the button is off after the game");
    b.pressMove();
    checkEqual(b.fake.boxes.size(), boxes, "and a click on it does nothing");
    // The time shown stays as the game left it.
    checkText(b.name(game::Timecounter).substr(0, 5), "Time ", "the clock is named by its time");
}

void clicksPaintThePickedColourAndHoverWidensTheBevel()
{
    Board b;
    b.newGame();
    b.click(game::GuessCell(1, 1));
    checkColour(b.centrePixel(game::GuessCell(1, 1)), RGB(0, 0, 0), "before any pick a click paints black");
    // A press and release on the palette picks the colour and drops nothing.
    const Control green = game::PaletteCell(5);
    b.mouse(WM_LBUTTONDOWN, b.point(green, 3, 3), MK_LBUTTON);
    b.mouse(WM_LBUTTONUP, b.point(green, 3, 3));
    checkText(b.name(green), "Palette colour 5: green, picked", "the picked colour is named");
    b.click(game::GuessCell(1, 4));
    checkColour(b.centrePixel(game::GuessCell(1, 4)), RGB(50, 183, 43), "a click paints the picked colour");
    // Disabled cells take neither clicks nor drops.
    b.click(game::GuessCell(2, 4));
    b.drop(5, game::GuessCell(3, 1));
    checkColour(b.centrePixel(game::GuessCell(2, 4)), GetSysColor(COLOR_BTNFACE), "no click on another row");
    checkColour(b.centrePixel(game::GuessCell(3, 1)), GetSysColor(COLOR_BTNFACE), "no drop on another row");

    b.mouse(WM_MOUSEMOVE, b.point(game::GuessCell(1, 2), 3, 3));
    const int wide = s(3);
    checkColour(
        b.pixel(game::GuessCell(1, 2), wide - 1, wide - 1), GetSysColor(COLOR_BTNHIGHLIGHT), "hover bevel");
    checkColour(
        b.pixel(game::GuessCell(1, 4), s(1), s(1)), RGB(50, 183, 43), "other cells keep a thin bevel");
    // The submit button looks pushed while a click on it is held over it, and
    // a click let go off it submits nothing.
    const auto look = [&b] {
        const RECT r = b.rectInClient(game::Move);
        RedrawWindow(b.hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        HDC dc = GetDC(b.hwnd());
        std::vector<COLORREF> pixels;
        for (int y = r.top; y < r.bottom; ++y) {
            for (int x = r.left; x < r.right; ++x)
                pixels.push_back(GetPixel(dc, x, y));
        }
        ReleaseDC(b.hwnd(), dc);
        return pixels;
    };
    const std::vector<COLORREF> up = look();
    b.mouse(WM_LBUTTONDOWN, b.point(game::Move, 4, 4), MK_LBUTTON);
    const std::vector<COLORREF> down = look();
    b.mouse(WM_MOUSEMOVE, b.point(game::GuessCell(1, 1), 4, 4), MK_LBUTTON);
    const std::vector<COLORREF> off = look();
    const std::size_t boxes = b.fake.boxes.size();
    b.mouse(WM_LBUTTONUP, b.point(game::GuessCell(1, 1), 4, 4));
    check(down != up && off == up, "pushed while held over, raised again off it");
    checkEqual(b.fake.boxes.size(), boxes, "let go off the button, nothing is submitted");
    checkEqual(b.form.game().CurrentRow(), 1, "the row stays");
    // A disabled cell does not take the highlight away.
    b.mouse(WM_MOUSEMOVE, b.point(game::GuessCell(2, 2), 3, 3));
    checkEqual(b.form.game().bevelWidth(game::GuessCell(1, 2)), 3, "the wide bevel stays");
}

void pauseLocksEverythingButPauseAndOptions()
{
    Board b;
    b.newGame();
    b.command(Menu::Pause1);
    check(b.menuChecked(Menu::Pause1), "Pause checked");
    for (int m = 0; m < game::MenuCount; ++m) {
        const auto item = static_cast<Menu>(m);
        const bool open = item == Menu::Pause1 || item == Menu::Options1;
        check(b.menuEnabled(item) == open, game::MenuName(item) + (open ? " stays on" : " is off"));
    }
    check(!b.enabled(game::Move) && !b.enabled(game::GuessCell(1, 1)), "the row is off");
    // No shortcut gets through, nor a command sent straight to the window.
    const int colours = b.form.game().NumColors();
    b.key(VK_F6);
    b.key(VK_F2);
    b.key('G', true);
    b.key(VK_F1);
    b.command(Menu::N121);
    checkEqual(b.form.game().NumColors(), colours, "no difficulty change");
    check(b.fake.boxes.empty(), "no box while paused");
    check(b.form.game().ClockState() == game::ClockState::Paused, "still paused");
    b.drop(1, game::GuessCell(1, 1));
    checkColour(b.centrePixel(game::GuessCell(1, 1)), GetSysColor(COLOR_BTNFACE), "no drop while paused");

    b.command(Menu::Pause1);
    check(!b.menuChecked(Menu::Pause1) && b.menuEnabled(Menu::StartNewGame1), "resumed");
    b.drop(1, game::GuessCell(1, 1));
    checkColour(b.centrePixel(game::GuessCell(1, 1)), RGB(253, 115, 153), "drops again after the pause");
}

// The elements that told assistive technology their name or description
// changed, each with the text it gave when asked as the event came.
std::vector<std::string> nameChanges;
HWND namesFrom = nullptr;

void CALLBACK recordNameChange(HWINEVENTHOOK, DWORD event, HWND hwnd, LONG object, LONG child, DWORD, DWORD)
{
    if (hwnd != namesFrom || object != OBJID_CLIENT)
        return;
    const wintest::AccessibleOf element(hwnd, child);
    if (event == EVENT_OBJECT_NAMECHANGE)
        nameChanges.push_back(std::to_string(child) + " name " + narrow(element.name()));
    else if (event == EVENT_OBJECT_DESCRIPTIONCHANGE)
        nameChanges.push_back(std::to_string(child) + " description " + narrow(element.description()));
}

// The clock counts, and its tick tells the new time as the name of the
// clock and the description of the clock bar; no other name changes.
void clockCountsWhileAGameRuns()
{
    Board b;
    b.time.local = 10 * 1000;
    b.newGame();
    b.tick(TForm1::TimerId);
    wintest::pump();
    namesFrom = b.hwnd();
    const HWINEVENTHOOK hook
        = watchEvents(EVENT_OBJECT_NAMECHANGE, EVENT_OBJECT_DESCRIPTIONCHANGE, &recordNameChange);
    check(hook != nullptr, "the event hook is set");
    nameChanges.clear();
    b.time.local += 61 * 1000;
    b.tick(TForm1::TimerId);
    wintest::pump();
    UnhookWinEvent(hook);
    checkText(b.name(game::Timecounter), "Time 01:01", "the clock after 61 s");
    std::string told;
    for (const std::string &change : nameChanges)
        told += "[" + change + "]";
    checkText(told,
        "[" + std::to_string(TForm1::accessibleId(game::Timecounter)) + " name Time 01:01]["
            + std::to_string(TForm1::clockBarAccessibleId()) + " description Time 01:01]",
        "the elements told on the tick, with their texts");
    check(b.form.isTimerActive(TForm1::TimerId), "the clock timer always runs");
}

// The window makes every timer of the core's table as the table has it:
// only the clock runs from the start, each runs at its interval, and a tick
// stops the one-shot ones only. The timers are met as a won game starts them.
void timersAreMadeFromTheTable()
{
    Board b;
    for (const game::TimerSpec &spec : game::WindowTimers)
        check(b.form.isTimerActive(TForm1::timerId(spec.timer)) == spec.runsFromStart,
            std::string(spec.name) + (spec.runsFromStart ? " runs from the start" : " waits at the start"));
    std::array<bool, game::WindowTimerCount> met{};
    const auto tickEachRunning = [&b, &met] {
        for (const game::TimerSpec &spec : game::WindowTimers) {
            const UINT_PTR id = TForm1::timerId(spec.timer);
            if (!b.form.isTimerActive(id))
                continue;
            met[static_cast<std::size_t>(spec.timer)] = true;
            checkEqual(static_cast<int>(b.form.timerInterval(id)),
                spec.intervalMs,
                std::string(spec.name) + "'s interval");
            b.tick(id);
            check(b.form.isTimerActive(id) != spec.oneShot,
                std::string(spec.name) + (spec.oneShot ? " stops on its tick" : " goes on after a tick"));
        }
    };
    b.command(Menu::StartNewGame1);
    tickEachRunning();
    for (int i = 0; i < 100 && b.form.isTimerActive(TForm1::HiderId); ++i)
        b.tick(TForm1::HiderId);
    playWinningRow(b);
    tickEachRunning();
    for (const game::TimerSpec &spec : game::WindowTimers)
        check(met[static_cast<std::size_t>(spec.timer)], std::string(spec.name) + " was met");
}

void closingAsksAndRollsUp()
{
    Board b;
    b.command(Menu::N5colors1);
    b.fake.answers = {false};
    SendMessageW(b.hwnd(), WM_CLOSE, 0, 0);
    checkText(b.store.value("Options/Rangi"), "6", "the colour count is written before the question");
    check(IsWindow(b.hwnd()) && IsWindowVisible(b.hwnd()), "No keeps the window");
    RECT before{};
    GetWindowRect(b.hwnd(), &before);
    std::vector<int> steps;
    b.form.setRollStepObserver([&steps](int h) { steps.push_back(h); });
    b.command(Menu::Exit1);
    checkEqual(static_cast<int>(steps.size()), 101, "roll-up steps");
    checkEqual(
        steps.front(), static_cast<int>(before.bottom - before.top), "the roll starts at the full height");
    checkEqual(steps.back(), 0, "and ends at nothing");
    check(b.hwnd() == nullptr, "Yes closes the window");
}

// Guards the way to the statistics: the menu item and Ctrl+H open the
// dialog on the palette in play over a game that waits meanwhile, and
// nothing opens while a game is paused.
void statisticsOpenOverAWaitingGame()
{
    Board b;
    b.command(Menu::N7colors1);
    b.command(Menu::Statistics1);
    check(b.key('H', true), "Ctrl+H is the statistics' shortcut");
    checkEqual(static_cast<int>(b.statisticsOpened.size()), 2, "the dialog opened from the menu and the key");
    checkEqual(b.statisticsOpened.empty() ? 0 : b.statisticsOpened[0], 10, "on the palette in play");
    check(b.pausedUnderStatistics == std::vector<bool>{true, true}, "the game waits while it is open");
    check(b.form.game().phase() != game::Phase::Paused, "and goes on when it closes");

    b.command(Menu::Pause1);
    check(!b.menuEnabled(Menu::Statistics1), "no statistics while paused");
    b.key('H', true);
    b.command(Menu::Statistics1);
    checkEqual(static_cast<int>(b.statisticsOpened.size()), 2, "nothing opens while paused");
}

// Guards that leaving mid-game counts the game as given up, and that an
// exit declined leaves it uncounted.
void quittingMidGameCountsAsGivenUp()
{
    Board b;
    b.command(Menu::N121);
    b.fake.answers = {false};
    SendMessageW(b.hwnd(), WM_CLOSE, 0, 0);
    checkText(b.store.value("Statistics/Played12"), "<none>", "a declined exit counts nothing");
    b.fake.answers = {true};
    SendMessageW(b.hwnd(), WM_CLOSE, 0, 0);
    checkText(b.store.value("Statistics/GaveUp12"), "1", "the game left counts as given up");
}

void aScreenOfAnotherScaleLaysTheBoardOutAgain()
{
    Board b;
    // The system moves the window to a screen of another scale (100 % goes
    // to 150 %, a larger scale to 100 %, so the window fits the test's
    // screen): it says so with the new DPI and the rectangle it suggests.
    const int to = expectedDpi == 96 ? 144 : 96;
    RECT outer{};
    GetWindowRect(b.hwnd(), &outer);
    RECT suggested{outer.left,
        outer.top,
        outer.left + MulDiv(outer.right - outer.left, to, expectedDpi),
        outer.top + MulDiv(outer.bottom - outer.top, to, expectedDpi)};
    SendMessageW(b.hwnd(), WM_DPICHANGED, MAKEWPARAM(to, to), reinterpret_cast<LPARAM>(&suggested));
    checkEqual(b.form.dpi(), to, "the window's DPI after the move");
    RECT client{};
    GetClientRect(b.hwnd(), &client);
    checkEqual(static_cast<int>(client.right), MulDiv(366, to, 96), "client width at the new scale");
    checkEqual(static_cast<int>(client.bottom), MulDiv(359, to, 96), "client height at the new scale");
    const RECT cell = b.rectInClient(game::GuessCell(12, 5));
    checkEqual(static_cast<int>(cell.left), MulDiv(252, to, 96), "a cell's left at the new scale");
    checkEqual(
        static_cast<int>(cell.bottom - cell.top), MulDiv(39 + 17, to, 96) - MulDiv(39, to, 96), "its height");
    const RECT mark = b.rectInClient(game::FeedbackCell(4, 3));
    checkEqual(static_cast<int>(mark.top), MulDiv(234, to, 96), "a mark's top at the new scale");
    // The bevels are drawn at the new scale too.
    checkColour(b.pixel(game::PaletteCell(1), MulDiv(1, to, 96), MulDiv(1, to, 96)),
        RGB(253, 115, 153),
        "inside the bevel");
    checkColour(b.pixel(game::PaletteCell(1), MulDiv(1, to, 96) - 1, 0),
        GetSysColor(COLOR_BTNHIGHLIGHT),
        "the bevel");
}

void theSessionsEndWritesTheOptionsUnasked()
{
    Board b;
    b.command(Menu::N121);
    check(SendMessageW(b.hwnd(), WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF) != 0,
        "the program lets the session end");
    checkText(b.store.value("Options/Rangi"), "12", "the options are written before the session ends");
    b.command(Menu::N5colors1);
    SendMessageW(b.hwnd(), WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF);
    checkText(b.store.value("Options/Rangi"), "6", "and again as it ends");
    check(b.fake.boxes.empty(), "nothing is asked: " + b.fake.last());
    // A close request on the way out is no new question: the window closes unasked.
    SendMessageW(b.hwnd(), WM_CLOSE, 0, 0);
    check(b.fake.boxes.empty(), "no question after the session's end");
    check(b.hwnd() == nullptr, "the window closes unasked after the session's end");
}

void newGameRollsTheWindowDown()
{
    Board b;
    RECT before{};
    GetWindowRect(b.hwnd(), &before);
    std::vector<int> steps;
    b.form.setRollStepObserver([&steps](int h) { steps.push_back(h); });
    b.command(Menu::N7colors1);
    check(!b.form.isTimerActive(TForm1::MoveItId) && b.form.isTimerActive(TForm1::HiderId),
        "a difficulty item starts a game without the roll");
    b.command(Menu::StartNewGame1);
    b.tick(TForm1::MoveItId);
    checkEqual(static_cast<int>(steps.size()), 100, "roll-down steps");
    checkEqual(steps.back(), static_cast<int>(before.bottom - before.top), "back to the full height");
    check(!b.form.isTimerActive(TForm1::MoveItId), "the roll timer is one-shot");
    RECT after{};
    GetWindowRect(b.hwnd(), &after);
    checkEqual(static_cast<int>(after.top), static_cast<int>(before.top), "the top edge stays");
}

// -- keyboard play and symbols ----------------------------------------------

void keysPlayARowAndFrameTheirCell()
{
    Board b;
    b.newGame();
    // A key as the program's loop hands it on: the shortcuts first, then the
    // key and the character it types.
    const auto press = [&b](UINT vk, wchar_t typed = 0) {
        if (b.key(vk))
            return;
        SendMessageW(b.hwnd(), WM_KEYDOWN, vk, 1);
        if (typed)
            SendMessageW(b.hwnd(), WM_CHAR, typed, 1);
    };
    press('3', L'3');
    checkColour(b.centrePixel(game::GuessCell(1, 1)), RGB(43, 5, 250), "3 paints the focused cell blue");
    check(b.form.game().focusCell() == game::GuessCell(1, 2), "the focus moves on");
    // The frame lies in the gap left of the focused cell, in the scheme's text colour.
    const POINT left{s(game::layout::GuessCellLeft(2) - 2), s(game::layout::GuessCellTop(1) + 8)};
    HDC dc = GetDC(b.hwnd());
    RedrawWindow(b.hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    const COLORREF frame = GetPixel(dc, left.x, left.y);
    const COLORREF gapOfOther = GetPixel(dc, s(game::layout::GuessCellLeft(4) - 2), left.y);
    ReleaseDC(b.hwnd(), dc);
    checkColour(frame, GetSysColor(COLOR_BTNTEXT), "the focused cell's frame");
    checkColour(gapOfOther, GetSysColor(COLOR_BTNFACE), "no frame round another cell");
    press(VK_RIGHT);
    press(VK_LEFT);
    for (const wchar_t typed : {L'5', L'6', L'7', L'8'})
        press(static_cast<UINT>(typed), typed);
    check(b.form.game().guessRow(1)
            == game::Row{game::Palette[2],
                game::Palette[4],
                game::Palette[5],
                game::Palette[6],
                game::Palette[7]},
        "the row holds the typed colours");
    press(VK_RETURN, L'\r');
    checkEqual(b.form.game().CurrentRow() + (b.form.game().phase() == game::Phase::Playing ? 0 : 1),
        2,
        "Enter checks the row");
    // A key with Control is the menu's, and Control+3 is no shortcut.
    check(!b.key('3', true), "Control+3 is not a shortcut");
}

// A mouse player who starts a game with a menu shortcut sees no frame; the
// first board key brings it. The focus a screen reader follows is on the cell
// the keys act on either way, and is told as the row's first cell takes keys.
std::vector<LONG> focusEvents;

void CALLBACK recordFocus(HWINEVENTHOOK, DWORD event, HWND, LONG object, LONG child, DWORD, DWORD)
{
    if (event == EVENT_OBJECT_FOCUS && object == OBJID_CLIENT)
        focusEvents.push_back(child);
}

void framesOnlyAfterABoardKey()
{
    struct Key
    {
        UINT vk;
        bool shift = false;
    };
    const std::vector<std::vector<Key>> rows{{{VK_F2}}, {{VK_F6}, {VK_F2}}, {{VK_F2}, {VK_LEFT, true}}};
    for (const std::vector<Key> &keys : rows) {
        Board b;
        SetFocus(b.hwnd());
        const HWINEVENTHOOK hook = watchEvents(EVENT_OBJECT_FOCUS, EVENT_OBJECT_FOCUS, &recordFocus);
        check(hook != nullptr, "the event hook is set");
        focusEvents.clear();
        // A key as the program's loop hands it on: the shortcuts first, then
        // the key, with Shift held as asked.
        const auto press = [&b](Key k) {
            if (b.key(k.vk, false, k.shift))
                return;
            BYTE saved[256];
            GetKeyboardState(saved);
            BYTE state[256];
            std::memcpy(state, saved, sizeof state);
            state[VK_SHIFT] = k.shift ? 0x80 : 0;
            SetKeyboardState(state);
            SendMessageW(b.hwnd(), WM_KEYDOWN, k.vk, 1);
            SetKeyboardState(saved);
        };
        for (const Key k : keys)
            press(k);
        b.tick(TForm1::MoveItId);
        for (int i = 0; i < 100 && b.form.isTimerActive(TForm1::HiderId); ++i)
            b.tick(TForm1::HiderId);
        check(b.form.game().coverClosed(), "the game has started");
        wintest::pump();
        UnhookWinEvent(hook);

        const Control a1 = game::GuessCell(1, 1);
        const RECT cell = b.rectInClient(a1);
        // The middle of each side of the ring round the first cell.
        // A pixel this far off the cell lies in the ring, past the gap.
        const int off = s(game::layout::FocusFrameWidth);
        const int midX = (cell.left + cell.right) / 2;
        const int midY = (cell.top + cell.bottom) / 2;
        const std::vector<POINT> ring{{cell.left - off, midY},
            {cell.right + off - 1, midY},
            {midX, cell.top - off},
            {midX, cell.bottom + off - 1}};
        const auto inkedSides = [&] {
            RedrawWindow(b.hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
            HDC dc = GetDC(b.hwnd());
            int inked = 0;
            for (const POINT p : ring)
                inked += GetPixel(dc, p.x, p.y) == GetSysColor(COLOR_BTNTEXT) ? 1 : 0;
            ReleaseDC(b.hwnd(), dc);
            return inked;
        };
        const auto focused = [&] { return (b.element(a1).state() & STATE_SYSTEM_FOCUSED) != 0; };
        check(b.form.game().framedCells().empty(), "no cell is framed after a menu shortcut");
        checkEqual(inkedSides(), 0, "sides of a frame painted round the first cell");
        check(focused(), "the first cell has the focus unframed");
        check(
            std::find(focusEvents.begin(), focusEvents.end(), TForm1::accessibleId(a1)) != focusEvents.end(),
            "the focus on the first cell is told");

        // Left at the row's start keeps the keys on the first cell, now framed.
        press({VK_LEFT});
        check(b.form.game().framedCells() == std::vector<Control>{a1}, "the first cell is framed");
        checkEqual(inkedSides(), 4, "sides of a frame painted round the first cell");
        check(focused(), "the first cell keeps the focus framed");
    }
}

// The clock's ink on a scheme of another button face: black only where the
// game's ink rule says black reads better, else the scheme's text colour;
// every pixel of it is the face, that ink, or a blend of the two.
void clockInkFollowsTheInkRule()
{
    const std::vector<int> elements{COLOR_BTNFACE, COLOR_BTNTEXT};
    const std::vector<COLORREF> saved{GetSysColor(COLOR_BTNFACE), GetSysColor(COLOR_BTNTEXT)};
    struct Restore
    {
        const std::vector<int> &elements;
        const std::vector<COLORREF> &colours;
        ~Restore() { SetSysColors(2, elements.data(), colours.data()); }
    } restore{elements, saved};
    struct Scheme
    {
        COLORREF face;
        bool black;
    };
    const COLORREF light = RGB(0xe0, 0xe0, 0xe0);
    // RGB(100, 100, 190): a channel-sum rule took this face for a light one.
    for (const Scheme scheme : {Scheme{RGB(0x30, 0x30, 0x30), false},
             Scheme{RGB(100, 100, 190), false},
             Scheme{RGB(0, 160, 0), true},
             Scheme{RGB(0xf0, 0xf0, 0xf0), true}}) {
        const std::vector<COLORREF> colours{scheme.face, light};
        check(SetSysColors(2, elements.data(), colours.data()) != 0, "the scheme is set");
        Board b;
        const COLORREF ink = scheme.black ? RGB(0, 0, 0) : light;
        SIZE size{};
        const std::vector<COLORREF> shown = b.pixels(game::Timecounter, size);
        const std::string what = "the clock on " + hex(scheme.face);
        check(std::find(shown.begin(), shown.end(), ink) != shown.end(), what + " is in " + hex(ink));
        const auto between = [](int v, int a, int c) { return v >= std::min(a, c) && v <= std::max(a, c); };
        for (const COLORREF p : shown) {
            check(between(GetRValue(p), GetRValue(scheme.face), GetRValue(ink))
                    && between(GetGValue(p), GetGValue(scheme.face), GetGValue(ink))
                    && between(GetBValue(p), GetBValue(scheme.face), GetBValue(ink)),
                what + ": a pixel " + hex(p));
        }
    }
}

// The elements of the window's client area that told assistive technology
// their description changed, by child id.
std::vector<LONG> descriptionChanges;

void CALLBACK recordDescriptionChange(HWINEVENTHOOK, DWORD event, HWND, LONG object, LONG child, DWORD, DWORD)
{
    if (event == EVENT_OBJECT_DESCRIPTIONCHANGE && object == OBJID_CLIENT)
        descriptionChanges.push_back(child);
}

// Showing the window applies the stored options before its first paint: a
// player who keeps six colours never sees eight for a frame.
int colorsAtFirstPaint = 0;
const TForm1 *paintedForm = nullptr;

LRESULT CALLBACK firstPaintHook(int code, WPARAM wParam, LPARAM lParam)
{
    const auto *call = reinterpret_cast<const CWPSTRUCT *>(lParam);
    if (code == HC_ACTION && call->message == WM_PAINT && paintedForm && call->hwnd == paintedForm->handle()
        && colorsAtFirstPaint == 0)
        colorsAtFirstPaint = paintedForm->game().NumColors();
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

void storedOptionsShowInTheFirstPaint()
{
    FakeTime time;
    MemoryStoreProvider store;
    store.values["Options/Rangi"] = "6";
    RecordingPrompter prompter;
    TForm1 form(prompter, time, store);
    colorsAtFirstPaint = 0;
    paintedForm = &form;
    HHOOK hook = SetWindowsHookExW(WH_CALLWNDPROC, &firstPaintHook, nullptr, GetCurrentThreadId());
    form.show(SW_SHOWNOACTIVATE);
    wintest::pump();
    UnhookWindowsHookEx(hook);
    paintedForm = nullptr;
    checkEqual(form.game().NumColors(), 6, "the stored count is read");
    checkEqual(colorsAtFirstPaint, 6, "the colour count the first paint shows");
}

// What a screen reader asking the system hears of the guess cells: the cell
// the keys act on says the colour the space bar would paint, and nothing of
// the time, says it anew (and tells so) as Down and the palette change the
// pick, and keeps its name; the other cells say nothing of the pick.
void framedCellDescribesThePick()
{
    Board b;
    b.newGame();
    const auto press = [&b](UINT vk) {
        if (!b.key(vk))
            SendMessageW(b.hwnd(), WM_KEYDOWN, vk, 1);
        wintest::pump();
    };
    // The frame shows once the keys are used.
    press(VK_RIGHT);
    const std::optional<Control> focus = b.form.game().focusCell();
    check(focus.has_value() && b.form.game().isFramed(*focus), "a cell is framed");
    const Control framed = *focus;
    const Control other = game::GuessCell(1, framed.column == 1 ? 2 : 1);
    const auto describe = [&b](Control cell) { return narrow(b.element(cell).description()); };

    check(b.element(framed).found(), "the window has an object");
    checkText(describe(framed), "Nothing picked", "before any pick, the pick alone");
    checkText(b.name(framed),
        "Row 1, cell " + std::to_string(framed.column) + ": empty",
        "the name stays the cell's");
    checkEqual(b.element(framed).role(), static_cast<long>(ROLE_SYSTEM_PUSHBUTTON), "a button");

    const HWINEVENTHOOK hook = watchEvents(
        EVENT_OBJECT_DESCRIPTIONCHANGE, EVENT_OBJECT_DESCRIPTIONCHANGE, &recordDescriptionChange);
    check(hook != nullptr, "the event hook is set");
    descriptionChanges.clear();
    const Control blue = game::PaletteCell(3);
    b.mouse(WM_LBUTTONDOWN, b.point(blue, 3, 3), MK_LBUTTON);
    b.mouse(WM_LBUTTONUP, b.point(blue, 3, 3));
    wintest::pump();
    const std::vector<LONG> afterClick = descriptionChanges;
    const std::string picked = describe(framed);
    descriptionChanges.clear();
    press(VK_DOWN);
    const std::vector<LONG> afterKey = descriptionChanges;
    UnhookWinEvent(hook);

    const auto told = [](const std::vector<LONG> &changes, Control cell) {
        return std::find(changes.begin(), changes.end(), TForm1::accessibleId(cell)) != changes.end();
    };
    check(b.form.game().focusCell() == focus, "the frame stays on its cell");
    check(told(afterClick, framed), "a palette click tells the framed cell's change");
    check(told(afterKey, framed), "Down tells the change");
    check(!told(afterClick, other), "no other cell tells one");
    checkText(picked, "Picked: blue", "after a click on blue");
    checkText(describe(framed), "Picked: " + game::colorWord(b.form.game().SelectedColor()), "after Down");
    check(b.form.game().SelectedColor() != game::Palette[2], "Down moved the pick on from blue");
    check(describe(other).rfind("Picked", 0) != 0, "another cell says nothing of the pick");
}

// What a screen reader hears through the system as the game goes on: the
// window raises an alert for each line, and reading the alert's name when
// the event arrives (after the step, as a screen reader does) gives the
// line, each one of several told in one step included; a focus move comes
// after the line about the cell left behind.
std::vector<std::string> heard;
HWND heardFrom = nullptr;

void CALLBACK recordSpokenLine(HWINEVENTHOOK, DWORD event, HWND hwnd, LONG object, LONG child, DWORD, DWORD)
{
    if (hwnd != heardFrom || object != OBJID_CLIENT)
        return;
    if (event == EVENT_OBJECT_FOCUS) {
        heard.push_back("focus " + std::to_string(child));
        return;
    }
    const wintest::AccessibleOf line(hwnd, child);
    const std::string role = line.role() == ROLE_SYSTEM_ALERT ? "" : "(not an alert) ";
    heard.push_back(role + narrow(line.name()));
}

void screenReaderHearsEachStep()
{
    Board b;
    b.newGame();
    heardFrom = b.hwnd();
    const HWINEVENTHOOK alerts = watchEvents(EVENT_SYSTEM_ALERT, EVENT_SYSTEM_ALERT, &recordSpokenLine);
    const HWINEVENTHOOK focus = watchEvents(EVENT_OBJECT_FOCUS, EVENT_OBJECT_FOCUS, &recordSpokenLine);
    check(alerts != nullptr && focus != nullptr, "the event hooks are set");
    const auto press = [&b](UINT vk, wchar_t typed = 0) {
        heard.clear();
        if (!b.key(vk)) {
            SendMessageW(b.hwnd(), WM_KEYDOWN, vk, 1);
            if (typed)
                SendMessageW(b.hwnd(), WM_CHAR, typed, 1);
        }
        wintest::pump();
        return heard;
    };
    const std::string cell2 = "focus " + std::to_string(TForm1::accessibleId(game::GuessCell(1, 2)));
    using Lines = std::vector<std::string>;
    check(press(VK_LEFT) == Lines{"Row 1, cell 1: empty, first cell"}, "Left at the row's start");
    check(
        press('2', L'2') == Lines{"Row 1, cell 1: violet", cell2}, "a colour key: the cell, then the focus");
    check(press(VK_UP) == Lines{"Picked: pink"}, "Up picks");
    check(press(VK_SPACE, L' ') == Lines{"Row 1, cell 2: pink"}, "the space bar paints in place");
    // A row that matches nothing in the secret says so, though no box opens.
    const game::Row secret = b.form.game().secret();
    int miss = 0;
    for (int i = 1; i <= b.form.game().NumColors() && !miss; ++i) {
        if (std::find(secret.begin(), secret.end(), game::Palette[static_cast<std::size_t>(i - 1)])
            == secret.end())
            miss = i;
    }
    check(miss != 0, "a colour the secret lacks");
    for (int c = 1; c <= game::ColumnCount; ++c)
        b.drop(miss, game::GuessCell(1, c));
    heard.clear();
    b.pressMove();
    wintest::pump();
    check(std::find(heard.begin(), heard.end(), "Row 1: no right colours") != heard.end(),
        "a row with nothing right");
    heard.clear();
    b.command(Menu::Giveup1);
    wintest::pump();
    std::string secretLine = "Secret: ";
    for (int c = 0; c < game::ColumnCount; ++c)
        secretLine += (c ? ", " : "") + game::colorWord(secret[static_cast<std::size_t>(c)]);
    check(heard == Lines{"Score: 0, last score: 0, record: 0", secretLine},
        "giving up: the figures and the secret");
    UnhookWinEvent(alerts);
    UnhookWinEvent(focus);
}

// What the window tells a screen reader through the system after each step
// of the one announcement table: the names that changed, the focused cell's
// description, the focus, each as its event of the board's element.
std::vector<std::string> toldEvents;
HWND toldFrom = nullptr;

void CALLBACK recordToldEvent(HWINEVENTHOOK, DWORD event, HWND hwnd, LONG object, LONG child, DWORD, DWORD)
{
    if (hwnd != toldFrom || object != OBJID_CLIENT)
        return;
    for (int row = 1; row <= game::RowCount; ++row) {
        if (event == EVENT_OBJECT_NAMECHANGE && child == TForm1::marksRowAccessibleId(row))
            toldEvents.push_back(announcements::marksChanged(row));
    }
    if (event == EVENT_OBJECT_DESCRIPTIONCHANGE && child == TForm1::clockBarAccessibleId())
        toldEvents.push_back(announcements::clockBarChanged());
    else if (child == TForm1::clockBarAccessibleId() || child == TForm1::rowsAccessibleId())
        toldEvents.push_back("event " + std::to_string(event) + " of a group with nothing to change");
    for (const Control c : game::everyControl()) {
        if (child != TForm1::accessibleId(c))
            continue;
        if (event == EVENT_OBJECT_NAMECHANGE)
            toldEvents.push_back(announcements::nameChanged(c));
        else if (event == EVENT_OBJECT_DESCRIPTIONCHANGE)
            toldEvents.push_back(announcements::descriptionChanged(c));
        else if (event == EVENT_OBJECT_FOCUS)
            toldEvents.push_back(announcements::focusMoved(c));
    }
}

void announcementTable()
{
    Board b;
    toldFrom = b.hwnd();
    SetFocus(b.hwnd());
    const HWINEVENTHOOK hook
        = watchEvents(EVENT_OBJECT_FOCUS, EVENT_OBJECT_DESCRIPTIONCHANGE, &recordToldEvent);
    check(hook != nullptr, "the event hook is set");
    b.command(Menu::StartNewGame1);
    b.tick(TForm1::MoveItId);
    wintest::pump();
    const auto press = [&b](UINT vk, wchar_t typed) {
        if (!b.key(vk)) {
            SendMessageW(b.hwnd(), WM_KEYDOWN, vk, 1);
            if (typed)
                SendMessageW(b.hwnd(), WM_CHAR, typed, 1);
        }
    };
    using announcements::Input;
    for (const announcements::Step &step : announcements::steps()) {
        toldEvents.clear();
        switch (step.input) {
        case Input::CoverCloses:
            for (int i = 0; i < 100 && b.form.isTimerActive(TForm1::HiderId); ++i)
                b.tick(TForm1::HiderId);
            break;
        case Input::ClockTick:
            b.tick(TForm1::TimerId);
            b.time.local += 1000;
            b.tick(TForm1::TimerId);
            break;
        case Input::Key:
            switch (step.key.kind) {
            case game::BoardKeyKind::Left:
                press(VK_LEFT, 0);
                break;
            case game::BoardKeyKind::Right:
                press(VK_RIGHT, 0);
                break;
            case game::BoardKeyKind::Up:
                press(VK_UP, 0);
                break;
            case game::BoardKeyKind::Down:
                press(VK_DOWN, 0);
                break;
            case game::BoardKeyKind::Select:
                press(VK_SPACE, L' ');
                break;
            case game::BoardKeyKind::Submit:
                press(VK_RETURN, L'\r');
                break;
            case game::BoardKeyKind::PickColour: {
                const char typed = announcements::colourKey(step.key.colour);
                press(static_cast<UINT>(typed), static_cast<wchar_t>(typed));
                break;
            }
            }
            break;
        case Input::ClickPalette:
            b.mouse(WM_LBUTTONDOWN, b.point(step.target, 3, 3), MK_LBUTTON);
            b.mouse(WM_LBUTTONUP, b.point(step.target, 3, 3));
            break;
        case Input::ClickCell:
            b.click(step.target);
            break;
        }
        wintest::pump();
        checkText(announcements::joined(announcements::told(toldEvents)),
            announcements::joined(announcements::expected(step, b.form.game())),
            step.name);
    }
    UnhookWinEvent(hook);
}

// The board as a screen reader walks it through the system: the client area
// holds every control once (the guess cells in the clock bar's rows, a row's
// marks in a group of five, the status bar's panels in the bar), the submit
// button is the real window it is, a point finds what lies on top there, a
// press runs in the window's own loop, and an object kept past the window's
// end says so instead of answering for a window that is gone.
void screenReaderWalksTheBoard()
{
    IAccessible *kept = nullptr;
    {
        Board b;
        b.newGame();
        const wintest::AccessibleOf client(b.hwnd());
        check(client.found(), "the client area has an object");
        checkEqual(client.role(), static_cast<long>(ROLE_SYSTEM_CLIENT), "the client area");
        IAccessible *root = client.object();
        const long count = client.childCount();
        checkEqual(count,
            static_cast<long>(1 + game::RowCount * 2 + game::ColumnCount + game::PaletteSize + 5),
            "the clock bar, each row's marks and number, the code cells, the palette, pointer, clock, "
            "button, status bar and cover");
        const std::vector<wintest::AccessibleOf> children = client.children();
        checkEqual(static_cast<long>(children.size()), count, "every child is handed out");
        int groups = 0;
        int bars = 0;
        int named = 0;
        std::vector<long> plain;
        for (const wintest::AccessibleOf &child : children) {
            if (child.child() == CHILDID_SELF) {
                groups += child.role() == ROLE_SYSTEM_GROUPING && child.childCount() == game::ColumnCount;
                bars += child.role() == ROLE_SYSTEM_TOOLBAR && child.childCount() == 1;
                continue;
            }
            plain.push_back(child.child());
            named += child.name().empty() || child.name() == L"<failed>" ? 0 : 1;
        }
        for (int r = 1; r <= game::RowCount; ++r) {
            for (int c = 1; c <= game::ColumnCount; ++c) {
                const long id = TForm1::accessibleId(game::GuessCell(r, c));
                check(std::find(plain.begin(), plain.end(), id) == plain.end(),
                    "guess cell " + std::to_string(r) + "," + std::to_string(c)
                        + " stands in the bar, not here");
            }
        }
        checkEqual(groups, game::RowCount, "a group of five marks for each row");
        checkEqual(bars, 1, "the clock bar");
        checkEqual(named, static_cast<int>(count) - game::RowCount - 2, "every plain element has a name");

        const wintest::AccessibleOf marks(b.hwnd(), TForm1::marksRowAccessibleId(1));
        checkText(narrow(marks.name()), game::marksRowName(b.form.game(), 1), "a row's marks in one phrase");
        checkEqual(marks.role(), static_cast<long>(ROLE_SYSTEM_GROUPING), "the marks are a group");
        checkText(b.name(game::FeedbackCell(1, 2)),
            game::controlName(b.form.game(), game::FeedbackCell(1, 2)),
            "a mark by its id");
        checkEqual(
            b.element(game::StatusPanel(0)).role(), static_cast<long>(ROLE_SYSTEM_STATUSBAR), "status bar");
        checkEqual(b.element(game::Pointer).role(), static_cast<long>(ROLE_SYSTEM_GRAPHIC), "the pointer");
        checkEqual(
            b.element(game::RowLabel(1)).role(), static_cast<long>(ROLE_SYSTEM_STATICTEXT), "a number");

        checkEqual(b.element(game::Move).role(), static_cast<long>(ROLE_SYSTEM_PUSHBUTTON), "the button");

        // What lies on top at a point, found as a screen reader finds it:
        // asked of the client area, then of each object of its own the
        // answer is, down to a simple element or to an object that finds
        // nothing in it but itself. Said as the roles of the objects passed
        // and the element's id, or "itself".
        const auto found = [&b](POINT inClient) {
            ClientToScreen(b.hwnd(), &inClient);
            std::string path;
            wintest::AccessibleOf asked(b.hwnd());
            wintest::AccessibleOf at = asked.at(inClient);
            for (int depth = 0;
                 at.found() && at.child() == CHILDID_SELF && at.object() != asked.object() && depth < 4;
                 ++depth) {
                path += std::to_string(at.role()) + " ";
                asked = std::move(at);
                at = asked.at(inClient);
            }
            if (!at.found())
                return path + "nothing";
            return path + (at.child() == CHILDID_SELF ? "itself" : std::to_string(at.child()));
        };
        const auto via = [](std::initializer_list<long> roles, const std::string &end) {
            std::string path;
            for (const long role : roles)
                path += std::to_string(role) + " ";
            return path + end;
        };
        const auto id = [](Control c) { return std::to_string(TForm1::accessibleId(c)); };
        const Control lastCell = game::GuessCell(game::RowCount, game::ColumnCount);
        const RECT cell32 = b.rectInClient(game::GuessCell(3, 2));
        struct Hit
        {
            const char *what;
            POINT at;
            std::string wanted;
        };
        const std::vector<Hit> hits{
            {"a guess cell, in the clock bar's rows",
                b.centre(game::GuessCell(3, 2)),
                via({ROLE_SYSTEM_TOOLBAR, ROLE_SYSTEM_CLIENT}, id(game::GuessCell(3, 2)))},
            {"the last guess cell",
                b.centre(lastCell),
                via({ROLE_SYSTEM_TOOLBAR, ROLE_SYSTEM_CLIENT}, id(lastCell))},
            {"the gap between two guess cells",
                {cell32.right + s(3), cell32.top + s(8)},
                via({ROLE_SYSTEM_TOOLBAR, ROLE_SYSTEM_CLIENT}, "itself")},
            {"the closed cover over the secret", b.centre(game::CodeCell(3)), via({}, id(game::Cover))},
            {"a mark in its group",
                b.centre(game::FeedbackCell(2, 4)),
                via({ROLE_SYSTEM_GROUPING}, id(game::FeedbackCell(2, 4)))},
            {"the pointer over the first row's number",
                b.centre(game::RowLabel(1)),
                via({}, id(game::Pointer))},
        };
        for (const Hit &h : hits)
            checkText(found(h.at), h.wanted, std::string("a point on ") + h.what);

        VARIANT start{};
        start.vt = VT_I4;
        start.lVal = TForm1::accessibleId(game::GuessCell(1, 1));
        VARIANT next{};
        check(root->accNavigate(NAVDIR_NEXT, start, &next) == S_OK && next.vt == VT_I4
                && next.lVal == TForm1::accessibleId(game::GuessCell(1, 2)),
            "the next element of a cell is the cell beside it");

        // Presses, as a screen reader gives them: a palette cell picks, a
        // guess cell paints with the pick; a number has nothing to press.
        checkText(
            narrow(b.element(game::PaletteCell(2)).defaultAction()), "Press", "a palette cell is pressed");
        check(b.element(game::PaletteCell(2)).doDefaultAction() == S_OK, "the palette press is taken");
        check(b.element(game::GuessCell(1, 1)).doDefaultAction() == S_OK, "the cell press is taken");
        wintest::pump();
        checkText(b.name(game::PaletteCell(2)),
            "Palette colour 2: " + game::colorWord(game::Palette[1]) + ", picked",
            "the pressed colour is picked");
        checkColour(b.centrePixel(game::GuessCell(1, 1)),
            static_cast<COLORREF>(game::Palette[1]),
            "the pressed cell is painted with it");
        check(FAILED(b.element(game::RowLabel(1)).doDefaultAction()), "a number cannot be pressed");
        check(b.element(game::Move).doDefaultAction() == S_OK, "the button press is taken");
        wintest::pump();
        check(b.fake.last().rfind("tell Not complete", 0) == 0, "the pressed button submits the row");

        // The keys' cell is the focus once the window has the keyboard.
        SetFocus(b.hwnd());
        if (!b.key(VK_RIGHT))
            SendMessageW(b.hwnd(), WM_KEYDOWN, VK_RIGHT, 1);
        VARIANT focus{};
        const std::optional<Control> framed = b.form.game().focusCell();
        check(root->get_accFocus(&focus) == S_OK && focus.vt == VT_I4 && framed
                && focus.lVal == TForm1::accessibleId(*framed),
            "the framed cell has the focus");
        check(framed && (b.element(*framed).state() & STATE_SYSTEM_FOCUSED) != 0, "and says so");

        kept = root;
        kept->AddRef();
    }
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR name = nullptr;
    check(FAILED(kept->get_accName(self, &name)), "an object of a closed window answers nothing");
    SysFreeString(name);
    kept->Release();
}

// The clock bar as a screen reader reads it: a tool bar with no name,
// described by the clock and lying over the guess cells, whose one child is
// the rows, a filler with no name in the same place that holds the sixty
// guess cells row by row. Each
// object's parent is the one that handed it out, a group's children are
// answered counted from 1 as they are by id, and the bar and its rows hide
// with the window.
void theClockBarHoldsTheRowsOfGuessCells()
{
    Board b;
    b.time.local = 10 * 1000;
    b.newGame();
    b.tick(TForm1::TimerId);
    b.time.local += 83 * 1000;
    b.tick(TForm1::TimerId);
    const std::string time = "Time 01:23";
    checkText(b.name(game::Timecounter), time, "the clock");

    const wintest::AccessibleOf client(b.hwnd());
    const wintest::AccessibleOf bar = client.childObject(TForm1::clockBarAccessibleId());
    check(bar.found(), "the clock bar is an object of its own");
    const wintest::AccessibleOf rows = bar.childObject(TForm1::rowsAccessibleId());
    check(rows.found(), "and so are its rows");
    struct Group
    {
        const char *what;
        long id;
        const wintest::AccessibleOf &object;
        long role;
        long children;
        std::string description;
    };
    const std::vector<Group> groups{
        {"the clock bar", TForm1::clockBarAccessibleId(), bar, ROLE_SYSTEM_TOOLBAR, 1, time},
        {"the rows",
            TForm1::rowsAccessibleId(),
            rows,
            ROLE_SYSTEM_CLIENT,
            game::RowCount * game::ColumnCount,
            "<none>"},
    };
    for (const Group &g : groups) {
        const wintest::Row row(g.what);
        const wintest::AccessibleOf byId(b.hwnd(), g.id);
        checkText(narrow(byId.name()), "<none>", "no name by id");
        checkText(narrow(g.object.name()), "<none>", "no name of the object's");
        checkText(narrow(byId.description()), g.description, "the description by id");
        checkText(narrow(g.object.description()), g.description, "the object's description");
        checkEqual(byId.role(), g.role, "the role by id");
        checkEqual(g.object.role(), g.role, "the object's role");
        checkEqual(g.object.childCount(), g.children, "the children");
        checkEqual(byId.state() & STATE_SYSTEM_INVISIBLE, 0L, "hidden while the window shows");
        RECT r = byId.location();
        MapWindowPoints(nullptr, b.hwnd(), reinterpret_cast<POINT *>(&r), 2);
        checkText(text(r), text(scaled(game::layout::GuessCellsBox())), "where it lies");
    }

    // The bar's one child is the rows, whose children are the guess cells.
    const std::vector<wintest::AccessibleOf> inBar = bar.children();
    check(inBar.size() == 1 && inBar[0].child() == CHILDID_SELF && inBar[0].role() == ROLE_SYSTEM_CLIENT
            && narrow(inBar[0].name()) == "<none>"
            && inBar[0].childCount() == game::RowCount * game::ColumnCount,
        "the bar holds the rows alone");
    std::vector<long> cells;
    std::vector<long> wanted;
    for (const wintest::AccessibleOf &cell : rows.children())
        cells.push_back(cell.child());
    for (int r = 1; r <= game::RowCount; ++r) {
        for (int c = 1; c <= game::ColumnCount; ++c) {
            const Control cell = game::GuessCell(r, c);
            wanted.push_back(TForm1::accessibleId(cell));
            checkText(narrow(wintest::AccessibleOf(rows.object(), TForm1::accessibleId(cell)).name()),
                b.name(cell),
                "a guess cell by its id in the rows");
        }
    }
    check(cells == wanted, "the rows hold the guess cells, row 1 first, each row from its first cell");

    // Up again from each object.
    const wintest::AccessibleOf aboveRows = rows.parent();
    checkEqual(aboveRows.role(), static_cast<long>(ROLE_SYSTEM_TOOLBAR), "the rows' parent is a tool bar");
    checkText(narrow(aboveRows.description()), time, "described as the bar");
    checkEqual(aboveRows.childCount(), 1L, "with the rows as its one child");
    const wintest::AccessibleOf aboveBar = bar.parent();
    checkEqual(aboveBar.role(), static_cast<long>(ROLE_SYSTEM_CLIENT), "the bar's parent");
    checkText(narrow(aboveBar.name()), narrow(client.name()), "is the client area");
    checkEqual(aboveBar.childCount(), client.childCount(), "with all its children");

    // Every group's children counted from 1 are those it hands out, in turn.
    std::vector<std::pair<std::string, wintest::AccessibleOf>> counted;
    counted.emplace_back("the clock bar", client.childObject(TForm1::clockBarAccessibleId()));
    counted.emplace_back("the rows", bar.childObject(TForm1::rowsAccessibleId()));
    counted.emplace_back("the status bar", client.childObject(TForm1::accessibleId(game::StatusPanel(0))));
    for (int r = 1; r <= game::RowCount; ++r)
        counted.emplace_back(
            "the marks of row " + std::to_string(r), client.childObject(TForm1::marksRowAccessibleId(r)));
    for (const auto &[what, group] : counted) {
        const wintest::Row row(what);
        const std::vector<wintest::AccessibleOf> children = group.children();
        check(!children.empty(), "the group hands out its children");
        for (std::size_t i = 0; i < children.size(); ++i) {
            const wintest::AccessibleOf byCount(group.object(), static_cast<long>(i + 1));
            const std::string place = "child " + std::to_string(i + 1);
            checkText(narrow(byCount.name()), narrow(children[i].name()), place + " by count, its name");
            checkEqual(byCount.role(), children[i].role(), place + " by count, its role");
        }
    }

    // Hidden with the window, as a row's marks are.
    ShowWindow(b.hwnd(), SW_HIDE);
    for (const long id :
        {TForm1::clockBarAccessibleId(), TForm1::rowsAccessibleId(), TForm1::marksRowAccessibleId(1)}) {
        const wintest::Row row("element " + std::to_string(id));
        checkEqual(wintest::AccessibleOf(b.hwnd(), id).state() & STATE_SYSTEM_INVISIBLE,
            static_cast<long>(STATE_SYSTEM_INVISIBLE),
            "invisible with the window hidden");
    }
}

void symbolsShowOnTheCells()
{
    Board b;
    const Control palette = game::PaletteCell(3);
    const game::SymbolColours colours = game::SymbolColoursOn(game::Palette[2]);
    const auto inked = [&] {
        const RECT r = b.rectInClient(palette);
        RedrawWindow(b.hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        HDC dc = GetDC(b.hwnd());
        // Inside the bevel, whose light edge may be the ink's white.
        int count = 0;
        for (int y = r.top + s(1); y < r.bottom - s(1); ++y) {
            for (int x = r.left + s(1); x < r.right - s(1); ++x)
                count += GetPixel(dc, x, y) == static_cast<COLORREF>(colours.ink) ? 1 : 0;
        }
        ReleaseDC(b.hwnd(), dc);
        return count;
    };
    checkEqual(inked(), 0, "no symbol before Show Symbols");
    b.command(Menu::ShowSymbols1);
    check(b.menuChecked(Menu::ShowSymbols1), "Show Symbols checked");
    check(inked() > s(4) * s(4), "the palette cell shows its symbol");
    b.command(Menu::ShowSymbols1);
    checkEqual(inked(), 0, "the symbol goes with the check mark");
}

// -- the real message boxes -------------------------------------------------

BOOL CALLBACK findBoxIn(HWND w, LPARAM out)
{
    wchar_t cls[16] = {};
    GetClassNameW(w, cls, 16);
    if (lstrcmpW(cls, L"#32770") == 0 && IsWindowVisible(w)) {
        *reinterpret_cast<HWND *>(out) = w;
        return FALSE;
    }
    return TRUE;
}

// The message box of this thread that is on screen, if any.
HWND findBox()
{
    HWND found = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), &findBoxIn, reinterpret_cast<LPARAM>(&found));
    return found;
}

std::function<bool(HWND)> *boxWatcher = nullptr;

void CALLBACK watchBox(HWND, UINT, UINT_PTR, DWORD)
{
    if (HWND box = findBox(); box && boxWatcher && (*boxWatcher)(box))
        PostMessageW(box, WM_COMMAND, IDOK, 0);
}

// Runs `open` (which shows a box and returns when it closes) and calls
// `onBox` with the box once it is on screen, from a timer that the box's own
// modal loop runs, until `onBox` returns true; then the box is closed.
// False when that took too long to be the box under test.
bool withBox(const std::function<void()> &open, std::function<bool(HWND)> onBox)
{
    boxWatcher = &onBox;
    const UINT_PTR watch = SetTimer(nullptr, 0, 20, &watchBox);
    const auto started = std::chrono::steady_clock::now();
    open();
    KillTimer(nullptr, watch);
    boxWatcher = nullptr;
    return std::chrono::steady_clock::now() - started < std::chrono::seconds(20);
}

std::string boxMessage(HWND box)
{
    wchar_t text[512] = {};
    GetDlgItemTextW(box, 0xFFFF, text, 512);
    return narrow(text);
}

void notCompleteBoxStandsAtTheCellsCorner()
{
    Board b(true);
    b.newGame();
    b.drop(1, game::GuessCell(1, 1));
    RECT frame{};
    GetWindowRect(b.hwnd(), &frame);
    RECT box{};
    std::string message;
    std::string caption;
    const bool closed = withBox([&] { b.pressMove(); },
        [&](HWND w) {
            GetWindowRect(w, &box);
            message = boxMessage(w);
            caption = windowText(w);
            return true;
        });
    check(closed, "the box was found and closed");
    checkText(message, "Not complete", "the box's text");
    checkText(caption, "Zintaro", "the box's caption");
    // The first empty cell is cell 2 of row 1: the box's corner at its bottom right.
    checkEqual(static_cast<int>(box.left), static_cast<int>(frame.left) + s(124 + 32 + 26), "box left");
    checkEqual(static_cast<int>(box.top), static_cast<int>(frame.top) + s(303 + 17), "box top");
}

void timersKeepRunningUnderABox()
{
    Board b(true);
    // The cover closes on its own 1 ms timer while the help text is open.
    b.command(Menu::StartNewGame1);
    const int heightAtStart = b.form.game().coverHeight();
    bool closedUnderTheBox = false;
    std::string message;
    const bool closed = withBox([&] { b.command(Menu::HelponPlaying1); },
        [&](HWND w) {
            message = boxMessage(w);
            closedUnderTheBox = b.form.game().coverClosed();
            return closedUnderTheBox;
        });
    check(closed, "the box closed once the cover had closed");
    checkEqual(heightAtStart, 0, "the cover open as the box came up");
    check(closedUnderTheBox, "the cover closed while the box was open");
    check(message.rfind("How to play\r\n___________\r\n", 0) == 0, "the help's lines break: " + message);
}

// Each case runs to its first failed check.
template <void (*Case)()> void guarded()
{
    try {
        Case();
    } catch (const Stop &) {
    }
}

#define TFORM1_CASE(name) const wintest::Register name##Case(#name, &guarded<&name>)
TFORM1_CASE(windowFrameAndClientArea);
TFORM1_CASE(boardGeometry);
TFORM1_CASE(everyControlStandsInTheCoresBox);
TFORM1_CASE(boardPaintsCrisply);
TFORM1_CASE(picturesAreDrawnForTheScreen);
TFORM1_CASE(theMenuShowsTheGamesMenuTable);
TFORM1_CASE(acceleratorsRunTheirItems);
TFORM1_CASE(everyShortcutOfTheTableSendsItsItem);
TFORM1_CASE(wholeGameToAWin);
TFORM1_CASE(wholeGameToAGiveUp);
TFORM1_CASE(clicksPaintThePickedColourAndHoverWidensTheBevel);
TFORM1_CASE(pauseLocksEverythingButPauseAndOptions);
TFORM1_CASE(clockCountsWhileAGameRuns);
TFORM1_CASE(timersAreMadeFromTheTable);
TFORM1_CASE(closingAsksAndRollsUp);
TFORM1_CASE(aScreenOfAnotherScaleLaysTheBoardOutAgain);
TFORM1_CASE(theSessionsEndWritesTheOptionsUnasked);
TFORM1_CASE(newGameRollsTheWindowDown);
TFORM1_CASE(keysPlayARowAndFrameTheirCell);
TFORM1_CASE(framesOnlyAfterABoardKey);
TFORM1_CASE(clockInkFollowsTheInkRule);
TFORM1_CASE(storedOptionsShowInTheFirstPaint);
TFORM1_CASE(framedCellDescribesThePick);
TFORM1_CASE(screenReaderHearsEachStep);
TFORM1_CASE(announcementTable);
TFORM1_CASE(screenReaderWalksTheBoard);
TFORM1_CASE(theClockBarHoldsTheRowsOfGuessCells);
TFORM1_CASE(symbolsShowOnTheCells);
TFORM1_CASE(notCompleteBoxStandsAtTheCellsCorner);
TFORM1_CASE(timersKeepRunningUnderABox);
TFORM1_CASE(statisticsOpenOverAWaitingGame);
TFORM1_CASE(quittingMidGameCountsAsGivenUp);

} // namespace

int main(int argc, char **argv)
{
    // --dpi N is ours; the other arguments name the cases to run.
    std::vector<char *> args{argv[0]};
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--dpi") == 0 && i + 1 < argc)
            expectedDpi = std::atoi(argv[++i]);
        else
            args.push_back(argv[i]);
    }
    // COM carries the cells' objects to the test, as it does to a screen reader.
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    const int status = wintest::runAll(static_cast<int>(args.size()), args.data());
    CoUninitialize();
    return status;
}
