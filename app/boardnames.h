#pragma once

#include "game/colorvalue.h"
#include "game/controls.h"

#include <QString>

class TForm1;

// What assistive technology reads out for the board: a short phrase per
// control, built from the game's state at the moment it is asked.
namespace boardnames {

// The word a listener hears for a colour: the palette's own colour words,
// "empty" for a cell without a colour and "black" for the colour a click
// paints before any colour was picked.
QString colorWord(game::ColorValue color);

// The code cells keep their colours to themselves while a game runs, the
// closing and the closed cover included: only once no game runs may they be read.
bool codeRevealed(const TForm1 &form);

// "Row 3, cell 2: blue", "Palette colour 3: blue, picked", "Code cell 1: hidden", ...
QString controlName(const TForm1 &form, game::Control control);

// The marks of a row in one phrase: "Row 3 marks: 2 black, 1 white".
QString marksRowName(const TForm1 &form, int row);

} // namespace boardnames
