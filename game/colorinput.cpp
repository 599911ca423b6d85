// Colour input by the mouse: the pick from the palette, the drop and the
// click on a cell, and the highlight of the cell under the pointer.

#include "game/boardnames.h"
#include "game/game.h"
#include "game/gameparts.h"
#include "game/gameview.h"

namespace game {

using parts::paletteColor;

void Game::ColorPanel1StartDrag(int paletteIndex)
{
    if (isEnabled(PaletteCell(paletteIndex)) && isVisible(PaletteCell(paletteIndex)))
        setSelectedColor(paletteColor(paletteIndex));
}

bool Game::a1DragOver(Control target) const
{
    return (target.kind == ControlKind::GuessCell || target.kind == ControlKind::CodeCell)
        && isEnabled(target);
}

void Game::a1DragDrop(Control target, int paletteIndex)
{
    // A disabled cell takes no drop; the palette cell must be one the player can see.
    if (a1DragOver(target) && isVisible(PaletteCell(paletteIndex))) {
        setColor(target, paletteColor(paletteIndex));
        announce(controlName(*this, target));
        // The keys go on from the cell the mouse filled last.
        if (target.kind == ControlKind::GuessCell)
            setFocusColumn(target.column);
    }
}

void Game::a1Click(Control target)
{
    if (target.kind == ControlKind::GuessCell && isEnabled(target)) {
        setColor(target, m_selectedColor);
        // Said before the focus moves on, if it does.
        announce(controlName(*this, target));
        setFocusColumn(target.column);
    }
}

void Game::a1MouseMove(Control target)
{
    if (a1DragOver(target))
        HighlightCell(target);
}

void Game::HighlightCell(std::optional<Control> highlighted)
{
    for (int r = 1; r <= RowCount; ++r) {
        for (int c = 1; c <= ColumnCount; ++c) {
            const Control guess = GuessCell(r, c);
            const int width = highlighted == guess ? 3 : 1;
            cell(guess).bevelWidth = width;
            m_view.setBevelWidth(guess, width);
        }
    }
}

} // namespace game
