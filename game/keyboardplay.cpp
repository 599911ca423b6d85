// Keyboard play: the focused cell of the current row, the keys acting on it
// through the mouse's handlers, and the frames that show where they act.

#include "game/boardnames.h"
#include "game/game.h"
#include "game/gameview.h"
#include "game/symbols.h"

namespace game {

bool Game::inPlay(int paletteIndex) const
{
    return paletteIndex >= 1 && paletteIndex <= m_numColors && isVisible(PaletteCell(paletteIndex));
}

void Game::keyDown(BoardKey key)
{
    showKeyboardCues();
    if (m_boxesOpen > 0)
        return;
    if (!focusCell()) {
        // The board does not change while paused; a listener hears why.
        if (phase() == Phase::Paused)
            announce(pauseName(true));
        return;
    }
    const Control focused = *focusCell();
    switch (key.kind) {
    // At the row's end the focus stays, and a listener, who hears no move,
    // is told why.
    case BoardKeyKind::Left:
        if (m_focusColumn > 1)
            setFocusColumn(m_focusColumn - 1);
        else
            announce(rowEndName(*this, focused));
        break;
    case BoardKeyKind::Right:
        if (m_focusColumn < ColumnCount)
            setFocusColumn(m_focusColumn + 1);
        else
            announce(rowEndName(*this, focused));
        break;
    case BoardKeyKind::Up:
    case BoardKeyKind::Down: {
        // From no colour in play, Down starts at the top of the palette and
        // Up at its bottom; at either end the pick stays where it is.
        const int step = key.kind == BoardKeyKind::Down ? 1 : -1;
        const int picked = SymbolOf(m_selectedColor);
        int next = inPlay(picked) ? picked + step : (step > 0 ? 1 : m_numColors);
        while (next >= 1 && next <= m_numColors && !inPlay(next))
            next += step;
        if (inPlay(next))
            ColorPanel1StartDrag(next);
        // The focused cell keeps the focus, so its name is not heard again:
        // the pick is told, also when it stays at the palette's end.
        announce(pickDescription(*this));
        break;
    }
    case BoardKeyKind::Select:
        a1Click(focused);
        break;
    case BoardKeyKind::Submit:
        if (isEnabled(Move))
            MoveClick();
        break;
    case BoardKeyKind::PickColour:
        if (!inPlay(key.colour))
            break;
        // A press on the palette cell, then a click on the focused cell.
        ColorPanel1StartDrag(key.colour);
        a1Click(focused);
        if (m_focusColumn < ColumnCount)
            setFocusColumn(m_focusColumn + 1);
        break;
    }
}

void Game::showKeyboardCues()
{
    if (m_keyboardCues)
        return;
    m_keyboardCues = true;
    updateFrames();
}

std::optional<Control> Game::focusCell() const
{
    const Control focused = GuessCell(m_currentRow, m_focusColumn);
    if (!isEnabled(focused))
        return std::nullopt;
    return focused;
}

bool Game::isFramed(Control control) const
{
    return m_framedGuess == control || m_framedPalette == control;
}

std::vector<Control> Game::framedCells() const
{
    std::vector<Control> cells;
    for (const std::optional<Control> &framed : {m_framedGuess, m_framedPalette}) {
        if (framed)
            cells.push_back(*framed);
    }
    return cells;
}

void Game::updateFrames()
{
    // The focus goes with the keys from the first game on; the frames show
    // it only once a board key has been used.
    const std::optional<Control> focus = focusCell();
    std::optional<Control> palette;
    if (m_keyboardCues) {
        const int picked = SymbolOf(m_selectedColor);
        if (picked != 0 && isVisible(PaletteCell(picked)) && isEnabled(PaletteCell(picked)))
            palette = PaletteCell(picked);
    }
    moveFrame(m_framedGuess, m_keyboardCues ? focus : std::nullopt);
    if (focus != m_toldFocus) {
        m_toldFocus = focus;
        if (focus)
            m_view.setKeyFocus(*focus);
    }
    moveFrame(m_framedPalette, palette);
}

void Game::moveFrame(std::optional<Control> &framed, std::optional<Control> to)
{
    if (framed == to)
        return;
    // The view may ask which cells are framed as it is told: it hears the new state.
    const std::optional<Control> from = framed;
    framed = to;
    if (from)
        m_view.setFramed(*from, false);
    if (to)
        m_view.setFramed(*to, true);
}

} // namespace game
