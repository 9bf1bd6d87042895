#include "WrittenGraph.h"

#include "UndirectedView.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace grafok::formats {

WrittenEdges writtenEdges(const Graph &graph)
{
    WrittenEdges written;
    const auto writeAll = [&](const std::vector<Edge> &edges) {
        written.edges.reserve(edges.size());
        for (const Edge &edge : edges)
            written.edges.push_back({edge.from, edge.to, edge.length});
    };
    if (graph.undirected) {
        const UndirectedView view = undirectedView(graph);
        const bool paired = std::all_of(view.graph.edges.begin(), view.graph.edges.end(), [&](const Edge &edge) {
            return edge.from == edge.to || view.undirected[std::size_t(&edge - view.graph.edges.data())] != 0;
        });
        if (paired) {
            written.undirected = true;
            writeAll(view.graph.edges);
            return written;
        }
    }
    writeAll(graph.edges);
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
    value = std::round(value * 100) / 100;
    if (value == 0)
        value = 0; // no "-0"
    char buffer[48];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
    std::string text(buffer, result.ptr);
    while (text.back() == '0')
        text.pop_back();
    if (text.back() == '.')
        text.pop_back();
    return text;
}

} // namespace grafok::formats
