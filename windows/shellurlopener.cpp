#include "windows/shellurlopener.h"

#include <windows.h>

#include <shellapi.h>

bool ShellUrlOpener::open(const std::wstring &address)
{
    // A null verb is the handler's default one ("open" for most). The shell
    // answers a value above 32 when it handed the address on.
    const HINSTANCE result = ShellExecuteW(nullptr, nullptr, address.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    return reinterpret_cast<INT_PTR>(result) > 32;
}
