#include "app/focusframes.h"
#include "app/panel.h"
#include "game/boardgeometry.h"
#include "game/symbols.h"
#include "tests/support/darkpalette.h"
#include "tests/support/windowfixture.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <array>
#include <vector>

using game::CodeCell;
using game::GuessCell;
using game::Menu;
using game::PaletteCell;

namespace {

int greyOf(game::ColorValue v)
{
    return qGray(
        static_cast<int>(v & 0xFF), static_cast<int>((v >> 8) & 0xFF), static_cast<int>((v >> 16) & 0xFF));
}

} // namespace

// The two cues the board adds for players without a mouse or without full
// colour vision, as they look on screen (the suite runs at 1x and at 2x):
// the frame round the cell the keys act on, and the colours' symbols.
class BoardCuesTest : public QObject, private WindowFixture
{
    Q_OBJECT

    QPalette appPalette;

    qreal ratio() const { return form->devicePixelRatioF(); }
    QWidget *board() const { return form->centralWidget(); }

    // The board as it is on screen, at the screen's own pixels.
    QImage boardImage() const { return board()->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    // The part of a board image that holds this logical rectangle.
    QImage part(const QImage &image, const QRect &logical) const
    {
        const QRect device(qRound(logical.x() * ratio()),
            qRound(logical.y() * ratio()),
            qRound(logical.width() * ratio()),
            qRound(logical.height() * ratio()));
        return image.copy(device);
    }
    QColor at(const QImage &image, QPointF logical) const
    {
        return image.pixelColor(int(logical.x() * ratio()), int(logical.y() * ratio()));
    }

    void key(Qt::Key k) { QTest::keyClick(form->windowHandle(), k); }

    void startGame(Menu level = Menu::N6colors1)
    {
        form->menuItem(level)->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(!form->Hider->isActive(), 5000);
    }

    // Which pixels of a cell's grab are the symbol's ink, told apart in
    // greyscale from its outline and from the colour beneath.
    std::vector<bool> inkMask(const QImage &cellImage, game::ColorValue colour) const
    {
        const game::SymbolColours colours = game::SymbolColoursOn(colour);
        const int ink = greyOf(colours.ink);
        const int outline = greyOf(colours.outline);
        const int ground = greyOf(colour);
        const QImage grey = cellImage.convertToFormat(QImage::Format_Grayscale8);
        std::vector<bool> mask;
        // Inside the widest bevel only.
        const int margin = qRound(3 * ratio());
        for (int y = margin; y < grey.height() - margin; ++y) {
            for (int x = margin; x < grey.width() - margin; ++x) {
                const int g = qGray(grey.pixel(x, y));
                mask.push_back(
                    std::abs(g - ink) < std::abs(g - ground) && std::abs(g - ink) < std::abs(g - outline));
            }
        }
        return mask;
    }

private slots:
    void initTestCase() { appPalette = QApplication::palette(); }
    void init()
    {
        openWindow();
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
    }
    void cleanup()
    {
        closeWindow();
        QApplication::setPalette(appPalette);
    }

    void focusFrame_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light theme") << false;
        QTest::newRow("dark theme") << true;
    }

