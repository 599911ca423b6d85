/*
 * Checks the top-left corner centredPlace gives for a table of screen areas and frame sizes, from
 * plain fits to frames larger than their area. It works on bare integers, so no window or screen
 * is needed to run it.
 */
#include "game/placement.h"

#include <QTest>

// Where windows and plain boxes stand when they are centred on a screen.
class PlacementTest : public QObject
{
    Q_OBJECT

private slots:
    void centredFramesKeepTheirTopLeftOnTheArea_data()
    {
        QTest::addColumn<QRect>("area");
        QTest::addColumn<QSize>("frame");
        QTest::addColumn<QPoint>("topLeft");
        // clang-format off
        QTest::newRow("fits") << QRect(0, 0, 1280, 1024) << QSize(368, 398) << QPoint(456, 313);
        // The spare width 1281 - 368 = 913 halves to 456 and the spare height 627 to 313: the odd
        // pixel goes right and below.
        QTest::newRow("odd spare pixel") << QRect(0, 0, 1281, 1025) << QSize(368, 398) << QPoint(456, 313);
        // The area's origin is added after halving: 30 + (994 - 398) / 2 = 328.
        QTest::newRow("area below a panel") << QRect(0, 30, 1280, 994) << QSize(368, 398) << QPoint(456, 328);
        QTest::newRow("second screen") << QRect(1280, 0, 800, 600) << QSize(368, 398) << QPoint(1496, 101);
        QTest::newRow("exactly the area") << QRect(0, 0, 368, 398) << QSize(368, 398) << QPoint(0, 0);
        // Each axis is settled alone: x still centres at 136, while the negative spare height
        // leaves y at the area's top.
        QTest::newRow("taller than the area") << QRect(0, 0, 640, 360) << QSize(368, 398) << QPoint(136, 0);
        QTest::newRow("larger than the area") << QRect(0, 0, 320, 240) << QSize(368, 398) << QPoint(0, 0);
        // An oversized frame starts at the area's own corner, not at 0, 0.
        QTest::newRow("larger than an area off the origin") << QRect(100, 50, 320, 240) << QSize(368, 398)
                                                           << QPoint(100, 50);
        // clang-format on
    }

    void centredFramesKeepTheirTopLeftOnTheArea()
    {
        QFETCH(QRect, area);
        QFETCH(QSize, frame);
        QFETCH(QPoint, topLeft);
        const game::ScreenPoint place = game::centredPlace(
            {area.x(), area.y(), area.width(), area.height()}, frame.width(), frame.height());
        QCOMPARE(QPoint(place.x, place.y), topLeft);
    }
};

QTEST_GUILESS_MAIN(PlacementTest)
#include "tst_placement.moc"
