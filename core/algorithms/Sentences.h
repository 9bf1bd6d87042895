#pragma once

#include "Algorithms.h"
#include "Trace.h"

#include <cstdint>
#include <optional>
#include <string>

namespace grafok::algo {

// The Hungarian sentence of the step `replay` stands at (not step 0),
// built from its record and the state it left.
std::string stepSentence(const Graph &graph, const Run &run, const Replay &replay);
// What the state before the first step is.
std::string startSentence(const Run &run);
// The sentence of a step of the bridges' search, a colouring, an Euler
// trail or the maximum flow; nothing for the other algorithms.
std::optional<std::string> structureSentence(const Graph &graph, const Run &run, const Replay &replay);

// The pieces the sentences are made of.
// "az 1 → 2 él", "a 2 – 3 él", as the grid holds the edge.
std::string theEdge(const Graph &graph, std::int64_t edge, bool undirected, bool capitalized = false);
// Where a point's edges are read: "a mátrix 3. sorában", ….
std::string whereEdgesOf(const Graph &graph, std::int32_t point, bool undirected);
// "az 1. és a 3. pont", "az A és a C pont".
std::string twoPoints(const Graph &graph, std::int32_t a, std::int32_t b);
// A distance, "∞" when not known.
std::string number(std::int64_t value);
// The first change of `field` the current step made, or null.
const Change *changeOf(const Run &run, const Replay &replay, Field field);

} // namespace grafok::algo
