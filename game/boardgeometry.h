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

inline constexpr int TimecounterLeft = 50;
inline constexpr int TimecounterTop = 7;
inline constexpr int TimecounterWidth = 33;
inline constexpr int TimecounterHeight = 13;

inline constexpr int PointsTop = 335;
inline constexpr int PointsHeight = 24;
inline constexpr int PointsPanelWidth = 117;

} // namespace game::layout
