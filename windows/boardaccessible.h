#pragma once

#include <optional>
#include <string>
#include <vector>
#include <windows.h>

// The board as assistive technology sees it when the window paints the board
// itself: a tree of elements inside the window's client area. The client
// area is element 0; every other element has a number from 1 up that stays
// the same for the window's life, which is also its child id in the events
// the window raises (NotifyWinEvent with OBJID_CLIENT).
//
// The tree is asked anew at every call, so an object a screen reader keeps
// stays current; once the window is gone its objects answer that they are
// disconnected.
class AccessibleTree
{
public:
    virtual ~AccessibleTree() = default;

    // The element's children, first to last; the last lies on top.
    virtual std::vector<long> children(long element) const = 0;
    // The element that holds it: 0 for the client area's own children.
    virtual long parent(long element) const = 0;
    virtual bool exists(long element) const = 0;

    virtual std::wstring name(long element) const = 0;
    virtual std::optional<std::wstring> description(long element) const = 0;
    // ROLE_SYSTEM_..., and STATE_SYSTEM_... flags.
    virtual long role(long element) const = 0;
    virtual long state(long element) const = 0;
    // Where the element lies in the window's client area.
    virtual RECT rectInClient(long element) const = 0;
    // The element that has the keyboard's focus, or 0.
    virtual long focused() const = 0;

    // The name of the element's default action, or empty when it has none,
    // and that action.
    virtual std::wstring defaultAction(long element) const = 0;
    virtual void doDefaultAction(long element) = 0;
};

// Finds the tree of a window, or null once the window is gone.
using AccessibleTreeFinder = AccessibleTree *(*)(HWND window);

// The answer to WM_GETOBJECT: for the client object the tree's root object;
// every other request goes on to DefWindowProcW.
LRESULT answerTreeGetObject(HWND hwnd, WPARAM wParam, LPARAM lParam, AccessibleTreeFinder find);
