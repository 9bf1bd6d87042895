// What a big graph needs: the quick run straight from a grid's cells gives
// the same result as the run through its Graph, for each kind of grid; a
// run past the step limit keeps its result but no trace; a stop ends a run
// at once, on a dense graph of few points too; progress goes from 0 to 1.

#include "AlgorithmTestSupport.h"

#include "CellStore.h"
#include "Twins.h"

#include <QtTest>

using namespace grafok;
using namespace grafok::algo;
using Kind = FileFormat::Kind;

namespace {

// A random grid of `kind` on `points` points: a matrix of lengths, a list
// with empty slots between used ones, an edge list with unused rows.
CellStore randomGrid(std::mt19937 &random, Kind kind, int points, bool negative)
{
    CellStore cells;
    std::uniform_int_distribution<int> point(1, points), length(negative ? -5 : 1, 30), coin(0, 3);
    switch (kind) {
    case Kind::Matrix:
        cells.resetZero(points, points);
        for (int row = 1; row <= points; ++row)
            for (int col = 1; col <= points; ++col)
                if (coin(random) == 0)
                    cells.setInt(col, row, length(random));
        break;
    case Kind::List:
        cells.resetZero(4, points);
        for (int row = 1; row <= points; ++row)
            for (int slot = 1; slot <= 4; ++slot)
                if (coin(random) != 0)
                    cells.setInt(slot, row, point(random));
        break;
    case Kind::Edges:
        cells.resetZero(3, points * 3);
        for (int row = 1; row <= points * 3; ++row) {
            if (coin(random) == 0)
                continue; // an unused row
            cells.setInt(1, row, point(random));
            cells.setInt(2, row, point(random));
            cells.setInt(3, row, length(random));
        }
        break;
    }
    return cells;
}

// A matrix's upper half mirrored into its lower one, whose twins
// withTwins() leaves as they are where the lengths differ; other grids as
// they are.
CellStore mirrored(CellStore cells, Kind kind)
{
    if (kind == Kind::Matrix)
        for (int row = 1; row <= cells.rows(); ++row)
            for (int col = row + 1; col <= cells.cols(); ++col)
            {
                std::int32_t length = 0;
                cells.intValue(col, row, length);
                cells.setInt(row, col, length);
            }
    return cells;
}

// A path 1 → 2 → … → n as an edge list Graph.
Graph path(int points)
{
    Graph graph;
    graph.kind = Kind::Edges;
    graph.points = points;
    for (int from = 1; from < points; ++from)
        graph.edges.push_back({from, from + 1, 1, 1, from});
    graph.edgeCount = std::int64_t(graph.edges.size());
    return graph;
}

// Every edge of a full matrix on `points` points, loops too.
Graph full(int points)
{
    Graph graph;
    graph.kind = Kind::Matrix;
    graph.points = points;
    graph.edges.reserve(std::size_t(points) * std::size_t(points));
    for (int from = 1; from <= points; ++from)
        for (int to = 1; to <= points; ++to)
            graph.edges.push_back({from, to, 1 + (from + to) % 7, to, from});
    graph.edgeCount = std::int64_t(graph.edges.size());
    return graph;
}

} // namespace

class TestBigRuns : public QObject
{
    Q_OBJECT

private slots:
    void fromCells_data();
    void fromCells();
    void undirectedFromCells_data();
    void undirectedFromCells();
    void stepLimit();
    void stop();
    void stopOnDenseGraph_data();
    void stopOnDenseGraph();
    void progress();
};

void TestBigRuns::fromCells_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::newRow("matrix") << Kind::Matrix;
    QTest::newRow("list") << Kind::List;
    QTest::newRow("edge list") << Kind::Edges;
}

void TestBigRuns::fromCells()
{
    QFETCH(Kind, kind);
    std::mt19937 random(1216 + int(kind));
    for (int round = 0; round < 30; ++round) {
        const int points = 1 + round % 17;
        const CellStore cells = randomGrid(random, kind, points, round % 5 == 4);
        const Graph graph = readGraph(cells, kind);
        RunOptions options;
        options.record = false;
        options.start = 1 + round % std::max(graph.points, 1);
        for (const Algorithm algorithm : {Algorithm::Bfs, Algorithm::Dijkstra}) {
            const Run quick = runOnCells(cells, kind, algorithm, options);
            const Run whole = run(graph, algorithm, options);
            QCOMPARE(quick.warning, whole.warning);
            QCOMPARE(quick.result.distance, whole.result.distance);
            QCOMPARE(quick.result.predecessor, whole.result.predecessor);
        }
    }
    // A cell that is not an integer, or a point out of range: the Graph's
    // reading says what is wrong.
    CellStore bad;
    bad.resetZero(3, 2);
    bad.setInt(1, 1, 1);
    bad.setInt(2, 1, kind == Kind::Matrix ? 1 : 9);
    bad.setText(1, 2, "x");
    QVERIFY_THROWS_EXCEPTION(GraphError, runOnCells(bad, kind, Algorithm::Bfs));
}

void TestBigRuns::undirectedFromCells_data()
{
    fromCells_data();
}

