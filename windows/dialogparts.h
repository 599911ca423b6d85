#pragma once

#include <string>
#include <string_view>
#include <vector>
#include <windows.h>

// What the program's dialogs are made of, whichever dialog it is.

// A dialog template with a caption and no controls: the controls are made
// at their pixel places when the dialog opens, rather than in the dialog
// units a template would use.
std::vector<WORD> emptyDialogTemplate(std::string_view caption, DWORD style, DWORD exStyle);

// A dialog from emptyDialogTemplate, over `owner`, whose procedure gets
// `param` with WM_INITDIALOG: run modally, returning its result when it has
// closed, or made without a loop of its own.
INT_PTR runModalDialog(
    std::string_view caption, DWORD style, DWORD exStyle, HWND owner, DLGPROC proc, LPARAM param);
HWND createModelessDialog(
    std::string_view caption, DWORD style, DWORD exStyle, HWND owner, DLGPROC proc, LPARAM param);
// For a dialog procedure: ties the dialog to the object its WM_INITDIALOG
// carries and gives the object tied to it, null while there is none.
void *dialogObject(HWND hwnd, UINT message, LPARAM lParam);

// A face of `pixels` pixels at 96 dpi, scaled to `dpi`.
HFONT makeDialogFont(int pixels, int dpi, const wchar_t *face, bool bold = false, bool underline = false);

// A child control of `parent` at `place` (pixels of its client area), in
// `font`, visible.
HWND makeDialogControl(const wchar_t *className,
    const std::wstring &text,
    DWORD style,
    DWORD exStyle,
    HWND parent,
    const RECT &place,
    HFONT font,
    int id);

// The face of the system's message boxes at `dpi`, which the dialogs use.
std::wstring messageFace(int dpi);
