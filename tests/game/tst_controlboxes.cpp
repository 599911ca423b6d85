/*
 * Compares the boxes the core computes for the board's controls with fixed pixel figures, so that
 * a change of layout shows up as a failed figure. Resting controls are checked row by row against
 * a table of places, and the pointer, the Move button and the cover are checked after a game has
 * moved them. The etching is tested apart from the game: its stripes are painted onto a small grid
 * of letters and compared as text.
 */
#include "game/controlboxes.h"
#include "game/etching.h"
#include "tests/game/gamefixture.h"
#include "tests/support/boardplaces.h"

#include <QTest>

// Where the core puts every control, the one place both windows take their
// boxes from: at the start as the layout has it, and the moving parts where
// the game has moved them.
class ControlBoxesTest : public QObject, private GameFixture
{
    Q_OBJECT

    static QRect rect(const game::layout::Box &b) { return {b.left, b.top, b.width, b.height}; }

private slots:
    void init() { reset(); }

    void everyControlStartsWhereTheLayoutPutsIt_data()
    {
        // The table carries an index into boardplaces::Start, because an int needs no meta-type
        // registration to be a test column.
        QTest::addColumn<int>("index");
        int i = 0;
        for (const boardplaces::Place &p : boardplaces::Start)
            QTest::newRow(boardplaces::nameOf(p).c_str()) << i++;
    }

    void everyControlStartsWhereTheLayoutPutsIt()
    {
        QFETCH(int, index);
        const boardplaces::Place &p = boardplaces::Start[index];
        QCOMPARE(rect(game::layout::ControlBox(*g, p.control)), QRect(p.left, p.top, p.width, p.height));
    }

    void theStatusPanelsShareTheBarWithoutGaps()
    {
        // Left plus width is the first x past a panel, so equality rules out an overlap as well as
        // a gap. The pairs checked are 1 with 2 and 2 with 3.
        for (int panel = 1; panel < 3; ++panel) {
            const game::layout::Box left = game::layout::ControlBox(*g, game::StatusPanel(panel));
            const game::layout::Box right = game::layout::ControlBox(*g, game::StatusPanel(panel + 1));
            QCOMPARE(left.left + left.width, right.left);
        }
    }

    void theMovingPartsStandWhereTheGameHasThem()
    {
        startAndCloseCover();
        fillRow({1, 1, 1, 1, 1});
        g->MoveClick();
        QCOMPARE(rect(game::layout::ControlBox(*g, game::Pointer)), QRect(4, 280, 19, 14));
        QCOMPARE(rect(game::layout::ControlBox(*g, game::Move)), QRect(293, 279, 25, 20));
        QCOMPARE(rect(game::layout::ControlBox(*g, game::Cover)), QRect(116, -1, 169, 25));
    }

    void aRowOfMarksAndAFrameLieRoundTheirCells()
    {
        // Rows count from the bottom and lie 24 pixels apart: row 12 is 11 rows above row 1, and
        // 306 - 11 * 24 = 42.
        QCOMPARE(rect(game::layout::MarksRowBox(1)), QRect(30, 306, 76, 11));
        QCOMPARE(rect(game::layout::MarksRowBox(12)), QRect(30, 42, 76, 11));
        QCOMPARE(rect(game::layout::FrameBox(*g, game::GuessCell(1, 1))), QRect(121, 300, 32, 23));
        QVERIFY(game::layout::Contains(game::layout::ControlBox(*g, game::GuessCell(1, 1)), 124, 303));
        QVERIFY(!game::layout::Contains(game::layout::ControlBox(*g, game::GuessCell(1, 1)), 150, 303));
    }

    // The etched frames and lines, laid down stripe by stripe in their order
    // onto a grid (dark "D", light "L", untouched "."), at one and at two
    // pixels a line: what both windows paint.
    void etchedFramesAndLinesAsTheyArePainted_data()
    {
        QTest::addColumn<int>("line");
        QTest::addColumn<QStringList>("frame");
        QTest::addColumn<QStringList>("rowLine");
        // clang-format off
        QTest::newRow("one pixel") << 1
            << QStringList{"DDDDDDDDDL",
                           "DLLLLLLLDL",
                           "DL......DL",
                           "DL......DL",
                           "DL......DL",
                           "DL......DL",
                           "DDDDDDDDDL",
                           "LLLLLLLLLL"}
            << QStringList{"DDDDDDDDDD", "LLLLLLLLLL", "..........", "..........",
                           "..........", "..........", "..........", ".........."};
        // Four lines of two pixels use up all 8 rows, so no "." is left in the frame; at one pixel
        // they leave 8 - 4 = 4 untouched rows.
        QTest::newRow("two pixels") << 2
            << QStringList{"DDDDDDDDLL",
                           "DDDDDDDDLL",
                           "DDLLLLDDLL",
                           "DDLLLLDDLL",
                           "DDDDDDDDLL",
                           "DDDDDDDDLL",
                           "LLLLLLLLLL",
                           "LLLLLLLLLL"}
            << QStringList{"DDDDDDDDDD", "DDDDDDDDDD", "LLLLLLLLLL", "LLLLLLLLLL",
                           "..........", "..........", "..........", ".........."};
        // clang-format on
    }

    void etchedFramesAndLinesAsTheyArePainted()
    {
        QFETCH(int, line);
        QFETCH(QStringList, frame);
        QFETCH(QStringList, rowLine);
        // A later stripe overwrites an earlier one here, so the order of the stripes is tested
        // along with their boxes. Every stripe has to lie within the 10 by 8 grid.
        const auto paint = [](const auto &stripes) {
            QStringList grid(8, QString(10, '.'));
            for (const game::layout::Stripe &s : stripes) {
                for (int y = s.box.top; y < s.box.top + s.box.height; ++y) {
                    for (int x = s.box.left; x < s.box.left + s.box.width; ++x)
                        grid[y][x] = s.shade == game::layout::Shade::Dark ? 'D' : 'L';
                }
            }
            return grid;
        };
        QCOMPARE(paint(game::layout::EtchedFrame({0, 0, 10, 8}, line)), frame);
        // The box has no height: the thickness comes from the line width alone, dark rows first
        // and then as many light ones.
        QCOMPARE(paint(game::layout::EtchedLine({0, 0, 10, 0}, line)), rowLine);
    }
};

QTEST_GUILESS_MAIN(ControlBoxesTest)
#include "tst_controlboxes.moc"
