/*
 * Paints the frames from the game's current list of framed cells, so a change only has to mark a
 * region for repainting. Positions come from the layout functions, and cells() reports the boxes
 * of the cells themselves, not those of their frames.
 */
#include "app/focusframes.h"

#include "game/boardgeometry.h"
#include "game/controlboxes.h"
#include "game/game.h"

#include <QPainter>

namespace {

constexpr int Width = game::layout::FocusFrameWidth;

QRect rectOf(const game::layout::Box &b)
{
    return {b.left, b.top, b.width, b.height};
}

} // namespace

FocusFrames::FocusFrames(QWidget *board, const game::Game &game)
    : QWidget(board)
    , m_game(game)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    // The board's rect starts at 0,0, so the layer's coordinates equal the board's and layout
    // boxes need no shift.
    setGeometry(board->rect());
}

QRect FocusFrames::frameRect(const QRect &cell)
{
    return rectOf(game::layout::FocusFrameAround({cell.x(), cell.y(), cell.width(), cell.height()}));
}

void FocusFrames::frameChanged(game::Control cell)
{
    // Serves framing and unframing alike: update() only schedules a paint, and paintEvent then
    // asks the game again.
    update(rectOf(game::layout::FrameBox(m_game, cell)));
}

QList<QRect> FocusFrames::cells() const
{
    QList<QRect> cells;
    for (const game::Control c : m_game.framedCells())
        cells << rectOf(game::layout::ControlBox(m_game, c));
    return cells;
}

void FocusFrames::paintEvent(QPaintEvent *)
{
    const std::vector<game::Control> framed = m_game.framedCells();
    if (framed.empty())
        return;
    QPainter p(this);
    // The theme's text colour stands out from its window colour, light theme or dark.
    const QColor ink = palette().color(QPalette::Active, QPalette::WindowText);
    for (const game::Control c : framed) {
        const QRect f = rectOf(game::layout::FrameBox(m_game, c));
        p.fillRect(f.x(), f.y(), f.width(), Width, ink);
        // Bars lie inside the frame box. Adding the height avoids QRect::bottom(), which is one
        // pixel less.
        p.fillRect(f.x(), f.y() + f.height() - Width, f.width(), Width, ink);
        p.fillRect(f.x(), f.y(), Width, f.height(), ink);
        p.fillRect(f.x() + f.width() - Width, f.y(), Width, f.height(), ink);
    }
}
