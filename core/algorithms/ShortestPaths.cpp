#include "Adjacency.h"
#include "Runners.h"

#include <algorithm>
#include <functional>
#include <queue>

namespace grafok::algo {

namespace {

// The lines of info(Algorithm::Dijkstra).pseudoCode.
enum DijkstraLine { kDijkstraStart, kDijkstraLoop, kDijkstraTake, kDijkstraEdges, kDijkstraTest, kDijkstraRelax };
enum BellmanLine { kBellmanStart, kBellmanPass, kBellmanEdges, kBellmanTest, kBellmanRelax, kBellmanCycle };

// The cycle that a shortening in the last pass closes: back along the
// predecessors from `point` n times lands on it; then round it once.
std::vector<std::int32_t> negativeCycle(const Result &result, std::int32_t point, std::int32_t n)
{
    for (std::int32_t step = 0; step < n; ++step)
        point = result.predecessor[std::size_t(point)];
    std::vector<std::int32_t> cycle{point};
    for (std::int32_t at = result.predecessor[std::size_t(point)]; at != point;
         at = result.predecessor[std::size_t(at)])
        cycle.push_back(at);
    cycle.push_back(point);
    std::reverse(cycle.begin(), cycle.end());
    return cycle;
}

// The length cell of an edge: an edge list keeps it in the row's third
// column, the matrix in the edge's own cell.
int lengthColumn(const Graph &graph, const Edge &edge)
{
    return graph.kind == FileFormat::Kind::Edges ? 3 : edge.col;
}

using Entry = std::pair<std::int64_t, std::int32_t>;

// The same search without records: the loop a big graph spends its time
// in.  A shortened distance leaves its former entry behind, skipped when
// it comes up; the (distance, point) order keeps the smaller point first.
void searchNearestFirstQuickly(const Adjacency &adjacency, Recorder &recorder, Run &run)
{
    Result &result = run.result;
    std::int64_t *distance = result.distance.data();
    std::int32_t *predecessor = result.predecessor.data();
    const bool edges = !result.predecessorEdge.empty();
    std::vector<bool> done(std::size_t(adjacency.points) + 1, false);
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> queue;
    distance[run.start] = 0;
    queue.push({0, run.start});
    std::size_t settled = 0;
    const double n = double(adjacency.points);
    while (!queue.empty()) {
        const auto [reached, point] = queue.top();
        queue.pop();
        if (done[std::size_t(point)])
            continue;
        done[std::size_t(point)] = true;
        if (recorder.stopNow(double(++settled) / n))
            return;
        const std::int64_t end = adjacency.end(point);
        for (std::int64_t at = adjacency.begin(point); at < end; ++at) {
            const std::int32_t target = adjacency.target[std::size_t(at)];
            const std::int64_t through = reached + adjacency.length[std::size_t(at)];
            if (through >= distance[target])
                continue;
            distance[target] = through;
            predecessor[target] = point;
            if (edges)
                result.predecessorEdge[std::size_t(target)] = adjacency.edge[std::size_t(at)];
            queue.push({through, target});
        }
    }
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
    searchNearestFirst(outEdges(graph), recorder, run);
}

void searchNearestFirst(const Adjacency &adjacency, Recorder &recorder, Run &run)
{
    const std::size_t n = std::size_t(adjacency.points);
    Result &result = run.result;
    result.distance.assign(n + 1, kNoDistance);
    result.predecessor.assign(n + 1, 0);
    if (!adjacency.edge.empty())
        result.predecessorEdge.assign(n + 1, -1);
    std::vector<bool> done(n + 1, false);
    // As in the quick search; the records say what the window's priority
    // queue holds.
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> queue;
    if (!recorder.on())
        return searchNearestFirstQuickly(adjacency, recorder, run);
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
            const std::int64_t edge = adjacency.edgeAt(at);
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

void runBellmanFord(const Graph &graph, Recorder &recorder, Run &run)
{
    const std::int32_t n = graph.points;
    Result &result = run.result;
    result.distance.assign(std::size_t(n) + 1, kNoDistance);
    result.predecessor.assign(std::size_t(n) + 1, 0);
    result.predecessorEdge.assign(std::size_t(n) + 1, -1);
    recorder.step(StepKind::Start, kBellmanStart, run.start);
    recorder.change(Field::State, run.start, stateValue(PointState::Unseen), stateValue(PointState::Reached));
    recorder.change(Field::Distance, run.start, kNoDistance, 0);
    result.distance[std::size_t(run.start)] = 0;
    // n - 1 passes settle every shortest path; one more that still shortens
    // a distance shows a negative cycle.
    for (std::int32_t pass = 1; pass <= n; ++pass) {
        recorder.step(StepKind::Pass, kBellmanPass, 0, -1, Reading::Pass, pass);
        bool changed = false;
        for (std::size_t index = 0; index < graph.edges.size(); ++index) {
            if (recorder.stopNow((double(pass - 1) + double(index) / double(graph.edges.size())) / double(n)))
                return;
            const Edge &edge = graph.edges[index];
            const std::int64_t distance = result.distance[std::size_t(edge.from)];
            if (distance == kNoDistance) {
                recorder.step(StepKind::Unreached, kBellmanEdges, edge.from, std::int64_t(index), Reading::EdgeCell);
                continue;
            }
            const std::int64_t through = distance + edge.length;
            const std::int64_t former = result.distance[std::size_t(edge.to)];
            if (through >= former) {
                recorder.step(StepKind::NoRelax, kBellmanTest, edge.from, std::int64_t(index), Reading::EdgeCell);
                continue;
            }
            changed = true;
            recorder.step(StepKind::Relax, kBellmanRelax, edge.from, std::int64_t(index), Reading::EdgeCell);
            if (former == kNoDistance)
                recorder.change(Field::State, edge.to, stateValue(PointState::Unseen),
                                stateValue(PointState::Reached));
            recorder.change(Field::Distance, edge.to, former, through);
            recordPredecessor(recorder, result, edge.to, edge.from, std::int64_t(index));
            result.distance[std::size_t(edge.to)] = through;
            if (pass == n) {
                const std::vector<std::int32_t> cycle = negativeCycle(result, edge.to, n);
                run.warning = "Negatív kör: " + cycleText(cycle)
                    + "; körbejárva az utak akármilyen rövidek lehetnek, így a legrövidebb utak nem léteznek.";
                recorder.step(StepKind::NegativeCycle, kBellmanCycle, cycle.front());
                return;
            }
        }
        if (!changed) {
            recorder.step(StepKind::Settled, kBellmanPass, 0, -1, Reading::None, pass);
            return;
        }
    }
}

} // namespace grafok::algo
