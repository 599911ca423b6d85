/*
 * Turns the state of a Game into the phrases and roles that assistive technology is given. No
 * phrase is cached: each is put together from the game's getters when it is asked for, so it
 * follows every change without being told of it. Both phrases that read the code cells ask one
 * phase test first, which keeps the secret out of speech during play. The later functions describe
 * the tree of groups, cells and roles; their answers have to agree with one another, since a walk
 * down the tree and a walk up it use different ones.
 */
#include "game/boardnames.h"

#include "game/game.h"

#include <array>
#include <cstdio>

namespace game {

namespace {

// A mark that is neither of the two scoring marks is read as "empty".
std::string markWord(Mark mark)
{
    switch (mark) {
    case Mark::RColPla:
        return "black";
    case Mark::RCol:
        return "white";
    case Mark::Empty:
        break;
    }
    return "empty";
}

std::string coverWord(CoverState state)
{
    switch (state) {
    case CoverState::Closing:
        return "closing";
    case CoverState::Opening:
        return "opening";
    case CoverState::Closed:
        return "closed";
    case CoverState::Open:
        break;
    }
    return "open";
}

// The panel counts from 1 to 3; any other number would index outside the titles. A text that is
// empty or holds only spaces and tabs is replaced by the title, so a blank panel 2 is read as
// "Last score: none". Any other text is spoken just as the panel shows it.
std::string statusName(const Game &g, int panel)
{
    static constexpr std::array<const char *, 3> Titles = {"Score", "Last score", "Record"};
    const std::string text = g.text(StatusPanel(panel));
    if (text.find_first_not_of(" \t") != std::string::npos)
        return text;
    return std::string(Titles[static_cast<std::size_t>(panel - 1)]) + ": none";
}

std::string number(int n)
{
    return std::to_string(n);
}

} // namespace

std::string colorWord(ColorValue color)
{
    // Tested before the palette search, so a cell without a colour is settled here whatever the
    // palette holds.
    if (color == EmptyColor)
        return "empty";
    for (const PaletteColor &entry : PaletteColors) {
        if (entry.value == color)
            return std::string(entry.word);
    }
    if (color == 0)
        return "black";
    // No cell of the game ever holds another colour; say what it is all the same.
    char rgb[8];
    // The lowest byte is printed first: 0xFF8000 gives "#0080ff". Seven characters and the closing
    // zero fill the buffer of 8 exactly.
    std::snprintf(rgb, sizeof rgb, "#%02x%02x%02x", color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
    return std::string("colour ") + rgb;
}

bool secretMayBeNamed(Phase phase)
{
    // A phase without a case of its own ends at false, so the secret stays hidden unless its phase
    // is listed above the return of true.
    switch (phase) {
    case Phase::NoGame:
    case Phase::CoverOpening:
    case Phase::Ended:
        return true;
    case Phase::CoverClosing:
    case Phase::Playing:
    case Phase::Paused:
        break;
    }
    return false;
}

std::string controlName(const Game &g, Control c)
{
    switch (c.kind) {
    case ControlKind::GuessCell:
        return "Row " + number(c.row) + ", cell " + number(c.column) + ": " + colorWord(g.color(c));
    case ControlKind::CodeCell:
        return "Code cell " + number(c.column) + ": "
            + (secretMayBeNamed(g.phase()) ? colorWord(g.color(c)) : "hidden");
    case ControlKind::PaletteCell: {
        // Palette cells count from 1 and the array from 0, so cell 3 reads Palette[2]; the column
        // must lie within the palette.
        const ColorValue color = Palette[static_cast<std::size_t>(c.column - 1)];
        return "Palette colour " + number(c.column) + ": " + colorWord(color)
            + (g.SelectedColor() == color ? ", picked" : "");
    }
    case ControlKind::FeedbackCell:
        return "Row " + number(c.row) + ", mark " + number(c.column) + ": " + markWord(g.picture(c));
    case ControlKind::RowLabel:
        return "Row " + number(c.row);
    case ControlKind::Cover:
        return "Cover: " + coverWord(g.coverState());
    // The pointer and the submit button take their row from the game, not from the control passed
    // in.
    case ControlKind::Pointer:
        return "Pointer at row " + number(g.CurrentRow());
    case ControlKind::Move:
        return "Check row " + number(g.CurrentRow());
    case ControlKind::Timecounter:
        return "Time " + g.text(Timecounter);
    case ControlKind::Points:
        // Column 0 stands for the status bar itself, 1 to 3 for its panels.
        return c.column >= 1 ? statusName(g, c.column) : "Scores";
    }
    return {};
}

std::string marksRowName(const Game &g, int row)
{
    const std::string title = "Row " + number(row) + " marks: ";
    // A row's number is shown exactly when the row has been checked.
    if (!g.isVisible(RowLabel(row)))
        return title + "not checked";
    int black = 0;
    int white = 0;
    for (int c = 1; c <= ColumnCount; ++c) {
        const Mark mark = g.picture(FeedbackCell(row, c));
        black += mark == Mark::RColPla ? 1 : 0;
        white += mark == Mark::RCol ? 1 : 0;
    }
    if (black == 0 && white == 0)
        return title + "none";
    std::string counts;
    if (black > 0)
        counts = number(black) + " black";
    // The comma is added only when black marks came before it: 2 and 1 give "2 black, 1 white",
    // while 0 and 1 give just "1 white".
    if (white > 0)
        counts += (counts.empty() ? "" : ", ") + number(white) + " white";
    return title + counts;
}

std::string pickDescription(const Game &game)
{
    // Black is what the space bar paints before any pick, and no palette colour.
    const ColorValue picked = game.SelectedColor();
    // Caught before colorWord, which would turn 0 into "black" and make it sound like a pick.
    if (picked == 0)
        return "Nothing picked";
    return "Picked: " + colorWord(picked);
}

std::string rowResult(int row, int exact, int near)
{
    const std::string title = "Row " + number(row) + ": ";
    if (exact == 0 && near == 0)
        return title + "no right colours";
    std::string result;
    if (exact > 0)
        result = exact == 1 ? "1 right colour in the right place"
                            : number(exact) + " right colours in right places";
    // After exact matches the words "right colours" have been said, so this part leaves them out:
    // 1 and 2 give "1 right colour in the right place, 2 in wrong places". Without exact matches
    // the next branch has to say them itself.
    if (near > 0 && exact > 0)
        result += near == 1 ? ", 1 in a wrong place" : ", " + number(near) + " in wrong places";
    else if (near > 0)
        result
            = near == 1 ? "1 right colour in a wrong place" : number(near) + " right colours in wrong places";
    return title + result;
}

// Any column but 1 is called the last, so the cell passed must stand at one end of its row.
std::string rowEndName(const Game &game, Control cell)
{
    return controlName(game, cell) + (cell.column == 1 ? ", first cell" : ", last cell");
}

std::string scoreFigures(int score, std::optional<int> lastScore, std::optional<int> record)
{
    // The test is for the presence of a value, not for a value other than zero: a record of 0 is
    // read as "0", not as "unknown".
    const auto figure
        = [](std::optional<int> value) { return value ? number(*value) : std::string("unknown"); };
    return "Score: " + number(score) + ", last score: " + figure(lastScore) + ", record: " + figure(record);
}

std::string secretName(const Game &game)
{
    if (!secretMayBeNamed(game.phase()))
        return "Secret: hidden";
    std::string colours;
    for (int c = 1; c <= ColumnCount; ++c)
        colours += (c > 1 ? ", " : "") + colorWord(game.color(CodeCell(c)));
    return "Secret: " + colours;
}

// Takes the state after the switch: Pause1Click passes true when the pause has just begun.
std::string pauseName(bool paused)
{
    return paused ? "Game paused" : "Game resumed";
}

AccessibleRole accessibleRole(Control control)
{
    switch (control.kind) {
    case ControlKind::GuessCell:
    case ControlKind::PaletteCell:
    case ControlKind::Move:
        return AccessibleRole::Button;
    case ControlKind::Pointer:
        return AccessibleRole::Graphic;
    case ControlKind::Points:
        return control.column == 0 ? AccessibleRole::StatusBar : AccessibleRole::Text;
    case ControlKind::CodeCell:
    case ControlKind::FeedbackCell:
    case ControlKind::RowLabel:
    case ControlKind::Cover:
    case ControlKind::Timecounter:
        break;
    }
    return AccessibleRole::Text;
}

std::optional<BoardGroup> groupOf(Control control)
{
    if (control.kind == ControlKind::GuessCell)
        return BoardGroup::Rows;
    if (control.kind == ControlKind::FeedbackCell)
        return BoardGroup::MarksRow;
    return std::nullopt;
}

std::optional<BoardGroup> groupOf(BoardGroup group)
{
    if (group == BoardGroup::Rows)
        return BoardGroup::ClockBar;
    return std::nullopt;
}

// Asks groupOf for the parent of each group, so the two directions cannot disagree. A group
// without a parent gives an empty optional, which equals no group and so appears in no list. A new
// group has to be added to the loop to be found.
std::vector<BoardGroup> groupsIn(BoardGroup group)
{
    std::vector<BoardGroup> inner;
    for (const BoardGroup g : {BoardGroup::ClockBar, BoardGroup::Rows, BoardGroup::MarksRow}) {
        if (groupOf(g) == group)
            inner.push_back(g);
    }
    return inner;
}

// The lists are built once, on the first call, and live until the program ends, so the returned
// reference stays valid between calls.
const std::vector<Control> &groupCells(BoardGroup group, int row)
{
    static const std::vector<Control> none;
    static const std::vector<Control> rows = [] {
        std::vector<Control> cells;
        // Rows are the outer loop, so a cell lies at (row - 1) * ColumnCount + column - 1: with
        // five columns, row 3, cell 2 is at index 11.
        for (int r = 1; r <= RowCount; ++r) {
            for (int c = 1; c <= ColumnCount; ++c)
                cells.push_back(GuessCell(r, c));
        }
        return cells;
    }();
    static const std::array<std::vector<Control>, RowCount> marks = [] {
        std::array<std::vector<Control>, RowCount> all;
        for (int r = 1; r <= RowCount; ++r) {
            for (int c = 1; c <= ColumnCount; ++c)
                all[static_cast<std::size_t>(r - 1)].push_back(FeedbackCell(r, c));
        }
        return all;
    }();
    switch (group) {
    case BoardGroup::ClockBar:
        return none;
    case BoardGroup::Rows:
        return rows;
    case BoardGroup::MarksRow:
        break;
    }
    // A row outside 1..RowCount gets the empty list instead of an index outside the array.
    return row >= 1 && row <= RowCount ? marks[static_cast<std::size_t>(row - 1)] : none;
}

AccessibleRole accessibleRole(BoardGroup group)
{
    switch (group) {
    case BoardGroup::ClockBar:
        return AccessibleRole::ToolBar;
    case BoardGroup::Rows:
        return AccessibleRole::Filler;
    case BoardGroup::MarksRow:
        break;
    }
    return AccessibleRole::Group;
}

std::string groupName(const Game &game, BoardGroup group, int row)
{
    return group == BoardGroup::MarksRow ? marksRowName(game, row) : std::string();
}

std::string groupDescription(const Game &game, BoardGroup group)
{
    return group == BoardGroup::ClockBar ? controlName(game, Timecounter) : std::string();
}

bool isPressable(Control control)
{
    // These are the same three kinds that accessibleRole calls buttons; if only one of the two
    // changes, a control is announced as a button that cannot be pressed, or the reverse.
    return control.kind == ControlKind::GuessCell || control.kind == ControlKind::PaletteCell
        || control.kind == ControlKind::Move;
}

} // namespace game
