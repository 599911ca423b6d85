// The statistics' cost in the file store: what the end of a game spends
// counting it, what the dialog spends reading every palette size, and a
// reset; bench/run prints these.
//
//   bench_statistics [games] [folder]   games to count (default 200), in a
//                                       file made in folder (default $TMPDIR or /tmp)
//
// Every time is the wall time of one call, on a real file with its flushes
// to disk, so the figures depend on the disk under the folder.

#include "game/statistics.h"
#include "game/statisticsstore.h"
#include "settings/inistoreprovider.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

double msSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void row(const char *what, std::vector<double> times, const char *goal)
{
    std::sort(times.begin(), times.end());
    char value[64];
    std::snprintf(value, sizeof value, "%.2f / %.2f", times[times.size() / 2], times.back());
    std::printf("%-58s %22s  %s\n", what, value, goal);
}

} // namespace

int main(int argc, char **argv)
{
    const int games = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
    const char *tmp = std::getenv("TMPDIR");
    std::string folder = argc > 2 ? argv[2] : (tmp && *tmp ? tmp : "/tmp");
    std::string path = folder + "/zintaro-bench-statistics-XXXXXX";
    const int fd = mkstemp(path.data());
    if (fd < 0) {
        std::perror("bench_statistics");
        return 1;
    }
    close(fd);
    unlink(path.c_str());

    settings::IniStoreProvider provider(path);
    std::vector<double> record;
    std::vector<double> read;
    for (int i = 0; i < games; ++i) {
        const int size = game::PaletteSizes[static_cast<std::size_t>(i % game::PaletteSizeCount)];
        const game::GameEnd end = i % 3 == 2 ? game::GameEnd::Lost : game::GameEnd::Won;
        const auto start = std::chrono::steady_clock::now();
        game::RecordGame(provider, {size, end, 1 + i % 12, 30 + i});
        record.push_back(msSince(start));
        const auto readStart = std::chrono::steady_clock::now();
        const game::Tally tally = game::ReadStatistics(provider);
        read.push_back(msSince(readStart));
        if (tally.of(size).played == 0) {
            std::fprintf(stderr, "bench_statistics: a game was not counted\n");
            return 1;
        }
    }
    const auto resetStart = std::chrono::steady_clock::now();
    game::ResetStatistics(provider);
    const double reset = msSince(resetStart);

    std::printf("\nstatistics in the file store, %d games (%s)\n", games, folder.c_str());
    std::printf("%-58s %22s  %s\n", "", "median / worst, ms", "goal");
    row("a game counted at its end", record, "< 50");
    row("every palette size read as the dialog opens", read, "< 20");
    row("a reset of every count", {reset}, "< 500");
    unlink(path.c_str());
    unlink((path + ".lock").c_str());
    return 0;
}
