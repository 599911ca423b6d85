// The window's flows around the rules, checked step by step through the
// game's view and the window's calls in one log: the order is what both
// front ends show the player.

#include "game/rolls.h"
#include "game/windowflows.h"
#include "game/windowtexts.h"
#include "tests/game/gamefixture.h"
#include "tests/game/recordingwindow.h"

#include <QDeadlineTimer>
#include <QRegularExpression>
#include <QTest>

#include <memory>

using game::Control;
using game::Menu;
using game::Phase;
using game::WindowTimer;

Q_DECLARE_METATYPE(game::Control)

class WindowFlowsTest : public QObject, private GameFixture
{
    Q_OBJECT

    std::unique_ptr<RecordingWindow> window;
    std::unique_ptr<game::WindowFlows> flows;

    QStringList windowCalls() const
    {
        QStringList calls;
        for (const QString &line : view.log) {
            if (line.startsWith("window "))
                calls << line;
        }
        return calls;
    }
    // The run the review's worker posted to the window, once it has.
    std::optional<unsigned> waitForPostedRun()
    {
        std::optional<unsigned> run;
        QDeadlineTimer deadline(30000);
        while (!(run = window->takePostedRun()) && !deadline.hasExpired())
            QTest::qSleep(5);
        return run;
    }
    static QStringList rollLines(const std::vector<int> &heights)
    {
        QStringList lines;
        for (const int h : heights)
            lines << QStringLiteral("window roll %1").arg(h);
        return lines;
    }
    void playUntilCoverClosed()
    {
        flows->StartNewGame1Click();
        window->running.fill(false);
        closeCover();
    }

private slots:
    void init()
    {
        reset();
        window = std::make_unique<RecordingWindow>(view);
        flows = std::make_unique<game::WindowFlows>(*g, *window);
        flows->setRollStepTime(std::chrono::milliseconds(0));
        view.clear();
    }

    void timerTable_data()
    {
        QTest::addColumn<int>("timer");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("interval");
        QTest::addColumn<bool>("oneShot");
        QTest::addColumn<bool>("runsFromStart");
        QTest::newRow("clock") << int(WindowTimer::Timer) << "Timer" << 1000 << false << true;
        QTest::newRow("cover closing") << int(WindowTimer::Hider) << "Hider" << 1 << false << false;
        QTest::newRow("cover opening") << int(WindowTimer::Shower) << "Shower" << 1 << false << false;
        QTest::newRow("blink") << int(WindowTimer::Timer1) << "Timer1" << 500 << false << false;
        QTest::newRow("roll-down") << int(WindowTimer::MoveIt) << "MoveIt" << 1 << true << false;
    }

    // Each timer stands at its own place in the table the front ends make their timers from.
    void timerTable()
    {
        QFETCH(int, timer);
        const game::TimerSpec &spec = game::TimerSpecOf(static_cast<WindowTimer>(timer));
        QFETCH(QString, name);
        QFETCH(int, interval);
        QFETCH(bool, oneShot);
        QFETCH(bool, runsFromStart);
        QCOMPARE(int(spec.timer), timer);
        QCOMPARE(QLatin1String(spec.name), name);
        QCOMPARE(spec.intervalMs, interval);
        QCOMPARE(spec.oneShot, oneShot);
        QCOMPARE(spec.runsFromStart, runsFromStart);
    }

    void aboutPausesARunningGameAndResumesIt()
    {
        playUntilCoverClosed();
        view.clear();
        flows->About2Click();
        QCOMPARE(g->phase(), Phase::Paused);
        QVERIFY(view.inOrder({"check Pause1", "window about"}));
        QVERIFY2(view.find("window about") == view.log.size() - 1, "the dialog opens after the pause");
        view.clear();
        window->aboutClosed();
        QCOMPARE(view.log.first(), "window enable");
        QVERIFY(view.inOrder({"window enable", "uncheck Pause1"}));
        QCOMPARE(g->phase(), Phase::Playing);
    }

    void aboutWithNoGameLeavesTheClockAlone()
    {
        flows->About2Click();
        QCOMPARE(view.log, QStringList{"window about"});
        view.clear();
        window->aboutClosed();
        QCOMPARE(view.log, QStringList{"window enable"});
        QCOMPARE(g->phase(), Phase::NoGame);
        QVERIFY(!g->isMenuEnabled(Menu::Pause1));
    }

    // A paused game stays paused under the statistics and is not resumed by
    // them; a running one waits while they are open.
    void statisticsWaitOverTheGame()
    {
        playUntilCoverClosed();
        Phase whileOpen = Phase::NoGame;
        window->whileStatisticsOpen = [&] { whileOpen = g->phase(); };
        view.clear();
        flows->Statistics1Click();
        QCOMPARE(whileOpen, Phase::Paused);
        QCOMPARE(windowCalls(), QStringList{"window statistics 8"});
        QCOMPARE(g->phase(), Phase::Playing);
    }

