// The solver's speed, memory and play, on one core: bench/run prints these.
//
//   bench_solver [games]     games per palette size for the timings (default 1000)
//   bench_solver --choose COLOURS [ROW:EXACT:NEAR ...]
//                            one choice at one point, for callgrind to count;
//                            the table prints the slowest point of each size
//                            in this form
//
// A game here is a secret drawn at random and a player who plays, row after
// row, a code drawn at random among those still possible, until the secret
// or twelve rows. Every time is the CPU time of one call on its thread.

#include "game/random.h"
#include "game/review.h"
#include "game/solver.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

namespace {

using game::Code;
using game::Played;
using game::Solver;

// The CPU time of this thread, in ms: on a shared machine the wall time of
// a call counts the time other programs had the core, this does not.
double threadMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

double msSince(double start)
{
    return threadMs() - start;
}

// The process's peak resident size so far, in KiB (VmHWM).
long peakKiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    return -1;
}

struct RandomGame
{
    Code secret = 0;
    std::vector<Played> rows;
};

RandomGame randomGame(const Solver &solver, game::Random &random)
{
    RandomGame g;
    g.secret = random.draw(solver.shape().codeCount());
    std::vector<Code> codes = solver.allCodes();
    for (int r = 0; r < game::RowCount; ++r) {
        const Code guess = codes[static_cast<std::size_t>(random.draw(static_cast<int>(codes.size())))];
        const Played row{solver.digits(guess), solver.score(guess, g.secret)};
        g.rows.push_back(row);
        if (guess == g.secret)
            break;
        codes = solver.narrow(codes, row);
    }
    return g;
}

// A point of a game as a command line for --choose: the colours and each
// row as its letters ('a' the first colour) and marks.
std::string pointText(int colours, const std::vector<Played> &rows)
{
    std::string text = std::to_string(colours);
    for (const Played &r : rows) {
        text += ' ';
        for (std::size_t p = 0; p < game::ColumnCount; ++p)
            text += static_cast<char>('a' + r.guess[p]);
        text += ':' + std::to_string(r.score.exact) + ':' + std::to_string(r.score.misplaced);
    }
    return text;
}

int chooseOnce(int argc, char **argv)
{
    const Solver solver({game::ColumnCount, std::atoi(argv[2])});
    std::vector<Played> rows;
    for (int i = 3; i < argc; ++i) {
        const std::string text = argv[i];
        Played r;
        for (std::size_t p = 0; p < game::ColumnCount; ++p)
            r.guess[p] = text.at(p) - 'a';
        r.score = {text.at(6) - '0', text.at(8) - '0'};
        rows.push_back(r);
    }
    const std::vector<Code> codes = solver.consistent(rows);
    const double start = threadMs();
    const auto choice = solver.choose(codes);
    if (!choice)
        return 1;
    std::printf("codes=%zu guesses=%zu choice=%d worst=%d ms=%.1f\n",
        codes.size(),
        solver.candidates(codes).size(),
        choice->guess,
        choice->worst,
        msSince(start));
    return 0;
}

struct Spread
{
    double median = 0;
    double worst = 0;
};

Spread spread(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return {values[values.size() / 2], values.back()};
}

void row(const char *what, const std::string &value, const char *goal)
{
    std::printf("%-58s %22s  %s\n", what, value.c_str(), goal);
}

std::string fixed(double v, int places)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", places, v);
    return text;
}

} // namespace

