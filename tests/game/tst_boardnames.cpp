#include "game/boardnames.h"
#include "game/game.h"
#include "tests/game/gamefixture.h"

#include <QTest>

#include <algorithm>
#include <map>
#include <set>

using game::CodeCell;
using game::Control;
using game::FeedbackCell;
using game::GameTimer;
using game::GuessCell;
using game::Menu;
using game::PaletteCell;

Q_DECLARE_METATYPE(game::Control)

// The phrases a listener hears for the board, read from a game on a recording
// view: the colour words, the name of every kind of control, the marks of a
// row in one phrase, and the code cells that keep the secret while a game runs.
class BoardNamesTest : public QObject, private GameFixture
{
    Q_OBJECT

private:
    QString name(Control c) const { return QString::fromStdString(game::controlName(*g, c)); }
    QString marks(int row) const { return QString::fromStdString(game::marksRowName(*g, row)); }

    // A row by the secret's columns, "12400": columns 1, 2 and 4 of the
    // secret, then two colours the secret lacks.
    std::array<int, 5> rowFrom(const QString &guess) const
    {
        const std::array<int, 5> s = secretIndexes();
        std::array<int, 5> row{};
        for (int c = 0; c < 5; ++c) {
            const int at = guess.at(c).digitValue();
            row[static_cast<std::size_t>(c)] = at == 0 ? missIndex() : s[static_cast<std::size_t>(at - 1)];
        }
        return row;
    }

    // The five code cells' names in one line.
    QString codeNames() const
    {
        QStringList names;
        for (int c = 1; c <= 5; ++c)
            names << name(CodeCell(c));
        return names.join('|');
    }
    static QString allHidden()
    {
        return "Code cell 1: hidden|Code cell 2: hidden|Code cell 3: hidden|Code cell 4: hidden|Code cell 5: "
               "hidden";
    }

    // Picks a seed whose secret has five different colours, then starts a game and closes the cover.
    void startWithFiveColours()
    {
        for (time.utc = 1000;; ++time.utc) {
            g->StartNewGame();
            closeCover();
            const std::array<int, 5> s = secretIndexes();
            if (std::set<int>(s.begin(), s.end()).size() == 5)
                return;
        }
    }

private slots:
    void init() { reset(); }

    void colourWords_data()
    {
        QTest::addColumn<uint>("color");
        QTest::addColumn<QString>("word");
        const QStringList words = {"pink",
            "violet",
            "blue",
            "pale cyan",
            "green",
            "lime",
            "yellow",
            "olive gold",
            "orange",
            "dark orange",
            "red",
            "near black"};
        for (int i = 1; i <= 12; ++i)
            QTest::addRow("ColorPanel%d", i)
                << uint(game::Palette[static_cast<std::size_t>(i - 1)]) << words[i - 1];
        QTest::newRow("no colour") << uint(game::EmptyColor) << "empty";
        QTest::newRow("before any pick") << 0u << "black";
        // Red 0x12, green 0x34, blue 0x56: the word gives them in that order.
        QTest::newRow("any other") << 0x00563412u << "colour #123456";
    }

    void colourWords()
    {
        QFETCH(uint, color);
        QFETCH(QString, word);
        QCOMPARE(QString::fromStdString(game::colorWord(color)), word);
    }

    void namesOfAFreshBoard_data()
    {
        QTest::addColumn<Control>("control");
        QTest::addColumn<QString>("name");
        // clang-format off
        QTest::newRow("guess cell") << GuessCell(3, 2) << "Row 3, cell 2: empty";
        QTest::newRow("code cell") << CodeCell(4) << "Code cell 4: empty";
        QTest::newRow("palette cell") << PaletteCell(10) << "Palette colour 10: dark orange";
        QTest::newRow("mark cell") << FeedbackCell(7, 2) << "Row 7, mark 2: empty";
        QTest::newRow("row label") << game::RowLabel(11) << "Row 11";
        QTest::newRow("cover") << game::Cover << "Cover: open";
        QTest::newRow("pointer") << game::Pointer << "Pointer at row 1";
        QTest::newRow("submit") << game::Move << "Check row 1";
        QTest::newRow("clock") << game::Timecounter << "Time 00:00";
        QTest::newRow("status bar") << game::StatusPanel(0) << "Scores";
        QTest::newRow("score panel") << game::StatusPanel(1) << "Score: none";
        QTest::newRow("last score panel") << game::StatusPanel(2) << "Last score: none";
        QTest::newRow("record panel") << game::StatusPanel(3) << "Record: none";
        // clang-format on
    }

