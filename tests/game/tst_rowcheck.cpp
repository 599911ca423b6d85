/*
 * Pins down how a guess is judged, put into words and scored. Tables of letter rows go through
 * row() into CheckRow, and the marks come back through marksText as text to compare. Since a
 * written table cannot hold every mix of repeated colours, a run over all rows of four colours
 * recounts the exact and near hits independently. Messages and scores are compared with literal
 * values, so a change in either shows up here.
 */
#include "game/colorvalue.h"
#include "game/rowcheck.h"
#include "game/score.h"

#include <QTest>

#include <algorithm>
#include <map>

using game::Mark;
using game::Row;

namespace {

// One letter per colour, so a table row reads like the board.
game::ColorValue letterColor(QChar letter)
{
    static const std::map<char, game::ColorValue> colors = {
        {'R', 0x000000FF}, // red
        {'B', 0x00FA052B}, // blue
        {'G', 0x002BB732}, // green
        {'Y', 0x0000FFFF}, // yellow
        {'O', 0x0002ABFD}, // orange
        {'P', 0x009973FD}, // pink
        {'K', 0}, // black: what a click paints before any colour was picked
        {'.', game::EmptyColor},
    };
    // at() throws on a letter the map does not hold, so a mistyped table row fails instead of
    // turning into some colour.
    return colors.at(letter.toLatin1());
}

Row row(const QString &letters)
{
    // The text needs at least ColumnCount letters, because QString::at must stay inside the
    // string; further letters would be ignored.
    Row r{};
    for (int c = 0; c < game::ColumnCount; ++c)
        r[static_cast<std::size_t>(c)] = letterColor(letters.at(c));
    return r;
}

QString marksText(const game::Marks &marks)
{
    QString s;
    // Any mark other than the two hits becomes a dot, so blank positions stay visible and placed
    // marks can be told from packed ones.
    for (Mark m : marks)
        s += m == Mark::RColPla ? 'B' : m == Mark::RCol ? 'W' : '.';
    return s;
}

} // namespace

class RowCheckTest : public QObject
{
    Q_OBJECT

private slots:
    void marks_data();
    void marks();
    void nearEqualsSmallerOfColourCounts();
    void rowMessage_data();
    void rowMessage();
    void scoreTable();
};

void RowCheckTest::marks_data()
{
    QTest::addColumn<QString>("secret");
    QTest::addColumn<QString>("guess");
    QTest::addColumn<int>("exact");
    QTest::addColumn<int>("near");
    // B is an exact hit and W a near one. The packed text has the B's first, then the W's, then
    // the blanks; the placed text keeps each mark at the column of the guess cell that earned it.
    QTest::addColumn<QString>("packed");
    QTest::addColumn<QString>("placed");

    // clang-format off
    QTest::newRow("surplus repeats") << "RRBGY" << "RBRRR" << 1 << 2 << "BWW.." << "BWW..";
    QTest::newRow("swapped pair") << "RGBYO" << "GRBYO" << 3 << 2 << "BBBWW" << "WWBBB";
    QTest::newRow("win") << "RRBGY" << "RRBGY" << 5 << 0 << "BBBBB" << "BBBBB";
    QTest::newRow("nothing right") << "RRBGY" << "OOOPP" << 0 << 0 << "....." << ".....";
    QTest::newRow("all near, rotated") << "RBGYO" << "BGYOR" << 0 << 5 << "WWWWW" << "WWWWW";
    QTest::newRow("one colour five times in the secret") << "GGGGG" << "GRRRG" << 2 << 0 << "BB..." << "B...B";
    // The B in column 2 is exact and uses up the secret's only B, so the other three earn nothing.
    // The R in column 5 pairs with the secret's column 1.
    QTest::newRow("guess repeats more than the secret") << "RBGYO" << "BBBBR" << 1 << 1 << "BW..." << ".B..W";
    // The secret's first R is spent on the exact hit, so the guess's second R pairs with the R in
    // column 3.
    QTest::newRow("exact column takes no near part") << "RBRGY" << "RRPPP" << 1 << 1 << "BW..." << "BW...";
    QTest::newRow("near marks at guess columns") << "PRRPY" << "RPGGR" << 0 << 3 << "WWW.." << "WW..W";
    QTest::newRow("black never matches") << "RRBGY" << "KKKKK" << 0 << 0 << "....." << ".....";
    QTest::newRow("empty cells under an open cover") << "....." << "RRBGY" << 0 << 0 << "....." << ".....";
    // clang-format on
}

void RowCheckTest::marks()
{
    QFETCH(QString, secret);
    QFETCH(QString, guess);
    QFETCH(int, exact);
    QFETCH(int, near);
    QFETCH(QString, packed);
    QFETCH(QString, placed);

    // The last argument changes only the layout of the marks; both calls must give the same
    // counts.
    const game::RowVerdict p = game::CheckRow(row(guess), row(secret), true);
    QCOMPARE(p.Exact, exact);
    QCOMPARE(p.Near, near);
    QCOMPARE(marksText(p.marks), packed);

    const game::RowVerdict s = game::CheckRow(row(guess), row(secret), false);
    QCOMPARE(s.Exact, exact);
    QCOMPARE(s.Near, near);
    QCOMPARE(marksText(s.marks), placed);
}

