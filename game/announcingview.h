#pragma once

#include "game/controls.h"
#include "game/controlslots.h"
#include "game/gameview.h"

#include <array>
#include <optional>
#include <string>

namespace game {

class Game;
enum class CoverState;

// What assistive technology is told about the board as the game goes on. A
// front end raises its toolkit's event for each call and decides nothing of
// its own: which names changed, where the focus went and when is decided by
// AnnouncingView.
class AccessibleEvents
{
public:
    virtual ~AccessibleEvents() = default;

    // Whether anybody can hear: with no listener the names are not worked out
    // at all. The names are taken afresh when listening starts.
    virtual bool listening() const = 0;
    // Whether the board has the keyboard's focus: a box or a menu keeps it
    // meanwhile, and assistive technology's focus stays there.
    virtual bool boardHasFocus() const = 0;

    // The accessible name of the control has changed (controlName).
    virtual void nameChanged(Control control) = 0;
    // The name of a row's marks, the group of its mark cells, has changed (marksRowName).
    virtual void marksNameChanged(int row) = 0;
    // The description of the clock bar has changed (groupDescription): told
    // with the clock's name.
    virtual void clockBarDescriptionChanged() = 0;
    // The description of the focused cell has changed: what it says of the pick.
    virtual void descriptionChanged(Control cell) = 0;
    // Assistive technology's focus is now on the cell.
    virtual void focusMoved(Control cell) = 0;
    // A line to speak (GameView::announce), as the game gave it, listened
    // to or not: a listener that comes later can still read the last lines.
    virtual void speak(const std::string &line) = 0;
};

// Stands between the game and the window: passes every call on to the
// window unchanged, then tells assistive technology what the change did to
// the board as it reads it: the names that changed (each told once, when it
// really changed: a name is compared with the one last told), the focus
// moving with the cell the keys act on (Game::focusCell, framed or not), and
// the focused cell's description as the pick changes. A listener that asks at once reads the new state.
class AnnouncingView : public GameView
{
public:
    AnnouncingView(GameView &window, AccessibleEvents &events, const Game &game);

    // The board's names as they are now are the ones a listener knows: from
    // here on only their changes are told. Without it the first time a name
    // may have changed it is told.
    void namesKnown();
    // The board has the keyboard's focus again: assistive technology's focus
    // goes to the cell the keys act on.
    void boardFocused();

    void setEnabled(Control control, bool enabled) override;
    void setVisible(Control control, bool visible) override;
    void setColor(Control control, ColorValue color) override;
    void setBevelWidth(Control control, int width) override;
    void setSymbol(Control control, int symbol) override;
    void setFramed(Control control, bool framed) override;
    void setKeyFocus(Control control) override;
    void setPicture(Control control, Mark picture) override;
    void setTop(Control control, int top) override;
    void setHeight(Control control, int height) override;
    void setText(Control control, const std::string &text) override;
    void setMenuEnabled(Menu item, bool enabled) override;
    void setMenuChecked(Menu item, bool checked) override;
    void setTimerRunning(GameTimer timer, bool running) override;
    void tell(const std::string &text) override;
    void tellBeside(const std::string &text, Control cell) override;
    bool ask(const Question &question) override;
    void reportError(const std::string &message) override;
    void pickChanged() override;
    void announce(const std::string &text) override;

private:
    // Tells the control's name, or the row's marks', if it differs from the one last told.
    void nameMayHaveChanged(Control control);
    void marksNameMayHaveChanged(int row);
    bool listening();
    // What the game's state as a whole did to the names and the focus: the
    // cover between open, closing, closed and opening; the code cells falling
    // silent or speaking as a game begins and ends; the row in play.
    void followGame();

    GameView &m_window;
    AccessibleEvents &m_events;
    const Game &m_game;
    // The names last told; unset until the first time, or since nobody listened.
    ControlSlots<std::optional<std::string>> m_names;
    std::array<std::optional<std::string>, RowCount> m_marksNames;
    bool m_wasListening = false;
    // The game's state as last followed; unset until the first call.
    std::optional<CoverState> m_cover;
    std::optional<bool> m_secretNamed;
    std::optional<int> m_row;
};

} // namespace game