    void namesOfAFreshBoard()
    {
        QFETCH(Control, control);
        QFETCH(QString, name);
        QCOMPARE(this->name(control), name);
    }

    void namesFollowThePlay()
    {
        startWithFiveColours();
        g->a1Click(GuessCell(1, 1));
        QCOMPARE(name(GuessCell(1, 1)), "Row 1, cell 1: black");
        g->ColorPanel1StartDrag(3);
        QCOMPARE(name(PaletteCell(3)), "Palette colour 3: blue, picked");
        QCOMPARE(name(PaletteCell(2)), "Palette colour 2: violet");
        g->a1DragDrop(GuessCell(1, 2), 5);
        QCOMPARE(name(GuessCell(1, 2)), "Row 1, cell 2: green");

        const std::array<int, 5> s = secretIndexes();
        fillRow({s[0], s[1], s[3], missIndex(), missIndex()});
        g->MoveClick();
        QCOMPARE(name(game::Move), "Check row 2");
        QCOMPARE(name(game::Pointer), "Pointer at row 2");
        QCOMPARE(name(FeedbackCell(1, 1)), "Row 1, mark 1: black");
        QCOMPARE(name(FeedbackCell(1, 3)), "Row 1, mark 3: white");
        QCOMPARE(name(FeedbackCell(1, 4)), "Row 1, mark 4: empty");

        time.local = 5000;
        g->TimerTimer();
        time.local = 5000 + 83 * 1000;
        g->TimerTimer();
        QCOMPARE(name(game::Timecounter), "Time 01:23");

        g->Giveup1Click();
        // The status panels say their own texts once the game has written them.
        QCOMPARE(name(game::StatusPanel(1)), QString::fromStdString(g->text(game::StatusPanel(1))));
        QVERIFY(name(game::StatusPanel(1)).startsWith("Score  : "));
        QCOMPARE(name(game::StatusPanel(3)), "Record : 0");
    }

    // The cell the keys act on tells what the space bar would paint, and
    // nothing else: the time is the clock bar's name, read on request.
    void thePickAsTheFocusedCellTellsIt()
    {
        QCOMPARE(game::pickDescription(*g), "Nothing picked");
        startWithFiveColours();
        g->keyDown(game::BoardKey::Down);
        QCOMPARE(game::pickDescription(*g), "Picked: pink");
        g->keyDown(game::BoardKey::PickColour(4));
        QCOMPARE(game::pickDescription(*g), "Picked: pale cyan");
        g->TimerTimer(); // the clock starts
        time.local = 14'500;
        g->TimerTimer();
        QCOMPARE(game::pickDescription(*g), "Picked: pale cyan");
        QCOMPARE(game::groupDescription(*g, game::BoardGroup::ClockBar), "Time 00:14");
    }

    // Only a row's marks have a name of their own; the time is the clock
    // bar's description and nothing else's, so no name changes as it ticks.
    void theGroupsNamesAndDescriptions()
    {
        startWithFiveColours();
        g->TimerTimer();
        time.local = 83'000;
        g->TimerTimer();
        using game::BoardGroup;
        QCOMPARE(game::groupName(*g, BoardGroup::ClockBar, 0), "");
        QCOMPARE(game::groupName(*g, BoardGroup::Rows, 0), "");
        QCOMPARE(game::groupName(*g, BoardGroup::MarksRow, 1), "Row 1 marks: not checked");
        fillRow(rowFrom("00000"));
        g->MoveClick();
        QCOMPARE(game::groupName(*g, BoardGroup::MarksRow, 1), "Row 1 marks: none");
        QCOMPARE(game::groupDescription(*g, BoardGroup::ClockBar), "Time 01:23");
        QCOMPARE(game::groupDescription(*g, BoardGroup::Rows), "");
        QCOMPARE(game::groupDescription(*g, BoardGroup::MarksRow), "");
    }

