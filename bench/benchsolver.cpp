// The solver's speed, memory and play, on one core: bench/run prints these.
//
//   bench_solver [games]     games per palette size for the timings (default 1000)
//
// A game here is a secret drawn at random and a player who plays, row after
// row, a code drawn at random among those still possible, until the secret
// or twelve rows. Every time is the CPU time of one call on its thread.

#include "game/random.h"
#include "game/review.h"
#include "game/solver.h"

#include <algorithm>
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
    for (int colours : {6, 8, 10, 12}) {
        const Solver solver({game::ColumnCount, colours});
        std::vector<double> times;
        std::vector<double> reviews;
        for (int i = 0; i < games; ++i) {
            const RandomGame g = randomGame(solver, random);
            std::vector<Code> codes = solver.allCodes();
            for (const Played &r : g.rows) {
                const double start = threadMs();
                const auto choice = solver.choose(codes);
                times.push_back(msSince(start));
                if (!choice)
                    return 1;
                codes = solver.narrow(codes, r);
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
        if (!reviews.empty()) {
            const Spread r = spread(reviews);
            row("review of a whole game, 12 colours (50 games), ms",
                fixed(r.median, 0) + " / " + fixed(r.worst, 0),
                "< 1000 worst");
        }
    }
    row("memory: peak resident for a review at 12 colours, KiB", std::to_string(extraKiB), "< 20480");

    // The strategy's own games: every secret at 6 and 8 colours, 10,000
    // drawn at 10 and 12.
    std::printf("\n%-26s %9s %8s %8s %9s  %s\n",
        "strategy's games",
        "secrets",
        "worst",
        "average",
        "seconds",
        "anchors (8 colours: ~5.49 average for the best consistent-only play, 7 worst)");
    for (int colours : {6, 8, 10, 12}) {
        const Solver solver({game::ColumnCount, colours});
        game::SolverGames play(solver);
        const int count = solver.shape().codeCount();
        const bool every = count <= 32768;
        const int secrets = every ? count : 10000;
        long total = 0;
        int worst = 0;
        const double start = threadMs();
        for (int i = 0; i < secrets; ++i) {
            const Code secret = every ? i : random.draw(count);
            const auto rows = play.play(secret);
            if (!rows)
                return 1;
            total += static_cast<long>(rows->size());
            worst = std::max(worst, static_cast<int>(rows->size()));
        }
        const double average = double(total) / secrets;
        std::string anchor;
        if (colours == 8) {
            anchor = "goal worst 7, average <= 5.60 (2 % over 5.49): "
                + std::string(worst <= 7 && average <= 5.49 * 1.02 ? "met" : "NOT met");
        }
        std::printf("%-26s %9d %8d %8.3f %9.1f  %s\n",
            (std::to_string(colours) + " colours").c_str(),
            secrets,
            worst,
            average,
            msSince(start) / 1000,
            anchor.c_str());
    }
    return 0;
}
