// Bridges and cut points, the three colourings, the Euler trail, the
// maximum flow and the bipartite matching against computations of the
// test's own: by removing each edge and each point and counting the pieces,
// by colouring again the way the lesson states each rule, by the degree
// conditions and a walk along the trail found, by the smallest cut among
// all, by the largest matching among all; on small graphs chosen for their
// traps and on random ones from fixed seeds.

#include "AlgorithmTestSupport.h"

#include <QtTest>

#include <map>
#include <set>

using namespace grafok;
using namespace grafok::algo;

namespace {

using Ends = std::pair<int, int>; // smaller point first

// Puts the smaller point first, so 3 -> 1 and 1 -> 3 both give the key 1-3 and can be counted or
// compared as one pair. A loop gives a pair of two equal points.
Ends endsOf(const Edge &edge)
{
    return {std::min(edge.from, edge.to), std::max(edge.from, edge.to)};
}

// The graph read as undirected as a class reads a symmetric matrix: between
// two points as many edges as the more numerous direction has, so that
// i -> j with j -> i is one edge; loops apart.
std::map<Ends, int> undirectedEdges(const Graph &graph, int *loops = nullptr)
{
    // For each pair, `first` counts the edges from the smaller to the larger point and `second`
    // those going back. They stay apart until every edge has been seen, because the larger of the
    // two is only known then.
    std::map<Ends, std::pair<int, int>> ways;
    for (const Edge &edge : graph.edges) {
        if (edge.from == edge.to) {
            // The count is added to whatever the caller's variable already holds, so it must be
            // initialised. Without a pointer the loops are just dropped.
            if (loops)
                ++loops[0];
            continue;
        }
        auto &count = ways[endsOf(edge)];
        ++(edge.from < edge.to ? count.first : count.second);
    }
    std::map<Ends, int> edges;
    // For 1>2 2>1 1>2 the counts are 2 and 1, so the pair keeps two edges: the return edge is
    // matched with one of the forward ones and the other forward one stands as a parallel edge.
    for (const auto &[ends, count] : ways)
        edges[ends] = std::max(count.first, count.second);
    return edges;
}

// The pieces of the graph without `gone` (0: none) and without one edge
// between `cut` (if given).
int pieces(int points, const std::map<Ends, int> &edges, int gone, Ends cut = {0, 0})
{
    std::vector<int> piece(std::size_t(points) + 1, 0);
    int count = 0;
    for (int root = 1; root <= points; ++root) {
        // The removed point is never a root, so it does not count as a piece of its own. Taking
        // away an isolated point therefore lowers the count by one.
        if (root == gone || piece[std::size_t(root)] != 0)
            continue;
        piece[std::size_t(root)] = ++count;
        bool grew = true;
        while (grew) {
            grew = false;
            for (const auto &[ends, many] : edges) {
                // Removing one edge of a pair that has two or more leaves the pair joined, so
                // `cut` takes effect only where a single edge runs between the ends.
                if (ends.first == gone || ends.second == gone || (ends == cut && many == 1))
                    continue;
                int &a = piece[std::size_t(ends.first)], &b = piece[std::size_t(ends.second)];
                // Exactly one end is in the current piece, so the other joins it. That other end
                // must still be unlabelled: earlier pieces were grown until no edge led out of
                // them, so no earlier label is overwritten here.
                if ((a == count) != (b == count)) {
                    a = b = count;
                    grew = true;
                }
            }
        }
    }
    return count;
}

// Turns a list into text such as "1-2 2-3", so that a failed QCOMPARE prints readable values and
// the data rows can state their expectation as plain strings. An empty list gives an empty string.
QString endsText(const std::vector<Ends> &all)
{
    QStringList parts;
    for (const Ends &each : all)
        parts << QStringLiteral("%1-%2").arg(each.first).arg(each.second);
    return parts.join(QLatin1Char(' '));
}

QString pointsText(const std::vector<std::int32_t> &points)
{
    QStringList parts;
    for (const std::int32_t point : points)
        parts << QString::number(point);
    return parts.join(QLatin1Char(' '));
}

// The bridges (by their ends, ascending) and the cut points found by
// taking each away.
std::pair<QString, QString> bridgesByRemoval(const Graph &graph)
{
    const std::map<Ends, int> edges = undirectedEdges(graph);
    const int whole = pieces(graph.points, edges, 0);
    std::vector<Ends> bridges;
    // The map iterates its keys in ascending order, so the list comes out sorted, as
    // `bridgesFound` has it after its sort. Pairs with parallel edges are passed over at once,
    // since losing one of them cannot separate anything.
    for (const auto &[ends, many] : edges)
        if (many == 1 && pieces(graph.points, edges, 0, ends) > whole)
            bridges.push_back(ends);
    std::vector<std::int32_t> cuts;
    for (int point = 1; point <= graph.points; ++point)
        if (pieces(graph.points, edges, point) > whole)
            cuts.push_back(point);
    return {endsText(bridges), pointsText(cuts)};
}

// The run reports bridges as indices into `graph.edges`; they are turned into ends and sorted, so
// the order in which the run lists them does not matter. The cut points are not sorted here, so
// the run has to deliver them in ascending order to pass the comparison.
std::pair<QString, QString> bridgesFound(const Graph &graph, const Run &ran)
{
    std::vector<Ends> bridges;
    for (const std::int64_t edge : ran.result.bridges)
        bridges.push_back(endsOf(graph.edges[std::size_t(edge)]));
    std::sort(bridges.begin(), bridges.end());
    return {endsText(bridges), pointsText(ran.result.cutPoints)};
}

// Each point's neighbours either way, loops apart.
std::vector<std::set<int>> neighbours(const Graph &graph)
{
    std::vector<std::set<int>> around(std::size_t(graph.points) + 1);
    for (const Edge &edge : graph.edges)
        if (edge.from != edge.to) {
            around[std::size_t(edge.from)].insert(edge.to);
            around[std::size_t(edge.to)].insert(edge.from);
        }
    return around;
}

// Returns the lowest colour from 1 upwards that no neighbour has: with neighbours coloured 1 and 3
// it gives 2. Uncoloured neighbours hold 0 and so never block a colour.
int smallestFree(const std::set<int> &around, const std::vector<std::int32_t> &colour)
{
    int free = 1;
    while (std::any_of(around.begin(), around.end(), [&](int other) { return colour[std::size_t(other)] == free; }))
        ++free;
    return free;
}

// The colouring as the lesson states each rule: the points in their order,
// by decreasing degree (equal ones in order), or DSatur's most saturated
// first (then the larger degree, then the smaller point).
std::vector<std::int32_t> colouredByRule(const Graph &graph, Algorithm algorithm)
{
    const auto around = neighbours(graph);
    const auto degree = [&around](int point) { return int(around[std::size_t(point)].size()); };
    std::vector<std::int32_t> colour(std::size_t(graph.points) + 1, 0);
    for (int done = 0; done < graph.points; ++done) {
        int next = 0;
        int best = -1;
        for (int point = 1; point <= graph.points; ++point) {
            if (colour[std::size_t(point)] != 0)
                continue;
            std::set<int> seen;
            for (int other : around[std::size_t(point)])
                if (colour[std::size_t(other)] != 0)
                    seen.insert(colour[std::size_t(other)]);
            // Packs the criteria into one number, the weightier ones multiplied up so that lesser
            // ones only break ties. Under Welsh-Powell, degree 2 gives 1997 for point 3 and 1995
            // for point 5, so the smaller point wins, while degree 3 at point 7 gives 2993 and
            // beats both. The order holds only while degrees and point numbers stay below 1000.
            const int rank = algorithm == Algorithm::Coloring ? -point
                : algorithm == Algorithm::WelshPowell        ? degree(point) * 1000 - point
                                                              : int(seen.size()) * 1000000 + degree(point) * 1000 - point;
            // The test for `next == 0` is needed for the plain order, where the ranks are
            // negative: point 1 has rank -1, which is not greater than the starting value of
            // `best`.
            if (next == 0 || rank > best) {
                best = rank;
                next = point;
            }
        }
        colour[std::size_t(next)] = smallestFree(around[std::size_t(next)], colour);
    }
    return colour;
}

// The fewest colours, by trying every colouring with k colours for k = 1, 2, ….
bool colourable(const std::vector<std::set<int>> &around, std::vector<int> &colour, int point, int k)
{
    if (point == int(colour.size()))
        return true;
    for (int c = 1; c <= k; ++c) {
        // Only neighbours with a smaller number are compared. The slots of later points may still
        // hold colours from a branch that was given up, and those must not count.
        if (std::any_of(around[std::size_t(point)].begin(), around[std::size_t(point)].end(),
                        [&](int other) { return other < point && colour[std::size_t(other)] == c; }))
            continue;
        colour[std::size_t(point)] = c;
        if (colourable(around, colour, point + 1, k))
            return true;
    }
    return false;
}

// The loop needs no upper limit, because as many colours as there are points always suffice. The
// empty graph is answered apart with 0, as the search itself would already succeed with k = 1.
int chromaticNumber(const Graph &graph)
{
    const auto around = neighbours(graph);
    for (int k = 1;; ++k) {
        std::vector<int> colour(std::size_t(graph.points) + 1, 0);
        if (graph.points == 0 || colourable(around, colour, 1, k))
            return graph.points == 0 ? 0 : k;
    }
}

// Whether an Euler trail exists, by the degrees and the pieces the edges
// make; the edges as the trail must use them.
bool hasEulerTrail(const Graph &graph, bool undirected)
{
    std::vector<int> out(std::size_t(graph.points) + 1, 0), in(out);
    std::map<Ends, int> joined;
    int loops = 0;
    // In this reading only the sum of `out` and `in` is used later, so each pair's edges are
    // booked as out at one end and in at the other. A loop adds 2 to its point and so leaves the
    // parity alone.
    if (undirected) {
        joined = undirectedEdges(graph, &loops);
        for (const auto &[ends, many] : joined) {
            out[std::size_t(ends.first)] += many;
            in[std::size_t(ends.second)] += many;
        }
        for (const Edge &edge : graph.edges)
            if (edge.from == edge.to)
                out[std::size_t(edge.from)] += 2;
    } else {
        // `joined` serves only connectedness here, so one entry a pair is enough whatever the
        // number or direction of its edges. The degrees come from the edges one by one, where a
        // loop raises out and in alike and keeps the balance.
        for (const Edge &edge : graph.edges) {
            ++out[std::size_t(edge.from)];
            ++in[std::size_t(edge.to)];
            if (edge.from != edge.to)
                joined[endsOf(edge)] = 1;
        }
        loops = int(std::count_if(graph.edges.begin(), graph.edges.end(),
                                  [](const Edge &edge) { return edge.from == edge.to; }));
    }
    if (joined.empty() && loops == 0)
        return false;
    int odd = 0, plus = 0, minus = 0, other = 0;
    for (int point = 1; point <= graph.points; ++point) {
        const int o = out[std::size_t(point)], i = in[std::size_t(point)];
        odd += (o + i) % 2;
        plus += o == i + 1;
        minus += i == o + 1;
        other += std::abs(o - i) > 1;
    }
    // Undirected, no odd point means a circuit and two are the ends of an open trail. Directed,
    // the start may have one more edge out and the end one more in; `other` rules out any larger
    // difference, and `plus == minus` any start without its end.
    const bool degrees = undirected ? odd == 0 || odd == 2 : other == 0 && plus == minus && plus <= 1;
    // Connected: the points with an edge all in one piece, loops joining nothing.
    std::vector<bool> touched(std::size_t(graph.points) + 1, false);
    for (const Edge &edge : graph.edges)
        touched[std::size_t(edge.from)] = touched[std::size_t(edge.to)] = true;
    int lone = 0;
    // Points without any edge are pieces of their own in `pieces` and must be taken off. In "3:
    // 2>3 3>2" there are two pieces, one of them the lone point 1, so one remains and the trail
    // exists. A point with only a loop is touched and still counts as a piece.
    for (int point = 1; point <= graph.points; ++point)
        lone += !touched[std::size_t(point)];
    return degrees && pieces(graph.points, joined, 0) - lone == 1;
}

// The trail found walks every edge of the reading once, each from the
// point it stands at to the next one.
QString trailProblem(const Graph &graph, const Run &ran, bool undirected)
{
    const std::vector<std::int32_t> &points = ran.result.order;
    const std::vector<std::int64_t> &trail = ran.result.trail;
    if (points.size() != trail.size() + 1)
        return QStringLiteral("%1 points for %2 edges").arg(points.size()).arg(trail.size());
    std::map<Ends, int> left = undirected ? undirectedEdges(graph) : std::map<Ends, int>{};
    std::multiset<std::int64_t> used;
    int loopsLeft = int(std::count_if(graph.edges.begin(), graph.edges.end(),
                                      [](const Edge &edge) { return edge.from == edge.to; }));
    for (std::size_t at = 0; at < trail.size(); ++at) {
        const Edge &edge = graph.edges[std::size_t(trail[at])];
        const bool along = edge.from == points[at] && edge.to == points[at + 1];
        // Only the undirected reading lets an edge be walked from its `to` end. A loop already
        // fits `along`.
        const bool against = undirected && edge.to == points[at] && edge.from == points[at + 1];
        if (!along && !against)
            return QStringLiteral("edge %1 does not go from %2 to %3").arg(at).arg(points[at]).arg(points[at + 1]);
        if (edge.from == edge.to)
            --loopsLeft;
        else if (undirected)
            --left[endsOf(edge)];
        used.insert(trail[at]);
    }
    // In the directed reading every index must occur exactly once, and this covers the loops as
    // well.
    if (!undirected) {
        for (std::size_t index = 0; index < graph.edges.size(); ++index)
            if (used.count(std::int64_t(index)) != 1)
                return QStringLiteral("edge %1 walked %2 times").arg(index).arg(used.count(std::int64_t(index)));
        return QString();
    }
    // In the undirected reading the edges are counted by pair, as either edge of an opposite pair
    // may stand for it. What is left above zero was not walked, and a negative rest means the pair
    // was walked too often.
    for (const auto &[ends, many] : left)
        if (many != 0)
            return QStringLiteral("%1 – %2 left %3").arg(ends.first).arg(ends.second).arg(many);
    return loopsLeft == 0 ? QString() : QStringLiteral("%1 loops left").arg(loopsLeft);
}

// Runs with everything but `record` at its default. Most tests call it with recording both on and
// off, so that the result is checked to be the same whether or not steps are kept for a replay.
Run ranAt(const Graph &graph, Algorithm algorithm, bool record)
{
    RunOptions options;
    options.record = record;
    return run(graph, algorithm, options);
}

std::string lastSentence(const Graph &graph, const Run &ran)
{
    Replay replay(graph, ran);
    replay.seek(replay.stepCount());
    return replay.sentence();
}

// The smallest capacity of a cut between `source` and `sink`, over every
// set of points holding the source and not the sink.
std::int64_t smallestCut(const Graph &graph, int source, int sink)
{
    std::int64_t best = kNoDistance;
    for (std::uint32_t set = 0; set < (1u << graph.points); ++set) {
        const auto in = [set](int point) { return (set >> (point - 1)) & 1u; };
        if (!in(source) || in(sink))
            continue;
        std::int64_t capacity = 0;
        // Only edges leaving the set count, not those coming back or loops. For 1>2:3 1>3:2 2>4:2
        // 3>4:3 2>3:1 and sink 4, the set {1} gives 3 + 2 = 5 and {1, 3} gives 3 + 3 = 6.
        for (const Edge &edge : graph.edges)
            if (in(edge.from) && !in(edge.to))
                capacity += edge.length;
        best = std::min(best, capacity);
    }
    return best;
}

// The most edges no two of which share a point, by trying each edge in or
// out (loops never).
int largestMatching(const std::vector<Ends> &edges, std::size_t from, std::vector<bool> &used)
{
    if (from == edges.size())
        return 0;
    int best = largestMatching(edges, from + 1, used);
    const auto [a, b] = edges[from];
    if (a != b && !used[std::size_t(a)] && !used[std::size_t(b)]) {
        used[std::size_t(a)] = used[std::size_t(b)] = true;
        best = std::max(best, 1 + largestMatching(edges, from + 1, used));
        // The marks must be taken back before returning, or the callers further up would go on
        // with points blocked by a choice already abandoned.
        used[std::size_t(a)] = used[std::size_t(b)] = false;
    }
    return best;
}

// Parallel edges are reduced to one entry, since only one edge between two points can ever be in a
// matching. This also keeps the search short.
int largestMatching(const Graph &graph)
{
    std::vector<Ends> edges;
    for (const auto &[ends, many] : undirectedEdges(graph))
        edges.push_back(ends);
    std::vector<bool> used(std::size_t(graph.points) + 1, false);
    return largestMatching(edges, 0, used);
}

} // namespace

