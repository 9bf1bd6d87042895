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

} // namespace

std::size_t placeLabels(GraphLayout &layout, const std::vector<LayoutEdge> &edges, const std::vector<LayoutSize> &sizes)
{
    layout.labelsLeftOut = 0;
    if (sizes.size() != layout.edges.size() || edges.size() != layout.edges.size() || sizes.empty())
        return 0;
    std::size_t astray = 0;
    double tallest = 1, widest = 1;
    for (const LayoutSize &size : sizes) {
        tallest = std::max(tallest, size.height);
        widest = std::max(widest, size.width);
    }
    const double reach = 4 * tallest + widest;
    const Box area{-reach, -reach, layout.width + reach, layout.height + reach};
    const std::size_t cells = std::max<std::size_t>(1 << 16, layout.edges.size() * 8);
    Buckets segmentsNear(area, 2 * tallest, cells), pointsNear(area, 2 * tallest, cells),
        boxesNear(area, 2 * tallest, cells);

    std::vector<Segment> segments;
    std::vector<std::vector<LayoutPoint>> lines(layout.edges.size());
    for (std::size_t k = 0; k < layout.edges.size(); ++k) {
        lines[k] = polyline(layout.edges[k]);
        for (std::size_t p = 1; p < lines[k].size(); ++p)
            segments.push_back({lines[k][p - 1], lines[k][p], int(k)});
        if (layout.edges[k].arrow && !lines[k].empty()) {
            // The head as drawn: a triangle as wide as 0.8 of its length.
            const LayoutPoint base = lines[k].back(), tip = layout.edges[k].arrowTip;
            const LayoutPoint across{-(tip.y - base.y) * 0.4, (tip.x - base.x) * 0.4};
            const LayoutPoint left{base.x + across.x, base.y + across.y}, right{base.x - across.x, base.y - across.y};
            for (const auto &[a, b] : {std::pair{tip, left}, std::pair{left, right}, std::pair{right, tip}})
                segments.push_back({a, b, int(k)});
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
    std::map<std::pair<std::int32_t, std::int32_t>, std::size_t> firstOf;
    for (std::size_t k = 0; k < edges.size(); ++k)
        firstOf.emplace(std::make_pair(edges[k].from, edges[k].to), k);

    const bool big = layout.edges.size() > kBigDrawing;
    std::vector<Box> placed;
    const auto fits = [&](const Box &box, int edge, double own) {
        const Box padded = box.grown(kPad);
        if (boxesNear.any(padded, [&](int b) { return placed[std::size_t(b)].meets(padded); }))
            return false;
        if (pointsNear.any(padded, [&](int i) { return meetsCircle(box, layout.points[std::size_t(i)]); }))
            return false;
        // Every other edge keeps farther from the box than its own.
        const Box clear = box.grown(own + kPad);
        return !segmentsNear.any(clear, [&](int s) {
            const Segment &segment = segments[std::size_t(s)];
            return segment.edge != edge && crosses(segment, clear);
        });
    };
    // How near the edge's own line comes to the box.
    const auto ownDistance = [&](const Box &box, std::size_t k) {
        double nearest = 1e300;
        for (const LayoutPoint &p : lines[k]) {
            const double dx = std::max({box.x0 - p.x, 0.0, p.x - box.x1});
            const double dy = std::max({box.y0 - p.y, 0.0, p.y - box.y1});
            nearest = std::min(nearest, std::hypot(dx, dy));
        }
        return nearest;
    };

    for (std::size_t k = 0; k < layout.edges.size(); ++k) {
        EdgePath &path = layout.edges[k];
        const LayoutEdge &edge = edges[k];
        const double w = sizes[k].width, h = sizes[k].height;
        if (lines[k].size() < 2 || w <= 0 || h <= 0) {
            ++layout.labelsLeftOut;
            continue;
        }
        const bool loop = edge.from == edge.to;
        // The other side belongs to the edge back, when there is one: the
        // side away from it, or where both run together, the left of each.
        const auto back = loop ? firstOf.end() : firstOf.find({edge.to, edge.from});
        const bool oneSide = back != firstOf.end();
        const LayoutPoint away = oneSide ? pointAlong(lines[back->second], 0.5).at : LayoutPoint{};
        const LayoutPoint home = loop && edge.from >= 1 && std::size_t(edge.from) <= layout.points.size()
            ? layout.points[std::size_t(edge.from - 1)].centre
            : LayoutPoint{};
        bool done = false;
        // Nearer its own edge than any other if there is room, else at least
        // clear of every other line.  A big drawing tries the places near
        // the edge's middle only: one that finds none is lost in the lines.
        const double furthest = big ? h : 6 * h;
        for (const bool nearest : {true, false})
        for (const double further : {0.0, 0.5 * h, h, 1.5 * h, 2 * h, 3 * h, 4 * h, 6 * h}) {
            if (done || further > furthest)
                break;
            for (int side = 0; side < (oneSide ? 1 : 2) && !done; ++side) {
                for (std::size_t f = 0; f < (big ? kAlongBig : std::size(kAlong)); ++f) {
                    const double fraction = kAlong[f];
                    const Along along = pointAlong(lines[k], fraction);
                    // Left of the direction, as the picture shows it (y down).
                    double nx = along.dy, ny = -along.dx;
                    const LayoutPoint middle = pointAlong(lines[k], 0.5).at;
                    const double apart = std::hypot(away.x - middle.x, away.y - middle.y);
                    // A loop's length goes outside it first.
                    if ((loop && nx * (along.at.x - home.x) + ny * (along.at.y - home.y) < 0)
                        || (oneSide && apart > 1 && nx * (away.x - middle.x) + ny * (away.y - middle.y) > 0)) {
                        nx = -nx;
                        ny = -ny;
                    }
                    if (side == 1) {
                        nx = -nx;
                        ny = -ny;
                    }
                    const double out = kGap + further + std::abs(nx) * w / 2 + std::abs(ny) * h / 2;
                    const LayoutPoint centre{along.at.x + nx * out, along.at.y + ny * out};
                    const Box box{centre.x - w / 2, centre.y - h / 2, centre.x + w / 2, centre.y + h / 2};
                    if (fits(box, int(k), nearest ? std::max(kGap + further, ownDistance(box, k)) : 0.0)) {
                        path.label = centre;
                        path.labelShown = true;
                        boxesNear.insert(box, int(placed.size()));
                        placed.push_back(box);
                        astray += nearest ? 0 : 1;
                        done = true;
                        break;
                    }
                }
            }
        }
        if (!done)
            ++layout.labelsLeftOut;
    }
    growToHold(layout, sizes);
    return astray;
}

} // namespace grafok
