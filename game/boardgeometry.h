#pragma once

// Where everything stands on the board, in pixels inside the window's client
// area (below the menu bar). Row 1 is the bottom row, column 1 the left one.
// The rules use the cell tops to move the pointer and the submit button; the
// window builds its controls from the same figures.

namespace game::layout {

inline constexpr int ClientWidth = 366;
inline constexpr int ClientHeight = 359;

inline constexpr int CellWidth = 26;
inline constexpr int CellHeight = 17;

struct Box
{
    int left;
    int top;
    int width;
    int height;
};

// The sunken frames around the board, the marks, the row numbers, the
// palette and the submit button's column, in the order they are laid down
// (under everything else); then the thin lines between the rows of marks.
inline constexpr Box BevelBoxes[]
    = {{116, 31, 170, 297}, {26, 31, 89, 297}, {2, 31, 23, 297}, {326, 23, 33, 306}, {288, 23, 35, 306}};
inline constexpr int SeparatorTops[] = {59, 83, 107, 131, 155, 179, 203, 227, 251, 275, 299};
inline constexpr int SeparatorLeft = 32;
inline constexpr int SeparatorWidth = 70;
inline constexpr int SeparatorHeight = 8;

// The frame round the cell the keys act on and round the picked palette
// cell: this wide, this far off the cell, so it lies in the gap between the
// cells, over the bevels' lines and clear of every cell's colour and bevel.
// It is drawn in the theme's text colour, which stands out from the window's.
inline constexpr int FocusFrameWidth = 2;
inline constexpr int FocusFrameGap = 1;
constexpr Box FocusFrameAround(Box cell)
{
    constexpr int out = FocusFrameGap + FocusFrameWidth;
    return {cell.left - out, cell.top - out, cell.width + 2 * out, cell.height + 2 * out};
}

constexpr int GuessCellLeft(int column)
{
    return 124 + 32 * (column - 1);
}
constexpr int GuessCellTop(int row)
{
    return 303 - 24 * (row - 1);
}

inline constexpr int CodeCellTop = 7;

inline constexpr int CoverLeft = 116;
inline constexpr int CoverTop = -1;
inline constexpr int CoverWidth = 169;
// The cover is closed when its bottom edge reaches the bottom of the code cells.
inline constexpr int CoverClosedBottom = CodeCellTop + CellHeight;
inline constexpr int CoverClosedHeight = CoverClosedBottom - CoverTop;

inline constexpr int PaletteLeft = 330;
inline constexpr int PaletteTops[] = {39, 63, 87, 111, 135, 159, 184, 207, 231, 255, 279, 303};
// The seventh palette cell is a pixel shorter than the others, as it was laid out.
constexpr int PaletteCellHeight(int index)
{
    return index == 7 ? CellHeight - 1 : CellHeight;
}

constexpr int FeedbackLeft(int column)
{
    return 30 + 16 * (column - 1);
}
constexpr int FeedbackTop(int row)
{
    return 306 - 24 * (row - 1);
}
inline constexpr int FeedbackWidth = 12;
inline constexpr int FeedbackHeight = 11;
// One mark of row 4 is a pixel shorter than the others, as it was laid out.
constexpr int FeedbackCellHeight(int row, int column)
{
    return row == 4 && column == 3 ? FeedbackHeight - 1 : FeedbackHeight;
}

inline constexpr int LabelLeft = 8;
constexpr int LabelTop(int row)
{
    return 304 - 24 * (row - 1);
}
constexpr int LabelWidth(int row)
{
    return row < 10 ? 6 : 12;
}
inline constexpr int LabelHeight = 13;

inline constexpr int PointerLeft = 4;
inline constexpr int PointerWidth = 19;
inline constexpr int PointerHeight = 14;
// The pointer stands one pixel below the top of its row's cells.
constexpr int PointerTop(int row)
{
    return GuessCellTop(row) + 1;
}

inline constexpr int MoveLeft = 293;
inline constexpr int MoveWidth = 25;
inline constexpr int MoveHeight = 20;
// The tick glyph on the submit button, at 96 dpi.
inline constexpr int MoveGlyphWidth = 16;
inline constexpr int MoveGlyphHeight = 14;

inline constexpr int TimecounterLeft = 50;
inline constexpr int TimecounterTop = 7;
inline constexpr int TimecounterWidth = 33;
inline constexpr int TimecounterHeight = 13;

inline constexpr int PointsTop = 335;
inline constexpr int PointsHeight = 24;
inline constexpr int PointsPanelWidth = 117;

} // namespace game::layout
