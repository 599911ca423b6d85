// The main window's messages, each handed to the part of the window that
// deals with it.

#include "game/windowcommands.h"
#include "windows/accessible.h"
#include "windows/formparts.h"
#include "windows/tform1.h"

#include <commctrl.h>

using game::Control;
using game::ControlKind;
using game::Menu;
using namespace formparts;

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
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        form->m_hwnd = nullptr;
        if (form->m_destroyed)
            form->m_destroyed();
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    return form->handleMessage(message, wParam, lParam);
}

LRESULT TForm1::handleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT:
        paintMessage();
        return 0;
    case WM_ERASEBKGND:
        // The paint covers the whole of what it is asked to paint.
        return 1;
    case WM_PRINTCLIENT: {
        RECT client{};
        GetClientRect(m_hwnd, &client);
        paintBoard(reinterpret_cast<HDC>(wParam), client);
        return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_MOUSEMOVE:
        if (mouseMessage(message, lParam))
            return 0;
        break;
    case WM_CAPTURECHANGED:
        if (m_dragFrom)
            endColorDrag(false, {});
        if (m_pressed == game::Move)
            repaint(game::Move);
        m_pressed.reset();
        return 0;
    case WM_SETCURSOR:
        // The code cells and the pointer keep the cursors they have always had.
        if (reinterpret_cast<HWND>(wParam) == m_hwnd && LOWORD(lParam) == HTCLIENT) {
            POINT p{};
            GetCursorPos(&p);
            ScreenToClient(m_hwnd, &p);
            const std::optional<Control> under = controlAt(p, true);
            if (under && under->kind == ControlKind::CodeCell) {
                SetCursor(LoadCursorW(nullptr, IDC_SIZENESW));
                return TRUE;
            }
            if (under && under->kind == ControlKind::Pointer) {
                SetCursor(LoadCursorW(nullptr, IDC_SIZEWE));
                return TRUE;
            }
        }
        break;
    case WM_GETOBJECT:
        return answerTreeGetObject(m_hwnd, wParam, lParam, &TForm1::treeOf);
    case WM_NOTIFY: {
        // The mark cells' hint, while the cell shows.
        auto *tip = reinterpret_cast<NMTTDISPINFOW *>(lParam);
        if (tip->hdr.hwndFrom == m_tooltip && tip->hdr.code == TTN_GETDISPINFOW) {
            const std::optional<Control> cell = controlOfElement(static_cast<long>(tip->hdr.idFrom));
            tip->szText[0] = L'\0';
            tip->lpszText = cell && m_game.isVisible(*cell) ? m_feedbackHint.data() : tip->szText;
            return 0;
        }
        break;
    }
    case PressMessage:
        if (const std::optional<Control> c = controlOfElement(static_cast<long>(wParam)))
            pressControl(*c);
        return 0;
    case ReviewReadyMessage:
        reviewReady(static_cast<unsigned>(wParam));
        return 0;
    case WM_COMMAND: {
        const UINT id = LOWORD(wParam);
        if (lParam == 0 && id >= FirstCommand && id < FirstCommand + game::MenuCount) {
            const auto item = static_cast<Menu>(id - FirstCommand);
            // A disabled item, its shortcut included, does nothing.
            if (m_game.isMenuEnabled(item))
                game::RunMenuCommand(m_game, *this, item);
            return 0;
        }
        break;
    }
    case WM_TIMER:
        switch (wParam) {
        case TimerId:
            TimerTimer();
            break;
        case HiderId:
            HiderTimer();
            break;
        case ShowerId:
            ShowerTimer();
            break;
        case Timer1Id:
            Timer1Timer();
            break;
        case MoveItId:
            MoveItTimer();
            break;
        default:
            break;
        }
        return 0;
    case WM_KEYDOWN:
    case WM_CHAR:
        if (message == WM_KEYDOWN && wParam == VK_ESCAPE && m_dragFrom) {
            endColorDrag(false, {});
            return 0;
        }
        if (boardKey(message, wParam, lParam))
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
        makePictures();
        InvalidateRect(m_hwnd, nullptr, TRUE);
        break;
    case WM_CLOSE:
        if (FormClose())
            DestroyWindow(m_hwnd);
        return 0;
    case WM_QUERYENDSESSION:
        // The session asks before it ends, and may still go on: the options
        // are written, nothing is asked, and the game goes on meanwhile.
        m_game.Ini("write");
        return TRUE;
    case WM_ENDSESSION:
        // The session ends: the program ends as a confirmed exit would, its
        // options written, without the question or the roll.
        if (wParam) {
            m_closing = true;
            m_game.Ini("write");
            m_game.dropGame();
        }
        return 0;
    case WM_DESTROY:
        cancelReview();
        for (UINT_PTR id = TimerId; id <= MoveItId; ++id)
            stopTimer(id);
        if (m_dragImage)
            DestroyWindow(m_dragImage);
        m_dragImage = nullptr;
        break;
    default:
        break;
    }
    return DefWindowProcW(m_hwnd, message, wParam, lParam);
}
