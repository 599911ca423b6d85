#include "game/boardgeometry.h"
#include "game/game.h"
#include "game/symbols.h"
#include "tests/game/gamefixture.h"

#include <QTest>

#include <algorithm>
#include <cmath>

using game::CodeCell;
using game::GameTimer;
using game::GuessCell;
using game::Menu;
using game::PaletteCell;

namespace {

double luminance(game::ColorValue color)
{
    const auto channel = [](unsigned byte) {
        const double c = byte / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(color & 0xFF) + 0.7152 * channel((color >> 8) & 0xFF)
        + 0.0722 * channel((color >> 16) & 0xFF);
}

double contrast(game::ColorValue a, game::ColorValue b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace

class SymbolsTest : public QObject, private GameFixture
{
    Q_OBJECT

    void symbolsOn()
    {
        g->ShowSymbols1Click();
        QVERIFY(g->isMenuChecked(Menu::ShowSymbols1));
    }

private slots:
    void init() { reset(); }

    // Every symbol is a shape inside its unit square; the points of the
    // slender ones may reach a hair beyond it, into their outline's room.
    void shapesLieInTheirSquare()
    {
        for (int s = 1; s <= 12; ++s) {
            const auto &shape = game::SymbolShape(s);
            QVERIFY(!shape.empty());
            for (const game::SymbolPolygon &polygon : shape) {
                QVERIFY(polygon.size() >= 3);
                for (const game::SymbolPoint &p : polygon) {
                    QVERIFY2(p.x >= -0.03 && p.x <= 1.03 && p.y >= -0.03 && p.y <= 1.03,
                        qPrintable(QStringLiteral("symbol %1 at %2,%3").arg(s).arg(p.x).arg(p.y)));
                }
            }
        }
        QVERIFY(game::SymbolShape(0).empty());
        QVERIFY(game::SymbolShape(13).empty());
    }

    void onlyPaletteColoursHaveSymbols()
    {
        for (int i = 1; i <= 12; ++i)
            QCOMPARE(game::SymbolOf(game::Palette[static_cast<std::size_t>(i - 1)]), i);
        QCOMPARE(game::SymbolOf(game::EmptyColor), 0);
        QCOMPARE(game::SymbolOf(0), 0); // what a click paints before any pick
        QCOMPARE(game::SymbolOf(0x00FFFFFF), 0);
    }

    // Ink and outline are black and white, and the ink stands out from each
    // palette colour at least as far as readable text must.
    void inkStandsOutOnEveryPaletteColour()
    {
        for (const game::ColorValue background : game::Palette) {
            const game::SymbolColours colours = game::SymbolColoursOn(background);
            QVERIFY((colours.ink == 0 && colours.outline == 0xFFFFFF)
                || (colours.ink == 0xFFFFFF && colours.outline == 0));
            QVERIFY2(contrast(colours.ink, background) >= 4.5, qPrintable(QString::number(background, 16)));
            QVERIFY(contrast(colours.ink, background) >= contrast(colours.outline, background));
        }
    }

    void symbolsStayClearOfTheBevel_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        QTest::newRow("cell") << 26.0 << 17.0;
        QTest::newRow("the short palette cell") << 26.0 << 16.0;
        QTest::newRow("a larger cell") << 52.0 << 34.0;
    }

    void symbolsStayClearOfTheBevel()
    {
        QFETCH(double, width);
        QFETCH(double, height);
        const game::SymbolPlace place = game::SymbolPlaceIn(width, height);
        // The widest bevel, less a hair for rounding.
        constexpr double Bevel = 3 - 1e-9;
        QVERIFY(place.outline > 0);
        QVERIFY(place.side >= 8);
        QVERIFY(place.left - place.outline >= Bevel);
        QVERIFY(place.top - place.outline >= Bevel);
        QVERIFY(place.left + place.side + place.outline <= width - Bevel);
        QVERIFY(place.top + place.side + place.outline <= height - Bevel);
        // Centred.
        QCOMPARE(place.left + place.side / 2, width / 2);
        QCOMPARE(place.top + place.side / 2, height / 2);
    }

    // With "Show Symbols" off, as it starts, nothing of symbols reaches the view.
    void offByDefaultAndSilent()
    {
        QVERIFY(!g->isMenuChecked(Menu::ShowSymbols1));
        play(2, true);
        QVERIFY2(view.log.filter("symbol").isEmpty(), qPrintable(view.log.filter("symbol").join('\n')));
    }

    void cellsShowTheSymbolOfTheColourTheyHold()
    {
        startAndCloseCover();
        g->a1DragDrop(GuessCell(1, 1), 7);
        view.clear();
        symbolsOn();
        for (int i = 1; i <= 12; ++i)
            QCOMPARE(g->symbol(PaletteCell(i)), i);
        QVERIFY(view.log.contains("symbol ColorPanel12 12")); // hidden cells too, ready for a larger game
        QCOMPARE(g->symbol(GuessCell(1, 1)), 7);
        QCOMPARE(g->symbol(GuessCell(1, 2)), 0);

        g->ColorPanel1StartDrag(10); // out of play: the colour stays the last one picked
        g->ColorPanel1StartDrag(2);
        g->a1Click(GuessCell(1, 1));
        QCOMPARE(g->symbol(GuessCell(1, 1)), 2);
        QVERIFY(view.inOrder({"color a1 fd66f1", "symbol a1 2"}));

        // The black a click paints before any pick is no palette colour.
        reset();
        symbolsOn();
        g->StartNewGame();
        g->a1Click(GuessCell(1, 3));
        QCOMPARE(g->color(GuessCell(1, 3)), 0u);
        QCOMPARE(g->symbol(GuessCell(1, 3)), 0);

        // A new game empties the cells and their symbols; turning off clears every symbol.
        g->a1DragDrop(GuessCell(1, 4), 5);
        g->StartNewGame();
        QCOMPARE(g->symbol(GuessCell(1, 4)), 0);
        g->a1DragDrop(GuessCell(1, 4), 5);
        g->ShowSymbols1Click();
        QVERIFY(!g->isMenuChecked(Menu::ShowSymbols1));
        QCOMPARE(g->symbol(GuessCell(1, 4)), 0);
        QCOMPARE(g->symbol(PaletteCell(1)), 0);
    }

    // The cover hides the code cells, and the symbols with them: at no step
    // of a game does a covered code cell show one.
    void noSymbolOnACoveredCodeCell()
    {
        symbolsOn();
        // Before the first game the open cover leaves the code cells to take drops.
        g->a1DragDrop(CodeCell(2), 4);
        QCOMPARE(g->symbol(CodeCell(2)), 4);

        const auto checkCode = [this](const char *when) {
            const bool covered = game::layout::CoverTop + g->coverHeight() > game::layout::CodeCellTop;
            for (int c = 1; c <= 5; ++c) {
                const int expected = covered ? 0 : game::SymbolOf(g->color(CodeCell(c)));
                QVERIFY2(g->symbol(CodeCell(c)) == expected,
                    qPrintable(
                        QStringLiteral("%1, cover %2, cell %3").arg(when).arg(g->coverHeight()).arg(c)));
            }
        };
        g->StartNewGame();
        int coveredTicks = 0;
        while (g->isTimerRunning(GameTimer::Hider)) {
            g->HiderTimer();
            checkCode("closing");
            coveredTicks += g->symbol(CodeCell(1)) == 0 ? 1 : 0;
        }
        QVERIFY(coveredTicks >= 17);
        for (int c = 1; c <= 5; ++c)
            QCOMPARE(g->symbol(CodeCell(c)), 0);
        g->Pause1Click();
        checkCode("paused");
        g->Pause1Click();
        g->Giveup1Click();
        checkCode("given up");
        while (g->isTimerRunning(GameTimer::Shower)) {
            g->ShowerTimer();
            checkCode("opening");
        }
        // Opened: the secret shows its symbols.
        for (int c = 1; c <= 5; ++c) {
            QVERIFY(g->symbol(CodeCell(c)) != 0);
            QCOMPARE(g->symbol(CodeCell(c)), game::SymbolOf(g->color(CodeCell(c))));
        }
    }

    void storedChoice_data()
    {
        QTest::addColumn<QString>("stored"); // <none>: no value, <fail>: a value that cannot be read
        QTest::addColumn<bool>("on");
        QTest::newRow("missing: a store from before symbols") << "<none>" << false;
        QTest::newRow("1") << "1" << true;
        QTest::newRow("0") << "0" << false;
        QTest::newRow("hex 1") << "0x1" << true;
        QTest::newRow("2") << "2" << false;
        QTest::newRow("-1") << "-1" << false;
        QTest::newRow("letters") << "on" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("unreadable") << "<fail>" << false;
    }

    // Read with the store's rules; only 1 means on. The colour count reads
    // beside it as it always did, whatever the symbols value holds.
    void storedChoice()
    {
        QFETCH(QString, stored);
        QFETCH(bool, on);
        store.values["Options/Rangi"] = "10";
        if (stored == "<fail>")
            store.failReads.insert("Symbols");
        else if (stored != "<none>")
            store.values["Options/Symbols"] = stored.toStdString();
        g->Ini("read");
        QCOMPARE(g->isMenuChecked(Menu::ShowSymbols1), on);
        QCOMPARE(g->symbol(PaletteCell(1)), on ? 1 : 0);
        QCOMPARE(g->NumColors(), 10);
        QVERIFY(g->isMenuChecked(Menu::N7colors1));
        QCOMPARE(store.open, 0);
    }

    void choiceRoundTrip()
    {
        g->Ini("write");
        QCOMPARE(store.value("Options/Symbols"), "0");
        symbolsOn();
        g->Ini("write");
        QCOMPARE(store.value("Options/Symbols"), "1");
        QCOMPARE(store.value("Options/Rangi"), "8");

        // The next run reads it back.
        const auto values = store.values;
        reset();
        store.values = values;
        g->Ini("read");
        QVERIFY(g->isMenuChecked(Menu::ShowSymbols1));

        // A failed write before it leaves it unwritten, as any later value.
        store.values.clear();
        store.failWrites.insert("Rangi");
        g->Ini("write");
        QCOMPARE(store.value("Options/Symbols"), "<none>");
        QCOMPARE(store.value("Configuration/Version"), "1.03");
    }
};

QTEST_GUILESS_MAIN(SymbolsTest)
#include "tst_symbols.moc"
