// The statistics: what a run of games counts, per palette size and for all
// of them, what bad stored values turn into, how two instances finishing at
// once share the counts, and what the dialog shows and does.

#include "game/gameview.h"
#include "game/statistics.h"
#include "game/statisticsdialog.h"
#include "game/statisticsstore.h"
#include "tests/game/gamefixture.h"
#include "tests/support/memorystore.h"

#include <QTest>

#include <functional>

using game::GameEnd;
using game::GameResult;
using game::Tally;
namespace st = game::statistics;

Q_DECLARE_METATYPE(std::string)

namespace {

// Games written as "8W3@90" (8 colours, won on row 3 in 90 seconds), "8L"
// (lost), "8G" (given up), each optionally repeated: "8Lx199".
std::vector<GameResult> parseGames(const QString &games)
{
    std::vector<GameResult> results;
    for (const QString &token : games.split(' ', Qt::SkipEmptyParts)) {
        QString game = token;
        int times = 1;
        if (const qsizetype x = game.indexOf('x'); x >= 0) {
            times = game.mid(x + 1).toInt();
            game = game.left(x);
        }
        GameResult result;
        qsizetype at = 0;
        while (at < game.size() && game[at].isDigit())
            ++at;
        result.numColors = game.left(at).toInt();
        const QChar end = game[at];
        result.end = end == 'W' ? GameEnd::Won : end == 'L' ? GameEnd::Lost : GameEnd::GaveUp;
        if (result.end == GameEnd::Won) {
            const QStringList parts = game.mid(at + 1).split('@');
            result.rows = parts[0].toInt();
            result.seconds = parts.value(1).toInt();
        }
        for (int i = 0; i < times; ++i)
            results.push_back(result);
    }
    return results;
}

// The figures' values, without their labels, joined by " | ".
QString figuresOf(const st::Shown &shown)
{
    QStringList values;
    for (const std::string &figure : shown.figures) {
        const QString text = QString::fromStdString(figure);
        values << text.mid(text.indexOf(": ") + 2);
    }
    return values.join(" | ");
}

// The bars that have wins or are the last game's, as "rows:wins", with "*"
// after the last game's.
QString barsOf(const st::Shown &shown)
{
    QStringList bars;
    for (int r = 1; r <= game::RowCount; ++r) {
        const st::Bar &bar = shown.bars[static_cast<std::size_t>(r - 1)];
        if (bar.wins != 0 || bar.last)
            bars << QString("%1:%2%3").arg(r).arg(bar.wins).arg(bar.last ? "*" : "");
    }
    return bars.join(' ');
}

// Stored values written as "Played8=5 Won8=9".
void storeValues(MemoryStoreProvider &provider, const QString &values)
{
    for (const QString &pair : values.split(' ', Qt::SkipEmptyParts)) {
        const qsizetype eq = pair.indexOf('=');
        provider.values["Statistics/" + pair.left(eq).toStdString()] = pair.mid(eq + 1).toStdString();
    }
}

// A store that another instance of the program writes to while this one
// counts its game: `meanwhile` runs once, when a given session opens.
class BusyStoreProvider : public MemoryStoreProvider
{
public:
    int busyAt = 2;
    std::function<void()> meanwhile;

    std::unique_ptr<settings::Store> OpenSettings() override
    {
        if (opened + 1 == busyAt && meanwhile)
            meanwhile();
        return MemoryStoreProvider::OpenSettings();
    }
};

} // namespace

class StatisticsTest : public QObject, private GameFixture
{
    Q_OBJECT

