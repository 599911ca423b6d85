/*
 * Plays the game through the calls a window makes and checks both its state and the calls it makes
 * on its view, which the fixture records as lines of text. A game runs from StartNewGame through
 * HiderTimer ticks that close the cover and draw the secret, then rows submitted with MoveClick,
 * to a win, a loss or a give-up, after which ShowerTimer ticks open the cover. The tests call the
 * ticks themselves and set the clock by hand, so the colours drawn from the time can be repeated.
 * Where order matters, the log is compared as a sequence and not just as a set of calls.
 */
#include "game/boardgeometry.h"
#include "game/game.h"
#include "tests/game/gamefixture.h"

#include <QTest>

#include <algorithm>
#include <memory>
#include <set>

using game::CodeCell;
using game::FeedbackCell;
using game::GameTimer;
using game::GuessCell;
using game::Menu;
using game::PaletteCell;

class GameTest : public QObject, private GameFixture
{
    Q_OBJECT

private slots:
    void init()
    {
        // The clock is set to 43200345, just past noon, so that each test begins at the same
        // millisecond. The log is cleared last, so that nothing the set-up wrote to it counts in a
        // test.
        reset();
        time.utc = 12 * 3600 * 1000 + 345;
        view.clear();
    }

    // What the menu offers when the window first shows, read settings and
    // all: the one place these states are written down, for every item;
    // each window's test compares what it shows with the game's states.
    void theMenuStartsWithTheseStates()
    {
        struct State
        {
            Menu item;
            bool enabled;
            bool checked;
        };
        // clang-format off
        const State start[] = {
            {Menu::Game1,           true,  false},
            {Menu::StartNewGame1,   true,  false},
            {Menu::Giveup1,         false, false},
            {Menu::Statistics1,     true,  false},
            {Menu::ReviewLastGame1, false, false},
            {Menu::Dificulty1,      true,  false},
            {Menu::N5colors1,       true,  false},
            {Menu::N6colors1,       true,  true},
            {Menu::N7colors1,       true,  false},
            {Menu::N121,            true,  false},
            {Menu::Exit1,           true,  false},
            {Menu::Options1,        true,  false},
            {Menu::Pause1,          false, false},
            {Menu::Hard1,           true,  true},
            {Menu::Tell1,           true,  false},
            {Menu::Clear1,          true,  false},
            {Menu::ShowSymbols1,    true,  false},
            {Menu::CodesLeft1,      true,  false},
            {Menu::Help1,           true,  false},
            {Menu::HelponPlaying1,  true,  false},
            {Menu::Scores1,         true,  false},
            {Menu::About2,          true,  false},
        };
        // clang-format on
        QCOMPARE(int(std::size(start)), game::MenuCount);
        // No setting is stored beforehand, so the read has to end in the defaults of the table:
        // N6colors1, which stands for 8 colours, and Hard1.
        g->Ini("read");
        for (int i = 0; i < game::MenuCount; ++i) {
            const State &s = start[i];
            // In the items' order, so that none is left out or written twice.
            QCOMPARE(int(s.item), i);
            const std::string name = game::MenuName(s.item);
            QVERIFY2(g->isMenuEnabled(s.item) == s.enabled, name.c_str());
            QVERIFY2(g->isMenuChecked(s.item) == s.checked, name.c_str());
        }
    }

    void startNewGameRunsItsStepsInOrder()
    {
        g->StartNewGame();
        QStringList expected = {"show Pointer",
            "text Points1 ''",
            "text Points2 ''",
            "text Points3 ''",
            "enable Move",
            "enable Pause1",
            "enable Giveup1",
            "timer Hider on",
            "timer Shower off"};
        // All 60 cells are cleared in row order, each by three calls. The picture names join row
        // and place without a separator, and places stop at 5, so im111 is row 11, place 1.
        for (int r = 1; r <= 12; ++r) {
            for (int c = 1; c <= 5; ++c) {
                const QString cell = QString::fromStdString(game::ControlName(GuessCell(r, c)));
                expected << QStringLiteral("picture im%1%2 empty").arg(r).arg(c) << "color " + cell + " empty"
                         << "disable " + cell;
            }
        }
        for (int i = 1; i <= 12; ++i)
            expected << QStringLiteral("enable ColorPanel%1").arg(i);
        for (int r = 1; r <= 12; ++r)
            expected << QStringLiteral("hide Label%1").arg(r);
        expected << "enable a1"
                 << "enable a2"
                 << "enable a3"
                 << "enable a4"
                 << "enable a5"
                 << "top Move 303"
                 << "top Pointer 304"
                 << "bevel a1 1"
                 << "bevel l5 1";
        // The bevel calls are represented by the first cell, a1, and the last, l5. A failure
        // prints the whole log, which shows where the order broke.
        QVERIFY2(view.inOrder(expected), qPrintable(view.log.join('\n')));
        QCOMPARE(g->ClockState(), game::ClockState::StartPending);
        QCOMPARE(g->CurrentRow(), 1);
        // Starting a game does not draw the secret, enable the code cells or stop a blink.
        QCOMPARE(view.find("enable cl1"), -1);
        QCOMPARE(view.find("timer Timer1 off"), -1);
        QVERIFY(view.messages.isEmpty());
    }

