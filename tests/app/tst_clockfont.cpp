// The clock's font against trying every bold size down from the board's,
// which is what it must pick, for faces of different widths, board sizes and
// label widths; the fonts are whatever the machine's fontconfig gives for
// the families asked.

#include "app/clockfont.h"

#include <QFontMetricsF>
#include <QTest>

class ClockFontTest : public QObject
{
    Q_OBJECT

private:
    static qreal widest(const QFont &font)
    {
        return QFontMetricsF(font).horizontalAdvance(QStringLiteral("00:00"));
    }

    // Every bold size from the board's down, the first that fits.
    static int triedDown(const QFont &board, qreal limit)
    {
        QFont bold = board;
        bold.setBold(true);
        while (bold.pixelSize() > 6 && widest(bold) > limit)
            bold.setPixelSize(bold.pixelSize() - 1);
        return bold.pixelSize();
    }

private slots:
    void sameSizeAsTryingEverySize_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("boardPixels");
        QTest::addColumn<int>("limit");
        for (const char *family : {"Sans Serif", "Serif", "Monospace", "Nimbus Sans Narrow"}) {
            for (int pixels : {8, 11, 16}) {
                // The game's label (32), one a little narrower, a wide one and
                // one too narrow for any size.
                for (int limit : {32, 27, 60, 10})
                    QTest::newRow(QStringLiteral("%1 %2px in %3")
                                      .arg(family)
                                      .arg(pixels)
                                      .arg(limit)
                                      .toLatin1()
                                      .constData())
                        << QString::fromLatin1(family) << pixels << limit;
            }
        }
    }

    void sameSizeAsTryingEverySize()
    {
        QFETCH(QString, family);
        QFETCH(int, boardPixels);
        QFETCH(int, limit);
        QFont board(family);
        board.setPixelSize(boardPixels);
        const QFont chosen = clockFont(board, limit);
        QVERIFY(chosen.bold());
        QCOMPARE(chosen.family(), board.family());
        QCOMPARE(chosen.pixelSize(), triedDown(board, limit));
    }
};

QTEST_MAIN(ClockFontTest)
#include "tst_clockfont.moc"
