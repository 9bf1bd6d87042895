/*
 * Searches a graph breadth first from the start point, or depth first over the whole graph,
 * filling the run's result with distances or times and with predecessors. A breadth-first run that
 * is not recorded goes through a hand-written loop over the adjacency rows; a recorded one, and
 * depth-first search in both cases, runs Boost's search with a visitor that writes result and
 * trace at its events. Changes attach to the step written last, so the order of step and change
 * calls inside and across the events matters. A stop request leaves Boost's search by throwing
 * SearchEnded, which keeps what was found so far.
 */
#include "Adjacency.h"
#include "OutEdgeGraph.h"
#include "Runners.h"

#include <boost/graph/breadth_first_search.hpp>
#include <boost/graph/depth_first_search.hpp>

namespace grafok::algo {

namespace {

// The lines of info(Algorithm::Bfs).pseudoCode.
enum BfsLine { kBfsStart, kBfsLoop, kBfsTake, kBfsEdges, kBfsTest, kBfsReach, kBfsDone };
enum DfsLine { kDfsRoots, kDfsDiscover, kDfsEdges, kDfsTest, kDfsDeeper, kDfsFinish };

// The same search without records: the loop a big graph spends its time in.
void searchBreadthFirstQuickly(const Adjacency &adjacency, Recorder &recorder, Run &run,
                               std::vector<std::int32_t> &queue)
{
    // The raw pointers below stay valid because the result's arrays are sized before this is
    // called and not resized here.
    Result &result = run.result;
    std::int64_t *distance = result.distance.data();
    std::int32_t *predecessor = result.predecessor.data();
    const std::int32_t *target = adjacency.target.data();
    const bool edges = !result.predecessorEdge.empty();
    // Whether a point is reached is asked once an edge, the distance written
    // once a point: a bit a point keeps the asking in the cache, where the
    // distances of a million points would not fit.
    std::vector<bool> reached(std::size_t(adjacency.points) + 1, false);
    reached[std::size_t(run.start)] = true;
    distance[run.start] = 0;
    queue.push_back(run.start);
    const double n = double(adjacency.points);
    // The queue's points lie anywhere in memory: their offsets, distances
    // and rows are fetched ahead while the points before them are searched,
    // instead of waiting for each in turn.
    constexpr std::size_t kAhead = 16;
    const std::uint32_t *first = adjacency.first.data();
    for (std::size_t head = 0; head < queue.size(); ++head) {
        if (head + kAhead < queue.size()) {
            const std::int32_t later = queue[head + kAhead];
            __builtin_prefetch(first + later);
            __builtin_prefetch(distance + later);
        }
        // Two stages: at 16 points ahead the offset is fetched, at 8 ahead it is read to fetch the
        // row it names. Reading it at once would wait for the very memory the first stage asks
        // for.
        if (head + kAhead / 2 < queue.size()) {
            const std::int32_t soon = queue[head + kAhead / 2];
            const std::uint32_t past = first[soon + 1];
            __builtin_prefetch(target + first[soon]);
            // `past` is the row's end, so the row's last target is at past - 1. At 0 there is no
            // such element, and the address would lie before the array.
            if (past > 0)
                __builtin_prefetch(target + past - 1);
        }
        const std::int32_t point = queue[head];
        const std::int64_t end = adjacency.end(point);
        // The work counted is the point and its edges: a point with 40 edges adds 41, and the stop
        // flag is looked at when the sum crosses a multiple of 65536.
        if (recorder.stopNow(double(head) / n, std::uint32_t(1 + end - adjacency.begin(point))))
            return;
        const std::int64_t next = distance[point] + 1;
        for (std::int64_t at = adjacency.begin(point); at < end; ++at) {
            const std::int32_t to = target[at];
            if (reached[std::size_t(to)])
                continue;
            // Marked when queued, not when taken, so a point enters the queue once. The queue
            // holds points in rising distance, so the first distance written is the shortest.
            reached[std::size_t(to)] = true;
            distance[to] = next;
            predecessor[to] = point;
            if (edges)
                result.predecessorEdge[std::size_t(to)] = adjacency.edge[std::size_t(at)];
            queue.push_back(to);
        }
    }
}

// The recorded search's steps at the library's events.
class BreadthFirstRecorder : public boost::default_bfs_visitor
{
public:
    // Boost takes visitors by value and copies them, so the count of finished points lives with
    // the caller and is shared by reference.
    BreadthFirstRecorder(Recorder &recorder, Run &run, std::size_t &taken)
        : m_recorder(recorder)
        , m_run(run)
        , m_taken(taken)
    {
    }