    void coverClosesInTwentyFiveTicksThenDrawsTheSecret()
    {
        g->StartNewGame();
        for (int tick = 1; tick <= 25; ++tick) {
            // Each tick adds one to the cover's height. The timer must still run after the 25th,
            // because the secret is drawn by one more tick.
            g->HiderTimer();
            QCOMPARE(g->coverHeight(), tick);
            QVERIFY(g->isTimerRunning(GameTimer::Hider));
            // Every cell reseeds from the same millisecond, so the five show one colour.
            const game::Row code = g->secret();
            QVERIFY(std::all_of(code.begin(), code.end(), [&](game::ColorValue v) { return v == code[0]; }));
            if (tick >= 15)
                QCOMPARE(code[0], game::EmptyColor);
            // Moving the clock on gives the next tick another seed, so the flicker is tried with
            // several colours and not with one.
            time.utc += 7;
        }
        QVERIFY(!g->coverClosed() || g->coverHeight() == 25);
        // Being closed and having a secret are two steps: here the cover is at 25 but the cells
        // are still empty. The 26th tick stops the timer and draws the real colours.
        QVERIFY(g->coverClosed());
        g->HiderTimer();
        QVERIFY(!g->isTimerRunning(GameTimer::Hider));
        QCOMPARE(g->coverHeight(), 25);
        for (int c = 1; c <= 5; ++c) {
            // Palette indexes count from 1, and the default game has 8 colours; a cell left empty
            // by the flicker would fail here.
            const int index = paletteIndexOf(g->color(CodeCell(c)));
            QVERIFY(index >= 1 && index <= 8);
        }
    }

    void flickerShowsEveryPaletteColourAndEmpty()
    {
        g->N5colors1Click(Menu::N5colors1);
        std::set<game::ColorValue> seen;
        for (int ms = 0; ms < 400; ++ms) {
            g->CoverCommand("Close");
            // The time is set before the tick because the tick takes its seed from it. One tick
            // for each of 400 successive milliseconds is enough to meet all seven values.
            time.utc = ms;
            g->HiderTimer();
            seen.insert(g->color(CodeCell(1)));
            // Reopen fully so that every tick is a flicker tick.
            while (g->coverHeight() > 0)
                g->ShowerTimer();
        }
        QCOMPARE(seen.size(), std::size_t(7)); // six colours and EmptyColor
        QVERIFY(seen.count(game::EmptyColor));
        // Palette counts from 0, so entry 6 is the seventh colour, the first one outside a game of
        // 6 colours.
        QVERIFY(!seen.count(game::Palette[6]));
    }

    void secretFillsCellsFromDrawsOneTwoFiveThreeFour_data()
    {
        QTest::addColumn<int>("seed");
        QTest::addColumn<int>("colours");
        // clang-format off
        QTest::newRow("midnight, 8 colours") << 0 << 8;
        // The seeds are milliseconds of the day: noon is 12 * 3600 * 1000, and the last one is 24
        // * 3600 * 1000 - 1.
        QTest::newRow("noon, 12 colours") << 43200000 << 12;
        QTest::newRow("last millisecond, 6 colours") << 86399999 << 6;
        // clang-format on
    }