    // Each group holds exactly the cells that name it as theirs, each once:
    // both programs build their trees' parents from the one and their
    // children from the other.
    void eachGroupHoldsTheCellsThatStandInIt()
    {
        std::map<std::pair<int, int>, int> heldBy; // (group, row) -> count of cells
        for (const Control c : game::everyControl()) {
            const std::optional<game::BoardGroup> group = game::groupOf(c);
            if (!group)
                continue;
            const int row = *group == game::BoardGroup::MarksRow ? c.row : 0;
            const std::vector<Control> &cells = game::groupCells(*group, row);
            QCOMPARE(std::count(cells.begin(), cells.end(), c), 1);
            ++heldBy[{int(*group), row}];
        }
        for (const auto &[key, count] : heldBy)
            QCOMPARE(game::groupCells(game::BoardGroup(key.first), key.second).size(), std::size_t(count));
        QCOMPARE(heldBy.size(), std::size_t(1 + game::RowCount));
        QVERIFY(game::groupCells(game::BoardGroup::ClockBar, 0).empty());
        // Row by row from the first, as the rows lie on the board.
        QCOMPARE(game::groupCells(game::BoardGroup::Rows, 0).front(), game::GuessCell(1, 1));
        QCOMPARE(game::groupCells(game::BoardGroup::Rows, 0)[5], game::GuessCell(2, 1));
    }

    void marksOfARowInOnePhrase_data()
    {
        // The guess as indexes into the secret (1..5), 0 for a colour the secret lacks.
        QTest::addColumn<QString>("guess");
        QTest::addColumn<bool>("showPlace");
        QTest::addColumn<QString>("name");
        // clang-format off
        QTest::newRow("nothing right") << "00000" << false << "Row 1 marks: none";
        QTest::newRow("blacks only") << "12000" << false << "Row 1 marks: 2 black";
        QTest::newRow("whites only") << "21000" << false << "Row 1 marks: 2 white";
        QTest::newRow("both, packed") << "12400" << false << "Row 1 marks: 2 black, 1 white";
        QTest::newRow("both, in place") << "12400" << true << "Row 1 marks: 2 black, 1 white";
        QTest::newRow("all white") << "23451" << false << "Row 1 marks: 5 white";
        // clang-format on
    }

    void marksOfARowInOnePhrase()
    {
        QFETCH(QString, guess);
        QFETCH(bool, showPlace);
        QFETCH(QString, name);
        view.answers = {true};
        if (showPlace)
            g->Tell1Click();
        startWithFiveColours();
        QCOMPARE(marks(1), "Row 1 marks: not checked");
        fillRow(rowFrom(guess));
        g->MoveClick();
        QCOMPARE(marks(1), name);
        QCOMPARE(marks(2), "Row 2 marks: not checked");
    }

    void aRowsResultInWords_data()
    {
        QTest::addColumn<int>("exact");
        QTest::addColumn<int>("near");
        QTest::addColumn<QString>("said");
        QTest::newRow("nothing") << 0 << 0 << "Row 3: no right colours";
        QTest::newRow("one in place") << 1 << 0 << "Row 3: 1 right colour in the right place";
        QTest::newRow("two in place") << 2 << 0 << "Row 3: 2 right colours in right places";
        QTest::newRow("one elsewhere") << 0 << 1 << "Row 3: 1 right colour in a wrong place";
        QTest::newRow("three elsewhere") << 0 << 3 << "Row 3: 3 right colours in wrong places";
        QTest::newRow("one and one") << 1 << 1
                                     << "Row 3: 1 right colour in the right place, 1 in a wrong place";
        QTest::newRow("two and one") << 2 << 1
                                     << "Row 3: 2 right colours in right places, 1 in a wrong place";
        QTest::newRow("one and two") << 1 << 2
                                     << "Row 3: 1 right colour in the right place, 2 in wrong places";
        QTest::newRow("all five") << 5 << 0 << "Row 3: 5 right colours in right places";
    }

    void aRowsResultInWords()
    {
        QFETCH(int, exact);
        QFETCH(int, near);
        QFETCH(QString, said);
        QCOMPARE(QString::fromStdString(game::rowResult(3, exact, near)), said);
    }

    void theScoreFiguresInWords()
    {
        QCOMPARE(
            game::scoreFigures(1180, 900, 2000), std::string("Score: 1180, last score: 900, record: 2000"));
        QCOMPARE(game::scoreFigures(0, std::nullopt, std::nullopt),
            std::string("Score: 0, last score: unknown, record: unknown"));
    }

