/*
 * Decides whether the editor can hold a grid, and turns another tool's graph into such a grid or a
 * Hungarian refusal. editorGridOf has gridOf build the grid, then asks editorRefusal, which
 * measures the counts against their ranges. A GraphError from the building and a refused count
 * both leave as GrafokError.
 */
#include "EditorFit.h"

#include "GrafokError.h"
#include "GridLoad.h"
#include "HungarianNumbers.h"
#include "NumberRule.h"

#include <algorithm>

namespace grafok::formats {

namespace {

// With its article, at the start of a sentence.
const char *theKind(FileFormat::Kind kind)
{
    switch (kind) {
    case FileFormat::Kind::Matrix:
        return "A csúcsmátrix";
    case FileFormat::Kind::List:
        return "A csúcslista";
    case FileFormat::Kind::Edges:
        break;
    }
    return "Az éllista";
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
        // All the counts go in, not just this one; the first count outside its range ends the
        // check.
        const CountRange range = countRange(format, i, grid.counts);
        if (!range.contains(grid.counts[i]))
            return std::string(theKind(grid.kind)) + " " + countName(grid.kind, i) + " " + groupedNumber(range.lowest)
                + " és " + groupedNumber(range.largest) + " között lehet; ennek a gráfnak "
                + groupedNumber(grid.counts[i]) + " kellene.";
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
        // Cuts the text up to and including the first "): ", three characters; a message without
        // it stays whole.
        const auto colon = problem.find("): ");
        if (colon != std::string::npos)
            problem = problem.substr(colon + 3);
        // Rows count from 1, so row 3 is edges[2]. Row 0, or one past the last edge, gives null,
        // and then the bare problem is thrown.
        const Edge *edge = error.row >= 1 && std::size_t(error.row) <= graph.edges.size()
            ? &graph.edges[std::size_t(error.row - 1)]
            : nullptr;
        throw GrafokError(edge ? capital(theOrdinal(error.row)) + " él (" + std::to_string(edge->from) + " → "
                                     + std::to_string(edge->to) + "): " + problem
                               : problem);
    }
    if (const std::string refusal = editorRefusal(grid); !refusal.empty())
        throw GrafokError(refusal);
    return grid;
}

} // namespace grafok::formats
