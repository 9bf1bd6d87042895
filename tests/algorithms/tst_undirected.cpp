// The algorithms on undirected graphs (each pair of twins one edge) against
// the Boost Graph Library's undirected computations, the refusals where
// the book refuses, and the sentences that name a pair one edge.

#include "AlgorithmTestSupport.h"

#include <QTest>

#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/biconnected_components.hpp>
#include <boost/graph/breadth_first_search.hpp>
#include <boost/graph/connected_components.hpp>
#include <boost/graph/dijkstra_shortest_paths.hpp>
#include <boost/graph/kruskal_min_spanning_tree.hpp>
#include <boost/graph/max_cardinality_matching.hpp>

#include <map>
#include <set>

using namespace grafok;
using algo::Algorithm;
using algo::Run;

namespace {

// "5: 1-2:3 2-3": the point count, then undirected edges "a-b:length",
// each written as an edge list holds it, i -> j and then j -> i (a loop
// once); "a>b:length" is one edge as it stands, its twin given apart.
Graph undirectedOf(const QString &text)
{
    QString arcs = text.left(text.indexOf(QLatin1Char(':')) + 1);
    for (const QString &word : text.mid(text.indexOf(QLatin1Char(':')) + 1).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (word.contains(QLatin1Char('>'))) {
            arcs += QLatin1Char(' ') + word;
            continue;
        }
        const QStringList ends = word.split(QLatin1Char('-'));
        const QStringList target = ends.value(1).split(QLatin1Char(':'));
        const QString length = target.size() > 1 ? QLatin1Char(':') + target.value(1) : QString();
        arcs += QStringLiteral(" %1>%2%3").arg(ends.value(0), target.value(0), length);
        if (ends.value(0) != target.value(0))
            arcs += QStringLiteral(" %1>%2%3").arg(target.value(0), ends.value(0), length);
    }
    Graph graph = test::graphOf(arcs);
    graph.undirected = true;
    return graph;
}

// A random undirected graph: each pair of points an edge with chance
// `share`, its twin right after it or somewhere later.
Graph randomUndirected(std::mt19937 &random, int points, double share)
{
    Graph graph;
    graph.kind = FileFormat::Kind::Edges;
    graph.points = points;
    graph.undirected = true;
    std::bernoulli_distribution coin(share);
    std::uniform_int_distribution<int> length(0, 9);
    for (int from = 1; from <= points; ++from)
        for (int to = from; to <= points; ++to)
            if (coin(random)) {
                const int l = length(random);
                graph.edges.push_back({from, to, l, 1, 0});
                if (from != to)
                    graph.edges.push_back({to, from, l, 1, 0});
            }
    test::shuffleRows(graph, random);
    return graph;
}

// The undirected graph the way Boost keeps one: an edge per pair of twins
// (the first of each pair as the grid reads it, matched by its length),
// its length as the weight; vertex 0 is there unused.
using Undirected = boost::adjacency_list<boost::vecS, boost::vecS, boost::undirectedS, boost::no_property,
                                         boost::property<boost::edge_weight_t, std::int64_t>>;

Undirected boostOf(const Graph &graph)
{
    Undirected g(std::size_t(graph.points) + 1);
    std::map<std::tuple<int, int, int>, int> waiting;
    for (const Edge &edge : graph.edges) {
        int &twin = waiting[{edge.to, edge.from, edge.length}];
        if (edge.from != edge.to && twin > 0) {
            --twin;
            continue;
        }
        if (edge.from != edge.to)
            ++waiting[{edge.from, edge.to, edge.length}];
        boost::add_edge(std::size_t(edge.from), std::size_t(edge.to), std::int64_t(edge.length), g);
    }
    return g;
}

std::size_t pairCount(const Graph &graph)
{
    return boost::num_edges(boostOf(graph));
}

Run ran(const Graph &graph, Algorithm algorithm, bool record = true, int start = 1)
{
    algo::RunOptions options;
    options.record = record;
    options.start = start;
    return algo::run(graph, algorithm, options);
}

// Boost's components, numbered from 1 by their smallest point.
std::vector<std::int32_t> boostComponents(const Graph &graph)
{
    const Undirected g = boostOf(graph);
    std::vector<int> raw(boost::num_vertices(g));
    boost::connected_components(g, raw.data());
    std::map<int, std::int32_t> renumbered;
    std::vector<std::int32_t> component(raw.size(), 0);
    for (std::size_t point = 1; point < raw.size(); ++point) {
        const auto found = renumbered.emplace(raw[point], std::int32_t(renumbered.size()) + 1).first;
        component[point] = found->second;
    }
    return component;
}

// Whether `trail` walks each pair of twins once, end to end.
QString trailFault(const Graph &graph, const Run &run)
{
    const std::vector<std::int64_t> &trail = run.result.trail;
    if (trail.size() != pairCount(graph))
        return QStringLiteral("%1 edges walked of %2").arg(trail.size()).arg(pairCount(graph));
    std::multiset<std::tuple<int, int, int>> unwalked;
    const Undirected g = boostOf(graph);
    for (const auto edge : boost::make_iterator_range(boost::edges(g))) {
        const int a = int(boost::source(edge, g)), b = int(boost::target(edge, g));
        unwalked.insert({std::min(a, b), std::max(a, b), 0});
    }
    for (std::size_t at = 0; at < trail.size(); ++at) {
        const Edge &edge = graph.edges[std::size_t(trail[at])];
        const int here = run.result.order[at];
        const int there = run.result.order[at + 1];
        if (!((edge.from == here && edge.to == there) || (edge.to == here && edge.from == there)))
            return QStringLiteral("step %1 does not join %2 and %3").arg(at).arg(here).arg(there);
        const auto found = unwalked.find({std::min(here, there), std::max(here, there), 0});
        if (found == unwalked.end())
            return QStringLiteral("the edge %1 – %2 walked twice").arg(here).arg(there);
        unwalked.erase(found);
    }
    return QString();
}

std::vector<std::string> sentences(const Graph &graph, const Run &run)
{
    algo::Replay replay(graph, run);
    std::vector<std::string> all;
    for (std::size_t step = 1; step <= replay.stepCount(); ++step) {
        replay.seek(step);
        all.push_back(replay.sentence());
    }
    return all;
}

// The steps that name an edge.
std::size_t edgeSteps(const Graph &graph, const Run &run)
{
    algo::Replay replay(graph, run);
    std::size_t named = 0;
    for (std::size_t step = 1; step <= replay.stepCount(); ++step) {
        replay.seek(step);
        named += replay.currentEdge() >= 0 ? 1 : 0;
    }
    return named;
}

bool anyHolds(const std::vector<std::string> &texts, const std::string &part)
{
    return std::any_of(texts.begin(), texts.end(), [&part](const std::string &text) {
        return text.find(part) != std::string::npos;
    });
}

} // namespace

