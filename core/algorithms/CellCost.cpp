/*
 * Prices a reading in grid cells and lists the cells of a reading as runs that can be shown. The
 * constructor scans the edges once, for a list only, to find how far each row is filled. Later
 * calls work from those numbers and from the graph, which is held by reference and so must outlive
 * this object. costAt() and cells() both choose by the graph's representation.
 */
#include "CellCost.h"

#include <algorithm>

namespace grafok::algo {

using Kind = FileFormat::Kind;

CellCost::CellCost(const Graph &graph)
    : m_graph(graph)
{
    if (graph.kind != Kind::List)
        return;
    m_lastSlot.assign(std::size_t(graph.points) + 1, 0);
    // A row is read from its first slot on, so edges in columns 1 and 3 make its price 3. A row
    // without edges keeps 0.
    for (const Edge &edge : graph.edges)
        m_lastSlot[std::size_t(edge.row)] = std::max(m_lastSlot[std::size_t(edge.row)], edge.col);
    for (int slots : m_lastSlot)
        m_listCells += slots;
}

std::int64_t CellCost::cost(Reading reading) const
{
    const std::int64_t n = m_graph.points;
    const std::int64_t m = std::int64_t(m_graph.edges.size());
    switch (reading) {
    case Reading::None:
    case Reading::EdgeCell:
        return 0;
    case Reading::OutNeighbours:
        // A list row's price depends on its point: see cells().
        return m_graph.kind == Kind::Matrix ? n : m;
    case Reading::AllNeighbours:
        return m_graph.kind == Kind::Matrix ? 2 * n : m_graph.kind == Kind::List ? m_listCells : 2 * m;
    case Reading::Pass:
        return m_graph.kind == Kind::Matrix ? n * n : m_graph.kind == Kind::List ? m_listCells : 3 * m;
    }
    return 0;
}

std::vector<CellRun> CellCost::cells(Reading reading, std::int32_t point, std::int64_t edge) const
{
    const int n = m_graph.points;
    std::vector<CellRun> runs;
    // The argument matters to an edge list alone: one column for the edges out of a point, two for
    // the edges both ways, three for a pass.
    const auto everyRow = [&](int edgeListLastCol) {
        if (m_graph.kind == Kind::Matrix) {
            for (int row = 1; row <= n; ++row)
                runs.push_back({row, 1, n});
        } else if (m_graph.kind == Kind::List) {
            for (int row = 1; row <= n; ++row)
                if (m_lastSlot[std::size_t(row)] > 0)
                    runs.push_back({row, 1, m_lastSlot[std::size_t(row)]});
        } else {
            for (const Edge &e : m_graph.edges)
                runs.push_back({e.row, 1, edgeListLastCol});
        }
    };
    switch (reading) {
    case Reading::None:
        break;
    case Reading::EdgeCell:
        // An edge of -1, or one past the end, lists no cells.
        if (edge >= 0 && edge < std::int64_t(m_graph.edges.size())) {
            const Edge &e = m_graph.edges[std::size_t(edge)];
            runs.push_back(m_graph.kind == Kind::Edges ? CellRun{e.row, 1, 3} : CellRun{e.row, e.col, e.col});
        }
        break;
    case Reading::OutNeighbours:
        if (m_graph.kind == Kind::Matrix)
            runs.push_back({point, 1, n});
        else if (m_graph.kind == Kind::List) {
            if (m_lastSlot[std::size_t(point)] > 0)
                runs.push_back({point, 1, m_lastSlot[std::size_t(point)]});
        } else
            everyRow(1);
        break;
    case Reading::AllNeighbours:
        if (m_graph.kind == Kind::Matrix) {
            runs.push_back({point, 1, n});
            // The point's own row already covers the cell where row and column cross. Point 2 of 3
            // gives {2, 1, 3}, then {1, 2, 2} and {3, 2, 2}.
            for (int row = 1; row <= n; ++row)
                if (row != point)
                    runs.push_back({row, point, point});
        } else
            everyRow(2);
        break;
    case Reading::Pass:
        everyRow(3);
        break;
    }
    return runs;
}

std::int64_t CellCost::costAt(Reading reading, std::int32_t point) const
{
    // The one price that differs from point to point, so it is taken here before cost(), which
    // knows no point. The point indexes m_lastSlot directly and must be within 0 .. points.
    if (reading == Reading::OutNeighbours && m_graph.kind == Kind::List)
        return m_lastSlot[std::size_t(point)];
    return cost(reading);
}

} // namespace grafok::algo
