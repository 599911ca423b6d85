/*
 * Drives the game's main window from outside, through menu actions, keys, mouse events and calls
 * on its game object, and then reads the widgets, timers, stored values and message boxes that
 * result. A new window is opened before each test function or data row and closed after it, so
 * tests share no board state. Questions are answered from a list set beforehand in prompter, which
 * also records the boxes raised. Movement runs on real timers, so tests wait for the cover or the
 * window roll to finish before they rely on a final position. Modal dialogs block the code that
 * opens them, so their checks are scheduled before the opening call.
 */
#include "app/panel.h"
#include "app/statisticsbar.h"
#include "app/statisticsform.h"
#include "app/tform1.h"
#include "game/boardgeometry.h"
#include "game/controlboxes.h"
#include "game/rolls.h"
#include "game/statisticsstore.h"
#include "game/windowtimers.h"
#include "tests/support/boardplaces.h"
#include "tests/support/menulines.h"
#include "tests/support/palettedrop.h"
#include "tests/support/windowfixture.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDrag>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QSet>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <memory>

using game::Control;
using game::Menu;

// The fixture base supplies the window, the prompter, the store and the lookups by object name
// used below. QObject stands first among the bases because moc requires that.
class TForm1Test : public QObject, private WindowFixture
{
    Q_OBJECT

private:
    // The cast is not checked at run time, so c must name a control that really is a Panel, as the
    // palette and guess cells passed here are.
    Panel *cell(game::Control c) const { return static_cast<Panel *>(form->control(c)); }

    // The index counts palette colours from 1, so a drop with index 3 leaves game::Palette[2] in
    // the cell. The result is false when the target refuses the drop.
    bool drop(QWidget *target, int index) { return dropPaletteColor(target, index); }

    // Call this only after a game has been started: with Hider idle the wait ends at once, and the
    // height check then decides alone. A failing check here returns from this helper, not from the
    // test that called it, though the test is already marked as failed.
    void waitForClosedCover()
    {
        QTRY_VERIFY_WITH_TIMEOUT(!form->Hider->isActive(), 5000);
        QCOMPARE(form->Cover->height(), 25);
    }

private slots:
    // Qt Test runs this pair around each test function and around each row of a data-driven one,
    // so a row may leave its game in any state.
    void init() { openWindow(); }
    void cleanup() { closeWindow(); }

