#pragma once

#include "AnswerCheck.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace grafok::exercises {

// A point whose label puts it into another piece than the key does.
struct PartMistake
{
    MistakeKind kind; // ComponentSplit or ComponentMerged
    std::int32_t point;
    std::string text; // "egy komponensben van az 1. ponttal", …
};

// The pieces of points 1 .. n (index 0 for the point 1) as the key labels
// them and as the student does: any labels that make the same pieces are
// right.  Each point is named at most once, against the first point of its
// piece or of the piece it joined.
std::vector<PartMistake> partitionMistakes(const std::vector<std::int32_t> &key, const std::vector<std::int32_t> &typed);

// Whether every edge of `edges` (pairs of points 1 .. points) is reached
// from `start` along them, each read both ways: a trail from there can
// still walk them all.
bool edgesReachedFrom(const std::vector<std::pair<std::int32_t, std::int32_t>> &edges, std::int32_t start,
                      std::int32_t points);

} // namespace grafok::exercises
