#include "game/boardkeys.h"
#include "game/game.h"
#include "game/menubar.h"
#include "tests/game/gamefixture.h"

#include <QRegularExpression>
#include <QTest>

#include <optional>

using game::BoardKey;
using game::Control;
using game::GuessCell;
using game::KeyPress;
using game::Menu;
using game::PaletteCell;

Q_DECLARE_METATYPE(std::optional<game::BoardKey>)

namespace {

KeyPress named(KeyPress::Named name)
{
    KeyPress press;
    press.named = name;
    return press;
}

KeyPress typed(char32_t character)
{
    KeyPress press;
    press.character = character;
    return press;
}

template <typename Change> KeyPress with(KeyPress press, Change change)
{
    change(press);
    return press;
}

} // namespace

class KeysTest : public QObject, private GameFixture
{
    Q_OBJECT

    // Runs a line of steps: L R U D are the arrow keys, S the space bar, E
    // Enter, 1..9 0 - = the colour keys, M the colour key of a colour the
    // secret does not hold; cN clicks cell N of the current row, pN presses
    // palette cell N, P pauses or resumes.
    void run(const QString &steps)
    {
        for (const QString &step : steps.split(' ', Qt::SkipEmptyParts)) {
            const QChar op = step.at(0);
            if (step.size() > 1 && op == 'c')
                g->a1Click(GuessCell(g->CurrentRow(), step.mid(1).toInt()));
            else if (step.size() > 1 && op == 'p')
                g->ColorPanel1StartDrag(step.mid(1).toInt());
            else if (op == 'P')
                g->Pause1Click();
            else if (op == 'L')
                g->keyDown(BoardKey::Left);
            else if (op == 'R')
                g->keyDown(BoardKey::Right);
            else if (op == 'U')
                g->keyDown(BoardKey::Up);
            else if (op == 'D')
                g->keyDown(BoardKey::Down);
            else if (op == 'S')
                g->keyDown(BoardKey::Select);
            else if (op == 'E')
                g->keyDown(BoardKey::Submit);
            else if (op == 'M')
                g->keyDown(BoardKey::PickColour(missIndex()));
            else {
                const std::optional<BoardKey> key = game::BoardKeyOf(typed(op.unicode()));
                QVERIFY2(key, qPrintable("no colour key " + step));
                g->keyDown(*key);
            }
        }
    }

    // A row as the table writes it: '.' empty, 'k' the black a click paints
    // before any pick, 1..9 and a b c for palette colours 1..12.
    QString rowText(int row) const
    {
        QString text;
        for (int c = 1; c <= 5; ++c) {
            const game::ColorValue v = g->color(GuessCell(row, c));
            const int i = paletteIndexOf(v);
            text += v == game::EmptyColor ? QChar('.')
                : v == 0                  ? QChar('k')
                : i >= 10                 ? QChar('a' + i - 10)
                                          : QChar('0' + i);
        }
        return text;
    }

private slots:
    void init() { reset(); }