// Qt Test runs the private slots as test functions; a slot whose name ends in `_data` fills the
// table for the slot of the same name without the suffix, which is then run once for each row. The
// column names and types there must match the QFETCH lines.
class TestStructure : public QObject
{
    Q_OBJECT

private slots:
    void bridges_data();
    void bridges();
    void randomBridges();
    void colourings_data();
    void colourings();
    void randomColourings();
    void euler_data();
    void euler();
    void randomEuler();
    void maxFlow_data();
    void maxFlow();
    void randomMaxFlow();
    void matching_data();
    void matching();
    void randomMatching();
};

void TestStructure::bridges_data()
{
    QTest::addColumn<QString>("graph");
    QTest::addColumn<QString>("bridges");
    QTest::addColumn<QString>("cutPoints");
    QTest::newRow("tree: every edge a bridge") << "6: 1>2 1>3 2>4 2>5 3>6" << "1-2 1-3 2-4 2-5 3-6" << "1 2 3";
    QTest::newRow("tree, both ways as a matrix holds it") << "4: 1>2 2>1 2>3 3>2 2>4 4>2" << "1-2 2-3 2-4" << "2";
    QTest::newRow("cycle: none") << "5: 1>2 2>3 3>4 4>5 5>1" << "" << "";
    QTest::newRow("two cycles joined at a point") << "5: 1>2 2>3 3>1 3>4 4>5 5>3" << "" << "3";
    QTest::newRow("the root with two children") << "3: 1>2 1>3" << "1-2 1-3" << "1";
    QTest::newRow("the root with one child") << "3: 1>2 2>3 3>1" << "" << "";
    // Two edges in the same direction are parallel, not a pair read both ways, so 1-2 is no
    // bridge. Point 2 still separates 1 from 3 and is a cut point.
    QTest::newRow("two edges one way: parallel") << "3: 1>2 1>2 2>3" << "2-3" << "2";
    QTest::newRow("a third edge beside a pair") << "2: 1>2 2>1 1>2" << "" << "";
    QTest::newRow("loops and pieces") << "6: 1>1 1>2 3>4 4>5 5>3 6>6" << "1-2" << "";
    QTest::newRow("no edges") << "3:" << "" << "";
}

