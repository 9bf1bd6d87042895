#include "Graph.h"

#include "GrafokError.h"
#include "HungarianNumbers.h"
#include "NumberRule.h"

#include <algorithm>
#include <vector>

namespace grafok {

namespace {

std::string composeMessage(int col, int row, const std::string &problem)
{
    return "Hibás cella (" + cellName(col, row) + "): " + problem + ".";
}

// The integer a cell holds by the number rule, as a save would check it.
std::int32_t cellValue(const CellStore &cells, int col, int row)
{
    std::int32_t value = 0;
    if (cells.intValue(col, row, value))
        return value;
    const std::string_view text = cells.storedText(col, row);
    if (const auto parsed = parseInteger(text))
        return *parsed;
    if (text.empty())
        throw GraphError(col, row, "a cella üres, egész számot kell tartalmaznia");
    throw GraphError(col, row, "„" + std::string(text) + "” nem egész szám");
}

class Reader
{
public:
    Reader(Graph &graph, std::int64_t edgeLimit)
        : m_graph(graph)
        , m_edgeLimit(edgeLimit)
    {
    }

    void add(std::int32_t from, std::int32_t to, std::int32_t length, int col, int row)
    {
        if (std::int64_t(m_graph.edges.size()) < m_edgeLimit)
            m_graph.edges.push_back({from, to, length, col, row});
        ++m_graph.edgeCount;
    }

