#include "about/desktopurlopener.h"

#include <QDesktopServices>
#include <QUrl>

bool DesktopUrlOpener::open(const QUrl &url)
{
    // On X11 Qt passes the address to the first xdg-open on PATH (a browser
    // variable or a desktop's own tool only when there is none). The offscreen
    // platform has no handler at all and always answers false.
    return QDesktopServices::openUrl(url);
}
