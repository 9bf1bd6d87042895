#include "FastRuns.h"
#include "HugePageAllocator.h"
#include "Runners.h"

#include <algorithm>

namespace grafok::algo {

namespace {

// One direction of an edge in the residual network: forward with what the
// edge can still take, backward with what it carries, either at most its
// capacity, a length of 32 bits.  Kept together, 12 bytes, so that a
// point's arcs are one run of memory.
struct Arc
{
    std::int32_t target;
    std::uint32_t twin; // the other direction's place
    std::int32_t residual;
};

// Dinic: a breadth-first search of the residual network gives each point
// its distance from the source; then depth-first searches along arcs one
// level deeper, each point's arcs tried once (its current arc moves on),
// saturate every shortest path at once (a blocking flow).  Each round the
// sink lies farther: at most n rounds, on random graphs a handful.
class Dinic
{
public:
    Dinic(const Graph &graph, Recorder &recorder, std::int32_t source, std::int32_t sink)
        : m_recorder(recorder)
        , m_source(source)
        , m_sink(sink)
        , m_first(std::size_t(graph.points) + 2, 0)
        , m_forward(graph.edges.size(), kNone)
    {
        build(graph);
    }

    // False when the run stopped.
    bool run()
    {
        while (levels()) {
            m_current.assign(m_first.begin(), m_first.end() - 1);
            if (!blockingFlow())
                return false;
        }
        return !m_recorder.stopped();
    }

    // After run(): the points the source still reaches.
    bool reached(std::int32_t point) const { return m_level[std::size_t(point)] >= 0; }

    std::int64_t flowOn(std::size_t edge, const Edge &e) const
    {
        return m_forward[edge] == kNone ? 0 : std::int64_t(e.length) - m_arcs[m_forward[edge]].residual;
    }

private:
    static constexpr std::uint32_t kNone = 0xffffffffu;

    // A loop and an edge of no capacity carry nothing: no arcs.
    static bool carries(const Edge &e) { return e.from != e.to && e.length > 0; }

    void build(const Graph &graph)
    {
        for (const Edge &e : graph.edges)
            if (carries(e)) {
                ++m_first[std::size_t(e.from) + 1];
                ++m_first[std::size_t(e.to) + 1];
            }
        for (std::size_t point = 1; point < m_first.size(); ++point)
            m_first[point] += m_first[point - 1];
        m_arcs.resize(m_first.back());
        std::vector<std::uint32_t> next(m_first.begin(), m_first.end() - 1);
        for (std::size_t index = 0; index < graph.edges.size(); ++index) {
            const Edge &e = graph.edges[index];
            if (!carries(e))
                continue;
            const std::uint32_t forth = next[std::size_t(e.from)]++, back = next[std::size_t(e.to)]++;
            m_arcs[forth] = {e.to, back, e.length};
            m_arcs[back] = {e.from, forth, 0};
            m_forward[index] = forth;
        }
    }

    // The distances from the source along arcs with room left, up to the
    // sink's; false when the sink is out of reach (the flow is maximal).
    bool levels()
    {
        m_level.assign(m_first.size() - 1, -1);
        m_queue.clear();
        m_level[std::size_t(m_source)] = 0;
        m_queue.push_back(m_source);
        for (std::size_t head = 0; head < m_queue.size(); ++head) {
            const std::int32_t point = m_queue[head];
            const std::int32_t deeper = m_level[std::size_t(point)] + 1;
            if (m_level[std::size_t(m_sink)] >= 0 && deeper > m_level[std::size_t(m_sink)])
                break;
            const std::uint32_t end = m_first[std::size_t(point) + 1];
            if (m_recorder.stopNow(0.5, 1 + (end - m_first[std::size_t(point)])))
                return false;
            for (std::uint32_t at = m_first[std::size_t(point)]; at < end; ++at) {
                const Arc &arc = m_arcs[at];
                if (arc.residual > 0 && m_level[std::size_t(arc.target)] < 0) {
                    m_level[std::size_t(arc.target)] = deeper;
                    m_queue.push_back(arc.target);
                }
            }
        }
        return m_level[std::size_t(m_sink)] >= 0;
    }

    std::int32_t tail(std::uint32_t arc) const { return m_arcs[m_arcs[arc].twin].target; }

    // Paths from the source one level deeper at each arc, until none is
    // left; false when the run stopped.
    bool blockingFlow()
    {
        std::vector<std::uint32_t> path; // its arcs
        std::int32_t point = m_source;
        for (;;) {
            if (point == m_sink) {
                augment(path);
                // Back to the tail of the first arc now full.
                std::size_t keep = 0;
                while (m_arcs[path[keep]].residual > 0)
                    ++keep;
                point = tail(path[keep]);
                path.resize(keep);
                continue;
            }
            std::uint32_t &at = m_current[std::size_t(point)];
            const std::uint32_t end = m_first[std::size_t(point) + 1];
            const std::int32_t deeper = m_level[std::size_t(point)] + 1;
            while (at < end && (m_arcs[at].residual <= 0 || m_level[std::size_t(m_arcs[at].target)] != deeper))
                ++at;
            if (m_recorder.stopNow(0.5))
                return false;
            if (at < end) {
                path.push_back(at);
                point = m_arcs[at].target;
                continue;
            }
            // A dead end: no path goes on through it this round.
            m_level[std::size_t(point)] = -1;
            if (path.empty())
                return true;
            point = tail(path.back());
            path.pop_back();
            ++m_current[std::size_t(point)];
        }
    }

    void augment(const std::vector<std::uint32_t> &path)
    {
        std::int32_t bottleneck = m_arcs[path.front()].residual;
        for (const std::uint32_t arc : path)
            bottleneck = std::min(bottleneck, m_arcs[arc].residual);
        for (const std::uint32_t arc : path) {
            m_arcs[arc].residual -= bottleneck;
            m_arcs[m_arcs[arc].twin].residual += bottleneck;
        }
    }

    Recorder &m_recorder;
    const std::int32_t m_source;
    const std::int32_t m_sink;
    std::vector<std::uint32_t> m_first;  // by point, and one past the last
    std::vector<std::uint32_t> m_forward; // by edge: its forward arc, kNone: none
    BigVector<Arc> m_arcs;
    std::vector<std::int32_t> m_level; // -1: not reached (or a dead end this round)
    std::vector<std::uint32_t> m_current;
    std::vector<std::int32_t> m_queue;
};

} // namespace

void runFastMaxFlow(const Graph &graph, Recorder &recorder, Run &run)
{
    if (capacityRefused(graph, recorder, run))
        return;
    Dinic dinic(graph, recorder, run.start, run.end);
    if (!dinic.run())
        return;
    Result &result = run.result;
    preparePredecessors(result, std::size_t(graph.points));
    result.flow.assign(graph.edges.size(), 0);
    result.sourceSide.assign(std::size_t(graph.points) + 1, 0);
    for (std::int32_t point = 1; point <= graph.points; ++point)
        result.sourceSide[std::size_t(point)] = dinic.reached(point);
    for (std::size_t index = 0; index < graph.edges.size(); ++index) {
        const Edge &edge = graph.edges[index];
        result.flow[index] = dinic.flowOn(index, edge);
        if (edge.from == run.start)
            result.flowValue += result.flow[index];
        if (edge.to == run.start)
            result.flowValue -= result.flow[index];
        if (result.sourceSide[std::size_t(edge.from)] && !result.sourceSide[std::size_t(edge.to)])
            result.cutEdges.push_back(std::int64_t(index));
    }
}

} // namespace grafok::algo
