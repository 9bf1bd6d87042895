#include "GraphLayout.h"

#include "LabelPlacement.h"

#include <graphviz/gvc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <stdexcept>

namespace grafok {

namespace {

// `dot` with its crossing minimisation grows far faster than the graph;
// `neato` still places a few hundred points in a fraction of a second,
// `sfdp`'s levels of coarser graphs the rest.
constexpr std::int32_t kLayeredPoints = 100;
constexpr std::int64_t kLayeredEdges = 250;
constexpr std::int32_t kSpringPoints = 400;
constexpr std::int64_t kSpringEdges = 1600;
constexpr std::int32_t kMarginedPoints = 2000;
// Graphviz packs every component apart, at a cost that grows with the
// square of their number: 2,000 points without edges took 19 s.  Beyond
// this many, the points without edges stand in rows of their own.
constexpr std::int32_t kLoosePoints = 100;

// One context for the process, never freed: Graphviz's plugins keep
// pointers into it in statics of their own (the text layout keeps the last
// font's name, which lives in the context), and a second context would
// compare with what the first one freed.
GVC_t *context()
{
    static GVC_t *const gvc = gvContext();
    return gvc;
}

struct GraphCloser
{
    void operator()(Agraph_t *graph) const { agclose(graph); }
};

// Graphviz takes names and values as char *, but copies them.
char *arg(const char *text)
{
    return const_cast<char *>(text);
}

std::string inches(double points)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", points / 72);
    return text;
}

void setGraph(Agraph_t *g, const char *name, const std::string &value)
{
    agattr(g, AGRAPH, arg(name), arg(value.c_str()));
}

// Room between the points for the lengths' boxes placed afterwards, times
// `spread` when a first try left some length without a place of its own.
void setSpacing(Agraph_t *g, LayoutEngine engine, const LayoutRequest &request, double spread)
{
    double labelWidth = 0;
    double labelHeight = 0;
    for (const LayoutSize &size : request.labels) {
        labelWidth = std::max(labelWidth, size.width);
        labelHeight = std::max(labelHeight, size.height);
    }
    // Many edges at a point want longer edges for their lengths.
    const double crowding = request.labels.empty() || request.points == 0
        ? 1.0
        : std::clamp(std::sqrt(double(request.edges.size()) / request.points), 1.0, 3.0);
    switch (engine) {
    case LayoutEngine::Layered:
        setGraph(g, "ranksep", inches(std::max(36.0, 3 * labelHeight + 12)));
        setGraph(g, "nodesep", inches(std::max(18.0, 1.5 * labelWidth + 24) * spread));
        break;
    case LayoutEngine::Spring:
        setGraph(g, "start", "1");
        // Edges as long as asked, and the points that still overlap moved
        // apart without the drawing scaled or shrunk (Graphviz would shrink
        // it back until the lengths no longer fit).
        agattr(g, AGEDGE, arg("len"), arg(inches(std::max(72.0, 2 * labelWidth + 36) * crowding * spread).c_str()));
        setGraph(g, "overlap", "prism");
        setGraph(g, "overlap_scaling", "0");
        setGraph(g, "overlap_shrink", "false");
        setGraph(g, "sep", "+4");
        break;
    case LayoutEngine::Large:
        setGraph(g, "start", "1");
        if (!request.labels.empty())
            setGraph(g, "K", inches(std::max(22.0, labelWidth + 24) * spread));
        // sfdp packs a big graph tightly; the points' margins, kept apart as
        // its overlaps are removed, leave the lengths room.  Beyond a few
        // thousand points that costs more than the layout itself, for
        // lengths that mostly find no room among so many lines anyway: there
        // the points are only kept from overlapping.
        setGraph(g, "overlap", "prism");
        if (!request.labels.empty() && request.points <= kMarginedPoints)
            setGraph(g, "sep", "+" + std::to_string(int(std::ceil(0.6 * std::min(labelWidth, 60.0) + 8))));
        else
            setGraph(g, "sep", "+4");
        break;
    case LayoutEngine::Circular:
        setGraph(g, "mindist", inches(std::max(72.0, 2 * labelWidth + 36) * crowding * spread));
        break;
    case LayoutEngine::Automatic:
        break;
    }
}

// Whether the request redraws a picture shown so far, after an edit that
// left most of its points.
bool editOfShown(const LayoutRequest &request)
{
    if (request.previous.size() != std::size_t(std::max(request.points, 0)) || request.previous.empty())
        return false;
    const auto known = std::count_if(request.previous.begin(), request.previous.end(),
                                     [](const LayoutPoint &p) { return !std::isnan(p.x); });
    return std::size_t(known) * 10 >= request.previous.size() * 9;
}

// Whether the user chose some point's place (the request checked that
// each pinned point has one).
bool pinsAny(const LayoutRequest &request)
{
    return request.pinned.size() == std::size_t(std::max(request.points, 0))
        && request.previous.size() == request.pinned.size()
        && std::find(request.pinned.begin(), request.pinned.end(), 1) != request.pinned.end();
}

// The picture moved as a whole so that the first pinned point stands where
// it was pinned (Graphviz, and the lengths' placing, move the drawing to
// the origin); the size grows to hold what moved past it.
void putBackPinned(const LayoutRequest &request, GraphLayout &layout)
{
    const auto first = std::find(request.pinned.begin(), request.pinned.end(), 1) - request.pinned.begin();
    const LayoutPoint wanted = request.previous[std::size_t(first)];
    const LayoutPoint got = layout.points[std::size_t(first)].centre;
    const double dx = wanted.x - got.x, dy = wanted.y - got.y;
    const auto move = [dx, dy](LayoutPoint &p) {
        p.x += dx;
        p.y += dy;
    };
    for (PointPlace &place : layout.points)
        move(place.centre);
    for (EdgePath &edge : layout.edges) {
        for (LayoutPoint &p : edge.curve)
            move(p);
        move(edge.arrowTip);
        move(edge.label);
    }
    layout.width = std::max(layout.width, layout.width + dx);
    layout.height = std::max(layout.height, layout.height + dy);
}

// The former places, and for points new since then a place beside a
// neighbour that has one (else a row beneath the drawing); none when too
// few points are known for the picture to be the same one.
std::vector<LayoutPoint> keptPlaces(const LayoutRequest &request)
{
    if (request.previous.size() != std::size_t(std::max(request.points, 0)))
        return {};
    if (!editOfShown(request) && !pinsAny(request) && !(request.keepPrevious && !request.previous.empty()))
        return {};
    std::vector<LayoutPoint> places = request.previous;
    std::size_t known = 0;
    double bottom = 0, left = 0;
    for (const LayoutPoint &p : places) {
        if (std::isnan(p.x))
            continue;
        if (known == 0 || p.y > bottom)
            bottom = p.y;
        if (known == 0 || p.x < left)
            left = p.x;
        ++known;
    }
    double step = 36;
    for (double d : request.diameters)
        step = std::max(step, 2 * d);
    if (known == 0) {
        // No place known at all: a row from the origin.
        left = bottom = -2 * step;
    }
    std::size_t placed = 0;
    for (std::size_t i = 0; i < places.size(); ++i) {
        if (!std::isnan(places[i].x))
            continue;
        for (const LayoutEdge &edge : request.edges) {
            const std::int32_t other = edge.from == std::int32_t(i + 1) ? edge.to
                : edge.to == std::int32_t(i + 1)                          ? edge.from
                                                                          : 0;
            if (other >= 1 && std::size_t(other) <= places.size() && !std::isnan(places[std::size_t(other - 1)].x)) {
                const double turn = double(i) * 2.399963; // the golden angle: no two alike
                places[i] = {places[std::size_t(other - 1)].x + step * std::cos(turn),
                             places[std::size_t(other - 1)].y + step * std::sin(turn)};
                break;
            }
        }
        if (std::isnan(places[i].x))
            places[i] = {left + step * double(placed++), bottom + 2 * step};
    }
    return places;
}

// The farthest a place may lie from the origin, in points: some
// kilometres, more than any picture shows, well within what Graphviz and
// a TikZ coordinate take.
constexpr double kFarthestPlace = 1e7;

bool placeable(const LayoutPoint &p)
{
    return std::abs(p.x) <= kFarthestPlace && std::abs(p.y) <= kFarthestPlace;
}

// The least distance between two places not at the same spot (infinite
// for none): a sweep along x, each place compared with those less than
// the least found so far to its right.
double nearestApart(const std::vector<LayoutPoint> &places)
{
    std::vector<LayoutPoint> byX = places;
    std::sort(byX.begin(), byX.end(), [](const LayoutPoint &a, const LayoutPoint &b) { return a.x < b.x; });
    double nearest = INFINITY;
    for (std::size_t i = 0; i < byX.size(); ++i)
        for (std::size_t j = i + 1; j < byX.size() && byX[j].x - byX[i].x < nearest; ++j) {
            const double d = std::hypot(byX[j].x - byX[i].x, byX[j].y - byX[i].y);
            if (d > 0)
                nearest = std::min(nearest, d);
        }
    return nearest;
}

// Places of another drawing (a file's, of its own units) spread out
// evenly until no two of the circles overlap; never drawn closer.  Points
// at the very same spot (a file never laid out) are first set around it.
void spreadApart(std::vector<LayoutPoint> &places, const std::vector<double> &diameters)
{
    double widest = 25;
    for (double d : diameters)
        widest = std::max(widest, d);
    double nearest = nearestApart(places);
    const double unit = std::isfinite(nearest) ? nearest / 2 : 1;
    std::map<std::pair<double, double>, int> seen;
    bool moved = false;
    for (LayoutPoint &p : places) {
        const int before = seen[{p.x, p.y}]++;
        if (before == 0)
            continue;
        // A sunflower's seeds: evenly apart however many share the spot.
        const double turn = double(before) * 2.399963; // the golden angle
        const double away = unit / 2 * std::sqrt(double(before));
        p = {p.x + away * std::cos(turn), p.y + away * std::sin(turn)};
        moved = true;
    }
    if (moved)
        nearest = nearestApart(places);
    const double wanted = widest + 4;
    if (!std::isfinite(nearest) || nearest >= wanted)
        return;
    const double factor = wanted / nearest;
    for (LayoutPoint &p : places)
        p = {p.x * factor, p.y * factor};
}

// How many pieces the edges make of the graph's points.
std::int32_t componentCount(const LayoutRequest &request)
{
    std::vector<std::int32_t> root(std::size_t(std::max(request.points, 0)) + 1);
    for (std::size_t p = 0; p < root.size(); ++p)
        root[p] = std::int32_t(p);
    const auto find = [&root](std::int32_t p) {
        while (root[std::size_t(p)] != p)
            p = root[std::size_t(p)] = root[std::size_t(root[std::size_t(p)])];
        return p;
    };
    std::int32_t count = request.points;
    for (const LayoutEdge &edge : request.edges) {
        const std::int32_t a = find(edge.from), b = find(edge.to);
        if (a != b) {
            root[std::size_t(a)] = b;
            --count;
        }
    }
    return count;
}

// circo keeps the attributes of the last graph it laid out in statics,
// found again by the graph's address alone: a graph opened where a closed
// one stood reads that one's freed attributes and names (a crash in
// libcgraph, or the former graph's spacing).  A graph that lives as long
// as the process, laid out first, makes every graph after it new to circo.
void forgetCircularGraph(GVC_t *gvc)
{
    static Agraph_t *const kept = [] {
        Agraph_t *g = agopen(arg("kept"), Agundirected, nullptr);
        agedge(g, agnode(g, arg("1"), 1), agnode(g, arg("2"), 1), nullptr, 1);
        return g;
    }();
    if (gvLayout(gvc, kept, "circo") == 0)
        gvFreeLayout(gvc, kept);
}

GraphLayout readBack(Agraph_t *g, const std::vector<Agnode_t *> &nodes, const std::vector<Agedge_t *> &edges)
{
    const boxf box = GD_bb(g);
    GraphLayout layout;
    layout.width = box.UR.x - box.LL.x;
    layout.height = box.UR.y - box.LL.y;
    const auto place = [&box](pointf p) { return LayoutPoint{p.x - box.LL.x, box.UR.y - p.y}; };
    layout.points.reserve(nodes.size());
    for (Agnode_t *n : nodes)
        layout.points.push_back({place(ND_coord(n)), ND_width(n) * 72, ND_height(n) * 72});
    layout.edges.reserve(edges.size());
    for (Agedge_t *e : edges) {
        EdgePath path;
        if (const splines *spl = ED_spl(e); spl && spl->size > 0) {
            const bezier &b = spl->list[0];
            path.curve.reserve(std::size_t(b.size));
            for (int k = 0; k < b.size; ++k)
                path.curve.push_back(place(b.list[k]));
            path.arrow = b.eflag != 0;
            path.arrowTip = place(b.ep);
        }
        layout.edges.push_back(std::move(path));
    }
    return layout;
}

} // namespace

