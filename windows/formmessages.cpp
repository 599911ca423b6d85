// The main window's messages, each handed to the part of the window that
// deals with it.

#include "game/windowcommands.h"
#include "game/windowtimers.h"
#include "windows/accessible.h"
#include "windows/formparts.h"
#include "windows/tform1.h"

#include <commctrl.h>

using game::Control;
using game::ControlKind;
using game::Menu;
using namespace formparts;

// Ties the window to its object: WM_NCCREATE brings the pointer given at creation, which is kept
// in the window's user data for every later message. Messages that come before it, as
// WM_GETMINMAXINFO does, find no object and get the default answer.
LRESULT CALLBACK TForm1::formProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto *create = reinterpret_cast<CREATESTRUCTW *>(lParam);
        auto *form = static_cast<TForm1 *>(create->lpCreateParams);
        form->m_hwnd = hwnd;
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
    }
    auto *form = reinterpret_cast<TForm1 *>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (!form)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    // The last message a window gets. The object is untied before m_destroyed runs, so the
    // callback finds m_hwnd null, and the default procedure is given the hwnd parameter instead.
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        form->m_hwnd = nullptr;
        if (form->m_destroyed)
            form->m_destroyed();
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    return form->handleMessage(message, wParam, lParam);
}

// A case that returns has answered the message; one that breaks leaves it to the default procedure
// as well.
LRESULT TForm1::handleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT:
        paintMessage();
        return 0;
    case WM_ERASEBKGND:
        // The paint covers the whole of what it is asked to paint.
        return 1;
    case WM_PRINTCLIENT:
        printClient(reinterpret_cast<HDC>(wParam));
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_MOUSEMOVE:
        if (mouseMessage(message, lParam))
            return 0;
        break;
    case WM_CAPTURECHANGED:
        captureLost();
        return 0;
    case WM_SETCURSOR:
        if (setBoardCursor(reinterpret_cast<HWND>(wParam), LOWORD(lParam)))
            return TRUE;
        break;
    case WM_GETOBJECT:
        return answerTreeGetObject(m_hwnd, wParam, lParam, &TForm1::treeOf);
    case WM_NOTIFY:
        if (hintText(reinterpret_cast<NMHDR *>(lParam)))
            return 0;
        break;
    case PressMessage:
        if (const std::optional<Control> c = controlOfElement(static_cast<long>(wParam)))
            m_flows.pressControl(*c);
        return 0;
    case ReviewReadyMessage:
        m_flows.reviewReady(static_cast<unsigned>(wParam));
        return 0;
    case WM_COMMAND:
        if (menuCommand(wParam, lParam))
            return 0;
        break;
    case WM_TIMER:
        // Timer ids lie in one run from TimerId to MoveItId, in the order of game::WindowTimer, so
        // the difference is the timer itself. Other ids are ignored.
        if (wParam >= TimerId && wParam <= MoveItId)
            m_flows.timerTick(static_cast<game::WindowTimer>(wParam - TimerId));
        return 0;
    case WM_KEYDOWN:
    case WM_CHAR:
        if (keyMessage(message, wParam, lParam))
            return 0;
        break;
    case WM_GETMINMAXINFO:
        // The rolls take the window down to nothing.
        reinterpret_cast<MINMAXINFO *>(lParam)->ptMinTrackSize = {0, 0};
        return 0;
    case WM_DPICHANGED:
        dpiChanged(HIWORD(wParam), *reinterpret_cast<const RECT *>(lParam));
        return 0;
    case WM_SYSCOLORCHANGE:
        coloursChanged();
        break;
    case WM_CLOSE:
        // The window is destroyed only if the game agrees; otherwise the message ends here and the
        // window stays.
        if (m_flows.FormClose())
            DestroyWindow(m_hwnd);
        return 0;
    case WM_QUERYENDSESSION:
    case WM_ENDSESSION:
        return sessionMessage(message, wParam);
    case WM_DESTROY:
        destroying();
        break;
    default:
        break;
    }
    return DefWindowProcW(m_hwnd, message, wParam, lParam);
}

