#pragma once

#include "game/boardnames.h"

#include <QAccessibleObject>

class BoardIndex;
namespace game {
class Game;
}

// A group of the board's controls as assistive technology sees it
// (game::BoardGroup): a row of marks, named with the row's counts ("Row 3
// marks: 2 black, 1 white") over the row's five mark cells; the clock bar,
// described by the clock, whose one child is the rows; the rows, over the
// sixty guess cells. Each stands for a plain object the
// window keeps, since the cells themselves lie directly on the client area.
class BoardGroupAccessible : public QAccessibleObject
{
public:
    // `row` is the row of a row's marks, and unused for the other groups.
    BoardGroupAccessible(
        QObject *object, const BoardIndex &index, const game::Game &game, game::BoardGroup group, int row);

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
    // The object of the child at `index`, or null.
    QObject *childObject(int index) const;

    const BoardIndex &m_index;
    const game::Game &m_game;
    game::BoardGroup m_group;
    int m_row;
};
