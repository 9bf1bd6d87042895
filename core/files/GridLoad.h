#pragma once

#include "CellStore.h"
#include "GridFile.h"
#include "IntFile.h"

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace grafok {

// The values a count field's rule accepts for count `index` of a file's
// first line, the other counts as they stand.
struct CountRange
{
    std::int64_t lowest = 0;
    std::int64_t largest = 0;

    bool contains(std::int64_t value) const { return value >= lowest && value <= largest; }
};

// Points need two or more; a slot or edge count of zero or less is taken
// and gives no cells.  The largest is derived from gridFits() alone, so a
// count field never accepts a grid that a load would refuse.
CountRange countRange(const FileFormat &format, std::size_t index, const std::vector<std::int32_t> &counts);

// The count whose rule a load runs once it has taken the file's counts:
// the matrix's and the edge list's only count, the list's slot count (its
// point count is taken as it stands).
std::size_t countRunByLoad(const FileFormat &format);

// What a load does, the same in every editor: the first line's counts and
// the grid bound, then (once the caller has taken the counts) the rebuild
// that the load's count rule makes when it accepts, and the cells.
class GridLoad
{
public:
    // Sizes the grid to the block, every cell 0.
    using Rebuild = std::function<void(CellBlock)>;

    // Reads the first line.  Throws GrafokError (nothing changed yet) when
    // a count is no number or the grid it names is beyond the bound.
    GridLoad(const FileFormat &format, IntReader &reader);

    const std::vector<std::int32_t> &counts() const { return m_counts; }
    CellBlock block() const { return m_block; }
    // The range the load's count rule checks its count against.
    CountRange ruleRange() const;
    // True when that rule accepts and so rebuilds the grid to block();
    // otherwise the cells are read into the grid as it stands.
    bool rebuildsGrid() const;

    // Rebuilds when the rule accepts (`rebuild`, or else cells.resetZero),
    // starting `span` afresh with the grid, then reads the block's values,
    // noting them in `span` when one is given.  A failure leaves what was
    // read, noted.
    void readInto(CellStore &cells, const Progress &progress = {}, const Rebuild &rebuild = {},
                  ColumnSpan *span = nullptr);

private:
    FileFormat m_format;
    IntReader &m_reader;
    std::vector<std::int32_t> m_counts;
    CellBlock m_block;
};

// A load that rebuilds the grid, read on another thread into a grid of its
// own, so that the caller can meanwhile ready everything else for the new
// grid's size (for a window, sizing the views to millions of rows takes as
// long as the reading).  The load and its reader belong to the thread until
// finish() returns.
class BackgroundRead
{
public:
    // Starts reading; load.rebuildsGrid() must hold.
    explicit BackgroundRead(GridLoad &load);
    ~BackgroundRead();
    BackgroundRead(const BackgroundRead &) = delete;
    BackgroundRead &operator=(const BackgroundRead &) = delete;

    // Waits for the reading to end, telling `progress` (on the caller's
    // thread) how many cells were read now and then.  Returns what the
    // reading threw, if anything.
    std::exception_ptr finish(const Progress &progress);
    // Once finished: the rebuilt grid with what was read, as
    // GridLoad::readInto() leaves it, and its span.  False when not even
    // the grid could be made.
    bool hasGrid() const { return m_hasGrid; }
    CellStore &cells() { return m_cells; }
    ColumnSpan &span() { return m_span; }

private:
    CellStore m_cells;
    ColumnSpan m_span;
    bool m_hasGrid = false;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::int64_t m_done = 0;
    bool m_ended = false;
    std::exception_ptr m_failure;
    std::thread m_thread;
};

} // namespace grafok
