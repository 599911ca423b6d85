// The review dialog of the Windows program, opened from the real main
// window's Game menu after a game has ended and driven through the
// program's own message loop step: its lines against the core's review of
// the same game, where its controls sit at the screen's scale, its keys
// (Tab, Shift+Tab, Esc, Enter; the main menu's shortcuts left out), what a
// screen reader reads, how it closes and is dropped, and its new layout at
// another scale.

#include "game/controls.h"
#include "game/review.h"
#include "game/reviewrun.h"
#include "tests/support/faketime.h"
#include "tests/support/memorystore.h"
#include "tests/windows/accessibleof.h"
#include "tests/windows/controlplace.h"
#include "tests/windows/wintest.h"
#include "windows/prompter.h"
#include "windows/tform1.h"
#include "windows/wintext.h"

#include <chrono>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

using game::Menu;
namespace rv = game::review;

namespace {

// Says Yes to every question and keeps nothing: the boxes are the main
// window's test's business.
class YesPrompter : public Prompter
{
public:
    void tell(const std::string &, std::optional<POINT>) override { }
    bool ask(const std::string &, const std::string &, Icon) override { return true; }
    void fail(const std::string &) override { }
};

// The real main window, shown without taking the focus, with a game played
// and given up.
struct Fixture
{
    FakeTime time;
    MemoryStoreProvider store;
    YesPrompter prompter;
    TForm1 form;

    Fixture()
        : form(prompter, time, store)
    {
        form.setRollStepTime(std::chrono::milliseconds(0));
        form.show(SW_SHOWNOACTIVATE);
    }

    HWND main() const { return form.handle(); }
    void command(Menu item) { SendMessageW(main(), WM_COMMAND, MAKEWPARAM(TForm1::commandId(item), 0), 0); }

    // A game at the difficulty of `difficulty` with `rows` rows played, then given up.
    void playAndGiveUp(Menu difficulty, int rows)
    {
        command(difficulty);
        command(Menu::StartNewGame1);
        SendMessageW(main(), WM_TIMER, TForm1::MoveItId, 0);
        for (int i = 0; i < 200 && form.isTimerActive(TForm1::HiderId); ++i)
            SendMessageW(main(), WM_TIMER, TForm1::HiderId, 0);
        game::Game &g = form.game();
        for (int r = 0; r < rows; ++r) {
            for (int c = 1; c <= 5; ++c)
                g.a1DragDrop(game::GuessCell(g.CurrentRow(), c), (r * 5 + c) % g.NumColors() + 1);
            g.MoveClick();
        }
        command(Menu::Giveup1);
    }

    // The review opened from the menu, and its dialog.
    HWND openReview()
    {
        command(Menu::ReviewLastGame1);
        pump();
        return form.reviewForm() != nullptr ? form.reviewForm()->handle() : nullptr;
    }

    // The messages that are waiting, each through the step the program's
    // loop takes before it dispatches one.
    void pump()
    {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (form.preTranslate(msg))
                continue;
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
    // Pumps until `ready` holds, for at most `seconds`; true when it held.
    bool pumpUntil(const std::function<bool()> &ready, int seconds = 30)
    {
        const ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(seconds) * 1000;
        while (!ready()) {
            if (GetTickCount64() > end)
                return false;
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
            pump();
        }
        return true;
    }
    void pumpFor(int milliseconds)
    {
        const ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(milliseconds);
        pumpUntil([end] { return GetTickCount64() > end; });
    }

    // The review of a game with `rows` rows played, opened and its lines
    // come, in front; null when it does not get so far.
    HWND reviewWithLines(Menu difficulty, int rows)
    {
        playAndGiveUp(difficulty, rows);
        const HWND dialog = openReview();
        if (!WINTEST_CHECK(dialog != nullptr && waitForLines()))
            return nullptr;
        SetForegroundWindow(dialog);
        pump();
        return dialog;
    }

    // The review's lines, once they have replaced the working text.
    bool waitForLines()
    {
        return pumpUntil(
            [this] { return form.reviewForm() != nullptr && form.reviewForm()->lines().size() > 1; });
    }
    // What the core makes of the game that ended, line by line.
    std::vector<std::wstring> coreLines() const
    {
        const game::EndedGame &ended = *form.game().lastGame();
        const game::Solver solver({5, ended.colours});
        std::vector<std::wstring> out;
        for (const std::string &line :
            game::ReviewTexts(*game::ReviewGame(solver, ended.rows, solver.code(ended.secret)), false))
            out.push_back(widen(line));
        return out;
    }

    // A key pressed on the window with the focus, as the loop gets it, with
    // Shift held or not.
    void key(UINT vk, bool shift = false)
    {
        BYTE saved[256];
        GetKeyboardState(saved);
        BYTE state[256];
        std::memcpy(state, saved, sizeof state);
        state[VK_SHIFT] = shift ? 0x80 : 0;
        SetKeyboardState(state);
        PostMessageW(GetFocus(), WM_KEYDOWN, vk, 1);
        PostMessageW(GetFocus(), WM_KEYUP, vk, 1 | 0xC0000000);
        pump();
        SetKeyboardState(saved);
    }

    HWND control(const char *name) const
    {
        return form.reviewForm() != nullptr ? form.reviewForm()->control(name) : nullptr;
    }
};

int scaled(int pixels, int dpi)
{
    return MulDiv(pixels, dpi, 96);
}

// The control's place and its font's height at `dpi`, against the core's place.
void checkPlace(HWND control, const rv::Place &place, int dpi)
{
    const RECT r = placeOf(control);
    WINTEST_COMPARE(r.left, scaled(place.left, dpi));
    WINTEST_COMPARE(r.top, scaled(place.top, dpi));
    WINTEST_COMPARE(r.right - r.left, scaled(place.width, dpi));
    WINTEST_COMPARE(r.bottom - r.top, scaled(place.height, dpi));
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)), sizeof font, &font);
    WINTEST_COMPARE(font.lfHeight, -scaled(12, dpi));
}

} // namespace

