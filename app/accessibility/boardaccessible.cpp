#include "app/accessibility/boardaccessible.h"

#include "app/accessibility/boardroles.h"
#include "app/boardindex.h"
#include "app/panel.h"
#include "game/boardnames.h"
#include "game/game.h"

using game::ControlKind;

BoardAccessible::BoardAccessible(
    QWidget *widget, const BoardIndex &index, const game::Game &game, Press press, game::Control control)
    : QAccessibleWidget(widget)
    , m_index(index)
    , m_game(game)
    , m_press(std::move(press))
    , m_control(control)
{
}

QAccessible::Role BoardAccessible::role() const
{
    return qtRole(game::accessibleRole(m_control));
}

QString BoardAccessible::text(QAccessible::Text t) const
{
    switch (t) {
    case QAccessible::Name:
        return QString::fromStdString(game::controlName(m_game, m_control));
    case QAccessible::Description:
        if (m_control.kind == ControlKind::Cover)
            return m_index.panel(game::Cover)->caption();
        if (m_control.kind == ControlKind::GuessCell && m_game.focusCell() == m_control)
            return QString::fromStdString(game::pickDescription(m_game));
        return QAccessibleWidget::text(t);
    default:
        return QAccessibleWidget::text(t);
    }
}

QAccessible::State BoardAccessible::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    // The board holds the keyboard's focus for its guess cells: the focused
    // one is the cell the keys act on, framed on screen once a board key
    // has been used, and focused before that too.
    const bool guess = m_control.kind == ControlKind::GuessCell;
    s.focusable = guess;
    s.focused = guess && m_game.focusCell() == m_control && m_index.client() && m_index.client()->hasFocus();
    return s;
}

QAccessibleInterface *BoardAccessible::parent() const
{
    // A cell of a group stands in it, not directly on the client area.
    if (const std::optional<game::BoardGroup> group = game::groupOf(m_control))
        return QAccessible::queryAccessibleInterface(m_index.group(*group, m_control.row));
    return QAccessibleWidget::parent();
}

bool BoardAccessible::pressable() const
{
    return game::isPressable(m_control);
}

QStringList BoardAccessible::actionNames() const
{
    if (pressable())
        return {pressAction()};
    return {};
}

void BoardAccessible::doAction(const QString &actionName)
{
    if (actionName == pressAction() && pressable() && m_press)
        m_press(m_control);
}

QStringList BoardAccessible::keyBindingsForAction(const QString &) const
{
    return {};
}
