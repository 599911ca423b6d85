// Where each of the board's controls lies in the client area, and which
// control is under a point.

#include "game/boardgeometry.h"
#include "windows/formparts.h"
#include "windows/tform1.h"

using namespace game::layout;
using game::Control;
using game::ControlKind;
using namespace formparts;

namespace {

constexpr int MarksRowWidth = 16 * (game::ColumnCount - 1) + FeedbackWidth;

} // namespace

RECT TForm1::marksRowBoardRect(int row)
{
    return {FeedbackLeft(1),
        FeedbackTop(row),
        FeedbackLeft(1) + MarksRowWidth,
        FeedbackTop(row) + FeedbackHeight};
}

RECT TForm1::marksRowRect(int row) const
{
    return scaledRect(marksRowBoardRect(row));
}

RECT TForm1::boardRect(Control c) const
{
    int left = 0;
    int top = 0;
    int width = CellWidth;
    int height = CellHeight;
    switch (c.kind) {
    case ControlKind::GuessCell:
        left = GuessCellLeft(c.column);
        top = GuessCellTop(c.row);
        break;
    case ControlKind::CodeCell:
        left = GuessCellLeft(c.column);
        top = CodeCellTop;
        break;
    case ControlKind::PaletteCell:
        left = PaletteLeft;
        top = PaletteTops[at(c.column)];
        height = PaletteCellHeight(c.column);
        break;
    case ControlKind::FeedbackCell:
        left = FeedbackLeft(c.column);
        top = FeedbackTop(c.row);
        width = FeedbackWidth;
        height = FeedbackCellHeight(c.row, c.column);
        break;
    case ControlKind::RowLabel:
        left = LabelLeft;
        top = LabelTop(c.row);
        width = LabelWidth(c.row);
        height = LabelHeight;
        break;
    case ControlKind::Cover:
        left = CoverLeft;
        top = CoverTop;
        width = CoverWidth;
        height = m_game.coverHeight();
        break;
    case ControlKind::Pointer:
        left = PointerLeft;
        top = m_game.top(game::Pointer);
        width = PointerWidth;
        height = PointerHeight;
        break;
    case ControlKind::Move:
        left = MoveLeft;
        top = m_game.top(game::Move);
        width = MoveWidth;
        height = MoveHeight;
        break;
    case ControlKind::Timecounter:
        left = TimecounterLeft;
        top = TimecounterTop;
        width = TimecounterWidth;
        height = TimecounterHeight;
        break;
    case ControlKind::Points:
        if (c.column == 0) {
            top = PointsTop;
            width = ClientWidth;
            height = PointsHeight;
        } else {
            // On the status bar, each panel two pixels narrower than its share.
            left = (c.column - 1) * PointsPanelWidth;
            top = PointsTop + 2;
            width = PointsPanelWidth - 2;
            height = PointsHeight - 2;
        }
        break;
    }
    return {left, top, left + width, top + height};
}

RECT TForm1::controlRect(Control c) const
{
    return scaledRect(boardRect(c));
}

std::optional<Control> TForm1::controlAt(POINT inClient) const
{
    return controlAt(inClient, false);
}

std::optional<Control> TForm1::controlAt(POINT p, bool enabledOnly) const
{
    const auto shownAt = [&](Control c) {
        const RECT r = controlRect(c);
        return PtInRect(&r, p) && m_game.isVisible(c);
    };
    // From the top down: what lies above takes the point, the cells in a
    // row's marks and the panels on the status bar above their ground.
    for (long id = elements().topCount; id >= 1; --id) {
        std::optional<Control> found;
        if (const int row = marksRowOfElement(id)) {
            for (int column = game::ColumnCount; column >= 1 && !found; --column) {
                if (shownAt(game::FeedbackCell(row, column)))
                    found = game::FeedbackCell(row, column);
            }
        } else if (const Control c = *controlOfElement(id); c == game::StatusPanel(0)) {
            for (int panel = 3; panel >= 0 && !found; --panel) {
                if (shownAt(game::StatusPanel(panel)))
                    found = game::StatusPanel(panel);
            }
        } else if (shownAt(c)) {
            found = c;
        }
        if (found)
            return enabledOnly && !m_game.isEnabled(*found) ? std::nullopt : found;
    }
    return std::nullopt;
}

RECT TForm1::frameRect(Control cell) const
{
    const RECT r = boardRect(cell);
    const Box f = FocusFrameAround({r.left, r.top, r.right - r.left, r.bottom - r.top});
    return {scaled(f.left), scaled(f.top), scaled(f.left + f.width), scaled(f.top + f.height)};
}
