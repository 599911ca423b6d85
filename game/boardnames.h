#pragma once

#include "game/colorvalue.h"
#include "game/controls.h"

#include <optional>
#include <string>

namespace game {

class Game;
enum class Phase;

// What assistive technology reads out for the board: a short phrase per
// control, built from the game's state at the moment it is asked. Every front
// end names its controls with these, so a listener hears the same board
// whichever toolkit draws it.

// The word a listener hears for a colour: the palette's own colour words,
// "empty" for a cell without a colour and "black" for the colour a click
// paints before any colour was picked.
std::string colorWord(ColorValue color);

// The code cells keep their colours to themselves while a game runs, the
// closing cover, the pause and the closed cover included: before the first
// game and from the first step of a game's end on they may be read.
bool secretMayBeNamed(Phase phase);

// "Row 3, cell 2: blue", "Palette colour 3: blue, picked", "Code cell 1: hidden", ...
std::string controlName(const Game &game, Control control);

// The marks of a row in one phrase: "Row 3 marks: 2 black, 1 white".
std::string marksRowName(const Game &game, int row);

// What the cell the keys act on adds to its name: the colour the space bar
// would paint it with, "Picked: blue", or "Nothing picked". Up and Down
// change it while the focus stays on the cell.
std::string pickDescription(const Game &game);

// The whole description of the cell the keys act on: the pick, then, once a
// game has started, the clock's name: "Picked: blue. Time 01:23". A screen
// reader tells it with the cell as the focus comes to it and again when the
// player asks where they are, which is how the time is heard on request;
// nothing tells the clock as it ticks.
std::string focusDescription(const Game &game);

// The lines told to a listener as the game goes on (GameView::announce).

// A row's result as it is checked: "Row 3: 2 right colours in right places,
// 1 in a wrong place", "Row 3: no right colours".
std::string rowResult(int row, int exact, int near);

// The keys move no further along the row: "Row 1, cell 1: empty, first cell".
std::string rowEndName(const Game &game, Control cell);

// The figures a game's end shows in the status bar: "Score: 1180, last
// score: 900, record: 2000"; a figure the store could not give is "unknown".
std::string scoreFigures(int score, std::optional<int> lastScore, std::optional<int> record);

// The code cells in one line, "Secret: pink, blue, blue, red, green", and
// "Secret: hidden" while they may not be named.
std::string secretName(const Game &game);

// "Game paused", "Game resumed".
std::string pauseName(bool paused);

// What a control is to assistive technology, in every front end: the cells
// a press acts on and the submit button are buttons, the pointer a picture,
// the status bar itself a status bar, everything else text. A row's marks
// and the status bar's panels are grouped by the front end.
enum class AccessibleRole { Button, Graphic, StatusBar, Text };
AccessibleRole accessibleRole(Control control);

// Whether assistive technology may press the control: a guess cell paints
// with the picked colour, a palette cell picks its colour, the submit button
// submits the row.
bool isPressable(Control control);

} // namespace game
