// What the game tells the window, shown: repaints, moves, the menu's states,
// the timers and the boxes.

#include "game/boardgeometry.h"
#include "windows/formparts.h"
#include "windows/prompter.h"
#include "windows/tform1.h"

#include <oleacc.h>

using game::Control;
using namespace formparts;

// game::GameView -----------------------------------------------------------

void TForm1::setEnabled(Control c, bool)
{
    // Only the submit button looks disabled; the others only stop taking the mouse.
    if (c == game::Move)
        repaint(c);
    notify(EVENT_OBJECT_STATECHANGE, c);
}

void TForm1::setVisible(Control c, bool visible)
{
    repaint(c);
    notify(visible ? EVENT_OBJECT_SHOW : EVENT_OBJECT_HIDE, c);
}

void TForm1::setColor(Control c, game::ColorValue)
{
    repaint(c);
}

void TForm1::setBevelWidth(Control c, int)
{
    repaint(c);
}

void TForm1::repaint(Control c)
{
    // Until the window first shows, its first paint draws everything anyway.
    if (!m_shown)
        return;
    const RECT r = controlRect(c);
    InvalidateRect(m_hwnd, &r, FALSE);
}

void TForm1::moved(Control c)
{
    // Where it was shows the board again, and it shows where it is now.
    RECT &before = m_painted[c];
    const RECT now = controlRect(c);
    if (m_shown) {
        InvalidateRect(m_hwnd, &before, FALSE);
        InvalidateRect(m_hwnd, &now, FALSE);
    }
    before = now;
    notify(EVENT_OBJECT_LOCATIONCHANGE, c);
}

void TForm1::setSymbol(Control c, int)
{
    repaint(c);
}

void TForm1::setFramed(Control c, bool)
{
    // The painter asks the game which cells are framed.
    const RECT f = frameRect(c);
    if (m_shown)
        InvalidateRect(m_hwnd, &f, FALSE);
}

void TForm1::setPicture(Control c, game::Mark)
{
    repaint(c);
}

void TForm1::setTop(Control c, int)
{
    moved(c);
}

void TForm1::setHeight(Control c, int)
{
    moved(c);
}

void TForm1::setText(Control c, const std::string &)
{
    repaint(c);
}

void TForm1::setTimerRunning(game::GameTimer t, bool running)
{
    setTimerRunning(game::WindowTimerOf(t), running);
}

void TForm1::tell(const std::string &text)
{
    m_prompter.tell(text);
}

void TForm1::tellBeside(const std::string &text, Control cell)
{
    // The box's corner at the cell's bottom-right corner, reckoned from the
    // window's outer top-left as the game has always placed it.
    RECT frame{};
    GetWindowRect(m_hwnd, &frame);
    const RECT r = boardRect(cell);
    m_prompter.tell(text, POINT{frame.left + scaled(r.right), frame.top + scaled(r.bottom)});
}

bool TForm1::ask(const game::Question &question)
{
    return m_prompter.ask(question.text,
        question.caption,
        question.questionIcon ? Prompter::Icon::Question : Prompter::Icon::None);
}

void TForm1::reportError(const std::string &message)
{
    m_prompter.fail(message);
}
