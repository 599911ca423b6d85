#pragma once

#include <QList>
#include <QRect>
#include <QWidget>

// Frames round the cells the keys act on: the focused guess cell and the
// picked palette cell, where the board's geometry puts them. The layer spans
// the board above its decorating bevels and below its cells, so a frame in
// the gap round a cell shows over the bevels' lines. It takes no mouse input
// and no focus.
class FocusFrames : public QWidget
{
    Q_OBJECT

public:
    explicit FocusFrames(QWidget *board);

    // Frames round these cell rectangles, in the board's coordinates.
    void setCells(const QList<QRect> &cells);
    QList<QRect> cells() const { return m_cells; }
    // Where the frame round a cell lies.
    static QRect frameRect(const QRect &cell);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<QRect> m_cells;
};
