#pragma once

#include "Graph.h"
#include "HungarianNames.h"
#include "HungarianNumbers.h"

#include <cstdint>
#include <string>

// The little of Hungarian grammar the steps' sentences need.
namespace grafok::algo {

// "a 3. pont", "az 1. pont": the article by how the number sounds.
std::string thePoint(std::int64_t point, bool capitalized = false);
// The same for a point of `graph`, by its name where it has one: "az A
// pont", "a B pont", "az 1. pont"; a suffix joins "pont" ("az A pontból").
std::string thePoint(const Graph &graph, std::int64_t point, bool capitalized = false);
// "az A", "a B", "az 1": the point's name or number with its article, as an
// edge or a path starts ("az A → B él").
std::string theFirstName(const Graph &graph, std::int64_t point);
// The article, the ordinal and the capital: takesAz(), theOrdinal() and
// capital() of HungarianNumbers.h.
// The number with the suffix "-ra/-re" (onto) or "-ról/-ről" (from), by the
// vowels of its last word: "5-re", "3-ról".
std::string onto(std::int64_t number);
std::string from(std::int64_t number);

} // namespace grafok::algo
