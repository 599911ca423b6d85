/*
 * Shows a list of text lines and a Close button in a modeless dialog. The lines live in m_lines,
 * apart from the list box, so they can be set before the controls exist and put back when the
 * controls are made again. Both ways end in fillList, which also restores the selection and scroll
 * position that destroyControls saved.
 */
#include "windows/reviewform.h"

#include "game/reviewrun.h"
#include "windows/wintext.h"

#include <algorithm>
#include <commctrl.h>

namespace rv = game::review;

namespace {

constexpr DWORD DialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
constexpr DWORD DialogExStyle = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;
constexpr int ListId = 100;
// The face the core's places were laid out for.
constexpr int FontPixels = 12;

std::wstring wide(std::string_view text)
{
    return widen(std::string(text));
}

} // namespace

ReviewForm::ReviewForm()
    : DialogBase({rv::Caption, DialogStyle, DialogExStyle, rv::ClientWidth, rv::ClientHeight})
    , m_lines{wide(rv::WorkingText)}
{
}

ReviewForm::~ReviewForm()
{
    // Done here and not left to the base class: once this destructor has finished, virtual calls
    // no longer reach this class's destroyControls.
    destroyWindow();
}

HWND ReviewForm::show(HWND owner)
{
    return showModeless(owner);
}

void ReviewForm::close()
{
    destroyWindow();
}

INT_PTR ReviewForm::handleMessage(UINT message, WPARAM wParam, LPARAM)
{
    // Close carries the id IDCANCEL, which Esc sends too, so button and key arrive alike. The
    // list's own notifications carry ListId and fall through to FALSE.
    if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
        close();
        return TRUE;
    }
    return FALSE;
}

void ReviewForm::makeControls()
{
    const std::wstring face = messageFace(dpi());
    m_font = makeDialogFont(FontPixels, dpi(), face.c_str());
    SendMessageW(handle(), WM_SETFONT, reinterpret_cast<WPARAM>(m_font), FALSE);
    const auto area = [this](const rv::Place &p) { return scaledRect(p.left, p.top, p.width, p.height); };
    // Made in Tab order: the dialog manager tabs through the controls in the
    // order they were made.
    m_list = makeDialogControl(WC_LISTBOXW,
        L"",
        WS_TABSTOP | WS_VSCROLL | WS_HSCROLL | LBS_NOINTEGRALHEIGHT | LBS_NOTIFY,
        WS_EX_CLIENTEDGE,
        handle(),
        area(rv::Lines),
        m_font,
        ListId);
    SetWindowTextW(m_list, wide(rv::Caption).c_str());
    m_close = makeDialogControl(WC_BUTTONW,
        wide(rv::CloseText),
        WS_TABSTOP | BS_DEFPUSHBUTTON,
        0,
        handle(),
        area(rv::CloseButton),
        m_font,
        IDCANCEL);
    // Enter presses Close even while the list has the focus.
    SendMessageW(handle(), DM_SETDEFID, IDCANCEL, 0);
    fillList();
}

void ReviewForm::destroyControls()
{
    // Must be read before the list is destroyed. With nothing selected LB_GETCURSEL answers -1,
    // which fillList takes as no selection.
    if (m_list != nullptr) {
        m_selected = static_cast<int>(SendMessageW(m_list, LB_GETCURSEL, 0, 0));
        m_topLine = static_cast<int>(SendMessageW(m_list, LB_GETTOPINDEX, 0, 0));
    }
    for (HWND *window : {&m_list, &m_close}) {
        if (*window != nullptr)
            DestroyWindow(*window);
        *window = nullptr;
    }
    // The controls use the font without owning it, so it goes after them.
    if (m_font != nullptr)
        DeleteObject(m_font);
    m_font = nullptr;
}

void ReviewForm::showLines(const std::vector<std::string> &lines)
{
    m_lines.clear();
    for (const std::string &line : lines)
        m_lines.push_back(widen(line));
    m_selected = 0;
    m_topLine = 0;
    if (m_list != nullptr)
        fillList();
}

void ReviewForm::fillList()
{
    SendMessageW(m_list, LB_RESETCONTENT, 0, 0);
    // The lines are longer than the list is wide: it scrolls across to the longest.
    HDC dc = GetDC(m_list);
    // A fresh DC holds the system font; without this the widths would be measured in the wrong
    // face.
    const HGDIOBJ old = SelectObject(dc, m_font);
    LONG widest = 0;
    for (const std::wstring &text : m_lines) {
        SendMessageW(m_list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
        SIZE extent{};
        GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
        widest = std::max(widest, extent.cx);
    }
    SelectObject(dc, old);
    ReleaseDC(m_list, dc);
    // A list box does not work out its own horizontal range. If the widest line is 400 pixels and
    // scaled(8) gives 8, it scrolls across 408.
    SendMessageW(m_list, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(widest + scaled(8)), 0);
    if (m_selected >= 0)
        SendMessageW(m_list, LB_SETCURSEL, static_cast<WPARAM>(m_selected), 0);
    // Comes after the selection, because LB_SETCURSEL may itself scroll the list to bring the
    // selected line into view.
    SendMessageW(m_list, LB_SETTOPINDEX, static_cast<WPARAM>(m_topLine), 0);
}

std::vector<std::wstring> ReviewForm::lines() const
{
    std::vector<std::wstring> out;
    if (m_list == nullptr)
        return out;
    const auto count = static_cast<int>(SendMessageW(m_list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        std::wstring text(
            static_cast<std::size_t>(SendMessageW(m_list, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0)), L'\0');
        // LB_GETTEXT also writes a null that the length leaves out. For a line of 5 characters it
        // lands at index 5, on the string's own terminator.
        SendMessageW(m_list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text.data()));
        out.push_back(text);
    }
    return out;
}

HWND ReviewForm::control(std::string_view name) const
{
    if (name == "Lines")
        return m_list;
    if (name == "Close")
        return m_close;
    return nullptr;
}
