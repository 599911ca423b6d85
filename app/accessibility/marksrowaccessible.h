#pragma once

#include <QAccessibleObject>

class BoardIndex;
namespace game {
class Game;
}

// One row of marks as a group: named with the row's counts ("Row 3 marks:
// 2 black, 1 white"), with the row's five mark cells as its children. It stands
// for a plain object the window keeps per row, since the mark cells themselves
// lie directly on the client area.
class MarksRowAccessible : public QAccessibleObject
{
public:
    MarksRowAccessible(QObject *object, const BoardIndex &index, const game::Game &game, int row);

    QWindow *window() const override;
    QAccessibleInterface *parent() const override;
    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    QString text(QAccessible::Text t) const override;

private:
    const BoardIndex &m_index;
    const game::Game &m_game;
    int m_row;
};
