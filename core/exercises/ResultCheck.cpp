/*
 * Checks a student's typed result table against a graph and an algorithm, and also builds,
 * recognises and parses such tables. checkResult makes a ResultChecker, which runs the algorithm
 * itself, compares the heading and then picks one method by algorithm. The methods put their
 * findings into one shared list, which check closes with the number of cells. Where several
 * answers can be right, they test what makes an answer right instead of comparing it with the
 * program's own. In the checker row 0 is the heading, while blankResult returns data rows alone.
 */
#include "ResultCheck.h"

#include "Adjacency.h"
#include "AnswerMistakes.h"
#include "HungarianNumbers.h"
#include "Partition.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <numeric>
#include <set>

namespace grafok::exercises {

using algo::Algorithm;

namespace {

// Strips spaces and tabs and no other character. Text made up of them alone is caught first,
// because there would be no last character to measure up to.
std::string trimmed(const std::string &text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// A field's integer; nothing for an empty or unreadable one.
std::optional<std::int64_t> number(const TextTable &table, std::size_t row, std::size_t col)
{
    if (row >= table.size() || col >= table[row].size())
        return std::nullopt;
    const std::string text = trimmed(table[row][col]);
    std::int64_t value = 0;
    // from_chars skips no blanks, takes no plus sign and stops at the first character it can't
    // use, so the end must have been reached too: " 12 " gives 12, while "12a", "+5" and a number
    // beyond 64 bits give nothing.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// A cell beyond the table's edge counts as blank, and so does "∞", which may be typed for an
// unreachable distance. Blank and unreadable differ: "x" has no number but isn't blank, so a check
// that wants an empty cell must ask here and not settle for a missing number.
bool empty(const TextTable &table, std::size_t row, std::size_t col)
{
    if (row >= table.size() || col >= table[row].size())
        return true;
    const std::string text = trimmed(table[row][col]);
    return text.empty() || text == "∞";
}

// The number goes through theNumber, so the phrase can stand inside a Hungarian sentence; callers
// add the case ending themselves, as in "ból" or "nak".
std::string thePoint(std::int64_t point)
{
    return theNumber(point) + ". pont";
}

// The expected value as a message shows it: none is the sentinel for no value, and it becomes the
// word for empty instead of a number that would mean nothing to the student.
std::string known(std::int64_t value, std::int64_t none)
{
    return value == none ? std::string("üres") : std::to_string(value);
}

// Checks one algorithm's table; the rows after the heading are 1 .. in the
// table and in the mistakes' cells.
class ResultChecker
{
public:
    // The graph and the table are held by reference, so both must outlive the checker. The
    // algorithm runs once, here, and the methods take their reference values from m_run.
    ResultChecker(const Graph &graph, Algorithm algorithm, const TextTable &table)
        : m_graph(graph)
        , m_algorithm(algorithm)
        , m_table(table)
        , m_run(algo::run(graph, algorithm, recordNothing()))
    {
    }

    CheckResult check();

private:
    // Static because the initialiser list calls it while the object is still being built.
    static algo::RunOptions recordNothing()
    {
        algo::RunOptions options;
        options.record = false;
        return options;
    }

    // For an empty table size() - 1 would wrap round to a huge unsigned number, hence the test.
    std::size_t dataRows() const { return m_table.empty() ? 0 : m_table.size() - 1; }
    // A data row's field: row from 1.
    std::optional<std::int64_t> at(std::size_t row, std::size_t col) const { return number(m_table, row, col); }
    bool blank(std::size_t row, std::size_t col) const { return empty(m_table, row, col); }
    // Takes the column before the row, the reverse of at and blank. The column counts from 0 here
    // and from 1 in the list; the row needs no shift, as the heading takes row 0. The full stop is
    // added here, so these texts come without one, unlike those given to addGrid.
    void wrong(MistakeKind kind, std::size_t col, std::size_t row, const std::string &text)
    {
        m_list.add(kind, int(col + 1), int(row), [&] { return text + "."; });
    }

    // The row of each point, from the first column; 0 for a point without.
    std::vector<std::size_t> rowsOfPoints(std::size_t column);
    void distances();
    void depthFirst();
    void topological();
    void components();
    void spanningTree();
    void allPairs();
    void colouring();
    void bridges();
    void maxFlow();
    void eulerTrail();
    void matching();

    const Graph &m_graph;
    Algorithm m_algorithm;
    const TextTable &m_table;
    algo::Run m_run;
    // Shared by the methods; several ask its total to see whether an earlier step has already
    // found a mistake.
    MistakeList m_list;
};

// The first row that names a point keeps it; later ones are reported and not used. With three
// points and rows 2, 2, 5, point 2 gets row 1, row 2 is a repeat, row 3 is out of range, and
// points 1 and 3 are reported as missing. Callers can therefore pass over a point with row 0
// without reporting it again.
std::vector<std::size_t> ResultChecker::rowsOfPoints(std::size_t column)
{
    const std::int32_t n = m_graph.points;
    std::vector<std::size_t> rowOf(std::size_t(n) + 1, 0);
    for (std::size_t row = 1; row <= dataRows(); ++row) {
        const auto point = at(row, column);
        if (!point || *point < 1 || *point > n)
            wrong(MistakeKind::OutOfRange, column, row,
                  "nem pont: a pontok 1-től " + groupedNumber(n) + "-ig számozottak");
        else if (rowOf[std::size_t(*point)] != 0)
            wrong(MistakeKind::Twice, column, row, thePoint(*point) + " másodszor");
        else
            rowOf[std::size_t(*point)] = row;
    }
    for (std::int32_t point = 1; point <= n; ++point)
        if (rowOf[std::size_t(point)] == 0)
            m_list.addGrid(MistakeKind::Missing, "Hiányzik " + thePoint(point) + " sora.");
    return rowOf;
}

// Any predecessor that ends a shortest path is right.
void ResultChecker::distances()
{
    const auto rowOf = rowsOfPoints(0);
    const auto &distance = m_run.result.distance;
    // Bfs counts edges, so there an edge adds 1 whatever its length.
    const bool inEdges = m_algorithm == Algorithm::Bfs;
    for (std::int32_t point = 1; point <= m_graph.points; ++point) {
        const std::size_t row = rowOf[std::size_t(point)];
        if (row == 0)
            continue;
        const std::int64_t right = distance[std::size_t(point)];
        const auto typed = at(row, 1);
        // Without a path the cell must be blank. Otherwise an unreadable cell holds no value,
        // which compares unequal to a number, so it is wrong as well.
        if (right == algo::kNoDistance ? !blank(row, 1) : typed != right)
            wrong(MistakeKind::WrongValue, 1, row,
                  thePoint(point) + " távolsága " + known(right, algo::kNoDistance) + ", nem "
                      + (blank(row, 1) ? std::string("üres") : trimmed(m_table[row][1])));
        const auto before = at(row, 2);
        // The start and the unreachable points have no last edge to look for, so their cell must
        // be blank and the edge search below is skipped.
        if (point == m_run.start || right == algo::kNoDistance) {
            if (!blank(row, 2))
                wrong(MistakeKind::WrongValue, 2, row,
                      thePoint(point) + (point == m_run.start ? " a kezdőpont" : " nem érhető el") + ": nincs előzője");
            continue;
        }
        // Uses the program's distances and not the typed ones, so a wrong distance in one row
        // doesn't make another row's predecessor wrong. If the right distances of 2 and 5 are 4
        // and 7, an edge 2 → 5 of length 3 makes 2 a right predecessor of 5. A tail without a
        // distance is ruled out before the sum, because its value is a sentinel and not a length.
        const bool lastEdge = before && std::any_of(m_graph.edges.begin(), m_graph.edges.end(), [&](const Edge &edge) {
            return edge.from == *before && edge.to == point && distance[std::size_t(edge.from)] != algo::kNoDistance
                && distance[std::size_t(edge.from)] + (inEdges ? 1 : edge.length) == right;
        });
        if (!lastEdge)
            wrong(MistakeKind::NotShortest, 2, row,
                  before ? theEdge(std::int32_t(*before), point) + " nem egy legrövidebb út utolsó éle"
                         : thePoint(point) + " előzője hiányzik");
    }
}

// Any depth-first search is right: each point reached along an edge from
// the point on the stack's top, finished when it has no unseen neighbour
// left; a new search from any unseen point.  The first thing no search
// does is named; what follows it would only repeat it.
void ResultChecker::depthFirst()
{
    const auto rowOf = rowsOfPoints(0);
    const std::int32_t n = m_graph.points;
    struct Event
    {
        std::int32_t point;
        bool finish;
    };
    // One slot for each time, slot 0 unused. When 2n times have been placed, in range and without
    // a repeat, the slots 1 to 2n are all filled; the replay below relies on this when it
    // dereferences them untested.
    std::vector<std::optional<Event>> events(std::size_t(2 * n) + 1);
    const auto place = [&](std::int32_t point, std::size_t col, bool finish) {
        const std::size_t row = rowOf[std::size_t(point)];
        const auto time = at(row, col);
        // The range is tested before the slot is looked up, since the typed time is the index.
        if (!time || *time < 1 || *time > 2 * n || events[std::size_t(*time)]) {
            wrong(MistakeKind::NotASearch, col, row,
                  thePoint(point) + ": az időknek 1 és " + groupedNumber(2 * n) + " közti, különböző számoknak kell lenniük");
            return false;
        }
        events[std::size_t(*time)] = Event{point, finish};
        return true;
    };
    // A missing row has already been reported by rowsOfPoints, so it ends the check without a
    // further mistake. Of the unusable times just the first is named.
    for (std::int32_t point = 1; point <= n; ++point)
        if (rowOf[std::size_t(point)] == 0 || !place(point, 1, false) || !place(point, 2, true))
            return;
    // The points entered and not yet finished, the deepest last. With the edge 1 → 2 and times 1,
    // 4 for point 1 and 2, 3 for point 2, the stack goes 1; 1, 2; 1; empty, and the search is
    // accepted.
    std::vector<std::int32_t> stack;
    std::vector<std::uint8_t> seen(std::size_t(n) + 1, 0);
    const auto edgeBetween = [&](std::int32_t from, std::int32_t to) {
        return std::any_of(m_graph.edges.begin(), m_graph.edges.end(),
                           [&](const Edge &edge) { return edge.from == from && edge.to == to; });
    };
    for (std::size_t time = 1; time <= std::size_t(2 * n); ++time) {
        const auto [point, finish] = *events[time];
        const std::size_t row = rowOf[std::size_t(point)];
        const auto before = at(row, 3);
        if (finish) {
            // Searches nest, so the point entered last must finish first. This also catches a
            // point finished before it was entered, since it can't be on the stack yet; with an
            // empty stack the message has no other point to name than itself.
            if (stack.empty() || stack.back() != point) {
                wrong(MistakeKind::NotASearch, 2, row,
                      thePoint(point) + " csak " + thePoint(stack.empty() ? point : stack.back()) + " után fejeződhet be");
                return;
            }
            // seen keeps finished points too, so a neighbour dealt with earlier doesn't hold this
            // one back, and neither does an edge from the point to itself.
            for (const Edge &edge : m_graph.edges)
                if (edge.from == point && !seen[std::size_t(edge.to)]) {
                    wrong(MistakeKind::NotASearch, 2, row,
                          thePoint(point) + " nem lehet kész: " + thePoint(edge.to) + " még nem látott szomszédja");
                    return;
                }
            stack.pop_back();
            continue;
        }
        // An empty stack means a new search begins here. The first one must begin at the run's
        // start; later ones may begin at any point still unseen, and as a point has a single entry
        // event, the one at hand is unseen.
        if (stack.empty()) {
            if (time == 1 && point != m_run.start) {
                wrong(MistakeKind::NotASearch, 1, row, "a keresés " + thePoint(m_run.start) + "ból indul");
                return;
            }
            if (!blank(row, 3)) {
                wrong(MistakeKind::WrongValue, 3, row, thePoint(point) + " egy keresés első pontja: nincs előzője");
                return;
            }
        } else if (!edgeBetween(stack.back(), point)) {
            wrong(MistakeKind::NotASearch, 1, row,
                  thePoint(point) + " nem érhető el most: nincs " + theEdge(stack.back(), point));
            return;
        } else if (before != stack.back()) {
            wrong(MistakeKind::WrongValue, 3, row,
                  thePoint(point) + " előzője " + std::to_string(stack.back()) + ", ahonnan elérte a keresés");
            return;
        }
        // Marked on entry and not on finishing, so that a point still on the stack no longer
        // counts as an unseen neighbour.
        seen[std::size_t(point)] = 1;
        stack.push_back(point);
    }
}

// Any order in which every edge points forwards is right.
void ResultChecker::topological()
{
    // With a warning from the run there is no order to compare with, so the warning becomes the
    // one mistake and the table isn't read.
    if (!m_run.warning.empty()) {
        m_list.addGrid(MistakeKind::OrderBroken, m_run.warning);
        return;
    }
    // The points stand in the second column here; the first holds the row's own number, tested
    // separately below.
    const auto rowOf = rowsOfPoints(1);
    std::vector<std::int64_t> place(rowOf.size(), 0);
    for (std::size_t row = 1; row <= dataRows(); ++row)
        if (at(row, 0) != std::int64_t(row))
            wrong(MistakeKind::WrongValue, 0, row, "a " + std::to_string(row) + ". sor sorszáma " + std::to_string(row));
    for (std::size_t point = 1; point < rowOf.size(); ++point)
        place[point] = std::int64_t(rowOf[point]);
    // Points without a row have place 0 and are passed over, as they are already reported. The
    // mistake goes to the row of the edge's head: in the order 3, 1, 2 the edge 1 → 3 has places 2
    // and 1, so row 1, where 3 stands, is marked. A row gets one mistake for each edge it breaks.
    for (const Edge &edge : m_graph.edges)
        if (place[std::size_t(edge.from)] != 0 && place[std::size_t(edge.to)] != 0
            && place[std::size_t(edge.from)] > place[std::size_t(edge.to)])
            wrong(MistakeKind::OrderBroken, 1, std::size_t(place[std::size_t(edge.to)]),
                  theEdge(edge.from, edge.to) + " miatt " + thePoint(edge.from) + "nak előbb kell állnia");
}

// Any numbering of the same pieces is right.
void ResultChecker::components()
{
    const auto rowOf = rowsOfPoints(0);
    // Filled in step, index 0 for point 1, as partitionMistakes expects, while the run's component
    // is indexed by the point itself.
    std::vector<std::int32_t> key, typed;
    for (std::int32_t point = 1; point <= m_graph.points; ++point) {
        key.push_back(m_run.result.component[std::size_t(point)]);
        const std::size_t row = rowOf[std::size_t(point)];
        // A point without a readable label gets its own negative number, so two empty cells don't
        // look like one shared piece: points 2 and 4 left blank become -2 and -4.
        typed.push_back(std::int32_t(row == 0 ? -point : at(row, 1).value_or(-point)));
    }
    // Points without a row still take part in the comparison, to keep the indices aligned, but
    // their mistakes are dropped: there is no cell to mark, and the missing row is already in the
    // list.
    for (const PartMistake &mistake : partitionMistakes(key, typed))
        if (const std::size_t row = rowOf[std::size_t(mistake.point)]; row != 0)
            wrong(mistake.kind, 1, row, thePoint(mistake.point) + " " + mistake.text);
}

// Any spanning tree (forest) of the least weight, its edges in any order
// and either way round.
void ResultChecker::spanningTree()
{
    // The least length among parallel edges, by the pair of ends with the smaller first. Loops
    // stay out, since they can't belong to a tree; a loop typed by the student is then not found
    // and counts as extra.
    std::map<std::pair<std::int32_t, std::int32_t>, std::int32_t> shortest;
    for (const Edge &edge : m_graph.edges) {
        if (edge.from == edge.to)
            continue;
        const auto pair = std::minmax(edge.from, edge.to);
        const auto [it, isNew] = shortest.emplace(pair, edge.length);
        if (!isNew)
            it->second = std::min(it->second, edge.length);
    }
    std::vector<std::int32_t> root(std::size_t(m_graph.points) + 1);
    std::iota(root.begin(), root.end(), 0);
    // Union-find over the points: each starts as its own root, and the walk up makes points skip
    // to their grandparent, which shortens later walks. Two points with the same root are already
    // joined by accepted rows.
    const auto find = [&root](std::int32_t point) {
        while (root[std::size_t(point)] != point)
            point = root[std::size_t(point)] = root[std::size_t(root[std::size_t(point)])];
        return point;
    };
    std::int64_t weight = 0, rightWeight = 0;
    std::size_t edges = 0;
    // treeEdges holds indices into the graph's edges, so the lengths are looked up there.
    for (const std::int64_t edge : m_run.result.treeEdges)
        rightWeight += m_graph.edges[std::size_t(edge)].length;
    for (std::size_t row = 1; row <= dataRows(); ++row) {
        const auto from = at(row, 0), to = at(row, 1), length = at(row, 2);
        if (!from || !to) {
            // Marks the first of the two cells that has no number. A row left empty ends here too.
            wrong(MistakeKind::OutOfRange, from ? 1 : 0, row, "nem él: két pont kell");
            continue;
        }
        // minmax returns references to the two temporaries, which last until the end of this
        // statement; the key is made from them within it. Keeping the minmax result in a variable
        // would leave it dangling.
        const auto found = shortest.find(std::minmax(std::int32_t(*from), std::int32_t(*to)));
        if (found == shortest.end()) {
            wrong(MistakeKind::Extra, 0, row, "a gráfnak nincs " + theNumber(*from) + " – " + groupedNumber(*to) + " éle");
            continue;
        }
        // A wrong length is reported, but the edge still joins the tree with its real length, so
        // one slip doesn't also make an edge missing.
        if (length != found->second)
            wrong(MistakeKind::WrongLength, 2, row, "az él hossza " + std::to_string(found->second));
        // The pair was found among the graph's edges, so both numbers are points and can serve as
        // indices.
        const std::int32_t a = find(std::int32_t(*from)), b = find(std::int32_t(*to));
        if (a == b) {
            wrong(MistakeKind::ClosesCycle, 0, row,
                  theNumber(*from) + " – " + groupedNumber(*to) + " él kört zár a fa korábbi éleivel");
            continue;
        }
        root[std::size_t(a)] = b;
        weight += found->second;
        ++edges;
    }
    // The accepted edges belong to the graph and close no cycle, so with as many of them as the
    // program's tree has they span the same pieces. The weight is compared just when nothing else
    // is wrong, because it would mean little with rows left out.
    if (edges < m_run.result.treeEdges.size())
        m_list.addGrid(MistakeKind::Missing, "A fából " + groupedNumber(std::int64_t(m_run.result.treeEdges.size() - edges))
                                                 + " él hiányzik: " + groupedNumber(std::int64_t(m_run.result.treeEdges.size()))
                                                 + " éle van.");
    else if (m_list.total() == 0 && weight > rightWeight)
        m_list.addGrid(MistakeKind::NotMinimal, "A fa súlya " + groupedNumber(weight) + ", a legkisebb súlyú fáé "
                                                    + groupedNumber(rightWeight) + ".");
}

// Compares cell by cell, since distances leave no choice between answers. Column 0 names the
// point, so column to holds the distance to that point. The reference is stored row after row
// without a heading: for 4 points d(2, 3) is at 1 * 4 + 2 = 6. A pair without a path must be
// blank.
void ResultChecker::allPairs()
{
    const auto rowOf = rowsOfPoints(0);
    const std::int32_t n = m_graph.points;
    for (std::int32_t from = 1; from <= n; ++from) {
        const std::size_t row = rowOf[std::size_t(from)];
        for (std::int32_t to = 1; row != 0 && to <= n; ++to) {
            const std::int64_t right = m_run.result.allPairs[std::size_t(from - 1) * std::size_t(n) + std::size_t(to - 1)];
            const std::size_t col = std::size_t(to);
            if (right == algo::kNoDistance ? !blank(row, col) : at(row, col) != right)
                wrong(MistakeKind::WrongValue, col, row,
                      "d(" + std::to_string(from) + ", " + std::to_string(to) + ") = " + known(right, algo::kNoDistance));
        }
    }
}

// Any colouring in which no edge joins two points of the same colour, with
// no more colours than the program's order needs.
void ResultChecker::colouring()
{
    const auto rowOf = rowsOfPoints(0);
    const std::int32_t n = m_graph.points;
    // 0 stands for no usable colour; such points are left out of the edge test and of the count,
    // as their mistake is already named.
    std::vector<std::int64_t> colour(std::size_t(n) + 1, 0);
    for (std::int32_t point = 1; point <= n; ++point) {
        const std::size_t row = rowOf[std::size_t(point)];
        if (row == 0)
            continue;
        const auto typed = at(row, 1);
        if (!typed || *typed < 1)
            wrong(MistakeKind::WrongValue, 1, row, thePoint(point) + " színe 1, 2, 3, … lehet");
        else
            colour[std::size_t(point)] = *typed;
    }
    std::vector<std::uint8_t> named(std::size_t(n) + 1, 0);
    for (const Edge &edge : m_graph.edges) {
        // low and high refer into edge, which stays alive for the whole loop body.
        const auto [low, high] = std::minmax(edge.from, edge.to);
        // A point is blamed at most once, in the row of the larger number. If 1, 2 and 3 share a
        // colour and the edges are 1 – 3 and 2 – 3, only the first edge in the graph's order names
        // 3. This also keeps an edge stored in both directions from being reported twice.
        if (low == high || colour[std::size_t(low)] == 0 || colour[std::size_t(low)] != colour[std::size_t(high)]
            || named[std::size_t(high)])
            continue;
        named[std::size_t(high)] = 1;
        wrong(MistakeKind::WrongValue, 1, rowOf[std::size_t(high)],
              thePoint(high) + " és " + thePoint(low) + " szomszédos, színük nem lehet azonos");
    }
    // Index 0 belongs to no point, so the copy starts after it; erasing 0 then drops the points
    // without a colour.
    std::set<std::int64_t> used(colour.begin() + 1, colour.end());
    used.erase(0);
    const std::int64_t count = std::int64_t(used.size());
    // The distinct colours are counted, not the largest number: 1, 5 and 9 make three. The
    // program's count is the limit even if its own order needs more than the graph does.
    if (m_list.total() == 0 && count > m_run.result.colours)
        m_list.addGrid(MistakeKind::NotMinimal, "A színezés " + groupedNumber(count) + " színt használ; "
                                                    + groupedNumber(m_run.result.colours) + " is elég.");
}

// The bridges (either way round) and the cut points, in any order; empty
// rows left aside.
void ResultChecker::bridges()
{
    // The smaller point comes first in the key, so a row matches either way round, and a bridge
    // stored as two opposite edges is one entry.
    std::map<std::pair<std::int32_t, std::int32_t>, bool> bridge; // found yet
    for (const std::int64_t edge : m_run.result.bridges) {
        const Edge &e = m_graph.edges[std::size_t(edge)];
        bridge[std::minmax(e.from, e.to)] = false;
    }
    std::map<std::int32_t, bool> cut;
    for (const std::int32_t point : m_run.result.cutPoints)
        cut[point] = false;
    for (std::size_t row = 1; row <= dataRows(); ++row) {
        // A row may be without fields, so its first field can't be read untested.
        const std::string kind = row < m_table.size() && !m_table[row].empty() ? trimmed(m_table[row][0]) : std::string();
        if (kind.empty() && blank(row, 1) && blank(row, 2))
            continue;
        const auto from = at(row, 1), to = at(row, 2);
        // Both numbers must be there for a bridge, and the third cell must be blank for a cut
        // point; anything else falls through to the message about the row's form.
        if (kind == "híd" && from && to) {
            const auto found = bridge.find(std::minmax(std::int32_t(*from), std::int32_t(*to)));
            if (found == bridge.end())
                wrong(MistakeKind::Extra, 0, row,
                      theNumber(*from) + " – " + groupedNumber(*to) + " él nem híd: kör része, vagy nincs ilyen él");
            else if (found->second)
                wrong(MistakeKind::Twice, 0, row, theNumber(*from) + " – " + groupedNumber(*to) + " híd másodszor");
            else
                found->second = true;
        } else if (kind == "elvágó pont" && from && blank(row, 2)) {
            const auto found = cut.find(std::int32_t(*from));
            if (found == cut.end())
                wrong(MistakeKind::Extra, 1, row, thePoint(*from) + " nem elvágó pont");
            else if (found->second)
                wrong(MistakeKind::Twice, 1, row, thePoint(*from) + " másodszor");
            else
                found->second = true;
        } else {
            wrong(MistakeKind::WrongValue, 0, row, "a sor „híd,tól,ig” vagy „elvágó pont,pont,” legyen");
        }
    }
    // The messages tell how many are missing and not which, so the answer isn't given away.
    std::int64_t missingBridges = 0, missingCuts = 0;
    for (const auto &[pair, found] : bridge)
        missingBridges += !found;
    for (const auto &[point, found] : cut)
        missingCuts += !found;
    if (missingBridges > 0)
        m_list.addGrid(MistakeKind::Missing, "Hiányzik " + groupedNumber(missingBridges) + " híd.");
    if (missingCuts > 0)
        m_list.addGrid(MistakeKind::Missing, "Hiányzik " + groupedNumber(missingCuts) + " elvágó pont.");
}

// Any maximum flow and any minimum cut: a row per edge in the grid's
// order, each flow within its capacity, what enters an inner point
// leaving it, the program's value; the edges marked "igen" exactly those
// from the source's side (what the source reaches without them) to the
// rest, the sink on the rest, their capacities the flow's value.
void ResultChecker::maxFlow()
{
    const std::int32_t n = m_graph.points;
    const std::size_t edges = m_graph.edges.size();
    // Rows are matched with edges by position below, so a different count makes the comparison
    // pointless and ends it.
    if (dataRows() != edges) {
        m_list.addGrid(MistakeKind::WrongCount, "A táblázatnak éllenként egy sora van: " + groupedNumber(std::int64_t(edges))
                                                     + " sor kell, nem " + groupedNumber(std::int64_t(dataRows())) + ".");
        return;
    }
    // What enters a point less what leaves it, over the rows accepted so far.
    std::vector<std::int64_t> balance(std::size_t(n) + 1, 0);
    std::vector<std::uint8_t> cut(edges, 0);
    for (std::size_t row = 1; row <= edges; ++row) {
        const Edge &edge = m_graph.edges[row - 1];
        // The first three columns must repeat the edge at the same position, so parallel edges
        // can't be confused. An unreadable cell differs as well.
        if (at(row, 0) != edge.from || at(row, 1) != edge.to || at(row, 2) != edge.length) {
            wrong(MistakeKind::WrongValue, 0, row, "a sor a rács " + std::to_string(row) + ". éle: " + std::to_string(edge.from)
                                                       + "," + std::to_string(edge.to) + "," + std::to_string(edge.length));
            continue;
        }
        const auto flow = at(row, 3);
        // A flow on a loop would be taken from and added to the same point, so the balance could
        // not show it; it has to be refused here.
        if (!flow || *flow < 0 || *flow > edge.length || (edge.from == edge.to && *flow != 0)) {
            wrong(MistakeKind::WrongValue, 3, row, "a folyam 0 és a kapacitás (" + std::to_string(edge.length) + ") közé esik");
            continue;
        }
        balance[std::size_t(edge.from)] -= *flow;
        balance[std::size_t(edge.to)] += *flow;
        const std::string mark = row < m_table.size() && m_table[row].size() > 4 ? trimmed(m_table[row][4]) : std::string();
        if (mark != "igen" && !mark.empty())
            wrong(MistakeKind::WrongValue, 4, row, "a vágás oszlopában „igen” áll, vagy semmi");
        cut[row - 1] = mark == "igen";
    }
    // The balances and the cut rest on complete rows; with one left out they would report mistakes
    // that are mere consequences.
    if (m_list.total() > 0)
        return;
    // An end of 0 stands for the last point.
    const std::int32_t source = m_run.start, sink = m_run.end == 0 ? n : m_run.end;
    for (std::int32_t point = 1; point <= n; ++point)
        if (point != source && point != sink && balance[std::size_t(point)] != 0)
            m_list.addGrid(MistakeKind::WrongValue, "A " + std::to_string(point) + ". pontba " + (balance[std::size_t(point)] > 0 ? "több" : "kevesebb")
                                                        + " folyam érkezik, mint amennyi elhagyja.");
    // A flow is subtracted at one end and added at the other, so the balances sum to 0. With the
    // inner points at 0 the sink receives just what the source sends on balance, and testing the
    // source is enough.
    if (m_list.total() == 0 && -balance[std::size_t(source)] != m_run.result.flowValue)
        m_list.addGrid(MistakeKind::NotMinimal, "A folyam értéke " + groupedNumber(-balance[std::size_t(source)])
                                                    + ", a legnagyobbé " + groupedNumber(m_run.result.flowValue) + ".");
    // The source's side: what it reaches along the edges not marked.
    std::vector<std::uint8_t> side(std::size_t(n) + 1, 0);
    side[std::size_t(source)] = 1;
    // Repeats until a pass adds no point, because an edge may be listed before the one that
    // reaches its tail. Edges are followed in their own direction alone.
    for (bool grew = true; grew;) {
        grew = false;
        for (std::size_t k = 0; k < edges; ++k) {
            const Edge &edge = m_graph.edges[k];
            if (!cut[k] && side[std::size_t(edge.from)] && !side[std::size_t(edge.to)])
                side[std::size_t(edge.to)] = grew = true;
        }
    }
    // Take 1 → 2 with capacity 3 and 2 → 3 with capacity 2, source 1 and sink 3, where the largest
    // flow is 2. Marking 2 → 3 leaves 1 and 2 on the source's side with capacity 2, which is
    // right; marking 1 → 2 also separates the sink, but its 3 is too much.
    std::int64_t capacity = 0;
    bool across = !side[std::size_t(sink)];
    for (std::size_t k = 0; k < edges; ++k)
        if (cut[k]) {
            capacity += m_graph.edges[k].length;
            // A marked edge with both ends on one side, or leading back to the source's side,
            // spoils the cut even if the sink is cut off.
            across = across && side[std::size_t(m_graph.edges[k].from)] && !side[std::size_t(m_graph.edges[k].to)];
        }
    if (!across || capacity != m_run.result.flowValue)
        m_list.addGrid(MistakeKind::NotMinimal, "A „vágás” oszlop élei nem minimális vágás: a forrásból elhagyásuk után "
                                                "el nem érhető pontokba kell vezetniük, és kapacitásuk összege a folyam értéke ("
                                                + groupedNumber(m_run.result.flowValue) + ").");
}

namespace {

using PointPair = std::pair<std::int32_t, std::int32_t>;

// Puts the smaller point first, so an undirected edge has a single key however it was typed.
PointPair ordered(std::int64_t a, std::int64_t b)
{
    return a < b ? PointPair {std::int32_t(a), std::int32_t(b)} : PointPair {std::int32_t(b), std::int32_t(a)};
}

// The edges a trail may walk, by their points (read as undirected: the
// smaller first), each as often as the graph holds it: a pair of twins
// once when read as undirected.
std::map<PointPair, std::int32_t> walkableEdges(const Graph &graph, bool undirected)
{
    const algo::EdgePairs pairs = undirected ? algo::pairedEdges(graph) : algo::EdgePairs {};
    // Counts instead of a set, as parallel edges may each be walked once: two edges 1 → 2 give the
    // entry (1, 2) a count of 2.
    std::map<PointPair, std::int32_t> edges;
    for (std::size_t index = 0; index < graph.edges.size(); ++index) {
        const Edge &edge = graph.edges[index];
        // The second of two paired edges is the same undirected edge again and isn't counted. For
        // a directed reading pairs stays empty and isn't asked.
        if (undirected && pairs.isSecond(std::int64_t(index)))
            continue;
        ++edges[undirected ? ordered(edge.from, edge.to) : PointPair {edge.from, edge.to}];
    }
    return edges;
}

// Whether every edge left is still reached from `point`.
bool restReachable(const std::map<PointPair, std::int32_t> &left, std::int32_t point, std::int32_t points)
{
    // Edges walked out remain in the map with count 0 and have to be left out here. Parallel ones
    // are passed on once, which is enough for reachability.
    std::vector<PointPair> edges;
    for (const auto &[pair, count] : left)
        if (count > 0)
            edges.push_back(pair);
    return edgesReachedFrom(edges, point, points);
}

} // namespace

// Any Euler trail: its points in order from the row 1, each row's edge
// from its point to the next row's (read as undirected: either way), every
// edge once; the trail may stop at a row left empty.  A trail that leaves
// edges behind is asked where it crossed a bridge of the edges left while
// its point had another.
void ResultChecker::eulerTrail()
{
    // Follows the algorithm stored in the run, and decides both the keys below and how a row's
    // ends are compared.
    const bool undirected = m_run.algorithm == Algorithm::EulerUndirected;
    std::map<PointPair, std::int32_t> left = walkableEdges(m_graph, undirected);
    const std::int32_t n = m_graph.points;
    // The number of leading rows with something in the point column; the trail is judged over
    // these.
    std::size_t last = 0;
    while (last < dataRows() && !blank(last + 1, 1))
        ++last;
    // Rows after the trail may keep the sequence number that blankResult puts there, but nothing
    // else. The break limits this to one mistake for each row.
    for (std::size_t row = last + 1; row <= dataRows(); ++row)
        for (std::size_t col = 0; col < 4; ++col)
            if (!blank(row, col) && !(col == 0 && at(row, 0) == std::int64_t(row))) {
                wrong(MistakeKind::WrongValue, 1, row, "az út egy üresen hagyott sor után nem folytatódhat");
                break;
            }
    // 0 means none yet, as the data rows count from 1.
    std::size_t crossed = 0; // the row that crossed a bridge first
    for (std::size_t row = 1; row <= last; ++row) {
        if (at(row, 0) != std::int64_t(row))
            wrong(MistakeKind::WrongValue, 0, row, "a sorrend oszlopában " + std::to_string(row) + " áll");
        const auto point = at(row, 1);
        // Later steps use the point as an index and as the trail's position, so an unusable one
        // ends the check here.
        if (!point || *point < 1 || *point > n) {
            wrong(MistakeKind::OutOfRange, 1, row, "nem pont: a pontok 1-től " + groupedNumber(n) + "-ig számozottak");
            return;
        }
        if (row == last) {
            if (!blank(row, 2) || !blank(row, 3))
                wrong(MistakeKind::WrongValue, 2, row, "az utolsó pontból nem indul él: a tól és az ig üres");
            break;
        }
        const auto next = at(row + 1, 1);
        const auto from = at(row, 2), to = at(row, 3);
        if (!next)
            continue; // the next row's point is named there
        if (!from || !to) {
            wrong(MistakeKind::WrongValue, 2, row, "a tól és az ig a pontból a következő sor pontjába vezető él");
            continue;
        }
        // The edge must join this row's point with the next one's: from 3 to 5 the undirected
        // reading takes 3, 5 as well as 5, 3, the directed one 3, 5 alone.
        const bool joins = undirected ? ordered(*from, *to) == ordered(*point, *next)
                                      : *from == *point && *to == *next;
        if (!joins) {
            wrong(MistakeKind::WrongValue, 2, row,
                  "a sor éle " + thePoint(*point) + "ból a következő sor pontjába (" + std::to_string(*next)
                      + ") vezet");
            continue;
        }
        const PointPair key = undirected ? ordered(*from, *to)
                                         : PointPair {std::int32_t(*from), std::int32_t(*to)};
        const auto found = left.find(key);
        // The edge without an article. The message for a repeated edge cuts the first number off
        // and puts theNumber's form in its place, which brings the article.
        const std::string plain = std::to_string(key.first) + (undirected ? " – " : " → ") + std::to_string(key.second);
        if (found == left.end()) {
            wrong(MistakeKind::Extra, 2, row, "nincs " + plain + " él a gráfban");
        } else if (found->second == 0) {
            wrong(MistakeKind::Twice, 2, row, theNumber(key.first) + plain.substr(plain.find(' ')) + " él már be van járva: egy Euler-út minden élen egyszer halad át");
        } else {
            // Compares the reach before and after taking the edge. With the triangle 1, 2, 3 and
            // an edge 1 – 4, a trail from 1 that first goes to 4 could reach everything before the
            // step and nothing of the triangle after it, so row 1 is kept. If the edge was the
            // last one at its point, the rest is still reached from the next point and nothing is
            // noted.
            const bool before = restReachable(left, std::int32_t(*point), n);
            --found->second;
            if (crossed == 0 && before && !restReachable(left, std::int32_t(*next), n))
                crossed = row;
        }
    }
    std::int64_t missing = 0;
    for (const auto &[pair, count] : left)
        missing += count;
    // Edges left over may simply follow from an earlier mistake, so they are mentioned just when
    // the rows themselves were right.
    if (missing == 0 || m_list.total() > 0)
        return;
    // Goes to the list directly, so the column is already counted from 1, here the one headed
    // "tól", and the text ends with its own full stop. The count of missing edges follows in
    // addition to this.
    if (crossed != 0)
        m_list.add(MistakeKind::BridgeCrossed, 3, int(crossed), [&] {
            return std::string("ez az él híd volt a még be nem járt élek között, pedig a pontjából más él is "
                               "indult: a túloldalon maradt élekhez az út nem tér vissza.");
        });
    m_list.addGrid(MistakeKind::Missing, "Kimaradt " + groupedNumber(missing) + " él: egy Euler-út minden élt bejár.");
}

// Any largest matching and any smallest cover: the pairs edges of the
// graph (either way round) without a shared point, as many as the
// program's; the covering points as many, every edge at one of them.
void ResultChecker::matching()
{
    const std::int32_t n = m_graph.points;
    std::set<PointPair> edges;
    for (const Edge &edge : m_graph.edges)
        edges.insert(ordered(edge.from, edge.to));
    // The row that first used a point in an accepted pair, 0 for a free one; the message about a
    // shared point quotes it.
    std::vector<std::size_t> pairRow(std::size_t(n) + 1, 0);
    std::vector<bool> covering(std::size_t(n) + 1, false);
    std::int64_t pairs = 0, covers = 0;
    const auto inRange = [n](std::optional<std::int64_t> point) { return point && *point >= 1 && *point <= n; };
    for (std::size_t row = 1; row <= dataRows(); ++row) {
        const std::string kind = row < m_table.size() && !m_table[row].empty() ? trimmed(m_table[row][0]) : std::string();
        if (kind.empty() && blank(row, 1) && blank(row, 2))
            continue;
        const auto from = at(row, 1), to = at(row, 2);
        if (kind == "pár" && inRange(from) && inRange(to)) {
            const PointPair pair = ordered(*from, *to);
            // Loops are in the set of edges, but they can't pair a point with itself.
            if (edges.count(pair) == 0 || pair.first == pair.second) {
                wrong(MistakeKind::Extra, 1, row, "nincs " + std::to_string(*from) + " – " + std::to_string(*to) + " él a gráfban");
                continue;
            }
            bool shared = false;
            // One shared end is enough to refuse the row, so the second isn't reported. The points
            // come smaller first, hence the comparison with from to find the column that was
            // typed.
            for (const std::int32_t point : {pair.first, pair.second})
                if (!shared && pairRow[std::size_t(point)] != 0) {
                    wrong(MistakeKind::SharedPoint, point == *from ? 1 : 2, row,
                          thePoint(point) + " már " + theNumber(std::int64_t(pairRow[std::size_t(point)]))
                              + ". sor párjában szerepel: egy pont legfeljebb egy pár tagja");
                    shared = true;
                }
            if (shared)
                continue;
            // Set after both ends have been found free: a refused pair doesn't occupy its points,
            // and a later row may still use them.
            pairRow[std::size_t(pair.first)] = pairRow[std::size_t(pair.second)] = row;
            ++pairs;
        } else if (kind == "lefogó pont" && inRange(from) && blank(row, 2)) {
            if (covering[std::size_t(*from)])
                wrong(MistakeKind::Twice, 1, row, thePoint(*from) + " másodszor");
            covering[std::size_t(*from)] = true;
            ++covers;
        } else {
            wrong(MistakeKind::WrongValue, 0, row, "a sor „pár,tól,ig” vagy „lefogó pont,pont,” legyen");
        }
    }
    // The sizes mean something only when each row was accepted; a repeated covering point, for
    // instance, has been counted twice.
    if (m_list.total() > 0)
        return;
    // Serves as the measure of both parts: by Kőnig's theorem the smallest cover of a bipartite
    // graph has as many points as its largest matching has edges.
    const std::int64_t largest = std::int64_t(m_run.result.matchingEdges.size());
    if (pairs < largest)
        m_list.addGrid(MistakeKind::NotMinimal, "A párosítás " + groupedNumber(pairs) + " élű, a legnagyobb "
                                                    + groupedNumber(largest) + " élű: van még javító út.");
    // Names the first uncovered edge and stops, as one is enough to show that the cover fails.
    // Loops are passed over. Too small a cover is caught here as well, since the edges of the
    // largest matching need a covering point each.
    for (const PointPair &edge : edges)
        if (edge.first != edge.second && !covering[std::size_t(edge.first)] && !covering[std::size_t(edge.second)]) {
            m_list.addGrid(MistakeKind::Missing, "A lefogó pontok közül egyik sincs " + theNumber(edge.first) + " – "
                                                     + groupedNumber(edge.second) + " él végén.");
            break;
        }
    if (covers > largest)
        m_list.addGrid(MistakeKind::NotMinimal, "A lefogó ponthalmaz " + groupedNumber(covers) + " pontú; "
                                                    + groupedNumber(largest) + " is elég (Kőnig tétele).");
}

// Starts with the heading, because the methods find their columns by position and would misread a
// table of another shape. The rest is a choice by algorithm that has to agree with resultHeadings:
// what isn't listed falls to the distance table in both.
CheckResult ResultChecker::check()
{
    const std::vector<std::string> headings = resultHeadings(m_algorithm, m_graph.points);
    // The size handed to the list when it is closed: the data rows times the expected columns,
    // whatever number of fields was typed.
    std::int64_t cells = 0;
    for (std::size_t row = 1; row <= dataRows(); ++row)
        cells += std::int64_t(headings.size());
    std::vector<std::string> typed;
    if (!m_table.empty())
        for (const std::string &field : m_table.front())
            typed.push_back(trimmed(field));
    if (typed != headings) {
        std::string line;
        for (const std::string &heading : headings)
            line += (line.empty() ? "" : ",") + heading;
        m_list.addGrid(MistakeKind::WrongHeading, "A táblázat első sora „" + line + "” legyen.");
        return m_list.finish(cells);
    }
    // A warning replaces the comparison, as there is no finished result to hold the table against.
    // The topological order is excepted because topological reports its warning itself.
    if (!m_run.warning.empty() && m_algorithm != Algorithm::TopologicalOrder)
        m_list.addGrid(MistakeKind::WrongValue, "A futás nem ért véget: " + m_run.warning);
    else if (m_algorithm == Algorithm::Dfs)
        depthFirst();
    else if (m_algorithm == Algorithm::TopologicalOrder)
        topological();
    else if (m_algorithm == Algorithm::StrongComponents)
        components();
    else if (m_algorithm == Algorithm::Prim || m_algorithm == Algorithm::Kruskal)
        spanningTree();
    else if (m_algorithm == Algorithm::FloydWarshall)
        allPairs();
    else if (m_algorithm == Algorithm::Coloring || m_algorithm == Algorithm::WelshPowell
             || m_algorithm == Algorithm::Dsatur)
        colouring();
    else if (m_algorithm == Algorithm::Bridges)
        bridges();
    else if (m_algorithm == Algorithm::MaxFlow)
        maxFlow();
    else if (m_algorithm == Algorithm::Euler || m_algorithm == Algorithm::EulerUndirected)
        eulerTrail();
    else if (m_algorithm == Algorithm::Matching)
        matching();
    else
        distances();
    return m_list.finish(cells);
}

} // namespace

// Says which algorithms have a check. A new one needs an entry here and, unless it yields a
// distance table, its own cases in resultHeadings and check.
bool resultCheckable(Algorithm algorithm)
{
    switch (algorithm) {
    case Algorithm::Bfs:
    case Algorithm::Dfs:
    case Algorithm::Dijkstra:
    case Algorithm::BellmanFord:
    case Algorithm::FloydWarshall:
    case Algorithm::TopologicalOrder:
    case Algorithm::StrongComponents:
    case Algorithm::Prim:
    case Algorithm::Kruskal:
    case Algorithm::Bridges:
    case Algorithm::Coloring:
    case Algorithm::WelshPowell:
    case Algorithm::Dsatur:
    case Algorithm::MaxFlow:
    case Algorithm::Euler:
    case Algorithm::EulerUndirected:
    case Algorithm::Matching:
        return true;
    default:
        return false;
    }
}

// The first row expected of a table, which also fixes the column numbers used by the checks. The
// points count matters for FloydWarshall alone, with one column for each point: 3 points give
// "pont", "1", "2", "3".
std::vector<std::string> resultHeadings(Algorithm algorithm, std::int32_t points)
{
    switch (algorithm) {
    case Algorithm::Dfs:
        return {"pont", "elérés", "befejezés", "előző"};
    case Algorithm::TopologicalOrder:
        return {"sorrend", "pont"};
    case Algorithm::StrongComponents:
        return {"pont", "komponens"};
    case Algorithm::Prim:
    case Algorithm::Kruskal:
        return {"tól", "ig", "hossz"};
    case Algorithm::Bridges:
    case Algorithm::Matching:
        return {"fajta", "tól", "ig"};
    case Algorithm::Euler:
    case Algorithm::EulerUndirected:
        return {"sorrend", "pont", "tól", "ig"};
    case Algorithm::MaxFlow:
        return {"tól", "ig", "kapacitás", "folyam", "vágás"};
    case Algorithm::Coloring:
    case Algorithm::WelshPowell:
    case Algorithm::Dsatur:
        return {"pont", "szín"};
    case Algorithm::FloydWarshall: {
        std::vector<std::string> headings{"pont"};
        for (std::int32_t point = 1; point <= points; ++point)
            headings.push_back(std::to_string(point));
        return headings;
    }
    default:
        return {"pont", "távolság", "előző"};
    }
}

// The number of rows without the heading. With n points there are at most n - 1 bridges and n - 2
// cut points, 2n - 3 in all: a path of 5 points has 4 and 3, so 7 rows. The lower limit of 1
// covers graphs with fewer than two points.
std::size_t resultRows(const Graph &graph, Algorithm algorithm)
{
    // Room for every bridge and cut point there could be, without telling
    // how many there are.
    if (algorithm == Algorithm::Bridges)
        return std::size_t(std::max(2 * graph.points - 3, 1));
    if (algorithm == Algorithm::MaxFlow)
        return graph.edges.size();
    // A trail's points, one more than its edges.
    if (algorithm == Algorithm::Euler || algorithm == Algorithm::EulerUndirected) {
        std::size_t edges = 0;
        for (const auto &[pair, count] : walkableEdges(graph, algorithm == Algorithm::EulerUndirected))
            edges += std::size_t(count);
        return edges + 1;
    }
    // One row for each point, except for the spanning trees, whose number of edges depends on how
    // many pieces the graph has and is found by running the algorithm.
    if (algorithm != Algorithm::Prim && algorithm != Algorithm::Kruskal)
        return std::size_t(std::max(graph.points, 0));
    algo::RunOptions options;
    options.record = false;
    return algo::run(graph, algorithm, options).result.treeEdges.size();
}

// Fills in what isn't part of the answer: the edge and its capacity for MaxFlow, or the running
// number that names a point or a position. Where the first column is itself to be answered, the
// row stays empty. resultRows gives MaxFlow one row for each edge, so the row can index the edges.
TextTable blankResult(const Graph &graph, Algorithm algorithm)
{
    const std::size_t columns = resultHeadings(algorithm, graph.points).size();
    TextTable rows(resultRows(graph, algorithm), std::vector<std::string>(columns));
    for (std::size_t row = 0; row < rows.size(); ++row)
        if (algorithm == Algorithm::MaxFlow) {
            const Edge &edge = graph.edges[row];
            rows[row][0] = std::to_string(edge.from);
            rows[row][1] = std::to_string(edge.to);
            rows[row][2] = std::to_string(edge.length);
        } else if (algorithm != Algorithm::Prim && algorithm != Algorithm::Kruskal && algorithm != Algorithm::Bridges
                   && algorithm != Algorithm::Matching) {
            rows[row][0] = std::to_string(row + 1);
        }
    return rows;
}

// Algorithms with the same heading can't be told apart, so one stands for its group: Kruskal also
// for Prim, Coloring for the other two colourings, Bridges for Matching. A heading outside the
// list, such as that of the distance table, gives nothing.
std::optional<Algorithm> algorithmOfHeadings(const std::vector<std::string> &headings)
{
    for (const Algorithm algorithm : {Algorithm::Dfs, Algorithm::TopologicalOrder, Algorithm::StrongComponents,
                                      Algorithm::Kruskal, Algorithm::FloydWarshall, Algorithm::Bridges,
                                      Algorithm::Coloring, Algorithm::MaxFlow}) {
        // The number of points is taken from the width, as FloydWarshall has one column more than
        // points; the others ignore it.
        const auto expected = resultHeadings(algorithm, std::int32_t(headings.size()) - 1);
        std::vector<std::string> typed;
        for (const std::string &heading : headings)
            typed.push_back(trimmed(heading));
        if (typed == expected)
            return algorithm;
    }
    return std::nullopt;
}

// Bridges and Matching share a heading, so the words in the first column decide: one row of either
// matching kind is enough. Without such a row, for example in an empty table, it stays with
// Bridges.
std::optional<Algorithm> algorithmOfTable(const TextTable &table)
{
    if (table.empty())
        return std::nullopt;
    const auto algorithm = algorithmOfHeadings(table.front());
    if (algorithm != Algorithm::Bridges)
        return algorithm;
    for (std::size_t row = 1; row < table.size(); ++row)
        if (!table[row].empty() && (trimmed(table[row][0]) == "pár" || trimmed(table[row][0]) == "lefogó pont"))
            return Algorithm::Matching;
    return algorithm;
}

// The checker refers to the arguments, which outlive it, as it is gone by the end of this
// statement.
CheckResult checkResult(const Graph &graph, Algorithm algorithm, const TextTable &table)
{
    return ResultChecker(graph, algorithm, table).check();
}

// Splits text into rows and fields one character at a time, with blanks kept as they are. Commas
// and line ends inside quotes belong to the field, and a doubled quote there stands for one:
// "a,""b""" is the single field a,"b". A quote left open takes in the rest of the text.
TextTable readCsv(std::string_view text)
{
    // A spreadsheet's byte order mark before the heading.
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    TextTable table;
    std::vector<std::string> row;
    std::string field;
    bool quoted = false;
    // Tells that the current row has begun. It keeps a final line end from adding an empty row,
    // yet lets a last field that is just a pair of quotes count as one.
    bool any = false;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        if (quoted) {
            if (c == '"' && at + 1 < text.size() && text[at + 1] == '"') {
                field += '"';
                ++at;
            } else if (c == '"') {
                quoted = false;
            } else {
                field += c;
            }
            continue;
        }
        any = true;
        if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            row.push_back(std::move(field));
            // A string moved from holds an unspecified value, so it is cleared before the next
            // field is gathered.
            field.clear();
        } else if (c == '\n' || c == '\r') {
            // A carriage return with a line feed is one line end; either alone ends the row too. A
            // blank line gives a row with one empty field.
            if (c == '\r' && at + 1 < text.size() && text[at + 1] == '\n')
                ++at;
            row.push_back(std::move(field));
            field.clear();
            table.push_back(std::move(row));
            row.clear();
            any = false;
        } else {
            field += c;
        }
    }
    // The last row may come without a line end and is closed here.
    if (any || !row.empty() || !field.empty()) {
        row.push_back(std::move(field));
        table.push_back(std::move(row));
    }
    return table;
}

} // namespace grafok::exercises
