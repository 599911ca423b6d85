#pragma once

#include <functional>
#include <windows.h>

// What a window tells assistive technology beyond what the system's own
// object for it says (its name is the window text, its place the window's).
// The function is given the window and is called anew at every press, so an
// object a client keeps stays current; a window already gone gets the
// system's answers.
struct AccessibleExtras
{
    // When set the window is a push button, pressed by this.
    std::function<void(HWND)> press;
};

// The answer to WM_GETOBJECT: for the client object an object that adds
// `extras` to the system's standard one; every other request goes on to
// DefWindowProcW.
LRESULT answerGetObject(HWND hwnd, WPARAM wParam, LPARAM lParam, const AccessibleExtras &extras);
