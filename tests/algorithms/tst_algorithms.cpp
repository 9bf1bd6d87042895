// Each algorithm's result against a plain textbook computation, on small
// graphs chosen for their traps (negative lengths, loops, two edges between
// the same points, points not reached, several components, cycles) and on
// random graphs from fixed seeds; the warnings a run gives instead; the
// quick way from a grid's cells against the way through its Graph.

#include "AlgorithmTestSupport.h"

#include "CellStore.h"

#include <QtTest>

#include <numeric>
#include <set>

using namespace grafok;
using namespace grafok::algo;

namespace {

// A name for the test row, then a graph in short form for test::graphOf: the number of points,
// then from>to:length for each edge. In "loops and twins" the pair 1>2 comes with lengths 5 and 2,
// so a run that keeps the wrong twin shows up. In "negative cycle" the lengths -4, 1 and 2 add up
// to -1, while "negative, no cycle" reaches point 2 at 1 - 5 = -4 although the direct edge costs
// 4.
const char *const kSmallGraphs[][2] = {
    {"example", "3: 1>2:7 1>3:2 2>3:4 3>1:5"},
    {"loops and twins", "4: 1>1:3 1>2:5 1>2:2 2>3:1 2>3:1 3>3:0 3>4:9 4>3:-2"},
    {"unreached", "6: 1>2:1 2>1:1 4>5:1 5>6:1 6>4:1"},
    {"ties", "5: 1>3:2 1>2:2 2>4:2 3>4:2 4>5:0 3>5:2"},
    {"zero lengths", "4: 1>2:0 2>3:0 3>1:0 3>4:0"},
    {"negative, no cycle", "5: 1>2:4 1>3:1 3>2:-5 2>4:1 4>5:-1 3>5:7"},
    {"negative cycle", "5: 1>2:1 2>3:-4 3>4:1 4>2:2 4>5:1"},
    {"negative loop", "3: 1>2:1 2>2:-1 2>3:1"},
    {"dag", "6: 1>2:1 1>3:1 3>2:1 2>4:1 5>4:1 5>6:1 6>4:1"},
    {"lone point", "1:"},
};

// Values are indexed by point from 1, so slot 0 is left out and {0, 7, 2} prints as "7 2". A point
// not reached prints as "-"; an empty vector gives an empty text.
QString text(const std::vector<std::int64_t> &values)
{
    QStringList parts;
    for (std::size_t at = 1; at < values.size(); ++at)
        parts << (values[at] == kNoDistance ? QStringLiteral("-") : QString::number(values[at]));
    return parts.join(QLatin1Char(' '));
}

// Widens the values and hands them to the overload above. For a vector of std::int64_t the plain
// function is the better match, so this one does not call itself.
template<typename Int>
QString text(const std::vector<Int> &values)
{
    return text(std::vector<std::int64_t>(values.begin(), values.end()));
}

// The points of a warning's "2 → 3 → 2".
std::vector<int> cycleIn(const std::string &warning)
{
    std::vector<int> points;
    // Keeps what stands between the first colon and the next semicolon, which fits both the
    // negative cycle's warning and the topological one. The latter ends in a full stop instead,
    // hence the removal below. A text without numbers yields a single 0, which isCycle() rejects.
    const QString words = QString::fromStdString(warning).section(QLatin1Char(':'), 1).section(QLatin1Char(';'), 0, 0);
    for (const QString &word : words.split(QStringLiteral(" → ")))
        points.push_back(word.trimmed().remove(QLatin1Char('.')).toInt());
    return points;
}

// True when the points close a cycle of the graph's edges; its length by
// the shortest edge of each pair.
bool isCycle(const Graph &graph, const std::vector<int> &points, std::int64_t &length)
{
    length = 0;
    // The first point has to come again at the end, so a loop is the shortest cycle possible: "2 →
    // 2", two entries.
    if (points.size() < 2 || points.front() != points.back())
        return false;
    for (std::size_t at = 0; at + 1 < points.size(); ++at) {
        // kNoDistance means that no edge of the pair has been seen yet. Between twin edges of 5
        // and 2 the step counts as 2.
        std::int64_t shortest = kNoDistance;
        for (const Edge &edge : graph.edges)
            if (edge.from == points[at] && edge.to == points[at + 1])
                shortest = std::min<std::int64_t>(shortest, edge.length);
        if (shortest == kNoDistance)
            return false;
        length += shortest;
    }
    return true;
}

// Whatever in the runs of every algorithm from `start` differs from the
// textbook, as lines to compare with an empty list.
QStringList differences(const Graph &graph, int start, bool record)
{
    QStringList found;
    RunOptions options;
    options.start = start;
    options.record = record;
    const auto ran = [&](Algorithm algorithm) { return run(graph, algorithm, options); };
    // Differences are gathered instead of ending the check, so one failure shows each algorithm
    // that went wrong. The three texts go into one arg() call, so a % inside a warning is not
    // taken for a place marker.
    const auto expect = [&found](const char *what, const QString &actual, const QString &expected) {
        if (actual != expected)
            found << QStringLiteral("%1: %2 instead of %3").arg(QLatin1String(what), actual, expected);
    };
    // Looks at the whole graph and not at the part reached from start: Dijkstra is expected to
    // refuse a negative length even where the run would not meet it.
    bool negative = false;
    for (const Edge &edge : graph.edges)
        negative = negative || edge.length < 0;

    const Run bfs = ran(Algorithm::Bfs);
    const test::Paths bfsExpected = test::textbookBfs(graph, start);
    expect("bfs distance", text(bfs.result.distance), text(bfsExpected.distance));
    expect("bfs predecessor", text(bfs.result.predecessor), text(bfsExpected.predecessor));

    const Run dijkstra = ran(Algorithm::Dijkstra);
    if (negative) {
        // Only the mention of the other algorithm is looked for here; refusals() compares the full
        // wording.
        expect("dijkstra refuses", QString::number(dijkstra.warning.find("Bellman–Ford") != std::string::npos),
               QStringLiteral("1"));
    } else {
        const test::Paths expected = test::textbookDijkstra(graph, start);
        expect("dijkstra distance", text(dijkstra.result.distance), text(expected.distance));
        // Predecessors are compared exactly, so ties must be broken as the textbook breaks them.
        // In "ties" point 4 is at distance 4 from point 1 through either 2 or 3, and one of them
        // has to be chosen by both.
        expect("dijkstra predecessor", text(dijkstra.result.predecessor), text(expected.predecessor));
    }

    const Run bellman = ran(Algorithm::BellmanFord);
    // A graph may hold several negative cycles and the run may name whichever it finds. So the
    // named points are checked to close a cycle of negative length, and no fixed answer is
    // expected. A negative cycle that start cannot reach belongs to the other branch, where the
    // warning must be empty.
    if (test::reachesNegativeCycle(graph, start)) {
        std::int64_t length = 0;
        const bool cycle = isCycle(graph, cycleIn(bellman.warning), length);
        expect("bellman-ford negative cycle", QString::number(cycle && length < 0), QStringLiteral("1"));
    } else {
        const test::Paths expected = test::textbookBellmanFord(graph, start);
        expect("bellman-ford warning", QString::fromStdString(bellman.warning), QString());
        expect("bellman-ford distance", text(bellman.result.distance), text(expected.distance));
        expect("bellman-ford predecessor", text(bellman.result.predecessor), text(expected.predecessor));
    }

    const Run floyd = ran(Algorithm::FloydWarshall);
    bool anyNegativeCycle = false;
    // Floyd–Warshall has no start, so a negative cycle anywhere counts. On "3: 2>3:-4 3>2:1" from
    // point 1, Bellman–Ford stays silent while this run has to warn.
    for (int from = 1; from <= graph.points; ++from)
        anyNegativeCycle = anyNegativeCycle || test::reachesNegativeCycle(graph, from);
    expect("floyd-warshall negative cycle", QString::number(!floyd.warning.empty()),
           QString::number(anyNegativeCycle));
    for (int from = 1; from <= graph.points && !anyNegativeCycle; ++from) {
        const std::size_t n = std::size_t(graph.points);
        // allPairs lies row after row without an unused slot: with 3 points, the row of point 2
        // begins at index 3.
        const auto row = floyd.result.allPairs.begin() + std::ptrdiff_t(std::size_t(from - 1) * n);
        // The leading 0 is filler for the slot that text() skips; without it the distance to point
        // 1 would be lost from the comparison.
        std::vector<std::int64_t> actual{0};
        actual.insert(actual.end(), row, row + std::ptrdiff_t(n));
        expect("floyd-warshall row", text(actual), text(test::textbookBellmanFord(graph, from).distance));
    }

    const Run dfs = ran(Algorithm::Dfs);
    const test::Times times = test::textbookDfs(graph, start);
    // Times depend on the order in which edges are taken, so the run has to follow the textbook's
    // order, not just find some valid depth-first tree.
    expect("dfs discovery", text(dfs.result.discovery), text(times.discovery));
    expect("dfs finish", text(dfs.result.finish), text(times.finish));
    expect("dfs predecessor", text(dfs.result.predecessor), text(times.predecessor));

    const Run scc = ran(Algorithm::StrongComponents);
    // The component numbers themselves must agree; the same grouping under other numbers counts as
    // a difference.
    expect("scc", text(scc.result.component), text(test::textbookComponents(graph)));

    const Run topo = ran(Algorithm::TopologicalOrder);
    if (topo.warning.empty()) {
        // A graph can have many topological orders, so the order is checked by its property.
        // Places count from 1, and 0 stays for a point the order lacks. For "dag" the order 1 3 2
        // 5 6 4 passes, since each edge leads from a lower place to a higher one. A loop can never
        // pass, as no place is below itself.
        std::vector<int> place(std::size_t(graph.points) + 1, 0);
        for (std::size_t at = 0; at < topo.result.order.size(); ++at)
            place[std::size_t(topo.result.order[at])] = int(at) + 1;
        bool valid = int(topo.result.order.size()) == graph.points;
        for (const Edge &edge : graph.edges)
            valid = valid && place[std::size_t(edge.from)] < place[std::size_t(edge.to)];
        expect("topo order valid", QString::number(valid), QStringLiteral("1"));
    } else {
        std::int64_t length = 0;
        // A warning has to name a real cycle, so one given for a graph without cycles fails here.
        // The length does not matter.
        expect("topo cycle", QString::number(isCycle(graph, cycleIn(topo.warning), length)), QStringLiteral("1"));
    }

    const std::int64_t forest = test::textbookForestWeight(graph);
    // Equal lengths allow several minimum forests, so the total is compared and not the edges
    // chosen. In "example" the edges of length 2 and 4 join the three points, for a total of 6.
    for (const Algorithm algorithm : {Algorithm::Prim, Algorithm::Kruskal}) {
        const Run tree = ran(algorithm);
        std::int64_t total = 0;
        // treeEdges holds indexes into graph.edges, counted from 0 unlike the points.
        for (const std::int64_t edge : tree.result.treeEdges)
            total += graph.edges[std::size_t(edge)].length;
        expect(algorithm == Algorithm::Prim ? "prim weight" : "kruskal weight", QString::number(total),
               QString::number(forest));
    }
    return found;
}

} // namespace

