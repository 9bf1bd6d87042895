#include "GridFile.h"

#include "GrafokError.h"
#include "NumberRule.h"

#include <algorithm>

namespace grafok {

CellBlock FileFormat::blockFor(const std::vector<std::int32_t> &counts) const
{
    switch (kind) {
    case Kind::Matrix:
        return {counts.at(0), counts.at(0)};
    case Kind::List:
        return {counts.at(1), counts.at(0)};
    case Kind::Edges:
        break;
    }
    return {3, counts.at(0)};
}

std::vector<std::int32_t> readCounts(IntReader &reader, const FileFormat &format)
{
    std::vector<std::int32_t> counts;
    for (int i = 0; i < format.countsOnFirstLine(); ++i)
        counts.push_back(reader.readInt());
    reader.endLine();
    return counts;
}

namespace {

// How many rows go by between two progress reports.
constexpr std::int32_t kRowsPerReport = 1024;

// Notes the first `count` values of a row in a span as it goes out of
// scope, also when reading the row failed part way: the cells read stay.
struct RowNote
{
    ColumnSpan *span;
    const std::int32_t *values;
    const std::int32_t &count;
    ~RowNote()
    {
        if (span)
            span->noteRow(values, count);
    }
};

} // namespace

void readCells(IntReader &reader, CellStore &cells, CellBlock block, bool wholeRows, const Progress &progress,
               ColumnSpan *span)
{
    std::vector<std::int32_t> row(wholeRows && block.cols > 0 ? std::size_t(block.cols) : 0);
    const std::int64_t perRow = std::max(block.cols, 0);
    const bool inside = block.rows <= cells.rows() && block.cols <= cells.cols();
    if (inside && cells.allInts() && perRow > 0) {
        // The common case, a freshly rebuilt grid: straight into the rows,
        // which follow each other in the store, a batch of rows at a time
        // up to the next progress report.  Cells that still hold the
        // rebuild's 0 need no reading once the file has ended: every value
        // left would be 0.
        const bool zeroed = cells.allZero();
        // An edge's cells are set only once its values were read: its
        // values wait in `staged` meanwhile.
        std::vector<std::int32_t> staged(wholeRows ? std::size_t(kRowsPerReport * perRow) : 0);
        // Rows follow each other in the store only when the block is as wide
        // as the grid (a matrix count of 1 reads one cell of a wider grid).
        const bool adjoining = block.cols == cells.cols();
        for (std::int32_t first = 1; first <= block.rows;) {
            const std::int32_t rows = adjoining
                                          ? std::min(block.rows - first + 1, kRowsPerReport - (first - 1) % kRowsPerReport)
                                          : 1;
            IntReader::ValueRun run;
            run.out = wholeRows ? staged.data() : cells.rowValues(first);
            run.count = std::size_t(rows) * std::size_t(perRow);
            run.rowLength = std::size_t(perRow);
            bool more = true;
            try {
                more = reader.readValues(run);
            } catch (...) {
                if (wholeRows)
                    std::copy_n(staged.data(), run.done - run.column, cells.rowValues(first));
                throw;
            }
            if (!more) {
                // The rest reads as 0; a row begun is set whole.
                const std::size_t filled = run.column > 0 ? run.done - run.column + run.rowLength : run.done;
                std::fill(run.out + run.done, run.out + (zeroed ? filled : run.count), 0);
                if (wholeRows)
                    std::copy_n(staged.data(), zeroed ? filled : run.count, cells.rowValues(first));
                for (std::int32_t i = first + rows; i <= block.rows && !zeroed; ++i)
                    std::fill_n(cells.rowValues(i), perRow, 0);
                return;
            }
            if (wholeRows)
                std::copy_n(staged.data(), run.count, cells.rowValues(first));
            first += rows;
            if (progress && (first - 1) % kRowsPerReport == 0)
                progress(std::int64_t(first - 1) * perRow);
        }
        return;
    }
    std::int64_t done = 0;
    for (std::int32_t i = 1; i <= block.rows; ++i) {
        for (std::int32_t j = 1; j <= block.cols; ++j) {
            const std::int32_t value = reader.readInt();
            if (wholeRows)
                row[std::size_t(j - 1)] = value;
            else if (!cells.contains(j, i))
                throw CellError(CellError::Kind::OutOfRange, j, i);
            else
                cells.setInt(j, i, value);
            if (span && !wholeRows)
                span->note(j, value);
        }
        reader.endLine();
        if (wholeRows) {
            if (span)
                span->noteRow(row.data(), block.cols);
            for (std::int32_t j = 1; j <= block.cols; ++j) {
                if (!cells.contains(j, i))
                    throw CellError(CellError::Kind::OutOfRange, j, i);
                cells.setInt(j, i, row[std::size_t(j - 1)]);
            }
        }
        if (perRow == 0 && reader.atEnd())
            return;
        done += perRow;
        if (progress && i % kRowsPerReport == 0)
            progress(done);
    }
}

void checkCells(const CellStore &cells, CellBlock block)
{
    if (cells.allInts() && block.rows <= cells.rows() && block.cols <= cells.cols())
        return;
    for (std::int32_t i = 1; i <= block.rows; ++i) {
        for (std::int32_t j = 1; j <= block.cols; ++j) {
            if (!cells.contains(j, i))
                throw CellError(CellError::Kind::OutOfRange, j, i);
            std::int32_t value = 0;
            if (!cells.intValue(j, i, value) && !parseInteger(cells.storedText(j, i)))
                throw CellError(CellError::Kind::InvalidInput, j, i);
        }
    }
}

void writeGrid(IntWriter &writer, const std::vector<std::int32_t> &counts, const CellStore &cells,
               CellBlock block, const Progress &progress)
{
    for (std::size_t k = 0; k < counts.size(); ++k) {
        if (k > 0)
            writer.writeBlank();
        writer.writeInt(counts[k]);
    }
    writer.endLine();
    const bool plain = cells.allInts() && block.rows <= cells.rows() && block.cols <= cells.cols();
    for (std::int32_t i = 1; i <= block.rows; ++i) {
        if (progress && i % kRowsPerReport == 0)
            progress(std::int64_t(i) * std::max(block.cols, 0));
        if (plain) {
            const std::int32_t *values = cells.rowValues(i);
            for (std::int32_t j = 0; j < block.cols; ++j) {
                writer.writeBlank();
                writer.writeInt(values[j]);
            }
            writer.endLine();
            continue;
        }
        for (std::int32_t j = 1; j <= block.cols; ++j) {
            writer.writeBlank();
            std::int32_t value = 0;
            if (cells.intValue(j, i, value))
                writer.writeInt(value);
            else
                writer.writeBytes(cells.storedText(j, i));
        }
        writer.endLine();
    }
}

} // namespace grafok
