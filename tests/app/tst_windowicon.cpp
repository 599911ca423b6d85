// The window icon built from the compiled-in pixels against the icon the
// PNG files make: the desktop must get the same pixels at every size it
// asks for, the five the build holds and the ones it scales to.

#include "app/windowicon.h"

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QTest>

class TestWindowIcon : public QObject
{
    Q_OBJECT

private:
    static QString png(int size)
    {
        return QStringLiteral(ZINTARO_SOURCE_DIR "/resources/icons/hicolor/%1x%1/zintaro.png").arg(size);
    }

    // The icon as the program made it from the PNG files before.
    static QIcon fromFiles()
    {
        QIcon icon;
        for (int size : {16, 32, 48, 64, 128})
            icon.addFile(png(size), QSize(size, size));
        return icon;
    }

    // What the X11 window system sends the desktop for one size.
    static QImage asSent(const QIcon &icon, int size)
    {
        return icon.pixmap(QSize(size, size)).toImage().convertToFormat(QImage::Format_ARGB32);
    }

private slots:
    void sizesAreTheFiveDrawn()
    {
        const QList<QSize> sizes = windowIcon().availableSizes();
        QCOMPARE(sizes, (QList<QSize>{{16, 16}, {32, 32}, {48, 48}, {64, 64}, {128, 128}}));
    }

    void samePixelsAsThePngs_data()
    {
        QTest::addColumn<int>("size");
        for (int size : {16, 22, 24, 32, 48, 64, 96, 128, 256})
            QTest::addRow("%dx%d", size, size) << size;
    }

    void samePixelsAsThePngs()
    {
        QFETCH(int, size);
        const QImage expected = asSent(fromFiles(), size);
        QVERIFY(!expected.isNull());
        const QImage actual = asSent(windowIcon(), size);
        QCOMPARE(actual.size(), expected.size());
        QVERIFY2(actual == expected, qPrintable(QStringLiteral("the icon differs at %1 px").arg(size)));
    }

    void drawnSizesMatchTheFilesPixelForPixel_data()
    {
        QTest::addColumn<int>("size");
        for (int size : {16, 32, 48, 64, 128})
            QTest::addRow("%dx%d", size, size) << size;
    }

    void drawnSizesMatchTheFilesPixelForPixel()
    {
        // Read straight from the file, not through an icon: a lost or swapped
        // size would be scaled from a neighbour and still look close.
        QFETCH(int, size);
        const QImage file = QImage(png(size)).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        const QImage drawn = windowIcon()
                                 .pixmap(QSize(size, size))
                                 .toImage()
                                 .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QCOMPARE(drawn.size(), QSize(size, size));
        QVERIFY(drawn == file);
    }
};

QTEST_MAIN(TestWindowIcon)
#include "tst_windowicon.moc"
