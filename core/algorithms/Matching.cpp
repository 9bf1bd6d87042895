#include "Adjacency.h"
#include "FastRuns.h"
#include "PointNames.h"
#include "Runners.h"

#include <algorithm>

namespace grafok::algo {

namespace {

// The lines of info(Algorithm::Matching).pseudoCode.
enum MatchingLine { kSides, kEachFree, kEdges, kFree, kDeeper, kAugment, kStaysFree, kCover };

constexpr std::uint8_t kSideA = 1, kSideB = 2;

// The 2-colouring by breadth-first search, each piece from its smallest
// point on side A; false, with the odd cycle (first point repeated last)
// and its edges, when an edge joins two points of one side.
bool twoSides(const Adjacency &adjacency, std::vector<std::uint8_t> &side, std::vector<std::int32_t> &cycle,
              std::vector<std::int64_t> &cycleEdges)
{
    const std::size_t n = std::size_t(adjacency.points);
    side.assign(n + 1, 0);
    std::vector<std::int32_t> parent(n + 1, 0);
    std::vector<std::int64_t> parentEdge(n + 1, -1);
    std::vector<std::int32_t> depth(n + 1, 0);
    std::vector<std::int32_t> queue;
    for (std::int32_t root = 1; root <= adjacency.points; ++root) {
        if (side[std::size_t(root)] != 0)
            continue;
        side[std::size_t(root)] = kSideA;
        queue.assign(1, root);
        for (std::size_t head = 0; head < queue.size(); ++head) {
            const std::int32_t point = queue[head];
            for (std::int64_t at = adjacency.begin(point); at < adjacency.end(point); ++at) {
                const std::int32_t other = adjacency.target[std::size_t(at)];
                const std::int64_t edge = adjacency.edge[std::size_t(at)];
                if (side[std::size_t(other)] == 0) {
                    side[std::size_t(other)] = side[std::size_t(point)] == kSideA ? kSideB : kSideA;
                    parent[std::size_t(other)] = point;
                    parentEdge[std::size_t(other)] = edge;
                    depth[std::size_t(other)] = depth[std::size_t(point)] + 1;
                    queue.push_back(other);
                    continue;
                }
                if (side[std::size_t(other)] != side[std::size_t(point)])
                    continue;
                // Both up the tree to where they meet: with this edge, an odd cycle.
                std::vector<std::int32_t> up{point}, down{other};
                std::vector<std::int64_t> upEdges, downEdges;
                std::int32_t a = point, b = other;
                while (a != b) {
                    if (depth[std::size_t(a)] >= depth[std::size_t(b)]) {
                        upEdges.push_back(parentEdge[std::size_t(a)]);
                        a = parent[std::size_t(a)];
                        up.push_back(a);
                    } else {
                        downEdges.push_back(parentEdge[std::size_t(b)]);
                        b = parent[std::size_t(b)];
                        down.push_back(b);
                    }
                }
                cycle.assign(up.rbegin(), up.rend());
                cycle.insert(cycle.end(), down.begin(), down.end() - 1);
                cycle.push_back(cycle.front());
                cycleEdges = upEdges;
                cycleEdges.push_back(edge);
                cycleEdges.insert(cycleEdges.end(), downEdges.begin(), downEdges.end());
                return false;
            }
        }
    }
    return true;
}

// Kuhn's search: from each free point of side A in turn, a depth-first
// search for an augmenting path, alternating edges off and on the matching.
class Kuhn
{
public:
    Kuhn(const Adjacency &adjacency, Recorder &recorder, Result &result)
        : m_adjacency(adjacency)
        , m_recorder(recorder)
        , m_result(result)
        , m_matchedBy(std::size_t(adjacency.points) + 1, -1)
        , m_seenIn(std::size_t(adjacency.points) + 1, 0)
        , m_states(std::size_t(adjacency.points) + 1, PointState::Unseen)
    {
        result.mate.assign(std::size_t(adjacency.points) + 1, 0);
    }