void TForm1::coloursChanged()
{
    // The pictures are made anew before the repaint is asked for, so the next paint finds them in
    // the new colours.
    makePictures();
    InvalidateRect(m_hwnd, nullptr, TRUE);
}

LRESULT TForm1::sessionMessage(UINT message, WPARAM wParam)
{
    // Asked before the session ends, the program lets it end; the session
    // may still go on, and the game with it.
    if (message == WM_QUERYENDSESSION) {
        m_flows.sessionEnding();
        return TRUE;
    }
    // wParam is zero when the session goes on after all; then there is nothing to end.
    if (wParam)
        m_flows.sessionEnded();
    return 0;
}

void TForm1::printClient(HDC dc)
{
    RECT client{};
    GetClientRect(m_hwnd, &client);
    paintBoard(dc, client);
}

// Windows also sends this when the window gives up the capture itself, so both the drag and the
// pressed control may already be gone. The repaint only marks the area; the painting comes later,
// when m_pressed is empty.
void TForm1::captureLost()
{
    if (m_dragFrom)
        endColorDrag(false, {});
    if (m_pressed == game::Move)
        repaint(game::Move);
    m_pressed.reset();
}

// True keeps the cursor set here; false lets the default procedure choose one.
bool TForm1::setBoardCursor(HWND over, UINT hitTest)
{
    // The code cells and the pointer keep the cursors they have always had.
    if (over != m_hwnd || hitTest != HTCLIENT)
        return false;
    // The message carries no position, so the pointer's place is fetched in screen coordinates and
    // converted to the client area's.
    POINT p{};
    GetCursorPos(&p);
    ScreenToClient(m_hwnd, &p);
    const std::optional<Control> under = controlAt(p, true);
    if (under && under->kind == ControlKind::CodeCell) {
        SetCursor(LoadCursorW(nullptr, IDC_SIZENESW));
        return true;
    }
    if (under && under->kind == ControlKind::Pointer) {
        SetCursor(LoadCursorW(nullptr, IDC_SIZEWE));
        return true;
    }
    return false;
}

bool TForm1::hintText(NMHDR *header)
{
    // The mark cells' hint, while the cell shows.
    if (header->hwndFrom != m_tooltip || header->code != TTN_GETDISPINFOW)
        return false;
    auto *tip = reinterpret_cast<NMTTDISPINFOW *>(header);
    const std::optional<Control> cell = controlOfElement(static_cast<long>(tip->hdr.idFrom));
    tip->szText[0] = L'\0';
    // An empty text keeps the tip from appearing, which is the answer for a hidden cell or an id
    // that is no control.
    tip->lpszText = cell && m_game.isVisible(*cell) ? m_feedbackHint.data() : tip->szText;
    return true;
}

bool TForm1::menuCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    // A nonzero lParam is a control's notification; menu items and shortcuts both have 0 there.
    // The range check must come before the cast, so that only ids belonging to items become a
    // Menu.
    if (lParam != 0 || id < FirstCommand || id >= FirstCommand + game::MenuCount)
        return false;
    const auto item = static_cast<Menu>(id - FirstCommand);
    // A disabled item, its shortcut included, does nothing.
    if (m_game.isMenuEnabled(item))
        game::RunMenuCommand(m_game, m_flows, item);
    return true;
}

bool TForm1::keyMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Esc ends a drag under way and goes no further; without a drag it is handled like other keys.
    if (message == WM_KEYDOWN && wParam == VK_ESCAPE && m_dragFrom) {
        endColorDrag(false, {});
        return true;
    }
    return boardKey(message, wParam, lParam);
}

// Runs at WM_DESTROY, while m_hwnd is still set, as WM_NCDESTROY clears it later. The review and
// the timers are stopped here so that they do not go on without the window.
void TForm1::destroying()
{
    m_flows.cancelReview();
    for (const game::TimerSpec &spec : game::WindowTimers)
        setTimerRunning(spec.timer, false);
    if (m_dragImage)
        DestroyWindow(m_dragImage);
    m_dragImage = nullptr;
}
