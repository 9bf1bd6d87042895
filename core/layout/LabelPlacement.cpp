#include "LabelPlacement.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <map>
#include <utility>

namespace grafok {

namespace {

// The gap between an edge and its length's box, and around every box.
constexpr double kGap = 2;
constexpr double kPad = 1;
// Beyond this many edges a drawing is big: fewer places are tried.
constexpr std::size_t kBigDrawing = 2000;
constexpr std::size_t kAlongBig = 7;
// Each cubic piece is followed as this many straight steps.
constexpr int kSteps = 8;
// Where along its edge a box is tried, the middle first.
constexpr double kAlong[] = {0.5, 0.45, 0.55, 0.4, 0.6, 0.35, 0.65, 0.3, 0.7, 0.25, 0.75, 0.2, 0.8, 0.15, 0.85, 0.1, 0.9};

struct Box
{
    double x0, y0, x1, y1;

    Box grown(double by) const { return {x0 - by, y0 - by, x1 + by, y1 + by}; }
    bool meets(const Box &o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

struct Segment
{
    LayoutPoint a, b;
    int edge;
};

// Whether the segment crosses the box (Liang–Barsky clipping).
bool crosses(const Segment &s, const Box &box)
{
    double t0 = 0, t1 = 1;
    const double dx = s.b.x - s.a.x, dy = s.b.y - s.a.y;
    const double p[] = {-dx, dx, -dy, dy};
    const double q[] = {s.a.x - box.x0, box.x1 - s.a.x, s.a.y - box.y0, box.y1 - s.a.y};
    for (int k = 0; k < 4; ++k) {
        if (p[k] == 0) {
            if (q[k] < 0)
                return false;
            continue;
        }
        const double t = q[k] / p[k];
        if (p[k] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return false;
    }
    return true;
}

bool meetsCircle(const Box &box, const PointPlace &point)
{
    const double x = std::clamp(point.centre.x, box.x0, box.x1);
    const double y = std::clamp(point.centre.y, box.y0, box.y1);
    const double r = std::max(point.width, point.height) / 2 + kPad;
    return std::hypot(point.centre.x - x, point.centre.y - y) < r;
}

// Buckets of a square grid over the drawing: what lies near a box.
class Buckets
{
public:
    Buckets(const Box &area, double cell, std::size_t maxCells)
        : m_area(area)
    {
        const double w = std::max(area.x1 - area.x0, 1.0), h = std::max(area.y1 - area.y0, 1.0);
        while ((w / cell + 1) * (h / cell + 1) > double(maxCells))
            cell *= 1.5;
        m_cell = cell;
        m_cols = int(w / cell) + 1;
        m_rows = int(h / cell) + 1;
        m_items.resize(std::size_t(m_cols) * std::size_t(m_rows));
    }

    void insert(const Box &box, int item)
    {
        forCells(box, [&](std::vector<int> &bucket) { bucket.push_back(item); });
    }

    // Calls `visit` for the items in the box's buckets until it says stop.
    template <typename Visit>
    bool any(const Box &box, Visit visit)
    {
        bool found = false;
        forCells(box, [&](std::vector<int> &bucket) {
            for (std::size_t k = 0; k < bucket.size() && !found; ++k)
                found = visit(bucket[k]);
        });
        return found;
    }

private:
    int column(double x) const { return std::clamp(int((x - m_area.x0) / m_cell), 0, m_cols - 1); }
    int row(double y) const { return std::clamp(int((y - m_area.y0) / m_cell), 0, m_rows - 1); }

    template <typename Each>
    void forCells(const Box &box, Each each)
    {
        for (int r = row(box.y0), rEnd = row(box.y1); r <= rEnd; ++r)
            for (int c = column(box.x0), cEnd = column(box.x1); c <= cEnd; ++c)
                each(m_items[std::size_t(r) * std::size_t(m_cols) + std::size_t(c)]);
    }

    Box m_area;
    double m_cell = 1;
    int m_cols = 1;
    int m_rows = 1;
    std::vector<std::vector<int>> m_items;
};

Box boundsOf(const Segment &s)
{
    return {std::min(s.a.x, s.b.x), std::min(s.a.y, s.b.y), std::max(s.a.x, s.b.x), std::max(s.a.y, s.b.y)};
}

// The edge's curve followed as straight steps.
std::vector<LayoutPoint> polyline(const EdgePath &edge)
{
    std::vector<LayoutPoint> line;
    if (edge.curve.empty())
        return line;
    line.push_back(edge.curve.front());
    for (std::size_t p = 1; p + 2 < edge.curve.size(); p += 3) {
        const LayoutPoint &a = edge.curve[p - 1], &b = edge.curve[p], &c = edge.curve[p + 1], &d = edge.curve[p + 2];
        for (int s = 1; s <= kSteps; ++s) {
            const double t = double(s) / kSteps, u = 1 - t;
            const double wa = u * u * u, wb = 3 * u * u * t, wc = 3 * u * t * t, wd = t * t * t;
            line.push_back({wa * a.x + wb * b.x + wc * c.x + wd * d.x, wa * a.y + wb * b.y + wc * c.y + wd * d.y});
        }
    }
    return line;
}

struct Along
{
    LayoutPoint at;
    double dx = 1, dy = 0; // the unit direction there
};

Along pointAlong(const std::vector<LayoutPoint> &line, double fraction)
{
    double total = 0;
    for (std::size_t k = 1; k < line.size(); ++k)
        total += std::hypot(line[k].x - line[k - 1].x, line[k].y - line[k - 1].y);
    double left = total * fraction;
    for (std::size_t k = 1; k < line.size(); ++k) {
        const double dx = line[k].x - line[k - 1].x, dy = line[k].y - line[k - 1].y;
        const double step = std::hypot(dx, dy);
        if (step <= 0)
            continue;
        if (left <= step || k + 1 == line.size()) {
            const double t = std::min(left / step, 1.0);
            return {{line[k - 1].x + dx * t, line[k - 1].y + dy * t}, dx / step, dy / step};
        }
        left -= step;
    }
    return {line.empty() ? LayoutPoint{} : line.front(), 1, 0};
}

void shift(GraphLayout &layout, double dx, double dy)
{
    const auto move = [dx, dy](LayoutPoint &p) {
        p.x += dx;
        p.y += dy;
    };
    for (PointPlace &point : layout.points)
        move(point.centre);
    for (EdgePath &edge : layout.edges) {
        for (LayoutPoint &p : edge.curve)
            move(p);
        move(edge.arrowTip);
        move(edge.label);
    }
}

// The drawing's size takes in the boxes, which may stand out of it.
void growToHold(GraphLayout &layout, const std::vector<LayoutSize> &sizes)
{
    double x0 = 0, y0 = 0, x1 = layout.width, y1 = layout.height;
    for (std::size_t k = 0; k < layout.edges.size(); ++k) {
        const EdgePath &edge = layout.edges[k];
        if (!edge.labelShown)
            continue;
        x0 = std::min(x0, edge.label.x - sizes[k].width / 2);
        x1 = std::max(x1, edge.label.x + sizes[k].width / 2);
        y0 = std::min(y0, edge.label.y - sizes[k].height / 2);
        y1 = std::max(y1, edge.label.y + sizes[k].height / 2);
    }
    shift(layout, -x0, -y0);
    layout.width = x1 - x0;
    layout.height = y1 - y0;
}

// The two sides of an edge where its length is tried.  The other side
// belongs to the edge back, when there is one: the side away from it, or
// where both run together, the left of each.  A loop's length goes outside
// it first.
struct Sides
{
    bool loop = false;
    LayoutPoint home;    // a loop's point
    bool oneSide = false; // an edge back takes the other side
    LayoutPoint away;    // the middle of the edge back
    LayoutPoint middle;  // the middle of the edge itself
};

// The centre of a box of w × h tried at `fraction` along `line`, `further`
// beyond the gap from it, on the first (side 0) or the second side.
LayoutPoint boxCentre(const std::vector<LayoutPoint> &line, const Sides &sides, double fraction, int side,
                      double further, double w, double h)
{
    const Along along = pointAlong(line, fraction);
    // Left of the direction, as the picture shows it (y down).
    double nx = along.dy, ny = -along.dx;
    const double apart = std::hypot(sides.away.x - sides.middle.x, sides.away.y - sides.middle.y);
    if ((sides.loop && nx * (along.at.x - sides.home.x) + ny * (along.at.y - sides.home.y) < 0)
        || (sides.oneSide && apart > 1
            && nx * (sides.away.x - sides.middle.x) + ny * (sides.away.y - sides.middle.y) > 0)) {
        nx = -nx;
        ny = -ny;
    }
    if (side == 1) {
        nx = -nx;
        ny = -ny;
    }
    const double out = kGap + further + std::abs(nx) * w / 2 + std::abs(ny) * h / 2;
    return {along.at.x + nx * out, along.at.y + ny * out};
}

// How a length fared.
enum class Placed { Near, Clear, LeftOut };

// What a length's box must keep clear of: the edges' lines and heads, the
// points, and the boxes placed before it, each kept in buckets.
class LabelPlacer
{
public:
    LabelPlacer(GraphLayout &layout, const std::vector<LayoutEdge> &edges, const std::vector<LayoutSize> &sizes)
        : m_layout(layout)
        , m_edges(edges)
        , m_sizes(sizes)
        , m_big(layout.edges.size() > kBigDrawing)
        , m_tallest(tallestOf(sizes))
        , m_area(areaFor(layout, m_tallest, widestOf(sizes)))
        , m_cells(std::max<std::size_t>(1 << 16, layout.edges.size() * 8))
        , m_segmentsNear(m_area, 2 * m_tallest, m_cells)
        , m_pointsNear(m_area, 2 * m_tallest, m_cells)
        , m_boxesNear(m_area, 2 * m_tallest, m_cells)
    {
        addLines();
        for (std::size_t i = 0; i < layout.points.size(); ++i) {
            const PointPlace &p = layout.points[i];
            m_pointsNear.insert({p.centre.x - p.width / 2, p.centre.y - p.height / 2, p.centre.x + p.width / 2,
                                 p.centre.y + p.height / 2},
                                int(i));
        }
        for (std::size_t k = 0; k < edges.size(); ++k)
            m_firstOf.emplace(std::make_pair(edges[k].from, edges[k].to), k);
    }

    // Nearer its own edge than any other if there is room, else at least
    // clear of every other line.  A big drawing tries the places near the
    // edge's middle only: one that finds none is lost in the lines.
    Placed place(std::size_t k)
    {
        const double w = m_sizes[k].width, h = m_sizes[k].height;
        if (m_lines[k].size() < 2 || w <= 0 || h <= 0)
            return Placed::LeftOut;
        const Sides sides = sidesOf(k);
        const double furthest = m_big ? h : 6 * h;
        for (const bool nearest : {true, false}) {
            for (const double further : {0.0, 0.5 * h, h, 1.5 * h, 2 * h, 3 * h, 4 * h, 6 * h}) {
                if (further > furthest)
                    break;
                for (int side = 0; side < (sides.oneSide ? 1 : 2); ++side) {
                    for (std::size_t f = 0; f < (m_big ? kAlongBig : std::size(kAlong)); ++f) {
                        const LayoutPoint centre = boxCentre(m_lines[k], sides, kAlong[f], side, further, w, h);
                        const Box box{centre.x - w / 2, centre.y - h / 2, centre.x + w / 2, centre.y + h / 2};
                        if (fits(box, int(k), nearest ? std::max(kGap + further, ownDistance(box, k)) : 0.0)) {
                            keep(k, centre, box);
                            return nearest ? Placed::Near : Placed::Clear;
                        }
                    }
                }
            }
        }
        return Placed::LeftOut;
    }

private:
    static double tallestOf(const std::vector<LayoutSize> &sizes)
    {
        double tallest = 1;
        for (const LayoutSize &size : sizes)
            tallest = std::max(tallest, size.height);
        return tallest;
    }

    static double widestOf(const std::vector<LayoutSize> &sizes)
    {
        double widest = 1;
        for (const LayoutSize &size : sizes)
            widest = std::max(widest, size.width);
        return widest;
    }

    // The drawing and as far around it as a box may stand.
    static Box areaFor(const GraphLayout &layout, double tallest, double widest)
    {
        const double reach = 4 * tallest + widest;
        return {-reach, -reach, layout.width + reach, layout.height + reach};
    }

    // Each edge's line and its head as drawn: a triangle as wide as 0.8 of
    // its length.
    void addLines()
    {
        m_lines.resize(m_layout.edges.size());
        for (std::size_t k = 0; k < m_layout.edges.size(); ++k) {
            m_lines[k] = polyline(m_layout.edges[k]);
            for (std::size_t p = 1; p < m_lines[k].size(); ++p)
                m_segments.push_back({m_lines[k][p - 1], m_lines[k][p], int(k)});
            if (m_layout.edges[k].arrow && !m_lines[k].empty()) {
                const LayoutPoint base = m_lines[k].back(), tip = m_layout.edges[k].arrowTip;
                const LayoutPoint across{-(tip.y - base.y) * 0.4, (tip.x - base.x) * 0.4};
                const LayoutPoint left{base.x + across.x, base.y + across.y};
                const LayoutPoint right{base.x - across.x, base.y - across.y};
                for (const auto &[a, b] : {std::pair{tip, left}, std::pair{left, right}, std::pair{right, tip}})
                    m_segments.push_back({a, b, int(k)});
            }
        }
        for (std::size_t s = 0; s < m_segments.size(); ++s)
            m_segmentsNear.insert(boundsOf(m_segments[s]), int(s));
    }

    Sides sidesOf(std::size_t k) const
    {
        const LayoutEdge &edge = m_edges[k];
        Sides sides;
        sides.loop = edge.from == edge.to;
        const auto back = sides.loop ? m_firstOf.end() : m_firstOf.find({edge.to, edge.from});
        sides.oneSide = back != m_firstOf.end();
        if (sides.oneSide)
            sides.away = pointAlong(m_lines[back->second], 0.5).at;
        if (sides.loop && edge.from >= 1 && std::size_t(edge.from) <= m_layout.points.size())
            sides.home = m_layout.points[std::size_t(edge.from - 1)].centre;
        sides.middle = pointAlong(m_lines[k], 0.5).at;
        return sides;
    }

    // Clear of the boxes placed and of the points; every other edge keeps
    // farther from the box than `own`, its own edge's distance.
    bool fits(const Box &box, int edge, double own)
    {
        const Box padded = box.grown(kPad);
        if (m_boxesNear.any(padded, [&](int b) { return m_placed[std::size_t(b)].meets(padded); }))
            return false;
        if (m_pointsNear.any(padded, [&](int i) { return meetsCircle(box, m_layout.points[std::size_t(i)]); }))
            return false;
        const Box clear = box.grown(own + kPad);
        return !m_segmentsNear.any(clear, [&](int s) {
            const Segment &segment = m_segments[std::size_t(s)];
            return segment.edge != edge && crosses(segment, clear);
        });
    }

    // How near the edge's own line comes to the box.
    double ownDistance(const Box &box, std::size_t k) const
    {
        double nearest = 1e300;
        for (const LayoutPoint &p : m_lines[k]) {
            const double dx = std::max({box.x0 - p.x, 0.0, p.x - box.x1});
            const double dy = std::max({box.y0 - p.y, 0.0, p.y - box.y1});
            nearest = std::min(nearest, std::hypot(dx, dy));
        }
        return nearest;
    }

    void keep(std::size_t k, LayoutPoint centre, const Box &box)
    {
        m_layout.edges[k].label = centre;
        m_layout.edges[k].labelShown = true;
        m_boxesNear.insert(box, int(m_placed.size()));
        m_placed.push_back(box);
    }

    GraphLayout &m_layout;
    const std::vector<LayoutEdge> &m_edges;
    const std::vector<LayoutSize> &m_sizes;
    const bool m_big;
    const double m_tallest;
    const Box m_area;
    const std::size_t m_cells;
    Buckets m_segmentsNear;
    Buckets m_pointsNear;
    Buckets m_boxesNear;
    std::vector<Segment> m_segments;
    std::vector<std::vector<LayoutPoint>> m_lines;
    std::map<std::pair<std::int32_t, std::int32_t>, std::size_t> m_firstOf; // the first edge of each pair of ends
    std::vector<Box> m_placed;
};

} // namespace

// What a point's label keeps clear of, in buckets: the lines (with their
// heads), the points and the lengths' boxes.
struct PointLabelPlacer::Space
{
    Space(const GraphLayout &layout, const std::vector<LayoutSize> &lengths, double margin)
        : layout(layout)
        , border{-margin, -margin, layout.width + margin, layout.height + margin}
        , cells(std::max<std::size_t>(1 << 12, layout.edges.size() * 4))
        , segmentsNear(border.grown(40), 24, cells)
        , pointsNear(border.grown(40), 24, cells)
        , fixedNear(border.grown(40), 24, cells)
    {
        for (std::size_t k = 0; k < layout.edges.size(); ++k) {
            const std::vector<LayoutPoint> line = polyline(layout.edges[k]);
            for (std::size_t p = 1; p < line.size(); ++p)
                segments.push_back({line[p - 1], line[p], int(k)});
            const EdgePath &edge = layout.edges[k];
            if (edge.arrow && !line.empty()) {
                const LayoutPoint base = line.back(), tip = edge.arrowTip;
                const LayoutPoint across{-(tip.y - base.y) * 0.4, (tip.x - base.x) * 0.4};
                const LayoutPoint left{base.x + across.x, base.y + across.y};
                const LayoutPoint right{base.x - across.x, base.y - across.y};
                for (const auto &[a, b] : {std::pair{tip, left}, std::pair{left, right}, std::pair{right, tip}})
                    segments.push_back({a, b, int(k)});
            }
            if (edge.labelShown && k < lengths.size()) {
                const double w = lengths[k].width / 2, h = lengths[k].height / 2;
                fixedNear.insert({edge.label.x - w, edge.label.y - h, edge.label.x + w, edge.label.y + h},
                                 int(fixed.size()));
                fixed.push_back({edge.label.x - w, edge.label.y - h, edge.label.x + w, edge.label.y + h});
            }
        }
        for (std::size_t s = 0; s < segments.size(); ++s)
            segmentsNear.insert(boundsOf(segments[s]), int(s));
        for (std::size_t i = 0; i < layout.points.size(); ++i) {
            const PointPlace &p = layout.points[i];
            pointsNear.insert({p.centre.x - p.width / 2, p.centre.y - p.height / 2, p.centre.x + p.width / 2,
                               p.centre.y + p.height / 2},
                              int(i));
        }
    }

    bool inside(const Box &box) const
    {
        return box.x0 >= border.x0 && box.y0 >= border.y0 && box.x1 <= border.x1 && box.y1 <= border.y1;
    }

    bool clear(const Box &box, const std::vector<Box> &placed, Buckets &placedNear)
    {
        const Box padded = box.grown(kPad);
        if (!inside(box))
            return false;
        if (placedNear.any(padded, [&](int b) { return placed[std::size_t(b)].meets(padded); }))
            return false;
        if (fixedNear.any(padded, [&](int b) { return fixed[std::size_t(b)].meets(padded); }))
            return false;
        if (pointsNear.any(padded, [&](int i) { return meetsCircle(box, layout.points[std::size_t(i)]); }))
            return false;
        return !segmentsNear.any(padded, [&](int s) { return crosses(segments[std::size_t(s)], padded); });
    }

    // The box of w × h beside the point's circle in the direction (dx, dy),
    // `further` beyond the gap, pulled inside the border.
    Box beside(const PointPlace &point, double dx, double dy, double further, double w, double h) const
    {
        const double r = std::max(point.width, point.height) / 2 + kGap + further;
        const double length = std::hypot(dx, dy);
        double x = point.centre.x + dx / length * r + (dx > 0 ? w / 2 : dx < 0 ? -w / 2 : 0);
        double y = point.centre.y + dy / length * r + (dy > 0 ? h / 2 : dy < 0 ? -h / 2 : 0);
        x = std::clamp(x, border.x0 + w / 2, std::max(border.x0 + w / 2, border.x1 - w / 2));
        y = std::clamp(y, border.y0 + h / 2, std::max(border.y0 + h / 2, border.y1 - h / 2));
        return {x - w / 2, y - h / 2, x + w / 2, y + h / 2};
    }

    const GraphLayout &layout;
    const Box border;
    const std::size_t cells;
    Buckets segmentsNear;
    Buckets pointsNear;
    Buckets fixedNear;
    std::vector<Segment> segments;
    std::vector<Box> fixed;
};

PointLabelPlacer::PointLabelPlacer(const GraphLayout &layout, const std::vector<LayoutSize> &lengths, double margin)
    : m_space(std::make_unique<Space>(layout, lengths, margin))
{
}

PointLabelPlacer::~PointLabelPlacer() = default;

std::vector<LayoutPoint> PointLabelPlacer::place(const std::vector<LayoutSize> &sizes)
{
    // Above right first, where a reader looks for it, then round the point.
    static constexpr double kDirections[][2] = {{1, -1}, {-1, -1}, {1, 1}, {-1, 1}, {1, 0}, {0, -1}, {-1, 0}, {0, 1}};
    const std::vector<PointPlace> &points = m_space->layout.points;
    std::vector<LayoutPoint> centres(points.size());
    std::vector<Box> placed;
    Buckets placedNear(m_space->border.grown(40), 24, m_space->cells);
    for (std::size_t i = 0; i < points.size() && i < sizes.size(); ++i) {
        const double w = sizes[i].width, h = sizes[i].height;
        if (w <= 0 || h <= 0)
            continue;
        Box chosen = m_space->beside(points[i], 1, -1, 0, w, h);
        bool found = false;
        for (const double further : {0.0, 0.5 * h, h, 2 * h}) {
            for (const auto &direction : kDirections) {
                const Box box = m_space->beside(points[i], direction[0], direction[1], further, w, h);
                if (m_space->clear(box, placed, placedNear)) {
                    chosen = box;
                    found = true;
                    break;
                }
            }
            if (found)
                break;
        }
        placedNear.insert(chosen, int(placed.size()));
        placed.push_back(chosen);
        centres[i] = {(chosen.x0 + chosen.x1) / 2, (chosen.y0 + chosen.y1) / 2};
    }
    return centres;
}

std::size_t placeLabels(GraphLayout &layout, const std::vector<LayoutEdge> &edges, const std::vector<LayoutSize> &sizes)
{
    layout.labelsLeftOut = 0;
    if (sizes.size() != layout.edges.size() || edges.size() != layout.edges.size() || sizes.empty())
        return 0;
    LabelPlacer placer(layout, edges, sizes);
    std::size_t astray = 0;
    for (std::size_t k = 0; k < layout.edges.size(); ++k) {
        switch (placer.place(k)) {
        case Placed::Near:
            break;
        case Placed::Clear:
            ++astray;
            break;
        case Placed::LeftOut:
            ++layout.labelsLeftOut;
            break;
        }
    }
    growToHold(layout, sizes);
    return astray;
}

} // namespace grafok
