#include "Adjacency.h"
#include "FastRuns.h"
#include "HugePageAllocator.h"

#include <algorithm>

namespace grafok::algo {

namespace {

// An edge seen from one of its points: where it leads and which it is,
// together in 8 bytes, so that a point's edges are one run of memory.
struct Arc
{
    std::int32_t target;
    std::int32_t edge;
};

// The undirected reading of incidentEdges(graph, pairs), each point's
// edges in the same order, without the lengths.
struct Arcs
{
    std::vector<std::uint32_t> first; // by point 1 .. n, and one past
    BigVector<Arc> arcs;
};

Arcs arcsOf(const Graph &graph, const EdgePairs &pairs)
{
    Arcs out;
    out.first.assign(std::size_t(graph.points) + 2, 0);
    const std::int32_t m = std::int32_t(graph.edges.size());
    for (std::int32_t index = 0; index < m; ++index) {
        const Edge &e = graph.edges[std::size_t(index)];
        if (pairs.isSecond(index))
            continue;
        ++out.first[std::size_t(e.from) + 1];
        if (e.from != e.to)
            ++out.first[std::size_t(e.to) + 1];
    }
    for (std::size_t point = 1; point < out.first.size(); ++point)
        out.first[point] += out.first[point - 1];
    out.arcs.resize(out.first.back());
    std::vector<std::uint32_t> next(out.first.begin(), out.first.end() - 1);
    for (std::int32_t index = 0; index < m; ++index) {
        const Edge &e = graph.edges[std::size_t(index)];
        if (pairs.isSecond(index))
            continue;
        out.arcs[next[std::size_t(e.from)]++] = {e.to, index};
        if (e.from != e.to)
            out.arcs[next[std::size_t(e.to)]++] = {e.from, index};
    }
    return out;
}

// A point of the search: its arcs from `next` on are still to be looked at;
// `via`: the edge it was reached along (-1: a root), which does not lead back.
struct Frame
{
    std::int32_t point;
    std::uint32_t next;
    std::int32_t via;
};

} // namespace

void runFastBridges(const Graph &graph, Recorder &recorder, Run &run)
{
    const Arcs arcs = arcsOf(graph, pairedEdges(graph));
    const std::int32_t n = graph.points;
    Result &result = run.result;
    preparePredecessors(result, std::size_t(n));
    result.discovery.assign(std::size_t(n) + 1, 0);
    std::int32_t *const index = result.discovery.data();
    std::vector<std::int32_t> low(std::size_t(n) + 1, 0);
    std::vector<std::uint8_t> cut(std::size_t(n) + 1, 0);
    std::vector<Frame> frames;
    std::int32_t time = 0;
    for (std::int32_t root = 1; root <= n; ++root) {
        if (index[root] != 0)
            continue;
        std::int32_t rootChildren = 0;
        index[root] = low[std::size_t(root)] = ++time;
        frames.push_back({root, arcs.first[std::size_t(root)], -1});
        while (!frames.empty()) {
            Frame &frame = frames.back();
            const std::int32_t from = frame.point;
            const std::uint32_t end = arcs.first[std::size_t(from) + 1];
            // The arcs to points seen already only lower the point's value:
            // one loop over them until a new point or the end.
            std::int32_t lowest = low[std::size_t(from)];
            std::uint32_t at = frame.next;
            for (; at < end; ++at) {
                const Arc arc = arcs.arcs[at];
                if (arc.edge == frame.via)
                    continue;
                const std::int32_t seen = index[arc.target];
                if (seen == 0)
                    break;
                lowest = std::min(lowest, seen);
            }
            low[std::size_t(from)] = lowest;
            if (recorder.stopNow(double(time) / double(n), 1 + (at - frame.next)))
                return;
            if (at < end) {
                const Arc arc = arcs.arcs[at];
                frame.next = at + 1;
                result.predecessor[std::size_t(arc.target)] = from;
                result.predecessorEdge[std::size_t(arc.target)] = arc.edge;
                if (frames.size() == 1)
                    ++rootChildren;
                index[arc.target] = low[std::size_t(arc.target)] = ++time;
                frames.push_back({arc.target, arcs.first[std::size_t(arc.target)], arc.edge});
                continue;
            }
            const Frame done = frame;
            frames.pop_back();
            if (frames.empty()) {
                cut[std::size_t(done.point)] = rootChildren >= 2;
                continue;
            }
            const std::int32_t parent = frames.back().point;
            const std::int32_t below = low[std::size_t(done.point)];
            low[std::size_t(parent)] = std::min(low[std::size_t(parent)], below);
            if (below > index[parent])
                result.bridges.push_back(done.via);
            if (frames.size() > 1 && below >= index[parent])
                cut[std::size_t(parent)] = 1;
        }
    }
    std::sort(result.bridges.begin(), result.bridges.end());
    for (std::int32_t point = 1; point <= n; ++point)
        if (cut[std::size_t(point)])
            result.cutPoints.push_back(point);
}

} // namespace grafok::algo
