#pragma once

// Where the board's controls stand at the start, in the board's own pixels
// in the client area, as the layout fixes them: the one table the core's
// boxes and both windows are checked against.

#include "game/colorvalue.h"
#include "game/controls.h"

#include <string>
#include <vector>

namespace boardplaces {

struct Place
{
    game::Control control;
    int left, top, width, height;
};

// clang-format off
inline constexpr Place Start[] = {
    {game::GuessCell(1, 1),    124, 303,  26,  17},
    {game::GuessCell(3, 4),    220, 255,  26,  17},
    {game::GuessCell(7, 3),    188, 159,  26,  17},
    {game::GuessCell(12, 5),   252,  39,  26,  17},
    {game::CodeCell(3),        188,   7,  26,  17},
    {game::Cover,              116,  -1, 169,   0},
    {game::PaletteCell(1),     330,  39,  26,  17},
    {game::PaletteCell(7),     330, 184,  26,  16},
    {game::PaletteCell(12),    330, 303,  26,  17},
    {game::FeedbackCell(1, 1),  30, 306,  12,  11},
    {game::FeedbackCell(4, 3),  62, 234,  12,  10},
    {game::FeedbackCell(12, 5), 94,  42,  12,  11},
    {game::RowLabel(1),          8, 304,   6,  13},
    {game::RowLabel(12),         8,  40,  12,  13},
    {game::Pointer,              4, 304,  19,  14},
    {game::Move,               293, 303,  25,  20},
    {game::Timecounter,         50,   7,  33,  13},
    {game::StatusPanel(0),       0, 335, 366,  24},
    {game::StatusPanel(1),       0, 337, 117,  22},
    {game::StatusPanel(2),     117, 337, 117,  22},
    {game::StatusPanel(3),     234, 337, 117,  22},
};
// clang-format on

// The row's name in a report: the control's layout name, a status panel's number with it.
inline std::string nameOf(const Place &p)
{
    const std::string name = game::ControlName(p.control);
    return p.control.kind == game::ControlKind::Points && p.control.column > 0
        ? name + std::to_string(p.control.column)
        : name;
}

// Every control of the board, each once: the rows' cells, marks and numbers,
// the code cells, the palette, the status bar with its panels, the cover,
// the pencil, the submit button and the clock.
inline std::vector<game::Control> everyControl()
{
    std::vector<game::Control> controls;
    for (int r = 1; r <= game::RowCount; ++r) {
        for (int c = 1; c <= game::ColumnCount; ++c)
            controls.insert(controls.end(), {game::GuessCell(r, c), game::FeedbackCell(r, c)});
        controls.push_back(game::RowLabel(r));
    }
    for (int c = 1; c <= game::ColumnCount; ++c)
        controls.push_back(game::CodeCell(c));
    for (int i = 1; i <= game::PaletteSize; ++i)
        controls.push_back(game::PaletteCell(i));
    for (int p = 0; p <= 3; ++p)
        controls.push_back(game::StatusPanel(p));
    controls.insert(controls.end(), {game::Cover, game::Pointer, game::Move, game::Timecounter});
    return controls;
}

inline std::string nameOf(game::Control c)
{
    return nameOf(Place{c, 0, 0, 0, 0});
}

} // namespace boardplaces
