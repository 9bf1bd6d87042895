// A recorded run stepped through back and forth: every state reached by a
// random seek is the state reached from step 0 forward, and the last step's
// state is the run's result.

#include "AlgorithmTestSupport.h"

#include "CellStore.h"

#include <QtTest>

using namespace grafok;
using namespace grafok::algo;
using Kind = FileFormat::Kind;

namespace {

// Everything the window shows of a step, as text.
QStringList snapshot(const Graph &graph, const Replay &replay)
{
    // One list entry for each aspect and for each point, so a failed comparison narrows down to
    // the entry that differs. Two states count as equal only if all of this text agrees, so a
    // value left out here would go unchecked by randomSeeks().
    QStringList lines;
    lines << QStringLiteral("step %1 point %2 edge %3 line %4 cells %5")
                 .arg(replay.step())
                 .arg(replay.currentPoint())
                 .arg(replay.currentEdge())
                 .arg(replay.pseudoLine())
                 .arg(replay.cellsReadSoFar());
    lines << QString::fromStdString(replay.sentence());
    for (std::int32_t point = 1; point <= graph.points; ++point)
        lines << QStringLiteral("%1: %2 %3 %4/%5 %6 %7 %8 low %9 colour %10 cut %11 unwalked %12")
                     .arg(point)
                     .arg(int(replay.state(point)))
                     .arg(replay.distance(point))
                     .arg(replay.predecessor(point))
                     .arg(replay.predecessorEdge(point))
                     .arg(replay.discovery(point))
                     .arg(replay.finish(point))
                     .arg(replay.component(point))
                     .arg(replay.lowLink(point))
                     .arg(replay.colour(point))
                     .arg(replay.cutPoint(point))
                     .arg(replay.unwalked(point));
    // All edges share one entry, in the order of graph.edges: a tree edge with flow 3 reads "1:3
    // ", an edge outside the tree without flow "0:0 ".
    QString tree;
    for (std::size_t edge = 0; edge < graph.edges.size(); ++edge)
        tree += (replay.inTree(std::int64_t(edge)) ? QStringLiteral("1:") : QStringLiteral("0:"))
            + QString::number(replay.flow(std::int64_t(edge))) + QLatin1Char(' ');
    lines << tree;
    // The size goes along with the pointer, so the name need not end in a zero byte. The waiting
    // points follow in the replay's own order, so a different order counts as a difference too.
    QString waiting = QString::fromUtf8(replay.waitingName().data(), int(replay.waitingName().size()));
    for (const Replay::Waiting &each : replay.waiting())
        waiting += QStringLiteral(" %1:%2").arg(each.point).arg(each.key);
    lines << waiting;
    for (const CellRun &cells : replay.cellsRead())
        lines << QStringLiteral("read %1 %2-%3").arg(cells.row).arg(cells.firstCol).arg(cells.lastCol);
    return lines;
}

// The README's example graph as each kind's grid holds it.
Graph example(Kind kind)
{
    // The same four edges three times: 1 → 2, 1 → 3, 2 → 3 and 3 → 1, of lengths 7, 2, 4 and 5,
    // which the list has no room for. A 0 is no edge in the matrix and an empty slot in the list.
    // All rows of a kind must be equally long, as the first one's size sets the grid's width.
    const std::vector<std::vector<int>> rows = kind == Kind::Matrix ? std::vector<std::vector<int>>{{0, 7, 2}, {0, 0, 4}, {5, 0, 0}}
        : kind == Kind::List ? std::vector<std::vector<int>>{{2, 3}, {3, 0}, {1, 0}}
                             : std::vector<std::vector<int>>{{1, 2, 7}, {1, 3, 2}, {2, 3, 4}, {3, 1, 5}};
    CellStore cells;
    cells.resetZero(int(rows[0].size()), int(rows.size()));
    // The vectors count from 0 and the grid from 1, and setInt() takes the column before the row.
    for (std::size_t row = 0; row < rows.size(); ++row)
        for (std::size_t col = 0; col < rows[row].size(); ++col)
            cells.setInt(int(col) + 1, int(row) + 1, rows[row][col]);
    return readGraph(cells, kind);
}

// Row, then first and last column: columns 1 to 3 of row 1 and the first cell of row 2 give "1:1-3
// 2:1-1", the form of cellsRead_data()'s expected texts.
QString runs(const std::vector<CellRun> &cells)
{
    QStringList parts;
    for (const CellRun &each : cells)
        parts << QStringLiteral("%1:%2-%3").arg(each.row).arg(each.firstCol).arg(each.lastCol);
    return parts.join(QLatin1Char(' '));
}

} // namespace