    void closeDeclinedHasStoredTheOptions()
    {
        g->N5colors1Click(Menu::N121);
        store.values.clear();
        std::string storedAtTheQuestion;
        view.whileBoxIsOpen = [&] { storedAtTheQuestion = store.value("Options/Rangi"); };
        view.answers = {false};
        view.clear();
        QVERIFY(!flows->FormClose());
        QCOMPARE(storedAtTheQuestion, "12");
        QCOMPARE(view.messages,
            QStringList{
                QStringLiteral("ask [%1] %2").arg(game::texts::ExitCaption, game::texts::ExitQuestion)});
        QVERIFY2(windowCalls().isEmpty(), qPrintable(windowCalls().join(", ")));
        QCOMPARE(g->phase(), Phase::CoverClosing);
    }

    void closeConfirmedLeavesTheGameThenRollsUp()
    {
        g->N5colors1Click(Menu::N121);
        view.clear();
        QVERIFY(flows->FormClose());
        QCOMPARE(store.value("Statistics/GaveUp12"), "1");
        const int asked = view.find("box ask [Confirm Exit-Zintaro] Do you really want to Exit Zintaro?");
        QVERIFY(asked >= 0);
        QStringList expected{"window close review"};
        expected << rollLines(game::rollUpHeights(420));
        QCOMPARE(windowCalls(), expected);
        QVERIFY2(view.find("window close review") > asked, "nothing of the window's before the Yes");

        // Asked again while it rolls or after: the same close, nothing asked.
        view.clear();
        QVERIFY(!flows->FormClose());
        QVERIFY(view.log.isEmpty());
        flows->sessionEnded();
        QVERIFY(view.log.isEmpty());
    }

    void sessionEndingWritesTheOptionsAndTheGameGoesOn()
    {
        playUntilCoverClosed();
        g->MenuCommand(Menu::Hard1);
        store.values.clear();
        view.clear();
        flows->sessionEnding();
        QCOMPARE(store.value("Options/Rangi"), "8");
        QVERIFY(view.log.isEmpty());
        QCOMPARE(g->phase(), Phase::Playing);
    }

    void sessionEndedLeavesTheGameUnasked()
    {
        playUntilCoverClosed();
        store.values.clear();
        view.clear();
        flows->sessionEnded();
        QCOMPARE(windowCalls(), QStringList{"window close review"});
        QCOMPARE(store.value("Options/Rangi"), "8");
        QCOMPARE(store.value("Statistics/GaveUp8"), "1");
        QVERIFY(view.messages.isEmpty());
        QVERIFY(flows->ending());
        // The window closes unasked from here on, and the game is not left twice.
        view.clear();
        QVERIFY(flows->FormClose());
        flows->sessionEnded();
        QVERIFY(view.log.isEmpty());
        QCOMPARE(store.value("Statistics/GaveUp8"), "1");
    }

    void newGameRollsDownOnItsTimersTick()
    {
        flows->StartNewGame1Click();
        QCOMPARE(view.log.mid(0, 2), (QStringList{"window close review", "window timer MoveIt on"}));
        QVERIFY2(view.find("timer Hider on") > 1, "the game starts after the roll is set up");
        QVERIFY2(view.log.filter("window roll").isEmpty(), "no roll before the timer's tick");

        view.clear();
        flows->timerTick(WindowTimer::MoveIt);
        QStringList expected{"window timer MoveIt off"};
        expected << rollLines(game::rollDownHeights(420));
        QCOMPARE(view.log, expected);
    }

    // Ticks that come due while the window rolls wait for the roll's end;
    // one runs once however often it came due, and not at all if its timer
    // stopped meanwhile.
    void ticksDueInARollRunAfterIt()
    {
        g->StartNewGame();
        window->running[std::size_t(WindowTimer::Hider)] = true;
        window->running[std::size_t(WindowTimer::Timer)] = true;
        window->duringRollStep = [&](int outer) {
            flows->timerTick(WindowTimer::Hider);
            flows->timerTick(WindowTimer::Timer1);
            if (outer == 210)
                flows->timerTick(WindowTimer::Timer);
        };
        view.clear();
        flows->MoveItTimer();
        const int lastStep = view.find("window roll 420");
        QVERIFY(lastStep > 0);
        const QStringList before = view.log.mid(0, lastStep);
        QVERIFY2(before.filter("height Cover").isEmpty(), qPrintable(before.join(", ")));
        QCOMPARE(view.log.mid(lastStep).filter("height Cover").size(), 1);
        // The blink's timer never ran: its ticks are dropped.
        QVERIFY2(view.log.filter(QRegularExpression("^(show|hide) im")).isEmpty(),
            qPrintable(view.log.join(", ")));
    }

