#include "windows/systemcalls.h"

#include <string>

namespace systemcalls {

namespace {

Release g_newest = Release::Windows10v1607;

// Whether LoadLibraryExW takes LOAD_LIBRARY_SEARCH_SYSTEM32: Windows 8 and
// later, and Windows 7 with update KB2533623, which brought AddDllDirectory
// with it (that is how its documentation says to tell).
bool loaderSearchesSystemFolder()
{
    if (g_newest == Release::Windows7)
        return false;
    static const bool supported
        = GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "AddDllDirectory") != nullptr;
    return supported;
}

} // namespace

HMODULE library(const wchar_t *name)
{
    if (HMODULE loaded = GetModuleHandleW(name))
        return loaded;
    if (loaderSearchesSystemFolder())
        return LoadLibraryExW(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    // The common controls by their name alone, so that the program's manifest
    // picks version 6 of them; any other library by its full path, so that
    // nothing beside the exe can stand in for it.
    if (lstrcmpiW(name, L"comctl32.dll") == 0)
        return LoadLibraryW(name);
    wchar_t folder[MAX_PATH];
    const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return nullptr;
    return LoadLibraryW((std::wstring(folder, length) + L'\\' + name).c_str());
}

FARPROC function(const wchar_t *libraryName, const char *name, Release since)
{
    if (since > g_newest)
        return nullptr;
    HMODULE module = library(libraryName);
    return module ? GetProcAddress(module, name) : nullptr;
}

void pretendNewest(Release newest)
{
    g_newest = newest;
}

} // namespace systemcalls