    // Room for `edges` more, within the limit.
    void reserve(std::int64_t edges)
    {
        m_graph.edges.reserve(std::size_t(std::max<std::int64_t>(0, std::min(edges, m_edgeLimit))));
    }

private:
    Graph &m_graph;
    std::int64_t m_edgeLimit;
};

void readMatrix(const CellStore &cells, Graph &graph, Reader &reader)
{
    const int n = std::min(cells.rows(), cells.cols());
    graph.points = n;
    std::vector<std::int32_t> values(cells.allInts() ? std::size_t(std::max(n, 0)) : 0);
    for (int i = 1; i <= n; ++i) {
        if (cells.allInts()) {
            // The usual grid of plain integers: a row at a time.
            cells.readRun(1, i, values.data(), values.size());
            for (int j = 1; j <= n; ++j) {
                if (values[j - 1] != 0)
                    reader.add(i, j, values[j - 1], j, i);
            }
            continue;
        }
        for (int j = 1; j <= n; ++j) {
            const std::int32_t length = cellValue(cells, j, i);
            if (length != 0)
                reader.add(i, j, length, j, i);
        }
    }
}

std::string beyondPoints(std::int64_t points)
{
    return "a program legfeljebb " + groupedNumber(kMaxPoints) + " pontot kezel, ez a gráf "
        + groupedNumber(points) + " pontot kívánna";
}

} // namespace

std::string beyondPointLimit(std::int64_t point, std::int64_t edges)
{
    return groupedNumber(point) + " túl nagy pontsorszám: " + groupedNumber(edges) + " élhez legfeljebb "
        + groupedNumber(pointLimit(edges)) + " pont tartozhat (egymillió, és élenként tíz további)";
}

namespace {

void readList(const CellStore &cells, Graph &graph, Reader &reader)
{
    const int n = cells.rows();
    // The first row beyond the points the program takes.
    if (n > kMaxPoints)
        throw GraphError(1, kMaxPoints + 1, beyondPoints(n));
    graph.points = n;
    graph.hasLengths = false;
    std::int64_t edges = 0;
    for (int i = 1; i <= n; ++i) {
        for (int slot = 1; slot <= cells.cols(); ++slot) {
            const std::int32_t to = cellValue(cells, slot, i);
            if (to == 0)
                continue;
            if (to < 1 || to > n)
                throw GraphError(slot, i,
                                 std::to_string(to) + " nem pont sorszáma; a pontok 1-től "
                                     + std::to_string(n) + "-ig számozottak");
            reader.add(i, to, 1, slot, i);
            ++edges;
        }
    }
    // A count line of a few bytes makes as many empty rows: their points
    // are taken as far as the edges may name them (see pointLimit), the
    // first row beyond named.
    if (n > pointLimit(edges))
        throw GraphError(1, pointLimit(edges) + 1,
                         "a lista " + groupedNumber(n) + " pontja túl sok: " + groupedNumber(edges)
                             + " élhez legfeljebb " + groupedNumber(pointLimit(edges))
                             + " pont tartozhat (egymillió, és élenként tíz további)");
}

// The used rows, and the cell of the largest point number.
struct EdgeRowsSeen
{
    std::int64_t used = 0;
    int col = 0;
    int row = 0;
};

void readEdgeRow(Graph &graph, Reader &reader, EdgeRowsSeen &seen, int row, std::int32_t from, std::int32_t to,
                 std::int32_t length)
{
    if (from == 0 && to == 0)
        return;
    for (const auto &[point, col] : {std::pair{from, 1}, std::pair{to, 2}}) {
        if (point < 1)
            throw GraphError(col, row, std::to_string(point) + " nem pont sorszáma; a pontok 1-től számozottak");
        if (point > kMaxPoints)
            throw GraphError(col, row, beyondPoints(point));
        if (point > graph.points) {
            graph.points = point;
            seen.col = col;
            seen.row = row;
        }
    }
    ++seen.used;
    reader.add(from, to, length, 1, row);
}

// A largest point beyond what the used rows may name is refused before
// anything is kept for each point.
void checkPointLimit(const Graph &graph, const EdgeRowsSeen &seen)
{
    if (graph.points > pointLimit(seen.used))
        throw GraphError(seen.col, seen.row, beyondPointLimit(graph.points, seen.used));
}

void readEdges(const CellStore &cells, Graph &graph, Reader &reader)
{
    if (cells.cols() < 3)
        return;
    reader.reserve(cells.rows());
    EdgeRowsSeen seen;
    if (!cells.allInts()) {
        for (int row = 1; row <= cells.rows(); ++row) {
            const std::int32_t from = cellValue(cells, 1, row);
            const std::int32_t to = cellValue(cells, 2, row);
            const std::int32_t length = cellValue(cells, 3, row);
            readEdgeRow(graph, reader, seen, row, from, to, length);
        }
        return checkPointLimit(graph, seen);
    }
    // The usual grid of plain integers: many rows at a time when they lie
    // side by side, a row's first three cells otherwise.
    const int cols = cells.cols();
    const int rowsAtOnce = cols == 3 ? 1 << 14 : 1;
    std::vector<std::int32_t> values(std::size_t(rowsAtOnce) * 3);
    for (int first = 1; first <= cells.rows(); first += rowsAtOnce) {
        const int count = std::min(rowsAtOnce, cells.rows() - first + 1);
        cells.readRun(1, first, values.data(), std::size_t(count) * 3);
        for (int k = 0; k < count; ++k)
            readEdgeRow(graph, reader, seen, first + k, values[std::size_t(k) * 3], values[std::size_t(k) * 3 + 1],
                        values[std::size_t(k) * 3 + 2]);
    }
    checkPointLimit(graph, seen);
}

} // namespace

GraphError::GraphError(int col, int row, const std::string &problem)
    : std::runtime_error(composeMessage(col, row, problem))
    , col(col)
    , row(row)
{
}

std::string cellName(int col, int row)
{
    return placeText(FilePlace{row, col});
}

std::string drawingRefusal(const Graph &graph)
{
    if (graph.points > kMaxDrawnPoints || graph.edgeCount > kMaxDrawnEdges) {
        // A matrix beyond the point limit was not read: its edges are unknown.
        const std::string size = graph.edgeCount == 0 && graph.points > kMaxDrawnPoints
            ? groupedNumber(graph.points) + " pont"
            : groupedNumber(graph.points) + " pont és " + groupedNumber(graph.edgeCount) + " él";
        return "A gráf túl nagy a rajzhoz: " + size + ".\nLegfeljebb " + groupedNumber(kMaxDrawnPoints)
            + " pont és " + groupedNumber(kMaxDrawnEdges) + " él rajzolható.";
    }
    if (graph.points == 0)
        return "A gráfnak nincs pontja.";
    return std::string();
}

Graph readGraph(const CellStore &cells, FileFormat::Kind kind, std::int64_t edgeLimit, std::int32_t pointLimit)
{
    Graph graph;
    graph.kind = kind;
    Reader reader(graph, edgeLimit);
    switch (kind) {
    case FileFormat::Kind::Matrix:
        if (std::min(cells.rows(), cells.cols()) > pointLimit) {
            graph.points = std::min(cells.rows(), cells.cols());
            break;
        }
        readMatrix(cells, graph, reader);
        break;
    case FileFormat::Kind::List:
        readList(cells, graph, reader);
        break;
    case FileFormat::Kind::Edges:
        readEdges(cells, graph, reader);
        break;
    }
    return graph;
}

} // namespace grafok