    void pressFromAssistiveTechnology_data()
    {
        QTest::addColumn<Control>("control");
        QTest::addColumn<bool>("game");
        QTest::addColumn<bool>("boxOpen");
        QTest::addColumn<QString>("expected");
        QTest::newRow("palette cell picks") << game::PaletteCell(3) << false << false << "window pick 3";
        QTest::newRow("hidden palette cell") << game::PaletteCell(10) << false << false << "";
        QTest::newRow("guess cell paints") << game::GuessCell(1, 2) << true << false << "color a2 fa052b";
        QTest::newRow("guess cell, no game") << game::GuessCell(1, 2) << false << false << "";
        QTest::newRow("guess cell of another row") << game::GuessCell(2, 2) << true << false << "";
        QTest::newRow("submit button") << Control(game::Move) << true << false << "window click Move";
        QTest::newRow("submit button, no game") << Control(game::Move) << false << false << "";
        QTest::newRow("a box is open") << game::PaletteCell(3) << false << true << "";
        QTest::newRow("a mark") << game::FeedbackCell(1, 1) << true << false << "";
    }

    void pressFromAssistiveTechnology()
    {
        QFETCH(Control, control);
        QFETCH(bool, game);
        QFETCH(bool, boxOpen);
        QFETCH(QString, expected);
        if (game) {
            playUntilCoverClosed();
            g->ColorPanel1StartDrag(3);
        }
        window->input = !boxOpen;
        view.clear();
        flows->pressControl(control);
        if (expected.isEmpty())
            QVERIFY2(view.log.isEmpty(), qPrintable(view.log.join(", ")));
        else
            QVERIFY2(view.log.contains(expected), qPrintable(view.log.join(", ")));
    }

    void firstShowCentresThenAppliesTheStoredOptions()
    {
        store.values["Options/Rangi"] = "12";
        view.clear();
        QVERIFY(flows->FormShow());
        QCOMPARE(view.log.first(), "window centre");
        QVERIFY(view.inOrder({"window centre", "check N121", "show ColorPanel12"}));
        QCOMPARE(g->NumColors(), 12);
        view.clear();
        QVERIFY(!flows->FormShow());
        QVERIFY(view.log.isEmpty());
    }

    void commandsOfTheWindow()
    {
        game::RunMenuCommand(*g, *flows, Menu::HelponPlaying1);
        QCOMPARE(view.messages, QStringList{game::texts::HelpOnPlaying});
        game::RunMenuCommand(*g, *flows, Menu::Exit1);
        QCOMPARE(windowCalls(), QStringList{"window close"});
        // No review before a game has ended, and one after.
        view.clear();
        game::RunMenuCommand(*g, *flows, Menu::ReviewLastGame1);
        QVERIFY(windowCalls().isEmpty());
    }

    // The review opens its dialog at once, and its lines, worked out off the
    // window thread, go into it on the window's thread; a review dropped by a
    // new game, or one whose dialog the player closed, shows nothing.
    void reviewOfTheLastGame()
    {
        // Six colours: the solver's review of them is over in well under a second.
        g->N5colors1Click(Menu::N5colors1);
        play(1, true);
        view.clear();
        game::RunMenuCommand(*g, *flows, Menu::ReviewLastGame1);
        QCOMPARE(windowCalls(), (QStringList{"window close review", "window open review"}));
        std::optional<unsigned> run;
        run = waitForPostedRun();
        QVERIFY(run);
        view.clear();
        flows->reviewReady(*run);
        QCOMPARE(windowCalls().size(), 1);
        QVERIFY2(windowCalls().first().startsWith("window review lines "), qPrintable(windowCalls().first()));

        // Again, with the dialog closed by the player before the lines came.
        game::RunMenuCommand(*g, *flows, Menu::ReviewLastGame1);
        run = waitForPostedRun();
        QVERIFY(run);
        window->reviewOpen = false;
        view.clear();
        flows->reviewReady(*run);
        QVERIFY(windowCalls().isEmpty());

        // A late word of an earlier run shows nothing, even over a newer run's open dialog.
        const unsigned older = *run;
        game::RunMenuCommand(*g, *flows, Menu::ReviewLastGame1);
        run = waitForPostedRun();
        QVERIFY(run && *run != older);
        view.clear();
        flows->reviewReady(older);
        QVERIFY(windowCalls().isEmpty());
        flows->reviewReady(*run);
        QCOMPARE(windowCalls().size(), 1);

        // Again, dropped by a new game: a late word of the dropped run shows nothing.
        game::RunMenuCommand(*g, *flows, Menu::ReviewLastGame1);
        const unsigned dropped = *run + 1;
        flows->StartNewGame1Click();
        QVERIFY(!window->reviewOpen);
        view.clear();
        flows->reviewReady(dropped);
        QVERIFY(windowCalls().isEmpty());
    }
};

QTEST_GUILESS_MAIN(WindowFlowsTest)
#include "tst_windowflows.moc"
