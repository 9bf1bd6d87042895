/*
 * Compares an answer grid with the key graph and gathers the differences as mistakes with
 * Hungarian sentences, tied to cells where a cell can be named. checkAnswer() picks one of three
 * checkers by the grid's kind: the matrix is compared cell by cell, the list by counting targets
 * row by row, the edge list by striking the key's edges off as rows match them. Each checker also
 * counts the edges written the wrong way round, so that a consistently reversed answer gets a
 * sentence of its own. Counters and mistakes pile up in the checker, so an object serves one run()
 * only.
 */
#include "AnswerCheck.h"

#include "AnswerMistakes.h"
#include "Conversion.h"
#include "HungarianNumbers.h"

#include <algorithm>
#include <unordered_map>

namespace grafok::exercises {

namespace {

using Kind = FileFormat::Kind;

// Empty for a key without lengths, so the sentences can append it unconditionally.
std::string lengthNote(const Graph &key, std::int32_t length)
{
    return key.hasLengths ? " (hossza " + groupedNumber(length) + ")" : "";
}

// The key's edges leaving each point, sorted by their target.
class OutLists
{
public:
    // A counting sort into one flat array: point p's targets lie from m_start[p] up to m_start[p +
    // 1]. With 3 points and the edges 1 → 3, 1 → 2, 3 → 1 the counts become the starts 0, 0, 2, 2,
    // 3: point 1 has places 0 and 1, point 2 none, point 3 place 2.
    explicit OutLists(const Graph &key)
        : m_start(std::size_t(std::max(key.points, 0)) + 2, 0)
    {
        for (const Edge &edge : key.edges)
            if (inRange(edge.from, key.points) && inRange(edge.to, key.points))
                ++m_start[std::size_t(edge.from) + 1];
        for (std::size_t at = 1; at < m_start.size(); ++at)
            m_start[at] += m_start[at - 1];
        m_targets.resize(m_start.back());
        // A copy of the starts serves as write positions, leaving m_start intact for begin() and
        // end().
        std::vector<std::size_t> fill(m_start.begin(), m_start.end() - 1);
        // The filter must be the same as in the counting pass, or the places reserved would not
        // match the edges written.
        for (const Edge &edge : key.edges)
            if (inRange(edge.from, key.points) && inRange(edge.to, key.points))
                m_targets[fill[std::size_t(edge.from)]++] = edge.to;
        // has() searches by halving and needs this order; it also puts parallel edges' equal
        // targets side by side.
        for (std::size_t point = 1; point + 1 < m_start.size(); ++point)
            std::sort(m_targets.begin() + std::ptrdiff_t(m_start[point]),
                m_targets.begin() + std::ptrdiff_t(m_start[point + 1]));
    }

    static bool inRange(std::int64_t point, std::int32_t points) { return point >= 1 && point <= points; }
    // Unchecked: `point` must lie in 1 .. points, for end() and has()'s `from` too.
    const std::int32_t *begin(std::int32_t point) const { return m_targets.data() + m_start[std::size_t(point)]; }
    const std::int32_t *end(std::int32_t point) const { return m_targets.data() + m_start[std::size_t(point) + 1]; }
    bool has(std::int32_t from, std::int32_t to) const { return std::binary_search(begin(from), end(from), to); }

private:
    std::vector<std::size_t> m_start;
    std::vector<std::int32_t> m_targets;
};

// ---- the matrix

class MatrixCheck
{
public:
    // The key and the answer are held by reference and must outlive the check; the key's own grid
    // is built once here.
    MatrixCheck(const Graph &key, const CellStore &answer)
        : m_key(key)
        , m_expected(gridOf(key, Kind::Matrix).cells)
        , m_answer(answer)
        , m_n(key.points)
    {
    }