    // False when the run stopped, or passed the step limit: the rest goes
    // faster without steps.
    bool run()
    {
        for (std::int32_t root = 1; root <= m_adjacency.points; ++root) {
            if (m_result.side[std::size_t(root)] != kSideA || m_adjacency.begin(root) == m_adjacency.end(root))
                continue;
            if (m_recorder.cut())
                return false;
            if (m_recorder.stopNow(double(root) / double(m_adjacency.points)))
                return false;
            if (!search(root))
                return false;
        }
        for (std::int32_t point = 1; point <= m_adjacency.points; ++point)
            if (m_result.side[std::size_t(point)] == kSideA && m_matchedBy[std::size_t(point)] >= 0)
                m_result.matchingEdges.push_back(m_matchedBy[std::size_t(point)]);
        std::sort(m_result.matchingEdges.begin(), m_result.matchingEdges.end());
        return true;
    }

private:
    struct Frame
    {
        std::int32_t point;       // on side A
        std::int64_t next;        // its next edge to try
        std::int64_t edge = -1;   // the edge tried last
        std::int32_t target = 0;  // its end on side B
    };

    void setState(std::int32_t point, PointState to)
    {
        m_recorder.change(Field::State, point, stateValue(m_states[std::size_t(point)]), stateValue(to));
        m_states[std::size_t(point)] = to;
    }

    // The search's marks go: a matched point is done, a free one unseen.
    void settle(const std::vector<std::int32_t> &points)
    {
        for (const std::int32_t point : points)
            setState(point, m_result.mate[std::size_t(point)] != 0 ? PointState::Done : PointState::Unseen);
    }

    bool search(std::int32_t root)
    {
        ++m_round;
        std::vector<std::int32_t> touched{root};
        std::vector<Frame> frames{{root, m_adjacency.begin(root)}};
        m_recorder.step(StepKind::Start, kEachFree, root, -1, Reading::AllNeighbours);
        setState(root, PointState::Reached);
        m_recorder.change(Field::PushBack, root, 0, kNoDistance);
        while (!frames.empty()) {
            if (m_recorder.stopNow(0.5))
                return false;
            Frame &frame = frames.back();
            if (frame.next == m_adjacency.end(frame.point)) {
                const std::int32_t dead = frame.point;
                frames.pop_back();
                m_recorder.step(frames.empty() ? StepKind::Finish : StepKind::Return,
                                frames.empty() ? kStaysFree : kDeeper, dead);
                m_recorder.change(Field::PopBack, dead, kNoDistance, 0);
                continue;
            }
            const std::size_t at = std::size_t(frame.next++);
            const std::int32_t target = m_adjacency.target[at];
            const std::int64_t edge = m_adjacency.edge[at];
            if (m_seenIn[std::size_t(target)] == m_round) {
                m_recorder.step(StepKind::Seen, kEdges, frame.point, edge, Reading::EdgeCell);
                continue;
            }
            m_seenIn[std::size_t(target)] = m_round;
            frame.edge = edge;
            frame.target = target;
            const std::int32_t partner = m_result.mate[std::size_t(target)];
            m_recorder.step(StepKind::Discover, partner == 0 ? kFree : kDeeper, frame.point, edge, Reading::EdgeCell);
            setState(target, PointState::Reached);
            touched.push_back(target);
            if (partner == 0) {
                augment(frames);
                break;
            }
            setState(partner, PointState::Reached);
            m_recorder.change(Field::PushBack, partner, 0, kNoDistance);
            touched.push_back(partner);
            frames.push_back({partner, m_adjacency.begin(partner)});
        }
        settle(touched);
        return true;
    }

    // Along the frames each point of side A takes the point it tried last:
    // the path's edges off the matching come on, those on it go off.
    void augment(const std::vector<Frame> &frames)
    {
        m_recorder.step(StepKind::Augment, kAugment, frames.front().point, -1, Reading::None,
                        std::int32_t(frames.size()));
        for (auto frame = frames.rbegin(); frame != frames.rend(); ++frame)
            m_recorder.change(Field::PopBack, frame->point, kNoDistance, 0);
        for (const Frame &frame : frames)
            if (m_matchedBy[std::size_t(frame.point)] >= 0)
                m_recorder.change(Field::TreeEdge, m_matchedBy[std::size_t(frame.point)], 1, 0);
        for (const Frame &frame : frames) {
            for (const std::int32_t end : {frame.point, frame.target}) {
                const std::int32_t other = end == frame.point ? frame.target : frame.point;
                m_recorder.change(Field::Mate, end, m_result.mate[std::size_t(end)], other);
                m_result.mate[std::size_t(end)] = other;
                m_matchedBy[std::size_t(end)] = frame.edge;
            }
            m_recorder.change(Field::TreeEdge, frame.edge, 0, 1);
        }
    }

