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

// "a 3. pont", "az 1. pont": Hungarian's article by how the number sounds.
std::string thePoint(std::int64_t point, bool capital = false);
// The number with the suffix "-ra/-re" (onto) or "-ról/-ről" (from), by the
// vowels of its last word: "5-re", "3-ról".
std::string onto(std::int64_t number);
std::string from(std::int64_t number);

} // namespace grafok::algo
