#include "app/picturelabel.h"

#include <QPainter>
#include <QPixmap>
#include <QStyle>

void PictureLabel::paintEvent(QPaintEvent *event)
{
    const QPixmap picture = pixmap();
    // Anything but a plain picture at the top left, made for this screen's
    // pixel ratio (a frame, a margin, a disabled look, a picture the label
    // would first bring to the screen's ratio, text) is left to the label.
    if (picture.isNull() || !isEnabled() || picture.devicePixelRatio() != devicePixelRatioF()
        || frameShape() != QFrame::NoFrame || margin() != 0 || hasScaledContents()
        || alignment() != (Qt::AlignLeft | Qt::AlignTop) || layoutDirection() != Qt::LeftToRight) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    style()->drawItemPixmap(&painter, contentsRect(), Qt::AlignLeft | Qt::AlignTop, picture);
}
