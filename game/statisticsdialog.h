#pragma once

#include "game/boardgeometry.h"
#include "game/statistics.h"

#include <array>
#include <functional>
#include <string>
#include <string_view>

namespace settings {
class StoreProvider;
} // namespace settings

namespace game {

struct Question;

// The statistics dialog as every front end builds it: its frame, the place
// of each control in it (pixels at 96 dpi), its fixed texts and Tab order,
// and what each control shows. A front end makes the controls, draws them
// and hands the choice and the button clicks to StatisticsDialog.
namespace statistics {

using Place = layout::Box;

inline constexpr std::string_view Caption = "Statistics";
inline constexpr int ClientWidth = 372;
inline constexpr int ClientHeight = 424;
// The places were laid out for a face of this many pixels.
inline constexpr int FontPixels = 12;

// The palette-size choice: a drop-down list behind its label, whose "&"
// marks the access key that moves to the list.
inline constexpr Place SizeLabel{12, 14, 76, 16};
inline constexpr std::string_view SizeLabelText = "&Palette size:";
inline constexpr Place SizeChoice{92, 10, 72, 22};
inline constexpr int ChoiceCount = PaletteSizeCount + 1;
// The palette size of each choice, 0 for every size together.
inline constexpr std::array<int, ChoiceCount> ChoiceSizes = {6, 8, 10, 12, 0};
inline constexpr std::array<std::string_view, ChoiceCount> ChoiceTexts = {"6", "8", "10", "12", "All"};

// The figures, each one label that reads "<name>: <value>", in two columns.
enum class Figure {
    Played,
    Won,
    Lost,
    GaveUp,
    WinPercent,
    BestScore,
    Streak,
    BestStreak,
    AverageRows,
    BestTime,
    AverageTime,
};
inline constexpr int FigureCount = static_cast<int>(Figure::AverageTime) + 1;
Place FigurePlace(Figure figure);
std::string_view FigureLabel(Figure figure);
// The control's object name, for the front ends and their tests.
std::string_view FigureName(Figure figure);

// The bars of the wins by rows used, below their heading. Each bar's place
// holds its row count on the left and the bar itself to the right of it.
inline constexpr Place BarsHeading{12, 150, 348, 16};
inline constexpr std::string_view BarsHeadingText = "Wins by rows used";
Place BarPlace(int rows);
// Inside a bar's place: the width of the row count before the bar, and the
// gap between them.
inline constexpr int BarNumberWidth = 20;
inline constexpr int BarGap = 4;
// Room for the wins written at the end of a bar, inside it.
inline constexpr int BarTextMargin = 4;

// The bars' colours, 0x00BBGGRR, the same on light and dark themes: each
// bar brings its own ground for the white number on it.
inline constexpr ColorValue BarColor = 0x00806A4A;
inline constexpr ColorValue LastBarColor = 0x00217AD9;
inline constexpr ColorValue BarTextColor = 0x00FFFFFF;

inline constexpr Place ResetButton{196, 390, 78, 25};
inline constexpr std::string_view ResetText = "&Reset";
inline constexpr Place CloseButton{282, 390, 78, 25};
inline constexpr std::string_view CloseText = "Close";

// The controls a key can reach, in their Tab order. Close is the default
// button, and Esc closes the dialog as Close does.
enum class Stop { Sizes, Reset, Close };
inline constexpr std::array<Stop, 3> TabOrder = {Stop::Sizes, Stop::Reset, Stop::Close};

inline constexpr std::string_view ResetQuestion
    = "Reset the statistics of all palette sizes? Every game counted so far is forgotten.";

// What a bar shows.
struct Bar
{
    std::int64_t wins = 0;
    // The bar of the last game, drawn in LastBarColor.
    bool last = false;
    // The number written on it.
    std::string text;
    // What assistive technology reads for it: "Won in 5 rows: 12 games".
    std::string name;
};

// Everything the dialog shows for one choice.
struct Shown
{
    int choice = 0;
    std::array<std::string, FigureCount> figures;
    std::array<Bar, RowCount> bars;
    // The wins of the longest bar, for the bars' lengths.
    std::int64_t mostWins = 0;
};

// The texts of a choice's figures and bars.
Shown ShownFor(const Tally &tally, int choice);
// The choice the dialog opens on: the palette size in play, or All for a
// size the choice does not list.
int ChoiceFor(int numColors);
// The length of `bar` in a bar area of `fullLength` when the longest bar
// has `mostWins`, with room for `textLength`, the width of its number, at
// the least; all in pixels of a screen of `dpi`.
int BarLengthFor(const Bar &bar, std::int64_t mostWins, int fullLength, int textLength, int dpi = 96);

} // namespace statistics

// The dialog's behaviour, behind whichever front end shows it: it reads the
// store when it opens and after a reset, follows the choice, and asks
// before a reset. The front end calls show() with what to display after
// each step.
class StatisticsDialog
{
public:
    using ShowFunction = std::function<void(const statistics::Shown &)>;
    using AskFunction = std::function<bool(const Question &)>;

    StatisticsDialog(settings::StoreProvider &store, int numColors, ShowFunction show, AskFunction ask);

    // Reads the store and shows the opening choice.
    void FormShow();
    // The palette-size choice changed to `choice`, an index of ChoiceSizes.
    void SizeChoiceChange(int choice);
    // Asks, and on Yes empties the statistics of every palette size.
    void ResetClick();

    const statistics::Shown &shown() const { return m_shown; }
    int choice() const { return m_shown.choice; }

private:
    void showChoice(int choice);

    settings::StoreProvider &m_store;
    ShowFunction m_show;
    AskFunction m_ask;
    Tally m_tally;
    statistics::Shown m_shown;
};

} // namespace game