    // The frame lies in the gap round the cell in the theme's text colour,
    // and leaves every pixel of the cell, colour and bevel, as it was.
    void focusFrame()
    {
        QFETCH(bool, dark);
        if (dark)
            QApplication::setPalette(darkPalette());
        startGame();
        form->game().ColorPanel1StartDrag(3);
        form->game().a1Click(GuessCell(1, 2));
        form->game().a1Click(GuessCell(1, 1));
        const QRect a2 = form->control(GuessCell(1, 2))->geometry();
        const QImage before = boardImage();
        QVERIFY(form->findChild<FocusFrames *>()->cells().isEmpty()); // the mouse alone shows no frame

        key(Qt::Key_Right);
        QVERIFY(form->game().isFramed(GuessCell(1, 2)));
        const QImage after = boardImage();
        QCOMPARE(part(after, a2), part(before, a2));

        const QColor ink = board()->palette().color(QPalette::WindowText);
        const QColor ground = board()->palette().color(QPalette::Window);
        QVERIFY(qAbs(qGray(ink.rgb()) - qGray(ground.rgb())) >= 128);
        const QRectF ring = QRectF(FocusFrames::frameRect(a2));
        // Both pixels of each side of the ring, at the middle of the side.
        for (const double d : {0.5, 1.5}) {
            QCOMPARE(at(after, {ring.center().x(), ring.top() + d}), ink);
            QCOMPARE(at(after, {ring.center().x(), ring.bottom() - d}), ink);
            QCOMPARE(at(after, {ring.left() + d, ring.center().y()}), ink);
            QCOMPARE(at(after, {ring.right() - d, ring.center().y()}), ink);
        }
        // One pixel of the board's ground between the frame and the cell.
        QCOMPARE(
            at(after, {ring.center().x(), a2.top() - 0.5}), at(before, {ring.center().x(), a2.top() - 0.5}));
        QVERIFY(at(after, {ring.center().x(), a2.top() - 0.5}) != ink);

        // The frame moves on with the focus and leaves the old cell as it was.
        key(Qt::Key_Right);
        QCOMPARE(part(boardImage(), FocusFrames::frameRect(a2)), part(before, FocusFrames::frameRect(a2)));

        // The picked palette cell is framed the same way, over the palette's box.
        const QRect palette3 = form->control(PaletteCell(3))->geometry();
        const QRectF pick = QRectF(FocusFrames::frameRect(palette3));
        const QImage picked = boardImage();
        QCOMPARE(at(picked, {pick.right() - 0.5, pick.center().y()}), ink);
        QCOMPARE(at(picked, {pick.left() + 0.5, pick.center().y()}), ink);
        QCOMPARE(part(picked, palette3), part(before, palette3));
    }

    void framesOnlyAfterABoardKey_data()
    {
        QTest::addColumn<QList<QKeyCombination>>("keys");
        QTest::newRow("F2") << QList<QKeyCombination>{Qt::Key_F2};
        QTest::newRow("F6, F2") << QList<QKeyCombination>{Qt::Key_F6, Qt::Key_F2};
        // Held with Shift, an arrow is left to the menu.
        QTest::newRow("F2, Shift+Left")
            << QList<QKeyCombination>{Qt::Key_F2, Qt::ShiftModifier | Qt::Key_Left};
    }

    // A mouse player who starts a game with a menu shortcut sees no frame;
    // the first board key brings it. The focus a listener follows is on the
    // cell the keys act on either way.
    void framesOnlyAfterABoardKey()
    {
        QFETCH(QList<QKeyCombination>, keys);
        for (const QKeyCombination k : keys)
            QTest::keyClick(form->windowHandle(), k.key(), k.keyboardModifiers());
        QTRY_VERIFY_WITH_TIMEOUT(form->game().isEnabled(GuessCell(1, 1)), 5000);
        const QRect a1 = form->control(GuessCell(1, 1))->geometry();
        const QColor ink = board()->palette().color(QPalette::WindowText);
        const QRectF ring = QRectF(FocusFrames::frameRect(a1));
        const auto inkedSides = [&](const QImage &image) {
            int inked = 0;
            for (const QPointF p : {QPointF(ring.center().x(), ring.top() + 0.5),
                     QPointF(ring.center().x(), ring.bottom() - 0.5),
                     QPointF(ring.left() + 0.5, ring.center().y()),
                     QPointF(ring.right() - 0.5, ring.center().y())})
                inked += at(image, p) == ink ? 1 : 0;
            return inked;
        };
        const auto focused = [&] {
            return bool(
                QAccessible::queryAccessibleInterface(form->control(GuessCell(1, 1)))->state().focused);
        };
        QVERIFY(form->findChild<FocusFrames *>()->cells().isEmpty());
        QCOMPARE(inkedSides(boardImage()), 0);
        QVERIFY(focused());

        // Left at the row's start keeps the keys on the first cell, now framed.
        key(Qt::Key_Left);
        QCOMPARE(form->findChild<FocusFrames *>()->cells(), QList<QRect>{a1});
        QCOMPARE(inkedSides(boardImage()), 4);
        QVERIFY(focused());
    }

