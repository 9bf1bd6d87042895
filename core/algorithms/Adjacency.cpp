/*
 * Builds compressed rows of a graph's edges in two passes: build first counts the edges per point,
 * then places them. outEdges and incidentEdges differ just in the visits they hand it. Each
 * visitor runs twice and must report the same edges both times, with point numbers from 1 to
 * points.
 */
#include "Adjacency.h"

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

} // namespace grafok::algo
