#pragma once

#include "game/solver.h"

#include <atomic>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace game {

// One row of a finished game against what the solver would have done there.
struct ReviewLine
{
    Played row;
    int codesBefore = 0;
    int codesAfter = 0;
    // The row was one of the codes still possible when it was played.
    bool couldBeSecret = false;
    // What the row could leave: at most, and on average.
    int worst = 0;
    double average = 0;
    // The solver's guess at the same point.
    Choice solver;
};

struct GameReview
{
    int colours = 0;
    bool won = false;
    std::vector<ReviewLine> lines;
    // The solver's own game for the same secret.
    std::vector<Played> solverGame;
};

// The review of a game of `rows` played against `secret`. Nothing when
// `cancel` turns true before it is done.
std::optional<GameReview> ReviewGame(const Solver &solver,
    std::span<const Played> rows,
    Code secret,
    const std::atomic<bool> *cancel = nullptr);

// The strategy's rows over the secrets of StrategySecrets(), as bench/run
// measures them: the worst and the average a game. FiguresFor() quotes them
// for the review's summary; the solver's test and bench_solver play them
// again and say when they no longer match.
struct StrategyFigures
{
    int colours;
    int worst;
    double average;
};
std::optional<StrategyFigures> FiguresFor(int colours);

// The secrets the figures are over: every code at 6 and 8 colours; at 10
// and 12, 10,000 drawn by the game's generator seeded with the colour count,
// the same ones every time.
std::vector<Code> StrategySecrets(const Solver &solver);

// The review as the dialog shows it and a screen reader reads it: a line
// per row, the summary, then the solver's own game. With `symbols` each
// colour is named with its symbol.
std::vector<std::string> ReviewTexts(const GameReview &review, bool symbols);

// The colours of a row in words, "pink, violet, blue, ..."; -1 is a colour
// not in play.
std::string ColoursText(const Digits &row, bool symbols);

// The marks in words: "2 black, 1 white", "no marks".
std::string MarksText(const Score &score);

} // namespace game
