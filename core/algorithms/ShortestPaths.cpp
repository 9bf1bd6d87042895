#include "Adjacency.h"
#include "Runners.h"

#include <functional>
#include <queue>

namespace grafok::algo {

namespace {

// The lines of info(Algorithm::Dijkstra).pseudoCode.
enum DijkstraLine { kDijkstraStart, kDijkstraLoop, kDijkstraTake, kDijkstraEdges, kDijkstraTest, kDijkstraRelax };

// The length cell of an edge: an edge list keeps it in the row's third
// column, the matrix in the edge's own cell.
int lengthColumn(const Graph &graph, const Edge &edge)
{
    return graph.kind == FileFormat::Kind::Edges ? 3 : edge.col;
}

} // namespace

void runDijkstra(const Graph &graph, Recorder &recorder, Run &run)
{
    for (std::size_t index = 0; index < graph.edges.size(); ++index) {
        const Edge &edge = graph.edges[index];
        if (edge.length >= 0)
            continue;
        recorder.step(StepKind::Refused, kDijkstraStart, edge.from, std::int64_t(index), Reading::EdgeCell);
        run.warning = GraphError(lengthColumn(graph, edge), edge.row,
                                 "a Dijkstra-algoritmus nem kezel negatív hosszt (" + std::to_string(edge.length)
                                     + "); negatív hosszú élekkel a Bellman–Ford-algoritmus számol")
                          .what();
        return;
    }
    const Adjacency adjacency = outEdges(graph);
    const std::size_t n = std::size_t(graph.points);
    Result &result = run.result;
    result.distance.assign(n + 1, kNoDistance);
    result.predecessor.assign(n + 1, 0);
    result.predecessorEdge.assign(n + 1, -1);
    std::vector<bool> done(n + 1, false);
    // Ordered by (distance, point): of equal distances the smaller point
    // comes first.  A shortened distance leaves its former entry behind,
    // skipped when it comes up.
    using Entry = std::pair<std::int64_t, std::int32_t>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> queue;
    recorder.step(StepKind::Start, kDijkstraStart, run.start);
    recorder.change(Field::State, run.start, stateValue(PointState::Unseen), stateValue(PointState::Reached));
    recorder.change(Field::Distance, run.start, kNoDistance, 0);
    recorder.change(Field::QueueInsert, run.start, 0, 0);
    result.distance[std::size_t(run.start)] = 0;
    queue.push({0, run.start});
    std::size_t settled = 0;
    while (!queue.empty()) {
        const auto [distance, point] = queue.top();
        queue.pop();
        if (done[std::size_t(point)] || distance != result.distance[std::size_t(point)])
            continue;
        if (recorder.stopNow(double(settled) / double(n)))
            return;
        done[std::size_t(point)] = true;
        ++settled;
        recorder.step(StepKind::Visit, kDijkstraTake, point, -1, Reading::OutNeighbours);
        recorder.change(Field::QueueRemove, point, distance, 0);
        recorder.change(Field::State, point, stateValue(PointState::Reached), stateValue(PointState::Done));
        for (std::int64_t at = adjacency.begin(point); at < adjacency.end(point); ++at) {
            if (recorder.stopNow(double(settled) / double(n)))
                return;
            const std::size_t target = std::size_t(adjacency.target[std::size_t(at)]);
            const std::int64_t edge = adjacency.edge[std::size_t(at)];
            const std::int64_t through = distance + adjacency.length[std::size_t(at)];
            const std::int64_t former = result.distance[target];
            if (through >= former) {
                recorder.step(StepKind::NoRelax, kDijkstraTest, point, edge, Reading::EdgeCell);
                continue;
            }
            recorder.step(StepKind::Relax, kDijkstraRelax, point, edge, Reading::EdgeCell);
            if (former == kNoDistance)
                recorder.change(Field::State, std::int64_t(target), stateValue(PointState::Unseen),
                                stateValue(PointState::Reached));
            else
                recorder.change(Field::QueueRemove, std::int64_t(target), former, 0);
            recorder.change(Field::Distance, std::int64_t(target), former, through);
            recorder.change(Field::QueueInsert, std::int64_t(target), 0, through);
            recordPredecessor(recorder, result, std::int32_t(target), point, edge);
            result.distance[target] = through;
            queue.push({through, std::int32_t(target)});
        }
    }
}

void runBellmanFord(const Graph &, Recorder &, Run &run)
{
    run.warning = "még nincs kész";
}

void runFloydWarshall(const Graph &, Recorder &, Run &run)
{
    run.warning = "még nincs kész";
}

} // namespace grafok::algo
