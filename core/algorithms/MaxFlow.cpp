#include "Adjacency.h"
#include "FastRuns.h"
#include "Runners.h"

namespace grafok::algo {

namespace {

// The lines of info(Algorithm::MaxFlow).pseudoCode.
enum FlowLine { kZero, kLoop, kSearch, kBottleneck, kAugment, kMaximal, kCut };

// Edmonds–Karp: each round a breadth-first search of the residual network
// from the source (an edge forward while its flow is below its capacity,
// backward while it carries flow), stopped once the sink is reached; the
// shortest path found carries its bottleneck more.  What a round marked
// (the points reached, their predecessors, the tree edges) is undone at
// the start of the next, so that the replay shows one search at a time.
class FlowSearch
{
public:
    FlowSearch(const Graph &graph, Recorder &recorder, Run &run)
        : m_graph(graph)
        , m_adjacency(incidentEdges(graph))
        , m_recorder(recorder)
        , m_run(run)
        , m_result(run.result)
        , m_state(std::size_t(graph.points) + 1, PointState::Unseen)
    {
        preparePredecessors(m_result, std::size_t(graph.points));
        m_result.flow.assign(graph.edges.size(), 0);
    }

    // False when the run stopped, or passed the step limit: the rest goes
    // faster without steps.
    bool run()
    {
        for (std::int32_t round = 1;; ++round) {
            if (m_recorder.cut())
                return false;
            clearRound(round);
            const std::int32_t reached = search();
            if (reached < 0)
                return false;
            if (reached == 0)
                return true;
            augment();
        }
    }

    void finish()
    {
        const std::int32_t source = m_run.start;
        m_result.sourceSide.assign(std::size_t(m_graph.points) + 1, 0);
        for (std::int32_t point = 1; point <= m_graph.points; ++point)
            m_result.sourceSide[std::size_t(point)] = m_state[std::size_t(point)] != PointState::Unseen;
        m_recorder.step(StepKind::Summary, kCut, source);
        for (const std::int64_t edge : m_marked)
            m_recorder.change(Field::TreeEdge, edge, 1, 0);
        for (std::size_t index = 0; index < m_graph.edges.size(); ++index) {
            const Edge &edge = m_graph.edges[index];
            if (edge.from == source)
                m_result.flowValue += m_result.flow[index];
            if (edge.to == source)
                m_result.flowValue -= m_result.flow[index];
            if (m_result.sourceSide[std::size_t(edge.from)] && !m_result.sourceSide[std::size_t(edge.to)]) {
                m_result.cutEdges.push_back(std::int64_t(index));
                m_recorder.change(Field::TreeEdge, std::int64_t(index), 0, 1);
            }
        }
    }

private:
    // What an edge can still carry from `from` on: forward its capacity
    // less its flow, backward its flow.
    std::int64_t residual(std::int64_t edge, std::int32_t from) const
    {
        const Edge &e = m_graph.edges[std::size_t(edge)];
        if (e.from == e.to)
            return 0;
        return e.from == from ? e.length - m_result.flow[std::size_t(edge)] : m_result.flow[std::size_t(edge)];
    }

    void setState(std::int32_t point, PointState to)
    {
        m_recorder.change(Field::State, point, stateValue(m_state[std::size_t(point)]), stateValue(to));
        m_state[std::size_t(point)] = to;
    }

    void clearRound(std::int32_t round)
    {
        m_recorder.step(StepKind::Pass, round == 1 ? kZero : kSearch, m_run.start, -1, Reading::None, round);
        for (const std::int32_t point : m_touched) {
            setState(point, PointState::Unseen);
            recordPredecessor(m_recorder, m_result, point, 0, -1, false);
        }
        for (const std::int64_t edge : m_marked)
            m_recorder.change(Field::TreeEdge, edge, 1, 0);
        // A search stops at the sink: what it left waiting goes.
        for (; m_head < m_queue.size(); ++m_head)
            m_recorder.change(Field::PopFront, m_queue[m_head], kNoDistance, 0);
        m_touched.clear();
        m_marked.clear();
        m_queue.clear();
        m_head = 0;
        reach(m_run.start, 0, -1);
    }