    // Twelve symbols, each a shape of its own in greyscale: no two share
    // their ink on all but a few pixels. A disc and a square nine pixels
    // wide differ in their corners, about a tenth of their square; no pair
    // may differ in less than 8 % of it.
    void symbolsAreDistinctInGreyscale()
    {
        startGame(Menu::N121);
        form->menuItem(Menu::ShowSymbols1)->trigger();
        QVERIFY(form->game().isMenuChecked(Menu::ShowSymbols1));
        QWidget *cell = form->control(GuessCell(1, 1));
        std::array<std::vector<bool>, game::PaletteSize> masks;
        for (int i = 1; i <= game::PaletteSize; ++i) {
            const game::ColorValue colour = game::Palette[static_cast<std::size_t>(i - 1)];
            form->game().a1DragDrop(GuessCell(1, 1), i);
            QCOMPARE(static_cast<Panel *>(cell)->symbol(), i);
            const QImage image = cell->grab().toImage();
            masks[static_cast<std::size_t>(i - 1)] = inkMask(image, colour);
            const auto &mask = masks[static_cast<std::size_t>(i - 1)];
            const auto inked = std::count(mask.begin(), mask.end(), true);
            QVERIFY2(inked >= static_cast<long>(mask.size() / 10),
                qPrintable(QStringLiteral("symbol %1: %2 ink").arg(i).arg(inked)));
            // The symbol's edge stands out from the colour beneath in grey.
            const game::SymbolColours colours = game::SymbolColoursOn(colour);
            const int ground = greyOf(colour);
            QVERIFY(
                std::max(std::abs(greyOf(colours.ink) - ground), std::abs(greyOf(colours.outline) - ground))
                >= 120);
        }
        // The square a symbol takes with its outline, in the screen's pixels.
        const game::SymbolPlace place = game::SymbolPlaceIn(cell->width(), cell->height());
        const double square = (place.side + 2 * place.outline) * ratio();
        const auto least = static_cast<std::size_t>(0.08 * square * square);
        std::size_t fewest = masks[0].size();
        for (std::size_t a = 0; a < masks.size(); ++a) {
            for (std::size_t b = a + 1; b < masks.size(); ++b) {
                std::size_t differ = 0;
                for (std::size_t p = 0; p < masks[a].size(); ++p)
                    differ += masks[a][p] != masks[b][p] ? 1 : 0;
                fewest = std::min(fewest, differ);
                QVERIFY2(differ >= least,
                    qPrintable(QStringLiteral("symbols %1 and %2 differ in %3 pixels, fewer than %4")
                                   .arg(a + 1)
                                   .arg(b + 1)
                                   .arg(differ)
                                   .arg(least)));
            }
        }
        qInfo("ratio %g: the closest two symbols differ in %zu pixels of a %g-pixel square",
            ratio(),
            fewest,
            square * square);
    }

    // The cover hides the secret, and a covered code cell draws no symbol
    // even beneath it; once the cover is off, the secret shows its symbols.
    void noSymbolOnACoveredCodeCell()
    {
        form->menuItem(Menu::ShowSymbols1)->trigger();
        startGame();
        for (int c = 1; c <= 5; ++c) {
            auto *code = static_cast<Panel *>(form->control(CodeCell(c)));
            QCOMPARE(code->symbol(), 0);
            const game::ColorValue colour = form->game().color(CodeCell(c));
            const auto mask = inkMask(code->grab().toImage(), colour);
            QCOMPARE(std::count(mask.begin(), mask.end(), true), 0);
        }
        form->menuItem(Menu::Giveup1)->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(!form->Shower->isActive(), 5000);
        for (int c = 1; c <= 5; ++c) {
            auto *code = static_cast<Panel *>(form->control(CodeCell(c)));
            const game::ColorValue colour = form->game().color(CodeCell(c));
            QCOMPARE(code->symbol(), game::SymbolOf(colour));
            const auto mask = inkMask(part(boardImage(), code->geometry()), colour);
            QVERIFY(std::count(mask.begin(), mask.end(), true) > 0);
        }
    }
};

QTEST_MAIN(BoardCuesTest)
#include "tst_boardcues.moc"
