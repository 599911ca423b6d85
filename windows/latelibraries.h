#pragma once

#include <windows.h>
// After windows.h, which the two below need.
#include <commctrl.h>
#include <oleacc.h>

// The system libraries the program needs only now and then: the common
// controls (hints, the About dialog), COM and the accessibility library (a
// screen reader asking), the shell (opening a link). Each is loaded at its
// first use instead of with the program, where loading them all would make
// every start slower (under wine by some 17 ms, more than the board takes to
// make). The functions have the system's names and signatures; one whose
// library cannot be loaded fails as the system's own would when out of
// resources.
namespace late {

BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX *controls);
HIMAGELIST ImageList_Create(int width, int height, UINT flags, int initial, int grow);
int ImageList_AddMasked(HIMAGELIST list, HBITMAP image, COLORREF mask);
BOOL ImageList_Destroy(HIMAGELIST list);

// The window thread's single-threaded COM apartment, joined at the first
// call and left by leaveComApartment (at the end of the program).
bool joinComApartment();
void leaveComApartment();

HRESULT AccessibleObjectFromWindow(HWND window, DWORD object, REFIID riid, void **out);
HRESULT CreateStdAccessibleObject(HWND window, LONG object, REFIID riid, void **out);
LRESULT LresultFromObject(REFIID riid, WPARAM wParam, IUnknown *object);
BSTR SysAllocString(const OLECHAR *text);
BSTR SysAllocStringLen(const OLECHAR *text, UINT length);

HINSTANCE ShellExecuteW(HWND owner,
    const wchar_t *verb,
    const wchar_t *file,
    const wchar_t *parameters,
    const wchar_t *folder,
    int show);

} // namespace late
