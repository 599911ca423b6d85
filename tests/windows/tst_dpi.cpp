// The screen-scale look-ups (windows/dpi.h) against the newer calls they
// stand in for, which wine has: run once as each Windows release
// (ZINTARO_PRETEND_WINDOWS=7, 8.1 or unset) at a screen scale the prefix is
// given, the answers must be those of the calls of Windows 10.

#include "tests/windows/wintest.h"
#include "windows/dpi.h"
#include "windows/systemcalls.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The newer calls themselves, found without the program's look-up.
template <typename Call> Call user32(const char *name)
{
    // The step through void * avoids compiler warnings about casting between unrelated function
    // types. The result is null when user32.dll lacks the name, and the tests call it unchecked,
    // so they need a system that has these functions whatever release is pretended.
    return reinterpret_cast<Call>(
        reinterpret_cast<void *>(GetProcAddress(GetModuleHandleW(L"user32.dll"), name)));
}
using GetDpiForSystemCall = UINT(WINAPI *)();
using AdjustWindowRectExForDpiCall = BOOL(WINAPI *)(RECT *, DWORD, BOOL, DWORD, UINT);
using GetSystemMetricsForDpiCall = int(WINAPI *)(int, UINT);
using SystemParametersInfoForDpiCall = BOOL(WINAPI *)(UINT, UINT, void *, UINT, UINT);

// The release the run acts as, from the environment the test is given.
systemcalls::Release pretended()
{
    // Unset and unknown values alike fall through to Windows 10, so a misspelt release runs as the
    // newest one.
    const char *release = std::getenv("ZINTARO_PRETEND_WINDOWS");
    if (release != nullptr && std::strcmp(release, "7") == 0)
        return systemcalls::Release::Windows7;
    if (release != nullptr && std::strcmp(release, "8.1") == 0)
        return systemcalls::Release::Windows81;
    return systemcalls::Release::Windows10v1607;
}

// The reference scale for the tests below: it comes straight from user32.dll, so the pretended
// release has no part in it.
int systemDpi()
{
    return static_cast<int>(user32<GetDpiForSystemCall>("GetDpiForSystem")());
}

} // namespace

WINTEST_CASE(lookUpsFindWhatTheReleaseHas)
{
    struct Row
    {
        const wchar_t *library;
        const char *name;
        // The release handed to the look-up, which need not be the one that brought the function:
        // GetDpiForWindow is listed under two releases to show that this argument decides.
        systemcalls::Release since;
    };
    // clang-format off
    const Row rows[] = {
        {L"user32.dll", "GetDpiForWindow",          systemcalls::Release::Windows10v1607},
        {L"user32.dll", "AdjustWindowRectExForDpi", systemcalls::Release::Windows10v1607},
        {L"shcore.dll", "GetDpiForMonitor",         systemcalls::Release::Windows81},
        {L"user32.dll", "GetDpiForWindow",          systemcalls::Release::Windows7},
        {L"oleacc.dll", "AccessibleObjectFromWindow", systemcalls::Release::Windows7},
    };
    // clang-format on
    for (const Row &row : rows) {
        wintest::Row context(row.name);
        const bool found = systemcalls::function(row.library, row.name, row.since) != nullptr;
        // Found exactly when the row's release is not newer than the pretended one. Run as 7, the
        // first three rows must give null and the last two a function; run as 8.1,
        // GetDpiForMonitor is found as well.
        WINTEST_COMPARE(found, row.since <= pretended());
    }
    // Windows7 passes the release check in each run, so a null here can only come from the name
    // being absent.
    WINTEST_CHECK(
        systemcalls::function(L"user32.dll", "NoSuchFunction", systemcalls::Release::Windows7) == nullptr);
    WINTEST_CHECK(systemcalls::library(L"nosuchlibrary.dll") == nullptr);
}

WINTEST_CASE(scaleIsTheSystemsAndTheWindows)
{
    WINTEST_COMPARE(dpi::forSystem(), systemDpi());
    // STATIC is a class the system registers itself, so the test needs no window class of its own.
    // Without WS_VISIBLE the window stays hidden.
    const HWND hwnd = CreateWindowExW(
        0, L"STATIC", L"", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr, nullptr, nullptr);
    WINTEST_COMPARE(dpi::forWindow(hwnd), wintest::systemDpiOf(hwnd));
    DestroyWindow(hwnd);
}

