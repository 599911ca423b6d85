#include "about/tactivebutton.h"
#include "about/urlopener.h"
#include "app/panel.h"
#include "app/tform1.h"
#include "game/boardnames.h"
#include "game/controlboxes.h"
#include "tests/support/announcementtable.h"
#include "tests/support/windowfixture.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <memory>

using game::Control;
using game::Menu;

// The board as assistive technology sees it: roles, names read from the game,
// the press actions a whole game can be played with, the row groups of the
// marks and the code cells that keep the secret. The events that tell a name
// has changed need a platform bridge, which the offscreen platform lacks: the
// AT-SPI test listens for them.
class BoardAccessibleTest : public QObject, private WindowFixture
{
    Q_OBJECT

private:
    QAccessibleInterface *iface(Control c) const
    {
        return QAccessible::queryAccessibleInterface(form->control(c));
    }
    QString name(Control c) const { return iface(c)->text(QAccessible::Name); }
    void press(Control c) const
    {
        iface(c)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    }
    void pressMenu(Menu item) const { form->menuItem(item)->trigger(); }

    void startGameAndWaitForTheCover()
    {
        pressMenu(Menu::StartNewGame1);
        QTRY_VERIFY_WITH_TIMEOUT(!form->Hider->isActive(), 5000);
    }

    // Every name, description and value of the code cells, as a listener could reach them.
    QString codeCellTexts() const
    {
        QStringList texts;
        for (int c = 1; c <= game::ColumnCount; ++c) {
            for (QAccessible::Text t :
                {QAccessible::Name, QAccessible::Description, QAccessible::Value, QAccessible::Help})
                texts << iface(game::CodeCell(c))->text(t);
        }
        return texts.join('|');
    }

    // The names of the window's notifications, as a screen reader reads them.
    QStringList spokenLines() const
    {
        QStringList names;
        for (QObject *line : form->findChildren<QObject *>("SpokenLine", Qt::FindDirectChildrenOnly)) {
            QAccessibleInterface *notification = QAccessible::queryAccessibleInterface(line);
            if (notification && notification->role() == QAccessible::Notification
                && notification->parent()->object() == form.get())
                names << notification->text(QAccessible::Name);
        }
        return names;
    }

private slots:
    // Each window is built with accessibility off and then switched on, as
    // when a screen reader starts after the game: the whole board, with the
    // widgets the toolkit gave a plain interface while it was being built
    // (the row numbers and the clock have their text from birth), must
    // answer with its own interfaces from the first question on.
    void init()
    {
        QVERIFY(!QAccessible::isActive());
        openWindow();
        QAccessible::setActive(true);
    }
    void cleanup()
    {
        closeWindow();
        QAccessible::setActive(false);
    }

    // The guess cells can hold the keyboard's focus; the one the keys act
    // on holds it while the board has the focus, and only that one.
    void theCellTheKeysActOnIsTheFocusedOne()
    {
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        QVERIFY(iface(game::GuessCell(1, 1))->state().focusable);
        QVERIFY(!iface(game::PaletteCell(1))->state().focusable);
        QVERIFY(!iface(game::Move)->state().focusable);
        startGameAndWaitForTheCover();
        // Focused before any key, though not framed until one is used.
        QVERIFY(iface(game::GuessCell(1, 1))->state().focused);
        QVERIFY(!form->game().isFramed(game::GuessCell(1, 1)));
        QTest::keyClick(form->windowHandle(), Qt::Key_Right);
        for (int c = 1; c <= 5; ++c)
            QCOMPARE(bool(iface(game::GuessCell(1, c))->state().focused), c == 2);
        QTest::keyClick(form->windowHandle(), '5');
        QCOMPARE(name(game::GuessCell(1, 2)), "Row 1, cell 2: green");
        QVERIFY(iface(game::GuessCell(1, 3))->state().focused);
        form->menuItem(Menu::Pause1)->trigger();
        for (int c = 1; c <= 5; ++c)
            QVERIFY(!iface(game::GuessCell(1, c))->state().focused);

        // The layer that draws the frames is no object of its own to a listener.
        QAccessibleInterface *client = QAccessible::queryAccessibleInterface(form->centralWidget());
        for (int i = 0; i < client->childCount(); ++i)
            QVERIFY(client->child(i)->object()->objectName() != "FocusFrames");
        const QRect cell = form->control(game::GuessCell(1, 1))->geometry();
        const QPoint gap = form->centralWidget()->mapToGlobal(cell.topLeft() - QPoint(2, 2));
        QAccessibleInterface *hit = client->childAt(gap.x(), gap.y());
        QVERIFY(!hit || hit->object()->objectName() != "FocusFrames");
    }

