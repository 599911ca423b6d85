#include "windows/tactivebutton.h"

#include "windows/accessible.h"
#include "windows/dialogparts.h"

#include <windowsx.h>

namespace {

constexpr wchar_t ButtonClass[] = L"ZintaroTActiveButton";
// Posted by assistive technology's press: the click runs later from the
// message loop, so a client waiting for the press is not held up by a
// message box the click opens.
constexpr UINT PressMessage = WM_USER + 1;

void registerClass(WNDPROC proc)
{
    static const bool registered = [proc] {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof wc;
        wc.style = CS_HREDRAW | CS_VREDRAW;
        wc.lpfnWndProc = proc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        // No face of its own: the parent's ground shows through.
        wc.hbrBackground = nullptr;
        wc.lpszClassName = ButtonClass;
        return RegisterClassExW(&wc) != 0;
    }();
    (void)registered;
}

// The button a press or release message is about.
about::MouseButton buttonOf(UINT message)
{
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
        return about::MouseButton::Left;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
        return about::MouseButton::Right;
    default:
        return about::MouseButton::Middle;
    }
}

} // namespace

TActiveButton::TActiveButton(HWND parent, int id, const RECT &place, const std::wstring &caption, HFONT font)
    : m_font(font)
    , m_behaviour(*this)
{
    registerClass(&TActiveButton::windowProc);
    // The font is the one given here: the window is not tied to this object
    // yet when the helper hands it the font.
    m_hwnd
        = makeDialogControl(ButtonClass, caption, WS_TABSTOP | WS_CLIPSIBLINGS, 0, parent, place, font, id);
    SetWindowLongPtrW(m_hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

TActiveButton::~TActiveButton()
{
    if (m_hwnd) {
        SetWindowLongPtrW(m_hwnd, GWLP_USERDATA, 0);
        DestroyWindow(m_hwnd);
    }
}

TActiveButton *TActiveButton::of(HWND hwnd)
{
    wchar_t name[32] = {};
    if (hwnd == nullptr || GetClassNameW(hwnd, name, 32) == 0 || lstrcmpW(name, ButtonClass) != 0) {
        return nullptr;
    }
    return reinterpret_cast<TActiveButton *>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
}

LRESULT CALLBACK TActiveButton::windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto *button = reinterpret_cast<TActiveButton *>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (button == nullptr) {
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    return button->handleMessage(message, wParam, lParam);
}

bool TActiveButton::mouseMessage(UINT message, LPARAM lParam)
{
    switch (message) {
    case WM_MOUSEMOVE:
        mouseMoved(lParam);
        return true;
    case WM_MOUSELEAVE:
        m_tracking = false;
        // While the capture is held, crossings come from the moves.
        if (GetCapture() != m_hwnd) {
            m_behaviour.mouseLeft();
        }
        return true;
    case WM_LBUTTONDOWN:
        SetCapture(m_hwnd);
        [[fallthrough]];
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
        m_behaviour.mousePressed(buttonOf(message));
        return true;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
        released(buttonOf(message), lParam);
        return true;
    default:
        return false;
    }
}

LRESULT TActiveButton::handleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (mouseMessage(message, lParam)) {
        return 0;
    }
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(m_hwnd, &ps);
        paint(dc);
        EndPaint(m_hwnd, &ps);
        return 0;
    }
    case WM_PRINTCLIENT:
        paint(reinterpret_cast<HDC>(wParam));
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_SETFOCUS:
        m_behaviour.focusReceived();
        return 0;
    case WM_KILLFOCUS: {
        // When another window (a message box, say) comes to the front, the
        // button stays its form's focused control and keeps its look.
        const auto next = reinterpret_cast<HWND>(wParam);
        if (next == nullptr || GetAncestor(next, GA_ROOT) != GetAncestor(m_hwnd, GA_ROOT)) {
            return 0;
        }
        m_behaviour.focusLost();
        return 0;
    }
    case WM_GETDLGCODE: {
        // A form's default button takes Enter before the focused control sees it.
        const auto *msg = reinterpret_cast<const MSG *>(lParam);
        if (msg != nullptr && msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN
            && !formHasDefaultButton()) {
            return DLGC_WANTMESSAGE;
        }
        return 0;
    }
    case WM_KEYDOWN:
        m_behaviour.keyPressed(
            wParam == VK_RETURN ? about::ActiveButton::EnterKey : static_cast<int>(wParam));
        return 0;
    case WM_SETFONT:
        m_font = reinterpret_cast<HFONT>(wParam);
        if (LOWORD(lParam) != 0) {
            InvalidateRect(m_hwnd, nullptr, TRUE);
        }
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(m_font);
    case WM_SETTEXT:
    case WM_ENABLE: {
        const LRESULT result = DefWindowProcW(m_hwnd, message, wParam, lParam);
        InvalidateRect(m_hwnd, nullptr, TRUE);
        return result;
    }
    case WM_GETOBJECT: {
        AccessibleExtras extras;
        extras.press = [](HWND button) { PostMessageW(button, PressMessage, 0, 0); };
        return answerGetObject(m_hwnd, wParam, lParam, extras);
    }
    case PressMessage:
        // A button disabled since the press was asked for stays unpressed.
        if (IsWindowEnabled(m_hwnd)) {
            m_behaviour.Click();
        }
        return 0;
    case WM_NCDESTROY:
        m_hwnd = nullptr;
        break;
    default:
        break;
    }
    return DefWindowProcW(m_hwnd, message, wParam, lParam);
}

