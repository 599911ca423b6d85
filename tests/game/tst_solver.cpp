#include "game/colorvalue.h"
#include "game/random.h"
#include "game/review.h"
#include "game/rowcheck.h"
#include "game/solver.h"

#include <QTest>

#include <algorithm>
#include <vector>

using game::Code;
using game::CodeShape;
using game::Digits;
using game::Played;
using game::Solver;

Q_DECLARE_METATYPE(std::vector<Played>)

namespace {

// Codes are written as letters, 'a' the first palette colour; '*' is a
// colour a click can paint that is not in play ("matches nothing").
Digits digitsOf(const QString &letters)
{
    Digits d{};
    for (int p = 0; p < letters.size(); ++p)
        d[static_cast<std::size_t>(p)] = letters.at(p) == '*' ? -1 : letters.at(p).toLatin1() - 'a';
    return d;
}

game::Row rowOf(const Digits &d)
{
    game::Row row{};
    for (std::size_t p = 0; p < row.size(); ++p)
        row[p] = d[p] < 0 ? game::ColorValue{0} : game::Palette[static_cast<std::size_t>(d[p])];
    return row;
}

// The marks the game's own row check gives, the independent reference for
// every count here (five positions only).
game::Score rowCheck(const Digits &guess, const Digits &secret)
{
    const game::RowVerdict v = game::CheckRow(rowOf(guess), rowOf(secret), true);
    return {v.Exact, v.Near};
}

// Rows played against `secret`, each marked by the row check.
std::vector<Played> playAgainst(const QString &secret, const QStringList &guesses)
{
    std::vector<Played> rows;
    for (const QString &g : guesses)
        rows.push_back({digitsOf(g), rowCheck(digitsOf(g), digitsOf(secret))});
    return rows;
}

// The rule applied to every code as a guess, with nothing left out.
game::Choice plainChoice(const Solver &solver, const std::vector<Code> &codes, game::Rule rule)
{
    std::optional<game::Choice> best;
    std::int64_t bestSum = 0;
    for (Code g = 0; g < solver.shape().codeCount(); ++g) {
        const game::Partition p = solver.partition(codes, g);
        const std::int64_t sum = rule == game::Rule::WorstThenAverage ? p.sumSquares : 0;
        const bool consistent = std::binary_search(codes.begin(), codes.end(), g);
        if (!best || p.worst < best->worst || (p.worst == best->worst && sum < bestSum)
            || (p.worst == best->worst && sum == bestSum && consistent && !best->consistent)) {
            best = game::Choice{g, p.worst, p.average(), consistent};
            bestSum = sum;
        }
    }
    return *best;
}

} // namespace

class SolverTest : public QObject
{
    Q_OBJECT

private slots:
    void scoreAgreesWithRowCheck_data();
    void scoreAgreesWithRowCheck();
    void scoreAgreesWithRowCheckOnDraws();
    void codesLeftAgreeWithBruteForce_data();
    void codesLeftAgreeWithBruteForce();
    void rulingRowFollowsDefinition_data();
    void rulingRowFollowsDefinition();
    void choiceEqualsPlainSearch_data();
    void choiceEqualsPlainSearch();
    void openingCandidatesAreTheShapes_data();
    void openingCandidatesAreTheShapes();
    void figuresOnFourPositions_data();
    void figuresOnFourPositions();
    void findsEverySecretTheSameWay_data();
    void findsEverySecretTheSameWay();
    void quotedFiguresAreTheStrategys_data();
    void quotedFiguresAreTheStrategys();
    void cancelledChoiceGivesNothing();
};

