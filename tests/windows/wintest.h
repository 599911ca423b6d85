#pragma once

// A few lines of test harness for the Windows test programs, which run under
// wine without any test library: cases register themselves, checks record a
// failure with its place and go on, and main() runs every case (or those
// named on the command line) and exits non-zero when any check failed.

#include "windows/systemcalls.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>
#include <windows.h>

namespace wintest {

struct Case
{
    const char *name;
    void (*run)();
};

inline std::vector<Case> &cases()
{
    static std::vector<Case> all;
    return all;
}

inline int &failures()
{
    static int count = 0;
    return count;
}

// What the checks are about at the moment (a row of a table), printed with
// each failure.
inline std::string &context()
{
    static std::string text;
    return text;
}

struct Register
{
    Register(const char *name, void (*run)()) { cases().push_back({name, run}); }
};

// Sets the context for the checks of one row of a table while it lives.
struct Row
{
    explicit Row(std::string name) { context() = std::move(name); }
    ~Row() { context().clear(); }
    Row(const Row &) = delete;
    Row &operator=(const Row &) = delete;
};

inline std::string shown(const std::wstring &text)
{
    std::string out;
    for (const wchar_t c : text) {
        out += c < 128 ? static_cast<char>(c) : '?';
    }
    return '"' + out + '"';
}
inline std::string shown(const std::string &text)
{
    return '"' + text + '"';
}
inline std::string shown(const wchar_t *text)
{
    return shown(std::wstring(text));
}
inline std::string shown(const char *text)
{
    return shown(std::string(text));
}
template <typename T> std::string shown(const T &value)
{
    std::ostringstream out;
    out << value;
    return out.str();
}

inline bool check(bool ok, const char *what, const char *file, int line)
{
    if (!ok) {
        ++failures();
        std::printf(
            "  FAIL %s:%d: %s%s%s\n", file, line, what, context().empty() ? "" : " in ", context().c_str());
    }
    return ok;
}

template <typename A, typename B>
bool checkEqual(const A &actual, const B &expected, const char *a, const char *b, const char *file, int line)
{
    if (actual == expected) {
        return true;
    }
    ++failures();
    std::printf("  FAIL %s:%d: %s == %s: got %s, want %s%s%s\n",
        file,
        line,
        a,
        b,
        shown(actual).c_str(),
        shown(expected).c_str(),
        context().empty() ? "" : " in ",
        context().c_str());
    return false;
}

// The scale wine gives a window, asked of the system itself rather than
// through the program's look-up, which may be acting as an older Windows.
inline int systemDpiOf(HWND hwnd)
{
    using Call = UINT(WINAPI *)(HWND);
    static const auto call = reinterpret_cast<Call>(
        reinterpret_cast<void *>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
    return static_cast<int>(call(hwnd));
}

// ZINTARO_PRETEND_WINDOWS=7 or 8.1 makes the program's look-ups of system
// calls act as on that Windows, whose calls it lacks.
inline void pretendFromEnvironment()
{
    const char *release = std::getenv("ZINTARO_PRETEND_WINDOWS");
    if (release == nullptr || *release == '\0')
        return;
    if (std::strcmp(release, "7") == 0) {
        systemcalls::pretendNewest(systemcalls::Release::Windows7);
    } else if (std::strcmp(release, "8.1") == 0) {
        systemcalls::pretendNewest(systemcalls::Release::Windows81);
    } else {
        std::printf("ZINTARO_PRETEND_WINDOWS=%s: not 7 or 8.1\n", release);
        std::exit(2);
    }
    std::printf("acting as Windows %s\n", release);
}

inline int runAll(int argc, char **argv)
{
    pretendFromEnvironment();
    int failedCases = 0;
    int ran = 0;
    for (const Case &c : cases()) {
        bool wanted = argc < 2;
        for (int i = 1; i < argc; ++i) {
            wanted = wanted || std::strcmp(argv[i], c.name) == 0;
        }
        if (!wanted) {
            continue;
        }
        const int before = failures();
        const ULONGLONG start = GetTickCount64();
        c.run();
        ++ran;
        const bool passed = failures() == before;
        failedCases += passed ? 0 : 1;
        std::printf("%s %s (%llu ms)\n", passed ? "PASS" : "FAIL", c.name, GetTickCount64() - start);
        std::fflush(stdout);
    }
    std::printf("%d passed, %d failed\n", ran - failedCases, failedCases);
    return failedCases == 0 && ran > 0 ? 0 : 1;
}

// Runs the messages that are waiting, through the dialog manager of `dialog`
// when one is given, as a program's loop would.
inline void pump(HWND dialog = nullptr)
{
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (dialog != nullptr && IsDialogMessageW(dialog, &msg)) {
            continue;
        }
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

} // namespace wintest

#define WINTEST_CASE(name)                                                                                   \
    static void name();                                                                                      \
    static const wintest::Register name##Registered(#name, &name);                                           \
    static void name()
#define WINTEST_CHECK(cond) wintest::check((cond), #cond, __FILE__, __LINE__)
#define WINTEST_COMPARE(actual, expected)                                                                    \
    wintest::checkEqual((actual), (expected), #actual, #expected, __FILE__, __LINE__)