// The near pass pairs cells one by one; whatever order it tries them in, its
// count must equal the plain definition: per colour, the smaller of its count
// among the guess's and the secret's non-exact columns. Every guess against
// every secret over four colours.
void RowCheckTest::nearEqualsSmallerOfColourCounts()
{
    constexpr int colours = 4;
    // One factor for each of the five columns: 4^5 = 1024 rows, so 1024 * 1024 = 1048576 pairs are
    // checked.
    constexpr int rows = colours * colours * colours * colours * colours;
    auto decode = [](int n) {
        Row r{};
        for (auto &v : r) {
            // Reads n as a base-4 number, lowest digit in the first column: 6 gives Palette[2],
            // Palette[1], then Palette[0] three times.
            v = game::Palette[static_cast<std::size_t>(n % colours)];
            n /= colours;
        }
        return r;
    };
    int checked = 0;
    for (int s = 0; s < rows; ++s) {
        const Row secret = decode(s);
        for (int g = 0; g < rows; ++g) {
            const Row guess = decode(g);
            std::array<int, colours> inGuess{}, inSecret{};
            int exact = 0;
            for (int c = 0; c < game::ColumnCount; ++c) {
                if (guess[c] == secret[c]) {
                    ++exact;
                    // An exact column must not enter the colour counts, or its cells would be
                    // counted again as near.
                    continue;
                }
                for (int k = 0; k < colours; ++k) {
                    inGuess[k] += guess[c] == game::Palette[k];
                    inSecret[k] += secret[c] == game::Palette[k];
                }
            }
            int near = 0;
            // With three left-over cells of a colour in the guess and one in the secret, only one
            // can pair, so that colour adds 1.
            for (int k = 0; k < colours; ++k)
                near += std::min(inGuess[k], inSecret[k]);
            const game::RowVerdict v = game::CheckRow(guess, secret, true);
            // QFAIL leaves the function, so only the first differing pair is reported. The numbers
            // it prints for secret and guess are the ones decode turns back into rows.
            if (v.Exact != exact || v.Near != near)
                QFAIL(qPrintable(QStringLiteral("secret %1 guess %2: %3/%4, want %5/%6")
                                     .arg(s)
                                     .arg(g)
                                     .arg(v.Exact)
                                     .arg(v.Near)
                                     .arg(exact)
                                     .arg(near)));
            ++checked;
        }
    }
    // Shows that the loops really went through every pair and did not pass by checking too few.
    QCOMPARE(checked, rows * rows);
}

void RowCheckTest::rowMessage_data()
{
    QTest::addColumn<int>("exact");
    QTest::addColumn<int>("near");
    QTest::addColumn<QString>("message");

    // clang-format off
    QTest::newRow("2 and 1") << 2 << 1 << "2 Right colors in Right Places, 1 Right Color in Wrong Place.";
    QTest::newRow("1 and 2") << 1 << 2 << "1 Right color in Right Place, 2 Right Colors in Wrong Places.";
    QTest::newRow("1 and 1") << 1 << 1 << "1 Right color in Right Place, 1 Right Color in Wrong Place.";
    QTest::newRow("1 exact only") << 1 << 0 << "1 Right color in Right Place.";
    QTest::newRow("4 exact only") << 4 << 0 << "4 Right colors in Right Places.";
    // Without exact hits the wording does not follow the count: 1 and 5 near both read "Right
    // color in Wrong Places".
    QTest::newRow("1 near only keeps Places plural") << 0 << 1 << "1 Right color in Wrong Places.";
    QTest::newRow("5 near only") << 0 << 5 << "5 Right color in Wrong Places.";
    QTest::newRow("nothing right shows nothing") << 0 << 0 << "";
    // clang-format on
}

void RowCheckTest::rowMessage()
{
    QFETCH(int, exact);
    QFETCH(int, near);
    QFETCH(QString, message);
    QCOMPARE(QString::fromStdString(game::RowMessage(exact, near)), message);
}

void RowCheckTest::scoreTable()
{
    // Keyed by the number of colours, with the score for rows 1 to 12 in order. The first scores
    // rise by 400, 400 and then 399, so a formula has to meet each literal exactly.
    const std::map<int, std::array<int, 12>> table = {
        {6, {1101, 501, 301, 201, 141, 101, 72, 51, 34, 21, 10, 1}},
        {8, {1501, 701, 434, 301, 221, 168, 130, 101, 79, 61, 46, 34}},
        {10, {1901, 901, 568, 401, 301, 234, 187, 151, 123, 101, 83, 68}},
        {12, {2300, 1101, 701, 501, 381, 301, 244, 201, 168, 141, 119, 101}},
    };
    for (const auto &[colours, scores] : table) {
        for (int r = 1; r <= 12; ++r) {
            const QByteArray where = QByteArray::number(colours) + " colours, row " + QByteArray::number(r);
            QVERIFY2(game::ScoreFor(colours, r, true) == scores[static_cast<std::size_t>(r - 1)], where);
            // With the last argument false the score must be 0 whatever the row or the number of
            // colours.
            QVERIFY2(game::ScoreFor(colours, r, false) == 0, where);
        }
    }
}

// The moc include has to follow the class, since Q_OBJECT is used in a .cpp file and its
// meta-object code needs the full definition.
QTEST_GUILESS_MAIN(RowCheckTest)
#include "tst_rowcheck.moc"
