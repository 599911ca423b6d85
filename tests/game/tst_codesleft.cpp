#include "game/codesleft.h"
#include "game/review.h"
#include "game/reviewrun.h"
#include "game/rowcheck.h"
#include "tests/game/gamefixture.h"

#include <QTest>

#include <chrono>
#include <condition_variable>
#include <mutex>

using game::Menu;

namespace {

// The codes of `colours` colours that would have got every row's marks, by
// the game's own row check: the reference the game's count must agree with.
int bruteForceLeft(int colours, const std::vector<game::Row> &rows, const game::Row &secret)
{
    int left = 0;
    const game::Solver shape({game::ColumnCount, colours});
    for (game::Code c = 0; c < shape.shape().codeCount(); ++c) {
        const game::Digits d = shape.digits(c);
        game::Row code{};
        for (std::size_t p = 0; p < code.size(); ++p)
            code[p] = game::Palette[static_cast<std::size_t>(d[p])];
        bool agrees = true;
        for (const game::Row &row : rows) {
            const game::RowVerdict asPlayed = game::CheckRow(row, secret, true);
            const game::RowVerdict asCode = game::CheckRow(row, code, true);
            agrees = agrees && asPlayed.Exact == asCode.Exact && asPlayed.Near == asCode.Near;
        }
        left += agrees ? 1 : 0;
    }
    return left;
}

} // namespace

class CodesLeftTest : public QObject, private GameFixture
{
    Q_OBJECT

private slots:
    void init() { reset(); }

    void offByDefaultNothingChanges()
    {
        // A game with the option off shows no count and asks nothing, even
        // for a row the first one rules out.
        QVERIFY(!g->isMenuChecked(Menu::CodesLeft1));
        startAndCloseCover();
        const int miss = missIndex();
        fillRow({miss, miss, miss, miss, miss});
        g->MoveClick();
        fillRow({miss, miss, miss, miss, miss});
        g->MoveClick();
        QCOMPARE(g->CurrentRow(), 3);
        QVERIFY(view.log.filter("Codes left").isEmpty());
        QCOMPARE(g->text(game::StatusPanel(1)), std::string());
        QVERIFY(view.messages.filter("ask").isEmpty());
    }

    void countFollowsEveryRow()
    {
        g->CodesLeft1Click();
        startAndCloseCover();
        const std::array<int, 5> s = secretIndexes();
        const int miss = missIndex();
        // Nothing right; two right in place; the secret turned by one place.
        const std::vector<std::array<int, 5>> plays = {
            {miss, miss, miss, miss, miss},
            {s[0], s[1], miss, miss, miss},
            {s[1], s[2], s[3], s[4], s[0]},
        };
        std::vector<game::Row> rows;
        for (const auto &play : plays) {
            const int row = g->CurrentRow();
            fillRow(play);
            // A row the earlier ones rule out is asked about; these are all
            // played anyway (the script answers Yes).
            g->MoveClick();
            if (g->CurrentRow() == row)
                break;
            rows.push_back(g->guessRow(row));
            const QString expected = QString::fromStdString(
                game::CodesLeftText(bruteForceLeft(g->NumColors(), rows, g->secret())));
            QCOMPARE(
                view.log.filter("text Points1").last(), QStringLiteral("text Points1 '%1'").arg(expected));
        }
        QCOMPARE(int(rows.size()), 3);
        // Turned off mid-game, the count goes; on again, it comes back at once.
        g->CodesLeft1Click();
        QCOMPARE(g->text(game::StatusPanel(1)), std::string());
        g->CodesLeft1Click();
        QCOMPARE(g->text(game::StatusPanel(1)),
            game::CodesLeftText(bruteForceLeft(g->NumColors(), rows, g->secret())));
    }

