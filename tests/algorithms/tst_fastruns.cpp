// The runs without steps take other algorithms than the stepped ones
// (Dinic, Hopcroft–Karp, one low-link search over compact arcs): on random
// graphs from fixed seeds both must give what the command line prints the
// same, and what may differ (a flow's share on each edge, which pairs the
// matching takes) must still be a valid answer.

#include "AlgorithmTestSupport.h"
#include "Runners.h"

#include <QtTest>

using namespace grafok;
using namespace grafok::algo;

namespace {

// `edges` edges between random points of `points` (loops and parallel
// edges as they come), lengths in [low, high]; `backShare` of them also
// the other way, as a symmetric matrix holds an undirected edge;
// `bipartite`: only between an odd and an even point.
Graph sparseGraph(unsigned seed, int points, int edges, int low, int high, double backShare, bool bipartite)
{
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> point(1, points), length(low, high);
    std::bernoulli_distribution back(backShare);
    Graph graph;
    graph.kind = FileFormat::Kind::Edges;
    graph.points = points;
    while (int(graph.edges.size()) < edges) {
        const int from = point(random);
        int to = point(random);
        if (bipartite && (from + to) % 2 == 0)
            to = to % points + 1;
        graph.edges.push_back({from, to, length(random), 1, 0});
        if (back(random))
            graph.edges.push_back({to, from, length(random), 1, 0});
    }
    test::shuffleRows(graph, random);
    return graph;
}

Run ranBothWays(const Graph &graph, Algorithm algorithm, RunOptions options, bool record)
{
    options.record = record;
    Run ran = run(graph, algorithm, options);
    // The stepped run must have kept its steps, or both ran the fast way.
    if (record != bool(ran.trace))
        qFatal("%s: the stepped run was not recorded", info(algorithm).command.data());
    return ran;
}

} // namespace

class TestFastRuns : public QObject
{
    Q_OBJECT

private slots:
    void sameResult_data();
    void sameResult();
    void pastTheStepLimitOnTheWay_data();
    void pastTheStepLimitOnTheWay();
};

void TestFastRuns::sameResult_data()
{
    QTest::addColumn<Algorithm>("algorithm");
    QTest::addColumn<unsigned>("seed");
    QTest::addColumn<int>("points");
    QTest::addColumn<int>("edges");
    QTest::addColumn<int>("highest"); // length: from 0 (the flow) or 1 up to it
    QTest::addColumn<double>("backShare");
    QTest::addColumn<bool>("bipartite");
    QTest::newRow("bridges: nearly a forest") << Algorithm::Bridges << 11u << 300 << 280 << 1 << 0.0 << false;
    QTest::newRow("bridges: pairs both ways, parallel edges") << Algorithm::Bridges << 12u << 200 << 240 << 1 << 0.5
                                                              << false;
    QTest::newRow("bridges: dense with a few pendant points") << Algorithm::Bridges << 13u << 120 << 500 << 1 << 0.2
                                                              << false;
    QTest::newRow("bridges: many pieces") << Algorithm::Bridges << 14u << 800 << 500 << 1 << 0.1 << false;
    QTest::newRow("flow: small capacities, zeros") << Algorithm::MaxFlow << 21u << 60 << 500 << 9 << 0.1 << false;
    QTest::newRow("flow: big capacities") << Algorithm::MaxFlow << 22u << 300 << 2000 << 999 << 0.0 << false;
    QTest::newRow("flow: sparse, the sink often out of reach") << Algorithm::MaxFlow << 23u << 150 << 200 << 5 << 0.3
                                                               << false;
    QTest::newRow("flow: unit capacities, long paths") << Algorithm::MaxFlow << 24u << 400 << 900 << 1 << 0.5 << false;
    QTest::newRow("matching: sparse") << Algorithm::Matching << 31u << 300 << 280 << 1 << 0.0 << true;
    QTest::newRow("matching: dense, pairs both ways") << Algorithm::Matching << 32u << 200 << 1500 << 1 << 0.3
                                                      << true;
    QTest::newRow("matching: long augmenting paths") << Algorithm::Matching << 33u << 600 << 700 << 1 << 0.0 << true;
    QTest::newRow("matching: not bipartite, refused alike") << Algorithm::Matching << 34u << 100 << 150 << 1 << 0.0
                                                            << false;
}