    CheckResult run()
    {
        const int rows = m_answer.rows(), cols = m_answer.cols();
        if (rows != m_n || cols != m_n)
            m_list.addGrid(MistakeKind::WrongCount,
                "Hibás pontszám: a gráfnak " + groupedNumber(m_n) + " pontja van, a mátrix " + groupedNumber(rows)
                    + " × " + groupedNumber(cols) + " cellás.");
        // Both buffers are as wide as the answer, not the key, and are reused for each row.
        std::vector<std::int32_t> given(std::size_t(std::max(cols, 0))), wanted(std::size_t(std::max(cols, 0)));
        // When all cells hold integers a row is read in one go; otherwise cell by cell, where a
        // cell without an integer gives an empty value.
        const bool plain = m_answer.allInts();
        for (int row = 1; row <= rows; ++row) {
            readExpectedRow(row, wanted);
            if (plain && cols > 0)
                m_answer.readRun(1, row, given.data(), given.size());
            for (int col = 1; col <= cols; ++col) {
                std::optional<std::int32_t> value
                    = plain ? std::optional(given[std::size_t(col - 1)]) : answerValue(m_answer, col, row);
                // An empty optional differs from every integer, so cells without one land in
                // wrongCell() as well.
                if (value != wanted[std::size_t(col - 1)])
                    wrongCell(col, row, value, wanted[std::size_t(col - 1)]);
            }
        }
        // Edges beyond the answer's grid have no cell the loop above could have visited: with a 3
        // × 3 answer to a key of 4 points, 2 → 4 would need column 4.
        for (const Edge &edge : m_key.edges)
            if (edge.from > rows || edge.to > cols)
                m_list.addUnplaced(MistakeKind::Missing, [&] {
                    return "Hiányzik " + theEdge(edge.from, edge.to) + lengthNote(m_key, edge.length)
                        + ": a mátrixban nincs helye.";
                });
        // Widened before multiplying, so that a large grid's cell count does not overflow int.
        return finish(std::int64_t(std::max(rows, 0)) * std::max(cols, 0));
    }

private:
    // Cells outside the key's matrix count as 0, no edge. The column comes first, as in
    // CellStore's calls, so the edge a → b is expected(b, a).
    std::int32_t expected(int col, int row) const
    {
        std::int32_t value = 0;
        if (col <= m_n && row <= m_n)
            m_expected.intValue(col, row, value);
        return value;
    }

    void readExpectedRow(int row, std::vector<std::int32_t> &wanted)
    {
        // Columns past the key's size keep this 0, so whatever else the answer holds there is
        // reported as an extra edge.
        std::fill(wanted.begin(), wanted.end(), 0);
        if (row > m_n || m_n == 0)
            return;
        const std::size_t shared = std::min<std::size_t>(wanted.size(), std::size_t(m_n));
        if (m_expected.allInts() && shared > 0) {
            // The key's row is read at its full width and then cut to the answer's: with 5 points
            // and 3 answer columns, 5 values are read and 3 copied.
            m_whole.resize(std::size_t(m_n));
            m_expected.readRun(1, row, m_whole.data(), m_whole.size());
            std::copy(m_whole.begin(), m_whole.begin() + std::ptrdiff_t(shared), wanted.begin());
        } else {
            for (std::size_t col = 1; col <= shared; ++col)
                wanted[col - 1] = expected(int(col), row);
        }
    }