void SolverTest::scoreAgreesWithRowCheck_data()
{
    QTest::addColumn<QString>("guess");
    QTest::addColumn<QString>("secret");
    QTest::addColumn<int>("exact");
    QTest::addColumn<int>("near");
    QTest::newRow("repeats on both sides") << "abaaa"
                                           << "aabcd" << 1 << 2;
    QTest::newRow("guess repeats more than secret") << "aaaaa"
                                                    << "abbbb" << 1 << 0;
    QTest::newRow("secret repeats more than guess") << "abcde"
                                                    << "eeeee" << 1 << 0;
    QTest::newRow("all near") << "abcde"
                              << "bcdea" << 0 << 5;
    QTest::newRow("swapped pair") << "aabbc"
                                  << "bbaac" << 1 << 4;
    QTest::newRow("exact hit eats a near one") << "aabcc"
                                               << "acaaa" << 1 << 2;
    QTest::newRow("nothing") << "aaaaa"
                             << "bbbbb" << 0 << 0;
    QTest::newRow("win") << "lkjih"
                         << "lkjih" << 5 << 0;
    QTest::newRow("colour out of play") << "*a*a*"
                                        << "aaaaa" << 2 << 0;
}

void SolverTest::scoreAgreesWithRowCheck()
{
    QFETCH(QString, guess);
    QFETCH(QString, secret);
    QFETCH(int, exact);
    QFETCH(int, near);
    const Solver solver({5, 12});
    const game::Score s = solver.score(digitsOf(guess), solver.code(digitsOf(secret)));
    QCOMPARE(s.exact, exact);
    QCOMPARE(s.misplaced, near);
    QCOMPARE(s, rowCheck(digitsOf(guess), digitsOf(secret)));
}

void SolverTest::scoreAgreesWithRowCheckOnDraws()
{
    // Few colours make repeats common, many make them rare: both sizes.
    for (int colours : {6, 12}) {
        const Solver solver({5, colours});
        game::Random random;
        random.seed(21);
        for (int i = 0; i < 20000; ++i) {
            const Code g = random.draw(solver.shape().codeCount());
            const Code s = random.draw(solver.shape().codeCount());
            QCOMPARE(solver.score(g, s), rowCheck(solver.digits(g), solver.digits(s)));
        }
    }
}

void SolverTest::codesLeftAgreeWithBruteForce_data()
{
    QTest::addColumn<int>("colours");
    QTest::addColumn<QString>("secret");
    QTest::addColumn<QStringList>("guesses");
    QTest::newRow("6 colours") << 6 << "fbbad" << QStringList{"aabbc", "bbdda", "dbbfa", "fbbad"};
    QTest::newRow("6 colours, one colour") << 6 << "ccccc" << QStringList{"abcde", "ffccc", "ccccc"};
    QTest::newRow("8 colours") << 8 << "hgcca" << QStringList{"aabbc", "cddee", "ffgha", "hgcca"};
    QTest::newRow("8 colours, a cell out of play") << 8 << "abcde" << QStringList{"*****", "a*b*c", "bcdea"};
    QTest::newRow("10 colours") << 10 << "jjaia" << QStringList{"abcde", "fghij", "jjfgh", "jiaij", "jjaia"};
    QTest::newRow("12 colours") << 12 << "lbkbk" << QStringList{"aabbc", "ddeef", "gghhi", "jjkkl", "kblkb"};
    QTest::newRow("12 colours, no row yet") << 12 << "abcde" << QStringList{};
}

void SolverTest::codesLeftAgreeWithBruteForce()
{
    QFETCH(int, colours);
    QFETCH(QString, secret);
    QFETCH(QStringList, guesses);
    const Solver solver({5, colours});
    const std::vector<Played> rows = playAgainst(secret, guesses);

    for (std::size_t played = 0; played <= rows.size(); ++played) {
        const std::span<const Played> upTo(rows.data(), played);
        std::vector<Code> expected;
        for (Code c = 0; c < solver.shape().codeCount(); ++c) {
            const Digits d = solver.digits(c);
            if (std::all_of(upTo.begin(), upTo.end(), [&](const Played &r) {
                    return rowCheck(r.guess, d) == r.score;
                }))
                expected.push_back(c);
        }
        const std::vector<Code> left = solver.consistent(upTo);
        QCOMPARE(left, expected);
        QVERIFY(std::binary_search(left.begin(), left.end(), solver.code(digitsOf(secret))));
        if (played > 0) {
            // Narrowing the codes before the last row by it alone gives the same.
            const std::vector<Code> before = solver.consistent(upTo.first(played - 1));
            QCOMPARE(solver.narrow(before, rows[played - 1]), expected);
        }
    }
}

