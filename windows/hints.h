#pragma once

#include <string>
#include <windows.h>

// A window of hints (tooltips) for the controls of `owner`.
HWND createHintWindow(HWND owner);
// Shows `text` as the hint of `control`, a child window of `owner`, when the
// mouse rests on it; the hint window keeps its own copy of the text.
void addHint(HWND hints, HWND owner, HWND control, const std::wstring &text);
