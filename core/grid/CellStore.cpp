#include "CellStore.h"

#include "HungarianNumbers.h"
#include "NumberRule.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <new>
#include <stdexcept>
#include <sys/mman.h>
#include <thread>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace grafok {

bool gridFits(std::int64_t cols, std::int64_t rows)
{
    const std::int64_t c = std::max<std::int64_t>(cols, 1);
    const std::int64_t r = std::max<std::int64_t>(rows, 1);
    return c <= kMaxDataColumns && r <= kMaxDataCells && c * r <= kMaxDataCells;
}

std::string gridTooLargeMessage(std::int64_t cols, std::int64_t rows)
{
    return "A rács túl nagy: " + groupedNumber(cols) + " × " + groupedNumber(rows) + " cella (legfeljebb "
           + groupedNumber(kMaxDataCells) + ")";
}

CellStore::Block::Block(std::size_t bytes)
    : m_bytes(bytes)
{
    constexpr std::size_t kHugePage = 2 << 20;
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

struct CellStore::Block::Prefault
{
    std::atomic<bool> stop{false};
    std::thread thread;
};

void CellStore::Block::prefault()
{
    if (!m_mapped || m_prefault)
        return;
    m_prefault = std::make_unique<Prefault>();
    // A huge page at a time, front to back as a load writes, so that the
    // thread stays ahead of the writes and stops soon when asked.
    m_prefault->thread = std::thread([data = static_cast<char *>(m_data), bytes = m_bytes, &stop = m_prefault->stop] {
        constexpr std::size_t step = 2 << 20;
        for (std::size_t at = 0; at < bytes && !stop.load(std::memory_order_relaxed); at += step) {
            // Systems before Linux 5.14 refuse; the load then faults alone.
            if (::madvise(data + at, bytes - at < step ? bytes - at : step, MADV_POPULATE_WRITE) != 0)
                return;
        }
    });
}

void CellStore::Block::stopPrefault()
{
    if (!m_prefault)
        return;
    m_prefault->stop = true;
    m_prefault->thread.join();
    m_prefault.reset();
}

CellStore::Block::~Block()
{
    stopPrefault();
    if (m_mapped)
        ::munmap(m_data, m_bytes);
    else
        std::free(m_data);
}

CellStore::Block::Block(Block &&other) noexcept
    : m_data(std::exchange(other.m_data, nullptr))
    , m_bytes(std::exchange(other.m_bytes, 0))
    , m_mapped(std::exchange(other.m_mapped, false))
    , m_prefault(std::move(other.m_prefault))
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

    // Free first: a grid of 10^8 cells must not exist twice at once (unless
    // a copy still holds the former cells).
    m_shared.reset();
    m_cols = m_rows = 0;
    m_allZero = false;

    // Fresh pages come zeroed from the system, which makes an all-"0" grid
    // nearly free to create.
    auto shared = std::make_shared<Shared>();
    m_width = 1;
    m_used = 0;
    shared->values = Block(cells + sizeof(std::int32_t));
    shared->flags = Block(words * sizeof(std::uint64_t));
    if (flagged)
        std::memset(shared->flags.get(), 0xff, words * sizeof(std::uint64_t));
    m_shared = std::move(shared);
    m_cols = cols;
    m_rows = rows;
    m_flaggedCells = flagged ? cells : 0;
    m_allZero = !flagged;
}

void CellStore::takeOwnCopy()
{
    const std::size_t cells = std::size_t(m_cols) * std::size_t(m_rows);
    const std::size_t words = cells / 64 + 1;
    auto own = std::make_shared<Shared>();
    own->values = Block(cells * std::size_t(m_width) + sizeof(std::int32_t));
    own->flags = Block(words * sizeof(std::uint64_t));
    // Cells known to be all 0 or all unflagged are left as the fresh zeroed
    // pages they are, untouched.
    if (!m_allZero)
        std::memcpy(own->values.get(), m_shared->values.get(), m_used * std::size_t(m_width));
    if (m_flaggedCells > 0)
        std::memcpy(own->flags.get(), m_shared->flags.get(), words * sizeof(std::uint64_t));
    own->texts = m_shared->texts;
    m_shared = std::move(own);
}

