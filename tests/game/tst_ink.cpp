#include "game/ink.h"

#include <QTest>

#include <array>
#include <cmath>

// The one ink rule the clock, the symbols and every other text on a ground
// take in both programs. The rows are grounds where the rules the two
// programs had before disagreed with it or with each other.
class InkTest : public QObject
{
    Q_OBJECT

private slots:
    void inkOnAGround_data()
    {
        QTest::addColumn<game::ColorValue>("ground");
        QTest::addColumn<bool>("black");
        // 0x00BBGGRR.
        QTest::newRow("white") << game::ColorValue{0xFFFFFF} << true;
        QTest::newRow("black") << game::ColorValue{0x000000} << false;
        QTest::newRow("Windows button face") << game::ColorValue{0xF0F0F0} << true;
        QTest::newRow("dark theme window") << game::ColorValue{0x303030} << false;
        // Lightness 127: a lightness rule took it for dark.
        QTest::newRow("yellow") << game::ColorValue{0x00FFFF} << true;
        // Lightness 80: likewise.
        QTest::newRow("green") << game::ColorValue{0x00A000} << true;
        // R+G+B 390: a channel-sum rule took it for light.
        QTest::newRow("RGB(100,100,190)") << game::ColorValue{0xBE6464} << false;
        // The turn between the two inks lies between these greys.
        QTest::newRow("grey 117") << game::ColorValue{0x757575} << false;
        QTest::newRow("grey 118") << game::ColorValue{0x767676} << true;
    }

    void inkOnAGround()
    {
        QFETCH(game::ColorValue, ground);
        QFETCH(bool, black);
        QCOMPARE(game::TakesBlackInk(ground), black);
        constexpr game::ColorValue themeText = 0xE0E0E0;
        QCOMPARE(game::InkOn(ground, themeText), black ? game::BlackInk : themeText);
        QCOMPARE(game::InkOn(ground, game::WhiteInk), black ? game::BlackInk : game::WhiteInk);
    }

    // The rule works its channel curve out without the maths library; on
    // every one of the 2^24 grounds it must pick the ink the sRGB formula
    // with pow picks.
    void everyGroundTakesTheInkOfTheFormula()
    {
        std::array<double, 256> linear{};
        for (unsigned byte = 0; byte < 256; ++byte) {
            const double c = byte / 255.0;
            linear[byte] = c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        }
        int differing = 0;
        game::ColorValue first = 0;
        for (game::ColorValue ground = 0; ground <= 0xFFFFFF; ++ground) {
            const double l = 0.2126 * linear[ground & 0xFF] + 0.7152 * linear[(ground >> 8) & 0xFF]
                + 0.0722 * linear[(ground >> 16) & 0xFF];
            const bool black = (l + 0.05) / 0.05 >= 1.05 / (l + 0.05);
            if (game::TakesBlackInk(ground) != black && differing++ == 0)
                first = ground;
        }
        QVERIFY2(differing == 0,
            qPrintable(QStringLiteral("%1 grounds differ, the first 0x%2")
                           .arg(differing)
                           .arg(first, 6, 16, QLatin1Char('0'))));
    }
};

QTEST_APPLESS_MAIN(InkTest)
#include "tst_ink.moc"
