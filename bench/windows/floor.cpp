// The floor for the Windows program's start-up and idle benchmarks: what a
// plain Win32 window of the game's shape costs, built with the same
// toolchain, flags, static runtime and manifest as zintaro.exe.
//
// zintaro_floor: a top-level window with the game's border (caption, system
// menu, minimise box, no sizing), a 366 x 359 client area below a menu bar
// that holds the game's menus (captions, shortcut texts, check marks and
// separators from the shared menu table), centred on the screen. Its client
// is empty.
//
// zintaro_floor --tick: the same, with one static label at the clock's place
// whose text changes every second, as the game's clock does while a game
// runs: the floor for the idle benchmark.

#include "game/boardgeometry.h"
#include "game/menubar.h"
#include "windows/wintext.h"

#include <cwchar>
#include <string>
#include <vector>
#include <windows.h>

namespace {

constexpr wchar_t FloorClass[] = L"ZintaroFloor";
constexpr DWORD FloorStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
constexpr UINT_PTR TickTimer = 1;

HWND g_label = nullptr;
int g_seconds = 0;

// The game's menu bar as it stands at start: every entry of the shared
// table, with its shortcut text, "&8 colors" and "Dont Show Place" checked.
HMENU buildMenuBar()
{
    HMENU bar = CreateMenu();
    std::vector<HMENU> open{bar};
    for (const game::MenuEntry &entry : game::MainMenu()) {
        open.resize(static_cast<size_t>(entry.depth) + 1);
        HMENU holder = open.back();
        if (!entry.item) {
            AppendMenuW(holder, MF_SEPARATOR, 0, nullptr);
            continue;
        }
        std::wstring caption = widen(entry.caption);
        const std::string shortcut = game::ShortcutText(entry.shortcut);
        if (!shortcut.empty())
            caption += L"\t" + widen(shortcut);
        if (entry.submenu) {
            HMENU sub = CreatePopupMenu();
            AppendMenuW(holder, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(sub), caption.c_str());
            open.push_back(sub);
            continue;
        }
        UINT flags = MF_STRING;
        if (*entry.item == game::Menu::N6colors1 || *entry.item == game::Menu::Hard1)
            flags |= MF_CHECKED;
        if (*entry.item == game::Menu::Giveup1 || *entry.item == game::Menu::Pause1)
            flags |= MF_GRAYED;
        AppendMenuW(holder, flags, 100 + static_cast<UINT_PTR>(*entry.item), caption.c_str());
    }
    return bar;
}

LRESULT CALLBACK floorProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_TIMER:
        if (wParam == TickTimer && g_label) {
            ++g_seconds;
            wchar_t text[16];
            std::swprintf(text, 16, L"%02d:%02d", (g_seconds / 60) % 100, g_seconds % 60);
            SetWindowTextW(g_label, text);
        }
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR commandLine, int showCommand)
{
    const bool tick = commandLine && std::wcsstr(commandLine, L"--tick");

    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = &floorProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = FloorClass;
    RegisterClassExW(&wc);

    HMENU bar = buildMenuBar();
    RECT r{0, 0, game::layout::ClientWidth, game::layout::ClientHeight};
    AdjustWindowRectEx(&r, FloorStyle, TRUE, 0);
    const int width = r.right - r.left;
    const int height = r.bottom - r.top;
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    HWND hwnd = CreateWindowExW(0,
        FloorClass,
        L"Zintaro floor",
        FloorStyle,
        work.left + (work.right - work.left - width) / 2,
        work.top + (work.bottom - work.top - height) / 2,
        width,
        height,
        nullptr,
        bar,
        instance,
        nullptr);
    if (!hwnd)
        return 1;
    if (tick) {
        // The clock's place and size on the board.
        g_label = CreateWindowExW(
            0, L"STATIC", L"00:00", WS_CHILD | WS_VISIBLE, 50, 7, 33, 13, hwnd, nullptr, instance, nullptr);
        // The clock's font: bold, 8 points at 96 dpi.
        LOGFONTW face{};
        face.lfHeight = -11;
        face.lfWeight = FW_BOLD;
        std::wcscpy(face.lfFaceName, L"MS Sans Serif");
        HFONT bold = CreateFontIndirectW(&face);
        SendMessageW(g_label, WM_SETFONT, reinterpret_cast<WPARAM>(bold), FALSE);
        SetTimer(hwnd, TickTimer, 1000, nullptr);
    }
    ShowWindow(hwnd, showCommand);
    UpdateWindow(hwnd);

    MSG msg{};
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return static_cast<int>(msg.wParam);
}
