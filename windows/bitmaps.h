#pragma once

#include "resources/pictures.h"

#include <cstdint>
#include <windows.h>

// A picture as a bitmap for a screen of this DPI, drawn at the screen's own
// pixel size. Transparent pixels take the ground colour. The caller owns the
// bitmap; `size` receives its size in pixels.
HBITMAP makeBitmap(pictures::Name name, int dpi, COLORREF ground, SIZE &size);

// A bitmap of 32-bit pixels 0x00RRGGBB, rows from the top, that `bits`
// points into; nullptr if none could be made. The caller owns it.
HBITMAP makePixelBitmap(int width, int height, std::uint32_t *&bits);
