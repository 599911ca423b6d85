#include "app/windowicon.h"

#include "resources/windowiconpixels.h"

#include <QImage>
#include <QPixmap>

QIcon windowIcon()
{
    QIcon icon;
    for (const resources::IconPicture &picture : resources::windowIconPictures()) {
        // The image only points at the compiled-in pixels; they are in the
        // toolkit's own format, so the pixmap shares them instead of converting.
        const QImage image(reinterpret_cast<const uchar *>(picture.pixels),
            picture.size,
            picture.size,
            picture.size * 4,
            QImage::Format_ARGB32_Premultiplied);
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}
