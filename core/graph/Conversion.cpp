#include "Conversion.h"

#include "GrafokError.h"
#include "HungarianNumbers.h"
#include "GridLoad.h"
#include "IntFile.h"

#include <algorithm>
#include <cctype>

namespace grafok {

namespace {

void refuseTooLarge(std::int64_t cols, std::int64_t rows)
{
    if (!gridFits(cols, rows))
        throw GrafokError("A gráf nem fér el a rácsban: " + groupedNumber(cols) + " × " + groupedNumber(rows)
                          + " cella kellene, legfeljebb " + groupedNumber(kMaxDataCells) + " lehet.");
}

// The cell holding an edge's length: the edge list keeps it apart.
int lengthCol(const Graph &graph, const Edge &edge)
{
    return graph.kind == FileFormat::Kind::Edges ? 3 : edge.col;
}

GridData matrixOf(const Graph &graph)
{
    GridData grid{FileFormat::Kind::Matrix, {graph.points}, {}};
    refuseTooLarge(graph.points, graph.points);
    grid.cells.resetZero(graph.points, graph.points);
    for (const Edge &edge : graph.edges) {
        if (edge.length == 0)
            throw GraphError(lengthCol(graph, edge), edge.row,
                             "0 hosszú él nem írható csúcsmátrixba, ott a 0 azt jelenti: nincs él");
        std::int32_t held = 0;
        grid.cells.intValue(edge.to, edge.from, held);
        if (held != 0)
            throw GraphError(edge.col, edge.row,
                             "ismétlődő él (" + std::to_string(edge.from) + " → " + std::to_string(edge.to)
                                 + "); a csúcsmátrix két pont között csak egy élt tud tárolni");
        grid.cells.setInt(edge.to, edge.from, edge.length);
    }
    return grid;
}

GridData listOf(const Graph &graph)
{
    refuseTooLarge(1, graph.points);
    std::vector<std::int32_t> outgoing(std::size_t(std::max(graph.points, 0)) + 1, 0);
    for (const Edge &edge : graph.edges)
        ++outgoing[std::size_t(edge.from)];
    const std::int32_t slots = std::max(1, *std::max_element(outgoing.begin(), outgoing.end()));
    GridData grid{FileFormat::Kind::List, {graph.points, slots}, {}};
    refuseTooLarge(slots, graph.points);
    grid.cells.resetZero(slots, graph.points);
    std::fill(outgoing.begin(), outgoing.end(), 0);
    for (const Edge &edge : graph.edges)
        grid.cells.setInt(++outgoing[std::size_t(edge.from)], edge.from, edge.to);
    return grid;
}

GridData edgeListOf(const Graph &graph)
{
    const auto count = std::int32_t(graph.edges.size());
    GridData grid{FileFormat::Kind::Edges, {count}, {}};
    refuseTooLarge(3, count);
    grid.cells.resetZero(3, count);
    for (std::int32_t row = 1; row <= count; ++row) {
        const Edge &edge = graph.edges[std::size_t(row - 1)];
        grid.cells.setInt(1, row, edge.from);
        grid.cells.setInt(2, row, edge.to);
        grid.cells.setInt(3, row, edge.length);
    }
    return grid;
}

} // namespace

GridData gridOf(const Graph &graph, FileFormat::Kind kind)
{
    switch (kind) {
    case FileFormat::Kind::Matrix:
        return matrixOf(graph);
    case FileFormat::Kind::List:
        return listOf(graph);
    case FileFormat::Kind::Edges:
        break;
    }
    return edgeListOf(graph);
}

std::optional<FileFormat::Kind> kindOfPath(const std::string &path)
{
    const auto dot = path.find_last_of("./");
    if (dot == std::string::npos || path[dot] != '.')
        return std::nullopt;
    std::string extension = path.substr(dot + 1);
    for (char &c : extension)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    if (extension == "csm")
        return FileFormat::Kind::Matrix;
    if (extension == "csl")
        return FileFormat::Kind::List;
    if (extension == "el")
        return FileFormat::Kind::Edges;
    return std::nullopt;
}

GridData readGridFile(const std::string &path, FileFormat::Kind kind)
{
    InputFile file(path);
    IntReader reader(file);
    GridLoad load(FileFormat{kind}, reader);
    GridData grid{kind, load.counts(), {}};
    // A grid of the file's own size, also where an editor's count rule
    // would keep the grid it had.
    grid.cells.resetZero(load.block().cols, load.block().rows);
    load.readInto(grid.cells);
    return grid;
}

void writeGridFile(const std::string &path, const std::vector<std::int32_t> &counts, const CellStore &cells,
                   CellBlock block, const Progress &progress)
{
    SaveFile file(path);
    IntWriter writer(file);
    writeGrid(writer, counts, cells, block, progress);
    writer.flush();
    file.commit();
}

void writeGridFile(const std::string &path, const GridData &grid)
{
    writeGridFile(path, grid.counts, grid.cells, grid.block());
}

} // namespace grafok
