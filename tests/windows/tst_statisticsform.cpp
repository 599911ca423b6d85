// The statistics dialog of the Windows program, built for real under wine
// and driven by its messages: its controls where the core puts them, the
// figures read back from the window texts, the bars from what a screen
// reader is told and from their pixels, the choice, the keys, and Reset
// answered both ways.

#include "game/gameview.h"
#include "game/statisticsstore.h"
#include "tests/support/memorystore.h"
#include "tests/windows/accessibleof.h"
#include "tests/windows/controlplace.h"
#include "tests/windows/wintest.h"
#include "windows/statisticsform.h"
#include "windows/wintext.h"

#include <commctrl.h>
#include <string>
#include <vector>

namespace {

namespace st = game::statistics;

// The dialog over a store of sixteen games, with a fake for the question.
struct Fixture
{
    explicit Fixture(int numColors = 8)
        : form(store, numColors, [this](HWND owner, const game::Question &question) {
            owners.push_back(owner);
            asked.push_back(question.caption + "|" + question.text);
            return answer;
        })
    {
        for (int i = 0; i < 12; ++i)
            game::RecordGame(store, {8, game::GameEnd::Won, 5, 30});
        game::RecordGame(store, {8, game::GameEnd::Won, 1, 20});
        game::RecordGame(store, {8, game::GameEnd::Lost});
        game::RecordGame(store, {8, game::GameEnd::Won, 5, 40});
        game::RecordGame(store, {12, game::GameEnd::GaveUp});
        dialog = form.show(nullptr);
        SetForegroundWindow(dialog);
        wintest::pump(dialog);
    }

    HWND get(const char *name) const { return form.control(name); }
    std::wstring text(const char *name) const
    {
        wchar_t buffer[256] = {};
        GetWindowTextW(get(name), buffer, 256);
        return buffer;
    }
    void choose(int choice)
    {
        SendMessageW(get("SizeChoice"), CB_SETCURSEL, static_cast<WPARAM>(choice), 0);
        SendMessageW(dialog,
            WM_COMMAND,
            MAKEWPARAM(GetDlgCtrlID(get("SizeChoice")), CBN_SELCHANGE),
            reinterpret_cast<LPARAM>(get("SizeChoice")));
        wintest::pump(dialog);
    }

    MemoryStoreProvider store;
    bool answer = false;
    std::vector<HWND> owners;
    std::vector<std::string> asked;
    StatisticsForm form;
    HWND dialog = nullptr;
};

int scaled(int pixels, HWND hwnd)
{
    return MulDiv(pixels, wintest::systemDpiOf(hwnd), 96);
}

// The colour of a pixel of a bar as it paints itself.
COLORREF pixelOf(HWND bar, int x, int y)
{
    RECT area{};
    GetClientRect(bar, &area);
    HDC screen = GetDC(bar);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, area.right, area.bottom);
    const HGDIOBJ old = SelectObject(memory, bitmap);
    PrintWindow(bar, memory, PW_CLIENTONLY);
    const COLORREF colour = GetPixel(memory, x, y);
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(bar, screen);
    return colour;
}

} // namespace

// Guards the frame and the places: caption, client size, centred on the
// work area, every control where the core puts it at the screen's scale.
WINTEST_CASE(controlsSitInTheirPlaces)
{
    Fixture f;
    wchar_t caption[64] = {};
    GetWindowTextW(f.dialog, caption, 64);
    WINTEST_COMPARE(std::wstring(caption), std::wstring(L"Statistics"));
    RECT client{};
    GetClientRect(f.dialog, &client);
    WINTEST_COMPARE(client.right, scaled(st::ClientWidth, f.dialog));
    WINTEST_COMPARE(client.bottom, scaled(st::ClientHeight, f.dialog));
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(f.dialog, MONITOR_DEFAULTTOPRIMARY), &monitor);
    RECT frame{};
    GetWindowRect(f.dialog, &frame);
    WINTEST_CHECK(std::abs((frame.left + frame.right) - (monitor.rcWork.left + monitor.rcWork.right)) <= 1);
    WINTEST_CHECK(std::abs((frame.top + frame.bottom) - (monitor.rcWork.top + monitor.rcWork.bottom)) <= 1);

    const std::vector<std::pair<std::string, st::Place>> places = {{"SizeLabel", st::SizeLabel},
        {"Reset", st::ResetButton},
        {"Close", st::CloseButton},
        {"Played", st::FigurePlace(st::Figure::Played)},
        {"AverageTime", st::FigurePlace(st::Figure::AverageTime)},
        {"Bar1", st::BarPlace(1)},
        {"Bar12", st::BarPlace(12)}};
    for (const auto &[name, place] : places) {
        const wintest::Row row(name);
        const RECT r = placeOf(f.get(name.c_str()));
        WINTEST_COMPARE(r.left, scaled(place.left, f.dialog));
        WINTEST_COMPARE(r.top, scaled(place.top, f.dialog));
        WINTEST_COMPARE(r.right - r.left, scaled(place.width, f.dialog));
    }
    WINTEST_COMPARE(SendMessageW(f.get("SizeChoice"), CB_GETCOUNT, 0, 0), LRESULT{5});
    WINTEST_COMPARE(f.text("Reset"), std::wstring(L"&Reset"));
    WINTEST_CHECK((GetWindowLongPtrW(f.get("Close"), GWL_STYLE) & BS_DEFPUSHBUTTON) != 0);
}

