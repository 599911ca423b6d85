#pragma once

namespace game {

// A rectangle in screen pixels: the part of a screen windows may cover, or a
// window's outer frame.
struct ScreenRect
{
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

struct ScreenPoint
{
    int x = 0;
    int y = 0;
};

// Where the top-left corner of a window frame of this size goes to stand
// centred on `area`. A frame larger than the area along an axis would start
// before the area's edge there, with its title bar or menu out of reach; its
// top-left corner is kept on the area instead, and the rest runs off the far
// side.
ScreenPoint centredPlace(const ScreenRect &area, int frameWidth, int frameHeight);

} // namespace game
