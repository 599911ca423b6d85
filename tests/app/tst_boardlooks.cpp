#include "app/panel.h"
#include "resources/pictures.h"
#include "tests/support/darkpalette.h"
#include "tests/support/windowfixture.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QTest>

#include <cmath>
#include <memory>
#include <optional>

namespace {

QSet<QRgb> colours(const QImage &image)
{
    QSet<QRgb> set;
    const QImage argb = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < argb.height(); ++y) {
        for (int x = 0; x < argb.width(); ++x)
            set.insert(argb.pixel(x, y));
    }
    return set;
}

// Where `picture` shows whole in `shown`, its transparent pixels aside: the
// offset of its top left corner, or nothing.
std::optional<QPoint> placeOf(const pictures::Picture &picture, const QImage &shown)
{
    const QImage rgb = shown.convertToFormat(QImage::Format_RGB32);
    for (int top = 0; top + picture.height <= rgb.height(); ++top) {
        for (int left = 0; left + picture.width <= rgb.width(); ++left) {
            bool same = true;
            for (int y = 0; same && y < picture.height; ++y) {
                for (int x = 0; same && x < picture.width; ++x) {
                    const std::uint32_t p = picture.pixel(x, y);
                    same = p == 0 || rgb.pixel(left + x, top + y) == p;
                }
            }
            if (same)
                return QPoint(left, top);
        }
    }
    return std::nullopt;
}

} // namespace

// How the window looks on screens of other pixel ratios (the suite runs at
// 1, 1.5 and 2 through QT_SCALE_FACTOR) and under a dark desktop theme: the
// pictures are drawn at the screen's own pixel size, with no smoothing
// between their colours, and every part of the board takes its colours from
// the theme.
class BoardLooksTest : public QObject, private WindowFixture
{
    Q_OBJECT

private:
    QPalette appPalette;

    void makeForm() { openWindow(); }
    qreal ratio() const { return form->devicePixelRatioF(); }
    QSize deviceSize(QSize logical) const
    {
        return {qRound(logical.width() * ratio()), qRound(logical.height() * ratio())};
    }

private slots:
    void initTestCase() { appPalette = QApplication::palette(); }
    void init() { prompter.reset(); }
    void cleanup()
    {
        closeWindow();
        QApplication::setPalette(appPalette);
    }

    void windowScalesAsAWhole()
    {
        makeForm();
        qInfo("device pixel ratio %g", ratio());
        // Logical geometry stays as laid out; the screen multiplies it.
        QCOMPARE(form->centralWidget()->size(), QSize(366, 359));
        QCOMPARE(find("a1")->geometry(), QRect(124, 303, 26, 17));
        const QImage whole = form->centralWidget()->grab().toImage();
        QCOMPARE(whole.size(), deviceSize(QSize(366, 359)));
    }