    void secretFillsCellsFromDrawsOneTwoFiveThreeFour()
    {
        QFETCH(int, seed);
        QFETCH(int, colours);
        // The item names don't give the number of colours: N5colors1 means 6 and N6colors1 means
        // 8. One handler serves these items and is told which was chosen.
        const Menu item = colours == 6 ? Menu::N5colors1 : colours == 8 ? Menu::N6colors1 : Menu::N121;
        g->N5colors1Click(item);
        time.utc = seed;
        g->ChooseSecret();

        // The expected secret is worked out with a second generator given the same seed, and the 1
        // is added because draws start at 0 while palette indexes start at 1.
        game::Random r;
        r.seed(static_cast<std::uint32_t>(seed));
        std::array<int, 5> d{};
        for (int &x : d)
            x = r.draw(colours) + 1;
        // The fifth draw goes to the third cell. Draws of 3, 7, 1, 4, 2 therefore give the secret
        // 3, 7, 2, 1, 4; filling the cells in plain order would give another secret for the same
        // seed.
        QCOMPARE(secretIndexes(), (std::array<int, 5>{d[0], d[1], d[4], d[2], d[3]}));
    }

    void sameSeedSameSecretAndDrawsAreUniform()
    {
        game::Random a, b;
        // The seed is fixed, so the counts below come out the same on each run and the limit
        // cannot fail by chance now and then.
        a.seed(4242);
        b.seed(4242);
        std::array<int, 12> counts{};
        for (int i = 0; i < 120000; ++i) {
            const int x = a.draw(12);
            QCOMPARE(b.draw(12), x);
            QVERIFY(x >= 0 && x < 12);
            ++counts[static_cast<std::size_t>(x)];
        }
        // 10000 expected in each bucket; 5 standard deviations is about 480.
        for (int c : counts)
            QVERIFY2(std::abs(c - 10000) < 500, qPrintable(QString::number(c)));
    }

    void moveClickRefusesWhatItCannotCheck()
    {
        // MoveClick has three refusals, taken here in the order a game meets them: no game yet, a
        // row with gaps, and a game that has ended.
        g->MoveClick();
        QCOMPARE(view.messages.value(0), "You have not Started a New Game yet");

        startAndCloseCover();
        // Cells 3 and 5 stay empty, and the message names the first of them, a3.
        g->a1DragDrop(GuessCell(1, 1), 1);
        g->a1DragDrop(GuessCell(1, 2), 2);
        g->a1DragDrop(GuessCell(1, 4), 4);
        view.clear();
        g->MoveClick();
        QCOMPARE(view.messages, QStringList{"Not complete @a3"});
        // The box is the whole log, so a refused row changes nothing on the view: no marks, no
        // move up, no cells switched.
        QCOMPARE(view.log, QStringList{"box Not complete @a3"});

        // The gaps are filled and the row is played before giving up, so the last refusal meets a
        // game that was really under way.
        fillRow({missIndex(), missIndex(), missIndex(), missIndex(), missIndex()});
        g->MoveClick();
        g->Giveup1Click();
        view.clear();
        g->MoveClick();
        QCOMPARE(view.messages, QStringList{"Game Over"});
    }

    void submittedRowIsMarkedThenMovesUpThenTells()
    {
        startAndCloseCover();
        const auto s = secretIndexes();
        // Keep column 1 right and shift the rest, so at least one black mark shows.
        const int other = missIndex();
        // The missing colour occurs nowhere in the secret, so this row earns exactly one black
        // mark and no white one. With 8 colours and 5 cells, at least 3 colours are always left
        // over for it.
        fillRow({s[0], other, other, other, other});
        view.clear();
        g->MoveClick();
        // The box comes last: the row is marked, the next one enabled and the button moved before
        // the player is told. Both tops drop by 24 pixels, from 303 to 279 and from 304 to 280.
        QVERIFY2(view.inOrder({"show Label1",
                     "picture im11 RColPla",
                     "enable b1",
                     "disable a1",
                     "enable b5",
                     "disable a5",
                     "top Move 279",
                     "top Pointer 280",
                     "box 1 Right color in Right Place."}),
            qPrintable(view.log.join('\n')));
        QCOMPARE(g->CurrentRow(), 2);
        QVERIFY(g->isEnabled(GuessCell(2, 1)));
        QVERIFY(!g->isEnabled(GuessCell(1, 1)));
    }

