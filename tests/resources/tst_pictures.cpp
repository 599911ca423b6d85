#include "resources/pictures.h"

#include <QImage>
#include <QTest>

#include <stdexcept>

using pictures::Name;

Q_DECLARE_METATYPE(pictures::Name)

class PicturesTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void sameAsQtReadsThem_data();
    void sameAsQtReadsThem();
    void malformedDataIsRefused_data();
    void malformedDataIsRefused();
    void twoCharactersPerPixel();
};

void PicturesTest::initTestCase()
{
    Q_INIT_RESOURCE(zintaro);
}

void PicturesTest::sameAsQtReadsThem_data()
{
    QTest::addColumn<Name>("name");
    QTest::addColumn<int>("scale");
    QTest::addColumn<QString>("file");

    // clang-format off
    QTest::newRow("empty")              << Name::Empty        << 1 << ":/empty.xpm";
    QTest::newRow("RColPla")            << Name::RColPla      << 1 << ":/RColPla.xpm";
    QTest::newRow("RCol")               << Name::RCol         << 1 << ":/RCol.xpm";
    QTest::newRow("RCol at 2x")         << Name::RCol         << 2 << ":/RCol.xpm";
    QTest::newRow("pointer")            << Name::Pointer      << 1 << ":/pointer.xpm";
    QTest::newRow("pointer at 2x")      << Name::Pointer      << 2 << ":/pointer@2x.xpm";
    QTest::newRow("tick")               << Name::Tick         << 1 << ":/tick.xpm";
    QTest::newRow("tick at 2x")         << Name::Tick         << 2 << ":/tick@2x.xpm";
    QTest::newRow("tick-disabled")      << Name::TickDisabled << 1 << ":/tick-disabled.xpm";
    QTest::newRow("tick-disabled at 2x")<< Name::TickDisabled << 2 << ":/tick-disabled@2x.xpm";
    // clang-format on
}

// Guards that the Windows program's pictures are the Qt program's, pixel
// for pixel, transparency included.
void PicturesTest::sameAsQtReadsThem()
{
    QFETCH(Name, name);
    QFETCH(int, scale);
    QFETCH(QString, file);
    const QImage qt = QImage(file).convertToFormat(QImage::Format_ARGB32);
    QVERIFY(!qt.isNull());
    const pictures::Picture ours = pictures::picture(name, scale);
    QCOMPARE(QSize(ours.width, ours.height), qt.size());
    for (int y = 0; y < qt.height(); ++y) {
        for (int x = 0; x < qt.width(); ++x) {
            const QRgb want = qAlpha(qt.pixel(x, y)) == 0 ? 0 : qt.pixel(x, y);
            if (ours.pixel(x, y) != want) {
                QFAIL(qPrintable(QStringLiteral("pixel %1,%2: %3, Qt reads %4")
                                     .arg(x)
                                     .arg(y)
                                     .arg(ours.pixel(x, y), 8, 16, QLatin1Char('0'))
                                     .arg(want, 8, 16, QLatin1Char('0'))));
            }
        }
    }
}

void PicturesTest::malformedDataIsRefused_data()
{
    QTest::addColumn<QStringList>("lines");
    // clang-format off
    QTest::newRow("no header")        << QStringList{};
    QTest::newRow("bad header")       << QStringList{"2 x 1 1", ". c #000000", ".."};
    QTest::newRow("too few rows")     << QStringList{"2 2 1 1", ". c #000000", ".."};
    QTest::newRow("short row")        << QStringList{"2 1 1 1", ". c #000000", "."};
    QTest::newRow("undefined colour") << QStringList{"2 1 1 1", ". c #000000", ".x"};
    QTest::newRow("colour by name")   << QStringList{"1 1 1 1", ". c black", "."};
    QTest::newRow("short colour")     << QStringList{"1 1 1 1", ". c #00000", "."};
    QTest::newRow("not hex")          << QStringList{"1 1 1 1", ". c #00zz00", "."};
    QTest::newRow("mono key only")    << QStringList{"1 1 1 1", ". m #000000", "."};
    // clang-format on
}

// Guards that a picture file spoilt by hand stops with an error instead of
// reading past its lines or drawing garbage.
void PicturesTest::malformedDataIsRefused()
{
    QFETCH(QStringList, lines);
    std::vector<QByteArray> bytes;
    for (const QString &line : lines) {
        bytes.push_back(line.toLatin1());
    }
    std::vector<const char *> xpm;
    for (const QByteArray &line : bytes) {
        xpm.push_back(line.constData());
    }
    QVERIFY_THROWS_EXCEPTION(
        std::invalid_argument, pictures::decodeXpm(xpm.data(), static_cast<int>(xpm.size())));
}

void PicturesTest::twoCharactersPerPixel()
{
    const char *xpm[] = {"2 1 2 2", "ab c #102030", "cd c None", "abcd"};
    const pictures::Picture p = pictures::decodeXpm(xpm, 4);
    QCOMPARE(p.pixel(0, 0), 0xFF102030u);
    QCOMPARE(p.pixel(1, 0), 0u);
}

QTEST_GUILESS_MAIN(PicturesTest)
#include "tst_pictures.moc"