namespace {

template <typename From, typename To>
void convert(const void *from, void *to, std::size_t count)
{
    std::copy_n(static_cast<const From *>(from), count, static_cast<To *>(to));
}

#if defined(__SSE2__)
// Ints known to fit narrowed 8 at a time; the packs saturate, which values
// that fit never meet.
void narrowInts(const std::int32_t *from, void *to, int toWidth, std::size_t count)
{
    std::size_t k = 0;
    const auto *in = reinterpret_cast<const __m128i *>(from);
    if (toWidth == 2) {
        for (; k + 8 <= count; k += 8, in += 2)
            _mm_storeu_si128(reinterpret_cast<__m128i *>(static_cast<std::int16_t *>(to) + k),
                             _mm_packs_epi32(_mm_loadu_si128(in), _mm_loadu_si128(in + 1)));
        convert<std::int32_t, std::int16_t>(from + k, static_cast<std::int16_t *>(to) + k, count - k);
        return;
    }
    for (; k + 16 <= count; k += 16, in += 4) {
        const __m128i low = _mm_packs_epi32(_mm_loadu_si128(in), _mm_loadu_si128(in + 1));
        const __m128i high = _mm_packs_epi32(_mm_loadu_si128(in + 2), _mm_loadu_si128(in + 3));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(static_cast<std::int8_t *>(to) + k), _mm_packs_epi16(low, high));
    }
    convert<std::int32_t, std::int8_t>(from + k, static_cast<std::int8_t *>(to) + k, count - k);
}
#endif

// Narrows ints to `toWidth` (1 or 2) bytes as long as they fit, a group at
// a time checked before it is stored; returns how many were stored, all
// `count` when every one fits.  One pass over the values where a check of
// their range first would take two.
std::size_t narrowWhileFitting(const std::int32_t *from, void *to, int toWidth, std::size_t count)
{
    std::size_t k = 0;
#if defined(__SSE2__)
    // A value fits when adding half the narrow range brings it into the
    // range's bits: the other bits of the sum are then 0.
    const __m128i half = _mm_set1_epi32(toWidth == 1 ? 0x80 : 0x8000);
    const __m128i beyond = _mm_set1_epi32(toWidth == 1 ? ~0xFF : ~0xFFFF);
    const auto outside = [&](__m128i v) { return _mm_and_si128(_mm_add_epi32(v, half), beyond); };
    const auto fits = [](__m128i bits) { return _mm_movemask_epi8(_mm_cmpeq_epi32(bits, _mm_setzero_si128())) == 0xFFFF; };
    const auto *in = reinterpret_cast<const __m128i *>(from);
    if (toWidth == 2) {
        for (; k + 8 <= count; k += 8, in += 2) {
            const __m128i a = _mm_loadu_si128(in);
            const __m128i b = _mm_loadu_si128(in + 1);
            if (!fits(_mm_or_si128(outside(a), outside(b))))
                break;
            _mm_storeu_si128(reinterpret_cast<__m128i *>(static_cast<std::int16_t *>(to) + k), _mm_packs_epi32(a, b));
        }
    } else {
        for (; k + 16 <= count; k += 16, in += 4) {
            const __m128i a = _mm_loadu_si128(in);
            const __m128i b = _mm_loadu_si128(in + 1);
            const __m128i c = _mm_loadu_si128(in + 2);
            const __m128i d = _mm_loadu_si128(in + 3);
            if (!fits(_mm_or_si128(_mm_or_si128(outside(a), outside(b)), _mm_or_si128(outside(c), outside(d)))))
                break;
            _mm_storeu_si128(reinterpret_cast<__m128i *>(static_cast<std::int8_t *>(to) + k),
                             _mm_packs_epi16(_mm_packs_epi32(a, b), _mm_packs_epi32(c, d)));
        }
    }
#endif
    for (; k < count; ++k) {
        const std::int32_t value = from[k];
        if (toWidth == 1 ? value != std::int8_t(value) : value != std::int16_t(value))
            break;
        if (toWidth == 1)
            static_cast<std::int8_t *>(to)[k] = std::int8_t(value);
        else
            static_cast<std::int16_t *>(to)[k] = std::int16_t(value);
    }
    return k;
}

