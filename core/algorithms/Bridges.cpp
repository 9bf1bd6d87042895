/*
 * Finds the edges and points whose removal splits the graph, read as undirected, by a depth-first
 * search that keeps its own stack of frames instead of recursing. Each point gets a discovery
 * number and a low value, the smallest number found reachable from its subtree by an edge other
 * than the one it was entered along. When a frame is popped, its low value passes to the parent
 * and is compared with the parent's number, which decides both bridges and cut points.
 */
#include "Adjacency.h"
#include "Runners.h"

#include <algorithm>

namespace grafok::algo {

namespace {

// The lines of info(Algorithm::Bridges).pseudoCode.
enum BridgeLine { kRoots, kDiscover, kEdges, kParentEdge, kSeen, kDeeper, kBridge, kCutPoint, kRoot, kSummary };

// A point of the search: its edges from `next` on are still to be looked
// at; `via`: the edge it was reached along (-1: a root), which does not
// lead back.
struct Frame
{
    std::int32_t point;
    std::int64_t next;
    std::int64_t via;
};

// At the end only the bridges stay marked, both edges of a pair where the
// grid holds the bridge both ways.
void markBridges(Recorder &recorder, const Result &result, const EdgePairs &pairs)
{
    // The binary search needs result.bridges in ascending order, so runBridges() sorts them before
    // it calls this.
    for (std::size_t point = 1; point < result.predecessorEdge.size(); ++point) {
        const std::int64_t edge = result.predecessorEdge[point];
        if (edge >= 0 && !std::binary_search(result.bridges.begin(), result.bridges.end(), edge))
            recorder.change(Field::TreeEdge, edge, 1, 0);
    }
    for (const std::int64_t bridge : result.bridges)
        if (pairs.partner[std::size_t(bridge)] >= 0)
            recorder.change(Field::TreeEdge, pairs.partner[std::size_t(bridge)], 0, 1);
}

} // namespace

void runBridges(const Graph &graph, Recorder &recorder, Run &run)
{
    const EdgePairs pairs = pairedEdges(graph);
    const Adjacency adjacency = incidentEdges(graph, pairs);
    const std::int32_t n = graph.points;
    Result &result = run.result;
    preparePredecessors(result, std::size_t(n));
    result.discovery.assign(std::size_t(n) + 1, 0);
    // An alias, so the numbers go straight into the result; 0 means not discovered, which is why
    // time is raised before its first use.
    std::vector<std::int32_t> &index = result.discovery;
    std::vector<std::int32_t> low(std::size_t(n) + 1, 0);
    std::vector<bool> cut(std::size_t(n) + 1, false);
    std::vector<Frame> frames;
    std::int32_t time = 0;
    std::int32_t rootChildren = 0;
    const auto lower = [&](std::int32_t point, std::int32_t value) {
        if (value >= low[std::size_t(point)])
            return;
        recorder.change(Field::LowLink, point, low[std::size_t(point)], value);
        low[std::size_t(point)] = value;
    };
    const auto discover = [&](std::int32_t point, std::int64_t via) {
        index[std::size_t(point)] = low[std::size_t(point)] = ++time;
        recorder.change(Field::State, point, stateValue(PointState::Unseen), stateValue(PointState::Reached));
        recorder.change(Field::Discovery, point, 0, time);
        recorder.change(Field::LowLink, point, 0, time);
        recorder.change(Field::PushBack, point, 0, kNoDistance);
        recorder.step(StepKind::Visit, kEdges, point, -1, Reading::AllNeighbours);
        frames.push_back({point, adjacency.begin(point), via});
    };
    const auto foundCutPoint = [&](std::int32_t point, int line, std::int32_t child) {
        // A point can qualify once for each child subtree, but is recorded as a cut point only
        // once.
        if (cut[std::size_t(point)])
            return;
        cut[std::size_t(point)] = true;
        recorder.step(StepKind::CutPointFound, line, point, -1, Reading::None, child);
        recorder.change(Field::CutPoint, point, 0, 1);
    };
    for (std::int32_t root = 1; root <= n; ++root) {
        if (index[std::size_t(root)] != 0)
            continue;
        recorder.step(root == 1 ? StepKind::Start : StepKind::NewTree, kDiscover, root);
        rootChildren = 0;
        discover(root, -1);
        while (!frames.empty()) {
            // A stop here leaves the bridges in the order they were found and cutPoints empty, as
            // both are put in order only after the search.
            if (recorder.stopNow(double(time) / double(n)))
                return;
            Frame &frame = frames.back();
            if (frame.next < adjacency.end(frame.point)) {
                // discover() pushes onto frames and may move its storage, so the position is
                // advanced and the values are copied before that call; frame must not be used
                // after it.
                const std::size_t at = std::size_t(frame.next++);
                const std::int32_t from = frame.point;
                const std::int32_t target = adjacency.target[at];
                const std::int64_t edge = adjacency.edge[at];
                // The edge is compared, not the point: a different edge to the parent would count
                // as a way back and lower the value.
                if (edge == frame.via) {
                    recorder.step(StepKind::Seen, kParentEdge, from, edge, Reading::EdgeCell);
                } else if (index[std::size_t(target)] == 0) {
                    recorder.step(StepKind::Discover, kDeeper, from, edge, Reading::EdgeCell);
                    recordPredecessor(recorder, result, target, from, edge);
                    // One frame on the stack means that from is the root; this has to be tested
                    // before discover() pushes the child.
                    if (frames.size() == 1)
                        ++rootChildren;
                    discover(target, edge);
                } else {
                    recorder.step(StepKind::Seen, kSeen, from, edge, Reading::EdgeCell);
                    // The target's discovery number is enough here. If the target is a finished
                    // descendant, its number is larger than from's low value and nothing changes.
                    lower(from, index[std::size_t(target)]);
                }
                continue;
            }
            const Frame done = frame;
            frames.pop_back();
            recorder.step(StepKind::Finish, kEdges, done.point);
            recorder.change(Field::PopBack, done.point, kNoDistance, 0);
            recorder.change(Field::State, done.point, stateValue(PointState::Reached), stateValue(PointState::Done));
            // An empty stack means the root has just finished. It has no parent side to cut off,
            // so it is a cut point only if the search entered at least two separate subtrees from
            // it.
            if (frames.empty()) {
                if (rootChildren >= 2)
                    foundCutPoint(done.point, kRoot, 0);
                continue;
            }
            const std::int32_t parent = frames.back().point;
            recorder.step(StepKind::Return, kDeeper, parent);
            lower(parent, low[std::size_t(done.point)]);
            // Strictly greater for a bridge, greater or equal for a cut point. With edges 1 – 2, 2
            // – 3, 3 – 4, 4 – 2 and points numbered in that order, 4 and then 3 get low value 2: 2
            // – 3 is no bridge as 2 > 2 fails, yet 2 is a cut point. Point 2 keeps low value 2,
            // above point 1's number 1, so 1 – 2 is a bridge.
            if (low[std::size_t(done.point)] > index[std::size_t(parent)]) {
                recorder.step(StepKind::BridgeFound, kBridge, parent, done.via, Reading::None, done.point);
                result.bridges.push_back(done.via);
            }
            if (frames.size() > 1 && low[std::size_t(done.point)] >= index[std::size_t(parent)])
                foundCutPoint(parent, kCutPoint, done.point);
        }
    }
    // Bridges are found from the deepest point upwards, so they are sorted into edge order here.
    std::sort(result.bridges.begin(), result.bridges.end());
    for (std::int32_t point = 1; point <= n; ++point)
        if (cut[std::size_t(point)])
            result.cutPoints.push_back(point);
    recorder.step(StepKind::Summary, kSummary, 0);
    if (recorder.on())
        markBridges(recorder, result, pairs);
}

} // namespace grafok::algo
