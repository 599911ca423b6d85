/*
 * Turns a tally into the texts, bars and places of the statistics dialog and runs its steps.
 * StatisticsDialog keeps one tally read from the store; FormShow() and a confirmed ResetClick()
 * refresh it, while SizeChoiceChange() only picks other figures from it. Each of these ends in
 * showChoice(), which has ShownFor() build the whole content anew and hands it to the front end.
 * Until FormShow() runs, only the opening choice is set.
 */
#include "game/statisticsdialog.h"

#include "game/gameview.h"
#include "game/statisticsstore.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace game {

namespace statistics {

namespace {

// The rows of the table below stand in the order of the Figure values, because row() uses the
// value as the index; a new figure needs its row at the same position.
struct FigureRow
{
    std::string_view name;
    std::string_view label;
    int column;
    int line;
};

// clang-format off
constexpr std::array<FigureRow, FigureCount> Figures = {{
    {"Played",      "Games played",          0, 0},
    {"Won",         "Won",                   0, 1},
    {"Lost",        "Lost",                  0, 2},
    {"GaveUp",      "Given up",              0, 3},
    {"WinPercent",  "Win percentage",        0, 4},
    {"BestScore",   "Best score",            0, 5},
    {"Streak",      "Current streak",        1, 0},
    {"BestStreak",  "Best streak",           1, 1},
    {"AverageRows", "Average rows of a win", 1, 2},
    {"BestTime",    "Best time of a win",    1, 3},
    {"AverageTime", "Average time of a win", 1, 4},
}};
// clang-format on

constexpr int FiguresTop = 44;
constexpr int FigureLine = 17;
// The tops of 0 are replaced by FigurePlace(), which works them out from the figure's line.
constexpr std::array<Place, 2> FigureColumns = {{{12, 0, 168, 16}, {186, 0, 174, 16}}};
constexpr int BarsTop = 170;
constexpr int BarLine = 18;

const FigureRow &row(Figure figure)
{
    return Figures[static_cast<std::size_t>(figure)];
}

const std::string None = "none";

// A time of the game clock: minutes and seconds as the clock shows them,
// with the hours before them once there are any.
std::string clockText(std::int64_t seconds)
{
    char text[32];
    // 3725 seconds read 1:02:05, and 754 read 12:34.
    if (seconds >= 3600) {
        std::snprintf(text,
            sizeof text,
            "%lld:%02d:%02d",
            static_cast<long long>(seconds / 3600),
            static_cast<int>(seconds / 60 % 60),
            static_cast<int>(seconds % 60));
    } else {
        std::snprintf(
            text, sizeof text, "%02d:%02d", static_cast<int>(seconds / 60), static_cast<int>(seconds % 60));
    }
    return text;
}

// 47 becomes 4.7. The number must not be negative, or the remainder would bring a second minus
// sign.
std::string tenthsText(std::int64_t tenths)
{
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

std::string plural(std::int64_t n, std::string_view one, std::string_view many)
{
    return std::to_string(n) + " " + std::string(n == 1 ? one : many);
}

} // namespace

Place FigurePlace(Figure figure)
{
    const FigureRow &r = row(figure);
    Place place = FigureColumns[static_cast<std::size_t>(r.column)];
    place.top = FiguresTop + r.line * FigureLine;
    return place;
}

std::string_view FigureLabel(Figure figure)
{
    return row(figure).label;
}

std::string_view FigureName(Figure figure)
{
    return row(figure).name;
}

// rows starts at 1: row 3 gets the top 170 + 2 * 18 = 206.
Place BarPlace(int rows)
{
    return {12, BarsTop + (rows - 1) * BarLine, 348, 16};
}

// The palette index doubles as the choice index, so ChoiceSizes has to list the sizes in the order
// of PaletteSizes, with 0 last.
int ChoiceFor(int numColors)
{
    const std::optional<int> index = PaletteSizeIndex(numColors);
    return index ? *index : ChoiceCount - 1;
}

Shown ShownFor(const Tally &tally, int choice)
{
    Shown shown;
    shown.choice = std::clamp(choice, 0, ChoiceCount - 1);
    // Qualified, because the label table named Figures in this namespace hides the type.
    const game::Figures f = FiguresOf(tally, ChoiceSizes[static_cast<std::size_t>(shown.choice)]);

    const auto set = [&shown](Figure figure, const std::string &value) {
        shown.figures[static_cast<std::size_t>(figure)] = std::string(FigureLabel(figure)) + ": " + value;
    };
    set(Figure::Played, std::to_string(f.played));
    set(Figure::Won, std::to_string(f.won));
    set(Figure::Lost, std::to_string(f.lost));
    set(Figure::GaveUp, std::to_string(f.gaveUp));
    set(Figure::WinPercent, std::to_string(f.winPercent) + "%");
    set(Figure::BestScore, f.bestScore > 0 ? std::to_string(f.bestScore) : None);
    set(Figure::Streak, std::to_string(f.streak));
    set(Figure::BestStreak, std::to_string(f.bestStreak));
    set(Figure::AverageRows, f.averageRowsTenths ? tenthsText(*f.averageRowsTenths) : None);
    set(Figure::BestTime, f.bestTime ? clockText(*f.bestTime) : None);
    set(Figure::AverageTime, f.averageTime ? clockText(*f.averageTime) : None);

    for (int r = 1; r <= RowCount; ++r) {
        Bar &bar = shown.bars[static_cast<std::size_t>(r - 1)];
        bar.wins = f.winsIn[static_cast<std::size_t>(r - 1)];
        // An empty lastRows equals no row, so no bar is marked then.
        bar.last = f.lastRows == r;
        bar.text = std::to_string(bar.wins);
        bar.name = "Won in " + plural(r, "row", "rows") + ": " + plural(bar.wins, "game", "games")
            + (bar.last ? ", the last game" : "");
        shown.mostWins = std::max(shown.mostWins, bar.wins);
    }
    return shown;
}

int BarLengthFor(const Bar &bar, std::int64_t mostWins, int fullLength, int textLength, int dpi)
{
    // Scales the margin to the screen, rounded to nearest: 4 pixels at 96 dpi become (480 + 48) /
    // 96 = 5 at 120 dpi. The number gets it on both sides.
    const int margin = (BarTextMargin * dpi + 48) / 96;
    return BarLength(bar.wins, mostWins, fullLength, textLength + 2 * margin);
}

} // namespace statistics

// The store is held by reference and has to outlive the dialog.
StatisticsDialog::StatisticsDialog(
    settings::StoreProvider &store, int numColors, ShowFunction show, AskFunction ask)
    : m_store(store)
    , m_show(std::move(show))
    , m_ask(std::move(ask))
{
    m_shown.choice = statistics::ChoiceFor(numColors);
}

void StatisticsDialog::FormShow()
{
    m_tally = ReadStatistics(m_store);
    showChoice(m_shown.choice);
}

void StatisticsDialog::SizeChoiceChange(int choice)
{
    showChoice(choice);
}

void StatisticsDialog::ResetClick()
{
    if (!m_ask(Question{std::string(statistics::ResetQuestion), std::string(statistics::Caption), true}))
        return;
    ResetStatistics(m_store);
    // What the store holds now, which is what the dialog shows even when a
    // value could not be reset.
    m_tally = ReadStatistics(m_store);
    showChoice(m_shown.choice);
}

void StatisticsDialog::showChoice(int choice)
{
    // Stored before the call, so shown() and choice() already agree with what the front end is
    // handed. The choice kept is the clamped one.
    m_shown = statistics::ShownFor(m_tally, choice);
    if (m_show)
        m_show(m_shown);
}

} // namespace game
