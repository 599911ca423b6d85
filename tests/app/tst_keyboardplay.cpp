#include "game/boardgeometry.h"
#include "tests/support/windowfixture.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <algorithm>

using game::GuessCell;
using game::Menu;

// The game played from the keyboard on the real window: the keys go in
// through the window system as a player's would, past the menu's shortcuts,
// to the board.
class KeyboardPlayTest : public QObject, private WindowFixture
{
    Q_OBJECT

    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(form->windowHandle(), k, modifiers);
    }
    void type(char c, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(form->windowHandle(), c, modifiers);
    }
    // The key of palette colour 1..12.
    static char colourKey(int colour) { return "1234567890-="[colour - 1]; }

    void waitForClosedCover() { QTRY_VERIFY_WITH_TIMEOUT(!form->Hider->isActive(), 5000); }

    int miss() const
    {
        const game::Row secret = form->game().secret();
        for (int i = 1; i <= form->game().NumColors(); ++i) {
            if (std::count(secret.begin(), secret.end(), game::Palette[static_cast<std::size_t>(i - 1)]) == 0)
                return i;
        }
        return 0;
    }

    static int paletteIndex(game::ColorValue v)
    {
        return static_cast<int>(
                   std::find(game::Palette.begin(), game::Palette.end(), v) - game::Palette.begin())
            + 1;
    }

    game::ColorValue colour(int row, int column) const { return form->game().color(GuessCell(row, column)); }

private slots:
    void init()
    {
        openWindow();
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
    }
    void cleanup() { closeWindow(); }

    void theBoardHasTheKeyboardFocus()
    {
        QWidget *board = form->centralWidget();
        QCOMPARE(QApplication::focusWidget(), board);
        QCOMPARE(board->focusPolicy(), Qt::StrongFocus);
        // No other control of the window takes the focus away from it.
        QCOMPARE(form->Move->focusPolicy(), Qt::NoFocus);
    }

    // From New Game to the win without the mouse: the menu's shortcut, the
    // arrows, the space bar, the colour keys and Enter.
    void aWholeGameWithTheKeyboardAlone()
    {
        key(Qt::Key_F12); // twelve colours, from the menu's own shortcut
        QCOMPARE(form->game().NumColors(), 12);
        waitForClosedCover();
        const int m = miss();

        // Row 1: the miss picked with the arrows and painted with the space bar.
        for (int i = 0; i < m; ++i)
            key(Qt::Key_Down);
        for (int c = 1; c <= 5; ++c) {
            key(Qt::Key_Space);
            key(Qt::Key_Right);
        }
        for (int c = 1; c <= 5; ++c)
            QCOMPARE(colour(1, c), game::Palette[static_cast<std::size_t>(m - 1)]);
        key(Qt::Key_Return);
        QCOMPARE(form->game().CurrentRow(), 2);
        QCOMPARE(form->Move->y(), game::layout::GuessCellTop(2));

        // Row 2: Enter on a short row refuses it just as the tick-mark button does.
        type(colourKey(m));
        type(colourKey(m));
        key(Qt::Key_Enter); // the keypad's Enter
        QCOMPARE(prompter.boxes, QStringList{"Not complete"});
        QVERIFY(prompter.lastPlace);
        const QRect frame = form->frameGeometry();
        const QPoint inClient = form->control(GuessCell(2, 3))->geometry().topLeft();
        QCOMPARE(*prompter.lastPlace, QPoint(frame.x() + inClient.x() + 26, frame.y() + inClient.y() + 17));

        // The secret, typed over the rest of the row and then from its first cell.
        const game::Row secret = form->game().secret();
        for (int c = 1; c <= 5; ++c)
            key(Qt::Key_Left);
        for (const game::ColorValue v : secret)
            type(colourKey(paletteIndex(v)));
        prompter.boxes.clear();
        key(Qt::Key_Return);
        QCOMPARE(
            prompter.boxes, QStringList{"Congratulation! You Have Got All the Colors in Their Right Places"});
        QVERIFY(form->Timer1->isActive());
        QVERIFY(!form->Move->isEnabled());

        // The game is over: the keys do nothing, and F2 starts the next one.
        prompter.boxes.clear();
        type('1');
        key(Qt::Key_Return);
        QVERIFY(prompter.boxes.isEmpty());
        key(Qt::Key_F2);
        QVERIFY(form->Move->isEnabled());
        QCOMPARE(form->game().focusCell(), GuessCell(1, 1));
    }

    // The keys the menu uses keep their meaning, and a key with a modifier
    // never reaches the board.
    void theMenuKeepsItsKeys()
    {
        key(Qt::Key_F2);
        waitForClosedCover();
        type('3', Qt::ControlModifier);
        type('3', Qt::AltModifier);
        key(Qt::Key_Space, Qt::ControlModifier);
        key(Qt::Key_Right, Qt::ShiftModifier);
        QCOMPARE(colour(1, 1), game::EmptyColor);
        QCOMPARE(form->game().focusCell(), GuessCell(1, 1));

        type('3');
        QCOMPARE(colour(1, 1), game::Palette[2]);
        key(Qt::Key_G, Qt::ControlModifier); // Give up
        QCOMPARE(
            prompter.boxes, QStringList{"Oh! You Have not Got all the Right Colors in the Right Places"});
        key(Qt::Key_F6);
        QCOMPARE(form->game().NumColors(), 6);
        QVERIFY(menuItemChecked(Menu::N5colors1));
    }

    void keysDoNothingWhilePaused()
    {
        key(Qt::Key_F2);
        waitForClosedCover();
        action("Pause1")->trigger();
        type('2');
        key(Qt::Key_Down);
        key(Qt::Key_Space);
        key(Qt::Key_Return);
        QCOMPARE(colour(1, 1), game::EmptyColor);
        QVERIFY(prompter.boxes.isEmpty());
        // While paused, "Show Symbols" is out of reach like every item but Pause and Options.
        QVERIFY(!action("ShowSymbols1")->isEnabled());
        action("Pause1")->trigger();
        QVERIFY(action("ShowSymbols1")->isEnabled());
        type('2');
        QCOMPARE(colour(1, 1), game::Palette[1]);
    }

    // A box of the window's own keeps the keys off the board, even a key that
    // is handed to the board itself while the box is up.
    void keysWaitForABoxOfTheWindowsOwn()
    {
        key(Qt::Key_F2);
        waitForClosedCover();
        bool boxUp = false;
        game::ColorValue underTheBox = 0;
        QTimer::singleShot(0, this, [&] {
            QWidget *box = QApplication::activeModalWidget();
            boxUp = box != nullptr && box != form.get();
            QTest::keyClick(form->centralWidget(), '2');
            underTheBox = colour(1, 1);
            if (box)
                box->close();
        });
        QDialog box(form.get());
        box.setModal(true);
        box.exec();
        QVERIFY(boxUp);
        QCOMPARE(underTheBox, game::EmptyColor);
        QTest::keyClick(form->centralWidget(), '2');
        QCOMPARE(colour(1, 1), game::Palette[1]);
    }

private:
    bool menuItemChecked(Menu item) const { return form->menuItem(item)->isChecked(); }
};

QTEST_MAIN(KeyboardPlayTest)
#include "tst_keyboardplay.moc"
