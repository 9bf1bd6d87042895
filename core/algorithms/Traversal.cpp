#include "Adjacency.h"
#include "Runners.h"

namespace grafok::algo {

namespace {

// The lines of info(Algorithm::Bfs).pseudoCode.
enum BfsLine { kBfsStart, kBfsLoop, kBfsTake, kBfsEdges, kBfsTest, kBfsReach, kBfsDone };
enum DfsLine { kDfsRoots, kDfsDiscover, kDfsEdges, kDfsTest, kDfsDeeper, kDfsFinish };

// The same search without records: the loop a big graph spends its time in.
void searchBreadthFirstQuickly(const Adjacency &adjacency, Recorder &recorder, Run &run,
                               std::vector<std::int32_t> &queue)
{
    Result &result = run.result;
    std::int64_t *distance = result.distance.data();
    std::int32_t *predecessor = result.predecessor.data();
    const std::int32_t *target = adjacency.target.data();
    const bool edges = !result.predecessorEdge.empty();
    distance[run.start] = 0;
    queue.push_back(run.start);
    const double n = double(adjacency.points);
    for (std::size_t head = 0; head < queue.size(); ++head) {
        const std::int32_t point = queue[head];
        if (recorder.stopNow(double(head) / n))
            return;
        const std::int64_t next = distance[point] + 1;
        const std::int64_t end = adjacency.end(point);
        for (std::int64_t at = adjacency.begin(point); at < end; ++at) {
            const std::int32_t reached = target[at];
            if (distance[reached] != kNoDistance)
                continue;
            distance[reached] = next;
            predecessor[reached] = point;
            if (edges)
                result.predecessorEdge[std::size_t(reached)] = adjacency.edge[std::size_t(at)];
            queue.push_back(reached);
        }
    }
}

} // namespace

void runBfs(const Graph &graph, Recorder &recorder, Run &run)
{
    searchBreadthFirst(outEdges(graph), recorder, run);
}

void searchBreadthFirst(const Adjacency &adjacency, Recorder &recorder, Run &run)
{
    const std::size_t n = std::size_t(adjacency.points);
    Result &result = run.result;
    result.distance.assign(n + 1, kNoDistance);
    result.predecessor.assign(n + 1, 0);
    if (!adjacency.edge.empty())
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
    if (!recorder.on())
        return searchBreadthFirstQuickly(adjacency, recorder, run, queue);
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
            if (result.distance[std::size_t(target)] != kNoDistance) {
                recorder.step(StepKind::Seen, kBfsTest, point, adjacency.edgeAt(at), Reading::EdgeCell);
                continue;
            }
            const std::int64_t edge = adjacency.edgeAt(at);
            recorder.step(StepKind::Discover, kBfsReach, point, edge, Reading::EdgeCell);
            recordPredecessor(recorder, result, target, point, edge);
            enqueue(target, next);
        }
        recorder.step(StepKind::Finish, kBfsDone, point);
        recorder.change(Field::State, point, stateValue(PointState::Reached), stateValue(PointState::Done));
    }
}

void runDfs(const Graph &graph, Recorder &recorder, Run &run)
{
    const Adjacency adjacency = outEdges(graph);
    const std::int32_t n = graph.points;
    Result &result = run.result;
    result.discovery.assign(std::size_t(n) + 1, 0);
    result.finish.assign(std::size_t(n) + 1, 0);
    result.predecessor.assign(std::size_t(n) + 1, 0);
    result.predecessorEdge.assign(std::size_t(n) + 1, -1);
    std::int32_t time = 0;
    // The search's own stack instead of recursion, which a long path would
    // overflow: each point with the next of its edges to examine.
    std::vector<std::pair<std::int32_t, std::int64_t>> stack;
    const auto discover = [&](std::int32_t point) {
        result.discovery[std::size_t(point)] = ++time;
        recorder.change(Field::State, point, stateValue(PointState::Unseen), stateValue(PointState::Reached));
        recorder.change(Field::Discovery, point, 0, time);
        recorder.change(Field::PushBack, point, 0, kNoDistance);
        recorder.step(StepKind::Visit, kDfsEdges, point, -1, Reading::OutNeighbours);
        stack.emplace_back(point, adjacency.begin(point));
    };
    // The start first, then every point not reached yet, in order.
    for (std::int32_t root = 0; root <= n; ++root) {
        const std::int32_t point = root == 0 ? run.start : root;
        if (result.discovery[std::size_t(point)] != 0)
            continue;
        recorder.step(root == 0 ? StepKind::Start : StepKind::NewTree, kDfsDiscover, point);
        discover(point);
        while (!stack.empty()) {
            if (recorder.stopNow(double(time) / (2.0 * n)))
                return;
            auto &[current, next] = stack.back();
            if (next == adjacency.end(current)) {
                const std::int32_t done = current;
                stack.pop_back();
                result.finish[std::size_t(done)] = ++time;
                recorder.step(StepKind::Finish, kDfsFinish, done);
                recorder.change(Field::State, done, stateValue(PointState::Reached), stateValue(PointState::Done));
                recorder.change(Field::Finish, done, 0, time);
                recorder.change(Field::PopBack, done, kNoDistance, 0);
                if (!stack.empty())
                    recorder.step(StepKind::Return, kDfsEdges, stack.back().first);
                continue;
            }
            const std::size_t at = std::size_t(next++);
            const std::int32_t from = current;
            const std::int32_t target = adjacency.target[at];
            const std::int64_t edge = adjacency.edge[at];
            if (result.discovery[std::size_t(target)] != 0) {
                recorder.step(StepKind::Seen, kDfsTest, from, edge, Reading::EdgeCell);
                continue;
            }
            recorder.step(StepKind::Discover, kDfsDeeper, from, edge, Reading::EdgeCell);
            recordPredecessor(recorder, result, target, from, edge);
            discover(target);
        }
    }
}

} // namespace grafok::algo