    void optionIsKept_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("on");
        QTest::newRow("on") << "1" << true;
        QTest::newRow("off") << "0" << false;
        QTest::newRow("not a choice") << "2" << false;
        QTest::newRow("none") << "" << false;
    }

    void optionIsKept()
    {
        QFETCH(QString, stored);
        QFETCH(bool, on);
        if (!stored.isEmpty())
            store.values["Options/CodesLeft"] = stored.toStdString();
        g->Ini("read");
        QCOMPARE(g->isMenuChecked(Menu::CodesLeft1), on);
        g->Ini("write");
        QCOMPARE(store.value("Options/CodesLeft"), std::string(on ? "1" : "0"));
        g->CodesLeft1Click();
        g->Ini("write");
        QCOMPARE(store.value("Options/CodesLeft"), std::string(on ? "0" : "1"));
    }

    void impossibleRowIsAskedAbout_data()
    {
        QTest::addColumn<bool>("answer");
        QTest::newRow("Yes plays it") << true;
        QTest::newRow("No goes back") << false;
    }

    void impossibleRowIsAskedAbout()
    {
        QFETCH(bool, answer);
        g->CodesLeft1Click();
        startAndCloseCover();
        const std::array<int, 5> s = secretIndexes();
        const int miss = missIndex();
        // A row the secret could be is played without a question.
        fillRow({miss, miss, miss, miss, miss});
        g->MoveClick();
        QVERIFY(view.messages.filter("ask").isEmpty());
        QCOMPARE(g->CurrentRow(), 2);
        // Row 1 found none of its colour: a row that keeps it at place 1 cannot be the secret.
        fillRow({miss, s[1], s[2], s[3], s[4]});
        view.answers = {answer};
        g->MoveClick();
        QCOMPARE(view.messages.filter("ask").size(), 1);
        QCOMPARE(view.messages.filter("ask").first(),
            QStringLiteral("ask [Zintaro] Row 1 had no right colours in their right places; this row keeps 1 "
                           "of row 1's colours in place. This row cannot be the secret. Play it anyway?"));
        QCOMPARE(g->CurrentRow(), answer ? 3 : 2);
        QCOMPARE(g->isVisible(game::RowLabel(2)), answer);
        QCOMPARE(g->picture(game::FeedbackCell(2, 1)) != game::Mark::Empty, answer);
    }

    void reviewWaitsForAnEndedGame()
    {
        QVERIFY(!g->isMenuEnabled(Menu::ReviewLastGame1));
        QVERIFY(!g->lastGame());
        play(2, true);
        QVERIFY(g->isMenuEnabled(Menu::ReviewLastGame1));
        const game::Row secret = g->secret();
        QCOMPARE(int(g->lastGame()->rows.size()), 3);
        QCOMPARE(g->lastGame()->colours, 8);
        QCOMPARE(g->lastGame()->rows.back().score, (game::Score{5, 0}));
        QCOMPARE(g->lastGame()->secret, game::RowDigits(secret, 8));
        // The next game leaves the last one to review until it ends itself.
        startAndCloseCover();
        QVERIFY(g->isMenuEnabled(Menu::ReviewLastGame1));
        QCOMPARE(int(g->lastGame()->rows.size()), 3);
        g->Giveup1Click();
        QCOMPARE(int(g->lastGame()->rows.size()), 0);
    }

    void reviewOfARecordedGame()
    {
        // 6 colours, secret green-pink-blue-blue-violet (e a c c b), five rows.
        const game::Solver solver({5, 6});
        const game::Digits secret{4, 0, 2, 2, 1};
        const std::vector<game::Digits> guesses
            = {{0, 0, 1, 1, 2}, {3, 3, 4, 4, 5}, {1, 0, 2, 3, 4}, {0, 1, 2, 2, 4}, {4, 0, 2, 2, 1}};
        std::vector<game::Played> rows;
        for (const game::Digits &d : guesses)
            rows.push_back({d, solver.score(d, solver.code(secret))});
        const auto review = game::ReviewGame(solver, rows, solver.code(secret));
        QVERIFY(review);
        QVERIFY(review->won);
        QCOMPARE(review->lines.size(), rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const game::ReviewLine &l = review->lines[i];
            const auto before = solver.consistent(std::span(rows).first(i));
            QCOMPARE(l.codesBefore, int(before.size()));
            QCOMPARE(l.codesAfter, int(solver.consistent(std::span(rows).first(i + 1)).size()));
            QCOMPARE(l.couldBeSecret,
                solver.firstRuling(std::span(rows).first(i), solver.code(rows[i].guess)) < 0);
            QCOMPARE(l.worst, solver.partition(before, rows[i].guess).worst);
            QCOMPARE(l.solver.guess, solver.choose(before)->guess);
        }
        QCOMPARE(review->solverGame.back().guess, secret);

        const std::vector<std::string> texts = game::ReviewTexts(*review, false);
        QCOMPARE(texts.size(), rows.size() + 1 + review->solverGame.size());
        // The figures in it are the ones checked against the plain counts above.
        QCOMPARE(texts[0],
            "Row 1: pink, pink, violet, violet, blue; 1 black, 2 white. Codes left: 7776 before, 984 after. "
            "It could have been the secret. It could leave 1360 codes at most, 856.5 on average; the solver "
            "plays pink, pink, violet, blue, pale cyan, leaving 1303 at most, 888.7 on average.");
        QVERIFY(texts[1].rfind(
                    "Row 2: pale cyan, pale cyan, green, green, lime; 1 white. Codes left: 984 before, "
                    "214 after. It could not have been the secret.",
                    0)
            == 0);
        QCOMPARE(texts[rows.size()],
            "Found in 5 rows; the solver finds this secret in " + std::to_string(review->solverGame.size())
                + " rows, and needs at most 6 and 4.8 on average with 6 colours.");
        QVERIFY(texts.back().rfind("Solver row ", 0) == 0);
        // Symbols name each colour's shape.
        QVERIFY(
            game::ReviewTexts(*review, true)[0].rfind("Row 1: pink (disc), pink (disc), violet (square)", 0)
            == 0);
    }

    void reviewRunsOffTheWindowThread()
    {
        const game::EndedGame ended{8, {{{0, 0, 1, 1, 2}, {1, 1}}}, {1, 0, 3, 4, 5}};
        std::mutex lock;
        std::condition_variable changed;
        bool ready = false;
        game::ReviewRun run;
        run.start(ended, false, [&] {
            const std::lock_guard<std::mutex> hold(lock);
            ready = true;
            changed.notify_all();
        });
        QVERIFY(run.running());
        {
            std::unique_lock<std::mutex> hold(lock);
            QVERIFY(changed.wait_for(hold, std::chrono::seconds(60), [&] { return ready; }));
        }
        const auto lines = run.take();
        QVERIFY(lines);
        const game::Solver solver({5, 8});
        QCOMPARE(*lines,
            game::ReviewTexts(*game::ReviewGame(solver, ended.rows, solver.code(ended.secret)), false));
        QVERIFY(!run.take());
    }

    void cancelledReviewNeverReports()
    {
        // A 12-colour review cancelled at once, then one run to its end
        // on the same runner: only the second reports.
        const game::EndedGame big{12, {{{0, 1, 2, 3, 4}, {0, 1}}}, {5, 6, 7, 8, 0}};
        std::atomic<int> reports{0};
        game::ReviewRun run;
        run.start(big, false, [&] { ++reports; });
        run.cancel();
        QVERIFY(!run.running());
        QVERIFY(!run.take());
        const auto cancelledAt = std::chrono::steady_clock::now();
        std::atomic<bool> done{false};
        run.start({6, {}, {0, 1, 2, 3, 4}}, false, [&] { done = true; });
        QTRY_VERIFY_WITH_TIMEOUT(done.load(), 60000);
        // Let the first worker, if it were to report late, have had its chance.
        QTest::qWait(50);
        QCOMPARE(reports.load(), 0);
        QVERIFY(std::chrono::steady_clock::now() - cancelledAt < std::chrono::seconds(60));
        QVERIFY(run.take());
    }

    // The window's review: the game's lines, with the symbols when the game
    // shows them as the review starts;
    // a run dropped by a newer one, or by cancel(), gives nothing even when
    // a window is told of it late, and leaves the newer run's lines alone.
    void windowReviewTakesOnlyTheRunUnderWay()
    {
        std::mutex lock;
        std::condition_variable changed;
        std::vector<unsigned> ready;
        const auto tell = [&](unsigned run) {
            const std::lock_guard<std::mutex> hold(lock);
            ready.push_back(run);
            changed.notify_all();
        };
        const auto waitFor = [&](std::size_t count) {
            std::unique_lock<std::mutex> hold(lock);
            return changed.wait_for(hold, std::chrono::seconds(60), [&] { return ready.size() >= count; });
        };

        game::WindowReview review;
        play(2, true);
        const game::EndedGame ended = *g->lastGame();
        const game::Solver solver({game::ColumnCount, ended.colours});
        const game::GameReview expected = *game::ReviewGame(solver, ended.rows, solver.code(ended.secret));

        review.start(ended, *g, tell);
        QVERIFY(waitFor(1));
        const unsigned first = ready[0];
        QCOMPARE(*review.take(first), game::ReviewTexts(expected, false));

        g->ShowSymbols1Click();
        review.start(ended, *g, tell);
        QVERIFY(waitFor(2));
        const unsigned second = ready[1];
        QVERIFY(second != first);
        QVERIFY(!review.take(first));
        QCOMPARE(*review.take(second), game::ReviewTexts(expected, true));
        QVERIFY(!review.take(second));

        review.start(ended, *g, tell);
        review.cancel();
        QVERIFY(!review.take(second + 1));
        QTest::qWait(50);
        const std::lock_guard<std::mutex> hold(lock);
        QCOMPARE(ready.size(), std::size_t(2));
    }
};

QTEST_GUILESS_MAIN(CodesLeftTest)
#include "tst_codesleft.moc"
