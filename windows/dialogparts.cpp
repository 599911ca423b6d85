#include "windows/dialogparts.h"

#include "windows/dpi.h"
#include "windows/wintext.h"
#include "windows/workarea.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

// A dialog template with a caption and no controls: the controls are made
// at their pixel places when the dialog opens, rather than in the dialog
// units a template would use.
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

// A dialog from emptyDialogTemplate, over `owner`, whose procedure gets
// `param` with WM_INITDIALOG: run modally, returning its result when it has
// closed, or made without a loop of its own.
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

// For a dialog procedure: ties the dialog to the object its WM_INITDIALOG
// carries and gives the object tied to it, null while there is none.
void *dialogObject(HWND hwnd, UINT message, LPARAM lParam)
{
    if (message == WM_INITDIALOG)
        SetWindowLongPtrW(hwnd, DWLP_USER, lParam);
    return reinterpret_cast<void *>(GetWindowLongPtrW(hwnd, DWLP_USER));
}

} // namespace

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

// DialogBase ---------------------------------------------------------------

namespace {

struct IdSearch
{
    int id;
    HWND found;
};

BOOL CALLBACK matchId(HWND child, LPARAM param)
{
    auto *search = reinterpret_cast<IdSearch *>(param);
    if (GetDlgCtrlID(child) != search->id)
        return TRUE;
    search->found = child;
    return FALSE;
}

// A control at any depth (the About dialog's links sit on its pages) by its id.
HWND descendantWithId(HWND parent, int id)
{
    IdSearch search{id, nullptr};
    EnumChildWindows(parent, &matchId, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

} // namespace

DialogBase::DialogBase(const Frame &frame)
    : m_frame(frame)
{
}

DialogBase::~DialogBase()
{
    if (m_hwnd != nullptr) {
        SetWindowLongPtrW(m_hwnd, DWLP_USER, 0);
        DestroyWindow(m_hwnd);
    }
}

INT_PTR DialogBase::runModal(HWND owner)
{
    m_modal = true;
    const INT_PTR result = runModalDialog(m_frame.caption,
        m_frame.style,
        m_frame.exStyle,
        owner,
        &DialogBase::dialogProc,
        reinterpret_cast<LPARAM>(this));
    m_hwnd = nullptr;
    return result;
}

HWND DialogBase::showModeless(HWND owner)
{
    if (m_hwnd == nullptr) {
        m_modal = false;
        createModelessDialog(m_frame.caption,
            m_frame.style,
            m_frame.exStyle,
            owner,
            &DialogBase::dialogProc,
            reinterpret_cast<LPARAM>(this));
    }
    ShowWindow(m_hwnd, SW_SHOW);
    return m_hwnd;
}

void DialogBase::endDialog(INT_PTR result)
{
    if (m_hwnd == nullptr)
        return;
    if (m_modal)
        EndDialog(m_hwnd, result);
    else
        ShowWindow(m_hwnd, SW_HIDE);
}

void DialogBase::destroyWindow()
{
    if (m_hwnd != nullptr)
        DestroyWindow(m_hwnd);
}

int DialogBase::scaled(int pixels) const
{
    return MulDiv(pixels, m_dpi, 96);
}

RECT DialogBase::scaledRect(int left, int top, int width, int height) const
{
    return {scaled(left), scaled(top), scaled(left) + scaled(width), scaled(top) + scaled(height)};
}

SIZE DialogBase::frameSize(int atDpi) const
{
    RECT frame{0, 0, MulDiv(m_frame.clientWidth, atDpi, 96), MulDiv(m_frame.clientHeight, atDpi, 96)};
    dpi::adjustWindowRectEx(&frame, m_frame.style, FALSE, m_frame.exStyle, atDpi);
    return {frame.right - frame.left, frame.bottom - frame.top};
}

INT_PTR CALLBACK DialogBase::dialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto *dialog = static_cast<DialogBase *>(dialogObject(hwnd, message, lParam));
    if (dialog == nullptr)
        return FALSE;
    if (message == WM_INITDIALOG)
        dialog->m_hwnd = hwnd;
    return dialog->frameMessage(message, wParam, lParam);
}

INT_PTR DialogBase::frameMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG: {
        m_dpi = dpi::forWindow(m_hwnd);
        makeControls();
        const SIZE size = frameSize(m_dpi);
        const HWND owner = GetWindow(m_hwnd, GW_OWNER);
        const POINT corner = centredInWorkArea(owner != nullptr ? owner : m_hwnd, size);
        m_frameSize = size;
        SetWindowPos(m_hwnd, nullptr, corner.x, corner.y, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
        opened();
        SetFocus(firstFocus());
        // The focus is set: the dialog manager is not to set it again.
        return FALSE;
    }
    case WM_WINDOWPOSCHANGING: {
        // The frame has no sizing border: it keeps the size its client area
        // needs. Under wine the window manager's late answer to the window
        // being mapped can bring back the size the window was made at.
        auto &place = *reinterpret_cast<WINDOWPOS *>(lParam);
        if ((place.flags & SWP_NOSIZE) == 0 && m_frameSize.cx > 0) {
            place.cx = m_frameSize.cx;
            place.cy = m_frameSize.cy;
        }
        return FALSE;
    }
    case WM_CLOSE:
        close();
        return TRUE;
    case GetDpiScaledSizeMessage: {
        // The frame the controls need at the new scale, so that the frame
        // the system then suggests holds the client area exactly.
        *reinterpret_cast<SIZE *>(lParam) = frameSize(static_cast<int>(wParam));
        SetWindowLongPtrW(m_hwnd, DWLP_MSGRESULT, TRUE);
        return TRUE;
    }
    case WM_DPICHANGED:
        rescale(LOWORD(wParam), *reinterpret_cast<const RECT *>(lParam));
        return TRUE;
    case WM_DESTROY: {
        destroyControls();
        SetWindowLongPtrW(m_hwnd, DWLP_USER, 0);
        m_hwnd = nullptr;
        return FALSE;
    }
    default:
        return handleMessage(message, wParam, lParam);
    }
}

void DialogBase::rescale(int newDpi, const RECT &suggested)
{
    // The control with the focus is found again among the new ones by its id.
    const HWND focus = GetFocus();
    const bool focusInside = focus != nullptr && (focus == m_hwnd || IsChild(m_hwnd, focus));
    const int focusId = focusInside && focus != m_hwnd ? GetDlgCtrlID(focus) : 0;
    destroyControls();
    m_dpi = newDpi;
    makeControls();
    m_frameSize = {suggested.right - suggested.left, suggested.bottom - suggested.top};
    dpi::moveToSuggested(m_hwnd, suggested);
    if (focusInside) {
        const HWND again = focusId != 0 ? descendantWithId(m_hwnd, focusId) : nullptr;
        SetFocus(again != nullptr ? again : firstFocus());
    }
}
