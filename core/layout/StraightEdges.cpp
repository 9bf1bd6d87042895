/*
 * Builds a drawable layout from known places by plain geometry. straightLayout places the circles,
 * then takes the picture's size, then passes each valid edge to straightEdge, which hands over to
 * loop when the two centres coincide. A path is one cubic curve of four points, and y grows
 * downwards.
 */
#include "StraightEdges.h"

#include <algorithm>
#include <cmath>

namespace grafok {

namespace {

constexpr double kArrowLength = 7;
constexpr double kLoopRise = 22; // how far a loop stands above its point

LayoutPoint along(LayoutPoint a, LayoutPoint b, double t)
{
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

// Both ends lie on the circle, as 0.6² + 0.8² = 1. The two upper points only pull the curve: with
// r = 9 and the centre at y = 0 they stand at -31, an arrowless loop peaks near -25, and the label
// sits at -33.5.
EdgePath loop(const PointPlace &at, bool arrow)
{
    const double r = at.width / 2;
    const LayoutPoint c = at.centre;
    // Out of the circle's upper left, round above it, into its upper right.
    const LayoutPoint start{c.x - r * 0.6, c.y - r * 0.8};
    const LayoutPoint end{c.x + r * 0.6, c.y - r * 0.8};
    EdgePath path;
    path.curve = {start,
                  {c.x - r - kLoopRise * 0.6, c.y - r - kLoopRise},
                  {c.x + r + kLoopRise * 0.6, c.y - r - kLoopRise},
                  arrow ? LayoutPoint{end.x + 2, end.y - kArrowLength} : end};
    path.arrow = arrow;
    path.arrowTip = end;
    path.labelShown = true;
    path.label = {c.x, c.y - r - kLoopRise * 0.75 - 8};
    return path;
}

} // namespace

EdgePath straightEdge(const PointPlace &from, const PointPlace &to, bool arrow)
{
    const double dx = to.centre.x - from.centre.x, dy = to.centre.y - from.centre.y;
    const double distance = std::hypot(dx, dy);
    // This also keeps a zero distance out of the divisions below.
    if (distance < 1e-6)
        return loop(from, arrow);
    // Fractions of the way between the centres: 100 apart and 18 wide gives 0.09, so the edge runs
    // from 9 to 91. The clamps at 0.5 keep the start from passing the tip when circles overlap.
    const double out = from.width / 2 / distance, in = to.width / 2 / distance;
    const LayoutPoint start = along(from.centre, to.centre, std::min(out, 0.5));
    const LayoutPoint tip = along(from.centre, to.centre, std::max(1 - in, 0.5));
    const LayoutPoint end = arrow ? along(start, tip, std::max(0.0, 1 - kArrowLength / std::max(distance, 1.0))) : tip;
    EdgePath path;
    path.curve = {start, along(start, end, 1.0 / 3), along(start, end, 2.0 / 3), end};
    path.arrow = arrow;
    path.arrowTip = tip;
    path.labelShown = true;
    path.label = along(start, tip, 0.5);
    return path;
}

GraphLayout straightLayout(const std::vector<LayoutPoint> &centres, const std::vector<double> &diameters,
                           const std::vector<LayoutEdge> &edges, bool labelled)
{
    GraphLayout layout;
    layout.engine = LayoutEngine::Spring;
    double bottom = 0;
    for (const LayoutPoint &c : centres)
        if (std::isfinite(c.x) && std::isfinite(c.y))
            bottom = std::max(bottom, c.y);
    double placed = 0;
    layout.points.reserve(diameters.size());
    for (std::size_t i = 0; i < diameters.size(); ++i) {
        const double d = diameters[i];
        LayoutPoint c = i < centres.size() ? centres[i] : LayoutPoint{NAN, NAN};
        // With d = 18 and bottom = 100 the first two stand at (18, 136) and (54, 136).
        if (!std::isfinite(c.x) || !std::isfinite(c.y))
            c = {d + 2 * d * placed++, bottom + 2 * d};
        layout.points.push_back({c, d, d});
    }
    for (const PointPlace &p : layout.points) {
        layout.width = std::max(layout.width, p.centre.x + p.width / 2);
        layout.height = std::max(layout.height, p.centre.y + p.height / 2);
    }
    layout.edges.reserve(edges.size());
    const auto points = std::int32_t(layout.points.size());
    for (const LayoutEdge &edge : edges) {
        if (edge.from < 1 || edge.to < 1 || edge.from > points || edge.to > points) {
            // An empty path keeps layout.edges matching `edges` index for index.
            layout.edges.emplace_back();
            continue;
        }
        layout.edges.push_back(straightEdge(layout.points[std::size_t(edge.from - 1)],
                                            layout.points[std::size_t(edge.to - 1)], true));
        layout.edges.back().labelShown = labelled;
    }
    return layout;
}

} // namespace grafok
