// Where each of the board's controls lies in the client area, and which
// control is under a point.

#include "game/controlboxes.h"
#include "windows/formparts.h"
#include "windows/tform1.h"

#include <algorithm>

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

RECT TForm1::groupRect(game::BoardGroup group, int row) const
{
    return scaledRect(rectOf(GroupBox(group, row)));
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
    // From the top down: what lies above takes the point, the cells the
    // clock bar and a row's marks hold and the panels on the status bar
    // above their ground.
    for (long id = elements().topCount; id >= 1; --id) {
        const std::vector<Control> &shown = elements().byId[static_cast<std::size_t>(id)].shows;
        const auto found = std::find_if(shown.rbegin(), shown.rend(), shownAt);
        if (found != shown.rend())
            return enabledOnly && !m_game.isEnabled(*found) ? std::nullopt : std::optional(*found);
    }
    return std::nullopt;
}

RECT TForm1::frameRect(Control cell) const
{
    return scaledRect(rectOf(FrameBox(m_game, cell)));
}
