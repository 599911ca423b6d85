#pragma once

#include <string>
#include <vector>

namespace game {

// The controls of the board that the rules change. A control is named by its
// kind and, for the cell arrays, its place: guess cells and feedback cells by
// row (1..12) and column (1..5), code cells by column (1..5), palette cells
// and row labels by number (in `column` and `row`), the status panels by
// number (1..3, in `column`).
enum class ControlKind {
    GuessCell,
    CodeCell,
    PaletteCell,
    FeedbackCell,
    RowLabel,
    Cover,
    Pointer,
    Move,
    Timecounter,
    Points
};

struct Control
{
    ControlKind kind = ControlKind::Cover;
    int row = 0;
    int column = 0;

    friend bool operator==(const Control &, const Control &) = default;
};

constexpr Control GuessCell(int row, int column)
{
    return {ControlKind::GuessCell, row, column};
}
constexpr Control CodeCell(int column)
{
    return {ControlKind::CodeCell, 0, column};
}
constexpr Control PaletteCell(int index)
{
    return {ControlKind::PaletteCell, 0, index};
}
constexpr Control FeedbackCell(int row, int column)
{
    return {ControlKind::FeedbackCell, row, column};
}
constexpr Control RowLabel(int row)
{
    return {ControlKind::RowLabel, row, 0};
}
constexpr Control StatusPanel(int panel)
{
    return {ControlKind::Points, 0, panel};
}
inline constexpr Control Cover{ControlKind::Cover};
inline constexpr Control Pointer{ControlKind::Pointer};
inline constexpr Control Move{ControlKind::Move};
inline constexpr Control Timecounter{ControlKind::Timecounter};

// Every control of the board once: the rows' guess cells, mark cells and
// labels, the code cells, the palette, the status bar and its panels, the
// cover, the pointer, the submit button and the clock.
const std::vector<Control> &everyControl();

// The control's name on the board: "a1".."l5", "cl1", "ColorPanel7", "im125",
// "Label12", "Cover", "Points" (all three panels), ...
std::string ControlName(Control control);

// The menu items, in the menu's order; submenus included.
enum class Menu {
    Game1,
    StartNewGame1,
    Giveup1,
    Statistics1,
    ReviewLastGame1,
    Dificulty1,
    N5colors1,
    N6colors1,
    N7colors1,
    N121,
    Exit1,
    Options1,
    Pause1,
    Hard1,
    Tell1,
    Clear1,
    ShowSymbols1,
    CodesLeft1,
    Help1,
    HelponPlaying1,
    Scores1,
    About2,
};
inline constexpr int MenuCount = static_cast<int>(Menu::About2) + 1;

std::string MenuName(Menu item);
// The number of colours a difficulty item stands for; 0 for every other item.
int MenuTag(Menu item);

// The timers the rules start and stop (the clock timer always runs, and the
// window's roll-down timer belongs to the window).
enum class GameTimer { Hider, Shower, Timer1 };

} // namespace game
