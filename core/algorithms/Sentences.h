#pragma once

#include "Algorithms.h"

#include <cstdint>
#include <string>

namespace grafok::algo {

// The Hungarian sentence of the step `replay` stands at (not step 0),
// built from its record and the state it left.
std::string stepSentence(const Graph &graph, const Run &run, const Replay &replay);
// What the state before the first step is.
std::string startSentence(const Run &run);

} // namespace grafok::algo
