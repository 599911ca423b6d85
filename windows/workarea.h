#pragma once

#include <windows.h>

// The top-left corner that centres a window of `size` on the work area of
// the monitor `window` is on (the screen less the task bar).
POINT centredInWorkArea(HWND window, SIZE size);
// The same on the work area of `monitor`.
POINT centredInWorkArea(HMONITOR monitor, SIZE size);
