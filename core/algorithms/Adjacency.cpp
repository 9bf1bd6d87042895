#include "Adjacency.h"

#include <algorithm>
#include <deque>
#include <map>
#include <numeric>

namespace grafok::algo {

namespace {

template<typename Each>
Adjacency build(const Graph &graph, Each each)
{
    Adjacency adjacency;
    adjacency.points = graph.points;
    const std::size_t n = std::size_t(graph.points);
    adjacency.first.assign(n + 2, 0);
    std::size_t total = 0;
    // Counted one slot further on, so that the running sum makes first[p] the start of p's row.
    // With 3 points and edges out of 1, 3 and 1, first becomes 0, 0, 2, 2, 3.
    each([&](std::int32_t from, std::int32_t, std::int32_t, std::int32_t) {
        ++adjacency.first[std::size_t(from) + 1];
        ++total;
    });
    for (std::size_t point = 1; point <= n + 1; ++point)
        adjacency.first[point] += adjacency.first[point - 1];
    adjacency.edge.resize(total);
    adjacency.target.resize(total);
    adjacency.length.resize(total);
    // Where each point's next edge goes.
    std::vector<std::uint32_t> next(adjacency.first.begin(), adjacency.first.end() - 1);
    each([&](std::int32_t from, std::int32_t to, std::int32_t length, std::int32_t index) {
        const std::size_t at = std::size_t(next[std::size_t(from)]++);
        adjacency.edge[at] = index;
        adjacency.target[at] = to;
        adjacency.length[at] = length;
    });
    return adjacency;
}

} // namespace

bool everyEdgeHasItsTwin(const Adjacency &adjacency)
{
    const std::size_t n = std::size_t(adjacency.points);
    const bool lengths = !adjacency.length.empty();
    const auto packed = [](std::int32_t point, std::int32_t length) {
        return std::uint64_t(std::uint32_t(point)) << 32 | std::uint32_t(length);
    };
    // The edges into each point, (source, length) packed, by a counting
    // sort; then each point's edges out and in compared as sorted lists.
    BigVector<std::uint32_t> first(n + 2, 0);
    for (const std::int32_t target : adjacency.target)
        ++first[std::size_t(target) + 1];
    for (std::size_t point = 1; point <= n + 1; ++point)
        first[point] += first[point - 1];
    BigVector<std::uint64_t> into(adjacency.target.size());
    {
        BigVector<std::uint32_t> next(first.begin(), first.end() - 1);
        for (std::int32_t point = 1; point <= adjacency.points; ++point)
            for (std::int64_t at = adjacency.begin(point); at < adjacency.end(point); ++at)
                into[next[std::size_t(adjacency.target[std::size_t(at)])]++] =
                    packed(point, lengths ? adjacency.length[std::size_t(at)] : 1);
    }
    std::vector<std::uint64_t> out;
    for (std::int32_t point = 1; point <= adjacency.points; ++point) {
        const std::int64_t begin = adjacency.begin(point), end = adjacency.end(point);
        if (end - begin != std::int64_t(first[std::size_t(point) + 1] - first[std::size_t(point)]))
            return false;
        out.clear();
        for (std::int64_t at = begin; at < end; ++at)
            out.push_back(packed(adjacency.target[std::size_t(at)], lengths ? adjacency.length[std::size_t(at)] : 1));
        const auto in = into.begin() + std::ptrdiff_t(first[std::size_t(point)]);
        std::sort(out.begin(), out.end());
        std::sort(in, in + std::ptrdiff_t(out.size()));
        if (!std::equal(out.begin(), out.end(), in))
            return false;
    }
    return true;
}

Adjacency outEdges(const Graph &graph)
{
    return build(graph, [&graph](auto &&visit) {
        const std::int32_t m = std::int32_t(graph.edges.size());
        for (std::int32_t index = 0; index < m; ++index) {
            const Edge &e = graph.edges[std::size_t(index)];
            visit(e.from, e.to, e.length, index);
        }
    });
}

Adjacency incidentEdges(const Graph &graph)
{
    return build(graph, [&graph](auto &&visit) {
        const std::int32_t m = std::int32_t(graph.edges.size());
        for (std::int32_t index = 0; index < m; ++index) {
            const Edge &e = graph.edges[std::size_t(index)];
            visit(e.from, e.to, e.length, index);
            // A loop would otherwise stand twice in its point's row.
            if (e.from != e.to)
                visit(e.to, e.from, e.length, index);
        }
    });
}

Adjacency incidentEdges(const Graph &graph, const EdgePairs &pairs)
{
    return build(graph, [&graph, &pairs](auto &&visit) {
        const std::int32_t m = std::int32_t(graph.edges.size());
        for (std::int32_t index = 0; index < m; ++index) {
            if (pairs.isSecond(index))
                continue;
            const Edge &e = graph.edges[std::size_t(index)];
            visit(e.from, e.to, e.length, index);
            if (e.from != e.to)
                visit(e.to, e.from, e.length, index);
        }
    });
}

namespace {

// An undirected graph's pairs are its twins, of the same length, the k-th
// one way with the k-th the other way among those of that length: as the
// check of its symmetry pairs them (edgesWithoutTwin()).
void pairTwins(const Graph &graph, const std::vector<std::int64_t> &forth, const std::vector<std::int64_t> &back,
               EdgePairs &pairs)
{
    std::map<std::int32_t, std::deque<std::int64_t>> waiting;
    for (const std::int64_t edge : back)
        waiting[graph.edges[std::size_t(edge)].length].push_back(edge);
    for (const std::int64_t edge : forth) {
        auto &same = waiting[graph.edges[std::size_t(edge)].length];
        if (same.empty())
            continue;
        pairs.partner[std::size_t(edge)] = same.front();
        pairs.partner[std::size_t(same.front())] = edge;
        same.pop_front();
    }
}

} // namespace

Adjacency edgesAtPoints(const Graph &graph)
{
    return graph.undirected ? incidentEdges(graph, pairedEdges(graph)) : incidentEdges(graph);
}

EdgePairs pairedEdges(const Graph &graph)
{
    EdgePairs pairs;
    pairs.partner.assign(graph.edges.size(), -1);
    // The edges between each two points together, in reading order; within
    // such a group the k-th edge one way pairs with the k-th the other way,
    // which is what pairing each edge with the oldest one still waiting
    // the other way gives.  A counting sort by the smaller point keeps the
    // reading order (10^7 edges in a few passes, not a comparison sort of
    // them all); each point's few edges are then sorted by a key that holds
    // the larger point, the way (from the smaller or to it) and the index,
    // so that the sort reads no edge again.
    const std::size_t n = std::size_t(graph.points);
    std::vector<std::uint32_t> first(n + 2, 0);
    for (const Edge &e : graph.edges)
        if (e.from != e.to)
            ++first[std::size_t(std::min(e.from, e.to)) + 1];
    for (std::size_t point = 1; point < first.size(); ++point)
        first[point] += first[point - 1];
    constexpr std::uint64_t kBack = std::uint64_t(1) << 31; // the edge goes to the smaller point
    BigVector<std::uint64_t> keys(first.back());
    {
        std::vector<std::uint32_t> next(first.begin(), first.end() - 1);
        for (std::size_t index = 0; index < graph.edges.size(); ++index) {
            const Edge &e = graph.edges[index];
            if (e.from != e.to)
                keys[next[std::size_t(std::min(e.from, e.to))]++] =
                    std::uint64_t(std::max(e.from, e.to)) << 32 | (e.from > e.to ? kBack : 0) | index;
        }
    }
    std::vector<std::int64_t> forth, back;
    for (std::size_t point = 1; point <= n; ++point) {
        const auto begin = keys.begin() + first[point], end = keys.begin() + first[point + 1];
        std::sort(begin, end);
        for (auto group = begin; group != end;) {
            const std::uint64_t other = *group >> 32;
            forth.clear();
            back.clear();
            for (; group != end && (*group >> 32) == other; ++group)
                (*group & kBack ? back : forth).push_back(std::int64_t(*group & (kBack - 1)));
            if (graph.undirected) {
                pairTwins(graph, forth, back, pairs);
                continue;
            }
            for (std::size_t k = 0; k < std::min(forth.size(), back.size()); ++k) {
                pairs.partner[std::size_t(forth[k])] = back[k];
                pairs.partner[std::size_t(back[k])] = forth[k];
            }
        }
    }
    return pairs;
}

} // namespace grafok::algo