    void rowWithNothingRightShowsNoMessageAndMovesOn()
    {
        startAndCloseCover();
        fillRow({missIndex(), missIndex(), missIndex(), missIndex(), missIndex()});
        g->MoveClick();
        // A row with a right colour brings up a box, as in the test above; with no marks there is
        // nothing to tell, and the game just goes on.
        QVERIFY(view.messages.isEmpty());
        QCOMPARE(g->CurrentRow(), 2);
    }

    void winningRowEndsTheGameInOrder()
    {
        startAndCloseCover();
        fillRow(secretIndexes());
        int shrinkTicksUnderBox = 0;
        view.whileBoxIsOpen = [&] {
            // The cover keeps opening while the message is up.
            for (int i = 0; i < 5; ++i, ++shrinkTicksUnderBox)
                g->ShowerTimer();
        };
        view.clear();
        g->MoveClick();
        // The cover line falls between the box and the bevels, because five ticks run while the
        // box is open: 25 - 5 = 20. What follows it, down to disabling Move, happens after the box
        // has closed.
        QVERIFY2(view.inOrder({"picture im15 RColPla",
                     "hide Pointer",
                     "disable Pause1",
                     "timer Timer1 on",
                     "disable Giveup1",
                     "disable a1",
                     "disable l5",
                     "disable cl1",
                     "disable cl5",
                     "disable ColorPanel1",
                     "disable ColorPanel12",
                     "disable Cover",
                     "timer Hider off",
                     "timer Shower on",
                     "box Congratulation! You Have Got All the Colors in Their Right Places",
                     "height Cover 20",
                     "bevel a1 1",
                     "disable Move"}),
            qPrintable(view.log.join('\n')));
        QCOMPARE(view.messages.size(), 1);
        QCOMPARE(g->ClockState(), game::ClockState::Stopped);
        QCOMPARE(g->coverHeight(), 25 - shrinkTicksUnderBox);
        // A win leaves the current row where it was, and does not move on to row 2.
        QCOMPARE(g->CurrentRow(), 1);
    }

    void failedTwelfthRowShowsOnlyTheLossMessage()
    {
        startAndCloseCover();
        const int miss = missIndex();
        for (int r = 1; r <= 12; ++r) {
            QCOMPARE(g->CurrentRow(), r);
            fillRow({miss, miss, miss, miss, miss});
            g->MoveClick();
        }
        // Comparing the whole list also shows that the eleven rows before gave no message and that
        // the twelfth gave no second one.
        QCOMPARE(view.messages, QStringList{"Oh! You Have not Got all the Right Colors in the Right Places"});
        // There is no row 13 to move to, so the count stays at 12. Timer1, which a win switches
        // on, must stay off after a loss.
        QCOMPARE(g->CurrentRow(), 12);
        QVERIFY(!g->isTimerRunning(GameTimer::Timer1));
        QVERIFY(g->isVisible(game::RowLabel(12)));
        QVERIFY(!g->isEnabled(GuessCell(12, 1)));
    }

    void rowSubmittedWhileTheCoverClosesIsCheckedAgainstWhatItShows()
    {
        g->StartNewGame();
        // Find a millisecond whose flicker colour is a real colour, and show it.
        for (time.utc = 0;; ++time.utc) {
            // Each try also closes the cover by one step, so a colour has to turn up within the
            // first 14 ticks; from the 15th on the closing cover leaves the cells empty.
            g->HiderTimer();
            if (g->color(CodeCell(1)) != game::EmptyColor)
                break;
        }
        const int shown = paletteIndexOf(g->color(CodeCell(1)));
        const int height = g->coverHeight();
        // During the flicker all five cells show the same colour, so a row of that one colour
        // matches them all.
        fillRow({shown, shown, shown, shown, shown});
        g->MoveClick();
        QCOMPARE(view.messages.value(0), "Congratulation! You Have Got All the Colors in Their Right Places");
        // The closing stops at once and the cover opens from where it was; no secret is drawn.
        QVERIFY(!g->isTimerRunning(GameTimer::Hider));
        QVERIFY(g->isTimerRunning(GameTimer::Shower));
        // No ShowerTimer tick has been called yet, so the height is still the one at which the
        // closing stopped.
        QCOMPARE(g->coverHeight(), height);
        QCOMPARE(paletteIndexOf(g->color(CodeCell(3))), shown);
    }

