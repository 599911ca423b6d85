#pragma once

#include "game/colorvalue.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace game {

// The size of the codes the solver works on: the game plays five positions
// with 6, 8, 10 or 12 colours; smaller shapes let the solver be checked
// against figures known for them.
struct CodeShape
{
    int positions = ColumnCount;
    int colours = 8;
    int codeCount() const;
};

inline constexpr int MaxPositions = ColumnCount;
inline constexpr int MaxColours = PaletteSize;

// A code as one number: the colour index (0-based) of each position, position
// 0 the most significant digit in base `colours`. Lower numbers therefore come
// first in the order of the positions read left to right.
using Code = std::int32_t;
using Digits = std::array<int, MaxPositions>;

// The marks a guess gets: right colours in their right place, and further
// right colours in a wrong place (each colour counted as often as it occurs
// in both the guess and the secret, outside the exact hits).
struct Score
{
    int exact = 0;
    int misplaced = 0;
    bool operator==(const Score &) const = default;
    // One small number per score, the index of its part in a Partition.
    int key() const { return exact * 8 + misplaced; }
    static Score fromKey(int key) { return {key / 8, key % 8}; }
};

inline constexpr int ScoreKeys = (MaxPositions + 1) * 8;

// One row as played: the colour index at each position, -1 for a colour
// that is not in play (it matches nothing), and the marks it got.
struct Played
{
    Digits guess{};
    Score score;
    bool operator==(const Played &) const = default;
};

// How a guess splits the codes still possible by the marks it would get.
struct Partition
{
    std::array<int, ScoreKeys> parts{};
    int total = 0;
    // The largest part: the most codes the guess can leave.
    int worst = 0;
    // The sum of the squared parts; divided by the total, the codes the guess
    // leaves on average when every possible code is as likely.
    std::int64_t sumSquares = 0;
    double average() const { return total > 0 ? double(sumSquares) / total : 0.0; }
};

// What the solver plays at a point of a game, and what it can leave.
struct Choice
{
    Code guess = 0;
    int worst = 0;
    double average = 0;
    // The guess is itself one of the codes still possible.
    bool consistent = false;
};

// How the solver ranks guesses. Both rules first take the guesses whose
// largest part is smallest, and end on a guess that is still possible
// itself, then the lowest code.
enum class Rule {
    // Between the two, the smallest sum of squared parts: the fewest codes
    // left on average. The game's rule.
    WorstThenAverage,
    // Nothing between them.
    WorstOnly,
};

// An exact solver over every code of one shape.
//
// Its strategy, fixed so that the same game always gets the same answer:
// among every code as a guess, take the one whose largest part is smallest;
// among those (with the game's rule), the one with the smallest sum of
// squared parts; then one that is still possible itself; then the lowest
// code. Only one code of each set of guesses that are alike is tried:
// colours that swap without changing the codes still possible (every colour
// not played yet, and often the colours known to be absent) make guesses
// that differ only in them split the codes alike, and the lowest of them is
// the one whose colours of each such class come in their first order. So do
// moves of the positions, each with the colours that must go along, that
// keep the codes still possible (after one row of five colours, any move of
// its positions with its colours): of the guesses they turn into each other
// only the lowest is tried. Guesses alike split the codes alike and are
// possible alike, so the lowest of the best is always among those tried.
// A guess is dropped unscored when its colours alone show it cannot beat the
// best so far: the codes sharing c of its colours fall into at most c + 1
// parts, so its largest part and its sum of squares are at least those of an
// even split of each such group.
//
// Where even those would take too long (more than SearchBudget pairs of a
// guess and a code to score, at a point with many codes left and few colours
// or positions alike; bench_solver counts how many of its points reach it),
// every guess is first scored against a stretch of the codes, and only the
// best of them by that (as many as half the budget allows) are tried against
// all the codes. The answer is then the best of those, and still the same
// every time.
inline constexpr std::int64_t SearchBudget = 1'500'000'000;

class Solver
{
public:
    explicit Solver(CodeShape shape, Rule rule = Rule::WorstThenAverage);

    const CodeShape &shape() const { return m_shape; }
    Digits digits(Code code) const;
    Code code(const Digits &digits) const;
    Score score(Code guess, Code secret) const;
    Score score(const Digits &guess, Code secret) const;

    // Every code, lowest first.
    std::vector<Code> allCodes() const;
    // The codes of `codes` that would have got the row's marks as the secret.
    std::vector<Code> narrow(std::span<const Code> codes, const Played &row) const;
    // The codes that would have got every row's marks as the secret.
    std::vector<Code> consistent(std::span<const Played> rows) const;
    // Whether `code` as the secret would have got every row's marks; the
    // first row that rules it out, or -1 when none does.
    int firstRuling(std::span<const Played> rows, Code code) const;

    Partition partition(std::span<const Code> codes, Code guess) const;
    Partition partition(std::span<const Code> codes, const Digits &guess) const;

    // The guesses worth trying against `codes`: one of each set of guesses
    // that split them alike by the colour classes above, lowest first.
    std::vector<Code> candidates(std::span<const Code> codes) const;

    // The strategy's guess against `codes` (lowest first, at least one).
    // Nothing when `cancel` turns true before it is done.
    std::optional<Choice> choose(
        std::span<const Code> codes, const std::atomic<bool> *cancel = nullptr) const;

private:
    struct Symmetry;
    // Maps that move the positions (each with the colours that must go
    // along) and keep `codes`, every arrangement of positions that has one
    // once, the identity left out; `classOf` from colourClasses().
    std::vector<Symmetry> arrangements(
        std::span<const Code> codes, const std::array<int, MaxColours> &classOf) const;
    // For each colour, its class: colours of one class swap without changing `codes`.
    std::array<int, MaxColours> colourClasses(std::span<const Code> codes) const;

    CodeShape m_shape;
    Rule m_rule;
    int m_count = 0;
    // Per code: the colour at each position, and the count of each colour
    // packed four bits a colour.
    std::vector<std::array<std::uint8_t, MaxPositions>> m_digits;
    std::vector<std::uint64_t> m_colourCounts;
};

// The strategy's whole game for any secret, every choice made once and kept:
// the games of many secrets share their first choices.
class SolverGames
{
public:
    explicit SolverGames(const Solver &solver);
    ~SolverGames();

    // The rows the strategy plays until it finds `secret`, the last one its
    // secret; nothing when cancelled.
    std::optional<std::vector<Played>> play(Code secret, const std::atomic<bool> *cancel = nullptr);

private:
    struct Node;
    const Solver &m_solver;
    std::unique_ptr<Node> m_root;
};

} // namespace game
