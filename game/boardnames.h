#pragma once

#include "game/colorvalue.h"
#include "game/controls.h"

#include <optional>
#include <string>
#include <vector>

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

// What the cell the keys act on adds to its name, its description: the
// colour the space bar would paint it with, "Picked: blue", or "Nothing
// picked". Up and Down change it while the focus stays on the cell.
std::string pickDescription(const Game &game);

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
// the status bar itself a status bar, everything else text. The groups
// below are a tool bar, a filler (a container with nothing to say of its
// own) and groups.
enum class AccessibleRole { Button, Graphic, StatusBar, Text, ToolBar, Filler, Group };
AccessibleRole accessibleRole(Control control);

// The groups some of the board's controls stand in as assistive technology
// walks the board, in every front end. The sixty guess cells stand in the
// rows, the one child of the clock bar; the clock bar and each row's marks
// stand in the client area with the other controls; a row's five mark cells
// stand in the row's marks. The status panels stand in the status bar, a
// control itself.
enum class BoardGroup { ClockBar, Rows, MarksRow };

// The group a control stands in directly, if any: the rows for a guess
// cell, its row's marks for a mark cell.
std::optional<BoardGroup> groupOf(Control control);

// The group a group stands in, if any: the rows stand in the clock bar; the
// clock bar and each row's marks stand in the client area.
std::optional<BoardGroup> groupOf(BoardGroup group);

// The groups a group holds, before its cells among its children: the clock
// bar holds the rows, the others hold none.
std::vector<BoardGroup> groupsIn(BoardGroup group);

// The cells a group holds, in their order as its children: the rows' sixty
// guess cells row by row from the first, each row's from its first cell;
// the five mark cells of the row's marks (`row`, unused for the others).
// The clock bar holds no cell.
const std::vector<Control> &groupCells(BoardGroup group, int row);

// The clock bar is a tool bar, the rows a filler, a row's marks a group.
AccessibleRole accessibleRole(BoardGroup group);

// The name of a group: a row's marks are named by their marks
// (marksRowName, `row` unused for the others); the clock bar and the rows
// have no name of their own.
std::string groupName(const Game &game, BoardGroup group, int row);

// The description of a group: the clock bar's is the clock's own name,
// "Time 01:23"; the others have none. A screen reader names the tool bar
// round the focused cell when the player asks where they are, by its name
// or, with none, its description; as the focus moves it passes over a
// container with no name and nothing shown of its own, and over a filler.
// So the time is heard on request, and never with each cell or as it
// ticks. A bar named as its one child would be passed over as well, but
// only while the two names read alike: read across a tick, they do not.
std::string groupDescription(const Game &game, BoardGroup group);

// Whether assistive technology may press the control: a guess cell paints
// with the picked colour, a palette cell picks its colour, the submit button
// submits the row.
bool isPressable(Control control);

} // namespace game