// Qt Test runs a slot once for each row added by the slot of the same name ending in _data;
// randomAgainstTextbook() has no such partner and runs once.
class TestAlgorithms : public QObject
{
    Q_OBJECT

private slots:
    void againstTextbook_data();
    void againstTextbook();
    void randomAgainstTextbook();
    void refusals_data();
    void refusals();
};

void TestAlgorithms::againstTextbook_data()
{
    QTest::addColumn<QString>("graph");
    QTest::addColumn<int>("start");
    // Ten graphs from two starts give 19 rows, because "lone point" has no point 2 to start from.
    for (const auto &[name, graph] : kSmallGraphs)
        for (int start : {1, 2})
            if (test::graphOf(QString::fromUtf8(graph)).points >= start)
                QTest::addRow("%s from %d", name, start) << QString::fromUtf8(graph) << start;
}

void TestAlgorithms::againstTextbook()
{
    QFETCH(QString, graph);
    QFETCH(int, start);
    // Recording a trace must not change a result, so both ways are held against the same textbook
    // values.
    for (const bool record : {false, true})
        QCOMPARE(differences(test::graphOf(graph), start, record), QStringList());
}

void TestAlgorithms::randomAgainstTextbook()
{
    // The fixed seed makes each round repeatable. All rounds draw from this one generator, so
    // changing an earlier draw changes the graphs that follow.
    std::mt19937 random(2207);
    for (int round = 0; round < 80; ++round) {
        const int points = 1 + round % 23;
        // Every fourth round allows negative lengths. Those rounds are odd and so run without
        // recording; againstTextbook() covers negative lengths with a trace.
        const bool negative = round % 4 == 3;
        const Graph graph = test::randomGraph(random, points, round % 3 == 0 ? 0.06 : 0.25, negative ? -4 : 0, 20);
        // Stays within 1 to points: round 30 has 8 points and starts from 1 + 30 % 8 = 7.
        const int start = 1 + round % points;
        const QStringList found = differences(graph, start, round % 2 == 0);
        // Has to come before the comparison, since a failing QCOMPARE leaves the function at once.
        if (!found.isEmpty())
            qInfo() << "round" << round << "points" << points;
        QCOMPARE(found, QStringList());
    }
}

