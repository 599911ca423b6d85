#pragma once

#include <QCoreApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QWidget>

// Drops palette cell `index` on `target` the way the drag machinery delivers
// it from the window's own drag: an enter, then the drop, whatever the enter
// said (a stray drop must be refused by the target itself). True when the
// target took both.
inline bool dropPaletteColor(QWidget *target, int index)
{
    QMimeData mime;
    mime.setData("application/x-zintaro-palette-cell", QByteArray::number(index));
    const QPoint at(target->width() / 2, target->height() / 2);
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    QDropEvent dropped(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &dropped);
    return enter.isAccepted() && dropped.isAccepted();
}
