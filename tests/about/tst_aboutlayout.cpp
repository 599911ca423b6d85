#include "about/core/aboutlayout.h"
#include "about/core/contactlinks.h"

#include <QTest>

#include <algorithm>
#include <set>
#include <string_view>

namespace layout = about::layout;

// The About dialog's fonts and Tab order as both front ends read them.
class AboutLayoutTest : public QObject
{
    Q_OBJECT

private slots:
    void fontPixelsAtEachScale_data();
    void fontPixelsAtEachScale();
    void fontsOfTheControls();
    void tabOrderGoesThroughEveryTabStopOnce();
};

void AboutLayoutTest::fontPixelsAtEachScale_data()
{
    QTest::addColumn<int>("points");
    QTest::addColumn<int>("dpi");
    QTest::addColumn<int>("pixels");
    // Points are 1/72 inch: the height is points * dpi / 72, to the nearest pixel.
    QTest::newRow("8 points at 96 dpi") << 8 << 96 << 11; // 10.67
    QTest::newRow("10 points at 96 dpi") << 10 << 96 << 13; // 13.33
    QTest::newRow("8 points at 120 dpi") << 8 << 120 << 13; // 13.33
    QTest::newRow("10 points at 144 dpi") << 10 << 144 << 20; // exactly 20
    QTest::newRow("8 points at 192 dpi") << 8 << 192 << 21; // 21.33
    QTest::newRow("10 points at 192 dpi") << 10 << 192 << 27; // 26.67, not 2 x 13
    QTest::newRow("9 points at 96 dpi") << 9 << 96 << 12; // exactly 12
    QTest::newRow("3 points at 60 dpi, a half rounds up") << 3 << 60 << 3; // 2.5
}

void AboutLayoutTest::fontPixelsAtEachScale()
{
    QFETCH(int, points);
    QFETCH(int, dpi);
    QFETCH(int, pixels);
    QCOMPARE(layout::FontPixels(points, dpi), pixels);
}

// Guards the fonts the layout names: the dialog's face at 8 points, the
// title at 10 points bold and underlined, the text box Arial at 10 points.
void AboutLayoutTest::fontsOfTheControls()
{
    auto fontOf = [](std::string_view name) {
        const auto *found = std::find_if(std::begin(layout::Controls),
            std::end(layout::Controls),
            [name](const layout::Control &c) { return c.name == name; });
        return found != std::end(layout::Controls) ? found->font : layout::Font{"missing", 0};
    };
    const layout::Font memo = fontOf("Memo1");
    QCOMPARE(memo.face, std::string_view("Arial"));
    QCOMPARE(memo.points, 10);
    QVERIFY(!memo.bold && !memo.underline);
    const layout::Font title = fontOf("Label1");
    QVERIFY(title.face.empty());
    QCOMPARE(title.points, 10);
    QVERIFY(title.bold && title.underline);
    for (std::string_view name : {"field", "Label4", "Label2", "GroupBox1", "GroupBox2", "GroupBox3", "ok"}) {
        const layout::Font font = fontOf(name);
        QVERIFY2(font.face.empty() && font.points == 8 && !font.bold && !font.underline, name.data());
    }
}

// Guards that the Tab order names every control a player can tab to, each
// once, and the links in the order of the contact page.
void AboutLayoutTest::tabOrderGoesThroughEveryTabStopOnce()
{
    const std::set<std::string_view> names(std::begin(layout::TabOrder), std::end(layout::TabOrder));
    QCOMPARE(names.size(), std::size(layout::TabOrder));
    QCOMPARE(layout::TabOrder[0], std::string_view("field"));
    QCOMPARE(layout::TabOrder[1], std::string_view("Memo1"));
    QCOMPARE(std::size(layout::TabOrder), about::ContactLinks().size() + 3);
    std::size_t at = 2;
    for (const about::ContactLink &link : about::ContactLinks())
        QCOMPARE(layout::TabOrder[at++], link.name);
    QCOMPARE(layout::TabOrder[at], std::string_view("ok"));
}

QTEST_APPLESS_MAIN(AboutLayoutTest)
#include "tst_aboutlayout.moc"
