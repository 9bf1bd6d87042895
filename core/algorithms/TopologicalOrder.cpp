/*
 * Orders the points so that edges lead forward, by repeatedly taking a point with no edge left
 * into it. The counts of incoming edges drive the run: a count reaching 0 queues its point, and
 * taking a point lowers the counts of its targets. Points whose count stays above 0 contain a
 * cycle, which is traced from those same counts and named in the run's warning. A step is recorded
 * before its changes, since a change belongs to the last step before it.
 */
#include "Adjacency.h"
#include "PointNames.h"
#include "Runners.h"

#include <algorithm>

namespace grafok::algo {

namespace {

// The lines of info(Algorithm::TopologicalOrder).pseudoCode.
enum TopoLine { kTopoCount, kTopoReady, kTopoLoop, kTopoTake, kTopoEdge, kTopoEnqueue, kTopoCycle };

// The points left over all have an edge into them from another one left
// over: going back along such edges must come round.  The cycle, in the
// edges' direction, first point repeated last.
std::vector<std::int32_t> cycleAmong(const Graph &graph, const std::vector<std::int32_t> &inDegree)
{
    // 0 means no edge found yet, which works because points are numbered from 1.
    std::vector<std::int32_t> from(inDegree.size(), 0);
    for (const Edge &edge : graph.edges)
        if (inDegree[std::size_t(edge.from)] > 0 && inDegree[std::size_t(edge.to)] > 0
            && from[std::size_t(edge.to)] == 0)
            from[std::size_t(edge.to)] = edge.from;
    std::int32_t point = 1;
    // Needs at least one count above 0, or the search would run past the end.
    while (inDegree[std::size_t(point)] == 0)
        ++point;
    // Back along n edges: surely inside the cycle by then.
    for (std::size_t steps = 1; steps < inDegree.size(); ++steps)
        point = from[std::size_t(point)];
    std::vector<std::int32_t> cycle{point};
    for (std::int32_t at = from[std::size_t(point)]; at != point; at = from[std::size_t(at)])
        cycle.push_back(at);
    cycle.push_back(point);
    // Gathered against the edges: for 1 → 2 → 3 → 1, `from` holds 3, 1, 2 and the walk gives 1, 3,
    // 2, 1, turned here into 1, 2, 3, 1.
    std::reverse(cycle.begin(), cycle.end());
    return cycle;
}

} // namespace

// The closing copy is dropped before turning and put back after: 3, 1, 2, 3 becomes 1, 2, 3, 1.
// `points` must not be empty.
std::string cycleText(const Graph &graph, const std::vector<std::int32_t> &points, std::string_view between)
{
    // From its smallest point round, whichever point the search met first.
    std::vector<std::int32_t> round(points.begin(), points.end() - 1);
    std::rotate(round.begin(), std::min_element(round.begin(), round.end()), round.end());
    round.push_back(round.front());
    std::string text;
    for (std::int32_t point : round)
        text += (text.empty() ? std::string() : std::string(between)) + pointName(graph, point);
    return text;
}

void runTopologicalOrder(const Graph &graph, Recorder &recorder, Run &run)
{
    const Adjacency adjacency = outEdges(graph);
    const std::int32_t n = graph.points;
    Result &result = run.result;
    std::vector<std::int32_t> inDegree(std::size_t(n) + 1, 0);
    // Parallel edges count separately; the main loop lowers the count once for each adjacency
    // entry.
    for (const Edge &edge : graph.edges)
        ++inDegree[std::size_t(edge.to)];
    recorder.step(StepKind::InDegrees, kTopoCount, 0, -1, Reading::Pass);
    for (std::int32_t point = 1; point <= n && recorder.on(); ++point)
        if (inDegree[std::size_t(point)] != 0)
            recorder.change(Field::InDegree, point, 0, inDegree[std::size_t(point)]);
    std::vector<std::int32_t> queue;
    queue.reserve(std::size_t(n));
    const auto enqueue = [&](std::int32_t point) {
        queue.push_back(point);
        recorder.change(Field::State, point, stateValue(PointState::Unseen), stateValue(PointState::Reached));
        recorder.change(Field::PushBack, point, 0, kNoDistance);
    };
    for (std::int32_t point = 1; point <= n; ++point) {
        if (inDegree[std::size_t(point)] != 0)
            continue;
        recorder.step(StepKind::Ready, kTopoReady, point);
        enqueue(point);
    }
    // Taken points stay in the vector and `head` moves past them; size() is read afresh because
    // enqueue() appends during the loop.
    for (std::size_t head = 0; head < queue.size(); ++head) {
        const std::int32_t point = queue[head];
        // A stop leaves the order partial and sets no warning.
        if (recorder.stopNow(double(head) / double(n)))
            return;
        result.order.push_back(point);
        recorder.step(StepKind::Visit, kTopoTake, point, -1, Reading::OutNeighbours);
        recorder.change(Field::PopFront, point, kNoDistance, 0);
        recorder.change(Field::State, point, stateValue(PointState::Reached), stateValue(PointState::Done));
        recorder.change(Field::Ordered, point, 0, 1);
        for (std::int64_t at = adjacency.begin(point); at < adjacency.end(point); ++at) {
            if (recorder.stopNow(double(head) / double(n)))
                return;
            const std::int32_t target = adjacency.target[std::size_t(at)];
            std::int32_t &left = inDegree[std::size_t(target)];
            --left;
            // The count is lowered before the step is recorded, as the pseudo-code line depends on
            // it: 2 to 1 gives kTopoEdge, 1 to 0 gives kTopoEnqueue.
            recorder.step(StepKind::InDegreeDown, left == 0 ? kTopoEnqueue : kTopoEdge, point,
                          adjacency.edge[std::size_t(at)], Reading::EdgeCell);
            recorder.change(Field::InDegree, target, left + 1, left);
            if (left == 0)
                enqueue(target);
        }
    }
    // When it falls short of n, the order keeps the points that could be taken before the cycle
    // blocked the rest.
    if (std::int32_t(result.order.size()) == n)
        return;
    const std::vector<std::int32_t> cycle = cycleAmong(graph, inDegree);
    run.warning = "A gráfban kör van, ezért nincs topologikus sorrendje: " + cycleText(graph, cycle) + ".";
    recorder.step(StepKind::Cycle, kTopoCycle, cycle.front());
}

} // namespace grafok::algo