// Copies `count` values between arrays of 1, 2 or 4 bytes each.
void convertValues(const void *from, int fromWidth, void *to, int toWidth, std::size_t count)
{
#if defined(__SSE2__)
    if (fromWidth == 4 && toWidth < 4)
        return narrowInts(static_cast<const std::int32_t *>(from), to, toWidth, count);
#endif
    switch (fromWidth * 8 + toWidth) {
    case 1 * 8 + 1: return convert<std::int8_t, std::int8_t>(from, to, count);
    case 1 * 8 + 2: return convert<std::int8_t, std::int16_t>(from, to, count);
    case 1 * 8 + 4: return convert<std::int8_t, std::int32_t>(from, to, count);
    case 2 * 8 + 1: return convert<std::int16_t, std::int8_t>(from, to, count);
    case 2 * 8 + 2: return convert<std::int16_t, std::int16_t>(from, to, count);
    case 2 * 8 + 4: return convert<std::int16_t, std::int32_t>(from, to, count);
    case 4 * 8 + 1: return convert<std::int32_t, std::int8_t>(from, to, count);
    case 4 * 8 + 2: return convert<std::int32_t, std::int16_t>(from, to, count);
    default: return convert<std::int32_t, std::int32_t>(from, to, count);
    }
}

// The lowest and highest of `count` values, in eight lanes, which the
// compiler turns into vector instructions.
std::pair<std::int32_t, std::int32_t> valueRange(const std::int32_t *values, std::size_t count)
{
    std::int32_t lowest[8];
    std::int32_t highest[8];
    std::fill_n(lowest, 8, values[0]);
    std::fill_n(highest, 8, values[0]);
    std::size_t j = 0;
    for (; j + 8 <= count; j += 8) {
        for (int k = 0; k < 8; ++k) {
            lowest[k] = values[j + k] < lowest[k] ? values[j + k] : lowest[k];
            highest[k] = values[j + k] > highest[k] ? values[j + k] : highest[k];
        }
    }
    for (; j < count; ++j) {
        lowest[0] = std::min(lowest[0], values[j]);
        highest[0] = std::max(highest[0], values[j]);
    }
    return {*std::min_element(lowest, lowest + 8), *std::max_element(highest, highest + 8)};
}

} // namespace

void CellStore::widen(int width)
{
    const std::size_t cells = std::size_t(m_cols) * std::size_t(m_rows);
    Block wider(cells * std::size_t(width) + sizeof(std::int32_t));
    // All-0 cells need no pass: the fresh block holds 0 already.
    if (!m_allZero)
        convertValues(m_shared->values.get(), m_width, wider.get(), width, m_used);
    if (m_shared->values.prefaulting())
        wider.prefault();
    m_shared->values = std::move(wider);
    m_width = width;
}

void CellStore::setRun(int col, int row, const std::int32_t *values, std::size_t count)
{
    if (count == 0)
        return;
    detach();
    if (m_flaggedCells > 0) {
        for (std::size_t k = 0; k < count; ++k)
            setInt(col + int(k), row, values[k]);
        return;
    }
    // The values go in at the width the cells have for as long as they fit
    // it; the first that does not widens the cells for the rest.  A failure
    // to widen leaves the values before it set, as a failure between two
    // runs leaves the first.
    const std::size_t first = index(col, row);
    const auto at = [this, first](std::size_t k) {
        return static_cast<char *>(m_shared->values.get()) + (first + k) * std::size_t(m_width);
    };
    std::size_t fitting = count;
    if (m_width == 4)
        std::memcpy(at(0), values, count * sizeof(std::int32_t));
    else
        fitting = narrowWhileFitting(values, at(0), m_width, count);
    if (fitting > 0) {
        m_allZero = false;
        m_used = std::max(m_used, first + fitting);
    }
    if (fitting == count)
        return;
    const auto [low, high] = valueRange(values + fitting, count - fitting);
    widen(std::max(widthFor(low), widthFor(high)));
    m_allZero = false;
    m_used = std::max(m_used, first + count);
    convertValues(values + fitting, 4, at(fitting), m_width, count - fitting);
}

