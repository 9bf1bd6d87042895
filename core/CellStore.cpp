/*
 * Holds a grid as one 32-bit integer and one flag bit per cell, with the text of flagged cells in
 * a table keyed by cell index. Text that parses as a plain decimal goes in as an integer; other
 * text sets the flag, and empty text keeps no table entry. Reads try the integer first and fall
 * back to the table. A reset replaces the whole grid, whose memory comes from blocks that are
 * zeroed when made and freed by their owner.
 */
#include "CellStore.h"

#include "NumberRule.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <sys/mman.h>
#include <utility>

namespace grafok {

bool gridFits(std::int64_t cols, std::int64_t rows)
{
    // A count of zero or less is taken as 1, so a grid without columns still cannot have too many
    // rows.
    const std::int64_t c = std::max<std::int64_t>(cols, 1);
    const std::int64_t r = std::max<std::int64_t>(rows, 1);
    return c <= kMaxDataColumns && r <= kMaxDataCells && c * r <= kMaxDataCells;
}

std::string gridTooLargeMessage(std::int64_t cols, std::int64_t rows)
{
    return "Grid too large: " + std::to_string(cols) + " x " + std::to_string(rows) + " cells (at most "
           + std::to_string(kMaxDataCells) + ")";
}

CellStore::Block::Block(std::size_t bytes)
    : m_bytes(bytes)
{
    constexpr std::size_t kHugePage = 2 << 20;
    // From 4 MiB on, which the values reach at 1,048,575 cells, pages are mapped directly; both
    // ways give zeroed memory, which allocate() relies on.
    if (bytes >= 2 * kHugePage) {
        void *p = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (p == MAP_FAILED)
            throw std::bad_alloc();
        ::madvise(p, bytes, MADV_HUGEPAGE);
        m_data = p;
        m_mapped = true;
    } else {
        m_data = std::calloc(bytes, 1);
        if (!m_data)
            throw std::bad_alloc();
    }
}

CellStore::Block::~Block()
{
    if (m_mapped)
        ::munmap(m_data, m_bytes);
    else
        std::free(m_data);
}

// The source is left null and unmapped, so its destructor frees nothing.
CellStore::Block::Block(Block &&other) noexcept
    : m_data(std::exchange(other.m_data, nullptr))
    , m_bytes(std::exchange(other.m_bytes, 0))
    , m_mapped(std::exchange(other.m_mapped, false))
{
}

CellStore::Block &CellStore::Block::operator=(Block &&other) noexcept
{
    if (this != &other) {
        this->~Block();
        new (this) Block(std::move(other));
    }
    return *this;
}

void CellStore::allocate(int cols, int rows, bool flagged)
{
    cols = std::max(cols, 0);
    rows = std::max(rows, 0);
    const std::size_t cells = std::size_t(cols) * std::size_t(rows);
    const std::size_t words = cells / 64 + 1;

    // Free first: a grid of 10^8 cells must not exist twice at once.
    m_values = Block();
    m_flags = Block();
    m_texts.clear();
    // A failed allocation below must not leave the old dimensions standing over freed blocks.
    m_cols = m_rows = 0;
    m_allZero = false;

    // Fresh pages come zeroed from the system, which makes an all-"0" grid
    // nearly free to create.
    m_values = Block((cells + 1) * sizeof(std::int32_t));
    m_flags = Block(words * sizeof(std::uint64_t));
    if (flagged)
        std::memset(m_flags.get(), 0xff, words * sizeof(std::uint64_t));
    m_cols = cols;
    m_rows = rows;
    m_flaggedCells = flagged ? cells : 0;
    m_allZero = !flagged;
}

void CellStore::resetEmpty(int cols, int rows)
{
    allocate(cols, rows, true);
}

void CellStore::resetZero(int cols, int rows)
{
    allocate(cols, rows, false);
}

void CellStore::setText(int col, int row, std::string_view text)
{
    m_allZero = false;
    std::int32_t value = 0;
    if (parsePlainDecimal(text, value)) {
        setInt(col, row, value);
        return;
    }
    const std::size_t i = index(col, row);
    // Only a cell that was not yet flagged raises the count, so replacing one text by another
    // leaves it unchanged.
    if (!isFlagged(i))
        ++m_flaggedCells;
    // Cell 130 is bit 2 of word 2.
    flags()[i >> 6] |= std::uint64_t(1) << (i & 63);
    if (text.empty())
        m_texts.erase(i);
    else
        m_texts[i] = std::string(text);
}

std::size_t CellStore::memoryBytes() const
{
    // A text costs its characters and a node of the table, about two
    // pointers and a string beyond the key.
    constexpr std::size_t kPerText = sizeof(std::size_t) + sizeof(std::string) + 2 * sizeof(void *);
    std::size_t bytes = m_values.size() + m_flags.size() + m_texts.bucket_count() * sizeof(void *);
    for (const auto &entry : m_texts)
        bytes += kPerText + entry.second.capacity();
    return bytes;
}

// The view points into the table's own string, so it does not outlast a change to that cell's
// text.
std::string_view CellStore::storedText(int col, int row) const
{
    const auto it = m_texts.find(index(col, row));
    return it == m_texts.end() ? std::string_view() : std::string_view(it->second);
}

std::string_view CellStore::text(int col, int row, IntDigits &digits) const
{
    std::int32_t value = 0;
    if (!intValue(col, row, value))
        return storedText(col, row);
    return formatInteger(value, digits);
}

std::string CellStore::text(int col, int row) const
{
    IntDigits digits;
    return std::string(text(col, row, digits));
}

} // namespace grafok