    // Cell (col, row) stands for the edge row -> col.
    void wrongCell(int col, int row, std::optional<std::int32_t> value, std::int32_t wanted)
    {
        if (!value) {
            m_list.add(MistakeKind::NotInteger, col, row,
                [&] { return "„" + std::string(m_answer.storedText(col, row)) + "” nem egész szám."; });
            return;
        }
        // The mirror cell must exist in both grids; a diagonal cell is its own mirror and cannot
        // be transposed.
        const bool mirrorInside = col != row && m_answer.contains(row, col) && col <= m_n && row <= m_n;
        // Both cells must hold what belongs in the other. If the key has 1 → 2 of length 5 and no
        // 2 → 1, a 5 in row 2, column 1 and a 0 in row 1, column 2 make two transposed cells. Had
        // the 5 been written in both places, only the cell in row 2 would be wrong, and as an
        // extra edge.
        if (mirrorInside && *value == expected(row, col) && answerValue(m_answer, row, col) == wanted) {
            ++m_transposed;
            m_list.add(MistakeKind::Transposed, col, row, [&] {
                const std::string mirror = "(" + cellName(row, col) + ")";
                return "sor és oszlop felcserélve: "
                    + (*value != 0 ? theEdge(col, row) + " a tükörképébe " + mirror + " való"
                                   : theEdge(row, col) + " ide való, nem a tükörképébe " + mirror)
                    + "; az i. sor j. oszlopa az i → j él.";
            });
            return;
        }
        // The caller passes only cells that differ from the key, so the two values are never both
        // 0 and the last branch has two nonzero lengths.
        if (*value == 0) {
            m_list.add(MistakeKind::Missing, col, row,
                [&] { return "hiányzik " + theEdge(row, col) + lengthNote(m_key, wanted) + "."; });
        } else if (wanted == 0) {
            m_list.add(MistakeKind::Extra, col, row,
                [&] { return "fölösleges él: " + theEdge(row, col) + " nincs a gráfban."; });
        } else {
            m_list.add(MistakeKind::WrongLength, col, row, [&] {
                return "hibás hossz: " + theEdge(row, col) + " hossza " + groupedNumber(wanted) + ", nem "
                    + groupedNumber(*value) + ".";
            });
        }
    }

    // The cells where the matrix and its mirror image differ: a matrix
    // written transposed has every one of them wrong.
    std::int64_t unsymmetricCells() const
    {
        std::int64_t cells = 0;
        for (const Edge &edge : m_key.edges)
            if (OutLists::inRange(edge.from, m_n) && OutLists::inRange(edge.to, m_n) && edge.from != edge.to) {
                // The arguments are swapped on purpose: this reads the cell of the opposite edge,
                // to → from.
                const std::int32_t mirror = expected(edge.from, edge.to);
                // Without an opposite edge this one answers for both cells, hence 2; with an
                // opposite edge of another length each of the two adds 1. So 1 → 2 of length 5
                // alone gives 2, together with 2 → 1 of length 7 gives 1 + 1, and with equal
                // lengths gives 0.
                cells += mirror != edge.length ? (mirror == 0 ? 2 : 1) : 0;
            }
        return cells;
    }

    CheckResult finish(std::int64_t cells)
    {
        // The count must reach every unsymmetric cell: if three one-way edges make 6 such cells
        // and only one edge was swapped, 2 is not 6 and the cells keep their own sentences.
        if (m_transposed >= 2 && m_list.onlyOf(MistakeKind::Transposed) && m_transposed == unsymmetricCells()) {
            // One sentence for the whole matrix; the cells stay marked.
            CheckResult result = m_list.finish(cells);
            // The single sentence speaks for all the mistakes, so none is left to be counted as
            // unnamed.
            result.unnamed = 0;
            result.mistakes = {{MistakeKind::AllTransposed, 0, 0,
                "Az egész mátrix transzponálva: a sorok és az oszlopok felcserélve. Az i. sor j. "
                "oszlopa az i → j él, az i. pontból induló élek az i. sorban állnak."}};
            return result;
        }
        return m_list.finish(cells);
    }

    const Graph &m_key;
    const CellStore m_expected;
    const CellStore &m_answer;
    const std::int32_t m_n;
    std::vector<std::int32_t> m_whole; // a row of the key's matrix
    std::int64_t m_transposed = 0;
    MistakeList m_list;
};

// ---- the list

class ListCheck
{
public:
    // The initialisers follow the order of declaration: m_wanted needs m_n, and m_got needs
    // m_wanted's size. Both have one place more than there are points, to be indexed by the point
    // itself.
    ListCheck(const Graph &key, const CellStore &answer)
        : m_key(key)
        , m_out(key)
        , m_answer(answer)
        , m_n(key.points)
        , m_wanted(std::size_t(std::max(m_n, 0)) + 1, 0)
        , m_got(m_wanted.size(), 0)
    {
    }

