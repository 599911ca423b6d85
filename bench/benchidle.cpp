// bench_idle [idle seconds, default 60]
//
// Runs the real window on the platform it is given (bench/run uses Xvfb),
// with the program's own time source and settings store, and prints
// key=value lines:
// - how long the cover takes to close over a new game, on its real 1 ms
//   timer: from a difficulty item (no roll-down) and from New Game (with the
//   roll-down running first);
// - over the idle period that follows, with a game running and the cover
//   closed: CPU time of the process, wake-ups of the window thread
//   (voluntary context switches), timer events and paint events by object.
// The counting is an event filter on the application, so the program itself
// is not changed.

#include "app/systemtimesource.h"
#include "app/tform1.h"
#include "bench/quietprompter.h"
#include "settings/platformstore.h"
#include "tests/support/recordingurlopener.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QLabel>
#include <QMap>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

class EventCounter : public QObject
{
public:
    QMap<QString, int> paints;
    QMap<QString, int> timers;
    bool counting = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (counting) {
            const QString name = watched->objectName().isEmpty()
                ? QString::fromLatin1(watched->metaObject()->className())
                : watched->objectName();
            if (event->type() == QEvent::Paint)
                ++paints[name];
            else if (event->type() == QEvent::Timer)
                ++timers[name];
        }
        return false;
    }
};

double cpuMs()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return (static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1000.0)
        + static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1000.0;
}

// Context switches of the calling thread: "voluntary" are its wake-ups from sleep.
long threadSwitches(const char *field)
{
    const long tid = syscall(SYS_gettid);
    std::ifstream in("/proc/self/task/" + std::to_string(tid) + "/status");
    std::string line;
    const std::string prefix = std::string(field) + ":";
    while (std::getline(in, line)) {
        if (line.rfind(prefix, 0) == 0)
            return std::stol(line.substr(prefix.size()));
    }
    return -1;
}

// Runs the event loop until the cover timer has stopped; the milliseconds it took.
double waitForCover(TForm1 &form, QTimer *cover, int *ticks)
{
    QElapsedTimer clock;
    clock.start();
    *ticks = 0;
    QEventLoop loop;
    auto counting = QObject::connect(cover, &QTimer::timeout, &loop, [&] {
        ++*ticks;
        if (!cover->isActive())
            loop.quit();
    });
    if (cover->isActive())
        loop.exec();
    QObject::disconnect(counting);
    (void)form;
    return static_cast<double>(clock.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zintaro"));
    const int idleSeconds = argc > 1 ? std::atoi(argv[1]) : 60;

    SystemTimeSource time;
    QuietPrompter prompter;
    const std::unique_ptr<settings::StoreProvider> store = settings::platformStore();
    RecordingUrlOpener urlOpener;
    TForm1 form(prompter, time, *store, urlOpener);
    form.show();
    QElapsedTimer shown;
    shown.start();
    while (!form.isVisible() || shown.elapsed() < 500)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);

    // A difficulty item starts a game without the roll-down: the cover alone.
    int ticks = 0;
    form.menuItem(game::Menu::N6colors1)->trigger();
    const double plainClose = waitForCover(form, form.Hider, &ticks);
    std::printf("cover_close_ms=%.2f\ncover_close_ticks=%d\n", plainClose, ticks);
    form.menuItem(game::Menu::Giveup1)->trigger();
    const double open = waitForCover(form, form.Shower, &ticks);
    std::printf("cover_open_ms=%.2f\ncover_open_ticks=%d\n", open, ticks);

    // New Game: the roll-down runs on the first tick, then the cover closes.
    QElapsedTimer newGame;
    newGame.start();
    form.menuItem(game::Menu::StartNewGame1)->trigger();
    const double rolledClose = waitForCover(form, form.Hider, &ticks);
    std::printf("newgame_cover_close_ms=%.2f\nnewgame_cover_close_ticks=%d\n", rolledClose, ticks);

    // Let the board settle, then watch it idle with the clock running.
    EventCounter counter;
    app.installEventFilter(&counter);
    QTimer::singleShot(2000, &app, [&] {
        const double cpu0 = cpuMs();
        const long wake0 = threadSwitches("voluntary_ctxt_switches");
        const long forced0 = threadSwitches("nonvoluntary_ctxt_switches");
        counter.counting = true;
        QTimer::singleShot(idleSeconds * 1000, &app, [&, cpu0, wake0, forced0] {
            counter.counting = false;
            std::printf("idle_seconds=%d\nidle_cpu_ms=%.2f\nidle_wakeups=%ld\nidle_forced_switches=%ld\n",
                idleSeconds,
                cpuMs() - cpu0,
                threadSwitches("voluntary_ctxt_switches") - wake0,
                threadSwitches("nonvoluntary_ctxt_switches") - forced0);
            for (auto it = counter.timers.cbegin(); it != counter.timers.cend(); ++it)
                std::printf("idle_timer_events[%s]=%d\n", qPrintable(it.key()), it.value());
            for (auto it = counter.paints.cbegin(); it != counter.paints.cend(); ++it)
                std::printf("idle_paints[%s]=%d\n", qPrintable(it.key()), it.value());
            std::printf("clock_caption=%s\n", qPrintable(form.Timecounter->text()));
            std::fflush(stdout);
            prompter.shown = 0;
            QCoreApplication::exit(0);
        });
    });
    // Ends without the exit question and the roll-up: only the event loop stops.
    return QApplication::exec();
}