// Guards the way in: offered only once a game has ended, opened without a
// loop of its own over the main window, which stays usable, showing the
// working text, then exactly the core's lines for the game that ended, in a
// frame of the core's size centred on the work area as the statistics
// dialog is.
WINTEST_CASE(opensFromTheMenuWithTheCoresLines)
{
    Fixture f;
    UINT position = 0;
    HMENU holder = f.form.menuHolding(Menu::ReviewLastGame1, position);
    WINTEST_CHECK((GetMenuState(holder, position, MF_BYPOSITION) & MF_GRAYED) != 0);
    WINTEST_CHECK(f.openReview() == nullptr);

    f.playAndGiveUp(Menu::N5colors1, 3);
    WINTEST_CHECK((GetMenuState(holder, position, MF_BYPOSITION) & MF_GRAYED) == 0);
    const HWND dialog = f.openReview();
    if (!WINTEST_CHECK(dialog != nullptr))
        return;
    WINTEST_CHECK(IsWindowVisible(dialog));
    WINTEST_COMPARE(GetWindow(dialog, GW_OWNER), f.main());
    WINTEST_CHECK(IsWindowEnabled(f.main()));
    wchar_t caption[64] = {};
    GetWindowTextW(dialog, caption, 64);
    WINTEST_COMPARE(std::wstring(caption), widen(std::string(rv::Caption)));

    WINTEST_CHECK(f.waitForLines());
    const std::vector<std::wstring> expected = f.coreLines();
    WINTEST_COMPARE(f.form.reviewForm()->lines().size(), expected.size());
    WINTEST_CHECK(f.form.reviewForm()->lines() == expected);
    // Three rows, the summary and the solver's game.
    WINTEST_CHECK(expected.size() > 4);
    WINTEST_COMPARE(SendMessageW(f.control("Lines"), LB_GETCURSEL, 0, 0), LRESULT{0});

    const int dpi = wintest::systemDpiOf(dialog);
    RECT client{};
    GetClientRect(dialog, &client);
    WINTEST_COMPARE(client.right, scaled(rv::ClientWidth, dpi));
    WINTEST_COMPARE(client.bottom, scaled(rv::ClientHeight, dpi));
    checkPlace(f.control("Lines"), rv::Lines, dpi);
    checkPlace(f.control("Close"), rv::CloseButton, dpi);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(dialog, MONITOR_DEFAULTTOPRIMARY), &monitor);
    RECT frame{};
    GetWindowRect(dialog, &frame);
    WINTEST_CHECK(std::abs((frame.left + frame.right) - (monitor.rcWork.left + monitor.rcWork.right)) <= 1);
    WINTEST_CHECK(std::abs((frame.top + frame.bottom) - (monitor.rcWork.top + monitor.rcWork.bottom)) <= 1);
    // The longest line can be scrolled to.
    WINTEST_CHECK(SendMessageW(f.control("Lines"), LB_GETHORIZONTALEXTENT, 0, 0) > 0);
}