class TestUndirected : public QObject
{
    Q_OBJECT

private slots:
    void searches_data();
    void searches();
    void randomSearches();
    void structure_data();
    void structure();
    void randomStructure();
    void refusals_data();
    void refusals();
    void sentencesNameOneEdge();
    void directedStaysDirected();
};

// Small textbook graphs: a path, a cycle, pieces with a lonely point, loops
// and a second edge between the same points, a star.
void TestUndirected::searches_data()
{
    QTest::addColumn<QString>("graph");
    QTest::newRow("path") << "4: 1-2:3 2-3:1 3-4:2";
    QTest::newRow("cycle") << "5: 1-2:2 2-3:2 3-4:2 4-5:2 5-1:9";
    QTest::newRow("pieces, a lonely point") << "7: 1-2:1 2-3:4 1-3:1 4-5:2 6-7:1";
    QTest::newRow("loop and a parallel edge") << "3: 1-1:5 1-2:4 1-2:1 2-3:2";
    QTest::newRow("star") << "5: 3-1:1 3-2:1 3-4:1 3-5:1";
    QTest::newRow("parallel twins of two lengths, crossed") << "3: 2>1:5 1>2:3 1>2:5 2>1:3 2-3:2";
    QTest::newRow("no edges") << "3:";
}

// The searches and the shortest paths walk each edge either way: Boost's
// undirected search and Dijkstra give the same distances, and a
// depth-first search meets tree and back edges only.
void TestUndirected::searches()
{
    QFETCH(QString, graph);
    const Graph read = undirectedOf(graph);
    const Undirected g = boostOf(read);
    for (const bool record : {false, true}) {
        std::vector<std::int64_t> hops(boost::num_vertices(g), 0);
        boost::breadth_first_search(
            g, 1, boost::visitor(boost::make_bfs_visitor(boost::record_distances(hops.data(), boost::on_tree_edge()))));
        const Run bfs = ran(read, Algorithm::Bfs, record);
        const Run dfs = ran(read, Algorithm::Dfs, record);
        std::vector<std::int64_t> shortest(boost::num_vertices(g), 0);
        boost::dijkstra_shortest_paths(g, 1, boost::distance_map(shortest.data()));
        for (const Algorithm algorithm : {Algorithm::Dijkstra, Algorithm::BellmanFord}) {
            const Run paths = ran(read, algorithm, record);
            QCOMPARE(paths.warning, std::string());
            for (int point = 1; point <= read.points; ++point) {
                const bool reached = dfs.result.discovery[std::size_t(point)] != 0;
                QCOMPARE(paths.result.distance[std::size_t(point)],
                         reached ? shortest[std::size_t(point)] : algo::kNoDistance);
            }
        }
        const Run all = ran(read, Algorithm::FloydWarshall, record);
        for (int point = 1; point <= read.points; ++point) {
            const bool reached = bfs.result.distance[std::size_t(point)] != algo::kNoDistance;
            QCOMPARE(reached, point == 1 || hops[std::size_t(point)] > 0);
            if (reached)
                QCOMPARE(bfs.result.distance[std::size_t(point)], hops[std::size_t(point)]);
            // The all-pairs matrix is symmetric: a path walks back the way it came.
            for (int other = 1; other <= read.points; ++other)
                QCOMPARE(all.result.allPairs[std::size_t((point - 1) * read.points + other - 1)],
                         all.result.allPairs[std::size_t((other - 1) * read.points + point - 1)]);
        }
        const auto &in = dfs.result.discovery;
        const auto &out = dfs.result.finish;
        for (const Edge &edge : read.edges) {
            const std::size_t a = std::size_t(edge.from), b = std::size_t(edge.to);
            const bool nested = (in[a] <= in[b] && out[b] <= out[a]) || (in[b] <= in[a] && out[a] <= out[b]);
            QVERIFY2(nested, qPrintable(QStringLiteral("cross edge %1 – %2").arg(a).arg(b)));
        }
    }
}