    CheckResult run()
    {
        const int rows = m_answer.rows(), slots = m_answer.cols();
        if (rows != m_n)
            m_list.addGrid(MistakeKind::WrongCount,
                "Hibás pontszám: a gráfnak " + groupedNumber(m_n) + " pontja van, a listának " + groupedNumber(rows)
                    + " sora.");
        std::int32_t mostLeaving = 0, busiest = 0;
        // Runs past the answer's last row when the key has more points; such rows are checked with
        // no slots, so all their edges come out as missing.
        for (int row = 1; row <= std::max(rows, m_n); ++row) {
            const std::int32_t leaving = row <= m_n ? std::int32_t(m_out.end(row) - m_out.begin(row)) : 0;
            // Strictly more, so the first of several equally busy points is the one named.
            if (leaving > mostLeaving)
                mostLeaving = leaving, busiest = row;
            checkRow(row, row <= rows ? slots : 0);
        }
        // One sentence explains why the row cannot be completed: a point with 5 edges does not fit
        // into 3 slots.
        if (mostLeaving > slots)
            m_list.addGrid(MistakeKind::WrongCount,
                "Kevés a hely: " + theOrdinal(busiest) + " pontból " + groupedNumber(mostLeaving)
                    + " él indul, a listának csak " + groupedNumber(std::max(slots, 0)) + " helye van soronként.");
        // Missing edges are allowed beside the reversed ones, because a list of incoming edges
        // lacks the outgoing ones. For the key 1 → 2, 1 → 3 it has 1 in rows 2 and 3, two
        // reversed, and an empty row 1, two missing.
        if (m_reversed >= 2 && onlyReversedOrMissing())
            m_list.addGrid(MistakeKind::AllTransposed,
                "A lista fordítva: a sorokba a pontba érkező élek kerültek, "
                "nem az onnan indulók.");
        return m_list.finish(std::int64_t(std::max(rows, 0)) * std::max(slots, 0));
    }

private:
    // Compares the row as a multiset, so the order of the targets does not matter. m_wanted and
    // m_got must be all 0 on entry and are 0 again on return.
    void checkRow(int row, int slots)
    {
        const bool point = row <= m_n;
        if (point)
            for (const std::int32_t *to = m_out.begin(row); to != m_out.end(row); ++to)
                ++m_wanted[std::size_t(*to)];
        m_freeSlots.clear();
        for (int col = 1; col <= slots; ++col) {
            const std::optional<std::int32_t> value = answerValue(m_answer, col, row);
            if (!value) {
                m_list.add(MistakeKind::NotInteger, col, row,
                    [&] { return "„" + std::string(m_answer.storedText(col, row)) + "” nem egész szám."; });
            } else if (*value == 0) {
                m_freeSlots.push_back(col);
            } else if (!point) {
                // The row itself stands for no point, so any nonzero value in it is wrong whatever
                // its size.
                m_list.add(MistakeKind::OutOfRange, col, row, [&] {
                    return capital(theOrdinal(row)) + " pont nincs a gráfban (" + groupedNumber(m_n) + " pontja van).";
                });
            } else {
                checkTarget(col, row, *value);
            }
        }
        // A missing edge is named at a free slot of its row while there is one.
        std::size_t freeSlot = 0;
        if (point)
            for (const std::int32_t *to = m_out.begin(row); to != m_out.end(row); ++to) {
                const std::size_t at = std::size_t(*to);
                // The first visit to a target settles all its parallel edges. With the targets 2,
                // 2 and a single 2 written, 1 < 2 names one missing edge; the reset below then
                // makes the second visit find 0 < 0 and do nothing.
                for (; m_got[at] < m_wanted[at]; ++m_got[at]) {
                    const auto missing = [&] { return "hiányzik " + theEdge(row, *to) + "."; };
                    if (freeSlot < m_freeSlots.size())
                        m_list.add(MistakeKind::Missing, m_freeSlots[freeSlot++], row, missing);
                    else
                        m_list.addUnplaced(
                            MistakeKind::Missing, [&] { return capital(theOrdinal(row)) + " sor: " + missing(); });
                }
                // Clearing just this row's targets is enough, since checkTarget() raises m_got
                // only where m_wanted is above 0, and it spares a pass over all points for each
                // row.
                m_got[at] = m_wanted[at] = 0;
            }
    }

