#pragma once

#include <string>
#include <windows.h>

// A window of hints (tooltips) for the controls of `owner`.
HWND createHintWindow(HWND owner);
// Shows `text` as the hint of `control`, a child window of `owner`, when the
// mouse rests on it; the hint window keeps its own copy of the text.
void addHint(HWND hints, HWND owner, HWND control, const std::wstring &text);
// Shows the owner's text for `id` as the hint of the part `area` of the
// owner's client area: the owner answers TTN_GETDISPINFOW for it each time.
void addHint(HWND hints, HWND owner, UINT_PTR id, const RECT &area);
// The part of the client area the hint `id` stands for has moved.
void moveHint(HWND hints, HWND owner, UINT_PTR id, const RECT &area);