    void controlsHaveRolesAndNames_data()
    {
        QTest::addColumn<QString>("object");
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("pressable");
        const int button = QAccessible::Button;
        const int text = QAccessible::StaticText;
        // clang-format off
        QTest::newRow("guess cell") << "c2" << button << "Row 3, cell 2: empty" << true;
        QTest::newRow("code cell") << "cl4" << text << "Code cell 4: empty" << false;
        QTest::newRow("palette cell") << "ColorPanel10" << button << "Palette colour 10: dark orange" << true;
        QTest::newRow("mark cell") << "im72" << text << "Row 7, mark 2: empty" << false;
        QTest::newRow("row label") << "Label11" << text << "Row 11" << false;
        QTest::newRow("cover") << "Cover" << text << "Cover: open" << false;
        QTest::newRow("pointer") << "Pointer" << int(QAccessible::Graphic) << "Pointer at row 1" << false;
        QTest::newRow("submit") << "Move" << button << "Check row 1" << true;
        QTest::newRow("clock") << "Timecounter" << text << "Time 00:00" << false;
        QTest::newRow("status bar") << "Points" << int(QAccessible::StatusBar) << "Scores" << false;
        QTest::newRow("score panel") << "Points1" << text << "Score: none" << false;
        QTest::newRow("record panel") << "Points3" << text << "Record: none" << false;
        // clang-format on
    }

    void controlsHaveRolesAndNames()
    {
        QFETCH(QString, object);
        QFETCH(int, role);
        QFETCH(QString, name);
        QFETCH(bool, pressable);
        QObject *o = form->findChild<QObject *>(object);
        QVERIFY(o);
        QAccessibleInterface *i = QAccessible::queryAccessibleInterface(o);
        QVERIFY(i);
        QCOMPARE(int(i->role()), role);
        QCOMPARE(i->text(QAccessible::Name), name);
        QAccessibleActionInterface *actions = i->actionInterface();
        QCOMPARE(
            actions && actions->actionNames().contains(QAccessibleActionInterface::pressAction()), pressable);
    }

    void theTreeIsConsistentAndGroupsTheMarksByRow()
    {
        // Walk down from the window: every child knows its parent and its place.
        QAccessibleInterface *window = QAccessible::queryAccessibleInterface(form.get());
        QAccessibleInterface *client = QAccessible::queryAccessibleInterface(form->centralWidget());
        QCOMPARE(window->indexOfChild(client) >= 0, true);
        QCOMPARE(client->parent(), window);
        int groups = 0;
        for (int i = 0; i < client->childCount(); ++i) {
            QAccessibleInterface *child = client->child(i);
            QVERIFY(child);
            QCOMPARE(child->parent(), client);
            QCOMPARE(client->indexOfChild(child), i);
            if (child->role() != QAccessible::Grouping)
                continue;
            ++groups;
            QCOMPARE(child->childCount(), 5);
            for (int m = 0; m < 5; ++m) {
                QAccessibleInterface *mark = child->child(m);
                QCOMPARE(mark->parent(), child);
                QCOMPARE(child->indexOfChild(mark), m);
                QVERIFY(child->rect().contains(mark->rect()));
            }
        }
        QCOMPARE(groups, 12);
        // A mark cell is reached through its row, not straight from the client.
        QAccessibleInterface *im35 = iface(game::FeedbackCell(3, 5));
        QCOMPARE(client->indexOfChild(im35), -1);
        QCOMPARE(im35->parent()->text(QAccessible::Name), "Row 3 marks: not checked");
        QCOMPARE(im35->parent()->parent(), client);
        // Hit testing finds the mark through its group.
        const QPoint centre = im35->rect().center();
        QCOMPARE(client->childAt(centre.x(), centre.y()), im35->parent());
        QCOMPARE(im35->parent()->childAt(centre.x(), centre.y()), im35);
        // Each row's group lies where the core's table puts the row's marks.
        for (int r = 1; r <= game::RowCount; ++r) {
            const game::layout::Box b = game::layout::MarksRowBox(r);
            QCOMPARE(iface(game::FeedbackCell(r, 1))->parent()->rect(),
                QRect(form->centralWidget()->mapToGlobal(QPoint(b.left, b.top)), QSize(b.width, b.height)));
        }
    }