class TestReplay : public QObject
{
    Q_OBJECT

private slots:
    void randomSeeks_data();
    void randomSeeks();
    void cellsRead_data();
    void cellsRead();
};

void TestReplay::randomSeeks_data()
{
    QTest::addColumn<int>("algorithm");
    // Row names are the commands, so a failure names its algorithm. The id travels as an int,
    // which also seeds the random numbers in randomSeeks().
    for (const auto *list : {&algorithms(), &commandLineAlgorithms()})
        for (const AlgorithmInfo &each : *list)
            QTest::newRow(each.command.data()) << int(each.id);
}

void TestReplay::randomSeeks()
{
    QFETCH(int, algorithm);
    std::mt19937 random(31 + algorithm);
    for (int round = 0; round < 8; ++round) {
        // A random graph mostly has no Euler trail: a walk has one.
        const bool euler = Algorithm(algorithm) == Algorithm::Euler || Algorithm(algorithm) == Algorithm::EulerUndirected;
        // The first size grows from 3 to 10 over the rounds. Rounds 2 and 5 pass -3 instead of 0,
        // so negative lengths come up as well.
        const Graph graph = euler ? test::walkGraph(random, 3 + round, 4 + 2 * round, round % 2 == 0)
                                  : test::randomGraph(random, 3 + round, 0.3, round % 3 == 2 ? -3 : 0, 9);
        const Run ran = run(graph, Algorithm(algorithm));
        // Replay works from the recorded trace, so without one nothing below would mean anything.
        QVERIFY(ran.trace);
        Replay forward(graph, ran);
        std::vector<QStringList> states;
        // Up to and including stepCount(): n steps have n + 1 states, with states[0] the one
        // before the first step. Going up one at a time makes these the reference for the jumps.
        for (std::size_t step = 0; step <= forward.stepCount(); ++step) {
            forward.seek(step);
            states.push_back(snapshot(graph, forward));
        }
        Replay jumping(graph, ran);
        std::uniform_int_distribution<std::size_t> anywhere(0, jumping.stepCount());
        // Seeks come in threes: anywhere, one forward, one back. A jump to step 7 of 10 is
        // followed by 8 and then 7 again. Both ends are held: the last step stays where it is, and
        // step 0 is tested before subtracting, since an unsigned 0 - 1 would wrap round to a huge
        // step.
        for (int seek = 0; seek < 200; ++seek) {
            // Mostly one step either way, as the window's buttons go.
            const std::size_t step = seek % 3 == 0 ? anywhere(random)
                : seek % 3 == 1                    ? std::min(jumping.step() + 1, jumping.stepCount())
                                                   : (jumping.step() == 0 ? 0 : jumping.step() - 1);
            jumping.seek(step);
            QCOMPARE(snapshot(graph, jumping), states[step]);
        }
        // The last step leaves the result.
        forward.seek(forward.stepCount());
        // The result's vectors are indexed by the point itself, from 1. One the algorithm leaves
        // empty is skipped, as indexing it would run past its end.
        for (std::int32_t point = 1; point <= graph.points; ++point) {
            if (!ran.result.distance.empty())
                QCOMPARE(forward.distance(point), ran.result.distance[std::size_t(point)]);
            if (!ran.result.predecessor.empty())
                QCOMPARE(forward.predecessor(point), ran.result.predecessor[std::size_t(point)]);
            if (!ran.result.colour.empty())
                QCOMPARE(forward.colour(point), ran.result.colour[std::size_t(point)]);
            // Needs cutPoints in ascending order. Unlike the others it is compared even when
            // empty: then no point may be shown as a cut point.
            QCOMPARE(forward.cutPoint(point), std::binary_search(ran.result.cutPoints.begin(),
                                                                 ran.result.cutPoints.end(), point));
        }
    }
}