// On an undirected graph the quick run is the Graph's undirected run: the
// same result where every edge has its twin (run from the cells, which
// leaves the predecessors' edges out), the same refusal naming the cells
// where one lacks it.
void TestBigRuns::undirectedFromCells()
{
    QFETCH(Kind, kind);
    std::mt19937 random(2027 + int(kind));
    int quickRuns = 0;
    for (int round = 0; round < 30; ++round) {
        const int points = 2 + round % 13;
        CellStore cells = randomGrid(random, kind, points, false);
        if (round % 3 != 0)
            cells = withTwins(mirrored(cells, kind), kind).cells;
        Graph graph = readGraph(cells, kind);
        graph.undirected = true;
        RunOptions options;
        options.record = false;
        options.start = 1 + round % std::max(graph.points, 1);
        for (const Algorithm algorithm : {Algorithm::Bfs, Algorithm::Dijkstra}) {
            const Run quick = runOnCells(cells, kind, algorithm, options, true);
            const Run whole = run(graph, algorithm, options);
            QCOMPARE(quick.warning, whole.warning);
            QVERIFY(quick.undirectedGraph);
            QCOMPARE(quick.result.distance, whole.result.distance);
            QCOMPARE(quick.result.predecessor, whole.result.predecessor);
            quickRuns += whole.warning.empty() && quick.result.predecessorEdge.empty() ? 1 : 0;
        }
    }
    QVERIFY2(quickRuns > 20, qPrintable(QString::number(quickRuns)));
    // 1 → 2 without 2 → 1, or with a 2 → 1 of another length: refused,
    // where the directed run goes on.
    for (const std::int32_t back : {0, 5}) {
        CellStore lonely;
        lonely.resetZero(3, 2);
        lonely.setInt(1, 1, 1);
        lonely.setInt(2, 1, 2);
        lonely.setInt(3, 1, 4);
        if (back != 0) {
            lonely.setInt(1, 2, 2);
            lonely.setInt(2, 2, 1);
            lonely.setInt(3, 2, back);
        }
        QVERIFY(runOnCells(lonely, Kind::Edges, Algorithm::Bfs, {}, false).warning.empty());
        QVERIFY(QString::fromStdString(runOnCells(lonely, Kind::Edges, Algorithm::Bfs, {}, true).warning)
                    .contains(QStringLiteral("nem szimmetrikus")));
    }
}

void TestBigRuns::stepLimit()
{
    const Graph graph = path(50);
    RunOptions options;
    // Past the limit while recording: the trace goes, the result stays.
    options.stepLimit = 60;
    const Run cut = run(graph, Algorithm::Dfs, options);
    QVERIFY(cut.traceCut);
    QVERIFY(!cut.trace);
    QCOMPARE(cut.result.finish[1], 100);
    // Far past it by the graph's size: not recorded at all.
    options.stepLimit = 10;
    const Run skipped = run(graph, Algorithm::Bfs, options);
    QVERIFY(skipped.traceCut);
    QCOMPARE(skipped.result.distance[50], 49);
    // Within it: recorded whole.
    options.stepLimit = 1000;
    const Run whole = run(graph, Algorithm::Bfs, options);
    QVERIFY(!whole.traceCut);
    QVERIFY(whole.trace);
    QCOMPARE(Replay(graph, whole).stepCount(), std::size_t(3 * 50 - 1 + 1));
}

void TestBigRuns::stop()
{
    const Graph graph = path(300000);
    const std::atomic<bool> stop{true};
    RunOptions options;
    options.record = false;
    options.stop = &stop;
    for (const AlgorithmInfo &each : algorithms()) {
        if (each.id == Algorithm::FloydWarshall)
            continue; // refuses so many points before it starts
        const Run stopped = run(graph, each.id, options);
        QVERIFY2(stopped.stopped, each.command.data());
    }
}

void TestBigRuns::stopOnDenseGraph_data()
{
    QTest::addColumn<Algorithm>("algorithm");
    QTest::newRow("breadth-first") << Algorithm::Bfs;
    QTest::newRow("Dijkstra") << Algorithm::Dijkstra;
    QTest::newRow("depth-first") << Algorithm::Dfs;
}

// Few points, each with thousands of edges: the stop is looked at by the
// edges examined, not only by the points taken.  The stop is asked for at
// the first look; the run then ends at the next, early.
void TestBigRuns::stopOnDenseGraph()
{
    QFETCH(Algorithm, algorithm);
    static const Graph graph = full(2000);
    std::atomic<bool> stop{false};
    std::vector<double> shares;
    RunOptions options;
    options.record = false;
    options.stop = &stop;
    options.progress = [&](double share) {
        shares.push_back(share);
        stop = true;
    };
    const Run stopped = run(graph, algorithm, options);
    QVERIFY(stopped.stopped);
    QCOMPARE(shares.size(), std::size_t(1));
    QVERIFY2(shares.front() < 0.25, std::to_string(shares.front()).c_str());
}

void TestBigRuns::progress()
{
    const Graph graph = path(300000);
    std::vector<double> shares;
    RunOptions options;
    options.record = false;
    options.progress = [&shares](double share) { shares.push_back(share); };
    QVERIFY(!run(graph, Algorithm::Dijkstra, options).stopped);
    QVERIFY(shares.size() > 2);
    QVERIFY(std::is_sorted(shares.begin(), shares.end()));
    QCOMPARE(shares.front() >= 0, true);
    QCOMPARE(shares.back(), 1.0);
}

QTEST_GUILESS_MAIN(TestBigRuns)
#include "tst_bigruns.moc"
