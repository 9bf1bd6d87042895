/*
 * Numbers the connected components from 1, in the order of their smallest points, by a depth-first
 * search with its own stack instead of recursion. The outer loop starts a search at a point that
 * has no component yet; the inner one takes an edge from the top frame, goes deeper or notes a
 * target already seen, and pops the frame when its row is used up. The component number doubles as
 * the visited mark, 0 meaning not reached.
 */
#include "Adjacency.h"
#include "Runners.h"

namespace grafok::algo {

namespace {

// The lines of info(Algorithm::ConnectedComponents).pseudoCode.
enum ComponentLine { kRoots, kEnter, kEdges, kTest, kDeeper, kDone, kFound };

} // namespace

// The twins are all there (the run refuses a grid that is not symmetric), so
// a point's own row holds each of its edges: the search walks each edge once
// from either end, as the book's search of an undirected graph does.
void runConnectedComponents(const Graph &graph, Recorder &recorder, Run &run)
{
    const Adjacency adjacency = outEdges(graph);
    const std::int32_t n = graph.points;
    Result &result = run.result;
    prepareComponents(result, std::size_t(n));
    std::vector<SearchFrame> frames;
    std::int32_t found = 0;
    std::int32_t reached = 0;
    // Runs right after a Start, NewTree or Discover step, so the changes belong to that step; the
    // Visit step comes after them.
    const auto enter = [&](std::int32_t point) {
        result.component[std::size_t(point)] = found;
        ++reached;
        recorder.change(Field::State, point, stateValue(PointState::Unseen), stateValue(PointState::Reached));
        recorder.change(Field::Component, point, 0, found);
        recorder.change(Field::PushBack, point, 0, kNoDistance);
        recorder.step(StepKind::Visit, kEdges, point, -1, Reading::OutNeighbours);
        frames.push_back({point, adjacency.begin(point)});
    };
    for (std::int32_t root = 1; root <= n; ++root) {
        if (result.component[std::size_t(root)] != 0)
            continue;
        // Raised before enter, which stores it: a component numbered 0 would look unvisited.
        ++found;
        recorder.step(root == 1 ? StepKind::Start : StepKind::NewTree, kRoots, root, -1, Reading::None, found);
        enter(root);
        while (!frames.empty()) {
            if (recorder.stopNow(double(reached) / double(n)))
                return;
            if (const auto met = nextEdge(adjacency, frames.back())) {
                const auto [from, target, edge] = *met;
                if (result.component[std::size_t(target)] == 0) {
                    recorder.step(StepKind::Discover, kDeeper, from, edge, Reading::EdgeCell);
                    recordPredecessor(recorder, result, target, from, edge);
                    enter(target);
                } else {
                    // The edge back to the predecessor ends here too, since the twin stands in the
                    // point's own row.
                    recorder.step(StepKind::Seen, kTest, from, edge, Reading::EdgeCell);
                }
                continue;
            }
            const std::int32_t done = frames.back().point;
            frames.pop_back();
            recorder.step(StepKind::Finish, kDone, done);
            recorder.change(Field::State, done, stateValue(PointState::Reached), stateValue(PointState::Done));
            recorder.change(Field::PopBack, done, kNoDistance, 0);
            // A finished root has no point to return to.
            if (!frames.empty())
                recorder.step(StepKind::Return, kEdges, frames.back().point);
        }
        recorder.step(StepKind::ComponentFound, kFound, root, -1, Reading::None, found);
    }
}

} // namespace grafok::algo
