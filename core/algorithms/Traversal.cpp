#include "Adjacency.h"
#include "Runners.h"

namespace grafok::algo {

namespace {

// The lines of info(Algorithm::Bfs).pseudoCode.
enum BfsLine { kBfsStart, kBfsLoop, kBfsTake, kBfsEdges, kBfsTest, kBfsReach, kBfsDone };

} // namespace

void runBfs(const Graph &graph, Recorder &recorder, Run &run)
{
    const Adjacency adjacency = outEdges(graph);
    const std::size_t n = std::size_t(graph.points);
    Result &result = run.result;
    result.distance.assign(n + 1, kNoDistance);
    result.predecessor.assign(n + 1, 0);
    result.predecessorEdge.assign(n + 1, -1);
    std::vector<std::int32_t> queue;
    queue.reserve(n);
    const auto enqueue = [&](std::int32_t point, std::int64_t distance) {
        recorder.change(Field::State, point, stateValue(PointState::Unseen), stateValue(PointState::Reached));
        recorder.change(Field::Distance, point, kNoDistance, distance);
        recorder.change(Field::PushBack, point, 0, kNoDistance);
        result.distance[std::size_t(point)] = distance;
        queue.push_back(point);
    };
    recorder.step(StepKind::Start, kBfsStart, run.start);
    enqueue(run.start, 0);
    for (std::size_t head = 0; head < queue.size(); ++head) {
        const std::int32_t point = queue[head];
        if (recorder.stopNow(double(head) / double(n)))
            return;
        recorder.step(StepKind::Visit, kBfsTake, point, -1, Reading::OutNeighbours);
        recorder.change(Field::PopFront, point, kNoDistance, 0);
        const std::int64_t next = result.distance[std::size_t(point)] + 1;
        for (std::int64_t at = adjacency.begin(point); at < adjacency.end(point); ++at) {
            if (recorder.stopNow(double(head) / double(n)))
                return;
            const std::int32_t target = adjacency.target[std::size_t(at)];
            const std::int64_t edge = adjacency.edge[std::size_t(at)];
            if (result.distance[std::size_t(target)] != kNoDistance) {
                recorder.step(StepKind::Seen, kBfsTest, point, edge, Reading::EdgeCell);
                continue;
            }
            recorder.step(StepKind::Discover, kBfsReach, point, edge, Reading::EdgeCell);
            recordPredecessor(recorder, result, target, point, edge);
            enqueue(target, next);
        }
        recorder.step(StepKind::Finish, kBfsDone, point);
        recorder.change(Field::State, point, stateValue(PointState::Reached), stateValue(PointState::Done));
    }
}

void runDfs(const Graph &, Recorder &, Run &run)
{
    run.warning = "még nincs kész";
}

} // namespace grafok::algo