    void discover_vertex(std::uint32_t point, const OutEdgeGraph &)
    {
        // Boost calls tree_edge before this for a point reached along an edge, so its predecessor
        // is already set and has its distance. The start has no predecessor and gets 0.
        Result &result = m_run.result;
        const std::int64_t distance = std::int32_t(point) == m_run.start
            ? 0
            : result.distance[std::size_t(result.predecessor[point])] + 1;
        // No step is opened here: these changes belong to the Discover step of tree_edge, or to
        // the Start step for the first point.
        m_recorder.change(Field::State, point, stateValue(PointState::Unseen), stateValue(PointState::Reached));
        m_recorder.change(Field::Distance, point, kNoDistance, distance);
        m_recorder.change(Field::PushBack, point, 0, kNoDistance);
        result.distance[point] = distance;
    }
    void examine_vertex(std::uint32_t point, const OutEdgeGraph &)
    {
        stopIfAsked();
        m_recorder.step(StepKind::Visit, kBfsTake, std::int32_t(point), -1, Reading::OutNeighbours);
        m_recorder.change(Field::PopFront, point, kNoDistance, 0);
    }
    void examine_edge(const OutEdge &, const OutEdgeGraph &) { stopIfAsked(); }
    void tree_edge(const OutEdge &edge, const OutEdgeGraph &graph)
    {
        const auto from = std::int32_t(boost::source(edge, graph));
        m_recorder.step(StepKind::Discover, kBfsReach, from, graph[edge].index, Reading::EdgeCell);
        recordPredecessor(m_recorder, m_run.result, std::int32_t(boost::target(edge, graph)), from,
                          graph[edge].index);
    }
    void non_tree_edge(const OutEdge &edge, const OutEdgeGraph &graph)
    {
        m_recorder.step(StepKind::Seen, kBfsTest, std::int32_t(boost::source(edge, graph)), graph[edge].index,
                        Reading::EdgeCell);
    }
    void finish_vertex(std::uint32_t point, const OutEdgeGraph &)
    {
        m_recorder.step(StepKind::Finish, kBfsDone, std::int32_t(point));
        m_recorder.change(Field::State, point, stateValue(PointState::Reached), stateValue(PointState::Done));
        ++m_taken;
    }

private:
    void stopIfAsked()
    {
        // Slot 0 of the distances is unused, hence the 1 taken off to get the number of points.
        if (m_recorder.stopNow(double(m_taken) / double(m_run.result.distance.size() - 1)))
            throw SearchEnded{};
    }

    Recorder &m_recorder;
    Run &m_run;
    std::size_t &m_taken;
};

// Writes discovery and finish times from one clock that ticks at both events. On the path 1→2 from
// 1: point 1 is discovered at 1, point 2 at 2, then 2 finishes at 3 and 1 at 4.
class DepthFirstRecorder : public boost::default_dfs_visitor
{
public:
    // `root`: the point the current tree grows from.
    DepthFirstRecorder(Recorder &recorder, Result &result, std::int32_t &time, const std::int32_t &root)
        : m_recorder(recorder)
        , m_result(result)
        , m_time(time)
        , m_root(root)
    {
    }

    void discover_vertex(std::uint32_t point, const OutEdgeGraph &)
    {
        m_result.discovery[point] = ++m_time;
        m_recorder.change(Field::State, point, stateValue(PointState::Unseen), stateValue(PointState::Reached));
        m_recorder.change(Field::Discovery, point, 0, m_time);
        m_recorder.change(Field::PushBack, point, 0, kNoDistance);
        // The changes above belong to the step before, Discover, Start or NewTree. The Visit step
        // comes after them and so shows the point already on the stack.
        m_recorder.step(StepKind::Visit, kDfsEdges, std::int32_t(point), -1, Reading::OutNeighbours);
    }
    void examine_edge(const OutEdge &, const OutEdgeGraph &) { stopIfAsked(); }
    void tree_edge(const OutEdge &edge, const OutEdgeGraph &graph)
    {
        const auto from = std::int32_t(boost::source(edge, graph));
        m_recorder.step(StepKind::Discover, kDfsDeeper, from, graph[edge].index, Reading::EdgeCell);
        recordPredecessor(m_recorder, m_result, std::int32_t(boost::target(edge, graph)), from, graph[edge].index);
    }
    void back_edge(const OutEdge &edge, const OutEdgeGraph &graph) { seen(edge, graph); }
    void forward_or_cross_edge(const OutEdge &edge, const OutEdgeGraph &graph) { seen(edge, graph); }
    void finish_vertex(std::uint32_t point, const OutEdgeGraph &)
    {
        // Asked here too, because a point without edges has no examine_edge: a graph of isolated
        // points could not be stopped otherwise.
        stopIfAsked();
        m_result.finish[point] = ++m_time;
        m_recorder.step(StepKind::Finish, kDfsFinish, std::int32_t(point));
        m_recorder.change(Field::State, point, stateValue(PointState::Reached), stateValue(PointState::Done));
        m_recorder.change(Field::Finish, point, 0, m_time);
        m_recorder.change(Field::PopBack, point, kNoDistance, 0);
        // Back to the point it was reached from, whose edges go on.
        if (std::int32_t(point) != m_root)
            m_recorder.step(StepKind::Return, kDfsEdges, m_result.predecessor[point]);
    }

private:
    void seen(const OutEdge &edge, const OutEdgeGraph &graph)
    {
        m_recorder.step(StepKind::Seen, kDfsTest, std::int32_t(boost::source(edge, graph)), graph[edge].index,
                        Reading::EdgeCell);
    }
    void stopIfAsked()
    {
        // The clock ends at twice the number of points, one discovery and one finish for each, so
        // this share runs from 0 to 1.
        if (m_recorder.stopNow(double(m_time) / (2.0 * double(m_result.discovery.size() - 1))))
            throw SearchEnded{};
    }

