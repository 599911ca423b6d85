// bench_scale [games, default 1000]
//
// Plays that many complete games in one process on the offscreen platform,
// through the window's own handlers: new games from the menu with the
// roll-down, difficulty changes, rows of random colours and rows that win,
// give-ups, the About box opened and closed, the cover and blink timers
// ticked to their end. Prints, every 100 games, the CPU time per game over
// those 100 and the resident memory, as key=value lines.

#include "app/systemtimesource.h"
#include "app/tform1.h"
#include "bench/quietprompter.h"
#include "settings/platformstore.h"
#include "tests/support/palettedrop.h"
#include "tests/support/recordingurlopener.h"

#include <QAction>
#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <memory>
#include <string>

using game::Menu;

namespace {

// A fixed sequence, so every run plays the same games.
class Dice
{
public:
    // Returns 0 to n - 1, for n above zero. The state is a linear congruential sequence that wraps
    // modulo 2^64. The low bits of such a sequence repeat after short periods, so the shift by 33
    // drops them and the 31 bits left always fit an int.
    int below(int n)
    {
        m_state = m_state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<int>((m_state >> 33) % static_cast<std::uint64_t>(n));
    }

private:
    std::uint64_t m_state = 12345;
};

// CPU time of the whole process, summed over its threads, so time spent waiting does not count.
double cpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

long residentKb()
{
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line)) {
        // The prefix is six characters long, hence substr(6); stol skips the blanks before the
        // number and stops at the unit after it. Without such a line the result is -1.
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    }
    return -1;
}

void click(QWidget *target)
{
    const QPointF at(target->width() / 2.0, target->height() / 2.0);
    QMouseEvent press(QEvent::MouseButtonPress, at, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &press);
    // The button state of a release is the state after it, so the left button is no longer among
    // the buttons held.
    QMouseEvent release(QEvent::MouseButtonRelease, at, at, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &release);
}

// Every roll step resizes the window, which the offscreen platform answers
// with the same warning; the table needs none of them.
void quietRolls(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message != QLatin1String("This plugin does not support propagateSizeHints()"))
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

} // namespace

int main(int argc, char **argv)
{
    // Qt picks its platform plugin while QApplication is constructed, so this has to be set
    // before.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(quietRolls);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zintaro"));
    // Text that is not a number gives 0, and then no game is played.
    const int games = argc > 1 ? std::atoi(argv[1]) : 1000;

    // The form is declared after the objects it is handed, so it is destroyed before them.
    SystemTimeSource time;
    QuietPrompter prompter;
    const std::unique_ptr<settings::StoreProvider> store = settings::platformStore();
    RecordingUrlOpener urlOpener;
    TForm1 form(prompter, time, *store, urlOpener);
    form.setRollStepTime(std::chrono::milliseconds(0));
    form.show();
    QCoreApplication::processEvents();
    // The search goes through every level below the widget but leaves out the widget itself.
    // bench/floor.cpp holds the matching figures, 174 here and 182 for the whole window.
    std::printf("client_child_widgets=%lld\n",
        static_cast<long long>(form.centralWidget()->findChildren<QWidget *>().size()));
    std::printf("window_widgets=%lld\n", static_cast<long long>(form.findChildren<QWidget *>().size()));

    constexpr std::array<Menu, 4> levels = {Menu::N5colors1, Menu::N6colors1, Menu::N7colors1, Menu::N121};
    Dice dice;
    long wins = 0;
    long giveUps = 0;
    double lap = cpuMs();
    std::printf("games=0 rss_kb=%ld\n", residentKb());
    for (int g = 1; g <= games; ++g) {
        // Every seventh game starts through a difficulty item instead of New Game; the level drawn
        // may be the one already set.
        if (g % 7 == 0)
            form.menuItem(levels[static_cast<std::size_t>(dice.below(4))])->trigger();
        else
            form.menuItem(Menu::StartNewGame1)->trigger();
        if (form.MoveIt->isActive())
            form.MoveItTimer();
        // The handlers are called directly instead of waiting for the timers. This loop ends when
        // the handler stops its own timer.
        while (form.Hider->isActive())
            form.HiderTimer();
        if (g % 10 == 0) {
            // The close is queued before the box opens: a modal box with its own event loop holds
            // up trigger() until something closes it.
            QTimer::singleShot(0, &form, [] {
                if (QWidget *dialog = QApplication::activeModalWidget())
                    dialog->close();
            });
            form.menuItem(Menu::About2)->trigger();
        }

        // One game in ten gets a row from 1 to 12 to give up at, and 0 stands for none. Draws of 0
        // and then 4 give row 5; a game that ends sooner is not given up.
        const int giveUpAt = dice.below(10) == 0 ? 1 + dice.below(12) : 0;
        while (form.Move->isEnabled()) {
            const int row = form.game().CurrentRow();
            if (row == giveUpAt) {
                form.menuItem(Menu::Giveup1)->trigger();
                ++giveUps;
                break;
            }
            const bool aimToWin = dice.below(6) == 0;
            for (int c = 1; c <= 5; ++c) {
                QWidget *cell = form.control(game::GuessCell(row, c));
                if (aimToWin) {
                    // Reads the secret colour of this column and looks up its palette number.
                    // Numbers start at 1 and the array at 0, so number 3 is Palette[2].
                    const game::ColorValue want = form.game().color(game::CodeCell(c));
                    for (int i = 1; i <= 12; ++i) {
                        if (game::Palette[static_cast<std::size_t>(i - 1)] == want)
                            dropPaletteColor(cell, i);
                    }
                } else if (dice.below(2) == 0) {
                    dropPaletteColor(cell, 1 + dice.below(form.game().NumColors()));
                } else {
                    // The other way to place a colour: pick it up from the panel, then click the
                    // cell. Numbers run from 1 to NumColors(), so the draw stays within the
                    // current difficulty.
                    form.game().ColorPanel1StartDrag(1 + dice.below(form.game().NumColors()));
                    click(cell);
                }
            }
            form.MoveClick();
            if (aimToWin)
                ++wins;
            // One clock tick per row, made by hand.
            form.TimerTimer();
        }
        while (form.Shower->isActive())
            form.ShowerTimer();
        // Stops after four ticks even if the timer is still active.
        for (int t = 0; t < 4 && form.Timer1->isActive(); ++t)
            form.Timer1Timer();
        // Handles the events still pending, so their cost falls to this game and they do not pile
        // up over the run.
        QCoreApplication::processEvents();

        if (g % 100 == 0) {
            const double now = cpuMs();
            std::printf("games=%d cpu_ms_per_game=%.3f rss_kb=%ld\n", g, (now - lap) / 100.0, residentKb());
            std::fflush(stdout);
            // Taken from the reading before the printing, so no CPU time falls between two laps.
            // With 250 games there are lines at 100 and 200, and the last 50 get none.
            lap = now;
        }
    }
    std::printf("wins=%ld give_ups=%ld boxes=%ld\n", wins, giveUps, prompter.shown);
    return 0;
}
