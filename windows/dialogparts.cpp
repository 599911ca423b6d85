#include "windows/dialogparts.h"

#include "windows/dpi.h"
#include "windows/wintext.h"

#include <cstring>
#include <string>

std::vector<WORD> emptyDialogTemplate(std::string_view caption, DWORD style, DWORD exStyle)
{
    DLGTEMPLATE head{};
    head.style = style;
    head.dwExtendedStyle = exStyle;
    std::vector<WORD> words(sizeof head / sizeof(WORD));
    std::memcpy(words.data(), &head, sizeof head);
    words.push_back(0); // no menu
    words.push_back(0); // the dialog class
    for (const wchar_t c : widen(std::string(caption))) {
        words.push_back(static_cast<WORD>(c));
    }
    words.push_back(0);
    return words;
}

INT_PTR runModalDialog(
    std::string_view caption, DWORD style, DWORD exStyle, HWND owner, DLGPROC proc, LPARAM param)
{
    const std::vector<WORD> dialog = emptyDialogTemplate(caption, style, exStyle);
    return DialogBoxIndirectParamW(
        GetModuleHandleW(nullptr), reinterpret_cast<LPCDLGTEMPLATEW>(dialog.data()), owner, proc, param);
}

HWND createModelessDialog(
    std::string_view caption, DWORD style, DWORD exStyle, HWND owner, DLGPROC proc, LPARAM param)
{
    const std::vector<WORD> dialog = emptyDialogTemplate(caption, style, exStyle);
    return CreateDialogIndirectParamW(
        GetModuleHandleW(nullptr), reinterpret_cast<LPCDLGTEMPLATEW>(dialog.data()), owner, proc, param);
}

void *dialogObject(HWND hwnd, UINT message, LPARAM lParam)
{
    if (message == WM_INITDIALOG)
        SetWindowLongPtrW(hwnd, DWLP_USER, lParam);
    return reinterpret_cast<void *>(GetWindowLongPtrW(hwnd, DWLP_USER));
}

HFONT makeDialogFont(int pixels, int dpi, const wchar_t *face, bool bold, bool underline)
{
    return CreateFontW(-MulDiv(pixels, dpi, 96),
        0,
        0,
        0,
        bold ? FW_BOLD : FW_NORMAL,
        FALSE,
        underline ? TRUE : FALSE,
        FALSE,
        DEFAULT_CHARSET,
        OUT_DEFAULT_PRECIS,
        CLIP_DEFAULT_PRECIS,
        CLEARTYPE_QUALITY,
        DEFAULT_PITCH | FF_SWISS,
        face);
}

HWND makeDialogControl(const wchar_t *className,
    const std::wstring &text,
    DWORD style,
    DWORD exStyle,
    HWND parent,
    const RECT &place,
    HFONT font,
    int id)
{
    HWND hwnd = CreateWindowExW(exStyle,
        className,
        text.c_str(),
        WS_CHILD | WS_VISIBLE | style,
        place.left,
        place.top,
        place.right - place.left,
        place.bottom - place.top,
        parent,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
        GetModuleHandleW(nullptr),
        nullptr);
    SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return hwnd;
}

std::wstring messageFace(int dpi)
{
    return dpi::nonClientMetrics(dpi).lfMessageFont.lfFaceName;
}
