#pragma once

#include <windows.h>

// The system functions the program finds by name at run time: those of the
// libraries it loads at their first use (windows/latelibraries.h), and those
// newer than Windows 7 SP1, the oldest Windows it runs on, which the exe must
// not import or the loader refuses to start it there (windows/dpi.h).
namespace systemcalls {

// The Windows releases that brought a function the program looks up.
enum class Release { Windows7, Windows81, Windows10v1607 };

// The system library `name` ("shcore.dll"), from the system folder: loaded
// by the first call that needs it and kept for the program's life; null when
// this Windows has none.
HMODULE library(const wchar_t *name);

// The function `name` of the system library `library`, or null when this
// Windows lacks it (or the tests pretend it is older than `since`).
FARPROC function(const wchar_t *library, const char *name, Release since);

// The same as a pointer of type `Call` (with the function's calling convention).
template <typename Call>
Call find(const wchar_t *library, const char *name, Release since = Release::Windows7)
{
    // A function pointer through void *, the only way GetProcAddress gives one.
    return reinterpret_cast<Call>(reinterpret_cast<void *>(function(library, name, since)));
}

// For the tests: every later look-up acts as on `newest`, and Windows 7 as
// on an SP1 without the updates that let the loader search the system
// folder alone. Look-ups made before keep what they found.
void pretendNewest(Release newest);

} // namespace systemcalls
