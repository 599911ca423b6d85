#pragma once

#include "game/controls.h"

#include <QList>
#include <QRect>
#include <QWidget>

namespace game {
class Game;
} // namespace game

// Frames round the cells the game frames (the focus cell of keyboard play
// and the picked palette cell), where the board's geometry puts them. The
// layer keeps no list of its own: it paints what the game says is framed.
// It spans the board above its decorating bevels and below its cells, so a
// frame in the gap round a cell shows over the bevels' lines. It takes no
// mouse input and no focus.
class FocusFrames : public QWidget
{
    Q_OBJECT

public:
    FocusFrames(QWidget *board, const game::Game &game);

    // The game framed or unframed this cell: its frame's place is painted anew.
    void frameChanged(game::Control cell);
    // The rectangles of the framed cells, in the board's coordinates.
    QList<QRect> cells() const;
    // Where the frame round a cell lies.
    static QRect frameRect(const QRect &cell);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const game::Game &m_game;
};
