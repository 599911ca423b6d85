// bench_reviewwindow [reviews, default 10]
//
// The window thread while the solver works, on the offscreen platform: a
// 12-colour game with Show Codes Left on, each row submitted through the
// window's handler, then Review Last Game with the clock and the blink
// running. Every event the window thread delivers is timed (the
// application's notify), in wall time and in CPU time of the window thread
// (on a loaded machine the wall time of a handler also counts the time the
// thread waited for a core), and the longest one while a review is worked
// out is printed with what it was (the receiver's class and the event's
// type), with the longest row submission and the review's wall time, as
// key=value lines.

#include "app/reviewform.h"
#include "app/systemtimesource.h"
#include "app/tform1.h"
#include "bench/quietprompter.h"
#include "settings/platformstore.h"
#include "tests/support/recordingurlopener.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QListWidget>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

double threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

class TimedApplication : public QApplication
{
public:
    using QApplication::QApplication;
    bool watching = false;
    double longestMs = 0;
    double longestCpuMs = 0;
    QString longestWhat;
    int events = 0;

    bool notify(QObject *receiver, QEvent *event) override
    {
        if (!watching)
            return QApplication::notify(receiver, event);
        // Taken before the call: the receiver may be gone after it.
        const QString what
            = QStringLiteral("%1:%2").arg(receiver->metaObject()->className()).arg(int(event->type()));
        QElapsedTimer t;
        t.start();
        const double cpu = threadCpuMs();
        const bool done = QApplication::notify(receiver, event);
        const double ms = static_cast<double>(t.nsecsElapsed()) / 1e6;
        longestCpuMs = std::max(longestCpuMs, threadCpuMs() - cpu);
        ++events;
        if (ms > longestMs) {
            longestMs = ms;
            longestWhat = what;
        }
        return done;
    }
};

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const int reviews = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    TimedApplication app(argc, argv);
    QuietPrompter prompter;
    SystemTimeSource time;
    RecordingUrlOpener urls;
    const std::unique_ptr<settings::StoreProvider> store = settings::platformStore();
    TForm1 form(prompter, time, *store, urls);
    form.setRollStepTime(std::chrono::milliseconds(0));
    form.show();
    game::Game &g = form.game();
    if (!g.isMenuChecked(game::Menu::CodesLeft1))
        form.menuItem(game::Menu::CodesLeft1)->trigger();

    double longestRow = 0;
    double longestWhileReviewing = 0;
    double longestCpuWhileReviewing = 0;
    double longestReview = 0;
    int events = 0;
    QString longestWhat;
    unsigned seed = 7;
    for (int n = 0; n < reviews; ++n) {
        form.menuItem(game::Menu::N121)->trigger();
        for (int i = 0; i < 400 && g.isTimerRunning(game::GameTimer::Hider); ++i)
            g.HiderTimer();
        for (int r = 0; r < 4; ++r) {
            for (int c = 1; c <= 5; ++c) {
                seed = seed * 1103515245u + 12345u;
                g.a1DragDrop(game::GuessCell(g.CurrentRow(), c), static_cast<int>((seed >> 16) % 12) + 1);
            }
            QElapsedTimer t;
            t.start();
            form.MoveClick();
            longestRow = std::max(longestRow, static_cast<double>(t.nsecsElapsed()) / 1e6);
            QApplication::processEvents();
        }
        g.Giveup1Click();
        QApplication::processEvents();

        app.longestMs = 0;
        app.longestCpuMs = 0;
        app.events = 0;
        app.watching = true;
        QElapsedTimer wall;
        wall.start();
        form.menuItem(game::Menu::ReviewLastGame1)->trigger();
        const QString working = QString::fromUtf8(game::review::WorkingText.data());
        while (form.reviewForm() && form.reviewForm()->Lines->item(0)->text() == working)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        app.watching = false;
        longestReview = std::max(longestReview, static_cast<double>(wall.nsecsElapsed()) / 1e6);
        if (app.longestMs > longestWhileReviewing) {
            longestWhileReviewing = app.longestMs;
            longestWhat = app.longestWhat;
        }
        longestCpuWhileReviewing = std::max(longestCpuWhileReviewing, app.longestCpuMs);
        events += app.events;
        if (form.reviewForm())
            form.reviewForm()->close();
        QApplication::processEvents();
    }
    std::printf("reviews=%d events=%d longest_handler_while_reviewing_ms=%.2f longest_handler_cpu_ms=%.2f "
                "longest_handler=%s longest_row_submit_ms=%.2f longest_review_ms=%.0f\n",
        reviews,
        events,
        longestWhileReviewing,
        longestCpuWhileReviewing,
        qPrintable(longestWhat),
        longestRow,
        longestReview);
    form.endWithoutAsking();
    return 0;
}
