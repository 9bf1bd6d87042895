// Each algorithm's result against a plain textbook computation, on small
// graphs chosen for their traps (negative lengths, loops, two edges between
// the same points, points not reached, several components) and on random
// graphs from fixed seeds; and the warnings a run gives instead.

#include "AlgorithmTestSupport.h"

#include <QtTest>

using namespace grafok;
using namespace grafok::algo;

namespace {

const char *const kSmallGraphs[][2] = {
    {"example", "3: 1>2:7 1>3:2 2>3:4 3>1:5"},
    {"loops and twins", "4: 1>1:3 1>2:5 1>2:2 2>3:1 2>3:1 3>3:0 3>4:9"},
    {"unreached", "6: 1>2:1 2>1:1 4>5:1 5>6:1 6>4:1"},
    {"ties", "5: 1>3:2 1>2:2 2>4:2 3>4:2 4>5:0 3>5:2"},
    {"zero lengths", "4: 1>2:0 2>3:0 3>1:0 3>4:0"},
    {"lone point", "1:"},
};

QStringList differences(const Result &result, const test::Paths &expected)
{
    QStringList found;
    for (std::size_t point = 1; point < expected.distance.size(); ++point) {
        if (result.distance.at(point) != expected.distance[point]
            || result.predecessor.at(point) != expected.predecessor[point])
            found << QStringLiteral("%1: %2/%3 instead of %4/%5")
                         .arg(point)
                         .arg(result.distance.at(point))
                         .arg(result.predecessor.at(point))
                         .arg(expected.distance[point])
                         .arg(expected.predecessor[point]);
    }
    return found;
}

} // namespace

class TestAlgorithms : public QObject
{
    Q_OBJECT

private slots:
    void searches_data();
    void searches();
    void randomSearches();
    void refusals_data();
    void refusals();
};

void TestAlgorithms::searches_data()
{
    QTest::addColumn<QString>("graph");
    QTest::addColumn<int>("start");
    for (const auto &[name, graph] : kSmallGraphs)
        for (int start : {1, 2})
            if (test::graphOf(QString::fromUtf8(graph)).points >= start)
                QTest::addRow("%s from %d", name, start) << QString::fromUtf8(graph) << start;
}

void TestAlgorithms::searches()
{
    QFETCH(QString, graph);
    QFETCH(int, start);
    const Graph g = test::graphOf(graph);
    RunOptions options;
    options.start = start;
    for (bool record : {false, true}) {
        options.record = record;
        const Run bfs = run(g, Algorithm::Bfs, options);
        QCOMPARE(bfs.warning, std::string());
        QCOMPARE(differences(bfs.result, test::textbookBfs(g, start)), QStringList());
        QCOMPARE(bool(bfs.trace), record);
        const Run dijkstra = run(g, Algorithm::Dijkstra, options);
        QCOMPARE(dijkstra.warning, std::string());
        QCOMPARE(differences(dijkstra.result, test::textbookDijkstra(g, start)), QStringList());
    }
}

void TestAlgorithms::randomSearches()
{
    std::mt19937 random(2207);
    for (int round = 0; round < 60; ++round) {
        const int points = 1 + round % 25;
        const Graph g = test::randomGraph(random, points, round % 3 == 0 ? 0.05 : 0.3, 0, 20);
        const int start = 1 + round % points;
        RunOptions options;
        options.start = start;
        QCOMPARE(differences(run(g, Algorithm::Bfs, options).result, test::textbookBfs(g, start)), QStringList());
        QCOMPARE(differences(run(g, Algorithm::Dijkstra, options).result, test::textbookDijkstra(g, start)),
                 QStringList());
    }
}

void TestAlgorithms::refusals_data()
{
    QTest::addColumn<QString>("graph");
    QTest::addColumn<int>("algorithm");
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("warning");
    QTest::newRow("dijkstra, negative length") << "3: 1>2:4 2>3:-1 3>1:-5" << int(Algorithm::Dijkstra) << 1
                                               << "Hibás cella (2. sor, 3. oszlop): a Dijkstra-algoritmus nem kezel "
                                                  "negatív hosszt (-1); negatív hosszú élekkel a "
                                                  "Bellman–Ford-algoritmus számol.";
    QTest::newRow("start beyond") << "3: 1>2:4" << int(Algorithm::Bfs) << 4
                                  << "A kezdőpont (4) nem pontja a gráfnak: a pontok 1-től 3-ig számozottak.";
    QTest::newRow("start zero") << "3: 1>2:4" << int(Algorithm::Dijkstra) << 0
                                << "A kezdőpont (0) nem pontja a gráfnak: a pontok 1-től 3-ig számozottak.";
    QTest::newRow("no points") << "0:" << int(Algorithm::Bfs) << 1 << "A gráfnak nincs pontja.";
}

void TestAlgorithms::refusals()
{
    QFETCH(QString, graph);
    QFETCH(int, algorithm);
    QFETCH(int, start);
    QFETCH(QString, warning);
    RunOptions options;
    options.start = start;
    QCOMPARE(QString::fromStdString(run(test::graphOf(graph), Algorithm(algorithm), options).warning), warning);
}

QTEST_GUILESS_MAIN(TestAlgorithms)
#include "tst_algorithms.moc"
