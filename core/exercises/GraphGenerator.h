#pragma once

#include "ExerciseCode.h"
#include "Graph.h"

#include <cstdint>

namespace grafok::exercises {

// What a generated graph must be like.
struct GraphRecipe
{
    std::int32_t minPoints = 5, maxPoints = 7;
    // Edges without direction count once.
    std::int32_t minEdges = 6, maxEdges = 10;
    std::int32_t minLength = 1, maxLength = 9; // 0 is never a length
    bool directed = true;
    bool lengths = true; // false: every length 1
    bool acyclic = false; // no directed cycle (a topological order exists)
    bool reachable = false; // connected; directed: every point reached from point 1
    // Negative lengths, at least one, without a negative cycle: lengths come
    // from point potentials, so every cycle's sum is that of its non-negative
    // bases.
    bool negative = false;
    std::int32_t components = 1; // more than 1: that many (strongly) connected pieces
    // Every edge walked once by one trail: closed walks joined at their
    // points, now and then one edge fewer (a trail, not a circuit).
    bool eulerian = false;
    // Two sides, every edge between them (the matching's graph).
    bool bipartite = false;
};

const GraphRecipe &recipeOf(ExerciseKind kind);

// The exercise's graph: the same for the same exercise on any machine.
// Each point pair holds at most one edge (without direction: the two
// opposite edges of the same length), no loops; the edges sorted by their
// points, read as the given representation reads them.
Graph generateGraph(const Exercise &exercise);
Graph generateGraph(const GraphRecipe &recipe, std::uint64_t seed, FileFormat::Kind kind);

} // namespace grafok::exercises