    // Plays a script on the game: "8" picks 8 colours (which starts a game
    // and closes its cover), "N" starts a game and closes its cover, "n"
    // starts one and leaves its cover closing, "m3" plays three rows that
    // match nothing, "W" wins on the current row, "L" plays rows that match
    // nothing until the game is lost, "G" gives up, "Q" ends the program,
    // "P" pauses or resumes, "t30" lets the clock tick for 30 seconds, "Z"
    // resets the statistics from their dialog.
    void run(const QString &script)
    {
        for (const QString &step : script.split(' ', Qt::SkipEmptyParts)) {
            const int n = step.mid(1).toInt();
            if (step[0].isDigit()) {
                const int colors = step.toInt();
                const game::Menu items[]
                    = {game::Menu::N5colors1, game::Menu::N6colors1, game::Menu::N7colors1, game::Menu::N121};
                g->N5colors1Click(items[*game::PaletteSizeIndex(colors)]);
                closeCover();
            } else if (step == "N") {
                startAndCloseCover();
            } else if (step == "n") {
                g->StartNewGame();
            } else if (step[0] == 'm') {
                const int miss = missIndex();
                for (int r = 0; r < n; ++r) {
                    fillRow({miss, miss, miss, miss, miss});
                    g->MoveClick();
                }
            } else if (step == "W") {
                fillRow(secretIndexes());
                g->MoveClick();
            } else if (step == "L") {
                const int miss = missIndex();
                while (g->phase() == game::Phase::Playing) {
                    fillRow({miss, miss, miss, miss, miss});
                    g->MoveClick();
                }
            } else if (step == "G") {
                g->Giveup1Click();
            } else if (step == "Q") {
                g->dropGame();
            } else if (step == "P") {
                g->Pause1Click();
            } else if (step[0] == 't') {
                // A new game's clock starts at its first tick.
                if (g->ClockState() == game::ClockState::StartPending)
                    g->TimerTimer();
                for (int i = 0; i < n; ++i) {
                    time.local += 1000;
                    g->TimerTimer();
                }
            } else if (step == "Z") {
                game::StatisticsDialog dialog(store, 8, nullptr, [](const game::Question &) { return true; });
                dialog.ResetClick();
            } else {
                QFAIL(qPrintable("no such step: " + step));
            }
        }
    }

private slots:
    void init() { reset(); }

    // Guards the game's part: what ends a game and what each end counts,
    // the rows and the clock's time of a win, pauses left out, and the games
    // dropped by a difficulty item, New Game or the end of the program.
    void playedGamesAreCounted_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<int>("choice");
        QTest::addColumn<QString>("figures");
        QTest::addColumn<QString>("bars");

