#pragma once

#include <QFont>

// The clock's font: bold, at the board's size, but never wider than `limit`:
// the widest caption must fit whole on any font the desktop gives us. Each
// bold size tried is a font to load, so the first try is a guess from the
// board's own font (bold digits run about a tenth wider), the sizes next to
// it are measured on a resized copy of that one, and only the size kept is
// loaded as well when the guess was off.
QFont clockFont(const QFont &board, qreal limit);
