#include "WrittenGraph.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <tuple>

namespace grafok::formats {

namespace {

// An edge by its unordered pair and length, the way it runs, and where it
// stands among the graph's edges.
struct PairKey
{
    std::int32_t low, high, length;
    bool forward; // from the lower number to the higher
    std::uint32_t index;

    bool operator<(const PairKey &other) const
    {
        return std::tie(low, high, length, forward, index)
            < std::tie(other.low, other.high, other.length, other.forward, other.index);
    }
};

// Which edges stand for a pair written once (the earlier of the two, as
// the drawing pairs them: the k-th each way of the same points and length
// together), or an empty list when some edge has no twin.  A sort, not a
// map: an export may hold tens of millions of edges.
std::vector<bool> pairedEdges(const std::vector<Edge> &edges)
{
    std::vector<PairKey> keys;
    keys.reserve(edges.size());
    for (std::size_t k = 0; k < edges.size(); ++k) {
        const Edge &edge = edges[k];
        if (edge.from != edge.to)
            keys.push_back({std::min(edge.from, edge.to), std::max(edge.from, edge.to), edge.length,
                            edge.from < edge.to, std::uint32_t(k)});
    }
    std::sort(keys.begin(), keys.end());
    std::vector<bool> kept(edges.size(), true); // loops stay
    for (std::size_t begin = 0; begin < keys.size();) {
        std::size_t end = begin;
        while (end < keys.size() && keys[end].low == keys[begin].low && keys[end].high == keys[begin].high
               && keys[end].length == keys[begin].length)
            ++end;
        // Backward ones first in the sort, then forward, each in order.
        const std::size_t backward = std::size_t(std::find_if(keys.begin() + long(begin), keys.begin() + long(end),
                                                              [](const PairKey &key) { return key.forward; })
                                                 - (keys.begin() + long(begin)));
        if (2 * backward != end - begin)
            return {};
        for (std::size_t k = 0; k < backward; ++k) {
            const std::uint32_t a = keys[begin + k].index, b = keys[begin + backward + k].index;
            kept[std::max(a, b)] = false;
        }
        begin = end;
    }
    return kept;
}

} // namespace

WrittenEdges writtenEdges(const Graph &graph)
{
    WrittenEdges written;
    const std::vector<bool> kept = graph.undirected ? pairedEdges(graph.edges) : std::vector<bool>();
    written.undirected = graph.undirected && kept.size() == graph.edges.size();
    written.edges.reserve(graph.edges.size());
    for (std::size_t k = 0; k < graph.edges.size(); ++k) {
        const Edge &edge = graph.edges[k];
        if (!written.undirected || kept[k])
            written.edges.push_back({edge.from, edge.to, edge.length});
    }
    return written;
}

bool hasPlaces(const Graph &graph)
{
    return graph.points > 0 && graph.places.size() == std::size_t(graph.points);
}

std::string placeNumber(double value)
{
    if (!std::isfinite(value))
        value = 0;
    if (std::abs(value) < 1e15)
        value = std::round(value * 100) / 100;
    if (value == 0)
        value = 0; // no "-0"
    // The largest double written out in full has 309 digits.
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
    std::string text(buffer, result.ptr);
    while (text.back() == '0')
        text.pop_back();
    if (text.back() == '.')
        text.pop_back();
    return text;
}

} // namespace grafok::formats
