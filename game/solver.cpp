#include "game/solver.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <unordered_map>

namespace game {

namespace {

// The codes still possible as columns of bytes, one column per position and
// one per colour count, so that splitting them by a guess runs over plain
// arrays a chunk at a time.
struct Columns
{
    int size = 0;
    std::array<std::vector<std::uint8_t>, MaxPositions> digit;
    std::array<std::vector<std::uint8_t>, MaxColours> count;
    // The score keys marks can have at this number of positions (all but
    // every position right save one, with one colour misplaced): the only
    // parts a bound needs to look at.
    std::vector<std::uint8_t> keys;
};

std::vector<std::uint8_t> possibleKeys(int positions)
{
    std::vector<std::uint8_t> keys;
    for (int exact = 0; exact <= positions; ++exact) {
        for (int misplaced = 0; exact + misplaced <= positions; ++misplaced) {
            if (!(exact == positions - 1 && misplaced == 1))
                keys.push_back(static_cast<std::uint8_t>(Score{exact, misplaced}.key()));
        }
    }
    return keys;
}

constexpr int Chunk = 256;

using KeyKernel = void (*)(const std::array<const std::uint8_t *, MaxPositions> &digitColumn,
    const std::array<std::uint8_t, MaxPositions> &digitInGuess,
    const std::array<const std::uint8_t *, MaxPositions> &countColumn,
    const std::array<std::uint8_t, MaxPositions> &countInGuess,
    int start,
    int len,
    std::uint8_t *key);

// The score key of each code against the guess, in one pass over the
// columns. The numbers of positions and of the guess's colours are fixed per
// instance so that the compiler unrolls them and runs the codes in vectors.
template <int Positions, int Distinct>
void keysOf(const std::array<const std::uint8_t *, MaxPositions> &digitColumn,
    const std::array<std::uint8_t, MaxPositions> &digitInGuess,
    const std::array<const std::uint8_t *, MaxPositions> &countColumn,
    const std::array<std::uint8_t, MaxPositions> &countInGuess,
    int start,
    int len,
    std::uint8_t *key)
{
    std::array<const std::uint8_t *, Positions> d;
    std::array<std::uint8_t, Positions> g;
    for (std::size_t p = 0; p < Positions; ++p) {
        d[p] = digitColumn[p] + start;
        g[p] = digitInGuess[p];
    }
    std::array<const std::uint8_t *, Distinct> n;
    std::array<std::uint8_t, Distinct> m;
    for (std::size_t j = 0; j < Distinct; ++j) {
        n[j] = countColumn[j] + start;
        m[j] = countInGuess[j];
    }
    for (int i = 0; i < len; ++i) {
        std::uint8_t exact = 0;
        for (std::size_t p = 0; p < Positions; ++p)
            exact = static_cast<std::uint8_t>(exact + (d[p][i] == g[p]));
        // exact * 8 + near = exact * 7 + (exact + near), and exact + near is
        // the sum over the guess's colours of the smaller of the two counts.
        std::uint8_t common = 0;
        for (std::size_t j = 0; j < Distinct; ++j)
            common = static_cast<std::uint8_t>(common + std::min(n[j][i], m[j]));
        key[i] = static_cast<std::uint8_t>(exact * 7 + common);
    }
}

template <int Positions> KeyKernel keyKernelFor(int distinct)
{
    switch (distinct) {
    case 1:
        return keysOf<Positions, 1>;
    case 2:
        return keysOf<Positions, 2>;
    case 3:
        return keysOf<Positions, 3>;
    case 4:
        return keysOf<Positions, 4>;
    default:
        return keysOf<Positions, Positions>;
    }
}

KeyKernel keyKernel(int positions, int distinct)
{
    switch (positions) {
    case 1:
        return keyKernelFor<1>(distinct);
    case 2:
        return keyKernelFor<2>(distinct);
    case 3:
        return keyKernelFor<3>(distinct);
    case 4:
        return keyKernelFor<4>(distinct);
    default:
        return keyKernelFor<5>(distinct);
    }
}

int colourCount(std::uint64_t counts, int colour)
{
    return static_cast<int>((counts >> (4 * colour)) & 0xF);
}

// Counts how the columns from `begin` to `end` split by `guess` into `out`,
// which holds the counts so far. Stops early, returning false, once the parts
// show the guess cannot come before the bound: its largest part already over
// `boundWorst`, or level with it and its sum of squares over `boundSum` (both
// only grow as more codes are counted).
bool splitColumns(const Columns &columns,
    const CodeShape &shape,
    const Digits &guess,
    int begin,
    int end,
    Partition &out,
    int boundWorst,
    std::int64_t boundSum)
{
    std::array<std::uint8_t, MaxColours> guessCount{};
    for (int p = 0; p < shape.positions; ++p)
        ++guessCount[static_cast<std::size_t>(guess[static_cast<std::size_t>(p)])];

    // The guess's colours with their counts; at most one per position.
    int distinct = 0;
    std::array<const std::uint8_t *, MaxPositions> countColumn{};
    std::array<std::uint8_t, MaxPositions> countInGuess{};
    for (int c = 0; c < shape.colours; ++c) {
        if (guessCount[static_cast<std::size_t>(c)] > 0) {
            countColumn[static_cast<std::size_t>(distinct)]
                = columns.count[static_cast<std::size_t>(c)].data();
            countInGuess[static_cast<std::size_t>(distinct)] = guessCount[static_cast<std::size_t>(c)];
            ++distinct;
        }
    }
    std::array<const std::uint8_t *, MaxPositions> digitColumn{};
    std::array<std::uint8_t, MaxPositions> digitInGuess{};
    for (int p = 0; p < shape.positions; ++p) {
        digitColumn[static_cast<std::size_t>(p)] = columns.digit[static_cast<std::size_t>(p)].data();
        digitInGuess[static_cast<std::size_t>(p)]
            = static_cast<std::uint8_t>(guess[static_cast<std::size_t>(p)]);
    }
    const KeyKernel kernel = keyKernel(shape.positions, distinct);

    // Four counts per part, taken in turn, so that runs of codes with the same
    // marks do not wait on each other's count.
    std::array<std::array<int, ScoreKeys>, 4> counts{};
    std::array<std::uint8_t, Chunk> key;
    for (int start = begin; start < end; start += Chunk) {
        const int len = std::min(Chunk, end - start);
        kernel(digitColumn, digitInGuess, countColumn, countInGuess, start, len, key.data());
        int i = 0;
        for (; i + 4 <= len; i += 4) {
            ++counts[0][key[static_cast<std::size_t>(i)]];
            ++counts[1][key[static_cast<std::size_t>(i + 1)]];
            ++counts[2][key[static_cast<std::size_t>(i + 2)]];
            ++counts[3][key[static_cast<std::size_t>(i + 3)]];
        }
        for (; i < len; ++i)
            ++counts[0][key[static_cast<std::size_t>(i)]];

        // No part can be over the bound while fewer codes than it are counted.
        if (out.total + start + len - begin < boundWorst)
            continue;
        int worst = 0;
        std::int64_t sum = 0;
        for (std::uint8_t b : columns.keys) {
            const int n = out.parts[b] + counts[0][b] + counts[1][b] + counts[2][b] + counts[3][b];
            worst = std::max(worst, n);
            sum += std::int64_t{n} * n;
        }
        if (worst > boundWorst || (worst == boundWorst && sum > boundSum))
            return false;
    }
    for (std::size_t b = 0; b < ScoreKeys; ++b)
        out.parts[b] += counts[0][b] + counts[1][b] + counts[2][b] + counts[3][b];
    out.total += end - begin;
    out.worst = 0;
    out.sumSquares = 0;
    for (int n : out.parts) {
        out.worst = std::max(out.worst, n);
        out.sumSquares += std::int64_t{n} * n;
    }
    return true;
}

// How well any guess of one set of colours (each with how often it repeats)
// can split the codes at best. The colours a code shares with the guess
// depend on that set alone, and the codes that share c colours split further
// by the colours in place into at most c + 1 parts (c at every position: all
// in place save one cannot be). No part can be smaller than an even split of
// them, nor can the sum of squared parts.
struct ShareBound
{
    int worst = 0;
    std::int64_t sumSquares = 0;
};

ShareBound shareBound(const Columns &columns, const CodeShape &shape, std::uint64_t colourCounts)
{
    int distinct = 0;
    std::array<const std::uint8_t *, MaxPositions> countColumn{};
    std::array<std::uint8_t, MaxPositions> countInGuess{};
    for (int c = 0; c < shape.colours; ++c) {
        const int times = colourCount(colourCounts, c);
        if (times > 0) {
            countColumn[static_cast<std::size_t>(distinct)]
                = columns.count[static_cast<std::size_t>(c)].data();
            countInGuess[static_cast<std::size_t>(distinct)] = static_cast<std::uint8_t>(times);
            ++distinct;
        }
    }
    // A guess with no colour at any position: its key is the colours shared.
    std::array<const std::uint8_t *, MaxPositions> digitColumn{};
    std::array<std::uint8_t, MaxPositions> nowhere{};
    for (int p = 0; p < shape.positions; ++p) {
        digitColumn[static_cast<std::size_t>(p)] = columns.digit[static_cast<std::size_t>(p)].data();
        nowhere[static_cast<std::size_t>(p)] = 0xFF;
    }
    const KeyKernel kernel = keyKernel(shape.positions, distinct);
    std::array<int, MaxPositions + 1> shared{};
    std::array<std::uint8_t, Chunk> key;
    for (int start = 0; start < columns.size; start += Chunk) {
        const int len = std::min(Chunk, columns.size - start);
        kernel(digitColumn, nowhere, countColumn, countInGuess, start, len, key.data());
        for (int i = 0; i < len; ++i)
            ++shared[key[static_cast<std::size_t>(i)]];
    }
    ShareBound bound;
    for (int c = 0; c <= shape.positions; ++c) {
        const int parts = c < shape.positions ? c + 1 : shape.positions;
        const int n = shared[static_cast<std::size_t>(c)];
        const int low = n / parts;
        const int over = n % parts;
        bound.worst = std::max(bound.worst, low + (over > 0 ? 1 : 0));
        bound.sumSquares
            += std::int64_t{over} * (low + 1) * (low + 1) + std::int64_t{parts - over} * low * low;
    }
    return bound;
}

} // namespace

int CodeShape::codeCount() const
{
    int n = 1;
    for (int p = 0; p < positions; ++p)
        n *= colours;
    return n;
}

Solver::Solver(CodeShape shape, Rule rule)
    : m_shape(shape)
    , m_rule(rule)
    , m_count(shape.codeCount())
{
    m_digits.resize(static_cast<std::size_t>(m_count));
    m_colourCounts.resize(static_cast<std::size_t>(m_count));
    for (Code c = 0; c < m_count; ++c) {
        const Digits d = digits(c);
        std::uint64_t counts = 0;
        for (int p = 0; p < m_shape.positions; ++p) {
            m_digits[static_cast<std::size_t>(c)][static_cast<std::size_t>(p)]
                = static_cast<std::uint8_t>(d[static_cast<std::size_t>(p)]);
            counts += std::uint64_t{1} << (4 * d[static_cast<std::size_t>(p)]);
        }
        m_colourCounts[static_cast<std::size_t>(c)] = counts;
    }
}

Digits Solver::digits(Code code) const
{
    Digits d{};
    for (int p = m_shape.positions - 1; p >= 0; --p) {
        d[static_cast<std::size_t>(p)] = code % m_shape.colours;
        code /= m_shape.colours;
    }
    return d;
}

Code Solver::code(const Digits &digits) const
{
    Code c = 0;
    for (int p = 0; p < m_shape.positions; ++p)
        c = c * m_shape.colours + digits[static_cast<std::size_t>(p)];
    return c;
}

Score Solver::score(const Digits &guess, Code secret) const
{
    const auto &s = m_digits[static_cast<std::size_t>(secret)];
    const std::uint64_t secretCounts = m_colourCounts[static_cast<std::size_t>(secret)];
    std::array<int, MaxColours> guessCount{};
    int exact = 0;
    for (int p = 0; p < m_shape.positions; ++p) {
        const int g = guess[static_cast<std::size_t>(p)];
        if (g == s[static_cast<std::size_t>(p)])
            ++exact;
        if (g >= 0 && g < m_shape.colours)
            ++guessCount[static_cast<std::size_t>(g)];
    }
    int common = 0;
    for (int c = 0; c < m_shape.colours; ++c)
        common += std::min(guessCount[static_cast<std::size_t>(c)], colourCount(secretCounts, c));
    return {exact, common - exact};
}

Score Solver::score(Code guess, Code secret) const
{
    return score(digits(guess), secret);
}

std::vector<Code> Solver::allCodes() const
{
    std::vector<Code> codes(static_cast<std::size_t>(m_count));
    for (Code c = 0; c < m_count; ++c)
        codes[static_cast<std::size_t>(c)] = c;
    return codes;
}

std::vector<Code> Solver::narrow(std::span<const Code> codes, const Played &row) const
{
    // The row's colours and counts taken once, then each code compared with
    // them: this runs on the window thread after every row.
    std::array<int, MaxColours> guessCount{};
    for (int p = 0; p < m_shape.positions; ++p) {
        const int g = row.guess[static_cast<std::size_t>(p)];
        if (g >= 0 && g < m_shape.colours)
            ++guessCount[static_cast<std::size_t>(g)];
    }
    std::array<int, MaxPositions> colour{};
    std::array<int, MaxPositions> times{};
    int distinct = 0;
    for (int c = 0; c < m_shape.colours; ++c) {
        if (guessCount[static_cast<std::size_t>(c)] > 0) {
            colour[static_cast<std::size_t>(distinct)] = c;
            times[static_cast<std::size_t>(distinct)] = guessCount[static_cast<std::size_t>(c)];
            ++distinct;
        }
    }
    const int exactWanted = row.score.exact;
    const int commonWanted = row.score.exact + row.score.misplaced;
    std::vector<Code> left;
    for (Code c : codes) {
        const auto &d = m_digits[static_cast<std::size_t>(c)];
        int exact = 0;
        for (int p = 0; p < m_shape.positions; ++p)
            exact += d[static_cast<std::size_t>(p)] == row.guess[static_cast<std::size_t>(p)];
        if (exact != exactWanted)
            continue;
        const std::uint64_t counts = m_colourCounts[static_cast<std::size_t>(c)];
        int common = 0;
        for (int j = 0; j < distinct; ++j)
            common += std::min(
                times[static_cast<std::size_t>(j)], colourCount(counts, colour[static_cast<std::size_t>(j)]));
        if (common == commonWanted)
            left.push_back(c);
    }
    return left;
}

std::vector<Code> Solver::consistent(std::span<const Played> rows) const
{
    std::vector<Code> left = allCodes();
    for (const Played &row : rows)
        left = narrow(left, row);
    return left;
}

int Solver::firstRuling(std::span<const Played> rows, Code code) const
{
    for (std::size_t r = 0; r < rows.size(); ++r) {
        if (score(rows[r].guess, code) != rows[r].score)
            return static_cast<int>(r);
    }
    return -1;
}

Partition Solver::partition(std::span<const Code> codes, Code guess) const
{
    return partition(codes, digits(guess));
}

Partition Solver::partition(std::span<const Code> codes, const Digits &g) const
{
    Partition out;
    out.total = static_cast<int>(codes.size());
    for (Code c : codes) {
        const int n = ++out.parts[static_cast<std::size_t>(score(g, c).key())];
        out.sumSquares += 2 * n - 1;
        out.worst = std::max(out.worst, n);
    }
    return out;
}

std::array<int, MaxColours> Solver::colourClasses(std::span<const Code> codes) const
{
    // Every code left: every colour swaps with every other.
    std::array<int, MaxColours> classOf{};
    if (static_cast<int>(codes.size()) == m_count)
        return classOf;
    std::vector<bool> member(static_cast<std::size_t>(m_count));
    for (Code c : codes)
        member[static_cast<std::size_t>(c)] = true;
    std::array<Code, MaxPositions> weight{};
    Code w = 1;
    for (int p = m_shape.positions - 1; p >= 0; --p) {
        weight[static_cast<std::size_t>(p)] = w;
        w *= m_shape.colours;
    }
    const auto swapKeeps = [&](int a, int b) {
        for (Code c : codes) {
            const auto &d = m_digits[static_cast<std::size_t>(c)];
            Code swapped = c;
            for (int p = 0; p < m_shape.positions; ++p) {
                if (d[static_cast<std::size_t>(p)] == a)
                    swapped += (b - a) * weight[static_cast<std::size_t>(p)];
                else if (d[static_cast<std::size_t>(p)] == b)
                    swapped += (a - b) * weight[static_cast<std::size_t>(p)];
            }
            if (!member[static_cast<std::size_t>(swapped)])
                return false;
        }
        return true;
    };

    // A colour joins the class of the first lower colour it swaps with. Two
    // classes cannot both take it: swapping it with one member of each would
    // make the two swap with each other, and they would be one class.
    std::vector<int> firsts;
    for (int c = 0; c < m_shape.colours; ++c) {
        classOf[static_cast<std::size_t>(c)] = c;
        for (int first : firsts) {
            if (swapKeeps(first, c)) {
                classOf[static_cast<std::size_t>(c)] = first;
                break;
            }
        }
        if (classOf[static_cast<std::size_t>(c)] == c)
            firsts.push_back(c);
    }
    return classOf;
}

// A map of codes onto codes: the colour at position p moves to position
// to[p] and becomes colour colour[c]. One that maps the codes still possible
// onto themselves turns every guess into one that splits them alike.
struct Solver::Symmetry
{
    std::array<int, MaxPositions> to{};
    std::array<int, MaxColours> colour{};
};

std::vector<Code> Solver::candidates(std::span<const Code> codes) const
{
    const std::array<int, MaxColours> classOf = colourClasses(codes);
    // rank[c]: the place of colour c in its class; used[k]: how many colours
    // of class k the guess so far holds (always its lowest ones).
    std::array<int, MaxColours> rank{};
    std::array<int, MaxColours> members{};
    // member[k][r]: the colour of rank r in class k.
    std::array<std::array<int, MaxColours>, MaxColours> member{};
    for (int c = 0; c < m_shape.colours; ++c) {
        const auto k = static_cast<std::size_t>(classOf[static_cast<std::size_t>(c)]);
        member[k][static_cast<std::size_t>(members[k])] = c;
        rank[static_cast<std::size_t>(c)] = members[k]++;
    }

    std::vector<Code> out;
    std::array<int, MaxColours> used{};
    const auto build = [&](const auto &self, int position, Code code) -> void {
        if (position == m_shape.positions) {
            out.push_back(code);
            return;
        }
        for (int c = 0; c < m_shape.colours; ++c) {
            const auto k = static_cast<std::size_t>(classOf[static_cast<std::size_t>(c)]);
            const int r = rank[static_cast<std::size_t>(c)];
            if (r > used[k])
                continue;
            const bool fresh = r == used[k];
            if (fresh)
                ++used[k];
            self(self, position + 1, code * m_shape.colours + c);
            if (fresh)
                --used[k];
        }
    };
    build(build, 0, 0);

    const std::vector<Symmetry> symmetries = arrangements(codes, classOf);
    if (symmetries.empty())
        return out;
    // A guess stays only if no symmetry maps it onto a lower guess of its
    // colour classes' first order: of every set of guesses that the
    // symmetries turn into each other, the lowest is kept. Each comparison
    // stops at the first position where the two differ.
    const auto lowerImage = [&](const Digits &d, const Symmetry &s) {
        Digits image{};
        for (int p = 0; p < m_shape.positions; ++p)
            image[static_cast<std::size_t>(s.to[static_cast<std::size_t>(p)])]
                = s.colour[static_cast<std::size_t>(d[static_cast<std::size_t>(p)])];
        std::array<int, MaxColours> renamed;
        renamed.fill(-1);
        std::array<int, MaxColours> taken{};
        for (int p = 0; p < m_shape.positions; ++p) {
            const auto c = static_cast<std::size_t>(image[static_cast<std::size_t>(p)]);
            if (renamed[c] < 0) {
                const auto k = static_cast<std::size_t>(classOf[c]);
                renamed[c] = member[k][static_cast<std::size_t>(taken[k]++)];
            }
            if (renamed[c] != d[static_cast<std::size_t>(p)])
                return renamed[c] < d[static_cast<std::size_t>(p)];
        }
        return false;
    };
    std::erase_if(out, [&](Code guess) {
        const Digits d = digits(guess);
        return std::any_of(
            symmetries.begin(), symmetries.end(), [&](const Symmetry &s) { return lowerImage(d, s); });
    });
    return out;
}

std::vector<Solver::Symmetry> Solver::arrangements(
    std::span<const Code> codes, const std::array<int, MaxColours> &classOf) const
{
    const int positions = m_shape.positions;
    const int colours = m_shape.colours;
    // How often each colour stands at each position: a symmetry must carry
    // these along, which rules out most arrangements without a look at the
    // codes. Colours of one class have the same counts.
    std::array<std::array<int, MaxColours>, MaxPositions> at{};
    for (Code c : codes) {
        const auto &d = m_digits[static_cast<std::size_t>(c)];
        for (int p = 0; p < positions; ++p)
            ++at[static_cast<std::size_t>(p)][d[static_cast<std::size_t>(p)]];
    }
    std::vector<int> firsts;
    std::array<int, MaxColours> size{};
    std::array<int, MaxColours> rank{};
    std::array<std::array<int, MaxColours>, MaxColours> member{};
    for (int c = 0; c < colours; ++c) {
        const auto k = static_cast<std::size_t>(classOf[static_cast<std::size_t>(c)]);
        if (k == static_cast<std::size_t>(c))
            firsts.push_back(c);
        member[k][static_cast<std::size_t>(size[k])] = c;
        rank[static_cast<std::size_t>(c)] = size[k]++;
    }
    std::vector<std::uint8_t> inSet;

    Symmetry identity;
    std::iota(identity.to.begin(), identity.to.begin() + positions, 0);
    std::iota(identity.colour.begin(), identity.colour.begin() + colours, 0);
    // Symmetries are told apart by where they move the positions: one is
    // kept per arrangement (others differ from it only by a swap of colours).
    const auto index = [&](const std::array<int, MaxPositions> &to) {
        std::size_t i = 0;
        for (int p = 0; p < positions; ++p)
            i = i * MaxPositions + static_cast<std::size_t>(to[static_cast<std::size_t>(p)]);
        return i;
    };
    const auto compose = [&](const Symmetry &first, const Symmetry &then) {
        Symmetry s;
        for (int p = 0; p < positions; ++p)
            s.to[static_cast<std::size_t>(p)]
                = then.to[static_cast<std::size_t>(first.to[static_cast<std::size_t>(p)])];
        for (int c = 0; c < colours; ++c)
            s.colour[static_cast<std::size_t>(c)]
                = then.colour[static_cast<std::size_t>(first.colour[static_cast<std::size_t>(c)])];
        return s;
    };
    std::vector<Symmetry> group{identity};
    std::size_t arrangements = 1;
    for (int p = 0; p < positions; ++p)
        arrangements *= MaxPositions;
    std::vector<bool> known(arrangements);
    known[index(identity.to)] = true;

    // Whether the symmetry maps every code onto one of the codes (with every
    // code still possible, any does).
    const auto keeps = [&](const Symmetry &s) {
        if (static_cast<int>(codes.size()) == m_count)
            return true;
        if (inSet.empty()) {
            inSet.resize(static_cast<std::size_t>(m_count));
            for (Code c : codes)
                inSet[static_cast<std::size_t>(c)] = 1;
        }
        std::array<Code, MaxPositions> weight{};
        Code w = 1;
        for (int p = positions - 1; p >= 0; --p) {
            weight[static_cast<std::size_t>(p)] = w;
            w *= colours;
        }
        std::array<Code, MaxPositions> moved{};
        for (int p = 0; p < positions; ++p)
            moved[static_cast<std::size_t>(p)]
                = weight[static_cast<std::size_t>(s.to[static_cast<std::size_t>(p)])];
        for (Code c : codes) {
            const auto &d = m_digits[static_cast<std::size_t>(c)];
            Code image = 0;
            for (int p = 0; p < positions; ++p)
                image += s.colour[d[static_cast<std::size_t>(p)]] * moved[static_cast<std::size_t>(p)];
            if (!inSet[static_cast<std::size_t>(image)])
                return false;
        }
        return true;
    };

    // The group the symmetries found make, every member once: each new one
    // is combined with every member until nothing new comes.
    const auto join = [&](const Symmetry &s) {
        std::vector<Symmetry> fresh{s};
        group.push_back(s);
        known[index(s.to)] = true;
        while (!fresh.empty()) {
            const Symmetry a = fresh.back();
            fresh.pop_back();
            for (std::size_t i = 0; i < group.size(); ++i) {
                for (const Symmetry &made : {compose(a, group[i]), compose(group[i], a)}) {
                    if (!known[index(made.to)]) {
                        known[index(made.to)] = true;
                        group.push_back(made);
                        fresh.push_back(made);
                    }
                }
            }
        }
    };

    std::array<int, MaxPositions> to = identity.to;
    while (std::next_permutation(to.begin(), to.begin() + positions)) {
        if (known[index(to)])
            continue;
        // Each class goes to a class of its size whose counts are its own
        // moved along with the positions, colour by colour in rank order;
        // the first such choice that keeps the codes is taken.
        Symmetry s;
        s.to = to;
        std::vector<int> target(firsts.size(), -1);
        // A look at the codes costs a pass over them: a few per arrangement.
        constexpr int MaxTries = 4;
        std::vector<bool> taken(static_cast<std::size_t>(colours));
        int tries = 0;
        const auto fits = [&](int from, int onto) {
            if (size[static_cast<std::size_t>(from)] != size[static_cast<std::size_t>(onto)])
                return false;
            for (int p = 0; p < positions; ++p) {
                if (at[static_cast<std::size_t>(p)][static_cast<std::size_t>(from)]
                    != at[static_cast<std::size_t>(to[static_cast<std::size_t>(p)])]
                         [static_cast<std::size_t>(onto)])
                    return false;
            }
            return true;
        };
        const auto assign = [&](const auto &self, std::size_t k) -> bool {
            if (k == firsts.size()) {
                std::array<int, MaxColours> onto{};
                for (std::size_t j = 0; j < firsts.size(); ++j)
                    onto[static_cast<std::size_t>(firsts[j])] = target[j];
                for (int c = 0; c < colours; ++c) {
                    const auto from = static_cast<std::size_t>(classOf[static_cast<std::size_t>(c)]);
                    s.colour[static_cast<std::size_t>(c)] = member[static_cast<std::size_t>(
                        onto[from])][static_cast<std::size_t>(rank[static_cast<std::size_t>(c)])];
                }
                return ++tries <= MaxTries && keeps(s);
            }
            for (int onto : firsts) {
                if (taken[static_cast<std::size_t>(onto)] || !fits(firsts[k], onto))
                    continue;
                taken[static_cast<std::size_t>(onto)] = true;
                target[k] = onto;
                if (self(self, k + 1))
                    return true;
                taken[static_cast<std::size_t>(onto)] = false;
                if (tries > MaxTries)
                    return false;
            }
            return false;
        };
        if (assign(assign, 0))
            join(s);
    }
    group.erase(group.begin());
    return group;
}

std::optional<Choice> Solver::choose(std::span<const Code> codes, const std::atomic<bool> *cancel) const
{
    if (codes.size() == 1)
        return Choice{codes.front(), 1, 1.0, true};

    // The columns take the codes in a scattered order, so that the parts of
    // any first stretch of them grow like the whole: a poor guess shows
    // itself, and is dropped, early.
    const auto n = codes.size();
    std::size_t step = n * 5 / 8 + 1;
    while (std::gcd(step, n) != 1)
        ++step;
    Columns columns;
    columns.size = static_cast<int>(n);
    columns.keys = possibleKeys(m_shape.positions);
    for (int p = 0; p < m_shape.positions; ++p)
        columns.digit[static_cast<std::size_t>(p)].resize(n);
    for (int c = 0; c < m_shape.colours; ++c)
        columns.count[static_cast<std::size_t>(c)].resize(n);
    std::vector<bool> member(static_cast<std::size_t>(m_count));
    for (std::size_t i = 0, from = 0; i < n; ++i, from = (from + step) % n) {
        const auto code = static_cast<std::size_t>(codes[from]);
        member[code] = true;
        for (int p = 0; p < m_shape.positions; ++p)
            columns.digit[static_cast<std::size_t>(p)][i] = m_digits[code][static_cast<std::size_t>(p)];
        for (int c = 0; c < m_shape.colours; ++c)
            columns.count[static_cast<std::size_t>(c)][i]
                = static_cast<std::uint8_t>(colourCount(m_colourCounts[code], c));
    }

    // A guess that tells every code apart leaves one code whatever its
    // marks: nothing does better, and among such guesses the possible ones,
    // lowest first, come first. With few codes left one is often there.
    if (n <= 20) {
        for (Code guess : codes) {
            Partition p;
            if (splitColumns(columns, m_shape, digits(guess), 0, columns.size, p, 1, columns.size))
                return Choice{guess, 1, 1.0, true};
        }
    }

    // A first look at a stretch of the codes orders the guesses, likely best
    // first, so that the bound is tight from the start. The order only
    // changes how soon the others are dropped, never which guess is chosen.
    std::vector<Code> guesses = candidates(codes);
    const auto pairs = static_cast<std::int64_t>(guesses.size()) * columns.size;
    const bool wide = pairs > SearchBudget;
    int sample = columns.size / 8;
    if (wide) {
        sample = static_cast<int>(
            std::clamp<std::int64_t>(SearchBudget / 2 / static_cast<std::int64_t>(guesses.size()),
                std::min(64, columns.size),
                columns.size));
    }
    if (wide || (guesses.size() > 16 && sample >= Chunk)) {
        std::vector<std::pair<std::int64_t, Code>> order;
        order.reserve(guesses.size());
        const auto cutoff = std::numeric_limits<int>::max();
        for (Code guess : guesses) {
            if (cancel && cancel->load(std::memory_order_relaxed))
                return std::nullopt;
            Partition part;
            splitColumns(columns, m_shape, digits(guess), 0, sample, part, cutoff, 0);
            order.emplace_back(part.sumSquares, guess);
        }
        std::stable_sort(
            order.begin(), order.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
        for (std::size_t i = 0; i < order.size(); ++i)
            guesses[i] = order[i].second;
    }
    // Too many to try them all: the best of the first look go on.
    if (wide) {
        const auto keep = std::max<std::int64_t>(16, SearchBudget / 2 / columns.size);
        if (static_cast<std::int64_t>(guesses.size()) > keep)
            guesses.resize(static_cast<std::size_t>(keep));
    }

    // With the worst-only rule every sum counts as level.
    std::optional<Choice> best;
    const bool byAverage = m_rule == Rule::WorstThenAverage;
    std::int64_t bestSum = std::numeric_limits<std::int64_t>::max();
    int bestWorst = std::numeric_limits<int>::max();
    // The bound of each set of colours, worked out the first time a guess of
    // it comes up once there is a best to beat.
    std::unordered_map<std::uint64_t, ShareBound> bounds;
    for (Code guess : guesses) {
        if (cancel && cancel->load(std::memory_order_relaxed))
            return std::nullopt;
        if (best) {
            const std::uint64_t counts = m_colourCounts[static_cast<std::size_t>(guess)];
            auto at = bounds.find(counts);
            if (at == bounds.end())
                at = bounds.emplace(counts, shareBound(columns, m_shape, counts)).first;
            if (at->second.worst > bestWorst
                || (byAverage && at->second.worst == bestWorst && at->second.sumSquares > bestSum))
                continue;
        }
        Partition p;
        if (!splitColumns(columns, m_shape, digits(guess), 0, columns.size, p, bestWorst, bestSum))
            continue;
        const std::int64_t sum = byAverage ? p.sumSquares : bestSum;
        const bool consistent = member[static_cast<std::size_t>(guess)];
        const bool better = !best || p.worst < bestWorst || (p.worst == bestWorst && sum < bestSum)
            || (p.worst == bestWorst && sum == bestSum
                && (consistent != best->consistent ? consistent : guess < best->guess));
        if (better) {
            best = Choice{guess, p.worst, p.average(), consistent};
            bestWorst = p.worst;
            bestSum = sum;
        }
    }
    return best;
}

struct SolverGames::Node
{
    // The codes still possible here, kept so that the games of many secrets
    // narrow them once per point, not once per game.
    std::vector<Code> codes;
    std::optional<Choice> choice;
    std::array<std::unique_ptr<Node>, ScoreKeys> next;
};

SolverGames::SolverGames(const Solver &solver)
    : m_solver(solver)
    , m_root(std::make_unique<Node>())
{
    m_root->codes = m_solver.allCodes();
}

SolverGames::~SolverGames() = default;

std::optional<std::vector<Played>> SolverGames::play(Code secret, const std::atomic<bool> *cancel)
{
    std::vector<Played> rows;
    Node *node = m_root.get();
    for (;;) {
        if (!node->choice) {
            node->choice = m_solver.choose(node->codes, cancel);
            if (!node->choice)
                return std::nullopt;
        }
        const Played row{m_solver.digits(node->choice->guess), m_solver.score(node->choice->guess, secret)};
        rows.push_back(row);
        if (row.score.exact == m_solver.shape().positions)
            return rows;
        auto &next = node->next[static_cast<std::size_t>(row.score.key())];
        if (!next) {
            next = std::make_unique<Node>();
            next->codes = m_solver.narrow(node->codes, row);
        }
        node = next.get();
    }
}

} // namespace game