void SolverTest::rulingRowFollowsDefinition_data()
{
    QTest::addColumn<std::vector<Played>>("rows");
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("ruling");
    const auto row = [](const char *guess, int exact, int near) {
        return Played{digitsOf(QString::fromLatin1(guess)), {exact, near}};
    };
    QTest::newRow("possible") << std::vector{row("aabbc", 1, 1), row("abccd", 0, 2)} << "caeff" << -1;
    QTest::newRow("keeps none in place") << std::vector{row("aabbc", 1, 0)} << "bbaac" << 0;
    QTest::newRow("keeps too many in place") << std::vector{row("aabbc", 1, 0)} << "aaddd" << 0;
    QTest::newRow("repeat counts once")
        << std::vector{row("abcde", 0, 0), row("ffggh", 0, 1)} << "hhhhf" << 1;
    QTest::newRow("repeat in the row, single in the code") << std::vector{row("aaaab", 1, 0)} << "cccca" << 0;
    QTest::newRow("repeat in the row, single in the code, possible")
        << std::vector{row("aaaab", 0, 1)} << "cccca" << -1;
    QTest::newRow("first row rules before a later one")
        << std::vector{row("abcde", 5, 0), row("edcba", 0, 0)} << "abcdf" << 0;
    QTest::newRow("only the later row")
        << std::vector{row("abcde", 0, 1), row("aaaaa", 0, 0)} << "fffaf" << 1;
    QTest::newRow("a cell out of play matches nothing")
        << std::vector{row("*****", 0, 0), row("*a***", 1, 0)} << "abbbb" << 1;
}

void SolverTest::rulingRowFollowsDefinition()
{
    QFETCH(std::vector<Played>, rows);
    QFETCH(QString, code);
    QFETCH(int, ruling);
    const Solver solver({5, 8});
    QCOMPARE(solver.firstRuling(rows, solver.code(digitsOf(code))), ruling);

    // The definition: a code is possible exactly when, as the secret, it
    // would have got every row's marks; the first row where it would not
    // is the one that rules it out.
    int first = -1;
    for (std::size_t r = 0; r < rows.size() && first < 0; ++r) {
        if (rowCheck(rows[r].guess, digitsOf(code)) != rows[r].score)
            first = static_cast<int>(r);
    }
    QCOMPARE(first, ruling);
}

void SolverTest::choiceEqualsPlainSearch_data()
{
    QTest::addColumn<int>("positions");
    QTest::addColumn<int>("colours");
    QTest::addColumn<QString>("secret");
    QTest::addColumn<QStringList>("guesses");
    QTest::addColumn<bool>("worstOnly");
    // Every colour unplayed; some swap, some are out; nothing swaps; few left.
    QTest::newRow("4x6 start") << 4 << 6 << "abcd" << QStringList{} << false;
    QTest::newRow("4x6 after one") << 4 << 6 << "abcd" << QStringList{"aabb"} << false;
    QTest::newRow("4x6 absent colours") << 4 << 6 << "eeff" << QStringList{"aabc"} << false;
    QTest::newRow("4x6 after two") << 4 << 6 << "fcda" << QStringList{"aabb", "bcde"} << false;
    QTest::newRow("4x6 worst only") << 4 << 6 << "fcda" << QStringList{"aabb"} << true;
    QTest::newRow("4x6 few left") << 4 << 6 << "fcda" << QStringList{"abcd", "cdef"} << false;
    QTest::newRow("5x4 after one") << 5 << 4 << "abcdd" << QStringList{"aabbc"} << false;
    QTest::newRow("5x5 after two") << 5 << 5 << "eabbd" << QStringList{"aabbc", "cdaee"} << false;
    // Rows whose positions move with their colours: five colours (any move),
    // a pair (the pair's two places, and the three singles among themselves),
    // two pairs (each pair's places, and the pairs with each other), and two
    // rows that keep only some of those.
    QTest::newRow("5x6 five colours") << 5 << 6 << "fbbad" << QStringList{"abcde"} << false;
    QTest::newRow("5x6 five colours, worst only") << 5 << 6 << "cdeab" << QStringList{"abcde"} << true;
    QTest::newRow("5x6 a pair") << 5 << 6 << "bafcd" << QStringList{"aabcd"} << false;
    QTest::newRow("5x6 two pairs") << 5 << 6 << "cabba" << QStringList{"aabbc"} << false;
    QTest::newRow("5x6 two rows alike under a move")
        << 5 << 6 << "ecfda" << QStringList{"abcde", "bacdf"} << false;
    QTest::newRow("5x6 two rows") << 5 << 6 << "ffbad" << QStringList{"aabcd", "ddeab"} << false;
}

