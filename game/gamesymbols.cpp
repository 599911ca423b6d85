// "Show Symbols": which symbol each palette, guess and code cell shows.

#include "game/boardgeometry.h"
#include "game/game.h"
#include "game/gameview.h"
#include "game/symbols.h"

namespace game {

// The menu item's check mark is the option's own state, read by symbolFor and options(), so it has
// to flip before the cells are worked out again.
void Game::ShowSymbols1Click()
{
    setMenuChecked(Menu::ShowSymbols1, !isMenuChecked(Menu::ShowSymbols1));
    updateAllSymbols();
}

// The comparison is strict: a cover whose bottom edge just meets the top of the code cells leaves
// them uncovered.
bool Game::codeCovered() const
{
    // Any part of the cover over the code cells hides them.
    return layout::CoverTop + m_coverHeight > layout::CodeCellTop;
}

int Game::symbolFor(Control control) const
{
    if (!isMenuChecked(Menu::ShowSymbols1))
        return 0;
    switch (control.kind) {
    case ControlKind::PaletteCell:
        return control.column;
    case ControlKind::CodeCell:
        // Without this, the symbols would give the secret away while the cover hides its colours.
        if (codeCovered())
            return 0;
        return SymbolOf(color(control));
    case ControlKind::GuessCell:
        return SymbolOf(color(control));
    default:
        return 0;
    }
}

int Game::symbol(Control control) const
{
    // Palette cells keep their symbols in an array of their own, column 1 at index 0.
    if (control.kind == ControlKind::PaletteCell)
        return m_paletteSymbol[static_cast<std::size_t>(control.column - 1)];
    return cell(control).symbol;
}

void Game::updateSymbol(Control control)
{
    int &shown = control.kind == ControlKind::PaletteCell
        ? m_paletteSymbol[static_cast<std::size_t>(control.column - 1)]
        : cell(control).symbol;
    const int wanted = symbolFor(control);
    if (shown == wanted)
        return;
    // Stored before the view is told, so a view that calls symbol() in answer gets the new value.
    shown = wanted;
    m_view.setSymbol(control, wanted);
}

void Game::updateCodeSymbols()
{
    for (int c = 1; c <= ColumnCount; ++c)
        updateSymbol(CodeCell(c));
}

void Game::updateAllSymbols()
{
    for (int i = 1; i <= PaletteSize; ++i)
        updateSymbol(PaletteCell(i));
    for (int r = 1; r <= RowCount; ++r) {
        for (int c = 1; c <= ColumnCount; ++c)
            updateSymbol(GuessCell(r, c));
    }
    updateCodeSymbols();
}

} // namespace game
