#pragma once

#include <functional>

class QPoint;
class QRect;
class QSize;
class QWidget;

// Where a window's frame goes: its top-left corner, for a frame of this size
// on a screen whose free area is `area`.
using FramePlace = std::function<QPoint(const QSize &frame, const QRect &area)>;

// Puts the top-level `window` where `where` says, on the screen that holds
// `reference` (the primary screen without one).
//
// The window manager puts its frame round a window only once the window is
// mapped, and a box may still change its size as it is shown. So a window
// that has no frame yet is placed with the frame of `reference` as the guess
// for its own, and placed once more at its first expose, with its real frame
// and size, before anything of it is drawn.
void placeOnScreen(QWidget &window, const QWidget *reference, FramePlace where);

// Centred on the screen, with the frame's top-left corner kept on the free
// area when the window is larger.
void centreOnScreen(QWidget &window, const QWidget *reference);
QPoint centredFrame(const QSize &frame, const QRect &area);
