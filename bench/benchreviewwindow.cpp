// bench_reviewwindow [reviews, default 10]
//
// The window thread while the solver works, on the offscreen platform: a
// 12-colour game with Show Codes Left on, each row submitted through the
// window's handler, then Review Last Game with the clock and the blink
// running. Every event the window thread delivers is timed (the
// application's notify), and the longest one while a review is worked out
// is printed, with the longest row submission and the review's wall time,
// as key=value lines.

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

namespace {

class TimedApplication : public QApplication
{
public:
    using QApplication::QApplication;
    bool watching = false;
    double longestMs = 0;
    QString longestWhat;

    bool notify(QObject *receiver, QEvent *event) override
    {
        if (!watching)
            return QApplication::notify(receiver, event);
        QElapsedTimer t;
        t.start();
        const bool done = QApplication::notify(receiver, event);
        const double ms = static_cast<double>(t.nsecsElapsed()) / 1e6;
        if (ms > longestMs) {
            longestMs = ms;
            longestWhat
                = QStringLiteral("%1:%2").arg(receiver->metaObject()->className()).arg(int(event->type()));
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
    double longestReview = 0;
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
        if (form.reviewForm())
            form.reviewForm()->close();
        QApplication::processEvents();
    }
    std::printf("reviews=%d longest_handler_while_reviewing_ms=%.2f longest_row_submit_ms=%.2f "
                "longest_review_ms=%.0f\n",
        reviews,
        longestWhileReviewing,
        longestRow,
        longestReview);
    form.endWithoutAsking();
    return 0;
}
