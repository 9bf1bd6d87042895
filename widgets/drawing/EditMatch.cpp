#include "EditMatch.h"

#include <algorithm>
#include <cmath>

namespace {

bool samePlace(const grafok::LayoutPoint &a, const grafok::LayoutPoint &b)
{
    return std::abs(a.x - b.x) <= 0.01 && std::abs(a.y - b.y) <= 0.01;
}

bool flagged(const std::vector<std::uint8_t> &flags, std::size_t k)
{
    return k < flags.size() && flags[k];
}

// Each new point's former index.  A removed point is the first one whose
// place the next one took; the places after it moved down by one.
std::optional<std::vector<std::int64_t>> matchPoints(const grafok::GraphLayout &layout, std::int32_t points,
                                                     const std::vector<grafok::LayoutPoint> &centres)
{
    const std::size_t kept = layout.points.size(), n = std::size_t(std::max(points, 0));
    if (centres.size() < n)
        return std::nullopt;
    std::size_t removed = kept;
    for (std::size_t i = 0; i < std::min(n, kept) && removed == kept; ++i)
        if (!samePlace(centres[i], layout.points[i].centre))
            removed = i;
    std::vector<std::int64_t> was(n, -1);
    for (std::size_t i = 0; i < n; ++i) {
        if (!std::isfinite(centres[i].x) || !std::isfinite(centres[i].y))
            return std::nullopt;
        const std::size_t old = i < removed ? i : i + 1;
        if (old >= kept)
            continue;
        if (!samePlace(centres[i], layout.points[old].centre))
            return std::nullopt;
        was[i] = std::int64_t(old);
    }
    return was;
}

struct KeptEdge
{
    std::size_t was;
    std::int32_t from, to; // as numbered now
};

} // namespace

std::optional<EditMatch> matchEdit(const grafok::Graph &shown, const grafok::GraphLayout &layout,
                                   const std::vector<std::uint8_t> &shownUndirected, const grafok::Graph &graph,
                                   const std::vector<grafok::LayoutPoint> &centres,
                                   const std::vector<std::uint8_t> &undirected)
{
    std::optional<std::vector<std::int64_t>> points = matchPoints(layout, graph.points, centres);
    if (!points)
        return std::nullopt;
    // The shown edges whose ends both stay, by their ends' new numbers.
    std::vector<std::int32_t> numberNow(layout.points.size(), 0);
    for (std::size_t i = 0; i < points->size(); ++i)
        if ((*points)[i] >= 0)
            numberNow[std::size_t((*points)[i])] = std::int32_t(i) + 1;
    const auto now = [&numberNow](std::int32_t point) {
        return point >= 1 && std::size_t(point) <= numberNow.size() ? numberNow[std::size_t(point - 1)] : 0;
    };
    std::vector<KeptEdge> kept;
    kept.reserve(shown.edges.size());
    for (std::size_t j = 0; j < shown.edges.size(); ++j) {
        const grafok::Edge &edge = shown.edges[j];
        if (now(edge.from) > 0 && now(edge.to) > 0)
            kept.push_back({j, now(edge.from), now(edge.to)});
    }
    const auto sameEnds = [&](std::size_t k, const KeptEdge &was) {
        const grafok::Edge &edge = graph.edges[k];
        return edge.from == was.from && edge.to == was.to
            && flagged(undirected, k) == flagged(shownUndirected, was.was);
    };

    std::vector<std::int64_t> edges(graph.edges.size(), -1);
    if (graph.edges.size() >= kept.size()) {
        // Every edge kept, in order, new ones among them; a length may
        // have changed.
        std::size_t j = 0;
        for (std::size_t k = 0; k < graph.edges.size(); ++k)
            if (j < kept.size() && sameEnds(k, kept[j]))
                edges[k] = std::int64_t(kept[j++].was);
        if (j != kept.size())
            return std::nullopt;
    } else {
        // Edges removed: the rest in order, each as it was, its length
        // too (of two edges between the same points, the one removed is
        // told by it).
        std::size_t k = 0;
        for (const KeptEdge &was : kept)
            if (k < graph.edges.size() && sameEnds(k, was) && graph.edges[k].length == shown.edges[was.was].length)
                edges[k++] = std::int64_t(was.was);
        if (k != graph.edges.size())
            return std::nullopt;
    }
    return EditMatch{std::move(*points), std::move(edges)};
}