    // `row` must be one of the key's points, and the target not 0, which is a free slot. The range
    // test comes first because the target then indexes the counters and the key's lists.
    void checkTarget(int col, int row, std::int32_t to)
    {
        if (to < 1 || to > m_n) {
            m_list.add(MistakeKind::OutOfRange, col, row, [&] {
                return theNumber(to) + " nem pont: a lista céljai 1 és " + groupedNumber(m_n)
                    + " közé esnek (0: üres hely).";
            });
            return;
        }
        const std::size_t at = std::size_t(to);
        if (m_got[at] < m_wanted[at]) {
            ++m_got[at];
        } else if (m_wanted[at] > 0) {
            // Tested before the reversed case: if the key has both 1 → 2 and 2 → 1, a second 2 in
            // row 1 is a repetition, not a reversed edge.
            m_list.add(MistakeKind::Twice, col, row,
                [&] { return capital(theNumber(to)) + " kétszer szerepel " + theOrdinal(row) + " pont listájában."; });
        } else if (m_out.has(to, row)) {
            ++m_reversed;
            m_list.add(MistakeKind::Reversed, col, row, [&] {
                return "fordított él: " + theEdge(to, row) + " " + theOrdinal(to)
                    + " sorba való; egy sor a pontjából induló élek céljait tartja.";
            });
        } else {
            m_list.add(MistakeKind::Extra, col, row,
                [&] { return "fölösleges él: " + theEdge(row, to) + " nincs a gráfban."; });
        }
    }

    bool onlyReversedOrMissing() const
    {
        // Holds when no mistake of another kind has been added, as the two counts then make up the
        // total.
        return m_list.count(MistakeKind::Reversed) + m_list.count(MistakeKind::Missing) == m_list.total();
    }

    const Graph &m_key;
    const OutLists m_out;
    const CellStore &m_answer;
    const std::int32_t m_n;
    // For the row being checked: how often each target is to be written and
    // how often it was.
    std::vector<std::int32_t> m_wanted, m_got;
    std::vector<int> m_freeSlots; // the row's slots holding 0
    std::int64_t m_reversed = 0;
    MistakeList m_list;
};

// ---- the edge list

class EdgeListCheck
{
public:
    // Lengths are grouped by point pair, so parallel edges keep one entry each, equal lengths
    // included.
    EdgeListCheck(const Graph &key, const CellStore &answer)
        : m_key(key)
        , m_answer(answer)
        , m_n(key.points)
    {
        for (const Edge &edge : key.edges)
            m_left[pairOf(edge.from, edge.to)].push_back(edge.length);
        // take() strikes edges off m_left; the untouched copy still tells afterwards whether a
        // pair was in the key at all.
        m_inKey = m_left;
    }

