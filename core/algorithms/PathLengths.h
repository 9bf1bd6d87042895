#pragma once

#include "Graph.h"

#include <cstdint>
#include <vector>

namespace grafok::algo {

// Floyd–Warshall's matrix before its first step, row-major from (1, 1):
// 0 on the diagonal (or a loop's negative length), each edge's length
// (the shortest of several), kNoDistance where there is no edge.
std::vector<std::int64_t> initialPathLengths(const Graph &graph);

} // namespace grafok::algo
