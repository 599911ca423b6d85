#include "windows/workarea.h"

#include "game/placement.h"

POINT centredInWorkArea(HWND window, SIZE size)
{
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY), &monitor);
    const RECT &area = monitor.rcWork;
    const game::ScreenPoint corner = game::centredPlace(
        {area.left, area.top, area.right - area.left, area.bottom - area.top}, size.cx, size.cy);
    return {corner.x, corner.y};
}
