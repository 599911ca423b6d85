#pragma once

#include "resources/pictures.h"

#include <windows.h>

// A board picture as a bitmap for a screen of this DPI, at the screen's own
// pixel size: the twice-as-large drawing where there is one and the DPI is
// above 96, brought to size without smoothing so that no edge is blurred.
// Transparent pixels take the ground colour. The caller owns the bitmap;
// `size` receives its size in pixels.
HBITMAP makeBitmap(pictures::Name name, int dpi, COLORREF ground, SIZE &size);