// Guards the keyboard: the list first, Tab and Shift+Tab round the list and
// Close, through the loop's step as the program runs it; a main-menu
// shortcut typed in the dialog stays there.
WINTEST_CASE(keysMoveThroughTheDialog)
{
    Fixture f;
    const HWND dialog = f.reviewWithLines(Menu::N5colors1, 1);
    if (dialog == nullptr)
        return;
    WINTEST_COMPARE(GetFocus(), f.control("Lines"));
    const struct
    {
        const char *name;
        bool shift;
        const char *focus;
    } steps[] = {
        {"Tab", false, "Close"},
        {"Tab again", false, "Lines"},
        {"Shift+Tab", true, "Close"},
        {"Shift+Tab again", true, "Lines"},
    };
    for (const auto &step : steps) {
        const wintest::Row row(step.name);
        f.key(VK_TAB, step.shift);
        WINTEST_COMPARE(GetFocus(), f.control(step.focus));
    }
    // Down in the list moves the selection, as a screen reader's user reads on.
    f.key(VK_DOWN);
    WINTEST_COMPARE(SendMessageW(f.control("Lines"), LB_GETCURSEL, 0, 0), LRESULT{1});

    // F2 is New Game in the main window's menu; here it does nothing.
    f.key(VK_F2);
    WINTEST_CHECK(IsWindow(dialog));
    WINTEST_CHECK(!f.form.isTimerActive(TForm1::MoveItId));
    WINTEST_CHECK(f.form.game().lastGame().has_value());
}

// Guards every way of closing it: the dialog goes, the main window stays
// and the review can be opened again.
WINTEST_CASE(closesEveryWay)
{
    const struct
    {
        const char *name;
        std::function<void(Fixture &, HWND)> close;
    } ways[] = {
        {"Close clicked", [](Fixture &f, HWND) { SendMessageW(f.control("Close"), BM_CLICK, 0, 0); }},
        {"Esc", [](Fixture &f, HWND) { f.key(VK_ESCAPE); }},
        {"Enter", [](Fixture &f, HWND) { f.key(VK_RETURN); }},
        {"Esc on Close",
            [](Fixture &f, HWND) {
                f.key(VK_TAB);
                f.key(VK_ESCAPE);
            }},
        {"the close box", [](Fixture &, HWND dialog) { SendMessageW(dialog, WM_SYSCOMMAND, SC_CLOSE, 0); }},
    };
    Fixture f;
    f.playAndGiveUp(Menu::N5colors1, 2);
    for (const auto &way : ways) {
        const wintest::Row row(way.name);
        const HWND dialog = f.openReview();
        if (!WINTEST_CHECK(dialog != nullptr && f.waitForLines()))
            return;
        SetForegroundWindow(dialog);
        f.pump();
        way.close(f, dialog);
        f.pump();
        WINTEST_CHECK(!IsWindow(dialog));
        WINTEST_CHECK(IsWindow(f.main()));
        WINTEST_CHECK(f.form.reviewForm() == nullptr || f.form.reviewForm()->handle() == nullptr);
    }
}

// Guards the drop: a new game (from the menu or its shortcut in the main
// window) or the main window closing takes the dialog away while a
// 12-colour review is still being worked out, and nothing comes of that
// review afterwards.
WINTEST_CASE(newGameAndClosingDropTheReview)
{
    const struct
    {
        const char *name;
        std::function<void(Fixture &)> drop;
    } ways[] = {
        {"New Game", [](Fixture &f) { f.command(Menu::StartNewGame1); }},
        {"F2 in the main window",
            [](Fixture &f) {
                PostMessageW(f.main(), WM_KEYDOWN, VK_F2, 1);
                f.pump();
            }},
        {"the main window closed", [](Fixture &f) { SendMessageW(f.main(), WM_CLOSE, 0, 0); }},
    };
    for (const auto &way : ways) {
        const wintest::Row row(way.name);
        Fixture f;
        f.playAndGiveUp(Menu::N121, 2);
        const HWND dialog = f.openReview();
        if (!WINTEST_CHECK(dialog != nullptr))
            return;
        WINTEST_CHECK(
            f.form.reviewForm()->lines() == std::vector<std::wstring>{widen(std::string(rv::WorkingText))});
        way.drop(f);
        WINTEST_CHECK(!IsWindow(dialog));
        WINTEST_CHECK(f.form.reviewForm() == nullptr);
        // Long enough for the review to have come back, had it gone on.
        f.pumpFor(1500);
        WINTEST_CHECK(f.form.reviewForm() == nullptr);
        WINTEST_CHECK(FindWindowW(nullptr, widen(std::string(rv::Caption)).c_str()) == nullptr);
    }
}