    void phaseFollowsTheLifeOfAGame_data()
    {
        // Each action is one call on the game, or a run of timer ticks:
        // "close" and "open" tick the cover to its end, "tick" and "shrink" once.
        QTest::addColumn<QString>("actions");
        // Each change of phase, with the first view call that sees it.
        QTest::addColumn<QStringList>("changes");
        // clang-format off
        QTest::newRow("a won game") << "new close win open"
            << QStringList{"CoverClosing at show Pointer", "Playing at timer Hider off",
                           "CoverOpening at text Points1 'Score", "Ended at timer Shower off"};
        QTest::newRow("paused and resumed") << "new close pause resume giveup open"
            << QStringList{"CoverClosing at show Pointer", "Playing at timer Hider off",
                           "Paused at check Pause1", "Playing at uncheck Pause1",
                           "CoverOpening at text Points1 'Score", "Ended at timer Shower off"};
        // The cover goes on closing during the pause and draws the secret under it.
        QTest::newRow("paused while the cover closes") << "new tick tick pause close resume"
            << QStringList{"CoverClosing at show Pointer", "Paused at check Pause1",
                           "Playing at uncheck Pause1"};
        // The difference from the row above is where resuming leads: the cover has not closed yet,
        // so the phase goes back to CoverClosing and not to Playing.
        QTest::newRow("resumed before the cover has closed") << "new tick pause resume close"
            << QStringList{"CoverClosing at show Pointer", "Paused at check Pause1",
                           "CoverClosing at uncheck Pause1", "Playing at timer Hider off"};
        QTest::newRow("given up while the cover closes") << "new tick tick giveup open"
            << QStringList{"CoverClosing at show Pointer", "CoverOpening at text Points1 'Score",
                           "Ended at timer Shower off"};
        // With the cover still at height 0 there is nothing to open, so a single tick ends the
        // game.
        QTest::newRow("given up before the cover moved") << "new giveup shrink"
            << QStringList{"CoverClosing at show Pointer", "CoverOpening at text Points1 'Score",
                           "Ended at timer Shower off"};
        QTest::newRow("a new game in play") << "new close new close"
            << QStringList{"CoverClosing at show Pointer", "Playing at timer Hider off",
                           "CoverClosing at show Pointer", "Playing at timer Hider off"};
        // A new game takes over from an opening cover, so the old game is never seen as Ended.
        QTest::newRow("a new game while the cover opens") << "new close giveup shrink new close"
            << QStringList{"CoverClosing at show Pointer", "Playing at timer Hider off",
                           "CoverOpening at text Points1 'Score", "CoverClosing at show Pointer",
                           "Playing at timer Hider off"};
        // clang-format on
    }

    void phaseFollowsTheLifeOfAGame()
    {
        QFETCH(QString, actions);
        QFETCH(QStringList, changes);
        QCOMPARE(g->phase(), game::Phase::NoGame);
        QStringList seen;
        game::Phase last = g->phase();
        // The phase is looked at after each view call, so a change is put down to the first call
        // made once it has taken effect. This pins the moment of the change, not just the order of
        // the phases.
        view.afterEachCall = [&](const QString &line) {
            if (g->phase() == last)
                return;
            last = g->phase();
            // The first three words of the log line are kept, so a score line becomes "text
            // Points1 'Score" and its figures, which vary, stay out of the comparison.
            seen << QLatin1String(game::phaseName(last)) + " at " + line.section(' ', 0, 2);
        };
        for (const QString &action : actions.split(' ')) {
            // Each action gets its own millisecond, so that successive games don't draw from the
            // same seed.
            ++time.utc;
            if (action == "new") {
                g->StartNewGame();
            } else if (action == "close") {
                closeCover();
            } else if (action == "tick") {
                g->HiderTimer();
            } else if (action == "pause" || action == "resume") {
                // Both words make the same call, since the item is a toggle; two names just make
                // the action lists readable.
                g->Pause1Click();
            } else if (action == "win") {
                fillRow(secretIndexes());
                g->MoveClick();
            } else if (action == "giveup") {
                g->Giveup1Click();
            } else if (action == "open") {
                while (g->isTimerRunning(GameTimer::Shower))
                    g->ShowerTimer();
            } else if (action == "shrink") {
                g->ShowerTimer();
            } else {
                // A mistyped action would otherwise do nothing and show up only as a puzzling
                // difference in the phases.
                QFAIL(qPrintable("no such action: " + action));
            }
        }
        // Joined into one string, both sequences are printed in full on a failure.
        QCOMPARE(seen.join(" | "), changes.join(" | "));
    }

