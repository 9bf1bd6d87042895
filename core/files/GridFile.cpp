#include "GridFile.h"

#include "GrafokError.h"
#include "NumberRule.h"

#include <algorithm>

namespace grafok {

std::vector<std::int32_t> readCounts(IntReader &reader, const FileFormat &format)
{
    std::vector<std::int32_t> counts;
    for (int i = 0; i < format.countsOnFirstLine(); ++i)
        counts.push_back(reader.readInt());
    reader.endLine();
    return counts;
}

FilePlace cellPlace(IntReader &reader, const FileFormat &format, std::int32_t col, std::int32_t row)
{
    const CellBlock block = format.blockFor(readCounts(reader, format));
    for (std::int32_t i = 1; i <= block.rows && i <= row; ++i) {
        for (std::int32_t j = 1; j <= block.cols; ++j) {
            if (i == row && j == col)
                return reader.nextTokenPlace();
            reader.readInt();
        }
        reader.endLine();
    }
    return reader.nextTokenPlace();
}

namespace {

// How many rows go by between two progress reports.
constexpr std::int32_t kRowsPerReport = 1024;
// Values read between two stores into the grid: a buffer that stays in the
// processor's cache.
constexpr std::int64_t kPieceLength = 1 << 15;

// The common case, a freshly rebuilt grid of ints inside the store: the
// values go through a small buffer, a piece at a time, into the rows.
class PieceReader
{
public:
    PieceReader(IntReader &reader, CellStore &cells, CellBlock block, bool wholeRows, ColumnSpan *span)
        : m_reader(reader)
        , m_cells(cells)
        , m_span(span)
        , m_perRow(block.cols)
        , m_total(block.cellCount())
        , m_wholeRows(wholeRows)
        // Cells that still hold the rebuild's 0 need no reading once the
        // file has ended: every value left would be 0.
        , m_zeroed(cells.allZero())
        // Rows follow each other in the store when the block is as wide as
        // the grid (a matrix count of 1 reads one cell of a wider grid).
        , m_adjoining(block.cols == cells.cols())
        // An edge's cells are set only once its values were read, so its
        // pieces end with a row.
        , m_pieceLength(wholeRows ? std::max<std::int64_t>(1, kPieceLength / m_perRow) * m_perRow : kPieceLength)
        , m_piece(std::size_t(std::min(m_total, m_pieceLength)))
    {
    }

    void read(const Progress &progress)
    {
        // A fresh grid's pages are faulted in on the other core meanwhile.
        if (m_zeroed && m_adjoining)
            m_cells.prefault();
        IntReader::ValueRun run;
        run.rowLength = std::size_t(m_perRow);
        std::int64_t reported = 0;
        for (std::int64_t first = 0; first < m_total; first += std::int64_t(run.count)) {
            run.out = m_piece.data();
            run.count = std::size_t(std::min(m_pieceLength, m_total - first));
            run.done = 0;
            if (!readPiece(first, run)) {
                endInZeros(first, run);
                return;
            }
            put(first, run.count);
            const std::int64_t rowsDone = (first + std::int64_t(run.count)) / m_perRow / kRowsPerReport * kRowsPerReport;
            if (progress && rowsDone > reported) {
                reported = rowsDone;
                progress(rowsDone * m_perRow);
            }
        }
    }

private:
    // Reads the piece from value `first` on; false when the file ended in
    // it.  What was read before a failure is kept.
    bool readPiece(std::int64_t first, IntReader::ValueRun &run)
    {
        try {
            return m_reader.readValues(run);
        } catch (InvalidInputError &error) {
            const std::int64_t failed = first + std::int64_t(run.done);
            error.setCell(int(failed % m_perRow) + 1, int(failed / m_perRow) + 1);
            keepReadBeforeFailure(first, run);
            throw;
        } catch (...) {
            keepReadBeforeFailure(first, run);
            throw;
        }
    }

    // The values of the piece read before it failed, a row begun only where
    // rows are set whole.
    void keepReadBeforeFailure(std::int64_t first, const IntReader::ValueRun &run)
    {
        put(first, m_wholeRows ? run.done - run.column : run.done);
    }

    // The file ended in the piece from `first` on: the rest reads as 0, a
    // row begun is set whole.
    void endInZeros(std::int64_t first, IntReader::ValueRun &run)
    {
        std::fill(run.out + run.done, run.out + run.count, 0);
        put(first, run.count);
        if (m_zeroed)
            return;
        std::fill(m_piece.begin(), m_piece.end(), 0);
        for (first += std::int64_t(run.count); first < m_total; first += std::int64_t(m_piece.size()))
            put(first, std::size_t(std::min<std::int64_t>(std::int64_t(m_piece.size()), m_total - first)));
    }

