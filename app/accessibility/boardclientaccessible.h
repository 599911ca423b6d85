#pragma once

#include <QAccessibleWidget>

class BoardIndex;

// The board's client area as assistive technology sees it: its controls, with
// the sixty mark cells gathered into one group per row, so that a row's marks
// read as one phrase and each mark can still be visited on its own, and the
// sixty guess cells into the rows of the clock bar (game::BoardGroup).
class BoardClientAccessible : public QAccessibleWidget
{
public:
    BoardClientAccessible(QWidget *client, const BoardIndex &index);

    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;

private:
    // The client's widgets less the cells of the groups, then the twelve
    // rows of marks and the clock bar.
    QObjectList children() const;

    const BoardIndex &m_index;
};