// Guards what a screen reader reads: the dialog and the list by the
// caption, and Close by its text. Windows' own object for a list box reads
// each line the list holds as an item, the selected one as selected; wine
// has no such object (it gives every system control a plain client object
// without items), so the lines are read here as that object reads them,
// from the list itself.
WINTEST_CASE(screenReaderReadsEveryLine)
{
    Fixture f;
    const HWND dialog = f.reviewWithLines(Menu::N6colors1, 2);
    if (dialog == nullptr)
        return;
    const std::wstring caption = widen(std::string(rv::Caption));
    WINTEST_COMPARE(wintest::AccessibleOf(dialog).name(), caption);
    WINTEST_COMPARE(wintest::AccessibleOf(f.control("Lines")).name(), caption);
    WINTEST_COMPARE(wintest::AccessibleOf(f.control("Close")).name(), std::wstring(L"Close"));
    WINTEST_CHECK((GetWindowLongPtrW(f.control("Close"), GWL_STYLE) & BS_DEFPUSHBUTTON) != 0);

    const HWND list = f.control("Lines");
    const std::vector<std::wstring> expected = f.coreLines();
    WINTEST_COMPARE(SendMessageW(list, LB_GETCOUNT, 0, 0), static_cast<LRESULT>(expected.size()));
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const wintest::Row row("line " + std::to_string(i + 1));
        wchar_t text[1024] = {};
        WINTEST_CHECK(SendMessageW(list, LB_GETTEXTLEN, i, 0) < 1024);
        SendMessageW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
        WINTEST_COMPARE(std::wstring(text), expected[i]);
        WINTEST_COMPARE(SendMessageW(list, LB_GETSEL, i, 0) > 0, i == 0);
    }
}

// Guards the move to a screen of another scale: the system is told the
// frame the dialog needs there, every place and font is made again at the
// new scale in the frame it suggests, and the lines, the line selected, the
// line at the top and the control with the focus stay as they were.
WINTEST_CASE(laysItselfOutAgainAtANewScale)
{
    Fixture f;
    // Twelve rows lose the game: the lines are more than the list shows at once.
    const HWND dialog = f.reviewWithLines(Menu::N5colors1, 12);
    if (dialog == nullptr)
        return;
    const std::vector<std::wstring> before = f.form.reviewForm()->lines();
    SendMessageW(f.control("Lines"), LB_SETCURSEL, 9, 0);
    SendMessageW(f.control("Lines"), LB_SETTOPINDEX, 4, 0);
    const LRESULT top = SendMessageW(f.control("Lines"), LB_GETTOPINDEX, 0, 0);
    f.key(VK_TAB);
    WINTEST_COMPARE(GetFocus(), f.control("Close"));

    const int from = wintest::systemDpiOf(dialog);
    RECT frame{};
    GetWindowRect(dialog, &frame);
    // Asked at its own scale, the dialog answers with the frame it has.
    SIZE asked{};
    WINTEST_CHECK(SendMessageW(
        dialog, GetDpiScaledSizeMessage, static_cast<WPARAM>(from), reinterpret_cast<LPARAM>(&asked)));
    WINTEST_COMPARE(asked.cx, frame.right - frame.left);
    WINTEST_COMPARE(asked.cy, frame.bottom - frame.top);

    const int to = from == 96 ? 192 : 96;
    SIZE needed{};
    SendMessageW(dialog, GetDpiScaledSizeMessage, static_cast<WPARAM>(to), reinterpret_cast<LPARAM>(&needed));
    // The frame's edges do not scale with the client area.
    WINTEST_CHECK(std::abs(needed.cx - scaled(rv::ClientWidth, to)) < scaled(40, to));
    WINTEST_CHECK(std::abs(needed.cy - scaled(rv::ClientHeight, to)) < scaled(60, to));
    RECT suggested{frame.left, frame.top, frame.left + needed.cx, frame.top + needed.cy};
    SendMessageW(dialog, WM_DPICHANGED, MAKEWPARAM(to, to), reinterpret_cast<LPARAM>(&suggested));
    f.pump();

    RECT now{};
    GetWindowRect(dialog, &now);
    WINTEST_COMPARE(now.left, suggested.left);
    WINTEST_COMPARE(now.right - now.left, needed.cx);
    WINTEST_COMPARE(now.bottom - now.top, needed.cy);
    WINTEST_COMPARE(f.form.reviewForm()->dpi(), to);
    checkPlace(f.control("Lines"), rv::Lines, to);
    checkPlace(f.control("Close"), rv::CloseButton, to);
    WINTEST_CHECK(f.form.reviewForm()->lines() == before);
    WINTEST_COMPARE(SendMessageW(f.control("Lines"), LB_GETCURSEL, 0, 0), LRESULT{9});
    WINTEST_COMPARE(SendMessageW(f.control("Lines"), LB_GETTOPINDEX, 0, 0), top);
    WINTEST_COMPARE(GetFocus(), f.control("Close"));
    // The keys still go round the new controls, and Enter still closes.
    f.key(VK_TAB);
    WINTEST_COMPARE(GetFocus(), f.control("Lines"));
    f.key(VK_RETURN);
    WINTEST_CHECK(!IsWindow(dialog));
}

int main(int argc, char **argv)
{
    // COM carries the controls' objects to the test, as it does to a screen reader.
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    const int status = wintest::runAll(argc, argv);
    CoUninitialize();
    return status;
}