    // The guess cells stand in the rows, the one child of the clock bar: a
    // tool bar described by the clock and with no name, which a screen reader
    // reads when asked where the focus is, and passes over as the focus moves.
    void theGuessCellsStandInTheClockBar()
    {
        QAccessibleInterface *client = QAccessible::queryAccessibleInterface(form->centralWidget());
        QAccessibleInterface *bar = nullptr;
        for (int i = 0; i < client->childCount(); ++i) {
            if (client->child(i)->role() == QAccessible::ToolBar) {
                QVERIFY2(!bar, "one tool bar");
                bar = client->child(i);
            }
        }
        QVERIFY(bar);
        QCOMPARE(bar->text(QAccessible::Name), "");
        QCOMPARE(bar->text(QAccessible::Description), "Time 00:00");
        QCOMPARE(bar->childCount(), 1);
        QAccessibleInterface *rows = bar->child(0);
        QCOMPARE(rows->parent(), bar);
        QCOMPARE(bar->indexOfChild(rows), 0);
        QCOMPARE(rows->role(), QAccessible::Client);
        QCOMPARE(rows->text(QAccessible::Name), "");
        QCOMPARE(rows->text(QAccessible::Description), "");
        QCOMPARE(rows->childCount(), game::RowCount * game::ColumnCount);
        for (int r = 1; r <= game::RowCount; ++r) {
            for (int c = 1; c <= game::ColumnCount; ++c) {
                QAccessibleInterface *cell = iface(game::GuessCell(r, c));
                QCOMPARE(cell->parent(), rows);
                QCOMPARE(rows->child(rows->indexOfChild(cell)), cell);
                QCOMPARE(client->indexOfChild(cell), -1);
                QVERIFY(rows->rect().contains(cell->rect()));
            }
        }
        QCOMPARE(bar->rect(), rows->rect());
        // Hit testing reaches a cell through the bar and the rows.
        QAccessibleInterface *c43 = iface(game::GuessCell(4, 3));
        const QPoint centre = c43->rect().center();
        QCOMPARE(client->childAt(centre.x(), centre.y()), bar);
        QCOMPARE(bar->childAt(centre.x(), centre.y()), rows);
        QCOMPARE(rows->childAt(centre.x(), centre.y()), c43);

        // The focused cell's description says the pick only; the time is the
        // bar's description, and no name ticks with it.
        startGameAndWaitForTheCover();
        form->TimerTimer();
        time.local += 75'000;
        form->TimerTimer();
        QCOMPARE(bar->text(QAccessible::Description), "Time 01:15");
        QCOMPARE(bar->text(QAccessible::Name), "");
        QCOMPARE(rows->text(QAccessible::Name), "");
        QCOMPARE(iface(*form->game().focusCell())->text(QAccessible::Description), "Nothing picked");
    }

