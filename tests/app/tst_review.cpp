#include "app/reviewform.h"
#include "game/review.h"
#include "game/reviewrun.h"
#include "tests/support/windowfixture.h"

#include <QListWidget>
#include <QPushButton>
#include <QTest>

using game::Menu;

// The review of the last game in the Qt window: the dialog shows what the
// core words, the window goes on while it is worked out, and a new game or
// the window closing drops it without a late update.
class ReviewTest : public QObject, private WindowFixture
{
    Q_OBJECT

    void playAndGiveUp(Menu difficulty, int rows)
    {
        form->menuItem(difficulty)->trigger();
        game::Game &g = form->game();
        for (int i = 0; i < 200 && g.isTimerRunning(game::GameTimer::Hider); ++i)
            g.HiderTimer();
        for (int r = 0; r < rows; ++r) {
            for (int c = 1; c <= 5; ++c)
                g.a1DragDrop(game::GuessCell(g.CurrentRow(), c), (r * 5 + c) % g.NumColors() + 1);
            prompter.answers = {true};
            g.MoveClick();
        }
        g.Giveup1Click();
    }

    QString working() const { return QString::fromUtf8(game::review::WorkingText.data()); }

private slots:
    void init() { openWindow(); }
    void cleanup() { closeWindow(); }

    void dialogShowsTheReviewLines()
    {
        QVERIFY(!form->menuItem(Menu::ReviewLastGame1)->isEnabled());
        playAndGiveUp(Menu::N5colors1, 3);
        QVERIFY(form->menuItem(Menu::ReviewLastGame1)->isEnabled());
        form->menuItem(Menu::ReviewLastGame1)->trigger();
        ReviewForm *dialog = form->reviewForm();
        QVERIFY(dialog);
        QVERIFY(dialog->isVisible());
        QVERIFY(!dialog->isModal());
        QTRY_VERIFY_WITH_TIMEOUT(dialog->lines() != QStringList{working()}, 60000);

        const game::EndedGame &ended = *form->game().lastGame();
        const game::Solver solver({5, ended.colours});
        QStringList expected;
        for (const std::string &line :
            game::ReviewTexts(*game::ReviewGame(solver, ended.rows, solver.code(ended.secret)), false))
            expected << QString::fromStdString(line);
        QCOMPARE(dialog->lines(), expected);
        QCOMPARE(dialog->Lines->count(),
            3 + 1 + int(game::ReviewGame(solver, ended.rows, solver.code(ended.secret))->solverGame.size()));
        dialog->Close->click();
        QTRY_VERIFY(!form->reviewForm());
    }

    void newGameDropsTheReview()
    {
        playAndGiveUp(Menu::N121, 1);
        form->menuItem(Menu::ReviewLastGame1)->trigger();
        QVERIFY(form->reviewForm());
        QCOMPARE(form->reviewForm()->lines(), QStringList{working()});
        form->menuItem(Menu::StartNewGame1)->trigger();
        QTRY_VERIFY(!form->reviewForm());
        // Long enough for a 12-colour review to have come back, had it gone on.
        QTest::qWait(1500);
        QVERIFY(!form->reviewForm());
        QVERIFY(form->findChildren<ReviewForm *>().isEmpty());
    }

    void closingTheWindowDropsTheReview()
    {
        playAndGiveUp(Menu::N121, 2);
        form->menuItem(Menu::ReviewLastGame1)->trigger();
        QVERIFY(form->reviewForm());
        // The window goes while the worker is busy: nothing may reach it after.
        closeWindow();
        QTest::qWait(1500);
        openWindow();
        QVERIFY(!form->reviewForm());
    }
};

QTEST_MAIN(ReviewTest)
#include "tst_review.moc"
