#pragma once

#include "Algorithms.h"

#include <cstdint>
#include <string>
#include <vector>

// What the drawing window shows of a run at one step, without Qt: the
// points' states, the point worked on, the edge examined, the tree or path
// edges and each point's label.  The slides draw from it, so that a frame
// is the window's picture of its step.
namespace grafok::present {

struct StepMarks
{
    std::vector<algo::PointState> points; // by point, index 0 unused
    std::vector<std::string> labels;      // by point, index 0 unused; "" for none
    std::vector<std::uint8_t> tree;       // by edge of the run's graph
    std::int32_t currentPoint = 0;
    std::int64_t examinedEdge = -1;
};

// The marks at the replay's step; without a replay, the result's: its tree
// and predecessor edges, its values, no states.
StepMarks stepMarks(const Graph &graph, const algo::Run &run, const algo::Replay *replay);

// A result's number for `point`, `none` beyond the result.
template <typename Number>
Number resultAt(const std::vector<Number> &values, std::int32_t point, Number none)
{
    return point >= 0 && std::size_t(point) < values.size() ? values[std::size_t(point)] : none;
}

// What an algorithm finds for each point: the state table's second
// column and the drawing's labels.
enum class PointValue { Distance, Key, Times, InDegree, Component, StrongComponent, LowLink, Colour, Unwalked, Mate, Flow, None };
PointValue pointValueOf(algo::Algorithm algorithm);

// A point's value as the state table's second column and the drawing's
// label give it: its distance or key (`noDistance` where none is known), its
// depth-first times "elérés / befejezés", its in-degree as Kahn's method
// lowers it, its component (Kruskal's tree; Tarjan's discovery and low value
// and then its component), its discovery and lowest time (", elvágó pont"),
// its colour, its edges not walked yet, its mate, its side of the minimum
// cut; "" where it has none yet or the algorithm gives none.
std::string pointValue(const algo::Run &run, const algo::Replay *replay, std::int32_t point,
                       const std::string &noDistance);
// That column's Hungarian heading, "" for an algorithm without one.
std::string pointValueHeading(algo::Algorithm algorithm);

} // namespace grafok::present
