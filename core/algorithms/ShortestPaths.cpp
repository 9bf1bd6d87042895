/*
 * Finds shortest paths from run.start in two ways, leaving distances and predecessors in
 * run.result. Dijkstra's search first refuses negative lengths, then settles points nearest first,
 * in a recorded loop or, with the recorder off, in a bare one with the same queue order.
 * Bellman–Ford hands its passes to Boost, whose visitor turns the library's events into recorded
 * steps and leaves the library by throwing SearchEnded. Both prepare the distances before
 * searching, and a stop request leaves the result as far as it got.
 */
#include "Adjacency.h"
#include "OutEdgeGraph.h"
#include "Runners.h"

#include <boost/graph/bellman_ford_shortest_paths.hpp>
#include <boost/graph/edge_list.hpp>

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
    // Among n points, n steps back must have entered the cycle, even if `point` itself only hangs
    // off it. This needs a shortening in pass n, after which the chain runs into a cycle instead
    // of ending at the start.
    for (std::int32_t step = 0; step < n; ++step)
        point = result.predecessor[std::size_t(point)];
    // If 1 is reached from 3, 3 from 2 and 2 from 1, the walk from 1 gathers 1, 3, 2 and the
    // closing 1; reversed it reads 1, 2, 3, 1, along the edges. A loop on point 4 gives 4, 4.
    std::vector<std::int32_t> cycle{point};
    for (std::int32_t at = result.predecessor[std::size_t(point)]; at != point;
         at = result.predecessor[std::size_t(at)])
        cycle.push_back(at);
    cycle.push_back(point);
    std::reverse(cycle.begin(), cycle.end());
    return cycle;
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
    // Edge numbers are kept only if predecessorEdge has room for them; when it is empty, neither
    // it nor adjacency.edge is indexed below.
    const bool edges = !result.predecessorEdge.empty();
    std::vector<bool> done(std::size_t(adjacency.points) + 1, false);
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> queue;
    // The caller has already run prepareDistances; from here on the distances only go down.
    distance[run.start] = 0;
    queue.push({0, run.start});
    std::size_t settled = 0;
    const double n = double(adjacency.points);
    while (!queue.empty()) {
        const auto [reached, point] = queue.top();
        queue.pop();
        // With (7, 4) and later (5, 4) queued, (5, 4) comes up first and settles point 4, so (7,
        // 4) ends here. The first entry to come up for a point carries its final distance.
        if (done[std::size_t(point)])
            continue;
        done[std::size_t(point)] = true;
        const std::int64_t end = adjacency.end(point);
        // Asked once for each settled point, not for each edge, to keep the inner loop bare. The
        // second argument counts the point and its outgoing edges: 4 for a point with three.
        if (recorder.stopNow(double(++settled) / n, std::uint32_t(1 + end - adjacency.begin(point))))
            return;
        for (std::int64_t at = adjacency.begin(point); at < end; ++at) {
            const std::int32_t target = adjacency.target[std::size_t(at)];
            const std::int64_t through = reached + adjacency.length[std::size_t(at)];
            // No test of `done` is needed for the target: lengths are not negative, so a settled
            // point's distance is at most `reached` and nothing shortens it. Equal lengths keep
            // the earlier predecessor.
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

// Bellman–Ford's passes go through the edges in the order of Graph::edges.
using EdgeEnds = std::vector<std::pair<std::int32_t, std::int32_t>>;
using EdgeSequence = boost::edge_list<EdgeEnds::const_iterator>;
using EdgeAt = boost::graph_traits<EdgeSequence>::edge_descriptor; // the index into Graph::edges

// The recorded passes at the library's events.  The library has shortened
// a distance before it tells of it: the former one is kept on examining.
class BellmanFordRecorder : public boost::bellman_visitor<>
{
public:
    // Boost takes the visitor by value, so the pass number and the former distance live in
    // runBellmanFord and are held by reference; the caller reads the pass number after the search.
    BellmanFordRecorder(Recorder &recorder, Run &run, const Graph &graph, std::int32_t &pass,
                        std::int64_t &former)
        : m_recorder(recorder)
        , m_run(run)
        , m_graph(graph)
        , m_pass(pass)
        , m_former(former)
    {
    }

    void examine_edge(EdgeAt index, const EdgeSequence &)
    {
        // Boost announces no passes, but each one begins with edge 0, so that index starts the
        // next pass.
        if (index == 0)
            m_recorder.step(StepKind::Pass, kBellmanPass, 0, -1, Reading::Pass, ++m_pass);
        const double points = double(m_graph.points);
        // With 4 points and 10 edges, edge 5 of pass 3 gives (2 + 0.5) / 4 = 0.625. The exception
        // is the way out of the library's loops from inside a visitor.
        if (m_recorder.stopNow((double(m_pass - 1) + double(index) / double(m_graph.edges.size())) / points))
            throw SearchEnded{};
        m_former = m_run.result.distance[std::size_t(m_graph.edges[std::size_t(index)].to)];
    }
    void edge_not_relaxed(EdgeAt index, const EdgeSequence &)
    {
        const Edge &edge = m_graph.edges[std::size_t(index)];
        // An edge from a point not reached yet cannot shorten anything, whatever its length, so it
        // gets its own kind of step, apart from an edge that was really compared.
        if (m_run.result.distance[std::size_t(edge.from)] == kNoDistance)
            m_recorder.step(StepKind::Unreached, kBellmanEdges, edge.from, index, Reading::EdgeCell);
        else
            m_recorder.step(StepKind::NoRelax, kBellmanTest, edge.from, index, Reading::EdgeCell);
    }
    void edge_relaxed(EdgeAt index, const EdgeSequence &)
    {
        const Edge &edge = m_graph.edges[std::size_t(index)];
        Result &result = m_run.result;
        m_recorder.step(StepKind::Relax, kBellmanRelax, edge.from, index, Reading::EdgeCell);
        if (m_former == kNoDistance)
            m_recorder.change(Field::State, edge.to, stateValue(PointState::Unseen), stateValue(PointState::Reached));
        // result.distance already holds the new value here, so the value before the change can
        // come only from m_former.
        m_recorder.change(Field::Distance, edge.to, m_former, result.distance[std::size_t(edge.to)]);
        recordPredecessor(m_recorder, result, edge.to, edge.from, index);
        // With 3 points, shortenings in passes 1 and 2 return here; one in pass 3 goes on to the
        // cycle. With a single point, a negative loop is already caught in pass 1.
        if (m_pass < m_graph.points)
            return;
        const std::vector<std::int32_t> cycle = negativeCycle(result, edge.to, m_graph.points);
        m_run.warning = "Negatív kör: " + cycleText(m_graph, cycle, m_graph.undirected ? " – " : " → ")
            + (m_graph.undirected ? " (irányítatlan gráfban már egy negatív hosszú él is az, oda-vissza bejárva)" : "")
            + "; körbejárva az utak akármilyen rövidek lehetnek, így a legrövidebb utak nem léteznek.";
        // The exception skips the Settled step in runBellmanFord, so the negative cycle is the
        // last step recorded.
        m_recorder.step(StepKind::NegativeCycle, kBellmanCycle, cycle.front());
        throw SearchEnded{};
    }

private:
    Recorder &m_recorder;
    Run &m_run;
    const Graph &m_graph;
    std::int32_t &m_pass;
    std::int64_t &m_former;
};

} // namespace

void runDijkstra(const Graph &graph, Recorder &recorder, Run &run)
{
    for (std::size_t index = 0; index < graph.edges.size(); ++index) {
        const Edge &edge = graph.edges[index];
        // One negative edge refuses the whole graph, even where the start cannot reach it: a
        // settled point is never reopened, so a later shortening through such an edge would be
        // lost. Zero is accepted.
        if (edge.length >= 0)
            continue;
        recorder.step(StepKind::Refused, kDijkstraStart, edge.from, std::int64_t(index), Reading::EdgeCell);
        // GraphError is built only for its text, with the column and row of the cell; it is not
        // thrown.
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
    // Must come before the branch below, for the quick search writes straight into these vectors.
    prepareDistances(result, n, !adjacency.edge.empty());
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
        // An entry is out of date if its point is settled or has since been given a shorter
        // distance. Such entries are dropped without a step.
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
            // Asked again at each edge, since here every edge leaves a record and one point may
            // have many.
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
            // The records show a queue with one entry for each point: when 9 drops to 6, the entry
            // 9 is removed and 6 inserted. The real queue keeps both, and the 9 is skipped when it
            // comes up.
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
    prepareDistances(result, std::size_t(n));
    recorder.step(StepKind::Start, kBellmanStart, run.start);
    recorder.change(Field::State, run.start, stateValue(PointState::Unseen), stateValue(PointState::Reached));
    recorder.change(Field::Distance, run.start, kNoDistance, 0);
    result.distance[std::size_t(run.start)] = 0;
    EdgeEnds ends;
    std::vector<std::int64_t> lengths;
    ends.reserve(graph.edges.size());
    lengths.reserve(graph.edges.size());
    for (const Edge &edge : graph.edges) {
        ends.emplace_back(edge.from, edge.to);
        lengths.push_back(edge.length);
    }
    // The edge list only holds iterators into `ends`, so that vector must stay alive and unchanged
    // during the search. An edge's index is the same in `ends`, `lengths` and Graph::edges.
    const EdgeSequence edges(ends.begin(), ends.end());
    std::int32_t pass = 0;
    std::int64_t former = kNoDistance;
    // n - 1 passes settle every shortest path; one more that still shortens
    // a distance shows a negative cycle.
    try {
        // n is the limit on passes; Boost stops sooner after a pass without a shortening.
        // closed_plus keeps kNoDistance plus any length at kNoDistance, so a negative edge cannot
        // make an unreached point look reached. Predecessors are left to the visitor, which also
        // finds the cycle, so the returned bool is not used.
        boost::bellman_ford_shortest_paths(edges, n, lengths.data(), boost::dummy_property_map(),
                                           result.distance.data(), boost::closed_plus<std::int64_t>(kNoDistance),
                                           std::less<std::int64_t>(),
                                           BellmanFordRecorder(recorder, run, graph, pass, former));
    } catch (const SearchEnded &) {
        return;
    }
    // examine_edge is never called without edges, so the pass is recorded here and the replay
    // still has one.
    if (pass == 0) // no edges: one pass that changes nothing
        recorder.step(StepKind::Pass, kBellmanPass, 0, -1, Reading::Pass, ++pass);
    recorder.step(StepKind::Settled, kBellmanPass, 0, -1, Reading::None, pass);
}

} // namespace grafok::algo