// The row's expectation is checked against the removal method first, so a mistake in the table
// shows up before the run is judged. Then the result is compared, and last the state the replay
// reaches at its end.
void TestStructure::bridges()
{
    QFETCH(QString, graph);
    QFETCH(QString, bridges);
    QFETCH(QString, cutPoints);
    const Graph read = test::graphOf(graph);
    QCOMPARE(bridgesByRemoval(read), std::pair(bridges, cutPoints));
    for (const bool record : {false, true})
        QCOMPARE(bridgesFound(read, ranAt(read, Algorithm::Bridges, record)), std::pair(bridges, cutPoints));
    // At the end the drawing marks the bridges, both ways, and the table the cut points.
    const Run ran = ranAt(read, Algorithm::Bridges, true);
    Replay replay(read, ran);
    replay.seek(replay.stepCount());
    std::vector<Ends> marked;
    for (std::size_t edge = 0; edge < read.edges.size(); ++edge)
        if (replay.inTree(std::int64_t(edge)))
            marked.push_back(endsOf(read.edges[edge]));
    std::sort(marked.begin(), marked.end());
    // A pair held both ways is marked on both edges and appears twice under the same ends.
    // `std::unique` removes only adjacent duplicates, so it depends on the sort before it.
    marked.erase(std::unique(marked.begin(), marked.end()), marked.end());
    QCOMPARE(endsText(marked), bridges);
    std::vector<std::int32_t> cut;
    for (std::int32_t point = 1; point <= read.points; ++point)
        if (replay.cutPoint(point))
            cut.push_back(point);
    QCOMPARE(pointsText(cut), cutPoints);
    QVERIFY(QString::fromStdString(replay.sentence()).startsWith(QStringLiteral("Kész.")));
}

