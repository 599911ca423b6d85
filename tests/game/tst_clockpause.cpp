/*
 * Checks the clock caption, the pause and the blinking of a winning row's marks by calling the
 * timer handlers by hand, so the tests decide when each tick comes and what time it reads. The
 * caption test plays short text scripts, setting the fixture's local time before each clock tick
 * and comparing the caption after every step. The other tests step the game through a pause, a win
 * or a give-up and look at what is enabled, visible or still running.
 */
#include "game/game.h"
#include "tests/game/gamefixture.h"

#include <QTest>

#include <algorithm>
#include <memory>

using game::FeedbackCell;
using game::GameTimer;
using game::GuessCell;
using game::Menu;

class ClockPauseTest : public QObject, private GameFixture
{
    Q_OBJECT

private slots:
    void init() { reset(); }

    // Captions count whole seconds from the first tick, dropping the remainder: with a start at
    // 1000, T2999 is 1999 ms later and still shows 00:01, while T62500 is 61500 ms later and shows
    // 01:01.
    void clockCaptions_data()
    {
        // Steps: N new game, G give up, P pause or resume, T<ms> a clock tick at
        // that local time of day; each step is followed by the caption it must leave.
        QTest::addColumn<QString>("steps");
        // clang-format off
        QTest::newRow("first tick records the start, the second shows one second")
            << "N=00:00 T1000=00:00 T2000=00:01 T2999=00:01 T62500=01:01";
        QTest::newRow("no game: the clock does nothing") << "T1000=00:00 T5000=00:00";
        // T7000 only records the new start, so the old 00:05 stays until T8000, one second later.
        QTest::newRow("a new game keeps the old time until its second tick")
            << "N=00:00 T0=00:00 T5000=00:05 G=00:05 T6000=00:05 N=00:05 T7000=00:05 T8000=00:01";
        // T13000 comes 13 seconds after the start; less the ten paused seconds, that leaves 00:03.
        QTest::newRow("ten seconds of pause: the caption goes on from where it stood")
            << "N=00:00 T0=00:00 T1000=00:01 T2000=00:02 P=00:02 T3000=00:02 T4000=00:02 T5000=00:02 "
               // clang-format on
               "T6000=00:02 T7000=00:02 T8000=00:02 T9000=00:02 T10000=00:02 T11000=00:02 T12000=00:02 "
               "P=00:02 T13000=00:03 T14000=00:04";
        // clang-format off
        QTest::newRow("pause before the first tick")
            << "N=00:00 P=00:00 T1000=00:00 T2000=00:00 P=00:00 T3000=00:00 T4000=00:01";
        // The time of day falls back to 0 after 86400000 ms. From 86398500 to 500 on the next day
        // is 1500 + 500 = 2000 ms, hence 00:02.
        QTest::newRow("across midnight the count goes on")
            << "N=00:00 T86398500=00:00 T86399500=00:01 T500=00:02 T60500=01:02";
        QTest::newRow("a pause across midnight")
            << "N=00:00 T86398000=00:00 T86399000=00:01 P=00:01 T0=00:01 T1000=00:01 P=00:01 T2000=00:02";
        // 3661000 ms is 61 minutes and 1 second; the minutes wrap at 60, giving 01:01.
        QTest::newRow("hours are not shown") << "N=00:00 T0=00:00 T3600000=00:00 T3661000=01:01";
        // clang-format on
    }

    void clockCaptions()
    {
        QFETCH(QString, steps);
        for (const QString &step : steps.split(' ')) {
            const QString op = step.section('=', 0, 0);
            const QString caption = step.section('=', 1);
            if (op == "N")
                g->StartNewGame();
            else if (op == "G")
                g->Giveup1Click();
            else if (op == "P")
                g->Pause1Click();
            else {
                // Any step other than N, G or P lands here; the leading letter is dropped and the
                // rest is the time in milliseconds. The time must be set before the tick that
                // reads it.
                time.local = op.mid(1).toInt();
                g->TimerTimer();
            }
            QVERIFY2(QString::fromStdString(g->text(game::Timecounter)) == caption,
                qPrintable(step + " shows " + QString::fromStdString(g->text(game::Timecounter))));
        }
    }

