#include "game/game.h"
#include "tests/game/gamefixture.h"

#include <QTest>

#include <algorithm>
#include <memory>

using game::GameTimer;
using game::GuessCell;
using game::Menu;

// QObject has to stay the first base, because moc requires that under multiple inheritance. The
// fixture is a private base, so its g, store, view and play() are used below without a prefix.
class ScoresTest : public QObject, private GameFixture
{
    Q_OBJECT

private:
    // Returns the three panel texts in index order: score, last score, record. The expected lists
    // below depend on that order.
    QStringList panels() const
    {
        QStringList p;
        for (int i = 1; i <= 3; ++i)
            p << QString::fromStdString(g->text(game::StatusPanel(i)));
        return p;
    }

private slots:
    // Qt Test calls init() before every test function and again before each data row, so seeded
    // values and injected failures from one row do not reach the next.
    void init() { reset(); }

    void scoresGoToTheStatusBarAndTheStore()
    {
        // The row argument counts from zero, so 1 means the second row. The record panel still
        // says 0 here although the store already holds 701.
        play(1, true); // 8 colours, won on row 2
        QCOMPARE(panels(), (QStringList{"Score  : 701", "Last Score  : 0", "Record : 0"}));
        QCOMPARE(store.value("Scores/Record"), "701");
        QCOMPARE(store.value("Scores/Last"), "701");

        // A new record shows the record as it stood before the game.
        g->N5colors1Click(Menu::N121);
        // With 12 colours a win on the first row gives 2300, the top of the range the help text
        // quotes. The 701 from the game before now fills both the last score and the record
        // panels.
        play(0, true);
        QCOMPARE(panels(), (QStringList{"Score  : 2300", "Last Score  : 701", "Record : 701"}));
        QCOMPARE(store.value("Scores/Record"), "2300");

        // A lost game scores 0, overwrites Last, and keeps the record.
        play(3, false);
        QCOMPARE(panels(), (QStringList{"Score  : 0", "Last Score  : 2300", "Record : 2300"}));
        QCOMPARE(store.value("Scores/Last"), "0");
        QCOMPARE(store.value("Scores/Record"), "2300");

        // The latest possible win still scores 101, not 0. The last score shown is the 0 of the
        // lost game, and 101 does not touch the record of 2300.
        play(11, true); // 12 colours, won on row 12
        QCOMPARE(panels(), (QStringList{"Score  : 101", "Last Score  : 0", "Record : 2300"}));
        QCOMPARE(store.open, 0);
    }

    void theScoreComesFirstWhenAGameEnds()
    {
        // Checks order, not just content: the panels are written before the pointer is hidden and
        // before the message box appears, so the score is already up when the player reads the
        // message.
        play(0, false);
        QVERIFY(view.inOrder({"text Points1 'Score  : 0'",
            "text Points3 'Record : 0'",
            "hide Pointer",
            "box Oh! You Have not Got all the Right Colors in the Right Places"}));
    }

    // The rows pin the order of store steps at the end of a game. A failed read or write of Record
    // leaves the last score at "-", so Last is only read after Record is dealt with. When just the
    // write of Last fails, its old value has been read and is shown as 0.
    void storeFailuresSkipTheRestButTheStatusBarIsStillWritten_data()
    {
        QTest::addColumn<QString>("failRead");
        QTest::addColumn<QString>("failWrite");
        QTest::addColumn<QStringList>("panels");
        QTest::addColumn<QString>("last");
        // clang-format off
        QTest::newRow("record unreadable") << "Record" << "" << QStringList{"Score  : 1501", "Last Score  : -", "Record : -"}
                                           << "<none>";
        QTest::newRow("last unreadable") << "Last" << "" << QStringList{"Score  : 1501", "Last Score  : -", "Record : 0"}
                                         << "<none>";
        QTest::newRow("record unwritable") << "" << "Record" << QStringList{"Score  : 1501", "Last Score  : -", "Record : 0"}
                                           << "<none>";
        QTest::newRow("last unwritable") << "" << "Last" << QStringList{"Score  : 1501", "Last Score  : 0", "Record : 0"}
                                         << "<none>";
        // clang-format on
    }

    void storeFailuresSkipTheRestButTheStatusBarIsStillWritten()
    {
        QFETCH(QString, failRead);
        QFETCH(QString, failWrite);
        QFETCH(QStringList, panels);
        QFETCH(QString, last);
        if (!failRead.isEmpty())
            store.failReads.insert(failRead.toStdString());
        if (!failWrite.isEmpty())
            store.failWrites.insert(failWrite.toStdString());
        play(0, true);
        // The fetched column hides the method of the same name inside this function, hence the
        // explicit this.
        QCOMPARE(this->panels(), panels);
        QCOMPARE(QString::fromStdString(store.value("Scores/Last")), last);
        QCOMPARE(store.open, 0);
        // Store errors never reach the player here.
        QCOMPARE(
            view.messages, QStringList{"Congratulation! You Have Got All the Colors in Their Right Places"});
    }

