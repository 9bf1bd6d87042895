#include "Adjacency.h"

#include <algorithm>

namespace grafok::algo {

namespace {

using Kind = FileFormat::Kind;

// Room for a whole number of edge rows, read at once.
constexpr int kRowsAtOnce = 1 << 14;

// An edge list of three columns: one pass counts each point's edges, a
// second from the last row back places them, so that each point's edges
// keep the rows' order without a second array of offsets.
std::optional<Adjacency> edgeRows(const CellStore &cells, bool lengths, bool nonNegative)
{
    if (cells.cols() != 3)
        return std::nullopt;
    const int rows = cells.rows();
    std::vector<std::int32_t> values(std::size_t(kRowsAtOnce) * 3);
    Adjacency adjacency;
    BigVector<std::uint32_t> &first = adjacency.first;
    // Room for as many points as the rows can name, on huge pages that are
    // faulted in only as far as the points go: no copy each time a larger
    // point turns up.
    first.reserve(std::size_t(rows) * 2 + 2);
    std::uint32_t total = 0;
    for (int top = 1; top <= rows; top += kRowsAtOnce) {
        const int count = std::min(kRowsAtOnce, rows - top + 1);
        cells.readRun(1, top, values.data(), std::size_t(count) * 3);
        for (int k = 0; k < count; ++k) {
            const std::int32_t from = values[std::size_t(k) * 3];
            const std::int32_t to = values[std::size_t(k) * 3 + 1];
            if (from == 0 && to == 0)
                continue;
            // What readGraph() refuses is told by it, naming the cell.
            if (from < 1 || to < 1 || from > kMaxPoints || to > kMaxPoints
                || (nonNegative && values[std::size_t(k) * 3 + 2] < 0))
                return std::nullopt;
            const std::size_t highest = std::size_t(std::max(from, to));
            if (highest + 2 > first.size()) {
                if (std::int64_t(highest) > pointLimit(rows))
                    return std::nullopt;
                first.resize(highest + 2, 0);
            }
            ++first[std::size_t(from)];
            ++total;
        }
    }
    adjacency.points = first.empty() ? 0 : std::int32_t(first.size() - 2);
    if (adjacency.points > pointLimit(total))
        return std::nullopt;
    // first[p]: where p's edges end; placing them backwards leaves where they begin.
    std::uint32_t sum = 0;
    for (std::uint32_t &each : first)
        each = sum += each;
    adjacency.target.resize(total);
    if (lengths)
        adjacency.length.resize(total);
    for (int top = std::max(1, rows - (rows - 1) % kRowsAtOnce); rows > 0; top -= kRowsAtOnce) {
        const int count = std::min(kRowsAtOnce, rows - top + 1);
        cells.readRun(1, top, values.data(), std::size_t(count) * 3);
        for (int k = count - 1; k >= 0; --k) {
            const std::int32_t from = values[std::size_t(k) * 3];
            const std::int32_t to = values[std::size_t(k) * 3 + 1];
            if (from == 0 && to == 0)
                continue;
            const std::uint32_t at = --first[std::size_t(from)];
            adjacency.target[at] = to;
            if (lengths)
                adjacency.length[at] = values[std::size_t(k) * 3 + 2];
        }
        if (top == 1)
            break;
    }
    return adjacency;
}

// A matrix or a list: row i holds point i's edges, in order, so one pass
// counts them and a second writes them in place.
std::optional<Adjacency> pointRows(const CellStore &cells, Kind kind, bool lengths, bool nonNegative)
{
    const bool matrix = kind == Kind::Matrix;
    const int n = matrix ? std::min(cells.rows(), cells.cols()) : cells.rows();
    const int width = matrix ? n : cells.cols();
    if (n > kMaxPoints)
        return std::nullopt;
    std::vector<std::int32_t> row(std::size_t(std::max(width, 0)));
    Adjacency adjacency;
    adjacency.points = n;
    adjacency.first.assign(std::size_t(n) + 2, 0);
    for (int i = 1; i <= n; ++i) {
        cells.readRun(1, i, row.data(), row.size());
        std::uint32_t count = 0;
        for (const std::int32_t value : row) {
            if (value == 0)
                continue;
            if (!matrix && (value < 1 || value > n))
                return std::nullopt;
            if (matrix && nonNegative && value < 0)
                return std::nullopt;
            ++count;
        }
        adjacency.first[std::size_t(i) + 1] = adjacency.first[std::size_t(i)] + count;
    }
    const std::uint32_t total = adjacency.first[std::size_t(n) + 1];
    if (!matrix && n > pointLimit(total))
        return std::nullopt;
    adjacency.target.resize(total);
    if (lengths)
        adjacency.length.resize(total);
    for (int i = 1; i <= n; ++i) {
        cells.readRun(1, i, row.data(), row.size());
        std::uint32_t at = adjacency.first[std::size_t(i)];
        for (int slot = 0; slot < width; ++slot) {
            const std::int32_t value = row[std::size_t(slot)];
            if (value == 0)
                continue;
            adjacency.target[at] = matrix ? slot + 1 : value;
            if (lengths)
                adjacency.length[at] = matrix ? value : 1;
            ++at;
        }
    }
    return adjacency;
}

} // namespace

std::optional<Adjacency> outEdgesOfCells(const CellStore &cells, FileFormat::Kind kind, bool lengths,
                                         bool nonNegative)
{
    if (!cells.allInts())
        return std::nullopt;
    if (kind == Kind::Edges)
        return edgeRows(cells, lengths, nonNegative);
    return pointRows(cells, kind, lengths, nonNegative);
}

} // namespace grafok::algo
