/*
 * Checks one graph format on arbitrary bytes and answers with a description of the first problem,
 * or an empty string when there is none. The input is read, the resulting graph is checked for
 * consistency, then written and read again by the same format. A small fixed graph goes through
 * that format last, so leftovers of the earlier reads would show. Graphs are compared as text.
 */
#include "FormatCheck.h"

#include "GraphFormat.h"

#include <algorithm>
#include <exception>

namespace grafok::check {

namespace {

// Gives, for example, "2: 1>2:7". Edge order counts in a comparison, but the edges' cell positions
// are left out, as they may change on rewriting.
std::string edgesOf(const Graph &graph)
{
    std::string text = std::to_string(graph.points) + ":";
    for (const Edge &edge : graph.edges)
        text += " " + std::to_string(edge.from) + ">" + std::to_string(edge.to) + ":" + std::to_string(edge.length);
    return text;
}

// A reader must keep no state between reads (Graphviz's own kept the text
// it did not read): after any input, a small graph written by the format
// reads back.
std::string nextReadProblem(const formats::GraphFormat &format)
{
    Graph small;
    small.kind = FileFormat::Kind::Edges;
    small.points = 2;
    small.edges = {{1, 2, 7, 1, 1}};
    small.edgeCount = 1;
    try {
        if (edgesOf(format.read(format.write(small))) == edgesOf(small))
            return {};
    } catch (const std::exception &error) {
        return std::string("the next read fails: ") + error.what();
    }
    return "the next read gives another graph";
}

std::string roundTripProblem(const formats::GraphFormat *format, const std::string &extension, std::string_view bytes)
{
    Graph graph;
    try {
        graph = format->read(bytes);
    } catch (const formats::FormatError &) {
        // A refusal is a valid outcome, and the empty answer lets the caller go on to the
        // next-read check.
        return {};
    } catch (const std::exception &error) {
        return std::string("read threw another exception: ") + error.what();
    }
    if (graph.points < 0 || graph.points > kMaxPoints)
        return "point count " + std::to_string(graph.points);
    if (graph.edgeCount != std::int64_t(graph.edges.size()))
        return "edge count differs from the edges kept";
    for (const Edge &edge : graph.edges)
        if (edge.from < 1 || edge.from > graph.points || edge.to < 1 || edge.to > graph.points)
            return "edge outside the points: " + edgesOf(graph);
    // Writing ten million points back takes long and says no more.
    if (graph.points > 100000 || graph.edges.size() > 100000)
        return {};
    Graph expected = graph;
    // An edge list cannot show points without edges: 5 points with the single edge 1>3 come back
    // as 3, and no edges as 0.
    if (extension == "csv") {
        expected.points = 0;
        for (const Edge &edge : graph.edges)
            expected.points = std::max({expected.points, edge.from, edge.to});
    }
    try {
        const Graph back = format->read(format->write(graph));
        if (edgesOf(back) != edgesOf(expected))
            return "written and read back: " + edgesOf(back) + ", was " + edgesOf(expected);
    } catch (const std::exception &error) {
        return std::string("the written file does not read back: ") + error.what();
    }
    return {};
}

} // namespace

std::string graphFormat(const std::string &extension, std::string_view bytes)
{
    const formats::GraphFormat *format = formats::formatOfPath("x." + extension);
    if (!format)
        return "no format for ." + extension;
    const std::string problem = roundTripProblem(format, extension, bytes);
    // The second check also runs after refused input and after graphs too large to write back.
    return problem.empty() ? nextReadProblem(*format) : problem;
}

} // namespace grafok::check