    // Calls visit(col, row, values, length) for each row's part of `count`
    // values of the piece at the block's cells from number `first` (counted
    // in reading order) on.
    template <typename Visit>
    void eachRowPart(std::int64_t first, std::size_t count, Visit visit) const
    {
        const std::int32_t *values = m_piece.data();
        int col = int(first % m_perRow) + 1;
        for (int row = int(first / m_perRow) + 1; count > 0; ++row, col = 1) {
            const std::size_t length = std::min<std::size_t>(count, std::size_t(m_perRow - col + 1));
            visit(col, row, values, length);
            values += length;
            count -= length;
        }
    }

    // Puts `count` values of the piece there.  The span notes them a row at
    // a time, while they are in the cache; the store takes the whole piece
    // at once where its rows adjoin, which for the edge list's rows of
    // three saves a call per row.
    void put(std::int64_t first, std::size_t count)
    {
        if (m_span && m_span->cols() == m_perRow && first % m_perRow == 0 && std::int64_t(count) % m_perRow == 0) {
            m_span->noteRows(m_piece.data(), std::size_t(std::int64_t(count) / m_perRow));
        } else if (m_span) {
            eachRowPart(first, count, [this](int col, int, const std::int32_t *values, std::size_t length) {
                m_span->noteRun(col, values, int(length));
            });
        }
        if (m_adjoining) {
            if (count > 0)
                m_cells.setRun(int(first % m_perRow) + 1, int(first / m_perRow) + 1, m_piece.data(), count);
            return;
        }
        eachRowPart(first, count, [this](int col, int row, const std::int32_t *values, std::size_t length) {
            m_cells.setRun(col, row, values, length);
        });
    }

    IntReader &m_reader;
    CellStore &m_cells;
    ColumnSpan *m_span;
    const std::int64_t m_perRow;
    const std::int64_t m_total;
    const bool m_wholeRows;
    const bool m_zeroed;
    const bool m_adjoining;
    const std::int64_t m_pieceLength;
    std::vector<std::int32_t> m_piece;
};

void readInPieces(IntReader &reader, CellStore &cells, CellBlock block, bool wholeRows, const Progress &progress,
                  ColumnSpan *span)
{
    PieceReader(reader, cells, block, wholeRows, span).read(progress);
}

// Any other block (texts in the store, or a block reaching past it): a cell
// at a time, each checked against the grid.
void readCellByCell(IntReader &reader, CellStore &cells, CellBlock block, bool wholeRows,
                    const Progress &progress, ColumnSpan *span)
{
    std::vector<std::int32_t> row(wholeRows && block.cols > 0 ? std::size_t(block.cols) : 0);
    const std::int64_t perRow = std::max(block.cols, 0);
    std::int64_t done = 0;
    for (std::int32_t i = 1; i <= block.rows; ++i) {
        for (std::int32_t j = 1; j <= block.cols; ++j) {
            std::int32_t value = 0;
            try {
                value = reader.readInt();
            } catch (InvalidInputError &error) {
                error.setCell(j, i);
                throw;
            }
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

} // namespace

void readCells(IntReader &reader, CellStore &cells, CellBlock block, bool wholeRows, const Progress &progress,
               ColumnSpan *span)
{
    const bool inside = block.rows <= cells.rows() && block.cols <= cells.cols();
    if (inside && cells.allInts() && block.cols > 0)
        readInPieces(reader, cells, block, wholeRows, progress, span);
    else
        readCellByCell(reader, cells, block, wholeRows, progress, span);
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
    std::vector<std::int32_t> piece(plain ? std::size_t(std::clamp<std::int64_t>(block.cols, 1, kPieceLength)) : 0);
    for (std::int32_t i = 1; i <= block.rows; ++i) {
        if (progress && i % kRowsPerReport == 0)
            progress(std::int64_t(i) * std::max(block.cols, 0));
        if (plain) {
            for (std::int32_t j = 1; j <= block.cols; j += std::int32_t(piece.size())) {
                const std::size_t length = std::min(piece.size(), std::size_t(block.cols - j + 1));
                cells.readRun(j, i, piece.data(), length);
                for (std::size_t k = 0; k < length; ++k) {
                    writer.writeBlank();
                    writer.writeInt(piece[k]);
                }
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