void TestUndirected::randomSearches()
{
    std::mt19937 random(4099);
    for (int round = 0; round < 60; ++round) {
        const Graph graph = randomUndirected(random, 2 + round % 9, 0.3);
        const Undirected g = boostOf(graph);
        std::vector<std::int64_t> shortest(boost::num_vertices(g), 0);
        boost::dijkstra_shortest_paths(g, 1, boost::distance_map(shortest.data()));
        const std::vector<std::int32_t> component = boostComponents(graph);
        const Run paths = ran(graph, Algorithm::Dijkstra, round % 2 == 0);
        for (int point = 1; point <= graph.points; ++point)
            QCOMPARE(paths.result.distance[std::size_t(point)],
                     component[std::size_t(point)] == component[1] ? shortest[std::size_t(point)] : algo::kNoDistance);
    }
}

void TestUndirected::structure_data()
{
    searches_data();
}

// The components are the connected ones, the spanning trees and the
// matching take each pair once, the Euler trail walks each pair once, the
// bridges and cut points are Boost's.
void TestUndirected::structure()
{
    QFETCH(QString, graph);
    const Graph read = undirectedOf(graph);
    const Undirected g = boostOf(read);
    const std::vector<std::int32_t> component = boostComponents(read);
    for (const bool record : {false, true}) {
        const Run components = ran(read, Algorithm::StrongComponents, record);
        QCOMPARE(components.algorithm, Algorithm::ConnectedComponents);
        QCOMPARE(components.result.component, component);

        std::vector<Undirected::edge_descriptor> tree;
        boost::kruskal_minimum_spanning_tree(g, std::back_inserter(tree));
        std::int64_t weight = 0;
        for (const auto &edge : tree)
            weight += boost::get(boost::edge_weight, g, edge);
        for (const Algorithm algorithm : {Algorithm::Prim, Algorithm::Kruskal}) {
            const Run spanning = ran(read, algorithm, record);
            std::int64_t taken = 0;
            for (const std::int64_t edge : spanning.result.treeEdges)
                taken += read.edges[std::size_t(edge)].length;
            QCOMPARE(spanning.result.treeEdges.size(), tree.size());
            QCOMPARE(taken, weight);
        }
        // A pair is one edge: Kruskal looks at it once, Prim once from each
        // end (and names it again when it takes its point).
        if (record) {
            QVERIFY(edgeSteps(read, ran(read, Algorithm::Kruskal)) <= pairCount(read));
            QVERIFY(edgeSteps(read, ran(read, Algorithm::Prim)) <= 2 * pairCount(read) + tree.size());
        }

        std::vector<Undirected::vertex_descriptor> mate(boost::num_vertices(g));
        boost::edmonds_maximum_cardinality_matching(g, mate.data());
        const Run matching = ran(read, Algorithm::Matching, record);
        if (matching.warning.empty())
            QCOMPARE(matching.result.matchingEdges.size(), boost::matching_size(g, mate.data()));

        const Run euler = ran(read, Algorithm::Euler, record);
        QCOMPARE(euler.algorithm, Algorithm::EulerUndirected);
        const Run asUndirected = ran(read, Algorithm::EulerUndirected, record);
        QCOMPARE(euler.warning, asUndirected.warning);
        QCOMPARE(euler.result.trail, asUndirected.result.trail);
        if (euler.warning.empty())
            QCOMPARE(trailFault(read, euler), QString());

        std::vector<Undirected::vertex_descriptor> cut;
        boost::articulation_points(g, std::back_inserter(cut));
        std::vector<std::int32_t> expected(cut.begin(), cut.end());
        std::sort(expected.begin(), expected.end());
        QCOMPARE(ran(read, Algorithm::Bridges, record).result.cutPoints, expected);
    }
}

