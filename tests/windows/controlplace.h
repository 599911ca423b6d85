#pragma once

#include <windows.h>

// A control's place in its parent's client area, as the dialog tests read it.
inline RECT placeOf(HWND control)
{
    RECT r{};
    GetWindowRect(control, &r);
    MapWindowPoints(HWND_DESKTOP, GetParent(control), reinterpret_cast<POINT *>(&r), 2);
    return r;
}