// Guards what is shown and what a screen reader reads: the figures of the
// size in play, each bar's name, its length and its colours.
WINTEST_CASE(figuresAndBarsReadBack)
{
    Fixture f;
    WINTEST_COMPARE(SendMessageW(f.get("SizeChoice"), CB_GETCURSEL, 0, 0), LRESULT{1});
    WINTEST_COMPARE(f.text("Played"), std::wstring(L"Games played: 15"));
    WINTEST_COMPARE(f.text("WinPercent"), std::wstring(L"Win percentage: 93%"));
    WINTEST_COMPARE(f.text("AverageRows"), std::wstring(L"Average rows of a win: 4.7"));

    const wintest::AccessibleOf figure(f.get("Played"));
    WINTEST_COMPARE(figure.name(), std::wstring(L"Games played: 15"));
    const wintest::AccessibleOf five(f.get("Bar5"));
    WINTEST_COMPARE(five.name(), std::wstring(L"Won in 5 rows: 13 games, the last game"));
    // A bar is the system's static control, as a figure is: whatever role
    // the system gives a static text (wine gives them all the client's).
    WINTEST_COMPARE(five.role(), figure.role());
    const wintest::AccessibleOf one(f.get("Bar1"));
    WINTEST_COMPARE(one.name(), std::wstring(L"Won in 1 row: 1 game"));

    RECT area{};
    GetClientRect(f.get("Bar5"), &area);
    const int left = scaled(st::BarNumberWidth + st::BarGap, f.dialog);
    WINTEST_COMPARE(f.form.barLength(5), area.right - left);
    WINTEST_CHECK(f.form.barLength(1) < (area.right - left) / 4);
    WINTEST_CHECK(f.form.barLength(7) > 0 && f.form.barLength(7) < f.form.barLength(1));

    // The last game's bar in its colour, another in the plain one, and the
    // ground after a short bar left as the dialog's.
    WINTEST_COMPARE(pixelOf(f.get("Bar5"), left + 2, 2), COLORREF{st::LastBarColor});
    WINTEST_COMPARE(pixelOf(f.get("Bar1"), left + 2, 2), COLORREF{st::BarColor});
    WINTEST_COMPARE(pixelOf(f.get("Bar1"), area.right - 2, 2), GetSysColor(COLOR_BTNFACE));
}

WINTEST_CASE(choiceChangesTheFigures)
{
    const struct
    {
        int choice;
        const wchar_t *played;
        const wchar_t *fiveRows;
    } rows[] = {
        {0, L"Games played: 0", L"Won in 5 rows: 0 games"},
        {3, L"Games played: 1", L"Won in 5 rows: 0 games"},
        {4, L"Games played: 16", L"Won in 5 rows: 13 games"},
    };
    Fixture f;
    for (const auto &row : rows) {
        const wintest::Row context("choice " + std::to_string(row.choice));
        f.choose(row.choice);
        WINTEST_COMPARE(f.form.dialog().choice(), row.choice);
        WINTEST_COMPARE(f.text("Played"), std::wstring(row.played));
        WINTEST_COMPARE(wintest::AccessibleOf(f.get("Bar5")).name(), std::wstring(row.fiveRows));
    }
}