    // Plays a little script on a game of five different colours: L R U D S E
    // for the keys, a digit for a colour key, d and a palette index for a
    // drop on the current row's second cell, G to give up, Z for the pause,
    // and a row of five digits (secret columns 1..5, 0 for a miss) filled in
    // and submitted.
    void playScript(const QString &script)
    {
        for (const QString &token : script.split(' ', Qt::SkipEmptyParts)) {
            if (token.size() == 5) {
                fillRow(rowFrom(token));
                // What the drops said is another row's concern.
                view.said.clear();
                g->MoveClick();
                continue;
            }
            const QChar key = token.at(0);
            if (key == 'd')
                g->a1DragDrop(GuessCell(g->CurrentRow(), 2), token.mid(1).toInt());
            else if (key.isDigit())
                g->keyDown(game::BoardKey::PickColour(key.digitValue()));
            else if (key == 'L')
                g->keyDown(game::BoardKey::Left);
            else if (key == 'R')
                g->keyDown(game::BoardKey::Right);
            else if (key == 'U')
                g->keyDown(game::BoardKey::Up);
            else if (key == 'D')
                g->keyDown(game::BoardKey::Down);
            else if (key == 'S')
                g->keyDown(game::BoardKey::Select);
            else if (key == 'E')
                g->keyDown(game::BoardKey::Submit);
            else if (key == 'G')
                g->Giveup1Click();
            else if (key == 'Z')
                g->Pause1Click();
        }
    }

    void eachStepIsToldInItsTurn_data()
    {
        QTest::addColumn<QString>("before"); // played first, not listened to
        QTest::addColumn<QString>("step");
        QTest::addColumn<QStringList>("said"); // {secret}: the secret's colour words
        QTest::addColumn<QString>("after"); // a call that comes after the first line said, if any
        const QString win = "Score: 1501, last score: 0, record: 0";
        // clang-format off
        QTest::newRow("a colour key paints, then the focus moves")
            << "" << "2" << QStringList{"Row 1, cell 1: violet"} << "frame a2";
        QTest::newRow("the space bar paints in place") << "D R" << "S" << QStringList{"Row 1, cell 2: pink"} << "";
        QTest::newRow("a drop") << "" << "d5" << QStringList{"Row 1, cell 2: green"} << "";
        QTest::newRow("Left at the row's start") << "" << "L" << QStringList{"Row 1, cell 1: empty, first cell"} << "";
        QTest::newRow("Right at the row's end")
            << "R R R R 3" << "R" << QStringList{"Row 1, cell 5: blue, last cell"} << "";
        QTest::newRow("Down picks") << "D" << "D" << QStringList{"Picked: violet"} << "";
        QTest::newRow("Up at the palette's top") << "D" << "U" << QStringList{"Picked: pink"} << "";
        QTest::newRow("a row with nothing right")
            << "L" << "00000" << QStringList{"Row 1: no right colours"} << "frame b1";
        QTest::newRow("a row with a box")
            << "" << "12400" << QStringList{"Row 1: 2 right colours in right places, 1 in a wrong place"}
            << "box 2 Right colors in Right Places, 1 Right Color in Wrong Place.";
        QTest::newRow("Enter on a short row") << "1" << "E" << QStringList{} << "";
        QTest::newRow("a win")
            << "" << "12345" << QStringList{"Row 1: 5 right colours in right places", win, "Secret: {secret}"}
            << "box Congratulation! You Have Got All the Colors in Their Right Places";
        QTest::newRow("a give-up")
            << "" << "G" << QStringList{"Score: 0, last score: 0, record: 0", "Secret: {secret}"}
            << "box Oh! You Have not Got all the Right Colors in the Right Places";
        QTest::newRow("pause") << "" << "Z" << QStringList{"Game paused"} << "";
        QTest::newRow("a key while paused") << "Z" << "3" << QStringList{"Game paused"} << "";
        QTest::newRow("resume") << "Z" << "Z" << QStringList{"Game resumed"} << "";
        QTest::newRow("a key after the game") << "G" << "3" << QStringList{} << "";
        // clang-format on
    }

    void eachStepIsToldInItsTurn()
    {
        QFETCH(QString, before);
        QFETCH(QString, step);
        QFETCH(QStringList, said);
        QFETCH(QString, after);
        startWithFiveColours();
        playScript(before);
        QStringList secret;
        for (const game::ColorValue colour : g->secret())
            secret << QString::fromStdString(game::colorWord(colour));
        view.clear();
        playScript(step);
        said.replaceInStrings("{secret}", secret.join(", "));
        QCOMPARE(view.said, said);
        if (!after.isEmpty())
            QVERIFY2(view.inOrder({"say " + said.first(), after}), qPrintable(view.log.join('\n')));
    }

    void theBlinkSaysNothing()
    {
        startWithFiveColours();
        playScript("12345");
        QVERIFY(g->isTimerRunning(GameTimer::Timer1));
        view.clear();
        for (int tick = 0; tick < 6; ++tick)
            g->Timer1Timer();
        QVERIFY(view.log.filter("show ").size() >= 3); // the marks did blink
        QCOMPARE(view.said, QStringList{});
    }