    void reach(std::int32_t point, std::int32_t from, std::int64_t edge)
    {
        if (edge >= 0) {
            recordPredecessor(m_recorder, m_result, point, from, edge, false);
            m_recorder.change(Field::TreeEdge, edge, 0, 1);
            m_marked.push_back(edge);
        }
        setState(point, PointState::Reached);
        m_recorder.change(Field::PushBack, point, 0, kNoDistance);
        m_touched.push_back(point);
        m_queue.push_back(point);
    }

    // The sink when reached, 0 when not, -1 when stopped.
    std::int32_t search()
    {
        const std::int32_t sink = m_run.end;
        while (m_head < m_queue.size()) {
            const std::int32_t point = m_queue[m_head++];
            m_recorder.step(StepKind::Visit, kSearch, point, -1, Reading::AllNeighbours);
            m_recorder.change(Field::PopFront, point, kNoDistance, 0);
            setState(point, PointState::Done);
            for (std::int64_t at = m_adjacency.begin(point); at < m_adjacency.end(point); ++at) {
                if (m_recorder.stopNow(0.5))
                    return -1;
                const std::int32_t target = m_adjacency.target[std::size_t(at)];
                const std::int64_t edge = m_adjacency.edge[std::size_t(at)];
                if (m_state[std::size_t(target)] != PointState::Unseen || residual(edge, point) <= 0)
                    continue;
                m_recorder.step(StepKind::Discover, kSearch, point, edge, Reading::EdgeCell);
                reach(target, point, edge);
                if (target == sink)
                    return sink;
            }
        }
        return 0;
    }

    // Along the predecessors from the sink back to the source.
    void augment()
    {
        std::vector<std::pair<std::int64_t, std::int32_t>> path; // an edge, the point it is walked from
        for (std::int32_t at = m_run.end; at != m_run.start; at = m_result.predecessor[std::size_t(at)])
            path.emplace_back(m_result.predecessorEdge[std::size_t(at)], m_result.predecessor[std::size_t(at)]);
        std::int64_t bottleneck = kNoDistance;
        for (const auto &[edge, from] : path)
            bottleneck = std::min(bottleneck, residual(edge, from));
        m_recorder.step(StepKind::Augment, kAugment, m_run.end, -1, Reading::None, std::int32_t(bottleneck));
        std::vector<bool> onPath(m_graph.edges.size(), false);
        for (const auto &[edge, from] : path) {
            std::int64_t &flow = m_result.flow[std::size_t(edge)];
            const std::int64_t after = m_graph.edges[std::size_t(edge)].from == from ? flow + bottleneck : flow - bottleneck;
            m_recorder.change(Field::Flow, edge, flow, after);
            flow = after;
            onPath[std::size_t(edge)] = true;
        }
        // The path alone stays marked.
        std::vector<std::int64_t> kept;
        for (const std::int64_t edge : m_marked) {
            if (onPath[std::size_t(edge)])
                kept.push_back(edge);
            else
                m_recorder.change(Field::TreeEdge, edge, 1, 0);
        }
        m_marked = std::move(kept);
    }

    const Graph &m_graph;
    const Adjacency m_adjacency;
    Recorder &m_recorder;
    Run &m_run;
    Result &m_result;
    std::vector<PointState> m_state;
    std::vector<std::int32_t> m_touched; // the points this round reached
    std::vector<std::int64_t> m_marked;  // the tree edges this round marked
    std::vector<std::int32_t> m_queue;
    std::size_t m_head = 0; // the queue's front
};

} // namespace

bool capacityRefused(const Graph &graph, Recorder &recorder, Run &run)
{
    for (std::size_t index = 0; index < graph.edges.size(); ++index) {
        const Edge &edge = graph.edges[index];
        if (edge.length >= 0)
            continue;
        recorder.step(StepKind::Refused, kZero, edge.from, std::int64_t(index), Reading::EdgeCell);
        run.warning = GraphError(lengthColumn(graph, edge), edge.row,
                                 "a folyamban az él hossza a kapacitása, és az nem lehet negatív ("
                                     + std::to_string(edge.length) + ")")
                          .what();
        return true;
    }
    return false;
}

void runMaxFlow(const Graph &graph, Recorder &recorder, Run &run)
{
    if (capacityRefused(graph, recorder, run))
        return;
    FlowSearch search(graph, recorder, run);
    if (search.run()) {
        search.finish();
    } else if (recorder.cut() && !recorder.stopped()) {
        run.result = Result();
        runFastMaxFlow(graph, recorder, run);
    }
}

} // namespace grafok::algo
