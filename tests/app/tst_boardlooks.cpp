#include "app/panel.h"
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

        // On screen, the pointer shows nothing but its own colours: no pixel
        // blended from two of them by an upscaled, smoothed bitmap.
        const QSet<QRgb> drawn = colours(QImage(ratio() > 1 ? ":/pointer@2x.xpm" : ":/pointer.xpm"));
        const QSet<QRgb> shown = colours(find("Pointer")->grab().toImage());
        QVERIFY2(drawn.contains(shown),
            qPrintable(QStringLiteral("%1 colours shown, %2 drawn").arg(shown.size()).arg(drawn.size())));
        // A mark shows olive and the page below its short picture, nothing else.
        QSet<QRgb> markColours = colours(find("im11")->grab().toImage());
        markColours.remove(form->palette().color(QPalette::Window).rgb());
        QCOMPARE(markColours, QSet<QRgb>{qRgb(128, 128, 0)});
    }

    void tickGlyphUsesTheFinerDrawingOnADoubleScreen()
    {
        makeForm();
        if (!qFuzzyCompare(ratio(), 2.0) && !qFuzzyCompare(ratio(), 1.0))
            QSKIP("the icon's own scaling decides between the drawings at this ratio");
        auto *move = static_cast<QPushButton *>(find("Move"));
        const QImage glyph = move->icon().pixmap(move->iconSize(), ratio()).toImage();
        const QImage drawn(ratio() > 1 ? ":/tick@2x.xpm" : ":/tick.xpm");
        QCOMPARE(glyph.size(), drawn.size());
        QCOMPARE(glyph.convertToFormat(QImage::Format_ARGB32), drawn.convertToFormat(QImage::Format_ARGB32));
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