void TestStructure::randomBridges()
{
    // The fixed seed makes the generator yield the same numbers in every run, so a failing round
    // can be reproduced.
    std::mt19937 random(4099);
    for (int round = 0; round < 120; ++round) {
        // The sizes go from 2 to 10 points. Both remainders come from `round`, so the sizes 2, 5
        // and 8 are the ones that get 0.08 and the others get 0.2.
        const Graph graph = test::randomGraph(random, 2 + round % 9, round % 3 == 0 ? 0.08 : 0.2, 1, 1);
        QCOMPARE(bridgesFound(graph, ranAt(graph, Algorithm::Bridges, round % 2 == 0)), bridgesByRemoval(graph));
    }
}

void TestStructure::colourings_data()
{
    QTest::addColumn<QString>("graph");
    QTest::addColumn<int>("chromatic");
    QTest::newRow("complete") << "5: 1>2 1>3 1>4 1>5 2>3 2>4 2>5 3>4 3>5 4>5" << 5;
    QTest::newRow("complete, both ways") << "3: 1>2 2>1 1>3 3>1 2>3 3>2" << 3;
    QTest::newRow("odd cycle") << "5: 1>2 2>3 3>4 4>5 5>1" << 3;
    QTest::newRow("even cycle") << "6: 1>2 2>3 3>4 4>5 5>6 6>1" << 2;
    // Bipartite, with the sides interleaved so that the points' order
    // needs a colour per pair: the greedy rule is only an upper bound.
    QTest::newRow("bipartite crown") << "8: 1>4 1>6 1>8 3>2 3>6 3>8 5>2 5>4 5>8 7>2 7>4 7>6" << 2;
    QTest::newRow("points alone") << "3:" << 1;
    QTest::newRow("a loop is left aside") << "3: 1>1 1>2 2>3" << 2;
}