    void aWholeGameThroughPressActions()
    {
        startGameAndWaitForTheCover();
        QCOMPARE(name(game::Cover), "Cover: closed");
        const game::Row secret = form->game().secret();

        // Before any pick a click paints colour 0.
        press(game::GuessCell(1, 1));
        QCOMPARE(name(game::GuessCell(1, 1)), "Row 1, cell 1: black");

        press(game::PaletteCell(3));
        QCOMPARE(name(game::PaletteCell(3)), "Palette colour 3: blue, picked");
        QCOMPARE(name(game::PaletteCell(2)), "Palette colour 2: violet");
        for (int c = 1; c <= 5; ++c)
            press(game::GuessCell(1, c));
        for (int c = 1; c <= 5; ++c)
            QCOMPARE(name(game::GuessCell(1, c)), QStringLiteral("Row 1, cell %1: blue").arg(c));
        // A cell of another row is disabled and takes nothing.
        press(game::GuessCell(2, 1));
        QCOMPARE(name(game::GuessCell(2, 1)), "Row 2, cell 1: empty");
        QVERIFY(iface(game::GuessCell(2, 1))->state().disabled);

        press(game::Move);
        const int blues = static_cast<int>(std::count(secret.begin(), secret.end(), game::Palette[2]));
        const QAccessibleInterface *marks = iface(game::FeedbackCell(1, 1))->parent();
        if (blues == 5) {
            QTRY_VERIFY(!form->game().isMenuEnabled(Menu::Giveup1));
        } else {
            QTRY_COMPARE(form->game().CurrentRow(), 2);
            QCOMPARE(name(game::Move), "Check row 2");
            QCOMPARE(name(game::Pointer), "Pointer at row 2");
        }
        QCOMPARE(marks->text(QAccessible::Name),
            blues ? QStringLiteral("Row 1 marks: %1 black").arg(blues) : QStringLiteral("Row 1 marks: none"));
        QCOMPARE(name(game::FeedbackCell(1, 1)), blues ? "Row 1, mark 1: black" : "Row 1, mark 1: empty");

        if (blues < 5)
            pressMenu(Menu::Giveup1);
        for (int c = 1; c <= 5; ++c) {
            QCOMPARE(name(game::CodeCell(c)),
                QStringLiteral("Code cell %1: %2")
                    .arg(c)
                    .arg(QString::fromStdString(game::colorWord(secret[c - 1]))));
        }
        // Once the game is over nothing on the board takes a press.
        const game::ColorValue picked = form->game().SelectedColor();
        press(game::PaletteCell(5));
        QCOMPARE(form->game().SelectedColor(), picked);
        press(game::GuessCell(2, 1));
        QCOMPARE(name(game::GuessCell(2, 1)), "Row 2, cell 1: empty");
    }

    // The one announcement table, as the events the window raises for the
    // board's widgets (taken as they are raised: the offscreen platform has
    // no bridge to carry them). A palette cell is pressed as assistive
    // technology presses it, which picks as a click does (the drag a real
    // press starts needs a window system).
    void announcementTable()
    {
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        form->Hider->blockSignals(true);
        form->Timer->blockSignals(true);
        pressMenu(Menu::StartNewGame1);
        QTRY_VERIFY(form->game().phase() == game::Phase::CoverClosing);
        // The focus the board was told as it got the keyboard comes before the table.
        QCoreApplication::processEvents();
        // The events as the window raises them, in the table's words.
        std::vector<std::string> toldEvents;
        form->setAnnouncementObserver([&](const QObject *o, QAccessible::Event type) {
            const std::optional<Control> c = form->board().controlOf(o);
            const std::optional<int> row = form->board().marksRowOf(o);
            if (o == form->board().clockBar() && type == QAccessible::DescriptionChanged)
                toldEvents.push_back(announcements::clockBarChanged());
            else if (o == form->board().clockBar() || o == form->board().rows())
                toldEvents.push_back(
                    "event " + std::to_string(int(type)) + " of a group with nothing to change");
            else if (type == QAccessible::NameChanged && c)
                toldEvents.push_back(announcements::nameChanged(*c));
            else if (type == QAccessible::NameChanged && row)
                toldEvents.push_back(announcements::marksChanged(*row));
            else if (type == QAccessible::DescriptionChanged && c)
                toldEvents.push_back(announcements::descriptionChanged(*c));
            else if (type == QAccessible::Focus && c)
                toldEvents.push_back(announcements::focusMoved(*c));
        });
        using announcements::Input;
        for (const announcements::Step &step : announcements::steps()) {
            toldEvents.clear();
            switch (step.input) {
            case Input::CoverCloses:
                while (form->Hider->isActive())
                    form->HiderTimer();
                break;
            case Input::ClockTick:
                form->TimerTimer();
                time.local += 1000;
                form->TimerTimer();
                break;
            case Input::Key:
                switch (step.key.kind) {
                case game::BoardKeyKind::Left:
                    QTest::keyClick(form->windowHandle(), Qt::Key_Left);
                    break;
                case game::BoardKeyKind::Right:
                    QTest::keyClick(form->windowHandle(), Qt::Key_Right);
                    break;
                case game::BoardKeyKind::Up:
                    QTest::keyClick(form->windowHandle(), Qt::Key_Up);
                    break;
                case game::BoardKeyKind::Down:
                    QTest::keyClick(form->windowHandle(), Qt::Key_Down);
                    break;
                case game::BoardKeyKind::Select:
                    QTest::keyClick(form->windowHandle(), Qt::Key_Space);
                    break;
                case game::BoardKeyKind::Submit:
                    QTest::keyClick(form->windowHandle(), Qt::Key_Return);
                    break;
                case game::BoardKeyKind::PickColour:
                    QTest::keyClick(form->windowHandle(), announcements::colourKey(step.key.colour));
                    break;
                }
                break;
            case Input::ClickPalette:
                press(step.target);
                break;
            case Input::ClickCell:
                QTest::mouseClick(form->control(step.target), Qt::LeftButton);
                break;
            }
            const std::string told = announcements::joined(announcements::told(toldEvents));
            const std::string expected = announcements::joined(announcements::expected(step, form->game()));
            QVERIFY2(told == expected, (step.name + (": got " + told) + ", expected " + expected).c_str());
        }
    }

