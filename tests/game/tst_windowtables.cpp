// The tables every front end builds its window from: the main menu and the
// steps of the window's rolls.

#include "game/controlslots.h"
#include "game/menubar.h"
#include "game/rolls.h"
#include "tests/support/boardplaces.h"

#include <QTest>

#include <algorithm>
#include <set>
#include <vector>

class WindowTablesTest : public QObject
{
    Q_OBJECT

private slots:
    // Each control of the board has a slot of its own: a front end that
    // stores a window per control finds every one again, and no two share.
    void everyControlHasASlotOfItsOwn()
    {
        const std::vector<game::Control> controls = boardplaces::everyControl();
        game::ControlSlots<int> table;
        for (std::size_t i = 0; i < controls.size(); ++i)
            table[controls[i]] = int(i) + 1;
        const game::ControlSlots<int> &read = table;
        for (std::size_t i = 0; i < controls.size(); ++i)
            QVERIFY2(read[controls[i]] == int(i) + 1, game::ControlName(controls[i]).c_str());
    }

    // Every item is in the menu once, under the menu it belongs to, and no
    // two entries share a shortcut (a front end would bind only one).
    void menuHoldsEveryItemOnceUnderItsMenu()
    {
        std::set<game::Menu> seen;
        std::set<std::string> shortcuts;
        game::Menu top = game::Menu::Game1;
        // The depth of the submenu the next entry may go into.
        int openDepth = -1;
        for (const game::MenuEntry &entry : game::MainMenu()) {
            QVERIFY2(entry.depth <= openDepth + 1, "an entry deeper than any open submenu");
            openDepth = entry.submenu ? entry.depth : std::min(openDepth, entry.depth - 1);
            if (!entry.item) {
                QVERIFY(entry.separatorName);
                QVERIFY(entry.depth > 0);
                continue;
            }
            QVERIFY2(seen.insert(*entry.item).second, game::MenuName(*entry.item).c_str());
            if (entry.depth == 0)
                top = *entry.item;
            const std::string text = game::ShortcutText(entry.shortcut);
            if (!text.empty())
                QVERIFY2(shortcuts.insert(text).second, text.c_str());
            // A difficulty item sits in the Difficulty submenu of Game.
            if (game::MenuTag(*entry.item) != 0) {
                QCOMPARE(entry.depth, 2);
                QCOMPARE(top, game::Menu::Game1);
                QVERIFY(entry.checkable);
            }
        }
        QCOMPARE(int(seen.size()), game::MenuCount);
        QCOMPARE(int(shortcuts.size()), 10);
    }

    void shortcutTexts_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("ctrl");
        QTest::addColumn<bool>("shift");
        QTest::addColumn<QString>("text");
        QTest::newRow("none") << int(game::Key::None) << true << false << "";
        QTest::newRow("plain function key") << int(game::Key::F10) << false << false << "F10";
        QTest::newRow("control letter") << int(game::Key::G) << true << false << "Ctrl+G";
        QTest::newRow("shift delete") << int(game::Key::Delete) << false << true << "Shift+Del";
    }

    void shortcutTexts()
    {
        QFETCH(int, key);
        QFETCH(bool, ctrl);
        QFETCH(bool, shift);
        QFETCH(QString, text);
        QCOMPARE(QString::fromStdString(game::ShortcutText({game::Key(key), ctrl, shift})), text);
    }

    void rollStepCountsAndHeights()
    {
        const std::vector<int> down = game::rollDownHeights(385);
        QCOMPARE(down.size(), std::size_t(100));
        QCOMPARE(down.front(), 3);
        QCOMPARE(down[49], 192);
        QCOMPARE(down.back(), 385);
        const std::vector<int> up = game::rollUpHeights(385);
        QCOMPARE(up.size(), std::size_t(101));
        QCOMPARE(up.front(), 385);
        QCOMPARE(up[1], 381);
        QCOMPARE(up.back(), 0);
    }
};

QTEST_GUILESS_MAIN(WindowTablesTest)
#include "tst_windowtables.moc"