void TActiveButton::mouseMoved(LPARAM lParam)
{
    if (!m_tracking) {
        TRACKMOUSEEVENT track{};
        track.cbSize = sizeof track;
        track.dwFlags = TME_LEAVE;
        track.hwndTrack = m_hwnd;
        m_tracking = TrackMouseEvent(&track) != FALSE;
    }
    POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    RECT client{};
    GetClientRect(m_hwnd, &client);
    const bool over = PtInRect(&client, at) != FALSE;
    ClientToScreen(m_hwnd, &at);
    m_behaviour.mouseMoved({at.x, at.y}, over);
}

void TActiveButton::released(about::MouseButton button, LPARAM lParam)
{
    const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    RECT client{};
    GetClientRect(m_hwnd, &client);
    const bool over = PtInRect(&client, at) != FALSE;
    // The capture goes before the click runs: a click may open a message box
    // with a loop of its own.
    const bool held = GetCapture() == m_hwnd;
    if (button == about::MouseButton::Left && held) {
        ReleaseCapture();
    }
    const HWND self = m_hwnd;
    m_behaviour.mouseReleased(button, over);
    // The click may have closed the form and this button with it.
    if (!IsWindow(self) || of(self) != this) {
        return;
    }
    if (button == about::MouseButton::Left && held && !over) {
        m_behaviour.mouseLeft();
    }
}

void TActiveButton::paint(HDC dc)
{
    RECT area{};
    GetClientRect(m_hwnd, &area);

    // The page's ground, then the rings of the bevel, lit from the top left.
    FillRect(dc, &area, GetSysColorBrush(COLOR_BTNFACE));

    if (m_behaviour.bevelOuter() != about::PanelBevel::None) {
        const bool raised = m_behaviour.bevelOuter() == about::PanelBevel::Raised;
        const HBRUSH light = GetSysColorBrush(COLOR_3DHILIGHT);
        const HBRUSH dark = GetSysColorBrush(COLOR_3DSHADOW);
        const HBRUSH topLeft = raised ? light : dark;
        const HBRUSH bottomRight = raised ? dark : light;
        for (int ring = 0;
             ring < m_behaviour.bevelWidth() && area.right - area.left > 1 && area.bottom - area.top > 1;
             ++ring) {
            const RECT top{area.left, area.top, area.right - 1, area.top + 1};
            const RECT left{area.left, area.top, area.left + 1, area.bottom - 1};
            const RECT right{area.right - 1, area.top, area.right, area.bottom};
            const RECT bottom{area.left, area.bottom - 1, area.right, area.bottom};
            FillRect(dc, &top, topLeft);
            FillRect(dc, &left, topLeft);
            FillRect(dc, &right, bottomRight);
            FillRect(dc, &bottom, bottomRight);
            InflateRect(&area, -1, -1);
        }
    }

    const int length = GetWindowTextLengthW(m_hwnd);
    std::wstring caption(static_cast<std::size_t>(length) + 1, L'\0');
    GetWindowTextW(m_hwnd, caption.data(), length + 1);
    caption.resize(static_cast<std::size_t>(length));
    const HGDIOBJ oldFont = SelectObject(dc, m_font != nullptr ? m_font : GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(IsWindowEnabled(m_hwnd) ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    // Centred both ways, wrapped at the width.
    RECT measured = area;
    DrawTextW(dc, caption.c_str(), length, &measured, DT_CENTER | DT_WORDBREAK | DT_CALCRECT);
    RECT text = area;
    text.top += ((area.bottom - area.top) - (measured.bottom - measured.top)) / 2;
    DrawTextW(dc, caption.c_str(), length, &text, DT_CENTER | DT_WORDBREAK);
    SelectObject(dc, oldFont);
}

bool TActiveButton::canTakeFocus() const
{
    // IsWindowVisible looks at every parent; enabled has to be asked of each.
    if (!IsWindowVisible(m_hwnd)) {
        return false;
    }
    for (HWND w = m_hwnd; w != nullptr; w = GetParent(w)) {
        if (!IsWindowEnabled(w)) {
            return false;
        }
        if ((GetWindowLongPtrW(w, GWL_STYLE) & WS_CHILD) == 0) {
            break;
        }
    }
    return true;
}

void TActiveButton::takeFocus()
{
    SetFocus(m_hwnd);
}

bool TActiveButton::formHasDefaultButton() const
{
    const HWND form = GetAncestor(m_hwnd, GA_ROOT);
    const LRESULT id = SendMessageW(form, DM_GETDEFID, 0, 0);
    if (HIWORD(id) != DC_HASDEFID) {
        return false;
    }
    const HWND button = GetDlgItem(form, LOWORD(id));
    return button != nullptr && IsWindowVisible(button);
}
