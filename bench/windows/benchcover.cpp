// bench_cover [rounds]: the real main window's timed effects under the
// platform's own timers: the cover closing after a difficulty item (26
// ticks of a 1 ms timer), New Game with its roll-down and then the cover,
// and the cover opening after a give-up. The window is built as the program
// builds it, with the system clock and the registry store; every box is
// answered at once without being shown. The messages are dispatched by this
// loop, which times each step with the performance counter and counts the
// cover's ticks.
//
// Prints key=value lines: window_build_ms (the window's constructor),
// window_show_ms (its show and first paint) and child_windows (how many
// windows the board is made of), once; then each the median of
// the rounds (default 5): cover_close_ms, cover_close_ticks, cover_open_ms, cover_open_ticks,
// rolldown_ms, newgame_cover_close_ms, tick_median_ms (the time between
// two ticks of the closing cover).

#include "game/controls.h"
#include "settings/platformstore.h"
#include "windows/prompter.h"
#include "windows/systemtimesource.h"
#include "windows/tform1.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>
#include <windows.h>

namespace {

class QuietPrompter : public Prompter
{
public:
    void tell(const std::string &, std::optional<POINT>) override { }
    bool ask(const std::string &, const std::string &, Icon) override { return true; }
    void fail(const std::string &) override { }
};

double nowMs()
{
    static const double perMs = [] {
        LARGE_INTEGER f{};
        QueryPerformanceFrequency(&f);
        return static_cast<double>(f.QuadPart) / 1000.0;
    }();
    LARGE_INTEGER t{};
    QueryPerformanceCounter(&t);
    return static_cast<double>(t.QuadPart) / perMs;
}

double median(std::vector<double> values)
{
    if (values.empty())
        return -1;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

struct Run
{
    double ms = 0;
    int ticks = 0;
    std::vector<double> tickTimes;
};

// Dispatches the thread's messages until `done` holds, counting the ticks
// of `timer` on the window; gives up after 30 s.
template <typename Done> Run pumpUntil(HWND window, UINT_PTR timer, double start, Done done)
{
    Run run;
    MSG msg{};
    while (!done()) {
        if (nowMs() - start > 30000) {
            std::fprintf(stderr, "bench_cover: no end within 30 s\n");
            std::exit(1);
        }
        if (!PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, QS_ALLINPUT);
            continue;
        }
        if (msg.message == WM_TIMER && msg.hwnd == window && msg.wParam == timer) {
            ++run.ticks;
            run.tickTimes.push_back(nowMs());
        }
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    run.ms = nowMs() - start;
    return run;
}

BOOL CALLBACK countWindow(HWND, LPARAM count)
{
    ++*reinterpret_cast<int *>(count);
    return TRUE;
}

void command(HWND window, game::Menu item)
{
    SendMessageW(window, WM_COMMAND, MAKEWPARAM(TForm1::commandId(item), 0), 0);
}

} // namespace

int main(int argc, char **argv)
{
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    SystemTimeSource time;
    QuietPrompter prompter;
    const std::unique_ptr<settings::StoreProvider> store = settings::platformStore();
    const double built = nowMs();
    TForm1 form(prompter, time, *store);
    const double shown = nowMs();
    form.show(SW_SHOWNORMAL);
    const HWND window = form.handle();
    std::printf("window_build_ms=%.1f\nwindow_show_ms=%.1f\n", shown - built, nowMs() - shown);
    int children = 0;
    EnumChildWindows(window, &countWindow, reinterpret_cast<LPARAM>(&children));
    std::printf("child_windows=%d\n", children);
    // Let the first paint and the settings read settle.
    pumpUntil(window, 0, nowMs(), [start = nowMs()] { return nowMs() - start > 500; });

    std::vector<double> closeMs, closeTicks, openMs, openTicks, rollMs, newGameMs, periods;
    for (int round = 0; round < rounds; ++round) {
        double start = nowMs();
        command(window, game::Menu::N5colors1);
        Run close
            = pumpUntil(window, TForm1::HiderId, start, [&] { return !form.isTimerActive(TForm1::HiderId); });
        closeMs.push_back(close.ms);
        closeTicks.push_back(close.ticks);
        for (size_t i = 1; i < close.tickTimes.size(); ++i)
            periods.push_back(close.tickTimes[i] - close.tickTimes[i - 1]);

        start = nowMs();
        command(window, game::Menu::Giveup1);
        Run open = pumpUntil(
            window, TForm1::ShowerId, start, [&] { return !form.isTimerActive(TForm1::ShowerId); });
        openMs.push_back(open.ms);
        openTicks.push_back(open.ticks);

        start = nowMs();
        command(window, game::Menu::StartNewGame1);
        Run roll = pumpUntil(window, 0, start, [&] { return !form.isTimerActive(TForm1::MoveItId); });
        rollMs.push_back(roll.ms);
        Run newGame = pumpUntil(window, 0, start, [&] { return !form.isTimerActive(TForm1::HiderId); });
        newGameMs.push_back(newGame.ms);
        command(window, game::Menu::Giveup1);
        pumpUntil(window, 0, nowMs(), [&] { return !form.isTimerActive(TForm1::ShowerId); });
    }

    std::printf("cover_close_ms=%.1f\ncover_close_ticks=%.0f\n", median(closeMs), median(closeTicks));
    std::printf("cover_open_ms=%.1f\ncover_open_ticks=%.0f\n", median(openMs), median(openTicks));
    std::printf("rolldown_ms=%.1f\nnewgame_cover_close_ms=%.1f\n", median(rollMs), median(newGameMs));
    std::printf("tick_median_ms=%.2f\n", median(periods));
    return 0;
}