// The price of a representation: the cells the whole run reads, and those
// its first reading step shows on the grid.
void TestReplay::cellsRead_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<Algorithm>("algorithm");
    QTest::addColumn<int>("total");
    QTest::addColumn<QString>("first");

    // A point's edges: the matrix row, the list's used slots, every "tól".
    QTest::newRow("bfs, matrix") << Kind::Matrix << Algorithm::Bfs << 9 << "1:1-3";
    QTest::newRow("bfs, list") << Kind::List << Algorithm::Bfs << 4 << "1:1-2";
    // Three points are taken and each looks through the first column of all 4 rows: 3 × 4 = 12.
    // The list reads just its used slots, 2 + 1 + 1 = 4.
    QTest::newRow("bfs, edge list") << Kind::Edges << Algorithm::Bfs << 12 << "1:1-1 2:1-1 3:1-1 4:1-1";
    QTest::newRow("dfs, list") << Kind::List << Algorithm::Dfs << 4 << "1:1-2";
    // Both ways: the matrix's row and column, every list row, "tól" and "ig".
    QTest::newRow("prim, matrix") << Kind::Matrix << Algorithm::Prim << 18 << "1:1-3 2:1-1 3:1-1";
    QTest::newRow("prim, list") << Kind::List << Algorithm::Prim << 12 << "1:1-2 2:1-1 3:1-1";
    // Two columns of 4 rows for each of 3 points: 24. In the matrix, 18 is 3 × (3 + 3), so the
    // diagonal cell counts in both row and column, though the first step shows it once.
    QTest::newRow("prim, edge list") << Kind::Edges << Algorithm::Prim << 24 << "1:1-2 2:1-2 3:1-2 4:1-2";
    // Passes over every edge: two of Bellman–Ford's, one of the others.
    QTest::newRow("bellman-ford, matrix") << Kind::Matrix << Algorithm::BellmanFord << 18 << "1:1-3 2:1-3 3:1-3";
    // Two passes over 4 rows of 3 cells: 24. A single pass gives Floyd–Warshall's 12 below.
    QTest::newRow("bellman-ford, edge list") << Kind::Edges << Algorithm::BellmanFord << 24
                                             << "1:1-3 2:1-3 3:1-3 4:1-3";
    QTest::newRow("kruskal, list") << Kind::List << Algorithm::Kruskal << 4 << "1:1-2 2:1-1 3:1-1";
    QTest::newRow("topo, matrix") << Kind::Matrix << Algorithm::TopologicalOrder << 9 << "1:1-3 2:1-3 3:1-3";
    QTest::newRow("floyd-warshall, edge list") << Kind::Edges << Algorithm::FloydWarshall << 12
                                               << "1:1-3 2:1-3 3:1-3 4:1-3";
}

void TestReplay::cellsRead()
{
    QFETCH(Kind, kind);
    QFETCH(Algorithm, algorithm);
    QFETCH(int, total);
    QFETCH(QString, first);
    const Graph graph = example(kind);
    const Run ran = run(graph, algorithm);
    Replay replay(graph, ran);
    QString firstRead;
    // Stops at the first step that has read anything. The count runs from the start of the run
    // while cellsRead() belongs to the current step, so here the two speak of the same cells.
    for (std::size_t step = 1; step <= replay.stepCount() && firstRead.isEmpty(); ++step) {
        replay.seek(step);
        if (replay.cellsReadSoFar() > 0)
            firstRead = runs(replay.cellsRead());
    }
    QCOMPARE(firstRead, first);
    replay.seek(replay.stepCount());
    QCOMPARE(replay.cellsReadSoFar(), std::int64_t(total));
    // An examined edge shows its own cell: the matrix entry, the list slot,
    // the edge list's whole row.
    for (std::size_t step = 1; step <= replay.stepCount(); ++step) {
        replay.seek(step);
        // A negative index means that the step has no current edge, and it must not reach
        // graph.edges below.
        if (replay.currentEdge() < 0 || replay.cellsReadSoFar() == 0)
            continue;
        const std::vector<CellRun> cells = replay.cellsRead();
        // Several runs at once are a reading of a point's or the whole graph's edges, not the look
        // at one edge.
        if (cells.size() != 1)
            continue;
        const Edge &edge = graph.edges[std::size_t(replay.currentEdge())];
        QCOMPARE(cells.front().row, edge.row);
        // For 1 → 3 the matrix shows 1:3-3 and the list, in its second slot, 1:2-2; the edge list
        // shows all of row 2, 2:1-3.
        QCOMPARE(cells.front().firstCol, kind == Kind::Edges ? 1 : edge.col);
        QCOMPARE(cells.front().lastCol, kind == Kind::Edges ? 3 : edge.col);
    }
}

// Runs without a GUI application, so no display is needed. The moc file is included because the
// Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestReplay)
#include "tst_replay.moc"
