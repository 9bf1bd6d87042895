/*
 * Finds the strongly connected components with Tarjan's algorithm, in one depth-first search that
 * keeps its own stack of frames instead of recursing. Discovered points wait on a second stack
 * until the first-found point of their component finishes, and then leave together with a
 * provisional number. At the end the numbers are changed to follow the smallest points, in the
 * result and in the records already made, so that both agree.
 */
#include "Adjacency.h"
#include "Runners.h"

#include <algorithm>

namespace grafok::algo {

namespace {

// The lines of info(Algorithm::StrongComponents).pseudoCode.
enum SccLine { kSccRoots, kSccDiscover, kSccEdges, kSccDeeper, kSccOnStack, kSccComponent };

// Tarjan's components come out in reverse topological order; the result
// numbers them by their smallest point.
void renumber(Recorder &recorder, Trace *trace, Result &result, std::int32_t found)
{
    // Zero means not numbered yet. Provisional components 2, 2, 1, 2 for points 1 to 4 become 1,
    // 1, 2, 1, as point 1 is met first. Every point must have its component by now.
    std::vector<std::int32_t> number(std::size_t(found) + 1, 0);
    std::int32_t next = 0;
    for (std::size_t point = 1; point < result.component.size(); ++point) {
        std::int32_t &mapped = number[std::size_t(result.component[point])];
        if (mapped == 0)
            mapped = ++next;
    }
    for (std::size_t point = 1; point < result.component.size(); ++point)
        result.component[point] = number[std::size_t(result.component[point])];
    if (!recorder.on() || !trace)
        return;
    // Only `after` needs the new number: a point gets its component once, so `before` is 0 in
    // these changes.
    for (Change &change : trace->changes)
        if (change.field == Field::Component)
            change.after = number[std::size_t(change.after)];
    for (Step &step : trace->steps)
        if (step.kind == StepKind::ComponentFound)
            step.other = number[std::size_t(step.other)];
}

} // namespace

void runStrongComponents(const Graph &graph, Recorder &recorder, Run &run)
{
    const Adjacency adjacency = outEdges(graph);
    const std::int32_t n = graph.points;
    Result &result = run.result;
    prepareComponents(result, std::size_t(n));
    // Zero also means undiscovered; `time` is raised before use, so the first point gets 1.
    std::vector<std::int32_t> index(std::size_t(n) + 1, 0);
    std::vector<std::int32_t> low(std::size_t(n) + 1, 0);
    std::vector<bool> onStack(std::size_t(n) + 1, false);
    std::vector<std::int32_t> waiting; // Tarjan's stack: the points without a component yet
    std::vector<SearchFrame> frames;
    std::int32_t time = 0;
    std::int32_t found = 0;
    // Values that would not lower the low link leave no record, so a LowLink change in a step
    // always means a real decrease.
    const auto lower = [&](std::int32_t point, std::int32_t value) {
        if (value >= low[std::size_t(point)])
            return;
        recorder.change(Field::LowLink, point, low[std::size_t(point)], value);
        low[std::size_t(point)] = value;
    };
    // The changes are recorded before the Visit step, so they belong to the step the caller has
    // just made: Start, NewTree or Discover. A caller must therefore record its step first.
    const auto discover = [&](std::int32_t point) {
        index[std::size_t(point)] = low[std::size_t(point)] = ++time;
        onStack[std::size_t(point)] = true;
        waiting.push_back(point);
        recorder.change(Field::State, point, stateValue(PointState::Unseen), stateValue(PointState::Reached));
        recorder.change(Field::Discovery, point, 0, time);
        recorder.change(Field::LowLink, point, 0, time);
        recorder.change(Field::PushBack, point, 0, kNoDistance);
        recorder.step(StepKind::Visit, kSccEdges, point, -1, Reading::OutNeighbours);
        frames.push_back({point, adjacency.begin(point)});
    };
    for (std::int32_t root = 1; root <= n; ++root) {
        if (index[std::size_t(root)] != 0)
            continue;
        recorder.step(root == 1 ? StepKind::Start : StepKind::NewTree, kSccDiscover, root);
        discover(root);
        while (!frames.empty()) {
            if (recorder.stopNow(double(time) / double(n)))
                return;
            // The frame remembers how far its point's edges have been read, so a point goes on
            // where it left off once a deeper one has finished.
            if (const auto met = nextEdge(adjacency, frames.back())) {
                const auto [from, target, edge] = *met;
                if (index[std::size_t(target)] == 0) {
                    recorder.step(StepKind::Discover, kSccDeeper, from, edge, Reading::EdgeCell);
                    recordPredecessor(recorder, result, target, from, edge);
                    discover(target);
                } else {
                    recorder.step(StepKind::Seen, kSccOnStack, from, edge, Reading::EdgeCell);
                    // A target off the stack already has its component and cannot lead back to
                    // `from`; using its index would wrongly merge the two components.
                    if (onStack[std::size_t(target)])
                        lower(from, index[std::size_t(target)]);
                }
                continue;
            }
            const std::int32_t done = frames.back().point;
            frames.pop_back();
            // Equality means nothing found from this point leads to an earlier one still waiting.
            // With edges 1→2, 2→1 and 2→3, point 3 closes component 1 alone; 2 has low link 1 but
            // index 2, so it waits until 1 closes component 2 with both.
            if (low[std::size_t(done)] == index[std::size_t(done)]) {
                // The points above it on the stack are all it reaches back from.
                ++found;
                recorder.step(StepKind::ComponentFound, kSccComponent, done, -1, Reading::None, found);
                std::int32_t member = 0;
                // The finished point is itself on the stack, below its members, so the loop takes
                // at least one point and ends with it.
                do {
                    member = waiting.back();
                    waiting.pop_back();
                    onStack[std::size_t(member)] = false;
                    result.component[std::size_t(member)] = found;
                    recorder.change(Field::PopBack, member, kNoDistance, 0);
                    recorder.change(Field::Component, member, 0, found);
                    recorder.change(Field::State, member, stateValue(PointState::Reached),
                                    stateValue(PointState::Done));
                } while (member != done);
            } else {
                recorder.step(StepKind::Finish, kSccComponent, done);
            }
            // The parent takes over what its child could reach. If the child has just closed a
            // component, its low link is its own index, later than the parent's, so nothing
            // changes.
            if (!frames.empty()) {
                const std::int32_t parent = frames.back().point;
                recorder.step(StepKind::Return, kSccDeeper, parent);
                lower(parent, low[std::size_t(done)]);
            }
        }
    }
    // Reached only when all points are done; an early stop returns before it.
    renumber(recorder, recorder.trace(), result, found);
}

} // namespace grafok::algo