    void givingUpWhileTheCoverClosesOpensItWithoutASecret()
    {
        g->StartNewGame();
        // Twenty ticks pass the 15th, so the cells are empty by now, but stop short of the 26th,
        // which would draw a secret.
        for (int i = 0; i < 20; ++i)
            g->HiderTimer();
        g->Giveup1Click();
        QCOMPARE(g->coverHeight(), 20);
        QCOMPARE(g->color(CodeCell(2)), game::EmptyColor);
        QVERIFY(!g->isTimerRunning(GameTimer::Hider));
        for (int i = 0; i < 20; ++i)
            g->ShowerTimer();
        QCOMPARE(g->coverHeight(), 0);
        // Opening mirrors closing: 20 ticks bring the height from 20 to 0, and one more stops the
        // timer.
        QVERIFY(g->isTimerRunning(GameTimer::Shower));
        g->ShowerTimer();
        QVERIFY(!g->isTimerRunning(GameTimer::Shower));
        QCOMPARE(g->color(CodeCell(2)), game::EmptyColor);
    }

    void difficultyItemDropsTheGameAndStartsAFreshOne_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<int>("colours");
        // clang-format off
        QTest::newRow("6 colors") << int(Menu::N5colors1) << 6;
        QTest::newRow("8 colors, already checked") << int(Menu::N6colors1) << 8;
        QTest::newRow("10 colors") << int(Menu::N7colors1) << 10;
        QTest::newRow("12") << int(Menu::N121) << 12;
        // clang-format on
    }

    void difficultyItemDropsTheGameAndStartsAFreshOne()
    {
        QFETCH(int, item);
        QFETCH(int, colours);
        // The test starts from 12 colours so that the row played can use colours 9 to 12, which
        // the smaller palettes lack. The row must be gone after the change.
        g->N5colors1Click(Menu::N121);
        startAndCloseCover();
        fillRow({12, 11, 10, 9, 12});
        g->MoveClick();
        view.clear();
        g->N5colors1Click(static_cast<Menu>(item));
        QCOMPARE(g->NumColors(), colours);
        for (int i = 1; i <= 12; ++i)
            QCOMPARE(g->isVisible(PaletteCell(i)), i <= colours);
        // The items exclude one another: exactly the chosen one is checked, even when it was
        // checked already.
        for (Menu m : {Menu::N5colors1, Menu::N6colors1, Menu::N7colors1, Menu::N121})
            QCOMPARE(g->isMenuChecked(m), int(m) == item);
        QCOMPARE(g->CurrentRow(), 1);
        QCOMPARE(g->color(GuessCell(1, 1)), game::EmptyColor);
        QCOMPARE(g->picture(FeedbackCell(1, 1)), game::Mark::Empty);
        QVERIFY(view.messages.isEmpty());
        closeCover();
        for (int c = 1; c <= 5; ++c)
            QVERIFY(paletteIndexOf(g->color(CodeCell(c))) <= colours);
    }

    void colourInputFollowsEnabledCells()
    {
        // Before the first game only the code cells take drops; no guess cell does.
        g->a1DragDrop(CodeCell(2), 3);
        // A dropped colour is numbered from 1 and Palette from 0, so colour 3 is entry 2.
        QCOMPARE(g->color(CodeCell(2)), game::Palette[2]);
        g->a1DragDrop(GuessCell(1, 1), 3);
        QCOMPARE(g->color(GuessCell(1, 1)), game::EmptyColor);

        startAndCloseCover();
        // A click before any pick paints black, which no palette entry is.
        QCOMPARE(g->SelectedColor(), game::ColorValue(0));
        g->a1Click(GuessCell(1, 4));
        QCOMPARE(g->color(GuessCell(1, 4)), game::ColorValue(0));

        g->ColorPanel1StartDrag(5);
        g->a1Click(GuessCell(1, 2));
        QCOMPARE(g->color(GuessCell(1, 2)), game::Palette[4]);
        // Row 2 is not open for input during row 1, so it refuses both a click and a drop, even
        // with a colour picked.
        g->a1Click(GuessCell(2, 2));
        g->a1DragDrop(GuessCell(2, 3), 1);
        QCOMPARE(g->color(GuessCell(2, 2)), game::EmptyColor);
        QCOMPARE(g->color(GuessCell(2, 3)), game::EmptyColor);
        // Hidden palette cells cannot be picked.
        g->ColorPanel1StartDrag(11);
        // Colour 11 is hidden in a game of 8 colours, and trying to pick it leaves the earlier
        // choice, colour 5, in place.
        QCOMPARE(g->SelectedColor(), game::Palette[4]);

        // A colour outside the new palette stays picked after a change to 6 colours.
        g->N5colors1Click(Menu::N121);
        g->ColorPanel1StartDrag(12);
        g->N5colors1Click(Menu::N5colors1);
        g->a1Click(GuessCell(1, 1));
        QCOMPARE(g->color(GuessCell(1, 1)), game::Palette[11]);

        // Once a game has ended, the code cells and the palette take nothing any more.
        g->Giveup1Click();
        g->a1DragDrop(CodeCell(2), 1);
        QCOMPARE(g->color(CodeCell(2)) == game::Palette[0], false);
        QVERIFY(!g->a1DragOver(CodeCell(2)));
        g->StartNewGame();
        // A new game opens the palette again but not the code cells, which take colours only until
        // the first game has ended.
        QVERIFY(!g->isEnabled(CodeCell(2)));
        QVERIFY(g->isEnabled(PaletteCell(1)));
    }

    void hoverWidensOnlyTheEnabledCellUnderTheMouse()
    {
        startAndCloseCover();
        g->a1MouseMove(GuessCell(1, 3));
        // The check covers all 60 cells, so it would also catch a second cell left wide.
        for (int r = 1; r <= 12; ++r)
            for (int c = 1; c <= 5; ++c)
                QCOMPARE(g->bevelWidth(GuessCell(r, c)), r == 1 && c == 3 ? 3 : 1);
        // A disabled cell gets no mouse move: the wide bevel stays where it was.
        g->a1MouseMove(GuessCell(2, 1));
        QCOMPARE(g->bevelWidth(GuessCell(1, 3)), 3);
        g->Giveup1Click();
        QCOMPARE(g->bevelWidth(GuessCell(1, 3)), 1);
    }

    void showPlaceAsksFirstAndAppliesFromTheNextRow()
    {
        // The answers are used in order: No to the first question and Yes to the second.
        view.answers = {false, true};
        g->Tell1Click();
        QCOMPARE(view.messages.value(0),
            "ask [Confirm] This is helpfull for UNEXPERIENCED PLAYERS. Do you wish to continue?");
        QVERIFY(g->isMenuChecked(Menu::Hard1));
        QVERIFY(!g->isMenuChecked(Menu::Tell1));
        g->Tell1Click();
        QVERIFY(g->isMenuChecked(Menu::Tell1));
        QVERIFY(!g->isMenuChecked(Menu::Hard1));
        g->Tell1Click(); // already checked: no question
        QCOMPARE(view.messages.size(), 2);

        startAndCloseCover();
        const auto s = secretIndexes();
        const int other = missIndex();
        // Only the second cell is right. With the place shown, the mark therefore stands in
        // feedback cell 2 and cell 1 stays empty.
        fillRow({other, s[1], other, other, other});
        g->MoveClick();
        QCOMPARE(g->picture(FeedbackCell(1, 1)), game::Mark::Empty);
        QCOMPARE(g->picture(FeedbackCell(1, 2)), game::Mark::RColPla);

        g->Hard1Click();
        QVERIFY(g->isMenuChecked(Menu::Hard1));
        QVERIFY(!g->isMenuChecked(Menu::Tell1));
        // Rows already marked keep their layout.
        QCOMPARE(g->picture(FeedbackCell(1, 2)), game::Mark::RColPla);
        fillRow({other, s[1], other, other, other});
        g->MoveClick();
        // The same guess without places: the mark moves to the first feedback cell, so it no
        // longer tells which colour was right.
        QCOMPARE(g->picture(FeedbackCell(2, 1)), game::Mark::RColPla);
        QCOMPARE(g->picture(FeedbackCell(2, 2)), game::Mark::Empty);
    }
};

QTEST_GUILESS_MAIN(GameTest)
#include "tst_game.moc"
