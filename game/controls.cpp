/*
 * Holds the fixed facts about the board's controls and menu items: the list of controls, their
 * names, and the colour count of each difficulty item. None of it depends on a running game. The
 * menu name table is indexed by the enumeration's value, so the two orders have to change
 * together.
 */
#include "game/controls.h"

#include "game/colorvalue.h"

#include <array>

namespace game {

const std::vector<Control> &everyControl()
{
    // Built once, on the first call, so the returned reference stays good for later callers. It
    // holds 157 controls: 11 for each of 12 rows, then 5 code cells, 12 palette cells, 4 for the
    // status bar and 4 single ones.
    static const std::vector<Control> controls = [] {
        std::vector<Control> list;
        for (int r = 1; r <= RowCount; ++r) {
            for (int c = 1; c <= ColumnCount; ++c) {
                list.push_back(GuessCell(r, c));
                list.push_back(FeedbackCell(r, c));
            }
            list.push_back(RowLabel(r));
        }
        for (int c = 1; c <= ColumnCount; ++c)
            list.push_back(CodeCell(c));
        for (int i = 1; i <= PaletteSize; ++i)
            list.push_back(PaletteCell(i));
        for (int panel = 0; panel <= 3; ++panel)
            list.push_back(StatusPanel(panel));
        for (Control c : {Cover, Pointer, Move, Timecounter})
            list.push_back(c);
        return list;
    }();
    return controls;
}

std::string ControlName(Control control)
{
    const std::string row = std::to_string(control.row);
    const std::string column = std::to_string(control.column);
    switch (control.kind) {
    case ControlKind::GuessCell:
        // Row 1 gives 'a' and row 12 gives 'l', so row 3, column 4 is "c4".
        return std::string(1, static_cast<char>('a' + control.row - 1)) + column;
    case ControlKind::CodeCell:
        return "cl" + column;
    case ControlKind::PaletteCell:
        return "ColorPanel" + column;
    case ControlKind::FeedbackCell:
        // Columns have one digit, so the last digit is the column: "im111" is row 11, column 1.
        return "im" + row + column;
    case ControlKind::RowLabel:
        return "Label" + row;
    case ControlKind::Cover:
        return "Cover";
    case ControlKind::Pointer:
        return "Pointer";
    case ControlKind::Move:
        return "Move";
    case ControlKind::Timecounter:
        return "Timecounter";
    case ControlKind::Points:
        return "Points";
    }
    return {};
}

std::string MenuName(Menu item)
{
    // An entry left out would shift the names after it and leave a null pointer at the end.
    static constexpr std::array<const char *, MenuCount> names = {
        "Game1",
        "StartNewGame1",
        "Giveup1",
        "Statistics1",
        "ReviewLastGame1",
        "Dificulty1",
        "N5colors1",
        "N6colors1",
        "N7colors1",
        "N121",
        "Exit1",
        "Options1",
        "Pause1",
        "Hard1",
        "Tell1",
        "Clear1",
        "ShowSymbols1",
        "CodesLeft1",
        "Help1",
        "HelponPlaying1",
        "Scores1",
        "About2",
    };
    return names[static_cast<std::size_t>(item)];
}

int MenuTag(Menu item)
{
    // The count cannot be read off the item's name: N5colors1 stands for 6 colours and N7colors1
    // for 10.
    switch (item) {
    case Menu::N5colors1:
        return 6;
    case Menu::N6colors1:
        return 8;
    case Menu::N7colors1:
        return 10;
    case Menu::N121:
        return 12;
    default:
        return 0;
    }
}

} // namespace game