    void announcementsTellWhatChangedAndNothingOfTheSecret()
    {
        QStringList told;
        form->setAnnouncementObserver([&](const QObject *o, QAccessible::Event type) {
            if (type == QAccessible::NameChanged)
                told << o->objectName();
        });
        const auto count = [&](const QString &name) { return int(told.count(name)); };
        const auto eachCodeCell = [&](int times) {
            for (int c = 1; c <= 5; ++c) {
                if (count(QStringLiteral("cl%1").arg(c)) != times)
                    return false;
            }
            return true;
        };
        form->Hider->blockSignals(true);
        form->Shower->blockSignals(true);

        // The code cells are told once, as they fall silent; then nothing of
        // the flicker or the secret. The cover is told as it starts closing and once closed.
        pressMenu(Menu::StartNewGame1);
        QVERIFY2(eachCodeCell(1), qPrintable(told.join(' ')));
        while (form->Hider->isActive()) {
            ++time.utc;
            form->HiderTimer();
        }
        QVERIFY2(eachCodeCell(1), qPrintable(told.join(' ')));
        QCOMPARE(count("Cover"), 2);

        // A pick changes the names of the palette cells picked before and now.
        told.clear();
        press(game::PaletteCell(3));
        for (int i = 1; i <= 12; ++i)
            QCOMPARE(count(QStringLiteral("ColorPanel%1").arg(i)), i == 3 ? 1 : 0);
        told.clear();
        press(game::PaletteCell(5));
        for (int i = 1; i <= 12; ++i)
            QCOMPARE(count(QStringLiteral("ColorPanel%1").arg(i)), i == 3 || i == 5 ? 1 : 0);
        press(game::GuessCell(1, 2));
        QCOMPARE(count("a2"), 1);
        QCOMPARE(count("Marks1"), 0);

        // Given up: the code cells speak again, and the cover opens.
        told.clear();
        pressMenu(Menu::Giveup1);
        QVERIFY2(eachCodeCell(1), qPrintable(told.join(' ')));
        QCOMPARE(count("Cover"), 1);
        while (form->Shower->isActive())
            form->ShowerTimer();
        QCOMPARE(count("Cover"), 2);
        QCOMPARE(name(game::Cover), "Cover: open");
    }