// Guards the keyboard: the choice first, then Reset and Close in Tab order,
// Esc closes as Close does.
WINTEST_CASE(keyboardWorks)
{
    Fixture f;
    WINTEST_COMPARE(GetFocus(), f.get("SizeChoice"));
    for (const char *name : {"Reset", "Close", "SizeChoice"}) {
        const wintest::Row row(name);
        PostMessageW(GetFocus(), WM_KEYDOWN, VK_TAB, 0);
        wintest::pump(f.dialog);
        WINTEST_COMPARE(GetFocus(), f.get(name));
    }
    PostMessageW(GetFocus(), WM_KEYDOWN, VK_ESCAPE, 0);
    wintest::pump(f.dialog);
    WINTEST_CHECK(!IsWindowVisible(f.dialog));
}

WINTEST_CASE(resetAsksFirst)
{
    for (const bool yes : {false, true}) {
        const wintest::Row row(yes ? "yes" : "no");
        Fixture f;
        f.answer = yes;
        SendMessageW(f.get("Reset"), BM_CLICK, 0, 0);
        wintest::pump(f.dialog);
        WINTEST_COMPARE(f.asked.size(), std::size_t{1});
        if (!f.asked.empty())
            WINTEST_COMPARE(f.asked[0], "Statistics|" + std::string(st::ResetQuestion));
        WINTEST_COMPARE(f.owners.empty() ? nullptr : f.owners[0], f.dialog);
        WINTEST_COMPARE(f.text("Played"), std::wstring(yes ? L"Games played: 0" : L"Games played: 15"));
        WINTEST_COMPARE(f.store.value("Statistics/Played8"), std::string(yes ? "0" : "15"));
    }
}

// Guards the move to a screen of another scale: every place and font made
// again at the new scale in the frame the system suggests, the figures of
// the size chosen still shown, and the focus still on the control that had it.
WINTEST_CASE(laysItselfOutAgainAtANewScale)
{
    Fixture f;
    f.choose(4);
    PostMessageW(GetFocus(), WM_KEYDOWN, VK_TAB, 0);
    wintest::pump(f.dialog);
    WINTEST_COMPARE(GetFocus(), f.get("Reset"));

    const int to = wintest::systemDpiOf(f.dialog) == 96 ? 192 : 96;
    SIZE needed{};
    SendMessageW(
        f.dialog, GetDpiScaledSizeMessage, static_cast<WPARAM>(to), reinterpret_cast<LPARAM>(&needed));
    RECT frame{};
    GetWindowRect(f.dialog, &frame);
    RECT suggested{frame.left, frame.top, frame.left + needed.cx, frame.top + needed.cy};
    SendMessageW(f.dialog, WM_DPICHANGED, MAKEWPARAM(to, to), reinterpret_cast<LPARAM>(&suggested));
    wintest::pump(f.dialog);

    RECT now{};
    GetWindowRect(f.dialog, &now);
    WINTEST_COMPARE(now.right - now.left, needed.cx);
    WINTEST_COMPARE(now.bottom - now.top, needed.cy);
    for (const auto &[name, place] : {std::pair{"Reset", st::ResetButton}, {"Bar12", st::BarPlace(12)}}) {
        const wintest::Row row(name);
        const RECT r = placeOf(f.get(name));
        WINTEST_COMPARE(r.left, MulDiv(place.left, to, 96));
        WINTEST_COMPARE(r.top, MulDiv(place.top, to, 96));
        WINTEST_COMPARE(r.right - r.left, MulDiv(place.width, to, 96));
    }
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(f.get("Played"), WM_GETFONT, 0, 0)), sizeof font, &font);
    WINTEST_COMPARE(font.lfHeight, -MulDiv(st::FontPixels, to, 96));
    WINTEST_COMPARE(SendMessageW(f.get("SizeChoice"), CB_GETCURSEL, 0, 0), LRESULT{4});
    WINTEST_COMPARE(f.text("Played"), std::wstring(L"Games played: 16"));
    WINTEST_COMPARE(wintest::AccessibleOf(f.get("Bar5")).name(), std::wstring(L"Won in 5 rows: 13 games"));
    WINTEST_COMPARE(GetFocus(), f.get("Reset"));
}

int main(int argc, char **argv)
{
    // COM carries the controls' objects to the test, as it does to a screen reader.
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    const int status = wintest::runAll(argc, argv);
    CoUninitialize();
    return status;
}