    const Adjacency &m_adjacency;
    Recorder &m_recorder;
    Result &m_result;
    std::vector<std::int64_t> m_matchedBy; // by point: its matching edge, -1: free
    std::vector<std::int32_t> m_seenIn;    // by point: the last search that looked at it
    std::vector<PointState> m_states;
    std::int32_t m_round = 0;
};

// Kőnig: from the free points of side A along edges off the matching to B
// and on it back to A; the points of A not reached and those of B reached
// cover every edge, one per matching edge.
std::vector<std::int32_t> minimumCover(const Adjacency &adjacency, const Result &result)
{
    const std::size_t n = std::size_t(adjacency.points);
    std::vector<bool> reached(n + 1, false);
    std::vector<std::int32_t> queue;
    for (std::int32_t point = 1; point <= adjacency.points; ++point)
        if (result.side[std::size_t(point)] == kSideA && result.mate[std::size_t(point)] == 0) {
            reached[std::size_t(point)] = true;
            queue.push_back(point);
        }
    for (std::size_t head = 0; head < queue.size(); ++head) {
        const std::int32_t point = queue[head];
        for (std::int64_t at = adjacency.begin(point); at < adjacency.end(point); ++at) {
            const std::int32_t other = adjacency.target[std::size_t(at)];
            if (reached[std::size_t(other)] || result.mate[std::size_t(point)] == other)
                continue;
            reached[std::size_t(other)] = true;
            const std::int32_t back = result.mate[std::size_t(other)];
            if (back != 0 && !reached[std::size_t(back)]) {
                reached[std::size_t(back)] = true;
                queue.push_back(back);
            }
        }
    }
    std::vector<std::int32_t> cover;
    for (std::int32_t point = 1; point <= adjacency.points; ++point) {
        const bool sideA = result.side[std::size_t(point)] == kSideA;
        if (adjacency.begin(point) != adjacency.end(point) && sideA != bool(reached[std::size_t(point)]))
            cover.push_back(point);
    }
    return cover;
}

} // namespace

void runMatching(const Graph &graph, Recorder &recorder, Run &run)
{
    const Adjacency adjacency = edgesAtPoints(graph);
    Result &result = run.result;
    std::vector<std::int32_t> cycle;
    std::vector<std::int64_t> cycleEdges;
    const bool bipartite = twoSides(adjacency, result.side, cycle, cycleEdges);
    if (!bipartite) {
        std::string text;
        for (const std::int32_t point : cycle)
            text += (text.empty() ? "" : " – ") + pointName(graph, point);
        run.warning = "A gráf nem páros, ezért ez a párosítás nem alkalmazható: páratlan kör: " + text
            + " (a pontjai nem oszthatók két oldalra úgy, hogy minden él két oldalt kössön össze).";
        result.side.clear();
        recorder.step(StepKind::Refused, kSides, cycle.front(), -1, Reading::Pass);
        for (const std::int64_t edge : cycleEdges)
            recorder.change(Field::TreeEdge, edge, 0, 1);
        return;
    }
    recorder.step(StepKind::Pass, kSides, 0, -1, Reading::Pass);
    // Without steps (or past the step limit) Hopcroft–Karp finds a
    // matching as large, faster.
    if (!recorder.on() || !Kuhn(adjacency, recorder, result).run()) {
        if (recorder.stopped())
            return;
        result.matchingEdges.clear();
        if (!matchHopcroftKarp(adjacency, recorder, result))
            return;
    }
    result.cover = minimumCover(adjacency, result);
    recorder.step(StepKind::Summary, kCover, 0);
}

} // namespace grafok::algo
