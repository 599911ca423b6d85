/*
 * Answers questions of scale with the newest call the running Windows has, and works the answer
 * out from older calls where that one is missing. The lookups are kept in function-local statics,
 * so each is made once, and a null pointer there selects the fallback. The fallbacks lean on
 * forSystem(): it is forWindow's last resort, and the divisor that brings lengths at the system's
 * scale to another dpi.
 */
#include "windows/dpi.h"

#include "windows/systemcalls.h"

#include <initializer_list>

namespace dpi {

namespace {

using systemcalls::Release;

constexpr wchar_t User32[] = L"user32.dll";

using GetDpiForSystemCall = UINT(WINAPI *)();
using GetDpiForWindowCall = UINT(WINAPI *)(HWND);
using AdjustWindowRectExForDpiCall = BOOL(WINAPI *)(RECT *, DWORD, BOOL, DWORD, UINT);
using GetSystemMetricsForDpiCall = int(WINAPI *)(int, UINT);
using SystemParametersInfoForDpiCall = BOOL(WINAPI *)(UINT, UINT, void *, UINT, UINT);
// shcore's, with MONITOR_DPI_TYPE as the int it is.
using GetDpiForMonitorCall = HRESULT(WINAPI *)(HMONITOR, int, UINT *, UINT *);
constexpr int EffectiveDpi = 0;

// What the screen's device context says: the system's scale on every Windows.
int screenDpi()
{
    HDC screen = GetDC(nullptr);
    const int dots = screen ? GetDeviceCaps(screen, LOGPIXELSX) : 0;
    if (screen)
        ReleaseDC(nullptr, screen);
    // Without a device context, or with a resolution of 0, this gives 96, so the result can be
    // used as a divisor.
    return dots > 0 ? dots : USER_DEFAULT_SCREEN_DPI;
}

int scaledFromSystem(int length, int dpi)
{
    // MulDiv rounds to the nearest whole number instead of cutting off: with the system at 96, a
    // length of 17 at 144 dpi is 25.5 and becomes 26.
    return MulDiv(length, dpi, forSystem());
}

void scaleFont(LOGFONTW &font, int dpi)
{
    // The sign of the height carries meaning and survives the scaling: -12 at 96 becomes -18 at
    // 144. A width of 0, which leaves the choice to the font mapper, stays 0.
    font.lfHeight = scaledFromSystem(font.lfHeight, dpi);
    font.lfWidth = scaledFromSystem(font.lfWidth, dpi);
}

} // namespace

int forSystem()
{
    static const auto call
        = systemcalls::find<GetDpiForSystemCall>(User32, "GetDpiForSystem", Release::Windows10v1607);
    return call ? static_cast<int>(call()) : screenDpi();
}

int forWindow(HWND hwnd)
{
    static const auto call
        = systemcalls::find<GetDpiForWindowCall>(User32, "GetDpiForWindow", Release::Windows10v1607);
    if (call) {
        // The call gives 0 for a window handle that is not valid; the monitor is asked next.
        if (const UINT dots = call(hwnd))
            return static_cast<int>(dots);
    }
    static const auto monitorCall
        = systemcalls::find<GetDpiForMonitorCall>(L"shcore.dll", "GetDpiForMonitor", Release::Windows81);
    if (monitorCall) {
        UINT x = 0;
        UINT y = 0;
        // The nearest monitor is taken, so a window lying off every screen still gets an answer.
        if (SUCCEEDED(monitorCall(MonitorFromWindow(hwnd, MONITOR_DEFAULTTONEAREST), EffectiveDpi, &x, &y))
            && x > 0)
            return static_cast<int>(x);
    }
    return forSystem();
}

BOOL adjustWindowRectEx(RECT *rect, DWORD style, BOOL menu, DWORD exStyle, int dpi)
{
    static const auto call = systemcalls::find<AdjustWindowRectExForDpiCall>(
        User32, "AdjustWindowRectExForDpi", Release::Windows10v1607);
    if (call)
        return call(rect, style, menu, exStyle, static_cast<UINT>(dpi));
    return AdjustWindowRectEx(rect, style, menu, exStyle);
}

int systemMetric(int index, int dpi)
{
    static const auto call = systemcalls::find<GetSystemMetricsForDpiCall>(
        User32, "GetSystemMetricsForDpi", Release::Windows10v1607);
    if (call)
        return call(index, static_cast<UINT>(dpi));
    return scaledFromSystem(GetSystemMetrics(index), dpi);
}

NONCLIENTMETRICSW nonClientMetrics(int dpi)
{
    NONCLIENTMETRICSW metrics{};
    // The system reads the structure's size before filling it, so this has to be set ahead of
    // either call.
    metrics.cbSize = sizeof metrics;
    static const auto call = systemcalls::find<SystemParametersInfoForDpiCall>(
        User32, "SystemParametersInfoForDpi", Release::Windows10v1607);
    if (call) {
        call(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, static_cast<UINT>(dpi));
        return metrics;
    }
    // The system's, at the system's scale: scaled to `dpi` as the call above
    // would have them.
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    if (dpi != forSystem()) {
        for (int *length : {&metrics.iBorderWidth,
                 &metrics.iScrollWidth,
                 &metrics.iScrollHeight,
                 &metrics.iCaptionWidth,
                 &metrics.iCaptionHeight,
                 &metrics.iSmCaptionWidth,
                 &metrics.iSmCaptionHeight,
                 &metrics.iMenuWidth,
                 &metrics.iMenuHeight,
                 &metrics.iPaddedBorderWidth})
            *length = scaledFromSystem(*length, dpi);
        for (LOGFONTW *font : {&metrics.lfCaptionFont,
                 &metrics.lfSmCaptionFont,
                 &metrics.lfMenuFont,
                 &metrics.lfStatusFont,
                 &metrics.lfMessageFont})
            scaleFont(*font, dpi);
    }
    return metrics;
}

void moveToSuggested(HWND window, const RECT &suggested)
{
    // SetWindowPos takes a width and a height where the rectangle has edges, hence the
    // subtractions.
    SetWindowPos(window,
        nullptr,
        suggested.left,
        suggested.top,
        suggested.right - suggested.left,
        suggested.bottom - suggested.top,
        SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace dpi
