// Where each of the board's controls lies in the client area, and which
// control is under a point.

#include "game/controlboxes.h"
#include "windows/formparts.h"
#include "windows/tform1.h"

using namespace game::layout;
using game::Control;
using game::ControlKind;
using namespace formparts;

namespace {

RECT rectOf(const Box &b)
{
    return {b.left, b.top, b.left + b.width, b.top + b.height};
}

} // namespace

RECT TForm1::marksRowRect(int row) const
{
    return scaledRect(rectOf(MarksRowBox(row)));
}

RECT TForm1::boardRect(Control c) const
{
    return rectOf(ControlBox(m_game, c));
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
    return scaledRect(rectOf(FrameBox(m_game, cell)));
}
