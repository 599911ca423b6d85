#pragma once

#include <windows.h>

// The screen scale of the program's windows on every Windows it runs on, in
// dots per inch (96 at 100 %). Windows 10 1607 and later give each window its
// own scale and have the metrics at any scale; 8.1 gives each monitor its own
// (the program is per-monitor aware there, by its manifest); 7 and 8 have one
// scale for the whole system. The newer calls are looked up at their first
// use, and where one is missing the answer comes from what that Windows has.
namespace dpi {

// The system's scale: the main screen's when the player signed in.
int forSystem();

// The scale a window is drawn at: its own on Windows 10 1607 and later, its
// monitor's on 8.1, the system's on 7 and 8.
int forWindow(HWND hwnd);

// AdjustWindowRectEx for a window at `dpi`. Before Windows 10 1607 the
// system draws a window's frame, caption and menu bar at the system's scale
// on every monitor, so the system's sizes are the right ones there.
BOOL adjustWindowRectEx(RECT *rect, DWORD style, BOOL menu, DWORD exStyle, int dpi);

// GetSystemMetrics at `dpi`.
int systemMetric(int index, int dpi);

// The non-client metrics (the fonts and sizes of captions, menus and
// messages) at `dpi`.
NONCLIENTMETRICSW nonClientMetrics(int dpi);

// Moves and sizes `window` to the frame the system suggests with
// WM_DPICHANGED, keeping its place in the z-order and the activation.
void moveToSuggested(HWND window, const RECT &suggested);

} // namespace dpi