    // The lines the game gives a screen reader (a painted cell, a row's
    // result, the end) are notifications of the window: each one an object
    // of its own whose name is the line, so that several told in one step
    // are all still there to read a moment later, as a screen reader reads
    // them. (The event that shows them needs the platform's bridge: the
    // Orca test hears them.)
    void linesToSpeakAreNotificationsOfTheirOwn()
    {
        startGameAndWaitForTheCover();
        const game::Row secret = form->game().secret();
        press(game::PaletteCell(3));
        press(game::GuessCell(1, 2));
        QVERIFY(spokenLines().contains("Row 1, cell 2: blue"));
        pressMenu(Menu::Giveup1);
        QStringList words;
        for (const game::ColorValue colour : secret)
            words << QString::fromStdString(game::colorWord(colour));
        const QStringList lines = spokenLines();
        QVERIFY2(lines.contains("Score: 0, last score: 0, record: 0"), qPrintable(lines.join('|')));
        QVERIFY2(lines.contains("Secret: " + words.join(", ")), qPrintable(lines.join('|')));
    }

    void codeCellsKeepTheSecretWhileTheGameRuns()
    {
        // Dropped colours before the first game are the player's own and may be read.
        form->game().a1DragDrop(game::CodeCell(2), 5);
        QCOMPARE(name(game::CodeCell(2)), "Code cell 2: green");

        // Tick by tick through the flicker to the secret: never a colour word.
        form->Hider->blockSignals(true);
        pressMenu(Menu::StartNewGame1);
        QCOMPARE(name(game::Cover), "Cover: closing");
        while (form->Hider->isActive()) {
            form->HiderTimer();
            const QString texts = codeCellTexts();
            QCOMPARE(texts.count("hidden"), 5);
            for (int i = 1; i <= game::PaletteSize; ++i)
                QVERIFY2(!texts.contains(QString::fromStdString(game::colorWord(game::Palette[i - 1]))),
                    qPrintable(texts));
            QVERIFY(!texts.contains("empty") && !texts.contains("black"));
        }
        QCOMPARE(name(game::CodeCell(1)), "Code cell 1: hidden");
        QVERIFY(form->game().coverClosed());
        // Paused, the game still runs.
        pressMenu(Menu::Pause1);
        QCOMPARE(name(game::CodeCell(3)), "Code cell 3: hidden");
        pressMenu(Menu::Pause1);

        pressMenu(Menu::Giveup1);
        for (int c = 1; c <= 5; ++c)
            QVERIFY(!name(game::CodeCell(c)).endsWith("hidden"));
        QCOMPARE(name(game::Cover), "Cover: opening");
        QTRY_COMPARE(name(game::Cover), "Cover: open");
    }

    void aPressWaitsForAnOpenModalBox()
    {
        startGameAndWaitForTheCover();
        bool pressedUnderTheBox = true;
        QTimer::singleShot(0, this, [&] {
            QWidget *box = QApplication::activeModalWidget();
            QVERIFY(box);
            press(game::PaletteCell(6));
            pressedUnderTheBox = form->game().SelectedColor() == game::Palette[5];
            box->close();
        });
        QDialog box(form.get());
        box.setModal(true);
        box.exec();
        QVERIFY(!pressedUnderTheBox);
        press(game::PaletteCell(6));
        QCOMPARE(form->game().SelectedColor(), game::Palette[5]);
    }

    void hoverButtonIsAButtonThatClicks()
    {
        TActiveButton button;
        button.setCaption(QStringLiteral("Vist my page in the web"));
        int clicks = 0;
        button.setOnClick([&clicks] { ++clicks; });
        QAccessibleInterface *i = QAccessible::queryAccessibleInterface(&button);
        QCOMPARE(i->role(), QAccessible::Button);
        QCOMPARE(i->text(QAccessible::Name), "Vist my page in the web");
        button.setCaption(QStringLiteral("Check an update"));
        QCOMPARE(i->text(QAccessible::Name), "Check an update");
        QVERIFY(i->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
        i->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QTRY_COMPARE(clicks, 1);
        button.setEnabled(false);
        i->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCoreApplication::processEvents();
        QCOMPARE(clicks, 1);
    }
};

QTEST_MAIN(BoardAccessibleTest)
#include "tst_boardaccessible.moc"
