/*
 * Shows one row of marks as a grouping under the client area, with the row's mark cells looked up
 * in BoardIndex as they are asked for. Child indexes count from 0 and columns from 1, so child and
 * indexOfChild convert in opposite directions and must be changed together.
 */
#include "app/accessibility/marksrowaccessible.h"

#include "app/boardindex.h"
#include "game/boardnames.h"
#include "game/controlboxes.h"
#include "game/game.h"

#include <QWidget>

MarksRowAccessible::MarksRowAccessible(
    QObject *object, const BoardIndex &index, const game::Game &game, int row)
    : QAccessibleObject(object)
    , m_index(index)
    , m_game(game)
    , m_row(row)
{
}

QWindow *MarksRowAccessible::window() const
{
    return m_index.client()->window()->windowHandle();
}

QAccessibleInterface *MarksRowAccessible::parent() const
{
    return QAccessible::queryAccessibleInterface(m_index.client());
}

int MarksRowAccessible::childCount() const
{
    return game::ColumnCount;
}

QAccessibleInterface *MarksRowAccessible::child(int index) const
{
    if (index < 0 || index >= game::ColumnCount)
        return nullptr;
    // Index 0 is column 1, and the last index, ColumnCount - 1, is column ColumnCount.
    return QAccessible::queryAccessibleInterface(m_index.control(game::FeedbackCell(m_row, index + 1)));
}

int MarksRowAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    for (int c = 1; child && c <= game::ColumnCount; ++c) {
        // Column 3 answers 2, the index that child turns back into column 3.
        if (child->object() == m_index.control(game::FeedbackCell(m_row, c)))
            return c - 1;
    }
    return -1;
}

QAccessibleInterface *MarksRowAccessible::childAt(int x, int y) const
{
    for (int i = 0; i < game::ColumnCount; ++i) {
        QAccessibleInterface *iface = child(i);
        // The point and the children's rectangles are both in screen coordinates, so they compare
        // directly.
        if (iface && iface->rect().contains(x, y))
            return iface;
    }
    return nullptr;
}

QRect MarksRowAccessible::rect() const
{
    // Where the core puts the row's marks, on the screen.
    const game::layout::Box b = game::layout::MarksRowBox(m_row);
    return {m_index.client()->mapToGlobal(QPoint(b.left, b.top)), QSize(b.width, b.height)};
}

QAccessible::Role MarksRowAccessible::role() const
{
    return QAccessible::Grouping;
}

QAccessible::State MarksRowAccessible::state() const
{
    QAccessible::State s;
    // The row's object is not a widget, so it counts as hidden when the client area is.
    s.invisible = !m_index.client()->isVisible();
    return s;
}

QString MarksRowAccessible::text(QAccessible::Text t) const
{
    // The name is made from the game at each call, so the counts in it are current.
    if (t == QAccessible::Name)
        return QString::fromStdString(game::marksRowName(m_game, m_row));
    return {};
}
