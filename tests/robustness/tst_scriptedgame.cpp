#include "app/panel.h"
#include "tests/robustness/boardoracle.h"
#include "tests/support/palettedrop.h"
#include "tests/support/windowfixture.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <memory>

using game::Menu;

// Whole games on the real window with its real timers, from the keyboard and
// the mouse as a player plays them: a loss on the last row, a win, a give-up
// while the cover closes, the About box, a declined exit. Short enough to run
// under valgrind (tools/checks/40-valgrind.sh), which is what it is for.
class ScriptedGameTest : public QObject, private WindowFixture
{
    Q_OBJECT

private:
    Panel *cell(game::Control c) const { return static_cast<Panel *>(form->control(c)); }

    void startGame(Qt::Key key)
    {
        QTest::keyClick(form.get(), key);
        // The roll-down and the cover run on the real timers.
        QTRY_VERIFY_WITH_TIMEOUT(!form->MoveIt->isActive(), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(!form->Hider->isActive(), 20000);
        QCOMPARE(form->Cover->height(), 25);
    }

    // Fills the current row with palette colours 1..5 (by drops) or the
    // secret itself (by picking a colour and clicking each cell), submits it
    // and checks its marks against the secret.
    void playRow(bool win)
    {
        const int r = form->game().CurrentRow();
        game::Row guess{};
        for (int c = 1; c <= 5; ++c) {
            QWidget *target = form->control(game::GuessCell(r, c));
            if (win) {
                const game::ColorValue want = cell(game::CodeCell(c))->colorValue();
                const auto at = std::find(game::Palette.begin(), game::Palette.end(), want);
                QVERIFY(at != game::Palette.end());
                form->game().ColorPanel1StartDrag(static_cast<int>(at - game::Palette.begin()) + 1);
                QTest::mouseClick(target, Qt::LeftButton);
            } else {
                dropPaletteColor(target, 1 + (r + c) % 6);
            }
            guess[static_cast<std::size_t>(c - 1)] = cell(game::GuessCell(r, c))->colorValue();
        }
        const game::Row secret = form->game().secret();
        const OracleVerdict want = judgeRow(guess, secret, true);
        QTest::mouseClick(form->Move, Qt::LeftButton);
        for (int c = 1; c <= 5; ++c)
            QCOMPARE(
                form->game().picture(game::FeedbackCell(r, c)), want.marks[static_cast<std::size_t>(c - 1)]);
    }

private slots:
    void init()
    {
        openWindow();
        // The script types its menu shortcuts, which go to the active window only.
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
    }
    void cleanup() { closeWindow(); }

    void aLostGameAWonGameAndAGiveUp()
    {
        startGame(Qt::Key_F6); // six colours
        bool lost = false;
        while (form->game().isMenuEnabled(Menu::Giveup1)) {
            // Rows of colours 1..6 rarely win; if one does, that game is won.
            playRow(false);
            lost = form->game().CurrentRow() == 12 && !form->Move->isEnabled();
        }
        QTRY_VERIFY_WITH_TIMEOUT(form->Cover->height() == 0, 20000);
        QVERIFY(!prompter.boxes.isEmpty());
        if (lost)
            QCOMPARE(prompter.boxes.last(), "Oh! You Have not Got all the Right Colors in the Right Places");

        prompter.boxes.clear();
        startGame(Qt::Key_F2);
        playRow(false);
        if (form->game().isMenuEnabled(Menu::Giveup1))
            playRow(true);
        QVERIFY(!prompter.boxes.isEmpty());
        QCOMPARE(prompter.boxes.last(), "Congratulation! You Have Got All the Colors in Their Right Places");
        QVERIFY(form->Timer1->isActive()); // the winning row blinks
        QVERIFY(static_cast<QLabel *>(form->control(game::StatusPanel(1)))->text().startsWith("Score  : "));

        // Give up while the cover is still closing: it opens again at once.
        QTest::keyClick(form.get(), Qt::Key_F2);
        QTest::keyClick(form.get(), Qt::Key_G, Qt::ControlModifier);
        QVERIFY(!form->Hider->isActive());
        QTRY_VERIFY_WITH_TIMEOUT(!form->Shower->isActive(), 20000);
        QCOMPARE(form->Cover->height(), 0);
    }

    void aboutDuringAGameAndADeclinedExit()
    {
        startGame(Qt::Key_F2);
        QTimer::singleShot(0, form.get(), [] {
            if (auto *dialog = QApplication::activeModalWidget()) {
                if (auto *ok = dialog->findChild<QPushButton *>("ok"))
                    ok->click();
            }
        });
        action("About2")->trigger();
        QVERIFY(form->Move->isEnabled());
        QVERIFY(!action("Pause1")->isChecked());

        // The offscreen platform gives the focus back to no one when the dialog closes.
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        prompter.answers = {false};
        QTest::keyClick(form.get(), Qt::Key_X, Qt::ControlModifier);
        QVERIFY(form->isVisible());
        QVERIFY(!prompter.boxes.isEmpty());
        QCOMPARE(prompter.boxes.last(), "ask [Confirm Exit-Zintaro] Do you really want to Exit Zintaro?");
    }
};

QTEST_MAIN(ScriptedGameTest)
#include "tst_scriptedgame.moc"
