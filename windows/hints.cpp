/*
 * Registers areas and controls with a tooltip window, which subclasses the windows it watches and
 * so needs no mouse messages relayed to it. An area is known by its owner and id together, so
 * moving it takes the same pair.
 */
#include "windows/hints.h"

#include <commctrl.h>

HWND createHintWindow(HWND owner)
{
    return CreateWindowExW(WS_EX_TOPMOST,
        TOOLTIPS_CLASSW,
        nullptr,
        WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
        CW_USEDEFAULT,
        CW_USEDEFAULT,
        CW_USEDEFAULT,
        CW_USEDEFAULT,
        owner,
        nullptr,
        GetModuleHandleW(nullptr),
        nullptr);
}

void addHint(HWND hints, HWND owner, HWND control, const std::wstring &text)
{
    // The structure wants a writable pointer, which a const string does not give; the copy need
    // only outlive the SendMessageW below.
    std::wstring copy = text;
    TTTOOLINFOW tool{};
    // The size every version of the common controls takes.
    tool.cbSize = TTTOOLINFOW_V2_SIZE;
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = owner;
    // TTF_IDISHWND makes the id a window handle: the whole control is the tool, with no rectangle
    // to set.
    tool.uId = reinterpret_cast<UINT_PTR>(control);
    tool.lpszText = copy.data();
    SendMessageW(hints, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

void addHint(HWND hints, HWND owner, UINT_PTR id, const RECT &area)
{
    TTTOOLINFOW tool{};
    tool.cbSize = TTTOOLINFOW_V2_SIZE;
    tool.uFlags = TTF_SUBCLASS;
    tool.hwnd = owner;
    tool.uId = id;
    tool.rect = area;
    tool.lpszText = LPSTR_TEXTCALLBACKW;
    SendMessageW(hints, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

void moveHint(HWND hints, HWND owner, UINT_PTR id, const RECT &area)
{
    TTTOOLINFOW tool{};
    tool.cbSize = TTTOOLINFOW_V2_SIZE;
    tool.hwnd = owner;
    tool.uId = id;
    tool.rect = area;
    SendMessageW(hints, TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&tool));
}
