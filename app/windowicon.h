#pragma once

#include <QIcon>

// The program's icon at every size the build holds, for the desktop to pick
// from (task bar, switcher, title bar). Built from pixels compiled into the
// program: nothing is read or decoded.
QIcon windowIcon();