void TestStructure::colourings()
{
    QFETCH(QString, graph);
    QFETCH(int, chromatic);
    const Graph read = test::graphOf(graph);
    QCOMPARE(chromaticNumber(read), chromatic);
    for (const Algorithm algorithm : {Algorithm::Coloring, Algorithm::WelshPowell, Algorithm::Dsatur}) {
        const Run ran = ranAt(read, algorithm, true);
        const std::vector<std::int32_t> &colour = ran.result.colour;
        QCOMPARE(colour, colouredByRule(read, algorithm));
        // Slot 0 holds 0 and cannot affect the maximum. The highest colour is also the number of
        // colours, because the smallest free one is always taken and none is skipped.
        QCOMPARE(ran.result.colours, *std::max_element(colour.begin(), colour.end()));
        QVERIFY(ran.result.colours >= chromatic);
        // The answer must be right even when the greedy rule used more than two colours, as on the
        // crown graph, so it cannot be read off `colours`.
        QCOMPARE(ran.result.bipartite, chromatic <= 2);
        const QString said = QString::fromStdString(lastSentence(read, ran));
        QVERIFY2(said.contains(QStringLiteral("%1 színt használtunk").arg(ran.result.colours)), qPrintable(said));
        // With chromatic number 2 the sentence must name the exact value, and above 2 it may claim
        // only an upper bound. For a graph without edges neither wording is checked.
        if (chromatic == 2)
            QVERIFY2(said.contains(QStringLiteral("kromatikus száma")) && said.contains(QStringLiteral("2")),
                     qPrintable(said));
        else if (chromatic > 2)
            QVERIFY2(said.contains(QStringLiteral("felső korlát")), qPrintable(said));
        // The state table's colour is the result's once stepped to the end.
        Replay replay(read, ran);
        replay.seek(replay.stepCount());
        for (std::int32_t point = 1; point <= read.points; ++point)
            QCOMPARE(replay.colour(point), colour[std::size_t(point)]);
    }
    // DSatur colours a bipartite graph with two.
    if (chromatic == 2)
        QCOMPARE(ranAt(read, Algorithm::Dsatur, false).result.colours, 2);
}

void TestStructure::randomColourings()
{
    std::mt19937 random(6151);
    for (int round = 0; round < 60; ++round) {
        // At most 8 points, because `chromaticNumber` tries out colourings and its time grows
        // exponentially.
        const Graph graph = test::randomGraph(random, 1 + round % 8, 0.3, 1, 1);
        const int chromatic = chromaticNumber(graph);
        for (const Algorithm algorithm : {Algorithm::Coloring, Algorithm::WelshPowell, Algorithm::Dsatur}) {
            const Run ran = ranAt(graph, algorithm, round % 2 == 0);
            QCOMPARE(ran.result.colour, colouredByRule(graph, algorithm));
            for (const Edge &edge : graph.edges)
                QVERIFY(edge.from == edge.to
                        || ran.result.colour[std::size_t(edge.from)] != ran.result.colour[std::size_t(edge.to)]);
            QVERIFY(ran.result.colours >= chromatic);
            QCOMPARE(ran.result.bipartite, chromatic <= 2);
        }
    }
}

