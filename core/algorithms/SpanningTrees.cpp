/*
 * Builds minimum spanning trees, or a tree in each piece of a graph that is not connected, and
 * gathers the chosen edges in result.treeEdges. Prim's loop grows one tree at a time, taking from
 * a queue the point with the cheapest edge to it. Kruskal's goes through the edges by length and
 * asks a Forest whether the two ends are still in different trees. Both report each decision to
 * the recorder as they go, and may stop early with part of the trees.
 */
#include "Adjacency.h"
#include "Runners.h"

#include <algorithm>
#include <functional>
#include <numeric>
#include <queue>

namespace grafok::algo {

namespace {

// The lines of info(Algorithm::Prim).pseudoCode and of Kruskal's.
enum PrimLine { kPrimStart, kPrimLoop, kPrimTake, kPrimEdges, kPrimTest, kPrimKey, kPrimNewTree };
enum KruskalLine { kKruskalSort, kKruskalEdges, kKruskalTest, kKruskalTake };

// Which tree each point is in, merged by size; `members` only while
// recording, so that the replay can show every point's tree.
class Forest
{
public:
    // Points are numbered from 1, so slot 0 is only a filler. At first each point is the root of
    // its own tree of size 1.
    Forest(std::int32_t points, bool listMembers)
        : m_parent(std::size_t(points) + 1)
        , m_size(std::size_t(points) + 1, 1)
    {
        std::iota(m_parent.begin(), m_parent.end(), 0);
        if (listMembers) {
            m_members.resize(std::size_t(points) + 1);
            for (std::int32_t point = 0; point <= points; ++point)
                m_members[std::size_t(point)] = {point};
        }
    }

    std::int32_t root(std::int32_t point)
    {
        // Each step hangs a point on its grandparent, which shortens later searches. In the chain
        // 4, 3, 2, 1 with root 1, the search from 4 hangs 4 on 2, moves to 2, hangs it on 1 and
        // ends there.
        while (m_parent[std::size_t(point)] != point) {
            m_parent[std::size_t(point)] = m_parent[std::size_t(m_parent[std::size_t(point)])];
            point = m_parent[std::size_t(point)];
        }
        return point;
    }