void TestAlgorithms::refusals_data()
{
    QTest::addColumn<QString>("graph");
    QTest::addColumn<int>("algorithm");
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("warning");
    // Two lengths are negative, and the warning is expected to name the first, -1, not the lower
    // -5.
    QTest::newRow("dijkstra, negative length") << "3: 1>2:4 2>3:-1 3>1:-5" << int(Algorithm::Dijkstra) << 1
                                               << "Hibás cella (2. sor, 3. oszlop): a Dijkstra-algoritmus nem kezel "
                                                  "negatív hosszt (-1); negatív hosszú élekkel a "
                                                  "Bellman–Ford-algoritmus számol.";
    QTest::newRow("bellman-ford, negative cycle")
        << "5: 1>2:1 2>3:-4 3>4:1 4>2:2 4>5:1" << int(Algorithm::BellmanFord) << 1
        << "Negatív kör: 2 → 3 → 4 → 2; körbejárva az utak akármilyen rövidek lehetnek, így a legrövidebb utak nem "
           "léteznek.";
    // The cycle's length is -3, but no edge leaves point 1, so the shortest paths from there exist
    // and no warning is due.
    QTest::newRow("bellman-ford, cycle out of reach") << "3: 2>3:-4 3>2:1" << int(Algorithm::BellmanFord) << 1 << "";
    // Point 1 leads into the cycle without being on it, and must not appear among the named
    // points.
    QTest::newRow("topo, cycle") << "4: 1>2:1 2>3:1 3>4:1 4>2:1" << int(Algorithm::TopologicalOrder) << 1
                                 << "A gráfban kör van, ezért nincs topologikus sorrendje: 2 → 3 → 4 → 2.";
    QTest::newRow("topo, loop") << "2: 1>2:1 2>2:1" << int(Algorithm::TopologicalOrder) << 1
                                << "A gráfban kör van, ezért nincs topologikus sorrendje: 2 → 2.";
    QTest::newRow("floyd-warshall, negative loop")
        << "3: 1>2:1 2>2:-1" << int(Algorithm::FloydWarshall) << 1
        << "Negatív kör megy át a 2. ponton; körbejárva az utak akármilyen rövidek lehetnek, így a legrövidebb utak "
           "nem léteznek.";
    // One point above the limit and no edges at all: the number of points alone decides the
    // refusal.
    QTest::newRow("floyd-warshall, too many points")
        << "2001:" << int(Algorithm::FloydWarshall) << 1
        << "A Floyd–Warshall-algoritmus legfeljebb 2000 pontú gráfon fut (pontszám² távolságot tárol, pontszám³ "
           "lépésben); ez a gráf 2001 pontú.";
    QTest::newRow("start beyond") << "3: 1>2:4" << int(Algorithm::Bfs) << 4
                                  << "A kezdőpont (4) nem pontja a gráfnak: a pontok 1-től 3-ig számozottak.";
    QTest::newRow("start zero") << "3: 1>2:4" << int(Algorithm::Prim) << 0
                                << "A kezdőpont (0) nem pontja a gráfnak: a pontok 1-től 3-ig számozottak.";
    // The start would be out of range as well; the missing points are what has to be reported.
    QTest::newRow("no points") << "0:" << int(Algorithm::Dfs) << 1 << "A gráfnak nincs pontja.";
    QTest::newRow("no points, no start needed") << "0:" << int(Algorithm::StrongComponents) << 1 << "";
}

void TestAlgorithms::refusals()
{
    QFETCH(QString, graph);
    QFETCH(int, algorithm);
    QFETCH(int, start);
    QFETCH(QString, warning);
    RunOptions options;
    options.start = start;
    // The whole text is compared, so a change of wording, or of how a number is put into it, has
    // to be made in the rows above too.
    QCOMPARE(QString::fromStdString(run(test::graphOf(graph), Algorithm(algorithm), options).warning), warning);
}

// The class is defined in a source file, so the moc output is included below; without it the
// Q_OBJECT members would have no definitions.
QTEST_GUILESS_MAIN(TestAlgorithms)
#include "tst_algorithms.moc"
