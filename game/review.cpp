/*
 * Replays a finished game row by row beside the solver and puts the comparison into words.
 * ReviewGame() starts from every code and narrows the list after each row, so each line is judged
 * on what was known before that row; then the solver plays the same secret from the start.
 * ReviewTexts() turns the result into lines and adds the figures of FiguresFor() to the summary.
 * Those figures hold only for the secrets StrategySecrets() gives, so the two must change
 * together.
 */
#include "game/review.h"

#include "game/random.h"

#include <algorithm>
#include <cstdio>

namespace game {

namespace {

// The shape each palette colour's symbol draws.
constexpr std::array<std::string_view, PaletteSize> SymbolWords = {
    "disc",
    "square",
    "triangle up",
    "diamond",
    "plus",
    "cross",
    "star",
    "ring",
    "triangle down",
    "hourglass",
    "two bars",
    "bar",
};

std::string plural(int n, const char *one, const char *many)
{
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

std::string decimal(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

// Reads the code as a number in base `colours`, last position first, as Solver::digits() does.
// With 6 colours, code 8 ends in 1, 2 and has 0 at the positions before them.
Digits digitsOf(Code code, int colours)
{
    Digits d{};
    for (int p = ColumnCount - 1; p >= 0; --p) {
        d[static_cast<std::size_t>(p)] = code % colours;
        code /= colours;
    }
    return d;
}

} // namespace

std::optional<GameReview> ReviewGame(
    const Solver &solver, std::span<const Played> rows, Code secret, const std::atomic<bool> *cancel)
{
    GameReview review;
    review.colours = solver.shape().colours;
    std::vector<Code> codes = solver.allCodes();
    for (const Played &row : rows) {
        ReviewLine line;
        line.row = row;
        line.codesBefore = static_cast<int>(codes.size());
        bool inPlay = true;
        for (int p = 0; p < solver.shape().positions; ++p)
            inPlay = inPlay && row.guess[static_cast<std::size_t>(p)] >= 0;
        // A guess with a cell below 0 has no code of its own, and solver.code() would give a
        // number that means something else, so inPlay is tested first. The binary search needs
        // ascending codes: allCodes() makes them so and narrow() keeps their order.
        line.couldBeSecret = inPlay && std::binary_search(codes.begin(), codes.end(), solver.code(row.guess));
        // Takes the guess as digits, not as a code, so that a row with a cell below 0 can be
        // scored too.
        const Partition part = solver.partition(codes, row.guess);
        line.worst = part.worst;
        line.average = part.average();
        // Must come before the list is narrowed, so that the solver chooses from the same codes
        // the player faced. It returns nothing when cancelled, and the whole review is then
        // dropped.
        const std::optional<Choice> choice = solver.choose(codes, cancel);
        if (!choice)
            return std::nullopt;
        line.solver = *choice;
        codes = solver.narrow(codes, row);
        line.codesAfter = static_cast<int>(codes.size());
        review.lines.push_back(line);
        if (row.score.exact == solver.shape().positions)
            review.won = true;
    }
    SolverGames games(solver);
    std::optional<std::vector<Played>> own = games.play(secret, cancel);
    if (!own)
        return std::nullopt;
    review.solverGame = std::move(*own);
    return review;
}

std::optional<StrategyFigures> FiguresFor(int colours)
{
    // Measured by bench/run over StrategySecrets(); the test of the solver
    // plays those of 6 and 8 colours again, and bench_solver all of them.
    static constexpr std::array<StrategyFigures, 4> figures = {{
        {6, 6, 4.838},
        {8, 7, 5.564},
        {10, 8, 6.210},
        {12, 9, 6.788},
    }};
    for (const StrategyFigures &f : figures) {
        if (f.colours == colours)
            return f;
    }
    return std::nullopt;
}

std::vector<Code> StrategySecrets(const Solver &solver)
{
    const int count = solver.shape().codeCount();
    std::vector<Code> secrets;
    // With five positions, 8 colours make 8^5 = 32768 codes, which just fits, while 10 colours
    // make 100000 and are sampled.
    if (count <= 32768) {
        secrets = solver.allCodes();
        return secrets;
    }
    Random random;
    random.seed(static_cast<std::uint32_t>(solver.shape().colours));
    // Draws are not checked for repeats, so a secret can come up twice and counts twice. Another
    // seed, number of draws or generator gives other secrets, and the figures have to be measured
    // again.
    for (int i = 0; i < 10000; ++i)
        secrets.push_back(random.draw(count));
    return secrets;
}

std::string ColoursText(const Digits &row, bool symbols)
{
    std::string text;
    for (std::size_t p = 0; p < ColumnCount; ++p) {
        if (p > 0)
            text += ", ";
        const int c = row[p];
        // Also guards the two table lookups below, which c indexes directly.
        if (c < 0 || c >= PaletteSize) {
            text += "black";
            continue;
        }
        text += PaletteColors[static_cast<std::size_t>(c)].word;
        if (symbols) {
            text += " (";
            text += SymbolWords[static_cast<std::size_t>(c)];
            text += ")";
        }
    }
    return text;
}

std::string MarksText(const Score &score)
{
    if (score.exact == 0 && score.misplaced == 0)
        return "no marks";
    std::string text;
    if (score.exact > 0)
        text = std::to_string(score.exact) + " black";
    // The comma goes in only after a black part: 0 exact and 2 misplaced give "2 white".
    if (score.misplaced > 0)
        text += (text.empty() ? "" : ", ") + std::to_string(score.misplaced) + " white";
    return text;
}

std::vector<std::string> ReviewTexts(const GameReview &review, bool symbols)
{
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < review.lines.size(); ++i) {
        const ReviewLine &l = review.lines[i];
        std::string text = "Row " + std::to_string(i + 1) + ": " + ColoursText(l.row.guess, symbols) + "; "
            + MarksText(l.row.score) + ". Codes left: " + std::to_string(l.codesBefore) + " before, "
            + std::to_string(l.codesAfter) + " after. ";
        text += l.couldBeSecret ? "It could have been the secret. " : "It could not have been the secret. ";
        text += "It could leave " + plural(l.worst, "code", "codes") + " at most, " + decimal(l.average)
            + " on average; the solver plays "
            + ColoursText(digitsOf(l.solver.guess, review.colours), symbols) + ", leaving "
            + std::to_string(l.solver.worst) + " at most, " + decimal(l.solver.average) + " on average.";
        lines.push_back(text);
    }
    std::string summary = review.won
        ? "Found in " + plural(static_cast<int>(review.lines.size()), "row", "rows")
        : "Not found in " + plural(static_cast<int>(review.lines.size()), "row", "rows");
    summary += "; the solver finds this secret in "
        + plural(static_cast<int>(review.solverGame.size()), "row", "rows");
    // A colour count without measured figures just leaves this part out of the summary.
    if (const std::optional<StrategyFigures> f = FiguresFor(review.colours)) {
        summary += ", and needs at most " + std::to_string(f->worst) + " and " + decimal(f->average)
            + " on average with " + std::to_string(review.colours) + " colours";
    }
    lines.push_back(summary + ".");
    for (std::size_t i = 0; i < review.solverGame.size(); ++i) {
        const Played &p = review.solverGame[i];
        lines.push_back("Solver row " + std::to_string(i + 1) + ": " + ColoursText(p.guess, symbols) + "; "
            + MarksText(p.score) + ".");
    }
    return lines;
}

} // namespace game
