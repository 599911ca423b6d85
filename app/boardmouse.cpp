// Mouse input on the cells and the colour drag from the palette.

#include "app/formparts.h"
#include "app/panel.h"
#include "app/tform1.h"

#include <QDrag>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>

using game::Control;
using game::ControlKind;

namespace {

// What a palette cell puts on the drag: its number, 1..12.
constexpr auto PaletteCellMime = "application/x-zintaro-palette-cell";

} // namespace

bool TForm1::cellEvent(QObject *watched, QEvent *event)
{
    // The cells see every event of theirs go by here, paints and moves and
    // all; only the pointer's and the drags' are looked at.
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove: {
        const std::optional<Control> cell = m_board.controlOf(watched);
        // Qt shows a disabled widget's mouse events to its filters all the same;
        // a disabled control takes no mouse input, so they go no further here.
        if (!cell || !m_board.control(*cell)->isEnabled())
            return false;
        return cellMouseEvent(*cell, static_cast<QMouseEvent *>(event));
    }
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop: {
        const std::optional<Control> cell = m_board.controlOf(watched);
        return cell && cellDropEvent(*cell, static_cast<QDropEvent *>(event));
    }
    default:
        return false;
    }
}

bool TForm1::cellMouseEvent(Control cell, const QMouseEvent *mouse)
{
    switch (mouse->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (cell.kind != ControlKind::PaletteCell || mouse->button() != Qt::LeftButton)
            return false;
        startColorDrag(m_board.panel(cell), cell.column);
        return true;
    case QEvent::MouseButtonRelease:
        if (cell.kind != ControlKind::GuessCell || mouse->button() != Qt::LeftButton
            || !m_board.control(cell)->rect().contains(mouse->position().toPoint()))
            return false;
        m_game.a1Click(cell);
        return true;
    default:
        if (cell.kind == ControlKind::FeedbackCell)
            im121MouseMove(m_board.label(cell));
        else
            m_game.a1MouseMove(cell);
        return false;
    }
}

bool TForm1::cellDropEvent(Control cell, QDropEvent *event)
{
    // A drag over a cell, or its drop, goes no further than the board.
    const QMimeData *mime = event->mimeData();
    if (event->type() != QEvent::Drop) {
        if (mime->hasFormat(QLatin1String(PaletteCellMime)) && m_game.a1DragOver(cell))
            event->acceptProposedAction();
        else
            event->ignore();
        return true;
    }
    bool ok = false;
    const int index = mime->data(QLatin1String(PaletteCellMime)).toInt(&ok);
    if (ok && index >= 1 && index <= game::PaletteSize && m_game.a1DragOver(cell)) {
        m_game.a1DragDrop(cell, index);
        event->acceptProposedAction();
    } else {
        event->ignore();
    }
    return true;
}

void TForm1::startColorDrag(Panel *source, int paletteIndex)
{
    pickColor(paletteIndex);

    auto *mime = new QMimeData;
    mime->setData(QLatin1String(PaletteCellMime), QByteArray::number(paletteIndex));
    auto *drag = new QDrag(source);
    drag->setMimeData(mime);
    const qreal ratio = source->devicePixelRatioF();
    QPixmap image(source->size() * ratio);
    image.setDevicePixelRatio(ratio);
    source->render(&image);
    drag->setPixmap(image);
    drag->setHotSpot(QPoint(source->width() / 2, source->height() / 2));
    drag->exec(Qt::CopyAction);
}

void TForm1::im121MouseMove(QLabel *sender)
{
    sender->setToolTip(m_board.label(game::FeedbackCell(1, 1))->toolTip());
}
