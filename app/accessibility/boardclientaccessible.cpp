#include "app/accessibility/boardclientaccessible.h"

#include "app/boardindex.h"
#include "app/focusframes.h"

#include <QWidget>

BoardClientAccessible::BoardClientAccessible(QWidget *client, const BoardIndex &index)
    : QAccessibleWidget(client, QAccessible::Client)
    , m_index(index)
{
}

QObjectList BoardClientAccessible::children() const
{
    QObjectList list;
    for (QObject *o : widget()->children()) {
        auto *w = qobject_cast<QWidget *>(o);
        // The focus frames only draw; the cell they frame is what has the focus.
        if (!w || w->isWindow() || qobject_cast<FocusFrames *>(w))
            continue;
        // The cells of a group stand in the group.
        const std::optional<game::Control> c = m_index.controlOf(w);
        if (c && game::groupOf(*c))
            continue;
        list << w;
    }
    for (int r = 1; r <= game::RowCount; ++r)
        list << m_index.marksRow(r);
    list << m_index.clockBar();
    return list;
}
int BoardClientAccessible::childCount() const
{
    return static_cast<int>(children().size());
}

QAccessibleInterface *BoardClientAccessible::child(int index) const
{
    const QObjectList list = children();
    if (index < 0 || index >= list.size())
        return nullptr;
    return QAccessible::queryAccessibleInterface(list.at(index));
}

int BoardClientAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    if (!child)
        return -1;
    return static_cast<int>(children().indexOf(child->object()));
}

QAccessibleInterface *BoardClientAccessible::childAt(int x, int y) const
{
    // The last child lies on top; the groups come after the widgets and so
    // win over the bevels beneath the marks.
    const QObjectList list = children();
    for (auto it = list.crbegin(); it != list.crend(); ++it) {
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(*it);
        if (iface && !iface->state().invisible && iface->rect().contains(x, y))
            return iface;
    }
    return nullptr;
}
