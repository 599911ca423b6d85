// The installer test's helper, a console program:
//   installhelper hold PATH SECONDS   keeps PATH open for SECONDS without
//                                     letting others delete it, as a program
//                                     that has the file open does ("held"
//                                     on its output once it has it)
//   installhelper run COMMANDLINE     runs COMMANDLINE as Windows runs a
//                                     RunOnce entry at sign-in, and waits
// Exits 0 when it did what it was asked.
#include <cstdio>
#include <cwchar>
#include <string>
#include <windows.h>

// The entry point of a console program with UTF-16 arguments (-municode).
int wmain(int argc, wchar_t **argv);

int wmain(int argc, wchar_t **argv)
{
    if (argc == 4 && std::wcscmp(argv[1], L"hold") == 0) {
        const HANDLE file = CreateFileW(
            argv[2], GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE)
            return 1;
        std::puts("held");
        std::fflush(stdout);
        Sleep(static_cast<DWORD>(std::wcstol(argv[3], nullptr, 10)) * 1000);
        CloseHandle(file);
        return 0;
    }
    if (argc == 3 && std::wcscmp(argv[1], L"run") == 0) {
        std::wstring line = argv[2];
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION process{};
        if (!CreateProcessW(
                nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
            return 1;
        WaitForSingleObject(process.hProcess, INFINITE);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
        return 0;
    }
    return 2;
}