        QTest::newRow("a win on row 3")
            << "8 t40 m2 W" << 1 << "1 | 1 | 0 | 0 | 100% | 434 | 1 | 1 | 3.0 | 00:40 | 00:40"
            << "3:1*";
        QTest::newRow("a pause is not timed")
            << "8 t10 P t100 P t5 W" << 1 << "1 | 1 | 0 | 0 | 100% | 1501 | 1 | 1 | 1.0 | 00:15 | 00:15"
            << "1:1*";
        QTest::newRow("twelve rows lost")
            << "6 m1 L" << 0 << "1 | 0 | 1 | 0 | 0% | none | 0 | 0 | none | none | none"
            << "";
        QTest::newRow("given up") << "6 W N m2 G" << 0
                                  << "2 | 1 | 0 | 1 | 50% | 1101 | 0 | 1 | 1.0 | 00:00 | 00:00"
                                  << "1:1";
        QTest::newRow("dropped by a difficulty item, its size")
            << "8 m1 10 W" << 1 << "1 | 0 | 0 | 1 | 0% | none | 0 | 0 | none | none | none"
            << "";
        QTest::newRow("dropped by a difficulty item, all")
            << "8 m1 10 W" << 4 << "2 | 1 | 0 | 1 | 50% | 1901 | 1 | 1 | 1.0 | 00:00 | 00:00"
            << "1:1*";
        QTest::newRow("dropped by New Game")
            << "8 W N m3 N" << 1 << "2 | 1 | 0 | 1 | 50% | 1501 | 0 | 1 | 1.0 | 00:00 | 00:00"
            << "1:1";
        QTest::newRow("dropped while its cover closes")
            << "n N W" << 1 << "2 | 1 | 0 | 1 | 50% | 1501 | 1 | 1 | 1.0 | 00:00 | 00:00"
            << "1:1*";
        QTest::newRow("dropped by the end of the program")
            << "12 m5 Q" << 3 << "1 | 0 | 0 | 1 | 0% | none | 0 | 0 | none | none | none"
            << "";
        QTest::newRow("an ended game is counted once")
            << "8 W Q N G Q 8 W" << 1 << "3 | 2 | 0 | 1 | 67% | 1501 | 1 | 1 | 1.0 | 00:00 | 00:00"
            << "1:2*";
        QTest::newRow("no game, nothing counted")
            << "Q" << 4 << "0 | 0 | 0 | 0 | 0% | none | 0 | 0 | none | none | none"
            << "";
        QTest::newRow("a reset forgets what came before")
            << "8 W 8 m1 W Z 8 m2 W" << 1 << "1 | 1 | 0 | 0 | 100% | 434 | 1 | 1 | 3.0 | 00:00 | 00:00"
            << "3:1*";
    }
    void playedGamesAreCounted()
    {
        QFETCH(QString, script);
        QFETCH(int, choice);
        QFETCH(QString, figures);
        QFETCH(QString, bars);
        run(script);
        const st::Shown shown = st::ShownFor(game::ReadStatistics(store), choice);
        QCOMPARE(figuresOf(shown), figures);
        QCOMPARE(barsOf(shown), bars);
        QCOMPARE(store.open, 0);
    }

    // Guards that the statistics wait with the game: the item is off while
    // a game is paused, and a dialog over a running game pauses it and
    // lets it go on, while one over a game already over leaves it be.
    void theDialogWaitsWithTheGame()
    {
        QVERIFY(g->isMenuEnabled(game::Menu::Statistics1));
        run("8 t5");
        QVERIFY(g->isMenuEnabled(game::Menu::Statistics1));
        g->dialogOpened();
        QCOMPARE(g->phase(), game::Phase::Paused);
        QVERIFY(!g->isMenuEnabled(game::Menu::Statistics1));
        g->dialogClosed();
        QCOMPARE(g->phase(), game::Phase::Playing);
        QVERIFY(g->isMenuEnabled(game::Menu::Statistics1));
        run("P");
        QVERIFY(!g->isMenuEnabled(game::Menu::Statistics1));
        run("P W");
        g->dialogOpened();
        QVERIFY(!g->isMenuChecked(game::Menu::Pause1));
        g->dialogClosed();
        QVERIFY(!g->isMenuChecked(game::Menu::Pause1));
    }

    // Guards the counting itself: every kind of end, the streaks within a
    // size and across sizes, the rounding of the derived figures, and that
    // the store gives back exactly what was counted.
    void gamesMakeTheirFigures_data()
    {
        QTest::addColumn<QString>("games");
        QTest::addColumn<int>("choice");
        QTest::addColumn<QString>("figures");
        QTest::addColumn<QString>("bars");

        // Figures: played | won | lost | given up | win % | best score | streak
        // | best streak | average rows | best time | average time.
        QTest::newRow("no games") << "" << 1 << "0 | 0 | 0 | 0 | 0% | none | 0 | 0 | none | none | none"
                                  << "";
        QTest::newRow("one win") << "8W3@90" << 1
                                 << "1 | 1 | 0 | 0 | 100% | 434 | 1 | 1 | 3.0 | 01:30 | 01:30"
                                 << "3:1*";
        QTest::newRow("wins and a loss")
            << "8W3@90 8W5@30 8L 8W4@61" << 1 << "4 | 3 | 1 | 0 | 75% | 434 | 1 | 2 | 4.0 | 00:30 | 01:00"
            << "3:1 4:1* 5:1";
        QTest::newRow("a give-up breaks the streak")
            << "8W1@1 8W2@1 8G 8W6@1" << 1 << "4 | 3 | 0 | 1 | 75% | 1501 | 1 | 2 | 3.0 | 00:01 | 00:01"
            << "1:1 2:1 6:1*";
        QTest::newRow("mixed sizes, six")
            << "6W2@10 8G 12W1@5 6L" << 0 << "2 | 1 | 1 | 0 | 50% | 501 | 0 | 1 | 2.0 | 00:10 | 00:10"
            << "2:1";
        QTest::newRow("mixed sizes, ten")
            << "6W2@10 8G 12W1@5 6L" << 2 << "0 | 0 | 0 | 0 | 0% | none | 0 | 0 | none | none | none"
            << "";
        QTest::newRow("mixed sizes, twelve")
            << "6W2@10 8G 12W1@5 6L" << 3 << "1 | 1 | 0 | 0 | 100% | 2300 | 1 | 1 | 1.0 | 00:05 | 00:05"
            << "1:1*";
        QTest::newRow("mixed sizes, all")
            << "6W2@10 8G 12W1@5 6L" << 4 << "4 | 2 | 1 | 1 | 50% | 2300 | 0 | 1 | 1.5 | 00:05 | 00:08"
            << "1:1 2:1";
        QTest::newRow("a streak across sizes, all")
            << "6W1@1 8W2@1 10W3@1" << 4 << "3 | 3 | 0 | 0 | 100% | 1101 | 3 | 3 | 2.0 | 00:01 | 00:01"
            << "1:1 2:1 3:1*";
        QTest::newRow("a streak across sizes, eight")
            << "6W1@1 8W2@1 10W3@1" << 1 << "1 | 1 | 0 | 0 | 100% | 701 | 1 | 1 | 2.0 | 00:01 | 00:01"
            << "2:1*";
        QTest::newRow("all but one won is not 100%")
            << "8W1@1x199 8L" << 1 << "200 | 199 | 1 | 0 | 99% | 1501 | 0 | 199 | 1.0 | 00:01 | 00:01"
            << "1:199";
        QTest::newRow("one won is not 0%")
            << "8W2@1 8Lx199" << 1 << "200 | 1 | 199 | 0 | 1% | 701 | 0 | 1 | 2.0 | 00:01 | 00:01"
            << "2:1";
        QTest::newRow("hours and the last row")
            << "8W12@3725" << 1 << "1 | 1 | 0 | 0 | 100% | 34 | 1 | 1 | 12.0 | 1:02:05 | 1:02:05"
            << "12:1*";
        QTest::newRow("a time past a day is a day's")
            << "8W1@200000" << 1 << "1 | 1 | 0 | 0 | 100% | 1501 | 1 | 1 | 1.0 | 23:59:59 | 23:59:59"
            << "1:1*";
        QTest::newRow("a size the statistics do not list")
            << "7W1@1 8L" << 4 << "1 | 0 | 1 | 0 | 0% | none | 0 | 0 | none | none | none"
            << "";
    }
    void gamesMakeTheirFigures()
    {
        QFETCH(QString, games);
        QFETCH(int, choice);
        QFETCH(QString, figures);
        QFETCH(QString, bars);

        Tally counted;
        MemoryStoreProvider provider;
        for (const GameResult &result : parseGames(games)) {
            counted = counted.After(result);
            game::RecordGame(provider, result);
        }
        const st::Shown shown = st::ShownFor(counted, choice);
        QCOMPARE(figuresOf(shown), figures);
        QCOMPARE(barsOf(shown), bars);
        // The store holds the same counts, and no session was left open.
        QVERIFY(game::ReadStatistics(provider) == counted);
        QCOMPARE(provider.open, 0);
    }

    // Guards the clamping: stored values that are negative, unreadable,
    // huge or disagree with each other show as figures that fit together,
    // and nothing overflows.
    void badValuesAreHeldToWhatTheOthersAllow_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("choice");
        QTest::addColumn<QString>("figures");
        QTest::addColumn<QString>("bars");

        QTest::newRow("more wins than games")
            << "Played8=5 Won8=9 Lost8=2 Rows8_2=9 Streak8=9 BestStreak8=9 BestTime8=30 TimeSum8=150" << 1
            << "5 | 5 | 0 | 0 | 100% | 701 | 5 | 5 | 2.0 | 00:30 | 00:30"
            << "2:5";
        QTest::newRow("ends beyond the games")
            << "Played8=5 Won8=2 Lost8=2 GaveUp8=7 Rows8_1=2 BestTime8=1 TimeSum8=2" << 1
            << "5 | 2 | 2 | 1 | 40% | 1501 | 0 | 0 | 1.0 | 00:01 | 00:01"
            << "1:2";
        QTest::newRow("negative")
            << "Played8=-3 Won8=-1 Lost8=-7 Rows8_1=-4 Streak8=-2 BestTime8=-5 TimeSum8=-9" << 1
            << "0 | 0 | 0 | 0 | 0% | none | 0 | 0 | none | none | none"
            << "";
        QTest::newRow("negative in hexadecimal") << "Played8=$FFFFFFFF Won8=0x80000000" << 1
                                                 << "0 | 0 | 0 | 0 | 0% | none | 0 | 0 | none | none | none"
                                                 << "";
        QTest::newRow("not numbers") << "Played8=abc Won8=1.5 Lost8= Rows8_1=x BestTime8=1:00" << 1
                                     << "0 | 0 | 0 | 0 | 0% | none | 0 | 0 | none | none | none"
                                     << "";
        QTest::newRow("too big to read")
            << "Played8=99999999999 Won8=1" << 1 << "0 | 0 | 0 | 0 | 0% | none | 0 | 0 | none | none | none"
            << "";
        QTest::newRow("bars with more wins than there are")
            << "Played8=3 Won8=2 Rows8_1=5 Rows8_2=5 BestTime8=10 TimeSum8=20" << 1
            << "3 | 2 | 0 | 0 | 67% | 1501 | 0 | 0 | 1.0 | 00:10 | 00:10"
            << "1:2";
        QTest::newRow("wins without bars") << "Played8=4 Won8=4 Rows8_3=1 BestTime8=10 TimeSum8=40" << 1
                                           << "4 | 4 | 0 | 0 | 100% | 434 | 0 | 0 | 3.0 | 00:10 | 00:10"
                                           << "3:1";
        QTest::newRow("best streak below the streak")
            << "Played8=6 Won8=4 Lost8=2 Streak8=3 BestStreak8=1 Rows8_4=4" << 1
            << "6 | 4 | 2 | 0 | 67% | 301 | 3 | 3 | 4.0 | 00:00 | 00:00"
            << "4:4";
        QTest::newRow("times beyond what the wins allow")
            << "Played8=2 Won8=2 Rows8_1=2 BestTime8=999999 TimeSum8=5" << 1
            << "2 | 2 | 0 | 0 | 100% | 1501 | 0 | 0 | 1.0 | 23:59:59 | 23:59:59"
            << "1:2";
        QTest::newRow("a time sum below the best time's")
            << "Played8=2 Won8=2 Rows8_1=2 BestTime8=60 TimeSum8=1" << 1
            << "2 | 2 | 0 | 0 | 100% | 1501 | 0 | 0 | 1.0 | 01:00 | 01:00"
            << "1:2";
        QTest::newRow("the last game on an empty bar")
            << "Played8=1 Won8=1 Rows8_3=1 LastRows8=5" << 1
            << "1 | 1 | 0 | 0 | 100% | 434 | 0 | 0 | 3.0 | 00:00 | 00:00"
            << "3:1";
        QTest::newRow("the last game beyond the rows")
            << "Played8=1 Won8=1 Rows8_3=1 LastRows8=13 LastSize=8" << 4
            << "1 | 1 | 0 | 0 | 100% | 434 | 0 | 0 | 3.0 | 00:00 | 00:00"
            << "3:1";
        QTest::newRow("a last size that is none")
            << "Played8=1 Won8=1 Rows8_3=1 LastRows8=3 LastSize=7 Streak=9 BestStreak=-1" << 4
            << "1 | 1 | 0 | 0 | 100% | 434 | 1 | 1 | 3.0 | 00:00 | 00:00"
            << "3:1";
        QTest::newRow("a million games")
            << "Played8=1000000 Won8=1000000 Rows8_4=1000000 BestTime8=600 TimeSum8=2147483647" << 1
            << "1000000 | 1000000 | 0 | 0 | 100% | 301 | 0 | 0 | 4.0 | 10:00 | 35:47"
            << "4:1000000";
        QTest::newRow("every size at the largest int")
            << "Played6=2147483647 Won6=2147483647 Rows6_1=2147483647 BestTime6=1 TimeSum6=2147483647 "
               "Played8=2147483647 Won8=2147483647 Rows8_1=2147483647 BestTime8=1 TimeSum8=2147483647 "
               "Played10=2147483647 Won10=2147483647 Rows10_1=2147483647 BestTime10=1 TimeSum10=2147483647 "
               "Played12=2147483647 Won12=2147483647 Rows12_1=2147483647 BestTime12=1 TimeSum12=2147483647 "
               "Streak=2147483647 BestStreak=2147483647"
            << 4
            << "8589934588 | 8589934588 | 0 | 0 | 100% | 2300 | 2147483647 | 2147483647 | 1.0 | 00:01 | 00:01"
            << "1:8589934588";
    }
    void badValuesAreHeldToWhatTheOthersAllow()
    {
        QFETCH(QString, stored);
        QFETCH(int, choice);
        QFETCH(QString, figures);
        QFETCH(QString, bars);

        MemoryStoreProvider provider;
        storeValues(provider, stored);
        const st::Shown shown = st::ShownFor(game::ReadStatistics(provider), choice);
        QCOMPARE(figuresOf(shown), figures);
        QCOMPARE(barsOf(shown), bars);
    }

    // Guards that a game counted on top of bad values writes back what fits
    // together, and that counts at the largest int stay there.
    void countingHealsBadValuesAndNeverWraps()
    {
        MemoryStoreProvider provider;
        storeValues(provider,
            "Played8=5 Won8=9 Lost8=-2 Rows8_2=9 Played6=2147483647 Won6=2147483647 Rows6_1=2147483647");
        game::RecordGame(provider, {8, GameEnd::Lost});
        QCOMPARE(provider.value("Statistics/Played8"), "6");
        QCOMPARE(provider.value("Statistics/Won8"), "5");
        QCOMPARE(provider.value("Statistics/Lost8"), "1");
        QCOMPARE(provider.value("Statistics/Rows8_2"), "5");

        game::RecordGame(provider, {6, GameEnd::Won, 1, 10});
        QCOMPARE(provider.value("Statistics/Played6"), "2147483647");
        QCOMPARE(provider.value("Statistics/Won6"), "2147483647");
        QCOMPARE(provider.value("Statistics/Rows6_1"), "2147483647");
        QCOMPARE(provider.value("Statistics/TimeSum6"), "10");
    }

    // Guards "two instances never lower a count": another instance that
    // counts a game between this one's read and its write keeps its game.
    void anotherInstanceKeepsItsGame_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("meanwhile"); // what the other instance wrote
        QTest::addColumn<QString>("game");
        QTest::addColumn<QString>("expected");

        QTest::newRow("two wins")
            << "Played8=3 Won8=3 Rows8_2=3 Streak8=3 BestStreak8=3 BestTime8=50 TimeSum8=150"
            << "Played8=4 Won8=4 Rows8_2=4 Streak8=4 BestStreak8=4 BestTime8=40 TimeSum8=190"
            << "8W2@60"
            << "Played8=5 Won8=5 Rows8_2=5 Streak8=5 BestStreak8=5 BestTime8=40 TimeSum8=250";
        QTest::newRow("a loss breaks the other's streak")
            << "Played8=1 Won8=1 Rows8_2=1 Streak8=1 BestStreak8=1 Streak=1 BestStreak=1"
            << "Played8=2 Won8=2 Rows8_2=2 Streak8=2 BestStreak8=2 Streak=2 BestStreak=2"
            << "8L"
            << "Played8=3 Won8=2 Lost8=1 Streak8=0 BestStreak8=2 Streak=0 BestStreak=2";
        QTest::newRow("a faster win stays best")
            << "Played6=1 Won6=1 Rows6_5=1 BestTime6=100 TimeSum6=100"
            << "Played6=2 Won6=2 Rows6_5=2 BestTime6=20 TimeSum6=120"
            << "6W5@50"
            << "Played6=3 Won6=3 Rows6_5=3 BestTime6=20 TimeSum6=170 LastRows6=5 LastSize=6";
    }
    void anotherInstanceKeepsItsGame()
    {
        QFETCH(QString, stored);
        QFETCH(QString, meanwhile);
        QFETCH(QString, game);
        QFETCH(QString, expected);

        BusyStoreProvider provider;
        storeValues(provider, stored);
        provider.meanwhile = [&] { storeValues(provider, meanwhile); };
        game::RecordGame(provider, parseGames(game).front());
        for (const QString &pair : expected.split(' ')) {
            const qsizetype eq = pair.indexOf('=');
            const std::string name = "Statistics/" + pair.left(eq).toStdString();
            QVERIFY2(QString::fromStdString(provider.value(name)) == pair.mid(eq + 1),
                qPrintable(QString::fromStdString(name + " = " + provider.value(name))));
        }
    }

    // Guards that an ended game and a reset each write the store once, in
    // one batch: value by value, the file store made a flushed replace of
    // the file for each of them, on the window thread.
    void eachEndedGameIsOneWrite_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("game");
        QTest::addColumn<int>("played");
        QTest::newRow("a first win") << ""
                                     << "8W3@40" << 1;
        QTest::newRow("a loss after wins") << "Played12=3 Won12=3 Streak12=3 Streak=3"
                                           << "12L" << 4;
        QTest::newRow("given up") << "Played6=1"
                                  << "6G" << 2;
    }
    void eachEndedGameIsOneWrite()
    {
        QFETCH(QString, stored);
        QFETCH(QString, game);
        QFETCH(int, played);
        MemoryStoreProvider provider;
        storeValues(provider, stored);
        const game::GameResult result = parseGames(game).front();
        game::RecordGame(provider, result);
        QCOMPARE(provider.batches, 1);
        QCOMPARE(game::ReadStatistics(provider).of(result.numColors).played, played);
        game::ResetStatistics(provider);
        QCOMPARE(provider.batches, 2);
        QCOMPARE(game::ReadStatistics(provider).of(result.numColors).played, 0);
        QCOMPARE(provider.open, 0);
    }

    // Guards that the store's failures never reach the player: an
    // unreadable value counts as none, a value that cannot be written keeps
    // its old text while the others are still written.
    void storeErrorsAreSwallowed()
    {
        MemoryStoreProvider provider;
        storeValues(provider, "Played8=4 Won8=4");
        provider.failReads = {"Won8"};
        provider.failWrites = {"Lost8"};
        game::RecordGame(provider, {8, GameEnd::Lost});
        QCOMPARE(provider.value("Statistics/Played8"), "5");
        QCOMPARE(provider.value("Statistics/Lost8"), "<none>");
        QCOMPARE(provider.open, 0);

        provider.failWrites = {"Played8"};
        game::ResetStatistics(provider);
        QCOMPARE(provider.value("Statistics/Played8"), "5");
        QCOMPARE(provider.value("Statistics/Won8"), "4"); // unreadable, so never reset
        QCOMPARE(provider.open, 0);
    }

    // Guards that the value names stay those the store has always used:
    // a renamed value would read as no games.
    void valueNames()
    {
        const std::vector<std::string> names = game::StatisticsValueNames();
        QCOMPARE(names.size(), std::size_t{4 * 21 + 3});
        const QStringList expected = {"Played8",
            "Won8",
            "Lost8",
            "GaveUp8",
            "Rows8_1",
            "Rows8_12",
            "Streak8",
            "BestStreak8",
            "BestTime8",
            "TimeSum8",
            "LastRows8",
            "Played12",
            "Streak",
            "BestStreak",
            "LastSize"};
        for (const QString &name : expected)
            QVERIFY2(
                std::find(names.begin(), names.end(), name.toStdString()) != names.end(), qPrintable(name));
    }

    void barLengths_data()
    {
        QTest::addColumn<qint64>("wins");
        QTest::addColumn<qint64>("most");
        QTest::addColumn<int>("full");
        QTest::addColumn<int>("stub");
        QTest::addColumn<int>("length");

        QTest::newRow("no wins at all") << qint64(0) << qint64(0) << 300 << 20 << 20;
        QTest::newRow("none of many") << qint64(0) << qint64(12) << 300 << 20 << 20;
        QTest::newRow("the most") << qint64(12) << qint64(12) << 300 << 20 << 300;
        QTest::newRow("half") << qint64(6) << qint64(12) << 300 << 20 << 160;
        QTest::newRow("rounded up") << qint64(1) << qint64(3) << 302 << 2 << 102;
        QTest::newRow("rounded down") << qint64(1) << qint64(7) << 102 << 2 << 16;
        QTest::newRow("more than the most") << qint64(20) << qint64(12) << 300 << 20 << 300;
        QTest::newRow("a stub wider than the bar") << qint64(1) << qint64(2) << 30 << 50 << 30;
        QTest::newRow("billions") << qint64(4294967294) << qint64(8589934588) << 600 << 0 << 300;
    }
    void barLengths()
    {
        QFETCH(qint64, wins);
        QFETCH(qint64, most);
        QFETCH(int, full);
        QFETCH(int, stub);
        QFETCH(int, length);
        QCOMPARE(game::BarLength(wins, most, full, stub), length);
    }

    // Guards the dialog's behaviour: the choice it opens on, the texts of
    // figures and bars, and Reset answered both ways.
    void dialogShowsAndResets()
    {
        MemoryStoreProvider provider;
        for (const GameResult &result : parseGames("8W5@30x12 8W1@20 6L 8W5@40"))
            game::RecordGame(provider, result);

        std::vector<game::Question> asked;
        bool answer = false;
        int shows = 0;
        game::StatisticsDialog dialog(
            provider,
            8,
            [&](const st::Shown &) { ++shows; },
            [&](const game::Question &question) {
                asked.push_back(question);
                return answer;
            });
        dialog.FormShow();
        QCOMPARE(dialog.choice(), 1);
        QCOMPARE(dialog.shown().figures[0], "Games played: 14");
        QCOMPARE(dialog.shown().bars[0].name, "Won in 1 row: 1 game");
        QCOMPARE(dialog.shown().bars[4].name, "Won in 5 rows: 13 games, the last game");
        QCOMPARE(dialog.shown().bars[6].name, "Won in 7 rows: 0 games");
        QCOMPARE(dialog.shown().bars[4].text, "13");

        dialog.SizeChoiceChange(4);
        QCOMPARE(dialog.shown().figures[0], "Games played: 15");
        QCOMPARE(dialog.shown().figures[static_cast<int>(st::Figure::Streak)], "Current streak: 1");
        dialog.SizeChoiceChange(0);
        QCOMPARE(dialog.shown().figures[static_cast<int>(st::Figure::WinPercent)], "Win percentage: 0%");
        QCOMPARE(shows, 3);

        dialog.ResetClick();
        QCOMPARE(asked.size(), std::size_t{1});
        QCOMPARE(asked[0].text, std::string(st::ResetQuestion));
        QCOMPARE(asked[0].caption, "Statistics");
        QVERIFY(asked[0].questionIcon);
        QCOMPARE(provider.value("Statistics/Played8"), "14");
        QCOMPARE(shows, 3);

        answer = true;
        dialog.ResetClick();
        QCOMPARE(provider.value("Statistics/Played8"), "0");
        QCOMPARE(provider.value("Statistics/Rows8_5"), "0");
        QVERIFY(game::ReadStatistics(provider) == Tally{});
        QCOMPARE(dialog.choice(), 0);
        QCOMPARE(dialog.shown().figures[0], "Games played: 0");
        QCOMPARE(shows, 4);
        QCOMPARE(provider.open, 0);
    }

    void dialogOpensOnThePaletteInPlay_data()
    {
        QTest::addColumn<int>("numColors");
        QTest::addColumn<int>("choice");
        QTest::newRow("6") << 6 << 0;
        QTest::newRow("12") << 12 << 3;
        QTest::newRow("7 is none of them") << 7 << 4;
    }
    void dialogOpensOnThePaletteInPlay()
    {
        QFETCH(int, numColors);
        QFETCH(int, choice);
        QCOMPARE(st::ChoiceFor(numColors), choice);
    }

    // Guards the layout: every control inside the dialog, none over another.
    void placesFitTheDialog()
    {
        std::vector<std::pair<QString, st::Place>> places = {{"SizeLabel", st::SizeLabel},
            {"SizeChoice", st::SizeChoice},
            {"BarsHeading", st::BarsHeading},
            {"Reset", st::ResetButton},
            {"Close", st::CloseButton}};
        for (int f = 0; f < st::FigureCount; ++f) {
            const auto figure = static_cast<st::Figure>(f);
            places.push_back({QString::fromUtf8(st::FigureName(figure).data()), st::FigurePlace(figure)});
        }
        for (int r = 1; r <= game::RowCount; ++r)
            places.push_back({QString("Bar%1").arg(r), st::BarPlace(r)});
        const auto rect = [](const st::Place &p) { return QRect(p.left, p.top, p.width, p.height); };
        const QRect client(0, 0, st::ClientWidth, st::ClientHeight);
        for (std::size_t i = 0; i < places.size(); ++i) {
            QVERIFY2(client.contains(rect(places[i].second)), qPrintable(places[i].first));
            for (std::size_t j = i + 1; j < places.size(); ++j) {
                QVERIFY2(!rect(places[i].second).intersects(rect(places[j].second)),
                    qPrintable(places[i].first + " and " + places[j].first));
            }
        }
    }
};

QTEST_GUILESS_MAIN(StatisticsTest)
#include "tst_statistics.moc"
