/*
 * Works out from a file's first line how large a grid it needs, then reads the cells on the
 * caller's thread or on one of its own. A GridLoad takes the counts while it is constructed, and
 * readInto() goes on from there with the same reader, first rebuilding the grid when the count
 * passes its rule. BackgroundRead runs readInto() on a thread, which hands progress, end and
 * failure to finish() under one mutex.
 */
#include "GridLoad.h"

#include "GrafokError.h"

#include <chrono>
#include <limits>

namespace grafok {

CountRange countRange(const FileFormat &format, std::size_t index, const std::vector<std::int32_t> &counts)
{
    const bool points = format.kind != FileFormat::Kind::Edges && index == 0;
    CountRange range{points ? 2 : std::numeric_limits<std::int32_t>::min(), 0};

    // The grid grows with each count, so the largest fitting value is found
    // by halving the interval between one that fits and one that does not.
    std::vector<std::int32_t> trial = counts;
    auto fits = [&](std::int64_t value) {
        trial.at(index) = std::int32_t(value);
        const CellBlock block = format.blockFor(trial);
        return gridFits(block.cols, block.rows);
    };
    // `good` always fits; `bad` starts at 2147483648, one past the type, and that value is never
    // tried, so the cast in fits() loses nothing. The first middle is 1073741824, and 31 halvings
    // bring the two next to each other.
    std::int64_t good = 0;
    std::int64_t bad = std::int64_t(std::numeric_limits<std::int32_t>::max()) + 1;
    if (!fits(good))
        return range;
    while (bad - good > 1) {
        const std::int64_t middle = good + (bad - good) / 2;
        (fits(middle) ? good : bad) = middle;
    }
    range.largest = good;
    return range;
}

std::size_t countRunByLoad(const FileFormat &format)
{
    return format.kind == FileFormat::Kind::List ? 1 : 0;
}

GridLoad::GridLoad(const FileFormat &format, IntReader &reader)
    : m_format(format)
    , m_reader(reader)
    , m_counts(readCounts(reader, format))
    , m_block(format.blockFor(m_counts))
{
    if (!gridFits(m_block.cols, m_block.rows))
        throw GrafokError(gridTooLargeMessage(m_block.cols, m_block.rows));
}

CountRange GridLoad::ruleRange() const
{
    return countRange(m_format, countRunByLoad(m_format), m_counts);
}

bool GridLoad::rebuildsGrid() const
{
    return ruleRange().contains(m_counts.at(countRunByLoad(m_format)));
}

void GridLoad::readInto(CellStore &cells, const Progress &progress, const Rebuild &rebuild, ColumnSpan *span)
{
    // A refused count, such as 1 point against a lowest of 2, leaves the grid's size and the
    // earlier notes in `span` as they were.
    if (rebuildsGrid()) {
        if (rebuild)
            rebuild(m_block);
        else
            cells.resetZero(m_block.cols, m_block.rows);
        if (span)
            span->reset(m_block.cols);
    }
    readCells(m_reader, cells, m_block, m_format.setsWholeRows(), progress, span);
}

BackgroundRead::BackgroundRead(GridLoad &load)
{
    m_thread = std::thread([this, &load] {
        std::exception_ptr failure;
        try {
            load.readInto(
                m_cells,
                [this](std::int64_t done) {
                    const std::lock_guard<std::mutex> hold(m_mutex);
                    m_done = done;
                    m_changed.notify_one();
                },
                [this](CellBlock rebuilt) {
                    m_cells.resetZero(rebuilt.cols, rebuilt.rows);
                    m_hasGrid = true;
                },
                &m_span);
        } catch (...) {
            // An exception leaving a thread's function would end the program, so finish() returns
            // it instead.
            failure = std::current_exception();
        }
        const std::lock_guard<std::mutex> hold(m_mutex);
        m_failure = failure;
        m_ended = true;
        m_changed.notify_one();
    });
}

BackgroundRead::~BackgroundRead()
{
    // Still joinable when finish() was not called or its `progress` threw; destroying a joinable
    // std::thread would end the program.
    if (m_thread.joinable())
        m_thread.join();
}

std::exception_ptr BackgroundRead::finish(const Progress &progress)
{
    std::int64_t told = 0;
    for (;;) {
        std::int64_t done = 0;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_changed.wait_for(lock, std::chrono::milliseconds(50), [&] { return m_ended || m_done != told; });
            if (m_ended)
                break;
            done = m_done;
        }
        // Told outside the lock, so that a slow `progress` does not hold up the reading thread.
        if (progress && done != told)
            progress(done);
        told = done;
    }
    m_thread.join();
    return m_failure;
}

} // namespace grafok