    Recorder &m_recorder;
    Result &m_result;
    std::int32_t &m_time;
    const std::int32_t &m_root;
};

} // namespace

void runBfs(const Graph &graph, Recorder &recorder, Run &run)
{
    // Asked once, at the beginning: if the trace is dropped later at the step limit, the library's
    // search still goes on to the full result.
    if (!recorder.on())
        return searchBreadthFirst(outEdges(graph), recorder, run);
    // As outEdges(graph) gives it: no edges, no predecessor edges.
    prepareDistances(run.result, std::size_t(graph.points), !graph.edges.empty());
    const OutEdgeGraph edges = outEdgeGraph(graph);
    // White means not reached; Boost colours a point as it is discovered and finished. Points are
    // numbered from 1, so there is one slot more than points.
    std::vector<boost::default_color_type> colours(std::size_t(graph.points) + 1, boost::white_color);
    boost::queue<std::uint32_t> queue;
    std::size_t taken = 0;
    recorder.step(StepKind::Start, kBfsStart, run.start);
    try {
        boost::breadth_first_visit(edges, std::uint32_t(run.start), queue,
                                   BreadthFirstRecorder(recorder, run, taken), colours.data());
    } catch (const SearchEnded &) {
    }
}

// Needs just the adjacency, not a Graph. Without edge numbers in it, no predecessor edges are
// kept.
void searchBreadthFirst(const Adjacency &adjacency, Recorder &recorder, Run &run)
{
    const std::size_t n = std::size_t(adjacency.points);
    prepareDistances(run.result, n, !adjacency.edge.empty());
    std::vector<std::int32_t> queue;
    queue.reserve(n);
    searchBreadthFirstQuickly(adjacency, recorder, run, queue);
}

void runDfs(const Graph &graph, Recorder &recorder, Run &run)
{
    const OutEdgeGraph edges = outEdgeGraph(graph);
    const std::int32_t n = graph.points;
    Result &result = run.result;
    // 0 stands for not discovered, which works because the clock's first value is 1.
    result.discovery.assign(std::size_t(n) + 1, 0);
    result.finish.assign(std::size_t(n) + 1, 0);
    preparePredecessors(result, std::size_t(n));
    std::vector<boost::default_color_type> colours(std::size_t(n) + 1, boost::white_color);
    // Both outlive the single trees: the clock runs on from one tree to the next, so times are
    // unique over the whole graph.
    std::int32_t time = 0;
    std::int32_t root = 0;
    // The start first, then every point not reached yet, in order.  The
    // library's search keeps its own stack: a long path does not overflow
    // the program's.
    try {
        // Round 0 stands for the start. With 4 points and start 3 the roots tried are 3, 1, 2, 3,
        // 4; the second 3 is skipped as discovered.
        for (std::int32_t at = 0; at <= n; ++at) {
            root = at == 0 ? run.start : at;
            if (result.discovery[std::size_t(root)] != 0)
                continue;
            recorder.step(at == 0 ? StepKind::Start : StepKind::NewTree, kDfsDiscover, root);
            // The colours are shared by the visits, so a later tree does not enter points of an
            // earlier one.
            boost::depth_first_visit(edges, std::uint32_t(root), DepthFirstRecorder(recorder, result, time, root),
                                     colours.data());
        }
    } catch (const SearchEnded &) {
    }
}

} // namespace grafok::algo
