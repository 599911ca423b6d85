#pragma once

// What assistive technology must be told after each step of a game: one
// table, played through the core and through each program's own events.
// Plain C++, for the Qt tests and the Windows harness alike.

#include "game/boardkeys.h"
#include "game/controls.h"
#include "game/game.h"

#include <algorithm>
#include <string>
#include <vector>

namespace announcements {

// "name a2" (the control's name changed), "marks 1" (a row's marks'),
// "name clock bar",
// "description a2" (the focused cell's), "focus a2".
inline std::string nameChanged(game::Control c)
{
    return "name " + game::ControlName(c);
}
inline std::string marksChanged(int row)
{
    return "marks " + std::to_string(row);
}
// The clock bar's description, the clock's name.
inline std::string clockBarChanged()
{
    return "clock bar description";
}
inline std::string descriptionChanged(game::Control c)
{
    return "description " + game::ControlName(c);
}
inline std::string focusMoved(game::Control c)
{
    return "focus " + game::ControlName(c);
}

enum class Input {
    // The cover's timer ticks until the cover has closed.
    CoverCloses,
    // The clock ticks with a second gone by.
    ClockTick,
    // A board key, pressed on the board.
    Key,
    // A click on a palette cell (a press and a release, no drag).
    ClickPalette,
    // A click on a guess cell.
    ClickCell,
};

// The character a player types to pick palette colour 1..12 and paint with it.
inline char colourKey(int colour)
{
    return "1234567890-="[colour - 1];
}

struct Step
{
    const char *name;
    Input input;
    game::BoardKey key = game::BoardKey::Select;
    game::Control target{};
    std::vector<std::string> events;
    // The row checked by the step, whose mark cells that show a mark change their names too.
    int checkedRow = 0;
};

// Played in this order from a window just shown, on a game started by the
// menu (no board key yet, nothing picked, the board holding the keyboard's
// focus and assistive technology's on the first cell, the cover closing).
inline const std::vector<Step> &steps()
{
    using game::BoardKey;
    using game::GuessCell;
    using game::PaletteCell;
    static const std::vector<Step> table = {
        {"the cover closes", Input::CoverCloses, {}, {}, {nameChanged(game::Cover)}},
        // Nothing is framed before a board key, but the focus is on the cell
        // the keys act on from the game's start: what it says of the pick changes.
        {"a click picks blue",
            Input::ClickPalette,
            {},
            PaletteCell(3),
            {nameChanged(PaletteCell(3)), descriptionChanged(GuessCell(1, 1))}},
        // The first board key frames the cells; the focus stays where it is.
        {"Down picks on from the mouse's pick",
            Input::Key,
            BoardKey::Down,
            {},
            {nameChanged(PaletteCell(3)), nameChanged(PaletteCell(4)), descriptionChanged(GuessCell(1, 1))}},
        {"Space paints in place", Input::Key, BoardKey::Select, {}, {nameChanged(GuessCell(1, 1))}},
        {"Right", Input::Key, BoardKey::Right, {}, {focusMoved(GuessCell(1, 2))}},
        {"a colour key picks, paints and moves on",
            Input::Key,
            BoardKey::PickColour(2),
            {},
            {nameChanged(PaletteCell(4)),
                nameChanged(PaletteCell(2)),
                descriptionChanged(GuessCell(1, 2)),
                nameChanged(GuessCell(1, 2)),
                focusMoved(GuessCell(1, 3))}},
        {"Up",
            Input::Key,
            BoardKey::Up,
            {},
            {nameChanged(PaletteCell(2)), nameChanged(PaletteCell(1)), descriptionChanged(GuessCell(1, 3))}},
        // The pick stays: only a line is spoken.
        {"Up at the top of the palette", Input::Key, BoardKey::Up, {}, {}},
        {"a click on the focused cell",
            Input::ClickCell,
            {},
            GuessCell(1, 3),
            {nameChanged(GuessCell(1, 3))}},
        {"a click on another cell",
            Input::ClickCell,
            {},
            GuessCell(1, 5),
            {nameChanged(GuessCell(1, 5)), focusMoved(GuessCell(1, 5))}},
        {"Left", Input::Key, BoardKey::Left, {}, {focusMoved(GuessCell(1, 4))}},
        {"the last cell by a colour key",
            Input::Key,
            BoardKey::PickColour(3),
            {},
            {nameChanged(PaletteCell(1)),
                nameChanged(PaletteCell(3)),
                descriptionChanged(GuessCell(1, 4)),
                nameChanged(GuessCell(1, 4)),
                focusMoved(GuessCell(1, 5))}},
        {"a clock tick", Input::ClockTick, {}, {}, {nameChanged(game::Timecounter), clockBarChanged()}},
        // The row's marks, the row in play and the focus on the next row.
        {"Enter checks the row",
            Input::Key,
            BoardKey::Submit,
            {},
            {marksChanged(1),
                nameChanged(game::Pointer),
                nameChanged(game::Move),
                focusMoved(GuessCell(2, 1))},
            1},
    };
    return table;
}

// What the step must have raised, in the order the list gives them: the
// table's own events, with the names of the checked row's mark cells that
// show a mark, as the game holds them after the step.
inline std::vector<std::string> expected(const Step &step, const game::Game &game)
{
    std::vector<std::string> events = step.events;
    if (step.checkedRow) {
        for (int c = 1; c <= game::ColumnCount; ++c) {
            const game::Control mark = game::FeedbackCell(step.checkedRow, c);
            if (game.picture(mark) != game::Mark::Empty)
                events.push_back(nameChanged(mark));
        }
    }
    std::sort(events.begin(), events.end());
    return events;
}

// What a program raised, in the same order: each event once, however often
// its toolkit raised it (a label tells its own text changes as well).
inline std::vector<std::string> told(std::vector<std::string> events)
{
    std::sort(events.begin(), events.end());
    events.erase(std::unique(events.begin(), events.end()), events.end());
    return events;
}

// One line for a failure message.
inline std::string joined(const std::vector<std::string> &events)
{
    std::string line;
    for (const std::string &e : events)
        line += (line.empty() ? "" : ", ") + e;
    return "[" + line + "]";
}

} // namespace announcements
