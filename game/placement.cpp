/*
 * Centres a frame by halving the space left over on each axis, then clamps to the area's edge.
 */
#include "game/placement.h"

#include <algorithm>

namespace game {

ScreenPoint centredPlace(const ScreenRect &area, int frameWidth, int frameHeight)
{
    const int x = area.left + (area.width - frameWidth) / 2;
    const int y = area.top + (area.height - frameHeight) / 2;
    return {std::max(x, area.left), std::max(y, area.top)};
}

} // namespace game
