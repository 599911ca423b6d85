// The feedback cells' label paints its picture itself: what it puts on
// screen must be what a plain QLabel with the same picture and settings
// puts there, pixel for pixel, at every pixel ratio (the suite also runs at
// QT_SCALE_FACTOR 1.5 and 2, where the rows whose picture has the screen's
// ratio take the direct path) and whatever it leaves to the label's own drawing.

#include "app/picturelabel.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QTest>

namespace {

// A picture with soft and hard edges, partly transparent, with nothing
// symmetrical about it, so that a shift, a flip, a scale or a lost alpha
// shows.
QPixmap testPicture(QSize size, qreal ratio)
{
    QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(0, 0, image.width() / 2, image.height() / 3, QColor(200, 30, 30));
    p.setBrush(QColor(20, 160, 60, 160));
    p.setPen(Qt::NoPen);
    p.drawEllipse(
        QRectF(image.width() * 0.3, image.height() * 0.2, image.width() * 0.6, image.height() * 0.7));
    p.end();
    QPixmap picture = QPixmap::fromImage(image);
    picture.setDevicePixelRatio(ratio);
    return picture;
}

void setUp(QLabel &label, const QPixmap &picture, QSize size, bool enabled, int margin)
{
    label.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label.setPixmap(picture);
    label.setMargin(margin);
    label.setEnabled(enabled);
    label.resize(size);
    // Over a coloured ground, so that what the picture leaves transparent counts too.
    label.setAutoFillBackground(true);
    QPalette palette = label.palette();
    palette.setColor(QPalette::Window, QColor(90, 90, 200));
    label.setPalette(palette);
}

} // namespace

class TestPictureLabel : public QObject
{
    Q_OBJECT

private slots:
    void paintsAsTheLabel_data()
    {
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<QSize>("labelSize");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<int>("margin");
        // The feedback cells are 9 x 9 pictures in cells of that size or cut shorter.
        QTest::newRow("plain") << 1.0 << QSize(9, 9) << true << 0;
        QTest::newRow("cut short") << 1.0 << QSize(9, 5) << true << 0;
        QTest::newRow("larger cell") << 1.0 << QSize(14, 12) << true << 0;
        QTest::newRow("finer picture") << 2.0 << QSize(9, 9) << true << 0;
        QTest::newRow("finer picture cut short") << 2.0 << QSize(9, 4) << true << 0;
        QTest::newRow("one and a half") << 1.5 << QSize(9, 7) << true << 0;
        QTest::newRow("disabled") << 1.0 << QSize(9, 9) << false << 0;
        QTest::newRow("with a margin") << 1.0 << QSize(14, 14) << true << 2;
    }

    void paintsAsTheLabel()
    {
        QFETCH(qreal, ratio);
        QFETCH(QSize, labelSize);
        QFETCH(bool, enabled);
        QFETCH(int, margin);
        const QPixmap picture = testPicture(QSize(9, 9), ratio);

        QLabel plain;
        setUp(plain, picture, labelSize, enabled, margin);
        PictureLabel fast;
        setUp(fast, picture, labelSize, enabled, margin);

        const QImage expected = plain.grab().toImage();
        const QImage actual = fast.grab().toImage();
        QCOMPARE(actual.size(), expected.size());
        QCOMPARE(actual, expected);
        // The picture is really there: the label is not just its ground.
        QVERIFY(expected.pixelColor(0, 0) != QColor(90, 90, 200) || margin > 0);
    }

    void followsAPictureChange()
    {
        PictureLabel label;
        setUp(label, testPicture(QSize(9, 9), 1.0), QSize(9, 9), true, 0);
        const QImage before = label.grab().toImage();
        QPixmap other(9, 9);
        other.fill(QColor(10, 200, 200));
        label.setPixmap(other);
        const QImage after = label.grab().toImage();
        QVERIFY(after != before);
        QCOMPARE(after.pixelColor(4, 4), QColor(10, 200, 200));
    }
};

QTEST_MAIN(TestPictureLabel)
#include "tst_picturelabel.moc"