    CheckResult run()
    {
        const int rows = m_answer.rows();
        if (m_answer.cols() != 3)
            m_list.addGrid(MistakeKind::WrongCount, "Az éllista sorában három cella áll: tól, ig, hossz.");
        // More rows than edges is no mistake in itself, since rows may be left unused with zeros.
        if (rows < std::int64_t(m_key.edges.size()))
            m_list.addGrid(MistakeKind::WrongCount,
                "Hibás élszám: a gráfnak " + groupedNumber(std::int64_t(m_key.edges.size()))
                    + " éle van, az éllistának csak " + groupedNumber(rows) + " sora.");
        // Rows matching exactly are settled first, and the others wait. If 1 → 2 has the lengths 5
        // and 7 and the rows say 9 and then 5, the second row takes the 5 and the first is
        // compared with the 7; in a single pass the 9 could use up the 5 and make the correct row
        // look wrong.
        std::vector<Row> unmatched;
        std::vector<int> unusedRows; // where a missing edge may be written
        // With another number of columns no row is read, and all the key's edges are reported
        // missing without a place.
        for (int row = 1; row <= rows && m_answer.cols() == 3; ++row) {
            const std::optional<Row> read = readRow(row);
            if (!read)
                continue;
            if (read->from == 0 && read->to == 0)
                unusedRows.push_back(row);
            else if (!take(read->from, read->to, read->length))
                unmatched.push_back(*read);
        }
        for (const Row &row : unmatched)
            wrongRow(row);
        std::size_t unused = 0;
        for (const auto &[pair, lengths] : sortedLeft())
            for (const std::int32_t length : lengths) {
                // `pair` is copied by an initialiser because a structured binding cannot be
                // captured portably by reference; its upper half is the edge's start, its lower
                // half the end.
                const auto missing = [&, pair = pair, length] {
                    return theEdge(std::int32_t(pair >> 32), std::int32_t(pair & 0xFFFFFFFF))
                        + lengthNote(m_key, length) + ".";
                };
                if (unused < unusedRows.size())
                    m_list.add(MistakeKind::Missing, 1, unusedRows[unused++], [&] { return "hiányzik " + missing(); });
                else
                    m_list.addUnplaced(MistakeKind::Missing, [&] { return "Hiányzik " + missing(); });
            }
        if (m_reversed >= 2 && m_list.onlyOf(MistakeKind::Reversed))
            m_list.addGrid(
                MistakeKind::AllTransposed, "Minden hibás sor fordított: a „tól” és az „ig” oszlop felcserélve.");
        return m_list.finish(std::int64_t(std::max(rows, 0)) * std::max(m_answer.cols(), 0));
    }

private:
    struct Row
    {
        int row;
        std::int32_t from, to, length;
    };

    // The edges not written, in the order of their points: the sentences
    // come out the same on every machine.
    std::vector<std::pair<std::uint64_t, std::vector<std::int32_t>>> sortedLeft() const
    {
        std::vector<std::pair<std::uint64_t, std::vector<std::int32_t>>> left(m_left.begin(), m_left.end());
        std::sort(left.begin(), left.end());
        return left;
    }

    static std::uint64_t pairOf(std::int32_t from, std::int32_t to)
    {
        // Going through the unsigned 32-bit type keeps a negative `to` from spreading its sign
        // over the upper half. pairOf(2, 3) is 2 · 2^32 + 3, so sorting by this number orders by
        // `from`, then by `to`.
        return (std::uint64_t(std::uint32_t(from)) << 32) | std::uint32_t(to);
    }

    // The row's three integers, or nothing when a cell holds none or names
    // no point (those mistakes named here).
    std::optional<Row> readRow(int row)
    {
        std::int32_t values[3] = {};
        bool whole = true;
        // All three cells are looked at even after a bad one, so that each gets its own mistake.
        for (int col = 1; col <= 3; ++col) {
            const std::optional<std::int32_t> value = answerValue(m_answer, col, row);
            if (!value) {
                m_list.add(MistakeKind::NotInteger, col, row,
                    [&] { return "„" + std::string(m_answer.storedText(col, row)) + "” nem egész szám."; });
                whole = false;
            }
            // The 0 only fills the place of a bad cell; the row is given up before it could be
            // taken for a value.
            values[col - 1] = value.value_or(0);
        }
        if (!whole)
            return std::nullopt;
        // Must come before the range test, which would report the two zeros of an unused row. Its
        // length cell is not judged.
        if (values[0] == 0 && values[1] == 0)
            return Row {row, 0, 0, values[2]};
        for (int col = 1; col <= 2; ++col) {
            const std::int32_t point = values[col - 1];
            // A single 0 ends up here: 0, 4, 7 is wrong in its first cell, while 0, 0, 7 counts as
            // unused.
            if (point < 1) {
                m_list.add(MistakeKind::OutOfRange, col, row, [&] {
                    return theNumber(point)
                        + " nem pont: a pontok 1-től számozottak; egy nem használt sor tól és ig "
                          "cellája is 0.";
                });
                whole = false;
            } else if (point > m_n) {
                m_list.add(MistakeKind::OutOfRange, col, row, [&] {
                    return capital(theOrdinal(point)) + " pont nincs a gráfban (" + groupedNumber(m_n)
                        + " pontja van).";
                });
                whole = false;
            }
        }
        return whole ? std::optional(Row {row, values[0], values[1], values[2]}) : std::nullopt;
    }