void TestStructure::euler_data()
{
    QTest::addColumn<QString>("graph");
    QTest::addColumn<bool>("undirected");
    QTest::addColumn<QString>("found"); // the trail's points, or the warning's start
    QTest::newRow("circuit") << "4: 1>2 2>3 3>1 1>3 3>4 4>1" << false << "1 2 3 1 3 4 1";
    // Point 3 has two edges out and one in, so the trail has to start there; point 4 has one in
    // and none out, so it has to end there.
    QTest::newRow("trail from the point with one more out") << "4: 2>3 3>1 1>2 3>4" << false << "3 1 2 3 4";
    QTest::newRow("loops on the way") << "2: 1>1 1>2 2>2 2>1" << false << "1 1 2 2 1";
    QTest::newRow("out and in apart") << "3: 1>2 1>3" << false
                                      << "Nincs Euler-út: egy irányított Euler-útban legfeljebb egy pont kifoka lehet "
                                         "eggyel nagyobb a befokánál és legfeljebb egyé eggyel kisebb, a többié "
                                         "egyenlő; itt eltér: 1 (ki 2, be 0), 2 (ki 0, be 1), 3 (ki 0, be 1). Az élek "
                                         "összefüggők.";
    QTest::newRow("circuit, a symmetric matrix") << "4: 1>2 1>4 2>1 2>3 3>2 3>4 4>1 4>3" << true << "1 2 3 4 1";
    QTest::newRow("trail between the odd points") << "4: 2>3 3>4 4>2 1>2" << true << "1 2 3 4 2";
    QTest::newRow("four odd points") << "4: 1>2 1>3 1>4 2>3 2>4 3>4" << true
                                     << "Nincs Euler-út: 4 pont foka páratlan (1, 2, 3, 4), egy Euler-útban legfeljebb "
                                        "kettőé lehet. Az élek összefüggők.";
    QTest::newRow("disconnected") << "6: 1>2 2>3 3>1 4>5 5>6 6>4" << true
                                  << "Nincs Euler-út: a fokszámok megfelelnének, de az élek nem függnek össze: az 1. "
                                     "pont élei és a 4. pont élei nem érik el egymást.";
    QTest::newRow("disconnected, directed") << "4: 1>2 2>1 3>4 4>3" << false
                                            << "Nincs Euler-út: a fokszámok megfelelnének, de az élek nem függnek "
                                               "össze: az 1. pont élei és a 3. pont élei nem érik el egymást.";
    // The opposite pair is one edge and the third edge is parallel to it, so two edges are to be
    // walked and they make a circuit.
    QTest::newRow("a pair and a parallel edge") << "2: 1>2 2>1 1>2" << true << "1 2 1";
    QTest::newRow("a point without edges does not count") << "3: 2>3 3>2" << false << "2 3 2";
    QTest::newRow("no edges") << "2:" << true << "A gráfnak nincs éle: nincs mit bejárni.";
}

void TestStructure::euler()
{
    QFETCH(QString, graph);
    QFETCH(bool, undirected);
    QFETCH(QString, found);
    const Graph read = test::graphOf(graph);
    const Algorithm algorithm = undirected ? Algorithm::EulerUndirected : Algorithm::Euler;
    // An expected trail starts with a digit, while the warnings in the table start with "A" or
    // "N". A new row whose warning begins with another letter would be taken for a trail.
    const bool exists = !found.startsWith(QLatin1Char('A')) && !found.startsWith(QLatin1Char('N'));
    QCOMPARE(hasEulerTrail(read, undirected), exists);
    for (const bool record : {false, true}) {
        const Run ran = ranAt(read, algorithm, record);
        if (!exists) {
            QCOMPARE(QString::fromStdString(ran.warning), found);
            continue;
        }
        QCOMPARE(QString::fromStdString(ran.warning), QString());
        QCOMPARE(trailProblem(read, ran, undirected), QString());
        // `trailProblem` accepts any valid trail; this comparison goes further and fixes which one
        // the run gives.
        QCOMPARE(pointsText(ran.result.order), found);
    }
    // The refusal is a step of its own, its sentence the warning.
    const Run ran = ranAt(read, algorithm, true);
    if (!exists)
        QCOMPARE(QString::fromStdString(lastSentence(read, ran)), found);
}

void TestStructure::randomEuler()
{
    std::mt19937 random(8191);
    for (int round = 0; round < 150; ++round) {
        const int points = 2 + round % 7;
        // Walks have a trail by their making; random graphs mostly none.
        const Graph graph = round % 3 == 2 ? test::randomGraph(random, points, 0.3, 1, 1)
                                           : test::walkGraph(random, points, 1 + round % 13, round % 2 == 0);
        // A walk guarantees a trail only in the reading it was made for. The walk 1 2 1 3 1 4,
        // read undirected, leaves the edges 1-2, 1-3 and 1-4 and so four odd points. That is why
        // `hasEulerTrail` decides what to expect in each case.
        for (const bool undirected : {false, true}) {
            const Run ran = ranAt(graph, undirected ? Algorithm::EulerUndirected : Algorithm::Euler, round % 2 == 0);
            QCOMPARE(ran.warning.empty(), hasEulerTrail(graph, undirected));
            if (ran.warning.empty())
                QCOMPARE(trailProblem(graph, ran, undirected), QString());
        }
    }
}