    void theCoverSaysWhatItDoes_data()
    {
        QTest::addColumn<int>("closingTicks"); // -1: to the end
        QTest::addColumn<QStringList>("said");
        QTest::newRow("closed, then opened")
            << -1
            << QStringList{"Cover: open", "Cover: closing", "Cover: closed", "Cover: opening", "Cover: open"};
        // Straight from closing to opening: the cover never stands still on the way.
        QTest::newRow("given up while closing")
            << 10 << QStringList{"Cover: open", "Cover: closing", "Cover: opening", "Cover: open"};
    }

    void theCoverSaysWhatItDoes()
    {
        QFETCH(int, closingTicks);
        QFETCH(QStringList, said);
        // What a listener reading the cover after each step of the game would hear.
        QStringList heard{name(game::Cover)};
        view.afterEachCall = [&](const QString &) {
            if (heard.last() != name(game::Cover))
                heard << name(game::Cover);
        };
        g->StartNewGame();
        for (int tick = 0; g->isTimerRunning(GameTimer::Hider) && tick != closingTicks; ++tick)
            g->HiderTimer();
        g->Giveup1Click();
        while (g->isTimerRunning(GameTimer::Shower))
            g->ShowerTimer();
        QCOMPARE(heard, said);
    }

    void theSecretIsNamedOnlyWhileNoGameRuns()
    {
        // Colours dropped before the first game are the player's own.
        g->a1DragDrop(CodeCell(2), 5);
        QCOMPARE(name(CodeCell(2)), "Code cell 2: green");

        // At every step of the game, as the view is told of it, the code cells say nothing.
        bool running = true;
        QStringList leaks;
        view.afterEachCall = [&](const QString &line) {
            if (running && (codeNames() != allHidden() || game::secretName(*g) != "Secret: hidden"))
                leaks << line + " -> " + codeNames();
        };
        g->StartNewGame();
        for (int tick = 0; g->isTimerRunning(GameTimer::Hider); ++tick) {
            time.utc = 1000 + tick;
            g->HiderTimer();
        }
        g->Pause1Click();
        g->Pause1Click();
        fillRow({1, 1, 1, 1, 1});
        g->MoveClick();
        QVERIFY2(leaks.isEmpty(), qPrintable(leaks.join('\n')));

        // Given up, the secret may be read as the cover opens.
        running = false;
        const game::Row secret = g->secret();
        g->Giveup1Click();
        QStringList words;
        for (const game::ColorValue colour : secret)
            words << QString::fromStdString(game::colorWord(colour));
        QCOMPARE(QString::fromStdString(game::secretName(*g)), "Secret: " + words.join(", "));
        for (int c = 1; c <= 5; ++c) {
            QCOMPARE(name(CodeCell(c)),
                QStringLiteral("Code cell %1: %2")
                    .arg(c)
                    .arg(QString::fromStdString(game::colorWord(secret[static_cast<std::size_t>(c - 1)]))));
        }
    }

    void theSecretIsHiddenFromTheFirstStepOfAGame_data()
    {
        QTest::addColumn<bool>("pauseWhileClosing");
        QTest::newRow("straight") << false;
        QTest::newRow("paused while the cover closes") << true;
    }

    void theSecretIsHiddenFromTheFirstStepOfAGame()
    {
        QFETCH(bool, pauseWhileClosing);
        play(0, false);
        while (g->isTimerRunning(GameTimer::Shower))
            g->ShowerTimer();
        QVERIFY(!codeNames().contains("hidden"));

        // From the first step of the new game on, the cells are hidden through
        // the flicker and the closed cover, paused or not.
        QStringList steps;
        QStringList leaks;
        view.afterEachCall = [&](const QString &line) {
            steps << line;
            if (codeNames() != allHidden())
                leaks << line + " -> " + codeNames();
        };
        g->StartNewGame();
        for (int tick = 0; g->isTimerRunning(GameTimer::Hider); ++tick) {
            if (pauseWhileClosing && tick == 5)
                g->Pause1Click();
            time.utc = 2000 + tick;
            g->HiderTimer();
        }
        if (pauseWhileClosing)
            g->Pause1Click();
        QCOMPARE(steps.value(0), "show Pointer");
        QVERIFY2(leaks.isEmpty(), qPrintable(leaks.join('\n')));
    }
};

QTEST_GUILESS_MAIN(BoardNamesTest)
#include "tst_boardnames.moc"
