#include "resources/pictures.h"

#include <QImage>
#include <QRect>
#include <QTest>

#include <cmath>
#include <functional>

using pictures::Name;

Q_DECLARE_METATYPE(pictures::Name)

namespace {

// The run lengths of pixels of `colour` along a line of `count` pixels that
// have the ground on one side and another colour on the other: an outline's
// thickness between the picture's ground and the shape it outlines. Runs at
// the picture's border are left out, for the border may cut them.
QList<int> outlineRuns(
    int count, const std::function<std::uint32_t(int)> &at, std::uint32_t colour, std::uint32_t ground)
{
    QList<int> runs;
    int i = 0;
    while (i < count) {
        if (at(i) != colour) {
            ++i;
            continue;
        }
        int end = i;
        while (end < count && at(end) == colour)
            ++end;
        if (i > 0 && end < count && ((at(i - 1) == ground) != (at(end) == ground)))
            runs.append(end - i);
        i = end;
    }
    return runs;
}

QRect shapeBounds(const pictures::Picture &p, std::uint32_t ground)
{
    QRect bounds;
    for (int y = 0; y < p.height; ++y) {
        for (int x = 0; x < p.width; ++x) {
            if (p.pixel(x, y) != ground)
                bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

} // namespace

class PicturesTest : public QObject
{
    Q_OBJECT

private slots:
    void drawnAsBefore_data();
    void drawnAsBefore();
    void sizedForTheScreen_data();
    void sizedForTheScreen();
    void outlinesStayOneLineThin_data();
    void outlinesStayOneLineThin();
    void pencilStripesAreOneLineEach_data();
    void pencilStripesAreOneLineEach();
};

void PicturesTest::drawnAsBefore_data()
{
    QTest::addColumn<Name>("name");
    QTest::addColumn<QString>("file");

    // clang-format off
    QTest::newRow("empty")         << Name::Empty        << "empty.xpm";
    QTest::newRow("RColPla")       << Name::RColPla      << "RColPla.xpm";
    QTest::newRow("RCol")          << Name::RCol         << "RCol.xpm";
    QTest::newRow("pointer")       << Name::Pointer      << "pointer.xpm";
    QTest::newRow("tick")          << Name::Tick         << "tick.xpm";
    QTest::newRow("tick-disabled") << Name::TickDisabled << "tick-disabled.xpm";
    // clang-format on
}

// At 100 % the shapes give the pixels the pictures were first drawn with,
// pixel for pixel, transparency included.
void PicturesTest::drawnAsBefore()
{
    QFETCH(Name, name);
    QFETCH(QString, file);
    const QImage drawn
        = QImage(QStringLiteral(ZINTARO_DRAWN_PICTURES "/") + file).convertToFormat(QImage::Format_ARGB32);
    QVERIFY(!drawn.isNull());
    const pictures::Picture ours = pictures::picture(name, 1.0);
    QCOMPARE(QSize(ours.width, ours.height), drawn.size());
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            const QRgb want = qAlpha(drawn.pixel(x, y)) == 0 ? 0 : drawn.pixel(x, y);
            if (ours.pixel(x, y) != want) {
                QFAIL(qPrintable(QStringLiteral("pixel %1,%2: %3, drawn %4")
                                     .arg(x)
                                     .arg(y)
                                     .arg(ours.pixel(x, y), 8, 16, QLatin1Char('0'))
                                     .arg(want, 8, 16, QLatin1Char('0'))));
            }
        }
    }
}

void PicturesTest::sizedForTheScreen_data()
{
    QTest::addColumn<Name>("name");
    QTest::addColumn<double>("scale");

    for (double scale : {1.25, 1.5, 1.75, 2.0, 2.5, 3.0}) {
        const QByteArray at = " at " + QByteArray::number(scale);
        QTest::newRow("pointer" + at) << Name::Pointer << scale;
        QTest::newRow("tick" + at) << Name::Tick << scale;
        QTest::newRow("RColPla" + at) << Name::RColPla << scale;
    }
    QTest::newRow("empty at 1.5") << Name::Empty << 1.5;
}

// A picture has the screen's pixel size, and its shape grows with it: what
// is drawn covers the place it covers at 100 %, times the scale, to a pixel.
void PicturesTest::sizedForTheScreen()
{
    QFETCH(Name, name);
    QFETCH(double, scale);
    const pictures::Drawing &drawing = pictures::drawing(name);
    const pictures::Picture plain = pictures::picture(name, 1.0);
    const pictures::Picture ours = pictures::picture(name, scale);
    QCOMPARE(ours.width, static_cast<int>(std::lround(plain.width * scale)));
    QCOMPARE(ours.height, static_cast<int>(std::lround(plain.height * scale)));
    QCOMPARE(ours.argb.size(), static_cast<std::size_t>(ours.width * ours.height));

    const QRect before = shapeBounds(plain, drawing.ground);
    const QRect after = shapeBounds(ours, drawing.ground);
    if (drawing.layers.empty()) {
        QVERIFY(after.isNull());
        QCOMPARE(ours.pixel(ours.width - 1, ours.height - 1), drawing.ground);
        return;
    }
    // The shapes' edges lie between the centres of the pixels at 100 %.
    const auto near
        = [scale](int got, int want) { return std::abs(got - want * scale) <= std::max(1.0, scale); };
    QVERIFY2(near(after.left(), before.left()) && near(after.top(), before.top())
            && near(after.right() + 1, before.right() + 1) && near(after.bottom() + 1, before.bottom() + 1),
        qPrintable(QStringLiteral("shape at %1,%2 %3x%4")
                       .arg(after.x())
                       .arg(after.y())
                       .arg(after.width())
                       .arg(after.height())));
}

void PicturesTest::outlinesStayOneLineThin_data()
{
    QTest::addColumn<Name>("name");
    QTest::addColumn<double>("scale");
    QTest::addColumn<int>("columnsUpTo");

    for (double scale : {1.0, 1.25, 1.5, 1.75, 2.0, 2.5, 3.0}) {
        const QByteArray at = " at " + QByteArray::number(scale);
        QTest::newRow("pointer" + at) << Name::Pointer << scale << 14;
        QTest::newRow("tick" + at) << Name::Tick << scale << 0;
        QTest::newRow("tick-disabled" + at) << Name::TickDisabled << scale << 0;
    }
}

// The outline between the ground and the shape is one line thick across
// every row, at every scale, and so is the pencil's down every column of
// its body (left of picture pixel `columnsUpTo`): a picture blown up from a
// smaller one would show outlines of 1 and 2 pixels by turns at 150 %, and
// of 2 at 200 %. (The slanting edges are as thick as a line across a row;
// down a column they need not be, as at 100 %.)
void PicturesTest::outlinesStayOneLineThin()
{
    QFETCH(Name, name);
    QFETCH(double, scale);
    QFETCH(int, columnsUpTo);
    const pictures::Drawing &drawing = pictures::drawing(name);
    const std::uint32_t outline = drawing.layers.front().argb;
    const pictures::Picture p = pictures::picture(name, scale);
    const int line = pictures::lineWidth(scale);

    QList<int> runs;
    for (int y = 0; y < p.height; ++y)
        runs += outlineRuns(
            p.width, [&](int x) { return p.pixel(x, y); }, outline, drawing.ground);
    for (int x = 0; x < columnsUpTo * scale; ++x)
        runs += outlineRuns(
            p.height, [&](int y) { return p.pixel(x, y); }, outline, drawing.ground);
    QVERIFY(runs.size() > 10);
    for (int run : runs)
        QCOMPARE(run, line);
}

void PicturesTest::pencilStripesAreOneLineEach_data()
{
    QTest::addColumn<double>("scale");
    for (double scale : {1.0, 1.25, 1.5, 1.75, 2.0, 2.5, 3.0})
        QTest::newRow(QByteArray::number(scale)) << scale;
}

// Down the middle of the pencil's body: the outline, light yellow, a dark
// stripe, light, a dark stripe, light, the outline; each stripe one line,
// also where a stripe's edge falls on the middle of a row of pixels (150 %).
void PicturesTest::pencilStripesAreOneLineEach()
{
    QFETCH(double, scale);
    const pictures::Picture p = pictures::picture(Name::Pointer, scale);
    const int x = static_cast<int>(10 * scale);
    QList<QPair<std::uint32_t, int>> bands;
    for (int y = 0; y < p.height; ++y) {
        if (!bands.isEmpty() && bands.last().first == p.pixel(x, y))
            ++bands.last().second;
        else
            bands.append({p.pixel(x, y), 1});
    }
    const int line = pictures::lineWidth(scale);
    QCOMPARE(bands.size(), 9);
    const std::uint32_t dark = 0xFFE0B000;
    QCOMPARE(bands[3], qMakePair(dark, line));
    QCOMPARE(bands[5], qMakePair(dark, line));
    // The light bands between differ by a pixel at most.
    QVERIFY(std::abs(bands[2].second - bands[6].second) <= 1);
    QVERIFY(bands[4].second >= line);
}

QTEST_GUILESS_MAIN(PicturesTest)
#include "tst_pictures.moc"
