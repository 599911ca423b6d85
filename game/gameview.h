#pragma once

#include "game/colorvalue.h"
#include "game/controls.h"
#include "game/rowcheck.h"

#include <string>

namespace game {

// A question with Yes and No buttons.
struct Question
{
    std::string text;
    std::string caption;
    bool questionIcon = false;
};

// What the rules tell the window. Each call changes one property of one
// control, starts or stops a timer, or shows a modal box; the window does
// exactly that and nothing else, in the order it is told. The modal calls
// return only when the player has closed the box, and the window keeps its
// timers running meanwhile.
class GameView
{
public:
    virtual ~GameView() = default;

    virtual void setEnabled(Control control, bool enabled) = 0;
    virtual void setVisible(Control control, bool visible) = 0;
    // Guess cells and code cells.
    virtual void setColor(Control control, ColorValue color) = 0;
    // Guess cells: 1 normally, 3 for the highlighted one.
    virtual void setBevelWidth(Control control, int width) = 0;
    // Guess, code and palette cells: the symbol of the colour they hold,
    // 1..12, or 0 for none (see symbols.h).
    virtual void setSymbol(Control control, int symbol) = 0;
    // A frame round a cell, clear of its colour and bevel: round the guess
    // cell the keys act on, and round the palette cell whose colour is picked.
    // Only once the player has used a board key; until then no cell is framed.
    virtual void setFramed(Control control, bool framed) = 0;
    // Feedback cells.
    virtual void setPicture(Control control, Mark picture) = 0;
    // Move and Pointer move up and down their column.
    virtual void setTop(Control control, int top) = 0;
    // The cover grows and shrinks from its fixed top.
    virtual void setHeight(Control control, int height) = 0;
    // The clock caption and the status panels.
    virtual void setText(Control control, const std::string &text) = 0;

    virtual void setMenuEnabled(Menu item, bool enabled) = 0;
    virtual void setMenuChecked(Menu item, bool checked) = 0;
    virtual void setTimerRunning(GameTimer timer, bool running) = 0;

    // A plain message: OK button, no icon, the program's title as caption.
    virtual void tell(const std::string &text) = 0;
    // The same, with the box's top-left corner at the bottom-right corner of `cell`.
    virtual void tellBeside(const std::string &text, Control cell) = 0;
    virtual bool ask(const Question &question) = 0;
    // The general error report: an error box with the failure's own message.
    virtual void reportError(const std::string &message) = 0;

    // The colour a click paints with, the palette's pick, has changed. The
    // screen need not show it (the palette's frame shows only once the keys
    // are used); the palette cells' names say which colour is picked.
    virtual void pickChanged() { }

    // A line for assistive technology to speak, about a step that changes no
    // name a listener would hear on its own: the cell a key or click painted,
    // the result of a row, the pick, the end of a game, the pause. The screen
    // shows nothing new for it; a front end with no listener ignores it.
    virtual void announce(const std::string &) { }

    // The guess cell the keys act on has changed to this one, framed or not:
    // assistive technology's focus follows it. Told as it changes (a key, a
    // new row, a pause's end) and not while no cell takes the keys; a front
    // end with no listener ignores it.
    virtual void setKeyFocus(Control) { }
};

} // namespace game