void TestUndirected::randomStructure()
{
    std::mt19937 random(65537);
    for (int round = 0; round < 60; ++round) {
        const Graph graph = randomUndirected(random, 2 + round % 9, 0.35);
        const bool record = round % 2 == 0;
        QCOMPARE(ran(graph, Algorithm::StrongComponents, record).result.component, boostComponents(graph));
        const Undirected g = boostOf(graph);
        std::vector<Undirected::edge_descriptor> tree;
        boost::kruskal_minimum_spanning_tree(g, std::back_inserter(tree));
        QCOMPARE(ran(graph, Algorithm::Kruskal, record).result.treeEdges.size(), tree.size());
        const Run euler = ran(graph, Algorithm::Euler, record);
        if (euler.warning.empty())
            QCOMPARE(trailFault(graph, euler), QString());
    }
}

void TestUndirected::refusals_data()
{
    QTest::addColumn<QString>("graph");
    QTest::addColumn<Algorithm>("algorithm");
    QTest::addColumn<QString>("warning");
    QTest::addColumn<bool>("directedRuns"); // the same grid as a directed graph
    const QString topo = QStringLiteral("Irányítatlan gráfnak nincs topologikus sorrendje: a sorrend az élek irányát "
                                        "követi, egy irányítatlan él pedig mindkét irányban összeköti a két pontját "
                                        "(oda-vissza kör).");
    QTest::newRow("topological order") << "3: 1>2 2>1 2>3 3>2" << Algorithm::TopologicalOrder << topo << false;
    QTest::newRow("topological order without edges") << "2:" << Algorithm::TopologicalOrder << topo << true;
    QTest::newRow("a negative edge is a negative cycle")
        << "3: 1>2:4 2>1:4 2>3:-1 3>2:-1" << Algorithm::BellmanFord
        << "Negatív kör: 2 – 3 – 2 (irányítatlan gráfban már egy negatív hosszú él is az, oda-vissza bejárva); "
           "körbejárva az utak akármilyen rövidek lehetnek, így a legrövidebb utak nem léteznek."
        << false;
    QTest::newRow("an edge without its twin")
        << "3: 1>2 2>1 2>3" << Algorithm::Bfs
        << "A gráf irányítatlan, de a rácsa nem szimmetrikus: 1 élnek nincs párja (ellenkező irányú, ugyanakkora "
           "hosszú él): 2 → 3 (3. sor, 1. oszlop). A „Szimmetrikussá tétel” kiegészíti; irányított gráfként az „Irányítatlan "
           "gráf” kikapcsolásával futtatható."
        << true;
    QTest::newRow("twins of two lengths, many lonely")
        << "4: 1>2:3 2>1:4 1>3 1>4 2>3" << Algorithm::Kruskal
        << "A gráf irányítatlan, de a rácsa nem szimmetrikus: 5 élnek nincs párja (ellenkező irányú, ugyanakkora "
           "hosszú él): 1 → 2 (1. sor, 1. oszlop); 2 → 1 (2. sor, "
           "1. oszlop); 1 → 3 (3. sor, 1. oszlop); és még 2. A „Szimmetrikussá tétel” kiegészíti; "
           "irányított gráfként az „Irányítatlan gráf” kikapcsolásával futtatható."
        << true;
}