int main(int argc, char **argv)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    if (argc > 2 && std::string(argv[1]) == "--choose")
        return chooseOnce(argc, argv);
    const int games = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1000;
    game::Random random;
    random.seed(2026);

    // Memory first, while nothing else has raised the peak: the solver's
    // tables for 12 colours and the review of a long game on them.
    const long before = peakKiB();
    {
        const Solver solver({game::ColumnCount, 12});
        RandomGame longest;
        for (int i = 0; i < 20; ++i) {
            RandomGame g = randomGame(solver, random);
            if (g.rows.size() > longest.rows.size())
                longest = g;
        }
        const auto review = game::ReviewGame(solver, longest.rows, longest.secret);
        if (!review)
            return 1;
    }
    const long extraKiB = peakKiB() - before;

    std::printf("\nsolver, one core, %d games per palette size\n", games);
    std::printf("%-58s %22s  %s\n", "", "median / worst", "goal");

    // Codes left after any row, counted from scratch over every code.
    {
        const Solver solver({game::ColumnCount, 12});
        std::vector<double> times;
        for (int i = 0; i < games; ++i) {
            const RandomGame g = randomGame(solver, random);
            for (std::size_t k = 1; k <= g.rows.size(); ++k) {
                const double start = threadMs();
                const std::vector<Code> left = solver.consistent(std::span(g.rows).first(k));
                times.push_back(msSince(start));
                if (left.empty())
                    return 1;
            }
        }
        const Spread s = spread(times);
        row("codes left after a row, 12 colours, ms",
            fixed(s.median, 2) + " / " + fixed(s.worst, 2),
            "< 5 worst");
    }

    // The solver's choice before each row of the games, and whole reviews.
    std::vector<std::string> slowest;
    for (int colours : {6, 8, 10, 12}) {
        const Solver solver({game::ColumnCount, colours});
        std::vector<double> times;
        std::vector<double> reviews;
        int shared = 0;
        double slowestMs = -1;
        std::string slowestPoint;
        for (int i = 0; i < games; ++i) {
            const RandomGame g = randomGame(solver, random);
            std::vector<Code> codes = solver.allCodes();
            for (std::size_t k = 0; k < g.rows.size(); ++k) {
                const double start = threadMs();
                const auto choice = solver.choose(codes);
                times.push_back(msSince(start));
                if (!choice)
                    return 1;
                if (times.back() > slowestMs) {
                    slowestMs = times.back();
                    slowestPoint
                        = pointText(colours, {g.rows.begin(), g.rows.begin() + static_cast<long>(k)});
                }
                // Points where not every guess is tried on every code.
                if (static_cast<std::int64_t>(solver.candidates(codes).size())
                        * static_cast<std::int64_t>(codes.size())
                    > game::SearchBudget)
                    ++shared;
                codes = solver.narrow(codes, g.rows[k]);
            }
            if (colours == 12 && i < 50) {
                const double start = threadMs();
                if (!game::ReviewGame(solver, g.rows, g.secret))
                    return 1;
                reviews.push_back(msSince(start));
            }
        }
        const Spread s = spread(times);
        const std::string what = "solver's choice, " + std::to_string(colours) + " colours, ms";
        row(what.c_str(),
            fixed(s.median, 1) + " / " + fixed(s.worst, 1),
            colours <= 8 ? "< 50 worst" : "< 500 worst");
        const std::string past = "  points past the search budget (of " + std::to_string(times.size()) + ")";
        row(past.c_str(), std::to_string(shared), "");
        slowest.push_back(slowestPoint);
        if (!reviews.empty()) {
            const Spread r = spread(reviews);
            row("review of a whole game, 12 colours (50 games), ms",
                fixed(r.median, 0) + " / " + fixed(r.worst, 0),
                "< 1000 worst");
        }
    }
    row("memory: peak resident for a review at 12 colours, KiB", std::to_string(extraKiB), "< 20480");
    for (const std::string &point : slowest)
        std::printf("slowest_point=%s\n", point.c_str());

    // The strategy's own games: every secret at 6 and 8 colours, 10,000
    // drawn at 10 and 12.
    std::printf("\n%-26s %9s %8s %8s %9s  %s\n",
        "strategy's games",
        "secrets",
        "worst",
        "average",
        "seconds",
        "anchors (8 colours: ~5.49 average for the best consistent-only play, 7 worst)");
    bool stale = false;
    for (int colours : {6, 8, 10, 12}) {
        const Solver solver({game::ColumnCount, colours});
        game::SolverGames play(solver);
        const std::vector<Code> secrets = game::StrategySecrets(solver);
        long total = 0;
        int worst = 0;
        const double start = threadMs();
        for (Code secret : secrets) {
            const auto rows = play.play(secret);
            if (!rows)
                return 1;
            total += static_cast<long>(rows->size());
            worst = std::max(worst, static_cast<int>(rows->size()));
        }
        const double average = double(total) / static_cast<double>(secrets.size());
        std::string note;
        if (colours == 8) {
            note = "goal worst 7, average <= 5.60 (2 % over 5.49): "
                + std::string(worst <= 7 && average <= 5.49 * 1.02 ? "met; " : "NOT met; ");
        }
        // The figures the review's summary quotes must be these.
        const auto quoted = game::FiguresFor(colours);
        if (quoted && quoted->worst == worst && fixed(quoted->average, 3) == fixed(average, 3)) {
            note += "as game/review.cpp quotes";
        } else {
            stale = true;
            note += "STALE: game/review.cpp quotes "
                + (quoted ? std::to_string(quoted->worst) + " and " + fixed(quoted->average, 3) : "nothing");
        }
        std::printf("%-26s %9zu %8d %8.3f %9.1f  %s\n",
            (std::to_string(colours) + " colours").c_str(),
            secrets.size(),
            worst,
            average,
            msSince(start) / 1000,
            note.c_str());
    }
    if (stale)
        return 2;
    return 0;
}