void CellStore::readRun(int col, int row, std::int32_t *values, std::size_t count) const
{
    if (count == 0)
        return;
    convertValues(static_cast<const char *>(m_shared->values.get()) + index(col, row) * std::size_t(m_width),
                  m_width, values, 4, count);
}

void CellStore::prefault()
{
    if (!m_shared)
        return;
    // Memory shared with a copy stays with the copy once this store writes.
    detach();
    m_shared->values.prefault();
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
    detach();
    m_allZero = false;
    std::int32_t value = 0;
    if (parsePlainDecimal(text, value)) {
        setInt(col, row, value);
        return;
    }
    const std::size_t i = index(col, row);
    if (!isFlagged(i))
        ++m_flaggedCells;
    flags()[i >> 6] |= std::uint64_t(1) << (i & 63);
    if (text.empty())
        m_shared->texts.erase(i);
    else
        m_shared->texts[i] = std::string(text);
}

std::size_t CellStore::memoryBytes() const
{
    // A text costs its characters and a node of the table, about two
    // pointers and a string beyond the key.
    constexpr std::size_t kPerText = sizeof(std::size_t) + sizeof(std::string) + 2 * sizeof(void *);
    if (!m_shared)
        return 0;
    std::size_t bytes = m_shared->values.size() + m_shared->flags.size()
                        + m_shared->texts.bucket_count() * sizeof(void *);
    for (const auto &entry : m_shared->texts)
        bytes += kPerText + entry.second.capacity();
    return bytes;
}

std::string_view CellStore::storedText(int col, int row) const
{
    const auto it = m_shared->texts.find(index(col, row));
    return it == m_shared->texts.end() ? std::string_view() : std::string_view(it->second);
}