WINTEST_CASE(metricsAreThoseOfTheNewerCalls)
{
    const int dots = systemDpi();
    const auto metric = user32<GetSystemMetricsForDpiCall>("GetSystemMetricsForDpi");
    // Both sides get the same index and scale, so a difference lies in how the metric is worked
    // out, not in what was asked.
    for (const int index : {SM_CXSMICON, SM_CYSMICON, SM_CYCAPTION, SM_CXVSCROLL, SM_CYMENU, SM_CXFRAME}) {
        wintest::Row context("metric " + std::to_string(index));
        WINTEST_COMPARE(dpi::systemMetric(index, dots), metric(index, static_cast<UINT>(dots)));
    }

    const auto adjust = user32<AdjustWindowRectExForDpiCall>("AdjustWindowRectExForDpi");
    struct Frame
    {
        const char *name;
        DWORD style;
        // Whether the frame includes a menu bar, which moves the top edge further up; the two rows
        // cover both cases.
        BOOL menu;
        DWORD exStyle;
    };
    const Frame frames[] = {
        {"main window", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, TRUE, 0},
        {"dialog", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, FALSE, WS_EX_DLGMODALFRAME},
    };
    for (const Frame &frame : frames) {
        wintest::Row context(frame.name);
        // The rectangle is a client area that both calls grow in place, so each needs its own copy
        // of the same start. Left and top go below zero by the frame's thickness, right and bottom
        // past 400 and 300; comparing the four edges also catches a frame of the right size in the
        // wrong position.
        RECT ours{0, 0, 400, 300};
        RECT theirs = ours;
        dpi::adjustWindowRectEx(&ours, frame.style, frame.menu, frame.exStyle, dots);
        adjust(&theirs, frame.style, frame.menu, frame.exStyle, static_cast<UINT>(dots));
        WINTEST_COMPARE(ours.left, theirs.left);
        WINTEST_COMPARE(ours.top, theirs.top);
        WINTEST_COMPARE(ours.right, theirs.right);
        WINTEST_COMPARE(ours.bottom, theirs.bottom);
    }
}

WINTEST_CASE(nonClientMetricsAreThoseOfTheNewerCall)
{
    const auto parameters = user32<SystemParametersInfoForDpiCall>("SystemParametersInfoForDpi");
    // At the system's scale and at a monitor's twice as fine, as on 8.1 and
    // later with monitors of different scales.
    for (const int dots : {systemDpi(), 2 * systemDpi()}) {
        wintest::Row context(std::to_string(dots) + " dpi");
        NONCLIENTMETRICSW theirs{};
        // The call reads cbSize to learn which layout of the structure it is to fill, so it must
        // be set first.
        theirs.cbSize = sizeof theirs;
        parameters(SPI_GETNONCLIENTMETRICS, sizeof theirs, &theirs, 0, static_cast<UINT>(dots));
        const NONCLIENTMETRICSW ours = dpi::nonClientMetrics(dots);
        // Wrapped in std::wstring so that the characters are compared, not the addresses of the
        // two arrays.
        WINTEST_COMPARE(
            std::wstring(ours.lfMessageFont.lfFaceName), std::wstring(theirs.lfMessageFont.lfFaceName));
        // Sizes may differ by one pixel, which leaves room for rounding when they are scaled:
        // heights of -12 and -13 pass, -12 and -14 do not. The face name above has to match
        // exactly.
        WINTEST_CHECK(std::abs(ours.lfMessageFont.lfHeight - theirs.lfMessageFont.lfHeight) <= 1);
        WINTEST_CHECK(std::abs(ours.lfCaptionFont.lfHeight - theirs.lfCaptionFont.lfHeight) <= 1);
        WINTEST_CHECK(std::abs(ours.iCaptionHeight - theirs.iCaptionHeight) <= 1);
        WINTEST_CHECK(std::abs(ours.iMenuHeight - theirs.iMenuHeight) <= 1);
    }
}

int main(int argc, char **argv)
{
    return wintest::runAll(argc, argv);
}
