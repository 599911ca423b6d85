/*
 * Works out the rectangle, in client-area pixels, of each control and of the two groups of cells.
 * Fixed places come straight from the layout constants, while the cover's height and the tops of
 * the pointer and submit button are read from the game at the moment of the call. Those boxes go
 * stale when the game moves on, so ask again rather than keep them. FrameBox builds on ControlBox
 * and follows it.
 */
#include "game/controlboxes.h"

#include "game/game.h"

#include <algorithm>
#include <cstddef>

namespace game::layout {

Box ControlBox(const Game &game, Control c)
{
    switch (c.kind) {
    case ControlKind::GuessCell:
        return {GuessCellLeft(c.column), GuessCellTop(c.row), CellWidth, CellHeight};
    case ControlKind::CodeCell:
        return {GuessCellLeft(c.column), CodeCellTop, CellWidth, CellHeight};
    // Palette cells count from 1 and the table from 0, so cell 1 reads entry 0.
    case ControlKind::PaletteCell:
        return {PaletteLeft,
            PaletteTops[static_cast<std::size_t>(c.column - 1)],
            CellWidth,
            PaletteCellHeight(c.column)};
    case ControlKind::FeedbackCell:
        return {
            FeedbackLeft(c.column), FeedbackTop(c.row), FeedbackWidth, FeedbackCellHeight(c.row, c.column)};
    case ControlKind::RowLabel:
        return {LabelLeft, LabelTop(c.row), LabelWidth(c.row), LabelHeight};
    case ControlKind::Cover:
        return {CoverLeft, CoverTop, CoverWidth, game.coverHeight()};
    case ControlKind::Pointer:
        return {PointerLeft, game.top(Pointer), PointerWidth, PointerHeight};
    case ControlKind::Move:
        return {MoveLeft, game.top(Move), MoveWidth, MoveHeight};
    case ControlKind::Timecounter:
        return {TimecounterLeft, TimecounterTop, TimecounterWidth, TimecounterHeight};
    // Panel 1 starts at x 0 and panel 3 at twice the panel width.
    case ControlKind::Points:
        if (c.column == 0)
            return {0, PointsTop, ClientWidth, PointsHeight};
        // Each panel its full share of the bar, below the bar's two-pixel top edge.
        return {(c.column - 1) * PointsPanelWidth, PointsTop + 2, PointsPanelWidth, PointsHeight - 2};
    }
    // Reached just for a kind outside the enumeration, since each enumerator returns above.
    return {0, 0, 0, 0};
}

Box MarksRowBox(int row)
{
    constexpr int width = FeedbackLeft(ColumnCount) + FeedbackWidth - FeedbackLeft(1);
    return {FeedbackLeft(1), FeedbackTop(row), width, FeedbackHeight};
}

Box GuessCellsBox()
{
    // Taking the smaller and larger top keeps the box right whether row 1 is the highest or the
    // lowest row.
    constexpr int top = std::min(GuessCellTop(1), GuessCellTop(RowCount));
    constexpr int bottom = std::max(GuessCellTop(1), GuessCellTop(RowCount)) + CellHeight;
    constexpr int left = GuessCellLeft(1);
    return {left, top, GuessCellLeft(ColumnCount) + CellWidth - left, bottom - top};
}

Box GroupBox(BoardGroup group, int row)
{
    return group == BoardGroup::MarksRow ? MarksRowBox(row) : GuessCellsBox();
}

Box FrameBox(const Game &game, Control cell)
{
    return FocusFrameAround(ControlBox(game, cell));
}

} // namespace game::layout
