/*
 * Converts text between UTF-8 and UTF-16 through Win32, calling once for the size and again to
 * fill the string; boxText builds on widen.
 */
#include "windows/wintext.h"

#include <windows.h>

std::wstring widen(const std::string &text)
{
    // The conversion call rejects a length of zero, so empty text returns early.
    if (text.empty())
        return {};
    // With an explicit length, the size counts no added terminator.
    const int size = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), size);
    return wide;
}

std::string narrow(const std::wstring &text)
{
    if (text.empty())
        return {};
    const int size = WideCharToMultiByte(
        CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(
        CP_UTF8, 0, text.data(), static_cast<int>(text.size()), utf8.data(), size, nullptr, nullptr);
    return utf8;
}

std::wstring boxText(const std::string &text)
{
    std::wstring out;
    const std::wstring wide = widen(text);
    for (std::size_t i = 0; i < wide.size(); ++i) {
        out += wide[i];
        // Only a lone carriage return gains a line feed: "a\rb" becomes "a\r\nb", while "a\r\nb"
        // stays unchanged.
        if (wide[i] == L'\r' && (i + 1 == wide.size() || wide[i + 1] != L'\n'))
            out += L'\n';
    }
    return out;
}
