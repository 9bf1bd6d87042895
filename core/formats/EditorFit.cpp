#include "EditorFit.h"

#include "GrafokError.h"
#include "GridLoad.h"
#include "NumberRule.h"

#include <algorithm>

namespace grafok::formats {

namespace {

const char *kindName(FileFormat::Kind kind)
{
    switch (kind) {
    case FileFormat::Kind::Matrix:
        return "csúcsmátrix";
    case FileFormat::Kind::List:
        return "csúcslista";
    case FileFormat::Kind::Edges:
        break;
    }
    return "éllista";
}

const char *countName(FileFormat::Kind kind, std::size_t index)
{
    if (kind == FileFormat::Kind::Edges)
        return "élek száma";
    return index == 0 ? "pontok száma" : "helyek száma";
}

} // namespace

std::string editorRefusal(const GridData &grid)
{
    const FileFormat format{grid.kind};
    for (std::size_t i = 0; i < grid.counts.size(); ++i) {
        const CountRange range = countRange(format, i, grid.counts);
        if (!range.contains(grid.counts[i]))
            return std::string("A(z) ") + kindName(grid.kind) + " " + countName(grid.kind, i) + " "
                + std::to_string(range.lowest) + " és " + std::to_string(range.largest)
                + " között lehet; ennek a gráfnak " + std::to_string(grid.counts[i]) + " kellene.";
    }
    return {};
}

GridData editorGridOf(const Graph &graph, FileFormat::Kind kind)
{
    GridData grid;
    try {
        grid = gridOf(graph, kind);
    } catch (const GraphError &error) {
        // The cell named is the edge's row of an edge list, which the user
        // never saw: name the edge.
        std::string problem = error.what();
        const auto colon = problem.find("): ");
        if (colon != std::string::npos)
            problem = problem.substr(colon + 3);
        const Edge *edge = error.row >= 1 && std::size_t(error.row) <= graph.edges.size()
            ? &graph.edges[std::size_t(error.row - 1)]
            : nullptr;
        throw GrafokError(edge ? "A(z) " + std::to_string(error.row) + ". él (" + std::to_string(edge->from) + " → "
                                     + std::to_string(edge->to) + "): " + problem
                               : problem);
    }
    if (const std::string refusal = editorRefusal(grid); !refusal.empty())
        throw GrafokError(refusal);
    return grid;
}

} // namespace grafok::formats