    // Takes an edge of the key not yet written: of that length, or of any
    // when `length` is nothing.
    bool take(std::int32_t from, std::int32_t to, std::optional<std::int32_t> length)
    {
        // Pairs with nothing left are erased from the map, so finding one means it has at least
        // one length, and lengths.begin() can be taken without a test.
        const auto found = m_left.find(pairOf(from, to));
        if (found == m_left.end())
            return false;
        std::vector<std::int32_t> &lengths = found->second;
        const auto at = length ? std::find(lengths.begin(), lengths.end(), *length) : lengths.begin();
        if (at == lengths.end())
            return false;
        lengths.erase(at);
        // wrongRow() also relies on this when it reads front() of a pair it finds.
        if (lengths.empty())
            m_left.erase(found);
        return true;
    }

    // Called once all exact matches are struck off, so it sees just the edges still unclaimed. The
    // reversed edge is tried first, then another length, then repetition or surplus. For the key
    // edge 1 → 2 of length 5, the row 2, 1, 5 is reversed, but 2, 1, 6 is extra and 1 → 2 is later
    // named missing.
    void wrongRow(const Row &row)
    {
        const bool inKey = m_inKey.count(pairOf(row.from, row.to)) > 0;
        // The opposite edge of the same length not yet written: the row's
        // two points swapped.
        if (take(row.to, row.from, row.length)) {
            ++m_reversed;
            m_list.add(MistakeKind::Reversed, 1, row.row, [&] {
                return "fordított sor: " + theEdge(row.to, row.from) + " sorában a „tól” oszlopba "
                    + groupedNumber(row.to) + ", az „ig” oszlopba " + groupedNumber(row.from) + " való.";
            });
            // Both point cells are wrong, but the sentence is given once, at the first.
            m_list.mark(2, row.row);
        } else if (const auto found = m_left.find(pairOf(row.from, row.to)); found != m_left.end()) {
            // Read before take() erases it; with no length given, take() removes this same front
            // entry. Striking it off keeps the edge from being reported missing as well.
            const std::int32_t wanted = found->second.front();
            take(row.from, row.to, std::nullopt);
            m_list.add(MistakeKind::WrongLength, 3, row.row, [&] {
                return "hibás hossz: " + theEdge(row.from, row.to) + " hossza " + groupedNumber(wanted) + ", nem "
                    + groupedNumber(row.length) + ".";
            });
        } else {
            // The key has the pair but nothing of it is left, so other rows have already used up
            // its edges.
            const bool twice = inKey;
            m_list.add(twice ? MistakeKind::Twice : MistakeKind::Extra, 1, row.row, [&] {
                return twice ? capital(theEdge(row.from, row.to)) + " kétszer szerepel."
                             : "fölösleges él: " + theEdge(row.from, row.to) + " nincs a gráfban.";
            });
            m_list.mark(2, row.row);
            m_list.mark(3, row.row);
        }
    }

    const Graph &m_key;
    const CellStore &m_answer;
    const std::int32_t m_n;
    // The key's lengths of each point pair: all of them, and those not yet
    // written.
    std::unordered_map<std::uint64_t, std::vector<std::int32_t>> m_inKey, m_left;
    std::int64_t m_reversed = 0;
    MistakeList m_list;
};

} // namespace

// The checker is a temporary that lives until its run() has returned, so the references it holds
// to `key` and `answer` stay valid throughout.
CheckResult checkAnswer(const Graph &key, const CellStore &answer, FileFormat::Kind kind)
{
    switch (kind) {
    case Kind::Matrix:
        return MatrixCheck(key, answer).run();
    case Kind::List:
        return ListCheck(key, answer).run();
    // Leaves the switch for the return below it, so that the function ends in a return whatever
    // the kind.
    case Kind::Edges:
        break;
    }
    return EdgeListCheck(key, answer).run();
}

} // namespace grafok::exercises