    void pauseLocksEverythingButPauseAndResumeGivesItBack()
    {
        g->StartNewGame();
        // Painted before the pause so that the end of the test can tell that the colour outlived
        // it.
        g->a1DragDrop(GuessCell(1, 1), 2);
        g->Pause1Click();
        QVERIFY(g->isMenuChecked(Menu::Pause1));
        QCOMPARE(g->ClockState(), game::ClockState::Paused);
        for (int m = 0; m < game::MenuCount; ++m) {
            const auto item = static_cast<Menu>(m);
            QVERIFY2(g->isMenuEnabled(item) == (item == Menu::Pause1 || item == Menu::Options1),
                game::MenuName(item).c_str());
        }
        for (int c = 1; c <= 5; ++c)
            QVERIFY(!g->isEnabled(GuessCell(1, c)));
        QVERIFY(!g->isEnabled(game::Move));
        // The palette can still be picked from, but no cell takes a colour.
        QVERIFY(g->isEnabled(game::PaletteCell(3)));
        g->ColorPanel1StartDrag(3);
        g->a1Click(GuessCell(1, 2));
        g->a1DragDrop(GuessCell(1, 3), 3);
        QCOMPARE(g->color(GuessCell(1, 2)), game::EmptyColor);
        QCOMPARE(g->color(GuessCell(1, 3)), game::EmptyColor);

        g->Pause1Click();
        QVERIFY(!g->isMenuChecked(Menu::Pause1));
        // No clock tick has run in this test, so resuming leads back to waiting for the first one.
        QCOMPARE(g->ClockState(), game::ClockState::StartPending);
        // Every item but the review, which waits for a game to end.
        for (int m = 0; m < game::MenuCount; ++m) {
            const auto item = static_cast<Menu>(m);
            QCOMPARE(g->isMenuEnabled(item), item != Menu::ReviewLastGame1);
        }
        for (int c = 1; c <= 5; ++c)
            QVERIFY(g->isEnabled(GuessCell(1, c)));
        QVERIFY(g->isEnabled(game::Move));
        // Palette counts from 0 and colour numbers from 1, so the dropped colour 2 is entry 1.
        QCOMPARE(g->color(GuessCell(1, 1)), game::Palette[1]);
    }

    void winningRowBlinksUntilTheNextCoverHasClosed()
    {
        play(1, true);
        QCOMPARE(view.messages.last(), "Congratulation! You Have Got All the Colors in Their Right Places");
        QVERIFY(g->isTimerRunning(GameTimer::Timer1));
        while (g->isTimerRunning(GameTimer::Shower))
            g->ShowerTimer();
        // Kept now, because starting a new game sets the current row back to 1.
        const int row = g->CurrentRow();
        QCOMPARE(row, 2);
        // Odd ticks hide the marks and even ticks show them, so after four ticks they are visible
        // and one more hides them.
        for (int tick = 1; tick <= 4; ++tick) {
            g->Timer1Timer();
            for (int c = 1; c <= 5; ++c)
                QCOMPARE(g->isVisible(FeedbackCell(row, c)), tick % 2 == 0);
            QVERIFY(g->isTimerRunning(GameTimer::Timer1));
        }
        g->Timer1Timer(); // the winning row is hidden when the next game starts
        g->StartNewGame();
        QCOMPARE(g->CurrentRow(), 1);
        QVERIFY(g->isTimerRunning(GameTimer::Timer1));
        // While the new cover closes the blink works on row 1; the old row stays hidden.
        for (int tick = 1; tick <= 3; ++tick) {
            g->HiderTimer();
            g->Timer1Timer();
            QCOMPARE(g->isVisible(FeedbackCell(1, 1)), tick % 2 == 0);
            QVERIFY(!g->isVisible(FeedbackCell(row, 1)));
        }
        while (!g->coverClosed())
            g->HiderTimer();
        // The three ticks above left row 1 hidden. The first blink tick after the cover has closed
        // stops the timer and must leave the marks of all rows visible, including the old winning
        // row.
        g->Timer1Timer();
        QVERIFY(!g->isTimerRunning(GameTimer::Timer1));
        for (int r = 1; r <= 12; ++r)
            for (int c = 1; c <= 5; ++c)
                QVERIFY(g->isVisible(FeedbackCell(r, c)));
    }

    void lostGameDoesNotBlink()
    {
        g->StartNewGame();
        g->Giveup1Click();
        QVERIFY(!g->isTimerRunning(GameTimer::Timer1));
    }
};

QTEST_GUILESS_MAIN(ClockPauseTest)
#include "tst_clockpause.moc"