void SolverTest::choiceEqualsPlainSearch()
{
    QFETCH(int, positions);
    QFETCH(int, colours);
    QFETCH(QString, secret);
    QFETCH(QStringList, guesses);
    QFETCH(bool, worstOnly);
    const game::Rule rule = worstOnly ? game::Rule::WorstOnly : game::Rule::WorstThenAverage;
    const Solver solver({positions, colours}, rule);
    std::vector<Played> rows;
    for (const QString &g : guesses)
        rows.push_back({digitsOf(g), solver.score(digitsOf(g), solver.code(digitsOf(secret)))});
    const std::vector<Code> codes = solver.consistent(rows);

    const std::optional<game::Choice> choice = solver.choose(codes);
    QVERIFY(choice);
    const game::Choice plain = plainChoice(solver, codes, rule);
    QCOMPARE(choice->guess, plain.guess);
    QCOMPARE(choice->worst, plain.worst);
    QCOMPARE(choice->consistent, plain.consistent);
    QCOMPARE(choice->average, plain.average);
}

void SolverTest::openingCandidatesAreTheShapes_data()
{
    QTest::addColumn<int>("positions");
    QTest::addColumn<int>("colours");
    QTest::addColumn<QStringList>("expected");
    // Before any row every colour and every position moves freely: what is
    // left of a guess is how often each of its colours repeats, one guess
    // per way of writing the positions as a sum, its largest repeat first.
    QTest::newRow("4x6") << 4 << 6 << QStringList{"aaaa", "aaab", "aabb", "aabc", "abcd"};
    QTest::newRow("5x8") << 5 << 8
                         << QStringList{"aaaaa", "aaaab", "aaabb", "aaabc", "aabbc", "aabcd", "abcde"};
    // Fewer colours than positions: the shapes that need more colours go.
    QTest::newRow("5x2") << 5 << 2 << QStringList{"aaaaa", "aaaab", "aaabb"};
}

void SolverTest::openingCandidatesAreTheShapes()
{
    QFETCH(int, positions);
    QFETCH(int, colours);
    QFETCH(QStringList, expected);
    const Solver solver({positions, colours});
    std::vector<Code> codes;
    for (const QString &letters : expected)
        codes.push_back(solver.code(digitsOf(letters)));
    QCOMPARE(solver.candidates(solver.allCodes()), codes);
}

void SolverTest::figuresOnFourPositions_data()
{
    QTest::addColumn<bool>("worstOnly");
    QTest::addColumn<int>("totalRows");
    QTest::addColumn<int>("worstRows");
    // The smallest largest part, then a possible code, then the lowest: the
    // published figures for every secret of four positions and six colours
    // are 5,801 rows in all (4.476 a game) and five at worst.
    QTest::newRow("worst only") << true << 5801 << 5;
    // The game's rule with the average between: this solver's own figure,
    // kept so that a change of strategy is a choice, not an accident.
    QTest::newRow("worst then average") << false << 5778 << 5;
}

