// The events the window filters and the keys: the board's own events, each
// key turned into the game's board keys, and the cells' events handed on.

#include "app/tform1.h"
#include "game/boardkeys.h"

#include <QKeyEvent>
#include <QTimer>

bool TForm1::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_client ? boardEvent(event) : cellEvent(watched, event))
        return true;
    return QMainWindow::eventFilter(watched, event);
}

bool TForm1::boardEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        return boardKeyPress(static_cast<QKeyEvent *>(event));
    case QEvent::FocusIn:
        // Qt tells assistive technology of the board's focus right after
        // this event; the cell the keys act on is told after that.
        QTimer::singleShot(0, this, [this] { m_announcer.boardFocused(); });
        return false;
    default:
        return false;
    }
}

bool TForm1::boardKeyPress(const QKeyEvent *event)
{
    game::KeyPress press;
    switch (event->key()) {
    case Qt::Key_Left:
        press.named = game::KeyPress::Named::Left;
        break;
    case Qt::Key_Right:
        press.named = game::KeyPress::Named::Right;
        break;
    case Qt::Key_Up:
        press.named = game::KeyPress::Named::Up;
        break;
    case Qt::Key_Down:
        press.named = game::KeyPress::Named::Down;
        break;
    case Qt::Key_Space:
        press.named = game::KeyPress::Named::Space;
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        press.named = game::KeyPress::Named::Enter;
        break;
    default:
        if (const QString text = event->text(); text.size() == 1)
            press.character = text.at(0).unicode();
        break;
    }
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    press.keypad = modifiers.testFlag(Qt::KeypadModifier);
    press.shift = modifiers.testFlag(Qt::ShiftModifier);
    press.control = modifiers.testFlag(Qt::ControlModifier);
    press.alt = modifiers.testFlag(Qt::AltModifier);
    press.meta = modifiers.testFlag(Qt::MetaModifier);
    press.repeat = event->isAutoRepeat();
    const std::optional<game::BoardKey> key = game::BoardKeyOf(press);
    if (!key)
        return false;
    // A box of the window's own keeps the keys off the board, as it keeps the mouse.
    if (!takesInput())
        return true;
    m_game.keyDown(*key);
    return true;
}