    // Joins two trees; the points whose tree's name changes are told.
    template<typename Moved>
    void join(std::int32_t a, std::int32_t b, Moved moved)
    {
        // The two points must be in different trees, as runKruskal checks first: joining a root to
        // itself would double its size.
        a = root(a);
        b = root(b);
        // The larger tree keeps its name, and among equals the smaller root does: roots 5 and 3
        // with two points each end up under 3. A point's tree at least doubles whenever its name
        // changes, so few changes are recorded.
        if (m_size[std::size_t(a)] < m_size[std::size_t(b)] || (m_size[std::size_t(a)] == m_size[std::size_t(b)] && b < a))
            std::swap(a, b);
        m_parent[std::size_t(b)] = a;
        m_size[std::size_t(a)] += m_size[std::size_t(b)];
        if (m_members.empty())
            return;
        // Told before the lists are merged, while the list of `b` still holds just the points that
        // change trees.
        for (std::int32_t point : m_members[std::size_t(b)])
            moved(point, b, a);
        auto &into = m_members[std::size_t(a)];
        into.insert(into.end(), m_members[std::size_t(b)].begin(), m_members[std::size_t(b)].end());
        m_members[std::size_t(b)].clear();
    }

private:
    std::vector<std::int32_t> m_parent;
    std::vector<std::int32_t> m_size;
    std::vector<std::vector<std::int32_t>> m_members;
};

} // namespace

void runPrim(const Graph &graph, Recorder &recorder, Run &run)
{
    const Adjacency adjacency = edgesAtPoints(graph);
    const std::int32_t n = graph.points;
    Result &result = run.result;
    preparePredecessors(result, std::size_t(n));
    // The key is the length of the cheapest edge from the tree to the point, not a distance from
    // the start, though it is recorded as Field::Distance. kNoDistance marks a point no tree has
    // touched.
    std::vector<std::int64_t> key(std::size_t(n) + 1, kNoDistance);
    std::vector<bool> done(std::size_t(n) + 1, false);
    using Entry = std::pair<std::int64_t, std::int32_t>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> queue;
    std::int32_t taken = 0;
    // The start first; a graph in pieces gets a tree in each, each begun
    // from its smallest point.
    for (std::int32_t root = 0; root <= n; ++root) {
        // Round 0 stands for the chosen start. With start 3 and four points the candidates are 3,
        // 1, 2, 3, 4, and those already in a tree are passed over by the next test.
        const std::int32_t first = root == 0 ? run.start : root;
        if (key[std::size_t(first)] != kNoDistance)
            continue;
        recorder.step(root == 0 ? StepKind::Start : StepKind::NewTree, root == 0 ? kPrimStart : kPrimNewTree, first);
        recorder.change(Field::State, first, stateValue(PointState::Unseen), stateValue(PointState::Reached));
        recorder.change(Field::Distance, first, kNoDistance, 0);
        recorder.change(Field::QueueInsert, first, 0, 0);
        key[std::size_t(first)] = 0;
        queue.push({0, first});
        while (!queue.empty()) {
            const auto [length, point] = queue.top();
            queue.pop();
            // A point whose key went down has older entries left in the queue; only the one equal
            // to its present key counts.
            if (done[std::size_t(point)] || length != key[std::size_t(point)])
                continue;
            if (recorder.stopNow(double(taken) / double(n)))
                return;
            done[std::size_t(point)] = true;
            ++taken;
            // Negative for the first point of a tree, which no edge brought in. An edge joins the
            // tree only now, when its point is taken, since until then a cheaper one could replace
            // it.
            const std::int64_t edge = result.predecessorEdge[std::size_t(point)];
            recorder.step(StepKind::Visit, kPrimTake, point, edge, Reading::AllNeighbours);
            recorder.change(Field::QueueRemove, point, length, 0);
            recorder.change(Field::State, point, stateValue(PointState::Reached), stateValue(PointState::Done));
            if (edge >= 0) {
                recorder.change(Field::TreeEdge, edge, 0, 1);
                result.treeEdges.push_back(edge);
            }
            for (std::int64_t at = adjacency.begin(point); at < adjacency.end(point); ++at) {
                if (recorder.stopNow(double(taken) / double(n)))
                    return;
                const std::int32_t other = adjacency.target[std::size_t(at)];
                const std::int64_t through = adjacency.length[std::size_t(at)];
                const std::int64_t former = key[std::size_t(other)];
                const std::int64_t candidate = adjacency.edge[std::size_t(at)];
                // `done` must be tested here, unlike in Dijkstra's search. If a point was taken
                // with key 5 and then brought in a neighbour over an edge of 3, the neighbour sees
                // 3 < 5 when looking back, and would give a point of the tree a new predecessor.
                if (done[std::size_t(other)] || through >= former) {
                    recorder.step(StepKind::NoRelax, kPrimTest, point, candidate, Reading::EdgeCell);
                    continue;
                }
                recorder.step(StepKind::Relax, kPrimKey, point, candidate, Reading::EdgeCell);
                if (former == kNoDistance)
                    recorder.change(Field::State, other, stateValue(PointState::Unseen),
                                    stateValue(PointState::Reached));
                else
                    recorder.change(Field::QueueRemove, other, former, 0);
                recorder.change(Field::Distance, other, former, through);
                recorder.change(Field::QueueInsert, other, 0, through);
                recordPredecessor(recorder, result, other, point, candidate, false);
                key[std::size_t(other)] = through;
                queue.push({through, other});
            }
        }
    }
}

void runKruskal(const Graph &graph, Recorder &recorder, Run &run)
{
    const std::int32_t n = graph.points;
    // Indices into graph.edges are sorted instead of the edges, so that steps and treeEdges can
    // name an edge by its place there.
    std::vector<std::int32_t> order(graph.edges.size());
    std::iota(order.begin(), order.end(), 0);
    // An undirected graph's pair of twins is one edge, taken once.
    if (graph.undirected) {
        const EdgePairs pairs = pairedEdges(graph);
        order.erase(std::remove_if(order.begin(), order.end(), [&pairs](std::int32_t at) { return pairs.isSecond(at); }),
                    order.end());
    }
    // Equal lengths keep the grid's order.
    std::stable_sort(order.begin(), order.end(), [&graph](std::int32_t a, std::int32_t b) {
        return graph.edges[std::size_t(a)].length < graph.edges[std::size_t(b)].length;
    });
    recorder.step(StepKind::Pass, kKruskalSort, 0, -1, Reading::Pass);
    // Each point starts in a component named after itself, matching the roots of a new Forest;
    // without recording the loop ends at once.
    for (std::int32_t point = 1; point <= n && recorder.on(); ++point)
        recorder.change(Field::Component, point, 0, point);
    Forest forest(n, recorder.on());
    Result &result = run.result;
    // n - 1 edges already span all points, so five points end the loop after the fourth edge
    // taken, and longer edges get no step. If the graph is not connected, the edges run out first.
    for (std::size_t at = 0; at < order.size() && std::int32_t(result.treeEdges.size()) < n - 1; ++at) {
        if (recorder.stopNow(double(at) / double(order.size())))
            return;
        const std::int64_t index = order[at];
        const Edge &edge = graph.edges[std::size_t(index)];
        // Ends with the same root are already connected, so the edge would close a cycle. A loop
        // is refused here too, both of its ends being one point.
        if (forest.root(edge.from) == forest.root(edge.to)) {
            recorder.step(StepKind::TreeRefused, kKruskalTest, edge.from, index, Reading::EdgeCell);
            continue;
        }
        recorder.step(StepKind::TreeTaken, kKruskalTake, edge.from, index, Reading::EdgeCell);
        recorder.change(Field::TreeEdge, index, 0, 1);
        forest.join(edge.from, edge.to, [&recorder](std::int32_t point, std::int32_t from, std::int32_t to) {
            recorder.change(Field::Component, point, from, to);
        });
        result.treeEdges.push_back(index);
    }
}

} // namespace grafok::algo