    void keyPressesAndTheirMeaning_data()
    {
        QTest::addColumn<KeyPress>("press");
        QTest::addColumn<std::optional<BoardKey>>("key");
        using N = KeyPress::Named;
        const auto shift = [](KeyPress &p) { p.shift = true; };
        const auto keypad = [](KeyPress &p) { p.keypad = true; };
        // clang-format off
        QTest::newRow("left")          << named(N::Left) << std::optional(BoardKey::Left);
        QTest::newRow("right")         << named(N::Right) << std::optional(BoardKey::Right);
        QTest::newRow("up")            << named(N::Up) << std::optional(BoardKey::Up);
        QTest::newRow("down")          << named(N::Down) << std::optional(BoardKey::Down);
        QTest::newRow("space")         << named(N::Space) << std::optional(BoardKey::Select);
        QTest::newRow("enter")         << named(N::Enter) << std::optional(BoardKey::Submit);
        QTest::newRow("keypad enter")  << with(named(N::Enter), keypad) << std::optional(BoardKey::Submit);
        QTest::newRow("keypad arrow")  << with(named(N::Left), keypad) << std::optional(BoardKey::Left);
        QTest::newRow("held enter")    << with(named(N::Enter), [](KeyPress &p) { p.repeat = true; })
                                       << std::optional<BoardKey>();
        QTest::newRow("held space")    << with(named(N::Space), [](KeyPress &p) { p.repeat = true; })
                                       << std::optional(BoardKey::Select);
        QTest::newRow("1")             << typed(U'1') << std::optional(BoardKey::PickColour(1));
        QTest::newRow("9")             << typed(U'9') << std::optional(BoardKey::PickColour(9));
        QTest::newRow("0")             << typed(U'0') << std::optional(BoardKey::PickColour(10));
        QTest::newRow("-")             << typed(U'-') << std::optional(BoardKey::PickColour(11));
        QTest::newRow("=")             << typed(U'=') << std::optional(BoardKey::PickColour(12));
        QTest::newRow("keypad 7")      << with(typed(U'7'), keypad) << std::optional(BoardKey::PickColour(7));
        QTest::newRow("keypad 0")      << with(typed(U'0'), keypad) << std::optional(BoardKey::PickColour(10));
        QTest::newRow("keypad minus")  << with(typed(U'-'), keypad) << std::optional<BoardKey>();
        QTest::newRow("digit typed with shift") << with(typed(U'4'), shift) << std::optional(BoardKey::PickColour(4));
        QTest::newRow("shift+=: plus") << with(typed(U'+'), shift) << std::optional<BoardKey>();
        QTest::newRow("a letter")      << typed(U'g') << std::optional<BoardKey>();
        QTest::newRow("a function key") << KeyPress() << std::optional<BoardKey>();
        QTest::newRow("ctrl+1")        << with(typed(U'1'), [](KeyPress &p) { p.control = true; }) << std::optional<BoardKey>();
        QTest::newRow("alt+down")      << with(named(N::Down), [](KeyPress &p) { p.alt = true; }) << std::optional<BoardKey>();
        QTest::newRow("logo+space")    << with(named(N::Space), [](KeyPress &p) { p.meta = true; }) << std::optional<BoardKey>();
        QTest::newRow("shift+left")    << with(named(N::Left), shift) << std::optional<BoardKey>();
        QTest::newRow("shift+enter")   << with(named(N::Enter), shift) << std::optional<BoardKey>();
        // clang-format on
    }

    // Only the board's own keys get a meaning; everything with a modifier stays the menu's.
    void keyPressesAndTheirMeaning()
    {
        QFETCH(KeyPress, press);
        QFETCH(std::optional<BoardKey>, key);
        QCOMPARE(game::BoardKeyOf(press), key);
    }

    // Every shortcut of the menu, as a keyboard sends it, stays the menu's.
    void noMenuShortcutIsABoardKey()
    {
        int shortcuts = 0;
        for (const game::MenuEntry &entry : game::MainMenu()) {
            if (entry.shortcut.key == game::Key::None)
                continue;
            ++shortcuts;
            KeyPress press;
            press.control = entry.shortcut.ctrl;
            press.shift = entry.shortcut.shift;
            switch (entry.shortcut.key) {
            case game::Key::G:
                press.character = press.control ? U'\x07' : U'g';
                break;
            case game::Key::H:
                press.character = press.control ? U'\x08' : U'h';
                break;
            case game::Key::X:
                press.character = press.control ? U'\x18' : U'x';
                break;
            case game::Key::Delete:
                press.character = U'\x7f';
                break;
            default: // the function keys type nothing
                break;
            }
            QVERIFY2(!game::BoardKeyOf(press), game::ShortcutText(entry.shortcut).c_str());
            // Nor does the same key with its modifiers stripped mean anything on the board.
            press.control = press.shift = false;
            QVERIFY2(!game::BoardKeyOf(press), game::ShortcutText(entry.shortcut).c_str());
        }
        QCOMPARE(shortcuts, 10);
    }

