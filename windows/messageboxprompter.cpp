#include "windows/messageboxprompter.h"

#include "game/windowtexts.h"
#include "windows/wintext.h"
#include "windows/workarea.h"

namespace {

// Where the next box goes; read by the hook on the box's activation.
thread_local POINT boxPlace{};
thread_local HHOOK placeHook = nullptr;

LRESULT CALLBACK placeBox(int code, WPARAM wParam, LPARAM lParam)
{
    const HHOOK hook = placeHook;
    if (code == HCBT_ACTIVATE) {
        auto *box = reinterpret_cast<HWND>(wParam);
        wchar_t className[16] = {};
        GetClassNameW(box, className, 16);
        if (lstrcmpW(className, L"#32770") == 0) {
            RECT r{};
            GetWindowRect(box, &r);
            const POINT centred = centredInWorkArea(box, {r.right - r.left, r.bottom - r.top});
            const int x = boxPlace.x >= 0 ? boxPlace.x : centred.x;
            const int y = boxPlace.y >= 0 ? boxPlace.y : centred.y;
            SetWindowPos(box, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            UnhookWindowsHookEx(hook);
            placeHook = nullptr;
        }
    }
    return CallNextHookEx(hook, code, wParam, lParam);
}

const std::wstring &title()
{
    static const std::wstring t = widen(game::texts::ApplicationTitle);
    return t;
}

} // namespace

void MessageBoxPrompter::tell(const std::string &text, std::optional<POINT> at)
{
    // A plain box stands centred on the screen, not over its owner as the
    // system would put it; a placed one at its point.
    boxPlace = at.value_or(POINT{-1, -1});
    placeHook = SetWindowsHookExW(WH_CBT, &placeBox, nullptr, GetCurrentThreadId());
    MessageBoxW(m_owner, boxText(text).c_str(), title().c_str(), MB_OK);
    // A box that never came up leaves no hook behind.
    if (placeHook) {
        UnhookWindowsHookEx(placeHook);
        placeHook = nullptr;
    }
}

void MessageBoxPrompter::tellOver(HWND owner, const std::string &text)
{
    MessageBoxW(owner, boxText(text).c_str(), title().c_str(), MB_OK);
}

bool MessageBoxPrompter::ask(const std::string &text, const std::string &caption, Icon icon)
{
    return askOver(m_owner, text, caption, icon);
}

bool MessageBoxPrompter::askOver(HWND owner, const std::string &text, const std::string &caption, Icon icon)
{
    const UINT type = MB_YESNO | MB_DEFBUTTON1 | (icon == Icon::Question ? MB_ICONQUESTION : 0);
    return MessageBoxW(owner, boxText(text).c_str(), widen(caption).c_str(), type) == IDYES;
}

void MessageBoxPrompter::fail(const std::string &text)
{
    MessageBoxW(m_owner, boxText(text).c_str(), title().c_str(), MB_OK | MB_ICONERROR);
}
