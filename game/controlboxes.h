#pragma once

#include "game/boardgeometry.h"
#include "game/boardnames.h"
#include "game/controls.h"

namespace game {

class Game;

namespace layout {

// Where a control lies in the client area, in the board's own pixels, for
// every front end to build, paint and hit-test the board from: the pointer,
// the submit button and the cover where the game has them now; a status
// panel on the status bar; the status bar itself as its panel 0.
Box ControlBox(const Game &game, Control control);

// Where a row of marks lies: the five mark cells of the row and the gaps
// between them.
Box MarksRowBox(int row);

// Where the sixty guess cells lie, all twelve rows: the box of the clock bar
// and of the rows it holds.
Box GuessCellsBox();

// Where a group of the board's cells lies for assistive technology: a row's
// marks (`row`, unused for the others) where its marks lie, the clock bar and
// its rows where the guess cells do.
Box GroupBox(BoardGroup group, int row);

// Where the keyboard frame round a framed cell lies.
Box FrameBox(const Game &game, Control cell);

// Whether a point of the client area lies in the box.
constexpr bool Contains(const Box &box, int x, int y)
{
    return x >= box.left && x < box.left + box.width && y >= box.top && y < box.top + box.height;
}

} // namespace layout
} // namespace game
