// What the game tells the window: each call of game::GameView and of the
// flows' timers carried out on the widgets.

#include "app/focusframes.h"
#include "app/formparts.h"
#include "app/panel.h"
#include "app/prompter.h"
#include "app/tform1.h"

#include <QAction>
#include <QLabel>
#include <QTimer>

#include <algorithm>

using game::Control;

void TForm1::setEnabled(Control c, bool enabled)
{
    control(c)->setEnabled(enabled);
}

void TForm1::setVisible(Control c, bool visible)
{
    control(c)->setVisible(visible);
}

void TForm1::setColor(Control c, game::ColorValue color)
{
    // Colour, bevel and symbol exist only on panels; asking m_board.panel for another kind of
    // control is a fault.
    m_board.panel(c)->setColorValue(color);
}

void TForm1::setBevelWidth(Control c, int width)
{
    m_board.panel(c)->setBevelWidth(width);
}

void TForm1::setSymbol(Control c, int symbol)
{
    m_board.panel(c)->setSymbol(symbol);
}

void TForm1::setFramed(Control c, bool)
{
    // The flag is not needed, because the layer reads the framed cells from the game when it
    // paints.
    m_focusFrames->frameChanged(c);
}

void TForm1::setPicture(Control c, game::Mark picture)
{
    // The mark's enum value is the index into m_pictures, so the pictures must be stored in the
    // order of game::Mark.
    m_board.label(c)->setPixmap(m_pictures[static_cast<std::size_t>(picture)]);
}

void TForm1::setTop(Control c, int)
{
    // The new top is not taken from the argument: boxOf gives the whole rectangle, and setHeight
    // works the same way.
    control(c)->setGeometry(boxOf(c));
}

void TForm1::setHeight(Control c, int)
{
    control(c)->setGeometry(boxOf(c));
}

void TForm1::setText(Control c, const std::string &text)
{
    m_board.label(c)->setText(qs(text));
}

void TForm1::setTimerRunning(game::GameTimer t, bool running)
{
    // The game's timers are a subset the window knows under its own enum; the overload below does
    // the work for both.
    setTimerRunning(game::WindowTimerOf(t), running);
}

void TForm1::setTimerRunning(game::WindowTimer t, bool running)
{
    QTimer *timer = m_timers[static_cast<std::size_t>(t)];
    // A running timer is left alone: restarting it would put its next tick off.
    if (!running)
        timer->stop();
    else if (!timer->isActive())
        timer->start();
}

bool TForm1::isTimerRunning(game::WindowTimer t) const
{
    return m_timers[static_cast<std::size_t>(t)]->isActive();
}

void TForm1::tell(const std::string &text)
{
    m_prompter.tell(qs(text));
}

void TForm1::tellBeside(const std::string &text, Control cell)
{
    const QWidget *w = control(cell);
    const QRect frame = frameGeometry();
    // The message goes to the cell's lower right corner, counted from the window frame's corner.
    // With the frame at x 100, the cell at 40 in the client and 24 wide, x is 164.
    const QPoint inClient = w->mapTo(m_client, QPoint(0, 0));
    m_prompter.tell(
        qs(text), QPoint(frame.x() + inClient.x() + w->width(), frame.y() + inClient.y() + w->height()));
}

bool TForm1::ask(const game::Question &question)
{
    return m_prompter.ask(qs(question.text),
        qs(question.caption),
        question.questionIcon ? Prompter::Icon::Question : Prompter::Icon::None);
}

void TForm1::reportError(const std::string &message)
{
    m_prompter.fail(qs(message));
}