    void clearScoreRecord_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("failRead");
        QTest::addColumn<QString>("failWrite");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QString>("after");
        // The question quotes the stored record, so the rows that expect it must seed exactly
        // 1501.
        const QString ask
            = "ask [Zintaro] This will clear the current record (1501). Do you want to continue?";
        // clang-format off
        QTest::newRow("no record: nothing shown") << "" << "" << "" << true << QStringList{} << "<none>";
        QTest::newRow("record 0: nothing shown") << "0" << "" << "" << true << QStringList{} << "0";
        QTest::newRow("yes clears it") << "1501" << "" << "" << true << QStringList{ask} << "0";
        QTest::newRow("no keeps it") << "1501" << "" << "" << false << QStringList{ask} << "1501";
        // Unlike at the end of a game, a store error here does reach the player. A failed read
        // stops before the question is asked, while a failed write comes after the "yes" and gives
        // two further messages. Both leave 1501 in place.
        QTest::newRow("unreadable record is reported")
            << "1501" << "Record" << "" << true << QStringList{"error Invalid data type for 'Record'"} << "1501";
        QTest::newRow("unwritable record is reported")
            << "1501" << "" << "Record" << true
            << QStringList{ask, "could not write into the registry.", "error Failed to set data for 'Record'"} << "1501";
        // clang-format on
    }

    void clearScoreRecord()
    {
        QFETCH(QString, record);
        QFETCH(QString, failRead);
        QFETCH(QString, failWrite);
        QFETCH(bool, answer);
        QFETCH(QStringList, boxes);
        QFETCH(QString, after);
        if (!record.isEmpty())
            store.values["Scores/Record"] = record.toStdString();
        // A marker value: clearing the record must leave the last score alone in every row.
        store.values["Scores/Last"] = "77";
        if (!failRead.isEmpty())
            store.failReads.insert(failRead.toStdString());
        if (!failWrite.isEmpty())
            store.failWrites.insert(failWrite.toStdString());
        view.answers = {answer};
        g->ClearRec();
        QCOMPARE(view.messages, boxes);
        QCOMPARE(QString::fromStdString(store.value("Scores/Record")), after);
        QCOMPARE(store.value("Scores/Last"), "77");
        QCOMPARE(store.open, 0);
    }

    void scoresHelpText()
    {
        g->Scores1Click();
        QCOMPARE(view.messages,
            QStringList{"Scores:\r______\r-Scores range from 1 to 2300.\r\r"
                        "-The higher the difficuly level the higher the scores can get.\r"
                        " and the higer sooner you get the colours right, the higher the score."});
    }

    void readingTheColourCount_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("numColors");
        QTest::addColumn<QString>("checked"); // the difficulty item left checked, or "" for none
        QTest::addColumn<int>("visible"); // palette cells shown
        // clang-format off
        QTest::newRow("nothing stored") << "<none>" << 8 << "N6colors1" << 8;
        QTest::newRow("6") << "6" << 6 << "N5colors1" << 6;
        QTest::newRow("12") << "12" << 12 << "N121" << 12;
        QTest::newRow("0x0A is 10") << "0x0A" << 10 << "N7colors1" << 10;
        QTest::newRow("abc is the default") << "abc" << 8 << "N6colors1" << 8;
        // 7 lies within the palette, so it is accepted as the count although no menu item stands
        // for it. The palette keeps the 8 cells it had. Values outside 1 to 12, as in the next
        // rows, fall back to 8 instead.
        QTest::newRow("7 checks nothing, palette stays") << "7" << 7 << "" << 8;
        QTest::newRow("0 is outside the palette") << "0" << 8 << "N6colors1" << 8;
        QTest::newRow("13 is outside the palette") << "13" << 8 << "N6colors1" << 8;
        QTest::newRow("-4 is outside the palette") << "-4" << 8 << "N6colors1" << 8;
        QTest::newRow("unreadable keeps the start value") << "<fail>" << 8 << "N6colors1" << 8;
        // clang-format on
    }

    void readingTheColourCount()
    {
        QFETCH(QString, stored);
        QFETCH(int, numColors);
        QFETCH(QString, checked);
        QFETCH(int, visible);
        if (stored == "<fail>")
            store.failReads.insert("Rangi");
        else if (stored != "<none>")
            store.values["Options/Rangi"] = stored.toStdString();
        g->Ini("read");
        QCOMPARE(g->NumColors(), numColors);
        for (Menu m : {Menu::N5colors1, Menu::N6colors1, Menu::N7colors1, Menu::N121})
            QCOMPARE(g->isMenuChecked(m), QString::fromStdString(game::MenuName(m)) == checked);
        for (int i = 1; i <= 12; ++i)
            QCOMPARE(g->isVisible(game::PaletteCell(i)), i <= visible);
        QCOMPARE(store.open, 0);

        // A game with a count that has no item still draws from the first NumColors entries.
        g->StartNewGame();
        // Steps the timer by hand until the game stops it, so the test does not wait in real time.
        // It would loop forever if the handler never stopped the timer.
        while (g->isTimerRunning(GameTimer::Hider))
            g->HiderTimer();
        for (int c = 1; c <= 5; ++c) {
            const auto v = g->color(game::CodeCell(c));
            // A colour missing from the palette gives an index equal to the palette's size, so the
            // check below also catches a cell that was never given a palette colour.
            const auto at = std::find(game::Palette.begin(), game::Palette.end(), v) - game::Palette.begin();
            QVERIFY(at < numColors);
        }
    }

    void writingTheSettings()
    {
        g->N5colors1Click(Menu::N7colors1);
        g->Ini("write");
        QCOMPARE(store.value("Sema/product"), "Zintaro");
        QCOMPARE(store.value("Configuration/Version"), "1.03");
        QCOMPARE(store.value("Options/Rangi"), "10");
        // The count of opens stays at 3, one for each section the first write touched, which shows
        // that neither of these spellings opens the store.
        g->Ini("Write"); // the command is compared exactly
        g->Ini("READ");
        QCOMPARE(store.opened, 3);
        QCOMPARE(store.open, 0);
        QCOMPARE(g->NumColors(), 10);

        // A failed write stops there: what came before it stays written.
        store.values.clear();
        // Version is written between the product and the colour count, so failing it shows both
        // halves: the product is there, Rangi is not.
        store.failWrites.insert("Version");
        g->Ini("write");
        QCOMPARE(store.value("Sema/product"), "Zintaro");
        QCOMPARE(store.value("Options/Rangi"), "<none>");
        QVERIFY(view.messages.isEmpty());
    }

    void optionsAreStoredAsTheyChange_data()
    {
        QTest::addColumn<QList<Menu>>("commands");
        QTest::addColumn<QString>("rangi");
        QTest::addColumn<QString>("symbols");
        // The store starts with Rangi=0x0A, read as 10, and Symbols=0: a text
        // left as it was shows that nothing was written over it.
        // clang-format off
        QTest::newRow("12 colours") << QList<Menu>{Menu::N121} << "12" << "0";
        QTest::newRow("6 colours") << QList<Menu>{Menu::N5colors1} << "6" << "0";
        // N7colors1 means 10 colours, the same number 0x0A was read as. The comparison is by
        // value, so nothing is written and the hexadecimal text survives.
        QTest::newRow("the stored count again") << QList<Menu>{Menu::N7colors1} << "0x0A" << "0";
        QTest::newRow("symbols on") << QList<Menu>{Menu::ShowSymbols1} << "0x0A" << "1";
        QTest::newRow("symbols on and off") << QList<Menu>{Menu::ShowSymbols1, Menu::ShowSymbols1} << "0x0A" << "0";
        // The first command stores 6, so going back to 10 is a real change and is written in
        // decimal. Comparing only with the value read at the start would wrongly leave 6 in the
        // store.
        QTest::newRow("6 colours, then 10 again") << QList<Menu>{Menu::N5colors1, Menu::N7colors1} << "10" << "0";
        QTest::newRow("no option changed") << QList<Menu>{Menu::Hard1, Menu::Pause1, Menu::Pause1} << "0x0A" << "0";
        // clang-format on
    }

    // What the player chooses is in the store at once, not only at the close,
    // so a program that never gets to its close keeps it too. An option no
    // command changed is not written again.
    void optionsAreStoredAsTheyChange()
    {
        QFETCH(QList<Menu>, commands);
        QFETCH(QString, rangi);
        QFETCH(QString, symbols);
        store.values["Options/Rangi"] = "0x0A";
        store.values["Options/Symbols"] = "0";
        // The read must come before the commands, since it tells the game which values the store
        // already holds.
        g->Ini("read");
        startAndCloseCover();
        for (Menu command : commands)
            QVERIFY(g->MenuCommand(command));
        QCOMPARE(QString::fromStdString(store.value("Options/Rangi")), rangi);
        QCOMPARE(QString::fromStdString(store.value("Options/Symbols")), symbols);
        QCOMPARE(store.open, 0);
        QVERIFY(view.messages.isEmpty());
    }

    // A change the store refused is written with the next command, or at the
    // close; the store's error never reaches the player.
    void aRefusedOptionIsWrittenLater()
    {
        g->Ini("read");
        store.failWrites.insert("Rangi");
        QVERIFY(g->MenuCommand(Menu::N121));
        QCOMPARE(store.value("Options/Rangi"), "<none>");
        store.failWrites.clear();
        // Hard1 does not change the colour count, yet 12 is stored now: the refused value stays
        // pending, and any later command can carry it.
        QVERIFY(g->MenuCommand(Menu::Hard1));
        QCOMPARE(store.value("Options/Rangi"), "12");
        QVERIFY(view.messages.isEmpty());
    }
};

// Supplies a main() that runs the slots under QCoreApplication, so no display is needed. The moc
// file is included after it because a Q_OBJECT class declared in a .cpp needs its generated code
// in the same source.
QTEST_GUILESS_MAIN(ScoresTest)
#include "tst_scores.moc"
