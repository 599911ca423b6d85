#include "windows/shellurlopener.h"

#include "windows/latelibraries.h"

// shellapi.h needs the types of windows.h.
// clang-format off
#include <windows.h>
#include <shellapi.h>
// clang-format on

bool ShellUrlOpener::open(const std::wstring &address)
{
    // A null verb is the handler's default one ("open" for most). The shell
    // answers a value above 32 when it handed the address on.
    const HINSTANCE result
        = late::ShellExecuteW(nullptr, nullptr, address.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    return reinterpret_cast<INT_PTR>(result) > 32;
}
