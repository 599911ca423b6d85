#include "app/focusframes.h"

#include "game/boardgeometry.h"

#include <QPainter>

namespace {

constexpr int Width = game::layout::FocusFrameWidth;

} // namespace

FocusFrames::FocusFrames(QWidget *board)
    : QWidget(board)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(board->rect());
}

QRect FocusFrames::frameRect(const QRect &cell)
{
    const game::layout::Box f
        = game::layout::FocusFrameAround({cell.x(), cell.y(), cell.width(), cell.height()});
    return {f.left, f.top, f.width, f.height};
}

void FocusFrames::setCells(const QList<QRect> &cells)
{
    for (const QRect &cell : std::as_const(m_cells))
        update(frameRect(cell));
    m_cells = cells;
    for (const QRect &cell : std::as_const(m_cells))
        update(frameRect(cell));
}

void FocusFrames::paintEvent(QPaintEvent *)
{
    if (m_cells.isEmpty())
        return;
    QPainter p(this);
    // The theme's text colour stands out from its window colour, light theme or dark.
    const QColor ink = palette().color(QPalette::Active, QPalette::WindowText);
    for (const QRect &cell : std::as_const(m_cells)) {
        const QRect f = frameRect(cell);
        p.fillRect(f.x(), f.y(), f.width(), Width, ink);
        p.fillRect(f.x(), f.y() + f.height() - Width, f.width(), Width, ink);
        p.fillRect(f.x(), f.y(), Width, f.height(), ink);
        p.fillRect(f.x() + f.width() - Width, f.y(), Width, f.height(), ink);
    }
}