bool CellStore::findText(const std::function<bool(int col, int row, std::string_view text)> &visit) const
{
    if (!m_shared)
        return false;
    for (const auto &[i, text] : m_shared->texts) {
        if (visit(int(i % std::size_t(m_cols)) + 1, int(i / std::size_t(m_cols)) + 1, text))
            return true;
    }
    return false;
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

namespace grafok {

void CellStore::Block::grow(std::size_t bytes)
{
    if (bytes <= m_bytes)
        return;
    if (m_mapped) {
        // The system moves the pages, not their bytes; the thread faulting
        // them in must not run on beside the move.
        stopPrefault();
        void *p = ::mremap(m_data, m_bytes, bytes, MREMAP_MAYMOVE);
        if (p == MAP_FAILED)
            throw std::bad_alloc();
        ::madvise(p, bytes, MADV_HUGEPAGE);
        m_data = p;
        m_bytes = bytes;
        return;
    }
    Block bigger(bytes);
    std::memcpy(bigger.get(), m_data, m_bytes);
    *this = std::move(bigger);
}

// Where the old rows (or columns) of a grid go as some come in or go, from
// 0: the sorted places of the few that change, looked up by halving.
class CellStore::LineShift
{
public:
    static LineShift none() { return LineShift(); }
    // `lines`: the new lines' numbers after the insertion, from 1.
    static LineShift inserting(const std::vector<int> &lines, int oldCount)
    {
        LineShift shift;
        shift.m_inserting = true;
        for (std::size_t m = 0; m < lines.size(); ++m) {
            const int place = lines[m] - 1;
            if (place < 0 || place > oldCount + int(m) || (m > 0 && lines[m] <= lines[m - 1]))
                throw std::out_of_range("CellStore: rows to insert out of order or range");
            // Old line o goes up by the count of these keys at or below it.
            shift.m_keys.push_back(place - int(m));
        }
        return shift;
    }
    // `lines`: the numbers of the lines that go, from 1.
    static LineShift removing(const std::vector<int> &lines, int oldCount)
    {
        LineShift shift;
        for (std::size_t m = 0; m < lines.size(); ++m) {
            if (lines[m] < 1 || lines[m] > oldCount || (m > 0 && lines[m] <= lines[m - 1]))
                throw std::out_of_range("CellStore: rows to remove out of order or range");
            shift.m_keys.push_back(lines[m] - 1);
        }
        return shift;
    }

    bool isNone() const { return m_keys.empty(); }
    bool isInserting() const { return m_inserting; }
    const std::vector<int> &keys() const { return m_keys; }
    int changes() const { return int(m_keys.size()); }
    // Old line `old`'s new place, or -1 for one that goes.
    int to(int old) const
    {
        if (m_inserting)
            return old + int(std::upper_bound(m_keys.begin(), m_keys.end(), old) - m_keys.begin());
        const auto at = std::lower_bound(m_keys.begin(), m_keys.end(), old);
        if (at != m_keys.end() && *at == old)
            return -1;
        return old - int(at - m_keys.begin());
    }

private:
    std::vector<int> m_keys;
    bool m_inserting = false;
};

void CellStore::insertRows(const std::vector<int> &rows)
{
    const LineShift shift = LineShift::inserting(rows, m_rows);
    reshape(m_cols, m_rows + shift.changes(), LineShift::none(), shift);
}

void CellStore::removeRows(const std::vector<int> &rows)
{
    const LineShift shift = LineShift::removing(rows, m_rows);
    reshape(m_cols, m_rows - shift.changes(), LineShift::none(), shift);
}

void CellStore::insertColumn(int col)
{
    const LineShift shift = LineShift::inserting({col}, m_cols);
    reshape(m_cols + 1, m_rows, shift, LineShift::none());
}

void CellStore::removeColumn(int col)
{
    const LineShift shift = LineShift::removing({col}, m_cols);
    reshape(m_cols - 1, m_rows, shift, LineShift::none());
}

void CellStore::reshape(int cols, int rows, const LineShift &colShift, const LineShift &rowShift)
{
    if (!gridFits(cols, rows))
        throw std::length_error(gridTooLargeMessage(cols, rows));
    if (!m_shared)
        allocate(m_cols, m_rows, false);
    detach();
    const std::size_t cells = std::size_t(cols) * std::size_t(rows);
    m_shared->values.grow(cells * std::size_t(m_width) + sizeof(std::int32_t));
    moveFlags(cols, rows, colShift, rowShift);
    if (!rowShift.isNone())
        moveRows(rowShift);
    else if (!colShift.isNone())
        moveColumns(cols, colShift);
    m_cols = cols;
    m_rows = rows;
}

// Rows move in blocks, each block of unchanged rows by one memmove: rows
// added at the end of an edge list of millions move nothing.
void CellStore::moveRows(const LineShift &rowShift)
{
    char *base = static_cast<char *>(m_shared->values.get());
    const std::size_t rowBytes = std::size_t(m_cols) * std::size_t(m_width);
    const int dataRows = m_cols > 0 ? int(std::min<std::size_t>(m_rows, (m_used + m_cols - 1) / m_cols)) : 0;
    const std::vector<int> &keys = rowShift.keys();
    const int k = int(keys.size());
    const auto moveBlock = [&](int first, int end, int by) {
        end = std::min(end, dataRows);
        if (first < end && by != 0)
            std::memmove(base + std::size_t(first + by) * rowBytes, base + std::size_t(first) * rowBytes,
                         std::size_t(end - first) * rowBytes);
    };
    if (rowShift.isInserting()) {
        // Block j: the old rows that j new rows precede, moved up by j,
        // the highest first.
        for (int j = k; j >= 0; --j)
            moveBlock(j == 0 ? 0 : keys[j - 1], j < k ? keys[j] : m_rows, j);
        const int newDataRows = dataRows > 0 ? rowShift.to(dataRows - 1) + 1 : 0;
        for (int j = 0; j < k; ++j) {
            const int place = keys[j] + j;
            if (place < newDataRows)
                std::memset(base + std::size_t(place) * rowBytes, 0, rowBytes);
        }
        m_used = std::size_t(newDataRows) * std::size_t(m_cols);
        return;
    }
    // Block j: the rows after the j-th that goes, moved down by j.
    int gone = 0;
    for (int j = 0; j <= k; ++j) {
        moveBlock(j == 0 ? 0 : keys[j - 1] + 1, j < k ? keys[j] : m_rows, -j);
        if (j < k && keys[j] < dataRows)
            ++gone;
    }
    const std::size_t used = std::size_t(dataRows - gone) * std::size_t(m_cols);
    // What lay beyond the rows kept is 0 again, as never-set cells are.
    if (m_used > used)
        std::memset(base + used * std::size_t(m_width), 0, (m_used - used) * std::size_t(m_width));
    m_used = used;
}

// A column in or out: each row's two runs of cells, beside it, move.
void CellStore::moveColumns(int cols, const LineShift &colShift)
{
    char *base = static_cast<char *>(m_shared->values.get());
    const std::size_t width = std::size_t(m_width);
    const int dataRows = m_cols > 0 ? int(std::min<std::size_t>(m_rows, (m_used + m_cols - 1) / m_cols)) : 0;
    const int place = colShift.keys().front();
    const std::size_t oldCols = std::size_t(m_cols);
    const std::size_t newCols = std::size_t(cols);
    const auto cell = [&](std::size_t row, std::size_t cols, std::size_t col) { return base + (row * cols + col) * width; };
    if (colShift.isInserting()) {
        for (int row = dataRows - 1; row >= 0; --row) {
            const std::size_t r = std::size_t(row);
            std::memmove(cell(r, newCols, place + 1), cell(r, oldCols, place), (oldCols - place) * width);
            std::memmove(cell(r, newCols, 0), cell(r, oldCols, 0), std::size_t(place) * width);
            std::memset(cell(r, newCols, place), 0, width);
        }
        m_used = std::size_t(dataRows) * newCols;
        return;
    }
    for (int row = 0; row < dataRows; ++row) {
        const std::size_t r = std::size_t(row);
        std::memmove(cell(r, newCols, 0), cell(r, oldCols, 0), std::size_t(place) * width);
        std::memmove(cell(r, newCols, place), cell(r, oldCols, place + 1), (oldCols - place - 1) * width);
    }
    const std::size_t used = std::size_t(dataRows) * newCols;
    if (m_used > used)
        std::memset(base + used * width, 0, (m_used - used) * width);
    m_used = used;
}

void CellStore::moveFlags(int cols, int rows, const LineShift &colShift, const LineShift &rowShift)
{
    const std::size_t words = std::size_t(cols) * std::size_t(rows) / 64 + 1;
    if (m_flaggedCells == 0) {
        // The bits past the last cell may be set (an empty grid flags whole
        // words): new cells there take fresh ones.
        if (std::size_t(cols) * std::size_t(rows) > std::size_t(m_cols) * std::size_t(m_rows))
            m_shared->flags = Block(words * sizeof(std::uint64_t));
        return;
    }
    // Flagged cells are few where a graph is edited (texts such as "+3"),
    // or the whole grid of a fresh editor: either way each one is moved.
    Block flags(words * sizeof(std::uint64_t));
    auto *newFlags = static_cast<std::uint64_t *>(flags.get());
    const std::uint64_t *oldFlags = this->flags();
    const std::size_t oldCells = std::size_t(m_cols) * std::size_t(m_rows);
    std::unordered_map<std::size_t, std::string> texts;
    std::size_t flagged = 0;
    for (std::size_t word = 0; word * 64 < oldCells; ++word) {
        for (std::uint64_t bits = oldFlags[word]; bits != 0; bits &= bits - 1) {
            const std::size_t i = word * 64 + std::size_t(__builtin_ctzll(bits));
            if (i >= oldCells)
                break;
            const int col = colShift.isNone() ? int(i % std::size_t(m_cols)) : colShift.to(int(i % std::size_t(m_cols)));
            const int row = rowShift.isNone() ? int(i / std::size_t(m_cols)) : rowShift.to(int(i / std::size_t(m_cols)));
            if (col < 0 || row < 0)
                continue;
            const std::size_t to = std::size_t(row) * std::size_t(cols) + std::size_t(col);
            newFlags[to >> 6] |= std::uint64_t(1) << (to & 63);
            ++flagged;
            if (const auto text = m_shared->texts.find(i); text != m_shared->texts.end())
                texts.emplace(to, std::move(text->second));
        }
    }
    m_shared->flags = std::move(flags);
    m_shared->texts = std::move(texts);
    m_flaggedCells = flagged;
}

} // namespace grafok