void TestStructure::maxFlow_data()
{
    QTest::addColumn<QString>("graph");
    QTest::addColumn<int>("sink");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("firstPath"); // and its bottleneck, or the warning
    QTest::newRow("two augmenting paths of the same length") << "4: 1>2:3 1>3:2 2>4:2 3>4:3 2>3:1" << 4 << 5
                                                             << "1 → 2 → 4, szűk keresztmetszete 2";
    // The first path takes 2 → 3, which the second must walk back.
    QTest::newRow("a path back along a flow") << "6: 1>2:1 2>3:1 3>4:1 1>5:1 5>3:1 2>6:1 6>4:1" << 4 << 2
                                              << "1 → 2 → 3 → 4, szűk keresztmetszete 1";
    QTest::newRow("sink out of reach: 0") << "4: 1>2:5 2>1:5 3>4:2 4>1:1" << 4 << 0 << "";
    QTest::newRow("a zero capacity") << "3: 1>2:0 2>3:4 1>3:1" << 3 << 1 << "1 → 3, szűk keresztmetszete 1";
    QTest::newRow("parallel edges add up") << "2: 1>2:2 1>2:3 2>1:4" << 2 << 5 << "1 → 2, szűk keresztmetszete 2";
    QTest::newRow("a loop carries nothing") << "3: 1>1:9 1>2:2 2>2:9 2>3:1" << 3 << 1 << "1 → 2 → 3, szűk keresztmetszete 1";
    QTest::newRow("sink not the last point") << "3: 1>2:2 2>3:1 3>2:7" << 2 << 2 << "1 → 2, szűk keresztmetszete 2";
    QTest::newRow("negative capacity refused")
        << "3: 1>2:2 2>3:-1" << 3 << 0
        << "Hibás cella (2. sor, 3. oszlop): a folyamban az él hossza a kapacitása, és az nem lehet negatív (-1).";
    QTest::newRow("source is the sink") << "2: 1>2:2" << 1 << 0
                                        << "A forrás és a nyelő ugyanaz a pont (1): a folyamnak két külön pont kell.";
}

void TestStructure::maxFlow()
{
    QFETCH(QString, graph);
    QFETCH(int, sink);
    QFETCH(int, value);
    QFETCH(QString, firstPath);
    const Graph read = test::graphOf(graph);
    RunOptions options;
    options.end = sink;
    // Only the warnings among the `firstPath` texts contain a colon. A path text has none, and the
    // empty text stands for a sink that no path reaches.
    const bool refused = firstPath.contains(QLatin1Char(':'));
    for (const bool record : {false, true}) {
        options.record = record;
        const Run ran = run(read, Algorithm::MaxFlow, options);
        if (refused) {
            QCOMPARE(QString::fromStdString(ran.warning), firstPath);
            continue;
        }
        QCOMPARE(ran.warning, std::string());
        QCOMPARE(ran.result.flowValue, std::int64_t(value));
        // The flow equals the capacity of a smallest cut, which proves it cannot be larger.
        // `flowProblem` then checks the flow itself, so a right value with wrong edge flows does
        // not pass.
        QCOMPARE(smallestCut(read, 1, sink), std::int64_t(value));
        QCOMPARE(test::flowProblem(read, ran.result, 1, sink), QString());
        if (!record)
            continue;
        // The first path found is the shortest, its edges taken in the grid's order.
        Replay replay(read, ran);
        QString path;
        // Steps forward to the first sentence that reports a path to the sink and cuts out the
        // text between "javító út " and the next semicolon. If there is no such sentence, `path`
        // stays empty, as the row with the unreachable sink expects.
        for (std::size_t step = 1; step <= replay.stepCount() && path.isEmpty(); ++step) {
            replay.seek(step);
            const QString said = QString::fromStdString(replay.sentence());
            if (said.startsWith(QStringLiteral("A nyelő elérhető")))
                path = said.section(QStringLiteral("javító út "), 1).section(QLatin1Char(';'), 0, 0);
        }
        QCOMPARE(path, firstPath);
        replay.seek(replay.stepCount());
        for (std::size_t edge = 0; edge < read.edges.size(); ++edge)
            QCOMPARE(replay.flow(std::int64_t(edge)), ran.result.flow[edge]);
        QVERIFY(QString::fromStdString(replay.sentence()).contains(QStringLiteral("értéke %1.").arg(value)));
    }
}

void TestStructure::randomMaxFlow()
{
    std::mt19937 random(10007);
    for (int round = 0; round < 100; ++round) {
        const int points = 2 + round % 8;
        const Graph graph = test::randomGraph(random, points, 0.35, 0, 9);
        RunOptions options;
        options.start = 1 + round % points;
        options.end = 1 + (round / 3) % points;
        options.record = round % 2 == 0;
        const Run ran = run(graph, Algorithm::MaxFlow, options);
        // The two formulas sometimes give the same point: in round 0 both are 1. Such rounds must
        // end in a warning, and the cut is not computed for them.
        if (options.start == options.end) {
            QVERIFY(!ran.warning.empty());
            continue;
        }
        QCOMPARE(ran.result.flowValue, smallestCut(graph, options.start, options.end));
        QCOMPARE(test::flowProblem(graph, ran.result, options.start, options.end), QString());
    }
}

