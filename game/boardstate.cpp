// The state of every control the rules change, kept beside the view: each
// change is stored here and then told to the view.

#include "game/game.h"
#include "game/gameview.h"

#include <cassert>
#include <utility>

namespace game {

Game::Cell &Game::cell(Control control)
{
    return const_cast<Cell &>(std::as_const(*this).cell(control));
}

// The accessors below serve one kind of control each, and a control of
// another kind is a fault of the caller: the asserts stop it where it is made
// instead of letting it read a cell of index -1 or another control's value.

const Game::Cell &Game::cell(Control control) const
{
    // Only the guess cells and the code cells hold a colour and a bevel.
    assert(control.kind == ControlKind::GuessCell || control.kind == ControlKind::CodeCell);
    if (control.kind == ControlKind::CodeCell)
        return m_code[static_cast<std::size_t>(control.column - 1)];
    return m_guess[static_cast<std::size_t>(control.row - 1)][static_cast<std::size_t>(control.column - 1)];
}

ColorValue Game::color(Control control) const
{
    return cell(control).color;
}

Row Game::guessRow(int row) const
{
    Row colors{};
    for (int c = 1; c <= ColumnCount; ++c)
        colors[static_cast<std::size_t>(c - 1)] = color(GuessCell(row, c));
    return colors;
}

Row Game::secret() const
{
    Row colors{};
    for (int c = 1; c <= ColumnCount; ++c)
        colors[static_cast<std::size_t>(c - 1)] = color(CodeCell(c));
    return colors;
}

bool *Game::enabledFlag(Control control)
{
    const auto at = [](int n) { return static_cast<std::size_t>(n - 1); };
    switch (control.kind) {
    case ControlKind::GuessCell:
    case ControlKind::CodeCell:
        return &cell(control).enabled;
    case ControlKind::PaletteCell:
        return &m_paletteEnabled[at(control.column)];
    case ControlKind::Cover:
        return &m_coverEnabled;
    case ControlKind::Move:
        return &m_moveEnabled;
    default:
        return nullptr;
    }
}

bool *Game::visibleFlag(Control control)
{
    const auto at = [](int n) { return static_cast<std::size_t>(n - 1); };
    switch (control.kind) {
    case ControlKind::FeedbackCell:
        return &m_feedback[at(control.row)][at(control.column)].visible;
    case ControlKind::PaletteCell:
        return &m_paletteVisible[at(control.column)];
    case ControlKind::RowLabel:
        return &m_labelVisible[at(control.row)];
    case ControlKind::Pointer:
        return &m_pointerVisible;
    default:
        return nullptr;
    }
}

bool Game::isEnabled(Control control) const
{
    // The controls whose state the rules do not track are always enabled.
    const bool *flag = const_cast<Game *>(this)->enabledFlag(control);
    return flag ? *flag : true;
}

bool Game::isVisible(Control control) const
{
    const bool *flag = const_cast<Game *>(this)->visibleFlag(control);
    return flag ? *flag : true;
}

int Game::bevelWidth(Control control) const
{
    return cell(control).bevelWidth;
}

Game::Feedback &Game::feedback(Control control)
{
    return const_cast<Feedback &>(std::as_const(*this).feedback(control));
}

const Game::Feedback &Game::feedback(Control control) const
{
    assert(control.kind == ControlKind::FeedbackCell);
    return m_feedback[static_cast<std::size_t>(control.row - 1)]
                     [static_cast<std::size_t>(control.column - 1)];
}

Mark Game::picture(Control control) const
{
    return feedback(control).picture;
}

int &Game::topOf(Control control)
{
    return const_cast<int &>(std::as_const(*this).topOf(control));
}

const int &Game::topOf(Control control) const
{
    // Only the submit button and the pointer move.
    assert(control.kind == ControlKind::Move || control.kind == ControlKind::Pointer);
    return control.kind == ControlKind::Move ? m_moveTop : m_pointerTop;
}

int Game::top(Control control) const
{
    return topOf(control);
}

std::string &Game::textOf(Control control)
{
    return const_cast<std::string &>(std::as_const(*this).textOf(control));
}

const std::string &Game::textOf(Control control) const
{
    // The clock and the three status panels have texts; the status bar itself has none.
    assert(control.kind == ControlKind::Timecounter
        || (control.kind == ControlKind::Points && control.column >= 1));
    if (control.kind == ControlKind::Points)
        return m_status[static_cast<std::size_t>(control.column - 1)];
    return m_caption;
}

std::string Game::text(Control control) const
{
    return textOf(control);
}

void Game::setEnabled(Control control, bool enabled)
{
    if (bool *flag = enabledFlag(control))
        *flag = enabled;
    m_view.setEnabled(control, enabled);
    if (control.kind == ControlKind::GuessCell || control.kind == ControlKind::PaletteCell)
        updateFrames();
}

void Game::setVisible(Control control, bool visible)
{
    if (bool *flag = visibleFlag(control))
        *flag = visible;
    m_view.setVisible(control, visible);
    if (control.kind == ControlKind::PaletteCell)
        updateFrames();
}

void Game::setColor(Control control, ColorValue value)
{
    cell(control).color = value;
    m_view.setColor(control, value);
    updateSymbol(control);
}

void Game::setPicture(Control control, Mark value)
{
    feedback(control).picture = value;
    m_view.setPicture(control, value);
}

void Game::setTop(Control control, int value)
{
    topOf(control) = value;
    m_view.setTop(control, value);
}

void Game::setCoverHeight(int height)
{
    m_coverHeight = height;
    m_view.setHeight(Cover, height);
    updateCodeSymbols();
}

void Game::setText(Control control, const std::string &value)
{
    textOf(control) = value;
    m_view.setText(control, value);
}

void Game::setMenuEnabled(Menu item, bool enabled)
{
    m_menuEnabled[index(item)] = enabled;
    m_view.setMenuEnabled(item, enabled);
}

void Game::setMenuChecked(Menu item, bool checked)
{
    m_menuChecked[index(item)] = checked;
    m_view.setMenuChecked(item, checked);
}

void Game::setTimerRunning(GameTimer timer, bool running)
{
    m_timerRunning[static_cast<std::size_t>(timer)] = running;
    m_view.setTimerRunning(timer, running);
}

void Game::setAllMenusEnabled(bool enabled)
{
    for (int m = 0; m < MenuCount; ++m) {
        const auto item = static_cast<Menu>(m);
        // There is nothing to review before a game has ended.
        setMenuEnabled(item, enabled && (item != Menu::ReviewLastGame1 || m_lastGame));
    }
}

void Game::setRowEnabled(int row, bool enabled)
{
    for (int c = 1; c <= ColumnCount; ++c)
        setEnabled(GuessCell(row, c), enabled);
}

void Game::setCurrentRow(int row)
{
    m_currentRow = row;
    updateFrames();
}

void Game::setFocusColumn(int column)
{
    m_focusColumn = column;
    updateFrames();
}

void Game::setSelectedColor(ColorValue color)
{
    const bool changed = color != m_selectedColor;
    m_selectedColor = color;
    updateFrames();
    if (changed)
        m_view.pickChanged();
}

} // namespace game