void SolverTest::figuresOnFourPositions()
{
    QFETCH(bool, worstOnly);
    QFETCH(int, totalRows);
    QFETCH(int, worstRows);
    const Solver solver({4, 6}, worstOnly ? game::Rule::WorstOnly : game::Rule::WorstThenAverage);
    game::SolverGames games(solver);
    int total = 0;
    int worst = 0;
    for (Code secret = 0; secret < solver.shape().codeCount(); ++secret) {
        const auto rows = games.play(secret);
        QVERIFY(rows);
        total += static_cast<int>(rows->size());
        worst = std::max(worst, static_cast<int>(rows->size()));
    }
    QCOMPARE(total, totalRows);
    QCOMPARE(worst, worstRows);
    // The opening of the published games: the lowest code of two pairs.
    QCOMPARE(games.play(0)->front().guess, digitsOf("aabb"));
}

void SolverTest::findsEverySecretTheSameWay_data()
{
    QTest::addColumn<int>("colours");
    QTest::addColumn<int>("every");
    QTest::addColumn<int>("maxRows");
    QTest::newRow("6 colours, every secret") << 6 << 1 << 6;
    QTest::newRow("8 colours, a sample") << 8 << 1999 << 7;
}

void SolverTest::findsEverySecretTheSameWay()
{
    QFETCH(int, colours);
    QFETCH(int, every);
    QFETCH(int, maxRows);
    const Solver solver({5, colours});
    game::SolverGames games(solver);
    std::vector<std::pair<Code, std::vector<Played>>> played;
    for (Code secret = 0; secret < solver.shape().codeCount(); secret += every) {
        const auto rows = games.play(secret);
        QVERIFY(rows);
        QVERIFY(rows->size() <= static_cast<std::size_t>(maxRows));
        QCOMPARE(solver.code(rows->back().guess), secret);
        for (const Played &r : *rows)
            QCOMPARE(r.score, solver.score(r.guess, secret));
        played.emplace_back(secret, *rows);
    }
    // A second, fresh set of games in the opposite order (a share of them):
    // what the first kept from earlier secrets must not change any game.
    game::SolverGames fresh(solver);
    const std::size_t step = std::max<std::size_t>(1, played.size() / 16);
    for (std::size_t i = played.size(); i-- > 0;) {
        if (i % step == 0)
            QCOMPARE(*fresh.play(played[i].first), played[i].second);
    }
}

void SolverTest::quotedFiguresAreTheStrategys_data()
{
    QTest::addColumn<int>("colours");
    // Every secret of 6 and 8 colours; bench_solver plays the 10,000 of 10
    // and 12 as well, too slow for a test, and says when they have drifted.
    QTest::newRow("6 colours") << 6;
    QTest::newRow("8 colours") << 8;
}

void SolverTest::quotedFiguresAreTheStrategys()
{
    QFETCH(int, colours);
    const Solver solver({5, colours});
    game::SolverGames games(solver);
    const std::vector<Code> secrets = game::StrategySecrets(solver);
    QCOMPARE(static_cast<int>(secrets.size()), solver.shape().codeCount());
    int total = 0;
    int worst = 0;
    for (Code secret : secrets) {
        const auto rows = games.play(secret);
        QVERIFY(rows);
        total += static_cast<int>(rows->size());
        worst = std::max(worst, static_cast<int>(rows->size()));
    }
    const std::optional<game::StrategyFigures> quoted = game::FiguresFor(colours);
    QVERIFY(quoted);
    QCOMPARE(quoted->worst, worst);
    // Quoted to three places: the nearest to the average.
    QCOMPARE(qRound(quoted->average * 1000), qRound(1000.0 * total / static_cast<int>(secrets.size())));
}

void SolverTest::cancelledChoiceGivesNothing()
{
    const Solver solver({5, 8});
    std::atomic<bool> cancel{true};
    QVERIFY(!solver.choose(solver.allCodes(), &cancel));
    game::SolverGames games(solver);
    QVERIFY(!games.play(0, &cancel));
    // A game cut short keeps nothing half made: the next one is whole.
    cancel = false;
    const auto rows = games.play(0, &cancel);
    QVERIFY(rows);
    QCOMPARE(solver.code(rows->back().guess), 0);
}

QTEST_GUILESS_MAIN(SolverTest)
#include "tst_solver.moc"