    void keysAgainstTheBoard_data()
    {
        // setup: "game" a game with its cover closed, "closing" one whose
        // cover still closes, "six" and "twelve" games of six and twelve
        // colours, "none" no game yet, "paused", "ended" (given up).
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QString>("row1"); // the first row afterwards
        QTest::addColumn<int>("focus"); // focused column, 0 for none
        QTest::addColumn<int>("picked"); // palette index of the picked colour, 0 for none
        QTest::addColumn<int>("currentRow");
        QTest::addColumn<QString>("boxes");
        // clang-format off
        QTest::newRow("colour keys paint and move right")  << "game" << "1 2 3 4 5"  << "12345" << 5 << 5 << 1 << "";
        QTest::newRow("a colour key on the last cell stays there") << "game" << "1 2 3 4 5 6" << "12346" << 5 << 6 << 1 << "";
        QTest::newRow("0 - = are colours 10 11 12")        << "twelve" << "0 - =" << "abc.." << 4 << 12 << 1 << "";
        QTest::newRow("while the cover closes")            << "closing" << "3 1" << "31..." << 3 << 1 << 1 << "";
        QTest::newRow("space before any pick paints black") << "game" << "S" << "k...." << 1 << 0 << 1 << "";
        QTest::newRow("down picks the first colour")       << "game" << "D S" << "1...." << 1 << 1 << 1 << "";
        QTest::newRow("up picks the last colour in play")  << "game" << "U S" << "8...." << 1 << 8 << 1 << "";
        QTest::newRow("up and down stop at the ends")      << "game" << "U U D D D U" << "....." << 1 << 7 << 1 << "";
        QTest::newRow("up and down go from a mouse pick")  << "game" << "p4 D D S R U U U U U U S" << "61..." << 2 << 1 << 1 << "";
        QTest::newRow("left and right stop at the row's ends") << "game" << "L L 1 R R R R R R 2" << "1...2" << 5 << 2 << 1 << "";
        QTest::newRow("space paints and stays")            << "game" << "D R S S" << ".1..." << 2 << 1 << 1 << "";
        QTest::newRow("a colour out of play does nothing") << "game" << "9 0 - = R" << "....." << 2 << 0 << 1 << "";
        QTest::newRow("six colours: up starts at 6, 7 is out") << "six" << "U S R 7 S" << "66..." << 2 << 6 << 1 << "";
        QTest::newRow("a click moves the key focus")       << "game" << "p4 c3 R S" << "..44." << 4 << 4 << 1 << "";
        QTest::newRow("enter on a short row: Not complete beside the first gap")
            << "game" << "1 2 R 4 E" << "12.4." << 5 << 4 << 1 << "Not complete @a3";
        QTest::newRow("enter submits; the keys go on in the next row at its first cell")
            << "game" << "M M M M M E R" << "MMMMM" << 2 << -1 << 2 << "";
        QTest::newRow("no game: nothing")                  << "none" << "D 1 S E R" << "....." << 0 << 0 << 1 << "";
        QTest::newRow("paused: nothing")                   << "paused" << "D 1 S E R" << "....." << 0 << 0 << 1 << "";
        QTest::newRow("after a resume the keys act again") << "paused" << "1 P R 2" << ".2..." << 3 << 2 << 1 << "";
        QTest::newRow("ended: nothing")                    << "ended" << "D 1 S E R" << "....." << 0 << 0 << 1 << "";
        // clang-format on
    }

    void keysAgainstTheBoard()
    {
        QFETCH(QString, setup);
        QFETCH(QString, steps);
        QFETCH(QString, row1);
        QFETCH(int, focus);
        QFETCH(int, picked);
        QFETCH(int, currentRow);
        QFETCH(QString, boxes);

        if (setup == "six")
            g->N5colors1Click(Menu::N5colors1);
        else if (setup == "twelve")
            g->N5colors1Click(Menu::N121);
        else if (setup != "none")
            g->StartNewGame();
        if (setup != "none" && setup != "closing")
            closeCover();
        if (setup == "paused")
            g->Pause1Click();
        if (setup == "ended")
            g->Giveup1Click();
        view.clear();

        run(steps);
        const QString miss = QString::number(missIndex());
        QCOMPARE(rowText(1), QString(row1).replace('M', miss));
        QCOMPARE(g->focusCell() ? g->focusCell()->column : 0, focus);
        if (picked >= 0)
            QCOMPARE(paletteIndexOf(g->SelectedColor()), picked);
        QCOMPARE(g->CurrentRow(), currentRow);
        QCOMPARE(view.messages.join('|'), boxes);
    }

    // A key that comes while one of the game's boxes is open waits for nothing: it is dropped.
    void keysDoNothingWhileABoxIsOpen()
    {
        startAndCloseCover();
        run("1");
        view.whileBoxIsOpen = [this] { run("2 2 2 E"); };
        run("E");
        view.whileBoxIsOpen = nullptr;
        QCOMPARE(rowText(1), QStringLiteral("1...."));
        QCOMPARE(view.messages, QStringList{"Not complete @a2"});
        QCOMPARE(g->focusCell(), GuessCell(1, 2));
    }

    // Mouse players see the board as it always was: no frame until a key is used.
    void framesShowOnlyOnceTheKeyboardIsUsed()
    {
        play(2, true);
        g->StartNewGame();
        closeCover();
        g->ColorPanel1StartDrag(3);
        g->a1Click(GuessCell(1, 2));
        QVERIFY2(!view.log.join('\n').contains("frame"), qPrintable(view.log.join('\n')));
        QVERIFY(!g->isFramed(GuessCell(1, 2)));
        QVERIFY(g->framedCells().empty());

        g->showKeyboardCues();
        QVERIFY(g->isFramed(GuessCell(1, 2)));
        QVERIFY(g->isFramed(PaletteCell(3)));
        QCOMPARE(g->framedCells(), (std::vector<Control>{GuessCell(1, 2), PaletteCell(3)}));
    }