void TestStructure::matching_data()
{
    QTest::addColumn<QString>("graph");
    QTest::addColumn<int>("size"); // or -1: refused, with the warning
    QTest::addColumn<QString>("warning");
    // The second point's path moves the first pair, the third's the second.
    QTest::newRow("perfect only by augmenting paths") << "6: 1>4 1>5 2>4 2>6 3>4" << 3 << "";
    QTest::newRow("perfect, both ways") << "4: 1>2 2>1 2>3 3>2 3>4 4>3" << 2 << "";
    QTest::newRow("no perfect matching: a star") << "4: 1>2 1>3 1>4" << 1 << "";
    QTest::newRow("parallel edges and a lone point") << "5: 1>2 1>2 3>2 3>4" << 2 << "";
    QTest::newRow("no edges") << "3:" << 0 << "";
    QTest::newRow("odd cycle refused") << "5: 1>2 2>3 3>1 3>4 4>5" << -1
                                       << "A gráf nem páros, ezért ez a párosítás nem alkalmazható: páratlan kör: "
                                          "1 – 2 – 3 – 1 (a pontjai nem oszthatók két oldalra úgy, hogy minden él "
                                          "két oldalt kössön össze).";
    QTest::newRow("a loop is an odd cycle") << "3: 1>2 2>2 2>3" << -1
                                            << "A gráf nem páros, ezért ez a párosítás nem alkalmazható: páratlan kör: "
                                               "2 – 2 (a pontjai nem oszthatók két oldalra úgy, hogy minden él két "
                                               "oldalt kössön össze).";
}

void TestStructure::matching()
{
    QFETCH(QString, graph);
    QFETCH(int, size);
    QFETCH(QString, warning);
    const Graph read = test::graphOf(graph);
    for (const bool record : {false, true}) {
        const Run ran = ranAt(read, Algorithm::Matching, record);
        // For an accepted graph the expected warning is empty, so this line also checks that the
        // run did not refuse it.
        QCOMPARE(QString::fromStdString(ran.warning), warning);
        if (size < 0)
            continue;
        QCOMPARE(largestMatching(read), size);
        QCOMPARE(int(ran.result.matchingEdges.size()), size);
        QCOMPARE(test::matchingProblem(read, ran.result), QString());
    }
    // At the end the matching edges are the marked ones; refused, the odd cycle's.
    const Run ran = ranAt(read, Algorithm::Matching, true);
    Replay replay(read, ran);
    replay.seek(replay.stepCount());
    int marked = 0;
    for (std::size_t edge = 0; edge < read.edges.size(); ++edge)
        marked += replay.inTree(std::int64_t(edge));
    if (size >= 0) {
        QCOMPARE(marked, size);
        for (std::int32_t point = 1; point <= read.points; ++point)
            QCOMPARE(replay.mate(point), ran.result.mate[std::size_t(point)]);
        QVERIFY(QString::fromStdString(replay.sentence()).contains(QStringLiteral("Kőnig")));
    } else {
        // The marked edges are those of the odd cycle, so their number is odd: three for the
        // triangle, one for the loop.
        QCOMPARE(marked % 2, 1);
    }
}

void TestStructure::randomMatching()
{
    std::mt19937 random(12289);
    int matched = 0;
    for (int round = 0; round < 150; ++round) {
        // Edges only between the odd and the even points: bipartite.
        Graph graph = test::randomGraph(random, 2 + round % 9, 0.35, 1, 1);
        // Four rounds of five drop the edges between points of equal parity. Loops go with them,
        // as twice a point is even, and what remains is bipartite. The fifth keeps all edges, so a
        // refusal can occur.
        if (round % 5 != 4)
            graph.edges.erase(std::remove_if(graph.edges.begin(), graph.edges.end(),
                                             [](const Edge &edge) { return (edge.from + edge.to) % 2 == 0; }),
                              graph.edges.end());
        const Run ran = ranAt(graph, Algorithm::Matching, round % 2 == 0);
        if (!ran.warning.empty()) {
            // A refusal is allowed only in the rounds whose edges were left unfiltered; in any
            // other it would mean that a bipartite graph was turned away.
            QVERIFY(round % 5 == 4);
            continue;
        }
        ++matched;
        QCOMPARE(int(ran.result.matchingEdges.size()), largestMatching(graph));
        QCOMPARE(test::matchingProblem(graph, ran.result), QString());
    }
    // 120 of the 150 rounds are filtered and must all be accepted, so the limit leaves room and
    // still fails if the comparisons above were mostly skipped.
    QVERIFY(matched > 100);
}

// Provides a `main` that needs no display. The class is declared in a source file, so the moc
// output has to be included after it.
QTEST_GUILESS_MAIN(TestStructure)
#include "tst_structure.moc"
