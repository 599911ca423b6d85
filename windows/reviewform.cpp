#include "windows/reviewform.h"

#include "game/reviewrun.h"
#include "windows/dialogparts.h"
#include "windows/dpi.h"
#include "windows/wintext.h"
#include "windows/workarea.h"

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

ReviewForm::~ReviewForm()
{
    close();
}

HWND ReviewForm::show(HWND owner)
{
    if (m_hwnd == nullptr) {
        createModelessDialog(rv::Caption,
            DialogStyle,
            DialogExStyle,
            owner,
            &ReviewForm::dialogProc,
            reinterpret_cast<LPARAM>(this));
    }
    ShowWindow(m_hwnd, SW_SHOW);
    return m_hwnd;
}

void ReviewForm::close()
{
    if (m_hwnd != nullptr)
        DestroyWindow(m_hwnd);
    freeFont();
}

void ReviewForm::freeFont()
{
    if (m_font != nullptr)
        DeleteObject(m_font);
    m_font = nullptr;
}

INT_PTR CALLBACK ReviewForm::dialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto *form = static_cast<ReviewForm *>(dialogObject(hwnd, message, lParam));
    if (form == nullptr)
        return FALSE;
    if (message == WM_INITDIALOG)
        form->m_hwnd = hwnd;
    return form->handleMessage(message, wParam, lParam);
}

INT_PTR ReviewForm::handleMessage(UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:
        build();
        SetFocus(m_list);
        return FALSE;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
            close();
            return TRUE;
        }
        return FALSE;
    case WM_CLOSE:
        close();
        return TRUE;
    case WM_DESTROY:
        SetWindowLongPtrW(m_hwnd, DWLP_USER, 0);
        m_hwnd = nullptr;
        m_list = nullptr;
        m_close = nullptr;
        return FALSE;
    default:
        return FALSE;
    }
}

int ReviewForm::scaled(int pixels) const
{
    return MulDiv(pixels, m_dpi, 96);
}

void ReviewForm::build()
{
    m_dpi = dpi::forWindow(m_hwnd);
    const std::wstring face = messageFace(m_dpi);
    m_font = makeDialogFont(FontPixels, m_dpi, face.c_str());
    SendMessageW(m_hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(m_font), FALSE);
    const auto area = [this](const rv::Place &p) {
        return RECT{scaled(p.left),
            scaled(p.top),
            scaled(p.left) + scaled(p.width),
            scaled(p.top) + scaled(p.height)};
    };
    m_list = makeDialogControl(WC_LISTBOXW,
        L"",
        WS_TABSTOP | WS_VSCROLL | WS_HSCROLL | LBS_NOINTEGRALHEIGHT | LBS_NOTIFY,
        WS_EX_CLIENTEDGE,
        m_hwnd,
        area(rv::Lines),
        m_font,
        ListId);
    SetWindowTextW(m_list, wide(rv::Caption).c_str());
    m_close = makeDialogControl(WC_BUTTONW,
        wide(rv::CloseText),
        WS_TABSTOP | BS_DEFPUSHBUTTON,
        0,
        m_hwnd,
        area(rv::CloseButton),
        m_font,
        IDCANCEL);
    SendMessageW(m_hwnd, DM_SETDEFID, IDCANCEL, 0);
    SendMessageW(m_list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wide(rv::WorkingText).c_str()));

    RECT frame{0, 0, scaled(rv::ClientWidth), scaled(rv::ClientHeight)};
    dpi::adjustWindowRectEx(&frame, DialogStyle, FALSE, DialogExStyle, m_dpi);
    const SIZE size{frame.right - frame.left, frame.bottom - frame.top};
    const POINT corner
        = centredInWorkArea(GetWindow(m_hwnd, GW_OWNER) ? GetWindow(m_hwnd, GW_OWNER) : m_hwnd, size);
    SetWindowPos(m_hwnd, nullptr, corner.x, corner.y, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

void ReviewForm::showLines(const std::vector<std::string> &lines)
{
    if (m_list == nullptr)
        return;
    SendMessageW(m_list, LB_RESETCONTENT, 0, 0);
    // The lines are longer than the list is wide: it scrolls across to the longest.
    HDC dc = GetDC(m_list);
    const HGDIOBJ old = SelectObject(dc, m_font);
    LONG widest = 0;
    for (const std::string &line : lines) {
        const std::wstring text = widen(line);
        SendMessageW(m_list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
        SIZE extent{};
        GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
        widest = std::max(widest, extent.cx);
    }
    SelectObject(dc, old);
    ReleaseDC(m_list, dc);
    SendMessageW(m_list, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(widest + scaled(8)), 0);
    SendMessageW(m_list, LB_SETCURSEL, 0, 0);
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
        SendMessageW(m_list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text.data()));
        out.push_back(text);
    }
    return out;
}