void TestFastRuns::sameResult()
{
    QFETCH(Algorithm, algorithm);
    QFETCH(unsigned, seed);
    QFETCH(int, points);
    QFETCH(int, edges);
    QFETCH(int, highest);
    QFETCH(double, backShare);
    QFETCH(bool, bipartite);
    const Graph graph = sparseGraph(seed, points, edges, algorithm == Algorithm::MaxFlow ? 0 : 1, highest, backShare,
                                    bipartite);
    // The flow from a few sources to a few sinks.
    const std::vector<std::pair<int, int>> ends = algorithm == Algorithm::MaxFlow
        ? std::vector<std::pair<int, int>>{{1, points}, {2, points / 2}, {points, 3}, {points / 3, points / 3 + 1}}
        : std::vector<std::pair<int, int>>{{1, 0}};
    for (const auto &[source, sink] : ends) {
        RunOptions options;
        options.start = source;
        options.end = sink;
        const Run stepped = ranBothWays(graph, algorithm, options, true);
        const Run fast = ranBothWays(graph, algorithm, options, false);
        QCOMPARE(fast.warning, stepped.warning);
        const Result &slow = stepped.result, &quick = fast.result;
        switch (algorithm) {
        case Algorithm::Bridges:
            QVERIFY(!slow.bridges.empty() || !slow.cutPoints.empty() || points < 200);
            QCOMPARE(quick.bridges, slow.bridges);
            QCOMPARE(quick.cutPoints, slow.cutPoints);
            QCOMPARE(quick.discovery, slow.discovery);
            QCOMPARE(quick.predecessorEdge, slow.predecessorEdge);
            break;
        case Algorithm::MaxFlow:
            QCOMPARE(quick.flowValue, slow.flowValue);
            QCOMPARE(quick.sourceSide, slow.sourceSide);
            QCOMPARE(quick.cutEdges, slow.cutEdges);
            QCOMPARE(test::flowProblem(graph, quick, fast.start, fast.end), QString());
            break;
        default:
            QCOMPARE(quick.side, slow.side);
            QCOMPARE(quick.matchingEdges.size(), slow.matchingEdges.size());
            if (fast.warning.empty())
                QCOMPARE(test::matchingProblem(graph, quick), QString());
            break;
        }
    }
}

void TestFastRuns::pastTheStepLimitOnTheWay_data()
{
    QTest::addColumn<Algorithm>("algorithm");
    QTest::addColumn<unsigned>("seed");
    QTest::addColumn<int>("points");
    QTest::addColumn<int>("edges");
    QTest::newRow("flow: many rounds") << Algorithm::MaxFlow << 41u << 400 << 600;
    QTest::newRow("matching: long searches") << Algorithm::Matching << 42u << 600 << 900;
}

// A run its size let record that passes the step limit on the way keeps no
// steps and ends the fast way, with the same result.
void TestFastRuns::pastTheStepLimitOnTheWay()
{
    QFETCH(Algorithm, algorithm);
    QFETCH(unsigned, seed);
    QFETCH(int, points);
    QFETCH(int, edges);
    const bool flow = algorithm == Algorithm::MaxFlow;
    Graph graph = sparseGraph(seed, points, edges, 1, flow ? 3 : 1, 0.0, !flow);
    if (flow) {
        // Many edges out of the source and into the sink: a path a round,
        // each searching much of the graph.
        std::mt19937 random(seed);
        std::uniform_int_distribution<int> point(2, points - 1);
        for (int k = 0; k < 40; ++k) {
            graph.edges.push_back({1, point(random), 1, 1, int(graph.edges.size()) + 1});
            graph.edges.push_back({point(random), points, 1, 1, int(graph.edges.size()) + 1});
        }
        graph.edgeCount = std::int64_t(graph.edges.size());
    }
    RunOptions options;
    const Run whole = ranBothWays(graph, algorithm, options, true);
    const std::size_t estimate = std::size_t(estimatedSteps(algorithm, graph.points, std::int64_t(graph.edges.size())));
    const std::size_t steps = Replay(graph, whole).stepCount();
    QVERIFY2(steps > estimate + 10, "the run must take more steps than its size lets expect");
    options.stepLimit = (estimate + steps) / 2;
    const Run cut = run(graph, algorithm, options);
    QVERIFY(cut.traceCut);
    QVERIFY(!cut.trace);
    QCOMPARE(cut.warning, std::string());
    QCOMPARE(cut.result.flowValue, whole.result.flowValue);
    QCOMPARE(cut.result.sourceSide, whole.result.sourceSide);
    QCOMPARE(cut.result.cutEdges, whole.result.cutEdges);
    QCOMPARE(cut.result.matchingEdges.size(), whole.result.matchingEdges.size());
    if (flow)
        QCOMPARE(test::flowProblem(graph, cut.result, cut.start, cut.end), QString());
    else
        QCOMPARE(test::matchingProblem(graph, cut.result), QString());
}

QTEST_GUILESS_MAIN(TestFastRuns)
#include "tst_fastruns.moc"