    void windowIsFixedWithTheClientAreaBelowTheMenu()
    {
        QCOMPARE(form->windowTitle(), "Zintaro Version 1.03");
        QCOMPARE(form->centralWidget()->size(), QSize(366, 359));
        // Equal minimum and maximum sizes are what keep the user from resizing the window.
        QCOMPARE(form->minimumSize(), form->maximumSize());
        // The menu bar's height depends on the platform style, so it is read from the window; the
        // 359 pixels of client area are fixed.
        QCOMPARE(form->height(), form->menuBar()->height() + 359);
        QVERIFY(!(form->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(form->windowFlags() & Qt::WindowMinimizeButtonHint);
    }

    void controlsStandWhereTheLayoutPutsThem_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        for (const boardplaces::Place &p : boardplaces::Start) {
            const std::string name = boardplaces::nameOf(p);
            QTest::newRow(name.c_str())
                << QString::fromStdString(name) << QRect(p.left, p.top, p.width, p.height);
        }
        // These two frames are added by hand beside the rows built from the table of starting
        // places.
        QTest::newRow("Bevel1") << "Bevel1" << QRect(116, 31, 170, 297);
        QTest::newRow("Bevel16") << "Bevel16" << QRect(32, 299, 70, 8);
    }

    void controlsStandWhereTheLayoutPutsThem()
    {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        // findChild gives null for an unknown name, so the check on w has to come before its
        // geometry is read.
        const QWidget *w = form->findChild<QWidget *>(name);
        QVERIFY(w);
        // Places are in the client area, whichever control holds the widget.
        QVERIFY(form->centralWidget()->isAncestorOf(w));
        // A widget's own position counts from its parent. Mapping its corner to the central widget
        // gives client coordinates even for a control nested in another.
        QCOMPARE(QRect(w->mapTo(form->centralWidget(), QPoint(0, 0)), w->size()), geometry);
    }

    void everyControlStandsInTheCoresBox_data()
    {
        QTest::addColumn<bool>("afterARow");
        QTest::newRow("at the start") << false;
        QTest::newRow("after a row") << true;
    }

    // Every control, the frames and the lines between the rows of marks where
    // the core's one table of boxes puts them, the moving parts where the game
    // has them now; at a pixel ratio above 1 (a run of its own) the window
    // paints the palette where those boxes lie in its device pixels.
    void everyControlStandsInTheCoresBox()
    {
        QFETCH(bool, afterARow);
        if (afterARow) {
            // Playing one full row moves the parts that follow the current row, so the comparison
            // also covers places that differ from the starting layout.
            action("StartNewGame1")->trigger();
            waitForClosedCover();
            for (int c = 1; c <= game::ColumnCount; ++c)
                form->game().a1DragDrop(game::GuessCell(1, c), 1);
            // The click takes the row only because each column was filled just before; a row with
            // gaps raises a message instead.
            form->Move->click();
            QCOMPARE(form->game().CurrentRow(), 2);
        }
        QWidget *client = form->centralWidget();
        const auto rect = [](const game::layout::Box &b) { return QRect(b.left, b.top, b.width, b.height); };
        // Writes a box as left,top and then width x height, so that a rectangle at 32,299 of 70 by
        // 8 reads "32,299 70x8" in a failure message.
        const auto text = [](const QRect &r) {
            return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
        };
        for (const Control c : boardplaces::everyControl()) {
            const QWidget *w = form->control(c);
            const QString name = QString::fromStdString(boardplaces::nameOf(c));
            QVERIFY2(client->isAncestorOf(w), qPrintable(name));
            const QRect shown(w->mapTo(client, QPoint(0, 0)), w->size());
            // The expected box is asked of the live game, so after a played row it already
            // includes the new position of the moving parts.
            const QRect want = rect(game::layout::ControlBox(form->game(), c));
            QVERIFY2(shown == want, qPrintable(name + " at " + text(shown) + ", not at " + text(want)));
        }
        // One counter runs through both loops: the frames take the first Bevel numbers and the
        // separators go on where the frames stop. A changed order or count in either table shifts
        // the names looked up here.
        int bevel = 0;
        for (const game::layout::Box &b : game::layout::BevelBoxes)
            QCOMPARE(find(qPrintable(QStringLiteral("Bevel%1").arg(++bevel)))->geometry(), rect(b));
        for (const int top : game::layout::SeparatorTops) {
            QCOMPARE(find(qPrintable(QStringLiteral("Bevel%1").arg(++bevel)))->geometry(),
                QRect(game::layout::SeparatorLeft,
                    top,
                    game::layout::SeparatorWidth,
                    game::layout::SeparatorHeight));
        }

        const QImage shown = client->grab().toImage();
        const qreal ratio = client->devicePixelRatioF();
        // The grabbed image is measured in device pixels. A client area of 366 by 359 gives 732 by
        // 718 at a ratio of 2.
        QCOMPARE(shown.size(), (QSizeF(client->size()) * ratio).toSize());
        for (int i = 1; i <= form->game().NumColors(); ++i) {
            // A QRect's right edge is its last pixel, so this leaves three pixels free at the left
            // and top and four at the right and bottom. In a box 26 wide starting at 0, the
            // sampled columns are 3 and 21.
            const QRect box = rect(game::layout::ControlBox(form->game(), game::PaletteCell(i)));
            // Inside its bevel (wider while the cell is picked), near every corner of the box.
            const QRect inside = box.adjusted(3, 3, -4, -4);
            const game::ColorValue colour = game::Palette[static_cast<std::size_t>(i - 1)];
            for (const QPoint p :
                {inside.topLeft(), inside.topRight(), inside.bottomLeft(), inside.bottomRight()}) {
                // Aims at the middle of the logical pixel. At ratio 2, coordinate 10 becomes 20 +
                // 1 = 21; at ratio 1 it becomes 10.5, which rounds to 11 and still lies inside the
                // margin left above.
                const QPoint device = (QPointF(p) * ratio + QPointF(ratio / 2, ratio / 2)).toPoint();
                // The colour value keeps red in its lowest byte, then green, then blue. 0x9973FD
                // therefore splits into 253, 115 and 153.
                QCOMPARE(shown.pixelColor(device),
                    QColor(colour & 0xff, (colour >> 8) & 0xff, (colour >> 16) & 0xff));
            }
        }
    }

    void theBoardIndexFindsEveryControlBothWays()
    {
        const std::vector<Control> controls = boardplaces::everyControl();

        const BoardIndex &board = form->board();
        // A set drops duplicates, so its final size shows whether two controls were given the same
        // widget.
        QSet<const QWidget *> widgets;
        for (const Control c : controls) {
            const QWidget *w = board.control(c);
            QVERIFY(w);
            // Points controls with a column above 0 have numbered object names that ControlName is
            // not asked for; a Points control with column 0 takes the ordinary path.
            const QString name = c.kind == game::ControlKind::Points && c.column > 0
                ? QStringLiteral("Points%1").arg(c.column)
                : QString::fromStdString(game::ControlName(c));
            QCOMPARE(w->objectName(), name);
            // Looking the widget up again must lead back to the same control, which catches an
            // index whose two directions disagree.
            QVERIFY2(board.controlOf(w) == c, qPrintable(name));
            widgets.insert(w);
        }
        QCOMPARE(widgets.size(), qsizetype(controls.size()));
        // Nothing else on the board stands for a control: the frames are decoration.
        QVERIFY(!board.controlOf(form->findChild<QWidget *>("Bevel1")));
        QVERIFY(!board.controlOf(form->centralWidget()));

        // A round trip through both lookups shows that each row number and its marks widget belong
        // together.
        for (int r = 1; r <= 12; ++r)
            QCOMPARE(board.marksRowOf(board.marksRow(r)), r);
        for (int m = 0; m < game::MenuCount; ++m) {
            const auto item = static_cast<Menu>(m);
            QCOMPARE(board.menuItem(item)->objectName(), QString::fromStdString(game::MenuName(item)));
        }
        // Compares addresses: the index must hand out the window's own timers, not others with the
        // same settings.
        QCOMPARE(board.timer(game::GameTimer::Hider), form->Hider);
        QCOMPARE(board.timer(game::GameTimer::Shower), form->Shower);
        QCOMPARE(board.timer(game::GameTimer::Timer1), form->Timer1);
    }

    void startStateOfTheBoard()
    {
        // isVisibleTo asks whether the cell would show if the window did, so the result does not
        // depend on the window being exposed yet. Eight colours are in play at the start, which
        // leaves cells 9 to 12 hidden.
        for (int i = 1; i <= 12; ++i)
            QCOMPARE(cell(game::PaletteCell(i))->isVisibleTo(form.get()), i <= 8);
        QVERIFY(!find("a1")->isEnabled());
        QVERIFY(find("cl1")->isEnabled());
        QVERIFY(!find("Move")->isEnabled());
        QVERIFY(!find("Label1")->isVisibleTo(form.get()));
        QVERIFY(find("Pointer")->isVisibleTo(form.get()));
        QCOMPARE(find<QLabel>("Timecounter")->text(), "00:00");
        QVERIFY(form->Timer->isActive());
        QCOMPARE(form->Timer->interval(), 1000);
        for (QTimer *t : {form->Hider, form->Shower, form->MoveIt})
            QCOMPARE(t->interval(), 1);
        QCOMPARE(form->Timer1->interval(), 500);
        // The cover and the end-of-game timer rest until a game needs them.
        QVERIFY(!form->Hider->isActive() && !form->Shower->isActive() && !form->Timer1->isActive());
        QCOMPARE(find("im11")->toolTip(),
            "Black=Right Color in a Right Place    &    White=Right Color in a Wrong Place");
    }

    // The window makes every timer of the core's table as the table has it;
    // only the clock runs from the start.
    void timersAreMadeFromTheTable()
    {
        for (const game::TimerSpec &spec : game::WindowTimers) {
            // Searching direct children only keeps a timer of the same name deeper in the window
            // from being taken for this one.
            const auto *t = form->findChild<QTimer *>(QLatin1String(spec.name), Qt::FindDirectChildrenOnly);
            QVERIFY2(t, spec.name);
            QCOMPARE(t->interval(), spec.intervalMs);
            QCOMPARE(t->isSingleShot(), spec.oneShot);
            QCOMPARE(t->isActive(), spec.runsFromStart);
            QCOMPARE(t->timerType(), Qt::PreciseTimer);
        }
    }

    // The menu as the window shows it, read from the menu bar down.
    static void readMenu(const QList<QAction *> &actions, int depth, std::vector<menulines::Line> &lines)
    {
        // Flattens the menu depth first: a submenu's entries follow their parent directly, one
        // level deeper. The comparison works on such a flat list, so the order of pushes matters.
        for (const QAction *a : actions) {
            if (a->isSeparator()) {
                // A separator carries nothing but its depth, so its caption and flags are not
                // read.
                lines.push_back(menulines::separator(depth));
                continue;
            }
            menulines::Line line;
            line.depth = depth;
            line.name = a->objectName().toStdString();
            line.caption = a->text().toStdString();
            // Native text is the platform's own notation for a shortcut, so the wording compared
            // can differ between systems.
            line.shortcut = a->shortcut().toString(QKeySequence::NativeText).toStdString();
            line.submenu = a->menu() != nullptr;
            line.enabled = a->isEnabled();
            line.checked = a->isChecked();
            line.checkable = a->isCheckable();
            lines.push_back(line);
            if (a->menu())
                readMenu(a->menu()->actions(), depth + 1, lines);
        }
    }

    void theMenuShowsTheGamesMenuTable_data()
    {
        QTest::addColumn<QStringList>("steps");
        // Each row lists object names of menu actions to trigger in order; the empty list checks
        // the untouched window.
        QTest::newRow("at the start") << QStringList{};
        QTest::newRow("a game running") << QStringList{"StartNewGame1"};
        QTest::newRow("paused") << QStringList{"StartNewGame1", "Pause1"};
        QTest::newRow("given up") << QStringList{"StartNewGame1", "Giveup1"};
        QTest::newRow("options changed") << QStringList{"N121", "Tell1", "ShowSymbols1", "CodesLeft1"};
    }

    // Every entry of the game's menu table, in its place, with its caption,
    // shortcut and check mark, in the state the game has given it; nothing
    // else.
    void theMenuShowsTheGamesMenuTable()
    {
        QFETCH(QStringList, steps);
        // Prepares agreement for up to three questions, so that a step which asks for confirmation
        // goes through.
        prompter.answers = {true, true, true};
        for (const QString &step : steps) {
            action(qPrintable(step))->trigger();
            // The other steps need no wait here; starting a game sets the cover moving, and later
            // steps should meet it closed.
            if (step == "StartNewGame1")
                waitForClosedCover();
        }
        std::vector<menulines::Line> shown;
        readMenu(form->menuBar()->actions(), 0, shown);
        // Yields one text per mismatch, so a failure reports the differing entries together
        // instead of stopping at the first.
        const std::vector<std::string> differences
            = menulines::differences(menulines::expected(form->game(), menulines::Checkable::Shown), shown);
        QVERIFY2(differences.empty(), menulines::joined(differences).c_str());
    }

    void cellsPaintTheirColours()
    {
        const QImage palette = cell(game::PaletteCell(1))->grab().toImage();
        // The sampled point lies in the interior of the cell, away from the bevel drawn at its
        // edges.
        QCOMPARE(palette.pixelColor(13, 8), QColor(253, 115, 153));
        const QImage yellow = cell(game::PaletteCell(7))->grab().toImage();
        QCOMPARE(yellow.pixelColor(13, 8), QColor(255, 255, 0));
        // An empty cell shows the system's button colour.
        const QImage empty = cell(game::GuessCell(1, 1))->grab().toImage();
        QCOMPARE(empty.pixelColor(13, 8), form->palette().color(QPalette::Button));
    }

    void aScriptedGameFromNewGameToTheWin()
    {
        action("StartNewGame1")->trigger();
        // The trigger only arms the roll; the roll itself happens when this timer fires, so it is
        // still pending at this line.
        QVERIFY(form->MoveIt->isActive());
        waitForClosedCover();
        QTRY_VERIFY(!form->MoveIt->isActive());

        // A miss first: a colour the secret does not hold, dropped into row 1.
        const game::Row secret = form->game().secret();
        // Looks for the lowest palette number whose colour is absent from the secret. If
        // Palette[0] and Palette[1] are in it and Palette[2] is not, miss ends as 3. A row filled
        // with that colour cannot win, so play must go on to row 2.
        int miss = 1;
        while (std::count(secret.begin(), secret.end(), game::Palette[miss - 1]))
            ++miss;
        for (int c = 1; c <= 5; ++c)
            QVERIFY(drop(form->control(game::GuessCell(1, c)), miss));
        QTest::mouseClick(form->Move, Qt::LeftButton);
        // A complete row that does not win raises no message; the button and the pointer simply
        // move to the next row.
        QVERIFY(prompter.boxes.isEmpty());
        QCOMPARE(form->Move->y(), 279);
        QCOMPARE(form->Pointer->y(), 280);
        QVERIFY(find("Label1")->isVisibleTo(form.get()));

        // Then the secret itself into row 2, by picking and clicking.
        for (int c = 1; c <= 5; ++c) {
            // Turns a secret colour back into its palette number: the position found counts from
            // 0, so Palette[4] becomes 5.
            const int index
                = static_cast<int>(std::find(game::Palette.begin(), game::Palette.end(), secret[c - 1])
                      - game::Palette.begin())
                + 1;
            // Picks the colour without a drag, and the click then places it in the cell. Row 1 was
            // filled by drops, so the two rows cover both ways of setting a colour.
            form->game().ColorPanel1StartDrag(index);
            QTest::mouseClick(form->control(game::GuessCell(2, c)), Qt::LeftButton);
        }
        QTest::mouseClick(form->Move, Qt::LeftButton);
        QCOMPARE(
            prompter.boxes, QStringList{"Congratulation! You Have Got All the Colors in Their Right Places"});
        QVERIFY(form->Timer1->isActive());
        // Winning starts Shower, which opens the cover over the secret; its height has reached 0
        // when the timer stops.
        QVERIFY(form->Shower->isActive());
        QVERIFY(!form->Move->isEnabled());
        QVERIFY(!find("b1")->isEnabled());
        const QImage mark = find("im25")->grab().toImage();
        // The row equals the secret, so its marks are black, the colour for a right colour in a
        // right place.
        QCOMPARE(mark.pixelColor(5, 5), QColor(Qt::black));
        QTRY_VERIFY(!form->Shower->isActive());
        QCOMPARE(form->Cover->height(), 0);
    }

    void disabledCellsRefuseDropsAndClicks()
    {
        // No game has begun yet, so even the first row refuses colours.
        QVERIFY(!drop(find("a1"), 3));
        // Choosing a difficulty starts a game without rolling the window, so the test can go on at
        // once. Several tests below begin this way.
        form->game().N5colors1Click(Menu::N6colors1);
        // Row 1 is the current row, so a cell of row 2 stays closed while one of row 1 accepts the
        // same colour.
        QVERIFY(!drop(find("b1"), 3));
        QVERIFY(drop(find("a1"), 3));
        QCOMPARE(cell(game::GuessCell(1, 1))->colorValue(), game::Palette[2]);
        QTest::mouseClick(find("b2"), Qt::LeftButton);
        QCOMPARE(cell(game::GuessCell(2, 2))->colorValue(), game::EmptyColor);
    }

    void anEndedGameTakesNoPressOnThePalette_data()
    {
        QTest::addColumn<bool>("doubleClick");
        QTest::newRow("press") << false;
        QTest::newRow("double click") << true;
    }

    void anEndedGameTakesNoPressOnThePalette()
    {
        // Once a game has ended the palette is disabled: a press on it starts
        // no drag (no picture follows the pointer) and picks no colour.
        QFETCH(bool, doubleClick);
        form->game().N5colors1Click(Menu::N6colors1);
        // Picks colour 2 while the game still runs. If the later press on ColorPanel5 got through,
        // the selection would change from Palette[1] to Palette[4].
        form->game().ColorPanel1StartDrag(2);
        action("Giveup1")->trigger();
        QWidget *palette = find("ColorPanel5");
        QVERIFY(!palette->isEnabled());
        if (doubleClick)
            QTest::mouseDClick(palette, Qt::LeftButton);
        else
            QTest::mousePress(palette, Qt::LeftButton);
        // A drag that was started is deleted only once control is back in the event loop.
        QCOMPARE(form->findChild<QDrag *>(), nullptr);
        QCOMPARE(form->game().SelectedColor(), game::Palette[1]);
        QTest::mouseRelease(palette, Qt::LeftButton);
    }

    void hoverAndHint()
    {
        form->game().N5colors1Click(Menu::N6colors1);
        QTest::mouseMove(find("a3"), QPoint(5, 5));
        // The hover reaches the cell through the event loop, hence the retrying comparison. The
        // neighbour is checked afterwards to show that just the cell under the pointer gets the
        // wide bevel.
        QTRY_COMPARE(cell(game::GuessCell(1, 3))->bevelWidth(), 3);
        QCOMPARE(cell(game::GuessCell(1, 2))->bevelWidth(), 1);
        QMouseEvent move(
            QEvent::MouseMove, QPointF(3, 3), QPointF(3, 3), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        // sendEvent delivers the event before it returns, so the hint can be read on the next line
        // without waiting.
        QCoreApplication::sendEvent(find("im95"), &move);
        QCOMPARE(find("im95")->toolTip(), find("im11")->toolTip());
    }

    void notCompleteStandsBesideTheFirstEmptyCell()
    {
        form->game().N5colors1Click(Menu::N6colors1);
        // Fills the first column alone, which makes a2 the first empty cell and thus the one the
        // message must stand beside.
        QVERIFY(drop(find("a1"), 1));
        QTest::mouseClick(form->Move, Qt::LeftButton);
        QCOMPARE(prompter.boxes, QStringList{"Not complete"});
        QVERIFY(prompter.lastPlace);
        const QRect frame = form->frameGeometry();
        const QPoint inClient = find("a2")->geometry().topLeft();
        // The offset is added to the corner of the window frame, while the cell's position counts
        // from the client area; title and menu heights are not part of the sum. With the frame at
        // 100,50 and the cell at 60,300 the box belongs at 186,367.
        QCOMPARE(*prompter.lastPlace, QPoint(frame.x() + inClient.x() + 26, frame.y() + inClient.y() + 17));
    }

    void helpOnPlayingShowsItsTextExactly()
    {
        QTest::keyClick(form.get(), Qt::Key_F1);
        QCOMPARE(prompter.boxes.size(), 1);
        // The help text separates its lines with a carriage return alone, so splitting on a
        // newline would leave one long line.
        const QStringList lines = prompter.boxes[0].split('\r');
        QCOMPARE(lines.size(), 16);
        QCOMPARE(lines[0], "How to play");
        QCOMPARE(lines[1], "___________");
        // The blank at the end belongs to the expected text; trimming it would make the comparison
        // fail.
        QCOMPARE(lines[2], "-Choose the level of difficulty from the Game Menu. ");
        QCOMPARE(lines[4], "-Select \"Start New Game\" from the Game Menu. ");
        QCOMPARE(lines[10],
            "Note:The colours you are to look for are hidden in the cover on top labeled "
            "\"Zintaro Knows The Colors\". ");
        QCOMPARE(lines[12], "-A black Square means \"ONE RIGHT COLOUR IN A RIGHT PLACE\",");
        QCOMPARE(lines[13], " A white square means \"ONE RIGHT COLOUR IN A WRONG PLACE\".");
        QCOMPARE(lines[15], "Scores are displayed at the bottom status bar.");
        for (int empty : {3, 5, 7, 9, 11, 14})
            QVERIFY(lines[empty].isEmpty());
    }

    void pauseLocksTheMenusAndTheirShortcuts()
    {
        // Shortcuts are delivered only to the active window, so without this activation the key
        // presses would prove nothing.
        QApplication::setActiveWindow(form.get());
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        QTest::keyClick(form.get(), Qt::Key_F8);
        // F8 has started a game: row 1 is current and the pause item can be used.
        QCOMPARE(form->game().CurrentRow(), 1);
        QVERIFY(action("Pause1")->isEnabled());
        action("Pause1")->trigger();
        QVERIFY(action("Pause1")->isChecked());
        QVERIFY(!form->Move->isEnabled());
        QVERIFY(!find("a1")->isEnabled());
        // A pause locks the guess cells but leaves the palette enabled, unlike the end of a game,
        // which disables it.
        QVERIFY(find("ColorPanel1")->isEnabled());

        // Kept for comparison, because a shortcut that slipped through and changed the difficulty
        // would alter this count.
        const int numColors = form->game().NumColors();
        for (QKeySequence key : {QKeySequence(Qt::Key_F2),
                 QKeySequence(Qt::Key_F6),
                 QKeySequence(Qt::Key_F10),
                 QKeySequence(Qt::Key_F12),
                 QKeySequence(Qt::CTRL | Qt::Key_G),
                 QKeySequence(Qt::CTRL | Qt::Key_X),
                 QKeySequence(Qt::SHIFT | Qt::Key_Delete),
                 QKeySequence(Qt::Key_F1)})
            QTest::keySequence(form.get(), key);
        // The checks from here on each look for a trace a key would leave: a message box, another
        // colour count, a closed window, a started roll or an ended pause.
        QVERIFY(prompter.boxes.isEmpty());
        QCOMPARE(form->game().NumColors(), numColors);
        QVERIFY(action("Giveup1")->menu() == nullptr && !action("Giveup1")->isEnabled());
        QVERIFY(form->isVisible());
        QVERIFY(!form->MoveIt->isActive());
        QVERIFY(action("Pause1")->isChecked());

        action("Pause1")->trigger();
        QVERIFY(form->Move->isEnabled());
        QVERIFY(find("a1")->isEnabled());
        // The same F1 that did nothing during the pause now opens the help, which shows that the
        // keys do reach the window and that the pause held them back.
        QTest::keyClick(form.get(), Qt::Key_F1);
        QCOMPARE(prompter.boxes.size(), 1);
    }

    void closingAsksFirstAndNoLeavesEverythingAsItWas()
    {
        form->game().N5colors1Click(Menu::N6colors1);
        const QSize size = form->size();
        prompter.answers = {false};
        // close returns false when the window turns the close request down, as it must after the
        // answer no.
        QVERIFY(!form->close());
        QCOMPARE(
            prompter.boxes, QStringList{"ask [Confirm Exit-Zintaro] Do you really want to Exit Zintaro?"});
        QVERIFY(form->isVisible());
        QCOMPARE(form->size(), size);
        // The cover may still be closing or may already be shut, depending on how fast the machine
        // runs; either state means the refusal did not disturb it.
        QVERIFY(form->Hider->isActive() || form->Cover->height() == 25);
        QVERIFY(find("a1")->isEnabled());

        std::vector<int> steps;
        std::vector<bool> shown;
        // The observer is told the height of each roll step, and the visibility is recorded at
        // that same moment, so both lists have matching positions.
        form->setRollStepObserver([&](int h) {
            steps.push_back(h);
            shown.push_back(form->isVisible());
        });
        // Read before closing, because the roll shrinks the window and its starting height could
        // not be recovered afterwards.
        const int outer = form->frameGeometry().height();
        prompter.answers = {true};
        QVERIFY(form->close());
        QVERIFY(!form->isVisible());
        QCOMPARE(steps, game::rollUpHeights(outer));
        // No window can be shown at height 0: the last step hides it, so the
        // last thing seen is no window rather than a sliver of one.
        QVERIFY(std::all_of(shown.begin(), shown.end() - 1, [](bool s) { return s; }));
        QVERIFY(!shown.back());
    }

    void noGameTimerRunsInsideARoll()
    {
        // A roll runs to its end inside one event. The cover closes on a
        // 1 ms timer, so during a roll of a few hundred milliseconds it
        // would close all the way if its ticks ran; they wait, and the one
        // that came due runs once the roll is over.
        form->setRollStepTime(std::chrono::milliseconds(2));
        std::vector<int> coverHeights;
        form->setRollStepObserver([&](int) { coverHeights.push_back(form->Cover->height()); });
        action("StartNewGame1")->trigger();
        QTRY_VERIFY(!form->MoveIt->isActive());
        // One hundred steps of 2 ms take at least 200 ms, ample time for a 1 ms timer to move the
        // cover if its ticks ran during the roll.
        QCOMPARE(coverHeights.size(), std::size_t(100));
        QCOMPARE(std::count(coverHeights.begin(), coverHeights.end(), coverHeights.front()), 100);
        // If the cover had been shut from the start, equal heights would show nothing, so it must
        // still have had some way to go.
        QVERIFY(coverHeights.front() < 25);
        QTRY_COMPARE(form->Cover->height(), 25);
    }

    void newGameRollsTheWindowDownButDifficultyItemsDoNot()
    {
        std::vector<int> steps;
        form->setRollStepObserver([&](int h) { steps.push_back(h); });
        const int outer = form->frameGeometry().height();
        // The top edge must be the same after the roll, so that the window grows downwards and
        // does not wander on the screen.
        const int top = form->geometry().top();
        action("N7colors1")->trigger();
        QVERIFY(!form->MoveIt->isActive());
        // The pause shows that no roll comes: there is no state to wait for.
        QTest::qWait(20);
        QVERIFY(steps.empty());
        action("StartNewGame1")->trigger();
        QTRY_VERIFY(!form->MoveIt->isActive());
        QCOMPARE(steps, game::rollDownHeights(outer));
        QCOMPARE(form->frameGeometry().height(), outer);
        QCOMPARE(form->geometry().top(), top);
    }

    void showingReadsTheColourCountAndClosingWritesItFirst()
    {
        // The old window goes first, and the stored count is set before its replacement exists, so
        // the new window meets the value 12 when it is shown.
        form.reset();
        store.values["Options/Rangi"] = "12";
        form = std::make_unique<TForm1>(prompter, time, store, urlOpener);
        QCOMPARE(form->game().NumColors(), 8); // read when shown, not when built
        // The step time is set on each window separately, so the new one needs it before its first
        // roll; zero makes rolls take no added waiting time.
        form->setRollStepTime(std::chrono::milliseconds(0));
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        QCOMPARE(form->game().NumColors(), 12);
        QVERIFY(action("N121")->isChecked());
        QVERIFY(!action("N6colors1")->isChecked());
        QVERIFY(find("ColorPanel12")->isVisibleTo(form.get()));

        // Despite the 5 in its name, this item selects six colours, as the stored value below
        // confirms.
        action("N5colors1")->trigger();
        prompter.answers = {false};
        QVERIFY(!form->close());
        // Declined, but the count was stored before the question.
        QCOMPARE(store.value("Options/Rangi"), "6");
        QCOMPARE(store.value("Sema/product"), "Zintaro");
        QCOMPARE(store.value("Configuration/Version"), "1.03");
    }

    void aboutPausesARunningGameAndResumesIt()
    {
        form->game().N5colors1Click(Menu::N6colors1);
        // The state before the dialog is remembered, so the last check asks for a return to it and
        // not for one fixed state.
        const game::ClockState clockState = form->game().ClockState();
        bool pausedWhileOpen = false;
        bool aboutWasModal = false;
        // A zero timer fires in the dialog's own event loop, since the trigger below does not
        // return while the dialog is open. It has to be set up first, and it must close the dialog
        // or the test would wait forever.
        QTimer::singleShot(0, form.get(), [&] {
            QWidget *dialog = QApplication::activeModalWidget();
            aboutWasModal = dialog && dialog->objectName() == "Form2";
            // The findings are stored in flags and verified after the dialog has closed, so a
            // failed check cannot leave it open.
            pausedWhileOpen = action("Pause1")->isChecked() && !form->Move->isEnabled()
                && !action("StartNewGame1")->isEnabled()
                && form->game().ClockState() == game::ClockState::Paused;
            if (dialog)
                dialog->close();
        });
        action("About2")->trigger();
        QVERIFY(aboutWasModal);
        QVERIFY(pausedWhileOpen);
        QVERIFY(!action("Pause1")->isChecked());
        QVERIFY(form->Move->isEnabled());
        QCOMPARE(form->game().ClockState(), clockState);
        QVERIFY(action("StartNewGame1")->isEnabled());
    }

    // Guards the way to the statistics: the menu item and its shortcut open
    // the modal dialog on the palette in play with the stored figures, a
    // running game waits meanwhile, and nothing opens while a game is paused.
    void statisticsOpenFromTheMenuAndTheShortcut()
    {
        // The figures are palette size, outcome, rows used and seconds. With wins of 65 and 30
        // seconds the dialog must show two games and a best time of 00:30.
        game::RecordGame(store, {10, game::GameEnd::Won, 4, 65});
        game::RecordGame(store, {10, game::GameEnd::Won, 2, 30});
        form->game().N5colors1Click(Menu::N7colors1);
        int opened = 0;
        // Each call covers one opening of the dialog and must come before the action or key that
        // opens it.
        const auto readAndClose = [&] {
            QTimer::singleShot(0, form.get(), [&] {
                auto *dialog = qobject_cast<StatisticsForm *>(QApplication::activeModalWidget());
                // The cast gives null when no dialog or a different one is open, so opened counts
                // real statistics dialogs and nothing else.
                if (!dialog)
                    return;
                ++opened;
                QCOMPARE(dialog->windowTitle(), "Statistics");
                QCOMPARE(dialog->SizeChoice->currentText(), "10");
                QCOMPARE(dialog->findChild<QLabel *>("Played")->text(), "Games played: 2");
                QCOMPARE(dialog->findChild<QLabel *>("BestTime")->text(), "Best time of a win: 00:30");
                auto *two = dialog->findChild<StatisticsBar *>("Bar2");
                auto *four = dialog->findChild<StatisticsBar *>("Bar4");
                // The win in 2 rows was recorded second, so its bar is the one marked as the last
                // game.
                QCOMPARE(two->accessibleName(), "Won in 2 rows: 1 game, the last game");
                // Each of the two bars stands for one win, so they must be equally long.
                QCOMPARE(two->barLength(), four->barLength());
                QVERIFY(form->game().phase() == game::Phase::Paused);
                dialog->close();
            });
        };
        readAndClose();
        action("Statistics1")->trigger();
        QCOMPARE(opened, 1);
        QVERIFY(form->game().phase() != game::Phase::Paused);

        // The dialog held the focus until it closed; the window is made active again so that the
        // shortcut reaches it.
        QApplication::setActiveWindow(form.get());
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        readAndClose();
        QTest::keyClick(form.get(), Qt::Key_H, Qt::ControlModifier);
        QCOMPARE(opened, 2);

        form->game().Pause1Click();
        QVERIFY(!action("Statistics1")->isEnabled());
        QApplication::setActiveWindow(form.get());
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        // Set up although no dialog should appear: if one did, it would be counted and closed, and
        // the final count would be 3 instead of 2.
        readAndClose();
        QTest::keyClick(form.get(), Qt::Key_H, Qt::ControlModifier);
        action("Statistics1")->trigger();
        // Lets the pending zero timer run while the locals it refers to still exist.
        QCoreApplication::processEvents();
        QCOMPARE(opened, 2);
    }

    // Guards that leaving the program mid-game counts the game as given up,
    // and that an exit declined leaves it running and uncounted.
    void quittingMidGameCountsAsGivenUp()
    {
        form->game().N5colors1Click(Menu::N121);
        prompter.answers = {false};
        QVERIFY(!form->close());
        QCOMPARE(store.value("Statistics/Played12"), "<none>");
        prompter.answers = {true};
        QVERIFY(form->close());
        // The accepted exit adds one to both the games played and the games given up for the
        // palette of 12.
        QCOMPARE(store.value("Statistics/Played12"), "1");
        QCOMPARE(store.value("Statistics/GaveUp12"), "1");
    }

    void aboutWithNoGameLeavesTheClockStopped()
    {
        QTimer::singleShot(0, form.get(), [] {
            if (QWidget *dialog = QApplication::activeModalWidget())
                dialog->close();
        });
        action("About2")->trigger();
        // With no game to resume, closing the dialog must not leave the pause item enabled or
        // checked, nor set the clock going.
        QVERIFY(!action("Pause1")->isEnabled());
        QVERIFY(!action("Pause1")->isChecked());
        QCOMPARE(form->game().ClockState(), game::ClockState::Stopped);
    }

    void messageBoxesKeepTheCoverMoving()
    {
        // The loss message comes up while the cover is still open at full
        // height; real timers must keep it opening underneath.
        form->game().N5colors1Click(Menu::N6colors1);
        waitForClosedCover();
        // A value no cover can have, so the comparison with 25 below also fails if the message
        // never came up.
        int heightWhenBoxOpened = -1;
        prompter.whileOpen = [&] {
            heightWhenBoxOpened = form->Cover->height();
            // The retrying check runs the event loop while the message is open, which gives the
            // cover's timer the chance to tick; the cover must lose height before the box goes
            // away.
            QTRY_VERIFY(form->Cover->height() < heightWhenBoxOpened);
        };
        action("Giveup1")->trigger();
        QCOMPARE(heightWhenBoxOpened, 25);
        QCOMPARE(
            prompter.boxes, QStringList{"Oh! You Have not Got all the Right Colors in the Right Places"});
    }
};

// Supplies main with a QApplication and runs the private slots in order. The class is declared in
// a .cpp file, so its moc output has to be included after it for Q_OBJECT to link.
QTEST_MAIN(TForm1Test)
#include "tst_tform1.moc"
