#pragma once

#include "about/core/activebutton.h"

#include <string>
#include <windows.h>

// The Win32 skin of the flat link button: a child window that turns its
// mouse, key and focus messages into calls of the shared behaviour
// (about::ActiveButton) and paints the bevel that behaviour asks for. A left
// press takes the mouse capture until the release, as the behaviour expects.
// The window text is the caption, which is also the name screen readers read;
// to them it is a push button, pressed as a click.
class TActiveButton : private about::ActiveButtonHost
{
public:
    // Creates the button as a tab-stop child of `parent` at `place` (pixels).
    TActiveButton(HWND parent, int id, const RECT &place, const std::wstring &caption, HFONT font);
    ~TActiveButton() override;
    TActiveButton(const TActiveButton &) = delete;
    TActiveButton &operator=(const TActiveButton &) = delete;

    HWND handle() const { return m_hwnd; }
    about::ActiveButton &behaviour() { return m_behaviour; }

    // The button of this window, or null for any other window.
    static TActiveButton *of(HWND hwnd);

private:
    static LRESULT CALLBACK windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    // Handles a message of the mouse; false for any other message.
    bool mouseMessage(UINT message, LPARAM lParam);
    void paint(HDC dc);
    void mouseMoved(LPARAM lParam);
    void released(about::MouseButton button, LPARAM lParam);
    bool formHasDefaultButton() const;

    bool focused() const override { return GetFocus() == m_hwnd; }
    bool canTakeFocus() const override;
    void takeFocus() override;
    void lookChanged() override { InvalidateRect(m_hwnd, nullptr, TRUE); }

    HWND m_hwnd = nullptr;
    HFONT m_font = nullptr;
    about::ActiveButton m_behaviour;
    // Asked for a leave message since the pointer last came in.
    bool m_tracking = false;
};
