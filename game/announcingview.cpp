#include "game/announcingview.h"

#include "game/boardnames.h"
#include "game/game.h"

namespace game {

AnnouncingView::AnnouncingView(GameView &window, AccessibleEvents &events, const Game &game)
    : m_window(window)
    , m_events(events)
    , m_game(game)
{
}

void AnnouncingView::namesKnown()
{
    for (const Control c : everyControl())
        m_names[c] = controlName(m_game, c);
    for (int r = 1; r <= RowCount; ++r)
        m_marksNames[static_cast<std::size_t>(r - 1)] = marksRowName(m_game, r);
    m_wasListening = true;
}

bool AnnouncingView::listening()
{
    const bool now = m_events.listening();
    // What was told before a pause in listening is not what a new listener knows.
    if (now && !m_wasListening) {
        m_names = {};
        m_marksNames = {};
    }
    m_wasListening = now;
    return now;
}

void AnnouncingView::nameMayHaveChanged(Control c)
{
    if (!listening())
        return;
    std::string name = controlName(m_game, c);
    std::optional<std::string> &told = m_names[c];
    if (told == name)
        return;
    told = std::move(name);
    m_events.nameChanged(c);
    // The clock bar is described as the clock is named.
    if (c == Timecounter)
        m_events.clockBarDescriptionChanged();
}

void AnnouncingView::marksNameMayHaveChanged(int row)
{
    if (!listening())
        return;
    std::string name = marksRowName(m_game, row);
    std::optional<std::string> &told = m_marksNames[static_cast<std::size_t>(row - 1)];
    if (told == name)
        return;
    told = std::move(name);
    m_events.marksNameChanged(row);
}

void AnnouncingView::followGame()
{
    // The cover moves a pixel a tick; its name changes only between open,
    // closing, closed and opening.
    const CoverState cover = m_game.coverState();
    if (cover != m_cover)
        nameMayHaveChanged(Cover);
    m_cover = cover;
    // As a game begins and ends, the code cells fall silent or speak.
    const bool secretNamed = secretMayBeNamed(m_game.phase());
    if (secretNamed != m_secretNamed) {
        for (int c = 1; c <= ColumnCount; ++c)
            nameMayHaveChanged(CodeCell(c));
    }
    m_secretNamed = secretNamed;
    // The pointer and the submit button are named by the row in play.
    const int row = m_game.CurrentRow();
    if (row != m_row) {
        nameMayHaveChanged(Pointer);
        nameMayHaveChanged(Move);
    }
    m_row = row;
}

void AnnouncingView::boardFocused()
{
    const std::optional<Control> focus = m_game.focusCell();
    if (focus && m_events.listening() && m_events.boardHasFocus())
        m_events.focusMoved(*focus);
}

// Each call is passed on first, then told.

void AnnouncingView::setEnabled(Control c, bool enabled)
{
    m_window.setEnabled(c, enabled);
    followGame();
}

void AnnouncingView::setVisible(Control c, bool visible)
{
    m_window.setVisible(c, visible);
    // A row's number shows once the row has been checked, and so do its marks.
    if (c.kind == ControlKind::RowLabel)
        marksNameMayHaveChanged(c.row);
    followGame();
}

void AnnouncingView::setColor(Control c, ColorValue color)
{
    m_window.setColor(c, color);
    // The code cells flicker and take the secret while hidden; their name,
    // "hidden" meanwhile, does not change, and nothing of it is told.
    nameMayHaveChanged(c);
    followGame();
}

void AnnouncingView::setBevelWidth(Control c, int width)
{
    m_window.setBevelWidth(c, width);
    followGame();
}

void AnnouncingView::setSymbol(Control c, int symbol)
{
    m_window.setSymbol(c, symbol);
    followGame();
}

void AnnouncingView::setFramed(Control c, bool framed)
{
    m_window.setFramed(c, framed);
    followGame();
}

void AnnouncingView::setKeyFocus(Control c)
{
    m_window.setKeyFocus(c);
    // Assistive technology's focus goes with the keys, framed or not, while
    // the board has the keyboard.
    if (m_events.listening() && m_events.boardHasFocus())
        m_events.focusMoved(c);
    followGame();
}

void AnnouncingView::setPicture(Control c, Mark picture)
{
    m_window.setPicture(c, picture);
    nameMayHaveChanged(c);
    marksNameMayHaveChanged(c.row);
    followGame();
}

void AnnouncingView::setTop(Control c, int top)
{
    m_window.setTop(c, top);
    followGame();
}

void AnnouncingView::setHeight(Control c, int height)
{
    m_window.setHeight(c, height);
    followGame();
}

void AnnouncingView::setText(Control c, const std::string &text)
{
    m_window.setText(c, text);
    nameMayHaveChanged(c);
    followGame();
}

void AnnouncingView::setMenuEnabled(Menu item, bool enabled)
{
    m_window.setMenuEnabled(item, enabled);
    followGame();
}

void AnnouncingView::setMenuChecked(Menu item, bool checked)
{
    m_window.setMenuChecked(item, checked);
    followGame();
}

void AnnouncingView::setTimerRunning(GameTimer timer, bool running)
{
    m_window.setTimerRunning(timer, running);
    followGame();
}

void AnnouncingView::pickChanged()
{
    m_window.pickChanged();
    followGame();
    // Each palette cell says whether it is the pick: the one picked before
    // and the one picked now change.
    for (int i = 1; i <= PaletteSize; ++i)
        nameMayHaveChanged(PaletteCell(i));
    // The focused cell keeps the focus as the pick changes; what it says of
    // the pick changes, and the listener hears that.
    const std::optional<Control> focus = m_game.focusCell();
    if (focus && m_events.listening())
        m_events.descriptionChanged(*focus);
}

// A box opens its own event loop, in which a listener may look around: the
// board is told before the box opens.

void AnnouncingView::tell(const std::string &text)
{
    followGame();
    m_window.tell(text);
}

void AnnouncingView::tellBeside(const std::string &text, Control cell)
{
    followGame();
    m_window.tellBeside(text, cell);
}

bool AnnouncingView::ask(const Question &question)
{
    followGame();
    return m_window.ask(question);
}

void AnnouncingView::reportError(const std::string &message)
{
    followGame();
    m_window.reportError(message);
}

void AnnouncingView::announce(const std::string &text)
{
    followGame();
    m_window.announce(text);
    m_events.speak(text);
}

} // namespace game