LayoutEngine engineFor(std::int32_t points, std::int64_t edges)
{
    if (points <= kLayeredPoints && edges <= kLayeredEdges)
        return LayoutEngine::Layered;
    if (points <= kSpringPoints && edges <= kSpringEdges)
        return LayoutEngine::Spring;
    return LayoutEngine::Large;
}

const char *engineName(LayoutEngine engine)
{
    switch (engine) {
    case LayoutEngine::Spring:
        return "neato";
    case LayoutEngine::Large:
        return "sfdp";
    case LayoutEngine::Circular:
        return "circo";
    case LayoutEngine::Layered:
    case LayoutEngine::Automatic:
        break;
    }
    return "dot";
}

namespace {

// The window a picture is first shown in, and the least scale at which a
// point's circle (25 pt) and its number still read when fitted to it.
constexpr double kWindowWidth = 1000;
constexpr double kWindowHeight = 800;
constexpr double kReadableScale = 0.6;

double fittedScale(const GraphLayout &layout)
{
    if (layout.width <= 0 || layout.height <= 0)
        return 1;
    return std::min({1.0, kWindowWidth / layout.width, kWindowHeight / layout.height});
}

struct Placed
{
    GraphLayout layout;
    std::size_t astray = 0; // lengths nearer another edge than their own
};

Placed layOutOnce(const LayoutRequest &request, LayoutEngine engine, double spread)
{
    GVC_t *const gvc = context();
    const std::unique_ptr<Agraph_t, GraphCloser> g(agopen(arg("g"), Agdirected, nullptr));
    // The points' numbers are drawn by the picture itself: Graphviz only
    // needs the circles' sizes, which fit the numbers as drawn.
    agattr(g.get(), AGNODE, arg("shape"), arg("circle"));
    agattr(g.get(), AGNODE, arg("fixedsize"), arg("true"));
    agattr(g.get(), AGNODE, arg("label"), arg(""));
    Agsym_t *width = agattr(g.get(), AGNODE, arg("width"), arg("0.35"));
    Agsym_t *height = agattr(g.get(), AGNODE, arg("height"), arg("0.35"));
    Agsym_t *pos = agattr(g.get(), AGNODE, arg("pos"), arg(""));
    agattr(g.get(), AGEDGE, arg("arrowsize"), arg("0.7"));
    setSpacing(g.get(), engine, request, spread);
    // Many components go side by side in rows, as the loose points do:
    // packed into each other's gaps they cost seconds for each thousand.
    if (engine != LayoutEngine::Layered && engine != LayoutEngine::Circular && componentCount(request) > kLoosePoints)
        setGraph(g.get(), "packmode", "array");

    const bool pinning = pinsAny(request);
    Agsym_t *pin = pinning ? agattr(g.get(), AGNODE, arg("pin"), arg("false")) : nullptr;
    // sfdp cannot start from former places: after a small change a big
    // drawing keeps its points where they were, new ones beside their
    // neighbours, and Graphviz only draws the edges ("nop").
    std::vector<LayoutPoint> kept;
    if (request.keepPrevious || engine == LayoutEngine::Large)
        kept = keptPlaces(request);
    if (request.keepPrevious) {
        spreadApart(kept, request.diameters);
        // A file's places no picture could show (a point a light year
        // away, or spread out as far): laid out afresh instead.
        if (!std::all_of(kept.begin(), kept.end(), [](const LayoutPoint &p) { return placeable(p); }))
            kept.clear();
    }
    const bool restart = engine == LayoutEngine::Spring && !request.keepPrevious
        && request.previous.size() == std::size_t(std::max(request.points, 0));
    const bool keep = !kept.empty();
    if (keep)
        setGraph(g.get(), "overlap", "true"); // as they were: nothing moves apart
    // The places are given in points: neato would read them in inches, a
    // start 72 times too wide and pinned points that far off their place
    // ("nop" reads points either way).
    if (restart || keep)
        setGraph(g.get(), "inputscale", "72");
    std::vector<Agnode_t *> nodes;
    nodes.reserve(std::size_t(std::max(request.points, 0)));
    for (std::int32_t i = 1; i <= request.points; ++i) {
        Agnode_t *n = agnode(g.get(), arg(std::to_string(i).c_str()), 1);
        if (std::size_t(i) <= request.diameters.size()) {
            const std::string size = inches(request.diameters[std::size_t(i - 1)]);
            agxset(n, width, arg(size.c_str()));
            agxset(n, height, arg(size.c_str()));
        }
        if (restart || keep) {
            const LayoutPoint &at = keep ? kept[std::size_t(i - 1)] : request.previous[std::size_t(i - 1)];
            if (!std::isnan(at.x)) {
                char text[64];
                std::snprintf(text, sizeof text, "%.2f,%.2f", at.x, -at.y);
                agxset(n, pos, text);
                if (pin && request.pinned[std::size_t(i - 1)])
                    agxset(n, pin, arg("true"));
            }
        }
        nodes.push_back(n);
    }
    std::vector<Agedge_t *> edges;
    edges.reserve(request.edges.size());
    for (const LayoutEdge &edge : request.edges) {
        // Without a name every call makes a new edge, so repeated edges
        // are all drawn.
        edges.push_back(agedge(g.get(), nodes[std::size_t(edge.from - 1)], nodes[std::size_t(edge.to - 1)], nullptr, 1));
    }

    if (engine == LayoutEngine::Circular)
        forgetCircularGraph(gvc);
    const int failed = gvLayout(gvc, g.get(), keep ? "nop" : engineName(engine));
    GraphLayout layout;
    if (failed == 0)
        layout = readBack(g.get(), nodes, edges);
    // What the layout bound to the graph goes before the graph does.
    gvFreeLayout(gvc, g.get());
    if (failed != 0)
        throw std::runtime_error(std::string("a(z) „") + engineName(engine) + "” elrendezés hibát jelzett");
    layout.engine = engine;
    const std::size_t astray = placeLabels(layout, request.edges, request.labels);
    if (pinning)
        putBackPinned(request, layout);
    return {std::move(layout), keep ? 0 : astray};
}

GraphLayout layOutLinked(const LayoutRequest &request)
{
    LayoutEngine engine = request.engine == LayoutEngine::Automatic
        ? engineFor(request.points, std::int64_t(request.edges.size()))
        : request.engine;
    // `dot` ranks the graph afresh at every edit, so a small picture being
    // typed into would jump about; the spring engine goes on from the
    // points' places instead.
    if (request.engine == LayoutEngine::Automatic && engine == LayoutEngine::Layered
        && (editOfShown(request) || request.undirected))
        engine = LayoutEngine::Spring;
    // Only the force-directed engines keep points where they were put.
    const bool pinning = pinsAny(request);
    if (pinning && (engine == LayoutEngine::Layered || engine == LayoutEngine::Circular))
        engine = LayoutEngine::Spring;
    // A graph drawn in class is laid out again, further apart, until every
    // length stands nearer its own edge than any other: a dense little graph
    // leaves some no such place at the engine's first spacing.  Where the
    // layered engine still leaves some (many edges into one point of a
    // flat rank), the automatic choice tries the spring and the circle.
    // Such a graph lays out in milliseconds; a big one keeps its first try,
    // and so does an edit of the picture shown, which must not jump.
    const bool small = request.points <= kLayeredPoints && std::int64_t(request.edges.size()) <= kLayeredEdges;
    const auto unplaced = [](const Placed &p) { return p.astray + std::size_t(p.layout.labelsLeftOut); };
    Placed placed = layOutOnce(request, engine, 1.0);
    if (request.keepPrevious)
        return std::move(placed.layout);
    // Layers too wide or too deep to read in a window: the spring's
    // picture, when it reads better.
    const bool automatic = request.engine == LayoutEngine::Automatic;
    if (automatic && engine == LayoutEngine::Layered && fittedScale(placed.layout) < kReadableScale) {
        Placed spring = layOutOnce(request, LayoutEngine::Spring, 1.0);
        if (fittedScale(spring.layout) > fittedScale(placed.layout)) {
            placed = std::move(spring);
            engine = LayoutEngine::Spring;
        }
    }
    if (!small || editOfShown(request) || pinning || unplaced(placed) == 0)
        return std::move(placed.layout);
    std::vector<LayoutEngine> tries{engine};
    for (const LayoutEngine other : {LayoutEngine::Spring, LayoutEngine::Circular})
        if (request.engine == LayoutEngine::Automatic && other != engine)
            tries.push_back(other);
    for (const LayoutEngine next : tries) {
        for (double spread = next == engine ? 1.5 : 1.0; spread < 4 && unplaced(placed) > 0; spread *= 1.5) {
            Placed again = layOutOnce(request, next, spread);
            // Not a picture too big to read for the sake of a length.
            const bool readable = !automatic || fittedScale(again.layout) >= kReadableScale
                || fittedScale(again.layout) >= fittedScale(placed.layout);
            if (readable && unplaced(again) < unplaced(placed))
                placed = std::move(again);
        }
    }
    return std::move(placed.layout);
}

// The points with an edge, and an edge to a point the graph lacks refused.
std::vector<bool> linkedPoints(const LayoutRequest &request)
{
    std::vector<bool> linked(std::size_t(std::max(request.points, 0)) + 1, false);
    for (const LayoutEdge &edge : request.edges) {
        if (edge.from < 1 || edge.to < 1 || edge.from > request.points || edge.to > request.points)
            throw std::runtime_error("él a gráfban nem létező ponthoz");
        linked[std::size_t(edge.from)] = linked[std::size_t(edge.to)] = true;
    }
    return linked;
}

// The request of the linked points alone, numbered 1 .. in their order;
// `number` is each point's new number, 0 for a loose one.
LayoutRequest linkedPart(const LayoutRequest &request, const std::vector<bool> &linked, std::vector<std::int32_t> &number)
{
    LayoutRequest part;
    part.engine = request.engine;
    part.undirected = request.undirected;
    number.assign(linked.size(), 0);
    for (std::int32_t p = 1; p <= request.points; ++p) {
        if (!linked[std::size_t(p)])
            continue;
        number[std::size_t(p)] = ++part.points;
        if (std::size_t(p) <= request.diameters.size())
            part.diameters.push_back(request.diameters[std::size_t(p - 1)]);
        if (request.previous.size() == std::size_t(request.points))
            part.previous.push_back(request.previous[std::size_t(p - 1)]);
        if (request.pinned.size() == std::size_t(request.points))
            part.pinned.push_back(request.pinned[std::size_t(p - 1)]);
    }
    if (part.diameters.size() != std::size_t(part.points))
        part.diameters.clear();
    part.edges.reserve(request.edges.size());
    for (const LayoutEdge &edge : request.edges)
        part.edges.push_back({number[std::size_t(edge.from)], number[std::size_t(edge.to)]});
    part.labels = request.labels;
    return part;
}

// The loose points in rows beneath the linked part's drawing, in their
// numbers' order, as wide as that drawing or about square.
GraphLayout withLoosePoints(const LayoutRequest &request, const GraphLayout &part,
                            const std::vector<std::int32_t> &number, std::int32_t loose)
{
    double diameter = 25;
    for (double d : request.diameters)
        diameter = std::max(diameter, d);
    const double cell = diameter + 18;
    const auto columns = std::max<std::int64_t>(
        {1, std::int64_t(std::ceil(std::sqrt(double(loose)))), std::int64_t(part.width / cell)});
    const std::int64_t rows = (loose + columns - 1) / columns;
    const double top = part.points.empty() ? 0 : part.height + cell / 2;

    GraphLayout layout;
    layout.engine = part.engine;
    layout.edges = part.edges;
    layout.labelsLeftOut = part.labelsLeftOut;
    layout.width = std::max(part.width, double(columns) * cell);
    layout.height = top + double(rows) * cell;
    layout.points.reserve(std::size_t(request.points));
    const bool pinning = pinsAny(request);
    std::vector<LayoutPoint> pins;
    for (std::int32_t p = 1; p <= request.points && pinning; ++p)
        if (request.pinned[std::size_t(p - 1)])
            pins.push_back(request.previous[std::size_t(p - 1)]);
    std::int64_t placed = 0;
    for (std::int32_t p = 1; p <= request.points; ++p) {
        if (const std::int32_t q = number[std::size_t(p)]; q > 0) {
            layout.points.push_back(part.points[std::size_t(q - 1)]);
            continue;
        }
        const double d = std::size_t(p) <= request.diameters.size() ? request.diameters[std::size_t(p - 1)] : 25;
        if (pinning && request.pinned[std::size_t(p - 1)]) {
            layout.points.push_back({request.previous[std::size_t(p - 1)], d, d});
            continue;
        }
        // A row's place that a pinned point took is passed over.
        const auto at = [&](std::int64_t k) {
            return LayoutPoint{(double(k % columns) + 0.5) * cell, top + (double(k / columns) + 0.5) * cell};
        };
        const auto taken = [&](LayoutPoint p) {
            return std::any_of(pins.begin(), pins.end(), [&](const LayoutPoint &q) {
                return std::abs(p.x - q.x) < cell && std::abs(p.y - q.y) < cell;
            });
        };
        while (taken(at(placed)))
            ++placed;
        layout.points.push_back({at(placed), d, d});
        ++placed;
    }
    return layout;
}

} // namespace

GraphLayout layOut(const LayoutRequest &request)
{
    const std::vector<bool> linked = linkedPoints(request);
    const auto loose = std::int32_t(std::count(linked.begin() + 1, linked.end(), false));
    if (loose <= kLoosePoints || request.keepPrevious)
        return layOutLinked(request);
    std::vector<std::int32_t> number;
    const LayoutRequest part = linkedPart(request, linked, number);
    GraphLayout drawn;
    drawn.engine = engineFor(request.points, std::int64_t(request.edges.size()));
    if (part.points > 0)
        drawn = layOutLinked(part);
    return withLoosePoints(request, drawn, number, loose);
}

} // namespace grafok
