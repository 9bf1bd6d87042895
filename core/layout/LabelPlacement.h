#pragma once

#include "GraphLayout.h"

#include <memory>
#include <vector>

namespace grafok {

// Places each edge's length in a box of `sizes[k]` beside edge k: clear of
// every other box and every point, nearer its own edge than any other, on
// the left of the edge's direction (so the two edges between a pair of
// points carry theirs on different sides), as near the edge's middle as
// there is room.  A length with no such place is left out and counted in
// layout.labelsLeftOut.  The drawing grows and moves to hold the boxes.
// `edges` are the layout's edges' ends; no sizes: the graph has no lengths.
// Where no place is nearer its own edge than any other, a length still
// stands clear of every other line: returns how many stand so.
std::size_t placeLabels(GraphLayout &layout, const std::vector<LayoutEdge> &edges, const std::vector<LayoutSize> &sizes);

// A small label beside each point (a run's distance or value), placed as
// the lengths are: clear of the lines and their heads, of the points, of
// the lengths' boxes and of each other, and inside the drawing grown by
// `margin` on every side, so that a picture saved of it cuts none.  What
// stands still (lines, points, lengths) is gathered once for a layout; a
// run places its labels again at every step.
class PointLabelPlacer
{
public:
    // `lengths`: the lengths' boxes' sizes by edge, as placeLabels() took
    // them (empty: none shown).
    PointLabelPlacer(const GraphLayout &layout, const std::vector<LayoutSize> &lengths, double margin);
    ~PointLabelPlacer();
    PointLabelPlacer(const PointLabelPlacer &) = delete;
    PointLabelPlacer &operator=(const PointLabelPlacer &) = delete;

    // The centre of each label's box, by point (index i - 1); a size of no
    // width: no label there.  A label with no clear place goes to the first
    // place tried, beside its point and inside the drawing.
    std::vector<LayoutPoint> place(const std::vector<LayoutSize> &sizes);

private:
    struct Space;
    std::unique_ptr<Space> m_space;
};

} // namespace grafok
