/*
 * Answers assistive technology's questions about a group of board controls, working out each
 * answer as it is asked. The shape of the tree comes from the core's groupOf, groupsIn and
 * groupCells, the place from its layout boxes and the words from the game; BoardIndex turns the
 * groups and cells into objects, and Qt finds their interfaces. The index and the game are held by
 * reference, so both must outlive this interface.
 */
#include "app/accessibility/boardgroupaccessible.h"

#include "app/accessibility/boardroles.h"
#include "app/boardindex.h"
#include "game/controlboxes.h"
#include "game/game.h"

#include <QWidget>

using game::BoardGroup;

BoardGroupAccessible::BoardGroupAccessible(
    QObject *object, const BoardIndex &index, const game::Game &game, BoardGroup group, int row)
    : QAccessibleObject(object)
    , m_index(index)
    , m_game(game)
    , m_group(group)
    , m_row(row)
{
}

QWindow *BoardGroupAccessible::window() const
{
    return m_index.client()->window()->windowHandle();
}

QAccessibleInterface *BoardGroupAccessible::parent() const
{
    // The 0 stands in for a row: BoardIndex::group reads the row only for a MarksRow, so a holder
    // must not be one.
    if (const std::optional<BoardGroup> holder = game::groupOf(m_group))
        return QAccessible::queryAccessibleInterface(m_index.group(*holder, 0));
    return QAccessible::queryAccessibleInterface(m_index.client());
}

int BoardGroupAccessible::childCount() const
{
    return static_cast<int>(game::groupsIn(m_group).size() + game::groupCells(m_group, m_row).size());
}

QObject *BoardGroupAccessible::childObject(int index) const
{
    if (index < 0 || index >= childCount())
        return nullptr;
    // The groups it holds first, then its cells.
    const std::vector<BoardGroup> groups = game::groupsIn(m_group);
    const auto at = static_cast<std::size_t>(index);
    if (at < groups.size())
        return m_index.group(groups[at], 0);
    // The held groups take the first indexes, so they are subtracted here: with one group held,
    // index 1 is cell 0.
    return m_index.control(game::groupCells(m_group, m_row)[at - groups.size()]);
}

QAccessibleInterface *BoardGroupAccessible::child(int index) const
{
    QObject *o = childObject(index);
    return o ? QAccessible::queryAccessibleInterface(o) : nullptr;
}

int BoardGroupAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    for (int i = 0; child && i < childCount(); ++i) {
        // Children are matched by the object behind them, not by interface address. A null child
        // ends the loop at once and gives -1.
        if (child->object() == childObject(i))
            return i;
    }
    return -1;
}

QAccessibleInterface *BoardGroupAccessible::childAt(int x, int y) const
{
    for (int i = 0; i < childCount(); ++i) {
        QAccessibleInterface *iface = child(i);
        if (iface && iface->rect().contains(x, y))
            return iface;
    }
    return nullptr;
}

QRect BoardGroupAccessible::rect() const
{
    // Where the core puts the group, on the screen.
    const game::layout::Box b = game::layout::GroupBox(m_group, m_row);
    // Only the corner needs mapping from the client area to the screen.
    return {m_index.client()->mapToGlobal(QPoint(b.left, b.top)), QSize(b.width, b.height)};
}

QAccessible::Role BoardGroupAccessible::role() const
{
    return qtRole(game::accessibleRole(m_group));
}

QAccessible::State BoardGroupAccessible::state() const
{
    QAccessible::State s;
    // The object behind a group is no widget and has no visibility of its own, so the client
    // area's is used.
    s.invisible = !m_index.client()->isVisible();
    return s;
}

QString BoardGroupAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Name)
        return QString::fromStdString(game::groupName(m_game, m_group, m_row));
    if (t == QAccessible::Description)
        return QString::fromStdString(game::groupDescription(m_game, m_group));
    return {};
}