    // The focus goes with the cell the keys act on whether or not the board
    // frames it yet: a listener hears the same focus from a mouse player.
    void theFocusIsToldFramedOrNot()
    {
        play(2, true);
        g->StartNewGame();
        QVERIFY(view.inOrder({"enable a1", "focus a1"}));
        closeCover();
        view.clear();
        g->ColorPanel1StartDrag(3);
        g->a1Click(GuessCell(1, 2));
        QCOMPARE(view.log.filter("focus"), QStringList{"focus a2"});
        // A pause takes the focus from the row; a resume gives it back.
        g->Pause1Click();
        g->Pause1Click();
        QCOMPARE(view.log.filter("focus"), (QStringList{"focus a2", "focus a2"}));
        QCOMPARE(view.log.filter("frame"), QStringList{});
        // With the frames it is told once, after the frame.
        view.clear();
        g->keyDown(BoardKey::Right);
        QCOMPARE(view.log.filter(QRegularExpression("frame|focus")),
            (QStringList{"frame a2", "frame ColorPanel3", "unframe a2", "frame a3", "focus a3"}));
    }

    void framesFollowTheFocusAndThePick()
    {
        g->showKeyboardCues();
        QVERIFY(view.log.filter("frame").isEmpty()); // nothing to frame before a game
        g->StartNewGame();
        QVERIFY(g->isFramed(GuessCell(1, 1)));
        view.clear();
        run("R D");
        QCOMPARE(view.log,
            (QStringList{"unframe a1", "frame a2", "focus a2", "frame ColorPanel1", "say Picked: pink"}));
        run("D");
        QVERIFY(!g->isFramed(PaletteCell(1)));
        QVERIFY(g->isFramed(PaletteCell(2)));

        // A pause takes the row's frame away and a resume brings it back.
        g->Pause1Click();
        QVERIFY(!g->isFramed(GuessCell(1, 2)));
        QVERIFY(g->isFramed(PaletteCell(2)));
        g->Pause1Click();
        QVERIFY(g->isFramed(GuessCell(1, 2)));

        // The next row starts framed at its first cell; the end of a game takes every frame away.
        closeCover();
        const int miss = missIndex();
        g->keyDown(BoardKey::Left);
        for (int c = 1; c <= 5; ++c)
            g->keyDown(BoardKey::PickColour(miss));
        g->keyDown(BoardKey::Submit);
        QCOMPARE(g->CurrentRow(), 2);
        QVERIFY(g->isFramed(GuessCell(2, 1)));
        QVERIFY(!g->isFramed(GuessCell(1, 5)));
        g->Giveup1Click();
        for (int c = 1; c <= 5; ++c)
            QVERIFY(!g->isFramed(GuessCell(2, c)));
        for (int i = 1; i <= 12; ++i)
            QVERIFY(!g->isFramed(PaletteCell(i)));
    }

    // From the start of a game to the win, with nothing but keys.
    void aWholeGameWithTheKeysAlone()
    {
        g->N5colors1Click(Menu::N121);
        closeCover();
        const int miss = missIndex();
        // Three rows of a colour that is not in the secret, picked with the
        // arrows and painted with the space bar.
        for (int row = 1; row <= 3; ++row) {
            while (paletteIndexOf(g->SelectedColor()) != miss)
                g->keyDown(paletteIndexOf(g->SelectedColor()) < miss ? BoardKey::Down : BoardKey::Up);
            for (int c = 1; c <= 5; ++c) {
                g->keyDown(BoardKey::Select);
                g->keyDown(BoardKey::Right);
            }
            g->keyDown(BoardKey::Submit);
            QCOMPARE(g->CurrentRow(), row + 1);
        }
        // Then the secret with the colour keys.
        for (const int colour : secretIndexes())
            g->keyDown(BoardKey::PickColour(colour));
        g->keyDown(BoardKey::Submit);
        QCOMPARE(
            view.messages, QStringList{"Congratulation! You Have Got All the Colors in Their Right Places"});
        QCOMPARE(g->picture(game::FeedbackCell(4, 5)), game::Mark::RColPla);
        QVERIFY(!g->focusCell());
    }
};

QTEST_GUILESS_MAIN(KeysTest)
#include "tst_keys.moc"
