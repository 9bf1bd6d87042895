// A recorded run stepped through back and forth: every state reached by a
// random seek is the state reached from step 0 forward, and the last step's
// state is the run's result.

#include "AlgorithmTestSupport.h"

#include <QtTest>

using namespace grafok;
using namespace grafok::algo;

namespace {

// Everything the window shows of a step, as text.
QStringList snapshot(const Graph &graph, const Replay &replay)
{
    QStringList lines;
    lines << QStringLiteral("step %1 point %2 edge %3 line %4 cells %5")
                 .arg(replay.step())
                 .arg(replay.currentPoint())
                 .arg(replay.currentEdge())
                 .arg(replay.pseudoLine())
                 .arg(replay.cellsReadSoFar());
    lines << QString::fromStdString(replay.sentence());
    for (std::int32_t point = 1; point <= graph.points; ++point)
        lines << QStringLiteral("%1: %2 %3 %4/%5 %6 %7 %8")
                     .arg(point)
                     .arg(int(replay.state(point)))
                     .arg(replay.distance(point))
                     .arg(replay.predecessor(point))
                     .arg(replay.predecessorEdge(point))
                     .arg(replay.discovery(point))
                     .arg(replay.finish(point))
                     .arg(replay.component(point));
    QString tree;
    for (std::size_t edge = 0; edge < graph.edges.size(); ++edge)
        tree += replay.inTree(std::int64_t(edge)) ? QLatin1Char('1') : QLatin1Char('0');
    lines << tree;
    QString waiting = QString::fromUtf8(replay.waitingName().data(), int(replay.waitingName().size()));
    for (const Replay::Waiting &each : replay.waiting())
        waiting += QStringLiteral(" %1:%2").arg(each.point).arg(each.key);
    lines << waiting;
    for (const CellRun &cells : replay.cellsRead())
        lines << QStringLiteral("read %1 %2-%3").arg(cells.row).arg(cells.firstCol).arg(cells.lastCol);
    return lines;
}

} // namespace

class TestReplay : public QObject
{
    Q_OBJECT

private slots:
    void randomSeeks_data();
    void randomSeeks();
};

void TestReplay::randomSeeks_data()
{
    QTest::addColumn<int>("algorithm");
    for (const AlgorithmInfo &each : algorithms())
        QTest::newRow(each.command.data()) << int(each.id);
}

void TestReplay::randomSeeks()
{
    QFETCH(int, algorithm);
    std::mt19937 random(31 + algorithm);
    for (int round = 0; round < 8; ++round) {
        const Graph graph = test::randomGraph(random, 3 + round, 0.3, 0, 9);
        const Run ran = run(graph, Algorithm(algorithm));
        if (!ran.trace)
            QSKIP("not recorded yet");
        Replay forward(graph, ran);
        std::vector<QStringList> states;
        for (std::size_t step = 0; step <= forward.stepCount(); ++step) {
            forward.seek(step);
            states.push_back(snapshot(graph, forward));
        }
        Replay jumping(graph, ran);
        std::uniform_int_distribution<std::size_t> anywhere(0, jumping.stepCount());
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
        for (std::int32_t point = 1; point <= graph.points; ++point) {
            if (!ran.result.distance.empty())
                QCOMPARE(forward.distance(point), ran.result.distance[std::size_t(point)]);
            if (!ran.result.predecessor.empty())
                QCOMPARE(forward.predecessor(point), ran.result.predecessor[std::size_t(point)]);
        }
    }
}

QTEST_GUILESS_MAIN(TestReplay)
#include "tst_replay.moc"
