/*
 * Fills the matrix with kNoDistance, zeroes the diagonal, then lets each edge lower its own cell.
 */
#include "PathLengths.h"

#include "Algorithms.h"

#include <algorithm>

namespace grafok::algo {

std::vector<std::int64_t> initialPathLengths(const Graph &graph)
{
    const std::size_t n = std::size_t(std::max(graph.points, 0));
    std::vector<std::int64_t> lengths(n * n, kNoDistance);
    for (std::size_t point = 0; point < n; ++point)
        lengths[point * n + point] = 0;
    // Parallel edges of 7 and 4 leave 4; a loop of length 3 leaves the diagonal's 0.
    for (const Edge &edge : graph.edges) {
        std::int64_t &cell = lengths[std::size_t(edge.from - 1) * n + std::size_t(edge.to - 1)];
        cell = std::min<std::int64_t>(cell, edge.length);
    }
    return lengths;
}

} // namespace grafok::algo
