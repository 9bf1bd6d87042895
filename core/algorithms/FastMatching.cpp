#include "Adjacency.h"
#include "FastRuns.h"

#include <algorithm>

namespace grafok::algo {

namespace {

constexpr std::uint8_t kSideA = 1;
constexpr std::int32_t kFar = 0x7fffffff;

// Hopcroft–Karp: a breadth-first search from every free point of side A
// at once layers the graph by the shortest augmenting paths' length; then
// depth-first searches along the layers take a largest set of such paths
// with no point in common, all at once.  About √n rounds at most, on
// random graphs a few, against Kuhn's one search per point.
class HopcroftKarp
{
public:
    HopcroftKarp(const Adjacency &adjacency, Recorder &recorder, Result &result)
        : m_adjacency(adjacency)
        , m_recorder(recorder)
        , m_result(result)
        , m_matchedBy(std::size_t(adjacency.points) + 1, -1)
        , m_layer(std::size_t(adjacency.points) + 1, kFar)
        , m_current(std::size_t(adjacency.points) + 1, 0)
    {
        result.mate.assign(std::size_t(adjacency.points) + 1, 0);
        for (std::int32_t point = 1; point <= adjacency.points; ++point)
            if (result.side[std::size_t(point)] == kSideA && adjacency.begin(point) != adjacency.end(point))
                m_sideA.push_back(point);
    }

    bool run()
    {
        if (!greedy())
            return false;
        while (layers()) {
            for (const std::int32_t point : m_sideA)
                m_current[std::size_t(point)] = m_adjacency.begin(point);
            for (const std::int32_t root : m_sideA) {
                if (m_recorder.stopNow(0.5))
                    return false;
                if (m_result.mate[std::size_t(root)] == 0)
                    augmentFrom(root);
            }
        }
        if (m_recorder.stopped())
            return false;
        for (const std::int32_t point : m_sideA)
            if (m_matchedBy[std::size_t(point)] >= 0)
                m_result.matchingEdges.push_back(m_matchedBy[std::size_t(point)]);
        std::sort(m_result.matchingEdges.begin(), m_result.matchingEdges.end());
        return true;
    }

private:
    void match(std::int32_t a, std::int32_t b, std::int64_t edge)
    {
        m_result.mate[std::size_t(a)] = b;
        m_result.mate[std::size_t(b)] = a;
        m_matchedBy[std::size_t(a)] = m_matchedBy[std::size_t(b)] = edge;
    }

    std::int64_t degree(std::int32_t point) const { return m_adjacency.end(point) - m_adjacency.begin(point); }

    // The points of A by increasing degree each take their free neighbour
    // of the smallest degree: the points with the fewest choices first,
    // which leaves fewer and shorter augmenting paths for the rounds (on a
    // random graph of 10^6 edges 3 rounds instead of first-fit's 6, half
    // the time).  False when the run stopped.
    bool greedy()
    {
        std::vector<std::int32_t> order = m_sideA;
        std::stable_sort(order.begin(), order.end(),
                         [this](std::int32_t a, std::int32_t b) { return degree(a) < degree(b); });
        for (const std::int32_t point : order) {
            if (m_recorder.stopNow(0.1, std::uint32_t(1 + degree(point))))
                return false;
            std::int64_t best = -1;
            for (std::int64_t at = m_adjacency.begin(point); at < m_adjacency.end(point); ++at) {
                const std::int32_t other = m_adjacency.target[std::size_t(at)];
                if (m_result.mate[std::size_t(other)] == 0
                    && (best < 0 || degree(other) < degree(m_adjacency.target[std::size_t(best)])))
                    best = at;
            }
            if (best >= 0)
                match(point, m_adjacency.target[std::size_t(best)], m_adjacency.edge[std::size_t(best)]);
        }
        return true;
    }

    // The layers of side A's points: 0 the free ones, k + 1 the partners of
    // B's points next to layer k; true while a free point of B is reached.
    bool layers()
    {
        m_queue.clear();
        for (const std::int32_t point : m_sideA) {
            const bool free = m_result.mate[std::size_t(point)] == 0;
            m_layer[std::size_t(point)] = free ? 0 : kFar;
            if (free)
                m_queue.push_back(point);
        }
        m_freeLayer = kFar;
        for (std::size_t head = 0; head < m_queue.size(); ++head) {
            const std::int32_t point = m_queue[head];
            const std::int32_t layer = m_layer[std::size_t(point)];
            if (layer >= m_freeLayer)
                break;
            if (m_recorder.stopNow(0.5, std::uint32_t(1 + m_adjacency.end(point) - m_adjacency.begin(point))))
                return false;
            for (std::int64_t at = m_adjacency.begin(point); at < m_adjacency.end(point); ++at) {
                const std::int32_t partner = m_result.mate[std::size_t(m_adjacency.target[std::size_t(at)])];
                if (partner == 0)
                    m_freeLayer = std::min(m_freeLayer, layer + 1);
                else if (m_layer[std::size_t(partner)] == kFar) {
                    m_layer[std::size_t(partner)] = layer + 1;
                    m_queue.push_back(partner);
                }
            }
        }
        return m_freeLayer != kFar;
    }

    // A depth-first search down the layers from a free point of A: a free
    // point of B at the last layer ends a path, and the pairs along it
    // change over.  A point with no way on leaves the layers for the round.
    void augmentFrom(std::int32_t root)
    {
        m_path.assign(1, root);
        while (!m_path.empty()) {
            const std::int32_t point = m_path.back();
            std::int64_t &at = m_current[std::size_t(point)];
            const std::int32_t deeper = m_layer[std::size_t(point)] + 1;
            bool moved = false;
            for (; at < m_adjacency.end(point); ++at) {
                const std::int32_t partner = m_result.mate[std::size_t(m_adjacency.target[std::size_t(at)])];
                if (partner == 0 && deeper == m_freeLayer) {
                    flip();
                    return;
                }
                if (partner != 0 && deeper < m_freeLayer && m_layer[std::size_t(partner)] == deeper) {
                    m_path.push_back(partner);
                    moved = true;
                    break;
                }
            }
            if (moved)
                continue;
            m_layer[std::size_t(point)] = kFar;
            m_path.pop_back();
            if (!m_path.empty())
                ++m_current[std::size_t(m_path.back())];
        }
    }

    // Along the path each point of A takes the point of B its current edge
    // leads to.
    void flip()
    {
        for (const std::int32_t point : m_path) {
            const std::size_t at = std::size_t(m_current[std::size_t(point)]);
            match(point, m_adjacency.target[at], m_adjacency.edge[at]);
        }
    }

    const Adjacency &m_adjacency;
    Recorder &m_recorder;
    Result &m_result;
    std::vector<std::int32_t> m_sideA;     // with an edge
    std::vector<std::int64_t> m_matchedBy; // by point: its matching edge, -1: free
    std::vector<std::int32_t> m_layer;     // by point of A
    std::vector<std::int64_t> m_current;   // by point of A: the next edge to try
    std::vector<std::int32_t> m_queue;
    std::vector<std::int32_t> m_path; // points of A, the root first
    std::int32_t m_freeLayer = kFar;  // the layer whose points reach a free point of B
};

} // namespace

bool matchHopcroftKarp(const Adjacency &adjacency, Recorder &recorder, Result &result)
{
    return HopcroftKarp(adjacency, recorder, result).run();
}

} // namespace grafok::algo
