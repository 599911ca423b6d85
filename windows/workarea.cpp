/*
 * Finds a window's monitor if needed, then has game::centredPlace work out the corner from that
 * monitor's work area.
 */
#include "windows/workarea.h"

#include "game/placement.h"

POINT centredInWorkArea(HWND window, SIZE size)
{
    return centredInWorkArea(MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY), size);
}

POINT centredInWorkArea(HMONITOR monitor, SIZE size)
{
    MONITORINFO info{};
    // GetMonitorInfoW needs cbSize set before the call.
    info.cbSize = sizeof info;
    GetMonitorInfoW(monitor, &info);
    const RECT &area = info.rcWork;
    // RECT holds edges, so width and height are differences.
    const game::ScreenPoint corner = game::centredPlace(
        {area.left, area.top, area.right - area.left, area.bottom - area.top}, size.cx, size.cy);
    return {corner.x, corner.y};
}
