// Mouse input on the board: presses, clicks and moves over its controls, the
// mark cells' hints.

#include "windows/formparts.h"
#include "windows/hints.h"
#include "windows/latelibraries.h"
#include "windows/tform1.h"

#include <commctrl.h>
#include <windowsx.h>

using game::Control;
using game::ControlKind;
using namespace formparts;

bool TForm1::mouseMessage(UINT message, LPARAM lParam)
{
    const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    if (m_dragFrom) {
        if (message == WM_MOUSEMOVE)
            dragTo(p);
        else if (message == WM_LBUTTONUP)
            endColorDrag(true, p);
        return true;
    }
    if (m_pressed) {
        // The control a click started on keeps the mouse until the button
        // goes up, and takes the click if it goes up over it.
        const Control pressed = *m_pressed;
        const RECT r = controlRect(pressed);
        const bool over = PtInRect(&r, p) != FALSE;
        if (message == WM_MOUSEMOVE) {
            if (pressed == game::Move) {
                // The submit button looks pressed while the pointer is over it.
                if (over != m_pressedOver)
                    repaint(game::Move);
                m_pressedOver = over;
            } else {
                m_game.a1MouseMove(pressed);
            }
        } else if (message == WM_LBUTTONUP) {
            m_pressed.reset();
            ReleaseCapture();
            if (pressed == game::Move)
                repaint(game::Move);
            if (over && pressed == game::Move)
                MoveClick();
            else if (over)
                m_game.a1Click(pressed);
        }
        return true;
    }
    // A disabled control takes no mouse input, and nothing beneath it does.
    const std::optional<Control> c = controlAt(p, true);
    if (!c)
        return false;
    switch (message) {
    case WM_LBUTTONDOWN:
        if (c->kind == ControlKind::PaletteCell) {
            startColorDrag(*c, p);
            return true;
        }
        if (c->kind == ControlKind::GuessCell || c->kind == ControlKind::Move) {
            m_pressed = c;
            m_pressedOver = true;
            SetCapture(m_hwnd);
            if (*c == game::Move)
                repaint(game::Move);
            return true;
        }
        break;
    case WM_MOUSEMOVE:
        if (c->kind == ControlKind::GuessCell || c->kind == ControlKind::CodeCell)
            m_game.a1MouseMove(*c);
        else if (c->kind == ControlKind::FeedbackCell)
            im121MouseMove(*c);
        return true;
    default:
        break;
    }
    return false;
}

void TForm1::im121MouseMove(Control)
{
    // The mark cells carry a hint; the hint window is made on the first
    // move over one of them, off the way to the first frame.
    if (m_tooltip)
        return;
    const INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES};
    late::InitCommonControlsEx(&controls);
    m_tooltip = createHintWindow(m_hwnd);
    SendMessageW(m_tooltip, TTM_SETMAXTIPWIDTH, 0, 1000);
    for (int r = 1; r <= game::RowCount; ++r) {
        for (int c = 1; c <= game::ColumnCount; ++c) {
            const Control cell = game::FeedbackCell(r, c);
            addHint(m_tooltip, m_hwnd, static_cast<UINT_PTR>(accessibleId(cell)), controlRect(cell));
        }
    }
}

void TForm1::placeHints()
{
    if (!m_tooltip)
        return;
    for (int r = 1; r <= game::RowCount; ++r) {
        for (int c = 1; c <= game::ColumnCount; ++c) {
            const Control cell = game::FeedbackCell(r, c);
            moveHint(m_tooltip, m_hwnd, static_cast<UINT_PTR>(accessibleId(cell)), controlRect(cell));
        }
    }
}
