/*
 * Forwards calls to system functions that are looked up by name when first needed. The lookup sits
 * in a static local of each wrapper, so it runs once and a failed one is remembered too: from then
 * on the wrapper answers its failure value. Joining and leaving COM share one flag, which keeps
 * the two calls paired.
 */
#include "windows/latelibraries.h"

#include "windows/systemcalls.h"

#include <objbase.h>
#include <oleauto.h>
#include <shellapi.h>

namespace late {

namespace {

// The function `name` of the system library `library`, found on the first
// call; null when it cannot be had.
#define LATE_FUNCTION(library, name)                                                                         \
    static auto *const function = systemcalls::find<decltype(&::name)>(library, #name)

// True while a successful CoInitializeEx still awaits its CoUninitialize. COM counts these per
// thread, so joining and leaving belong on the same thread.
bool g_joined = false;

} // namespace

BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX *controls)
{
    // The macro names the system's declaration through ::, since the plain name here means this
    // wrapper, and only inside decltype, which needs no import of the function.
    LATE_FUNCTION(L"comctl32.dll", InitCommonControlsEx);
    return function ? function(controls) : FALSE;
}

HIMAGELIST ImageList_Create(int width, int height, UINT flags, int initial, int grow)
{
    LATE_FUNCTION(L"comctl32.dll", ImageList_Create);
    return function ? function(width, height, flags, initial, grow) : nullptr;
}

int ImageList_AddMasked(HIMAGELIST list, HBITMAP image, COLORREF mask)
{
    LATE_FUNCTION(L"comctl32.dll", ImageList_AddMasked);
    // Zero is a valid image index, so failure has to be -1.
    return function ? function(list, image, mask) : -1;
}

BOOL ImageList_Destroy(HIMAGELIST list)
{
    LATE_FUNCTION(L"comctl32.dll", ImageList_Destroy);
    return function ? function(list) : FALSE;
}

bool joinComApartment()
{
    if (g_joined)
        return true;
    LATE_FUNCTION(L"ole32.dll", CoInitializeEx);
    // S_FALSE, for a thread already initialised the same way, counts as success and needs its
    // CoUninitialize as well. After a failure the flag stays false, so the next call tries again.
    g_joined = function && SUCCEEDED(function(nullptr, COINIT_APARTMENTTHREADED));
    return g_joined;
}

void leaveComApartment()
{
    if (!g_joined)
        return;
    // Placed after the early return, so a run that never joined does not look up ole32.dll here.
    LATE_FUNCTION(L"ole32.dll", CoUninitialize);
    if (function)
        function();
    g_joined = false;
}

HRESULT AccessibleObjectFromWindow(HWND window, DWORD object, REFIID riid, void **out)
{
    LATE_FUNCTION(L"oleacc.dll", AccessibleObjectFromWindow);
    return function ? function(window, object, riid, out) : E_OUTOFMEMORY;
}

HRESULT CreateStdAccessibleObject(HWND window, LONG object, REFIID riid, void **out)
{
    LATE_FUNCTION(L"oleacc.dll", CreateStdAccessibleObject);
    return function ? function(window, object, riid, out) : E_OUTOFMEMORY;
}

LRESULT LresultFromObject(REFIID riid, WPARAM wParam, IUnknown *object)
{
    LATE_FUNCTION(L"oleacc.dll", LresultFromObject);
    return function ? function(riid, wParam, object) : E_OUTOFMEMORY;
}

BSTR SysAllocString(const OLECHAR *text)
{
    LATE_FUNCTION(L"oleaut32.dll", SysAllocString);
    return function ? function(text) : nullptr;
}

BSTR SysAllocStringLen(const OLECHAR *text, UINT length)
{
    LATE_FUNCTION(L"oleaut32.dll", SysAllocStringLen);
    return function ? function(text, length) : nullptr;
}

HINSTANCE ShellExecuteW(HWND owner,
    const wchar_t *verb,
    const wchar_t *file,
    const wchar_t *parameters,
    const wchar_t *folder,
    int show)
{
    LATE_FUNCTION(L"shell32.dll", ShellExecuteW);
    // What ShellExecuteW itself answers when the system is out of resources.
    return function ? function(owner, verb, file, parameters, folder, show) : nullptr;
}

} // namespace late