    void picturesAreDrawnAtTheScreensPixelSize()
    {
        makeForm();
        const QPixmap pointer = static_cast<QLabel *>(find("Pointer"))->pixmap();
        QCOMPARE(pointer.devicePixelRatio(), ratio());
        QCOMPARE(pointer.size(), deviceSize(QSize(32, 16)));
        const QPixmap mark = static_cast<QLabel *>(find("im11"))->pixmap();
        QCOMPARE(mark.devicePixelRatio(), ratio());
        QCOMPARE(mark.size(), deviceSize(QSize(15, 10)));

        // On screen, the pointer shows the pencil as drawn for this ratio,
        // pixel for pixel, not one drawn for another blown up or smoothed.
        const pictures::Picture pencil = pictures::picture(pictures::Name::Pointer, ratio());
        const QImage shown = find("Pointer")->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shown.size(), deviceSize(QSize(19, 14)));
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                if (shown.pixel(x, y) != pencil.pixel(x, y))
                    QFAIL(qPrintable(QStringLiteral("pointer pixel %1,%2").arg(x).arg(y)));
            }
        }
        // A mark shows olive and the page below its short picture, nothing else.
        QSet<QRgb> markColours = colours(find("im11")->grab().toImage());
        markColours.remove(form->palette().color(QPalette::Window).rgb());
        QCOMPARE(markColours, QSet<QRgb>{qRgb(128, 128, 0)});
    }

    // The submit button shows the tick drawn for this ratio, whole and pixel
    // for pixel, and the grey one while it is disabled.
    void tickGlyphIsDrawnForTheScreen()
    {
        makeForm();
        auto *move = static_cast<QPushButton *>(find("Move"));
        QVERIFY(!move->isEnabled());
        const QImage disabled = move->grab().toImage();
        QVERIFY(placeOf(pictures::picture(pictures::Name::TickDisabled, ratio()), disabled));
        QVERIFY(!placeOf(pictures::picture(pictures::Name::Tick, ratio()), disabled));
        move->setEnabled(true);
        const QImage enabled = move->grab().toImage();
        QVERIFY(placeOf(pictures::picture(pictures::Name::Tick, ratio()), enabled));
    }

    void darkThemeReachesEveryPart()
    {
        const QPalette dark = darkPalette();
        QApplication::setPalette(dark);
        makeForm();
        const QImage cell = find("b2")->grab().toImage();
        const QPoint middle(cell.width() / 2, cell.height() / 2);
        QCOMPARE(cell.pixelColor(middle), dark.color(QPalette::Button));
        // The raised bevel: light on top, dark at the bottom.
        QCOMPARE(cell.pixelColor(middle.x(), 0), dark.color(QPalette::Light));
        QCOMPARE(cell.pixelColor(middle.x(), cell.height() - 1), dark.color(QPalette::Dark));
        // The sunken frames round the board.
        const QImage frame = find("Bevel1")->grab().toImage();
        QCOMPARE(frame.pixelColor(frame.width() / 2, 0), dark.color(QPalette::Dark));
        // Texts: the row numbers, the status panels, the cover's caption.
        QCOMPARE(find("Label1")->palette().color(QPalette::WindowText), dark.color(QPalette::WindowText));
        QCOMPARE(find("Points1")->palette().color(QPalette::WindowText), dark.color(QPalette::WindowText));
        QCOMPARE(find("Cover")->palette().color(QPalette::ButtonText), dark.color(QPalette::ButtonText));
        // The clock is black on a light page only; on this one it takes the theme's text colour.
        QCOMPARE(
            find("Timecounter")->palette().color(QPalette::WindowText), dark.color(QPalette::WindowText));
    }

    void clockInkFollowsTheInkRule_data()
    {
        QTest::addColumn<QColor>("ground");
        QTest::addColumn<bool>("black");
        QTest::newRow("dark grey") << QColor(0x30, 0x30, 0x30) << false;
        // A lightness rule took this ground for a light one.
        QTest::newRow("dark violet-blue") << QColor(100, 100, 190) << false;
        // And this one, which black stands out on, for a dark one.
        QTest::newRow("dark green") << QColor(0, 160, 0) << true;
        QTest::newRow("light grey") << QColor(0xef, 0xef, 0xef) << true;
    }

    // A dark theme with a light text colour: the clock is black only where
    // the game's ink rule says black reads better, and every pixel of it is
    // the ground or that ink.
    void clockInkFollowsTheInkRule()
    {
        QFETCH(QColor, ground);
        QFETCH(bool, black);
        QPalette theme = darkPalette();
        theme.setColor(QPalette::Window, ground);
        QApplication::setPalette(theme);
        makeForm();
        QLabel *clock = static_cast<QLabel *>(find("Timecounter"));
        const QColor ink = black ? QColor(Qt::black) : theme.color(QPalette::WindowText);
        QCOMPARE(clock->palette().color(QPalette::WindowText), ink);
        // Edges blend the ink into the ground, so each channel of every
        // pixel lies between the two.
        const QSet<QRgb> seen = colours(clock->grab().toImage());
        QVERIFY(seen.contains(ink.rgb()));
        const auto between
            = [](int value, int a, int b) { return value >= qMin(a, b) && value <= qMax(a, b); };
        for (const QRgb p : seen) {
            QVERIFY2(between(qRed(p), ground.red(), ink.red())
                    && between(qGreen(p), ground.green(), ink.green())
                    && between(qBlue(p), ground.blue(), ink.blue()),
                qPrintable(QColor(p).name()));
        }
    }

    void clockFollowsASwitchOfTheme()
    {
        QPalette light = appPalette;
        light.setColor(QPalette::Window, QColor(0xef, 0xef, 0xef));
        light.setColor(QPalette::WindowText, QColor(0x30, 0x30, 0x30));
        QApplication::setPalette(light);
        makeForm();
        QWidget *clock = find("Timecounter");
        QCOMPARE(clock->palette().color(QPalette::WindowText), QColor(Qt::black));
        QApplication::setPalette(darkPalette());
        QTRY_COMPARE(clock->palette().color(QPalette::WindowText), darkPalette().color(QPalette::WindowText));
        // The rest of the clock's palette follows the theme as before.
        QCOMPARE(clock->palette().color(QPalette::Window), darkPalette().color(QPalette::Window));
        QApplication::setPalette(light);
        QTRY_COMPARE(clock->palette().color(QPalette::WindowText), QColor(Qt::black));
    }
};

QTEST_MAIN(BoardLooksTest)
#include "tst_boardlooks.moc"