// A grid that is not symmetric is not completed behind the user's back:
// the run names the lonely edges; the same grid runs as a directed graph.
// An undirected negative edge is walked there and back.
void TestUndirected::refusals()
{
    QFETCH(QString, graph);
    QFETCH(Algorithm, algorithm);
    QFETCH(QString, warning);
    QFETCH(bool, directedRuns);
    Graph read = test::graphOf(graph);
    read.undirected = true;
    for (const bool record : {false, true})
        QCOMPARE(QString::fromStdString(ran(read, algorithm, record).warning), warning);
    read.undirected = false;
    QCOMPARE(ran(read, algorithm).warning.empty(), directedRuns);
}

// The sentences say "az 1 – 2 él" for a pair; the depth-first search tells
// the edge it came along from a back edge, met from either end; the flow
// says which way an arc of the pair carries it.
void TestUndirected::sentencesNameOneEdge()
{
    const Graph triangle = undirectedOf(QStringLiteral("3: 1-2 2-3 3-1"));
    for (const Algorithm algorithm : {Algorithm::Bfs, Algorithm::Dfs, Algorithm::Dijkstra, Algorithm::BellmanFord,
                                      Algorithm::StrongComponents}) {
        const std::vector<std::string> told = sentences(triangle, ran(triangle, algorithm));
        QVERIFY2(!anyHolds(told, "→"), algo::info(algorithm).name.data());
        QVERIFY2(anyHolds(told, "1 – 2 él"), algo::info(algorithm).name.data());
    }
    QVERIFY(!anyHolds(sentences(triangle, ran(triangle, Algorithm::FloydWarshall)), "→"));
    const std::vector<std::string> dfs = sentences(triangle, ran(triangle, Algorithm::Dfs));
    QVERIFY(anyHolds(dfs, "A 2 – 1 élen jöttünk a 2. pontba: nem új felfedezés."));
    QVERIFY(anyHolds(dfs, "A 3 – 1 él visszaél: az 1. pont már látott, a veremben van."));
    QVERIFY(anyHolds(dfs, "Az 1 – 3 él visszaél, a másik végéről már bejártuk: a 3. pont kész."));
    const Run components = ran(undirectedOf(QStringLiteral("4: 1-2 3-4")), Algorithm::StrongComponents);
    const std::vector<std::string> found = sentences(undirectedOf(QStringLiteral("4: 1-2 3-4")), components);
    QVERIFY(anyHolds(found, "A verem kiürült: a 3. pontból elért pontok (3, 4) alkotják a 2. összefüggő komponenst."));
    // Named points are named so in the undirected sentences too.
    Graph lettered = triangle;
    lettered.names = {"A", "B", "C"};
    const std::vector<std::string> named = sentences(lettered, ran(lettered, Algorithm::Dfs));
    QVERIFY(anyHolds(named, "A B – A élen jöttünk a B pontba: nem új felfedezés."));
    QVERIFY(anyHolds(named, "A C – A él visszaél: az A pont már látott, a veremben van."));
    QVERIFY(anyHolds(named, "Az A – C él visszaél, a másik végéről már bejártuk: a C pont kész."));
    Graph towns = undirectedOf(QStringLiteral("4: 1-2 3-4"));
    towns.names = {"Eger", "Tata", "Győr", "Pécs"};
    QVERIFY(anyHolds(sentences(towns, ran(towns, Algorithm::StrongComponents)),
                     "A verem kiürült: a Győr pontból elért pontok (Győr, Pécs) alkotják a 2. összefüggő komponenst."));
    // The flow runs on twin arcs: each arc named as its pair, with the way
    // it carries the flow; the path and the cut name pairs too.
    Graph diamond = undirectedOf(QStringLiteral("4: 1-2:3 1-3:2 2-3:1 2-4:2 3-4:3"));
    const std::vector<std::string> flow = sentences(diamond, ran(diamond, Algorithm::MaxFlow));
    QVERIFY(!anyHolds(flow, "→"));
    QVERIFY(anyHolds(flow, "Az 1 – 2 él 1-től 2 felé még 3 egységet vihet (kapacitása 3, folyama 0): a 2. pont elérhető"));
    QVERIFY(anyHolds(flow, "a legrövidebb javító út 1 – 2 – 4, szűk keresztmetszete 2"));
    QVERIFY(anyHolds(flow, "élei (kékek): 1 – 2, 1 – 3, kapacitásuk összege 5,"));
    diamond.names = {"A", "B", "C", "D"};
    QVERIFY(anyHolds(sentences(diamond, ran(diamond, Algorithm::MaxFlow)), "Az A – C él A-tól C felé még 2 egységet vihet"));
    const std::vector<std::string> lines = algo::pseudoCode(Algorithm::Bfs, true);
    QCOMPARE(lines[3], std::string("  u minden u – v élére:"));
    QCOMPARE(algo::pseudoCode(Algorithm::StrongComponents, true).front(),
             std::string(algo::info(Algorithm::ConnectedComponents).pseudoCode.front()));
}

// The same grid as a directed graph runs as it always has.
void TestUndirected::directedStaysDirected()
{
    Graph triangle = undirectedOf(QStringLiteral("3: 1-2 2-3 3-1"));
    triangle.undirected = false;
    const Run strong = ran(triangle, Algorithm::StrongComponents);
    QCOMPARE(strong.algorithm, Algorithm::StrongComponents);
    QVERIFY(!strong.undirectedGraph);
    QVERIFY(anyHolds(sentences(triangle, ran(triangle, Algorithm::Bfs)), "1 → 2 él"));
    QCOMPARE(ran(triangle, Algorithm::Euler).algorithm, Algorithm::Euler);
    QCOMPARE(algo::pseudoCode(Algorithm::Bfs, false)[3], std::string("  u minden u → v élére:"));
}

QTEST_APPLESS_MAIN(TestUndirected)
#include "tst_undirected.moc"
