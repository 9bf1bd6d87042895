#include "GridText.h"

#include "Kernels.h"
#include "ShortDecimal.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace grafok {

namespace {

// A carriage return counts as a blank: CRLF lines and stray CRs never end
// up in a cell.
bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r';
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Calls `field` for each field of one pasted line, in order.
template <typename Field>
void splitLine(std::string_view line, Field field)
{
    if (line.find('\t') != std::string_view::npos) {
        for (;;) {
            const std::size_t tab = line.find('\t');
            field(trimmed(line.substr(0, tab)));
            if (tab == std::string_view::npos)
                return;
            line.remove_prefix(tab + 1);
        }
    }
    line = trimmed(line);
    // An empty line is a row of one empty cell, as a copied column with an
    // empty cell gives it.
    if (line.empty())
        field(line);
    while (!line.empty()) {
        std::size_t end = 0;
        while (end < line.size() && !isBlank(line[end]))
            ++end;
        field(line.substr(0, end));
        line = trimmed(line.substr(end));
    }
}

} // namespace

void copyCellsInto(const CellStore &cells, const CellRect &rect, const std::function<char *(std::size_t)> &allocate)
{
    if (rect.isEmpty()) {
        allocate(0);
        return;
    }
    // Big selections make texts of hundreds of megabytes: the first pass
    // measures, so the text is allocated once, where it is kept.
    const auto forEachCell = [&](auto &&cell) {
        for (int row = rect.top; row <= rect.bottom; ++row) {
            for (int col = rect.left; col <= rect.right; ++col) {
                const bool last = col == rect.right;
                if (!cells.contains(col, row)) {
                    cell(std::string_view(), last);
                    continue;
                }
                IntDigits digits;
                cell(cells.text(col, row, digits), last);
            }
        }
    };
    std::size_t length = 0;
    forEachCell([&length](std::string_view cell, bool) { length += cell.size() + 1; });
    char *out = allocate(length);
    forEachCell([&out](std::string_view cell, bool last) {
        if (!cell.empty())
            std::memcpy(out, cell.data(), cell.size());
        out += cell.size();
        *out++ = last ? '\n' : '\t';
    });
}

std::string copyCells(const CellStore &cells, const CellRect &rect)
{
    std::string text;
    copyCellsInto(cells, rect, [&text](std::size_t length) {
        text.resize(length);
        return text.data();
    });
    return text;
}

namespace {

bool isDigit(char c)
{
    return unsigned(c - '0') < 10;
}

// A pasted line read as a run of ints: how many, and where the line ends.
// `more` tells that the line may go on past the grid's last column.
struct IntLine
{
    std::size_t count = 0;
    const char *end = nullptr;
    bool more = false;
};

// Reads the pasted line from `p` on, up to its line end or `end`, when its
// fields are all plain decimal ints, the usual paste of numbers, in one
// pass: its first `room` values go to `run` (grown as needed), the rest
// would fall outside the grid and are not read.  Reads nothing (a count of
// 0) when the line needs splitLine(): a field holding anything else, an
// empty field or line, or blanks between fields beside a tab, which splits
// the line at tabs only.
IntLine readIntLine(const char *p, const char *const end, std::vector<std::int32_t> &run, std::size_t room)
{
    std::size_t count = 0;
    int splitAtTabs = -1; // unknown until the first separator
    const auto skipBlanks = [&p, end] {
        const char *from = p;
        while (p != end && (*p == ' ' || *p == '\r'))
            ++p;
        return p != from;
    };
    skipBlanks();
    for (;;) {
        // One field: the text of an int32 exactly as formatInteger() gives it.
        if (p == end)
            return {};
        const bool negative = *p == '-';
        const char *const digits = p + (negative ? 1 : 0);
        std::size_t length = 0;
        std::uint64_t value = 0;
        if (end - digits >= 8)
            length = leadingDigits(digits);
        if (length > 0 && length < 8) {
            value = shortDecimal(digits, unsigned(length));
        } else {
            // Long, or near the text's end: digit by digit.
            length = 0;
            for (; digits + length != end && isDigit(digits[length]) && length <= 10; ++length)
                value = value * 10 + unsigned(digits[length] - '0');
            if (length == 0 || length > 10 || value > std::uint64_t(INT32_MAX) + (negative ? 1 : 0))
                return {};
        }
        if (*digits == '0' && (length > 1 || negative))
            return {};
        if (count == run.size())
            run.resize(std::min(room, std::max<std::size_t>(2 * count, 256)));
        run[count++] = std::int32_t(negative ? 0u - std::uint32_t(value) : std::uint32_t(value));

        // What ends it: the line's end, a tab or a run of blanks.
        p = digits + length;
        const bool blanks = skipBlanks();
        if (p == end || *p == '\n')
            return {count, p};
        if (*p == '\t') {
            if (splitAtTabs == 0)
                return {};
            splitAtTabs = 1;
            ++p;
            skipBlanks();
        } else {
            if (!blanks || splitAtTabs == 1)
                return {};
            splitAtTabs = 0;
        }
        if (count == room) {
            // The line is split at blanks only when no tab follows either.
            const auto *newline = static_cast<const char *>(std::memchr(p, '\n', std::size_t(end - p)));
            const char *lineEnd = newline ? newline : end;
            if (splitAtTabs == 0 && std::memchr(p, '\t', std::size_t(lineEnd - p)))
                return {};
            return {count, lineEnd, true};
        }
    }
}

using blocks::kBlock;
using blocks::lowestBit;

// Digits, tabs, line ends and zeros of a 64-byte block, one bit per byte
// (bit k for byte k).
struct LineBits
{
    std::uint64_t digit = 0;
    std::uint64_t tab = 0;
    std::uint64_t newline = 0;
    std::uint64_t zero = 0;
};

template <class K>
[[gnu::always_inline]] inline LineBits classify(const char *p)
{
    const typename K::Bytes bytes(p);
    return {bytes.digits(), bytes.equal('\t'), bytes.equal('\n'), bytes.equal('0')};
}

// The most common pasted line, as a copy in a grid of ints makes it: plain
// decimals of up to 8 digits without a sign, each ended by one tab or the
// line end, read a 64-byte block at a time.  Like readIntLine(), but reads
// nothing when the line holds any other byte (a blank, a '-', a CR), a
// longer number or one with a leading zero, or when it runs into the
// text's last bytes.
template <class Kernel>
[[gnu::always_inline]] inline IntLine scanIntLineWith(const char *p, const char *const end,
                                                      std::vector<std::int32_t> &run, std::size_t room)
{
    std::size_t count = 0;
    // Each block begins where a field does.
    while (end - p >= std::ptrdiff_t(kBlock + 8)) {
        const LineBits bits = classify<Kernel>(p);
        // Only the line's own bytes count.
        const std::uint64_t line = bits.newline ? (bits.newline & (0 - bits.newline)) - 1 : ~std::uint64_t(0);
        const std::uint64_t digit = bits.digit & line;
        const std::uint64_t tab = bits.tab & line;
        // Another byte, an empty field (a field not starting with a digit:
        // the line's first, or one after a tab), or a field running past
        // the whole block.
        if ((digit | tab) != line || !(digit & 1) || ((tab << 1) & ~digit & (line | bits.newline))
            || digit == ~std::uint64_t(0))
            return {};
        std::uint64_t starts = digit & ~(digit << 1);
        std::uint64_t ends = digit & ~(digit >> 1); // the last digit of each
        // A field running on past the block begins the next one.
        unsigned next = kBlock;
        if (!bits.newline && (digit >> 63)) {
            next = 63 - unsigned(__builtin_clzll(starts));
            starts &= ~(std::uint64_t(1) << next);
            ends &= ~(std::uint64_t(1) << 63);
        }
        // Nine digits in a row, or a leading zero: no short plain decimal.
        if (blocks::nineInARow(digit) || (starts & bits.zero & ~ends))
            return {};
        const unsigned tokens = unsigned(__builtin_popcountll(starts));
        if (run.size() < count + tokens)
            run.resize(std::min(room, std::max<std::size_t>(2 * count + kBlock, 256)));
        std::uint8_t lastBytes[kBlock];
        if (count + tokens >= room) {
            // The line reaches past the grid: the rest is not read.
            Kernel::convert(p, starts, ends, unsigned(room - count), run.data() + count, lastBytes);
            const char *at = p + lastBytes[room - count - 1];
            const char *lineEnd = static_cast<const char *>(std::memchr(at, '\n', std::size_t(end - at)));
            lineEnd = lineEnd ? lineEnd : end;
            return {room, lineEnd, lineEnd - at > 1};
        }
        Kernel::convert(p, starts, ends, tokens, run.data() + count, lastBytes);
        count += tokens;
        if (bits.newline)
            return {count, p + lowestBit(bits.newline)};
        p += next;
    }
    return {};
}

struct LineScan
{
    template <class Kernel>
    [[gnu::always_inline]] static inline IntLine run(const char *p, const char *end, std::vector<std::int32_t> &values,
                                                     std::size_t room)
    {
        return scanIntLineWith<Kernel>(p, end, values, room);
    }
};

using ScanIntLine = IntLine (*)(const char *, const char *, std::vector<std::int32_t> &, std::size_t);

ScanIntLine lineScanner()
{
    return blocks::kernelEntry<LineScan, const char *, const char *, std::vector<std::int32_t> &, std::size_t>(
        blocks::chosenKernel());
}

std::int64_t fieldCount(std::string_view line)
{
    std::int64_t count = 0;
    splitLine(line, [&count](std::string_view) { ++count; });
    return count;
}

// Walks pasted text over the grid from (col, row) on: a line of plain ints
// that lands in the grid goes to `writeRun` as one run from its first cell,
// any other line field by field to `write`, for each cell that a field
// lands in.  Returns the cells it landed in; notes in `leftOut`, when given,
// what fell outside.
template <typename WriteRun, typename Write>
CellRect walkPaste(const CellStore &cells, int col, int row, std::string_view text, WriteRun writeRun, Write write,
                   PasteLeftOut *leftOut = nullptr)
{
    CellRect written;
    if (text.empty())
        return written;
    const auto landed = [&written](int left, int right, int target) {
        if (written.isEmpty()) {
            written = {left, target, right, target};
        } else {
            written.right = std::max(written.right, right);
            written.bottom = target;
        }
    };
    const std::size_t room = col >= 1 && col <= cells.cols() ? std::size_t(cells.cols() - col + 1) : 0;
    std::vector<std::int32_t> run;
    // A trailing line end closes the last line; it opens no empty one.
    if (text.back() == '\n')
        text.remove_suffix(1);
    const char *p = text.data();
    const char *const end = p + text.size();
    const ScanIntLine scanIntLine = lineScanner();
    const auto noteFields = [&](std::int64_t fields) {
        if (leftOut)
            leftOut->cols = std::max(leftOut->cols, col + fields - 1 - cells.cols());
    };
    for (int target = row; target <= cells.rows(); ++target) {
        IntLine ints;
        if (room > 0 && target >= 1) {
            ints = scanIntLine(p, end, run, room);
            if (ints.count == 0)
                ints = readIntLine(p, end, run, room);
        }
        if (ints.count > 0) {
            writeRun(col, target, run.data(), ints.count);
            landed(col, col + int(ints.count) - 1, target);
            if (ints.more)
                noteFields(fieldCount(std::string_view(p, std::size_t(ints.end - p))));
            p = ints.end;
        } else {
            const auto *newline = static_cast<const char *>(std::memchr(p, '\n', std::size_t(end - p)));
            const char *lineEnd = newline ? newline : end;
            int targetCol = col;
            splitLine(std::string_view(p, std::size_t(lineEnd - p)), [&](std::string_view field) {
                if (cells.contains(targetCol, target)) {
                    write(targetCol, target, field);
                    landed(targetCol, targetCol, target);
                }
                ++targetCol;
            });
            noteFields(targetCol - col);
            p = lineEnd;
        }
        if (p == end)
            return written;
        ++p; // past the line end
    }
    // The grid's last row is reached with lines to go.
    if (leftOut)
        leftOut->rows += 1 + std::count(p, end, '\n');
    return written;
}

} // namespace

CellRect pasteCells(CellStore &cells, int col, int row, std::string_view text, ColumnSpan *span,
                    PasteLeftOut *leftOut)
{
    // Big texts are read on two threads, each half of the lines into its
    // own rows; the store and the span change under the lock, one row at
    // a time, while the reading goes on beside it.
    std::mutex change;
    const auto writeRun = [&](int c, int r, const std::int32_t *values, std::size_t count) {
        const std::lock_guard<std::mutex> hold(change);
        cells.setRun(c, r, values, count);
        if (span)
            span->noteRun(c, values, int(count));
    };
    const auto write = [&](int c, int r, std::string_view field) {
        const std::lock_guard<std::mutex> hold(change);
        cells.setText(c, r, field);
        std::int32_t value = 0;
        if (span && cells.intValue(c, r, value))
            span->note(c, value);
    };
    constexpr std::size_t kTwoThreads = std::size_t(8) << 20;
    const std::size_t cut = text.size() >= kTwoThreads ? text.find('\n', text.size() / 2) : std::string_view::npos;
    if (cut == std::string_view::npos || cut + 1 == text.size())
        return walkPaste(cells, col, row, text, writeRun, write, leftOut);

    const std::string_view first = text.substr(0, cut + 1);
    const std::string_view second = text.substr(cut + 1);
    // Lines are long in a big paste: memchr finds their ends many bytes at
    // a time.
    std::int64_t secondRow = row;
    for (const char *p = first.data(), *const end = p + first.size(); p != end; ++secondRow)
        p = static_cast<const char *>(std::memchr(p, '\n', std::size_t(end - p))) + 1;
    // The second half lies below the grid: it is read only to be counted.
    if (secondRow > cells.rows())
        return walkPaste(cells, col, row, leftOut ? text : first, writeRun, write, leftOut);
    // A fresh grid's pages are faulted in meanwhile, not one by one under
    // the lock.
    if (cells.allZero())
        cells.prefault();
    CellRect secondWritten;
    PasteLeftOut secondLeftOut;
    std::exception_ptr failure;
    std::thread other([&] {
        try {
            secondWritten = walkPaste(cells, col, int(secondRow), second, writeRun, write, &secondLeftOut);
        } catch (...) {
            failure = std::current_exception();
        }
    });
    CellRect written;
    try {
        written = walkPaste(cells, col, row, first, writeRun, write, leftOut);
    } catch (...) {
        other.join();
        throw;
    }
    other.join();
    if (failure)
        std::rethrow_exception(failure);
    if (leftOut) {
        leftOut->rows += secondLeftOut.rows;
        leftOut->cols = std::max(leftOut->cols, secondLeftOut.cols);
    }
    if (written.isEmpty())
        return secondWritten;
    if (!secondWritten.isEmpty()) {
        written.right = std::max(written.right, secondWritten.right);
        written.bottom = secondWritten.bottom;
    }
    return written;
}

CellRect pasteExtent(const CellStore &cells, int col, int row, std::string_view text)
{
    return walkPaste(
        cells, col, row, text, [](int, int, const std::int32_t *, std::size_t) {},
        [](int, int, std::string_view) {});
}

bool pastesAsCells(const CellStore &from, const CellRect &rect)
{
    return !from.findText([&](int c, int r, std::string_view text) {
        return c >= rect.left && c <= rect.right && r >= rect.top && r <= rect.bottom
               && text.find_first_of(" \t\r\n") != std::string_view::npos;
    });
}

PasteLeftOut pasteLeftOut(const CellStore &cells, int col, int row, const CellRect &rect)
{
    if (rect.isEmpty())
        return {};
    return {std::max<std::int64_t>(0, std::int64_t(row) + rect.bottom - rect.top - cells.rows()),
            std::max<std::int64_t>(0, std::int64_t(col) + rect.right - rect.left - cells.cols())};
}

CellRect pasteTarget(const CellStore &cells, int col, int row, const CellRect &rect)
{
    if (rect.isEmpty())
        return CellRect();
    const CellRect target{std::max(col, 1), std::max(row, 1),
                          int(std::min<std::int64_t>(cells.cols(), std::int64_t(col) + rect.right - rect.left)),
                          int(std::min<std::int64_t>(cells.rows(), std::int64_t(row) + rect.bottom - rect.top))};
    return target.isEmpty() ? CellRect() : target;
}

CellRect pasteCellsFrom(CellStore &cells, int col, int row, const CellStore &from, const CellRect &rect)
{
    const CellRect target = pasteTarget(cells, col, row, rect);
    if (target.isEmpty())
        return target;
    // A whole store over a whole grid of its size: the grid takes the copied
    // cells themselves, shared until either side changes one.
    const CellRect whole{1, 1, cells.cols(), cells.rows()};
    if (target == whole && rect == whole && from.cols() == cells.cols() && from.rows() == cells.rows()) {
        cells = from;
        return target;
    }
    // Whole runs of ints go row by row as arrays.
    const bool arrays = from.allInts() && cells.allInts() && from.contains(rect.right, rect.bottom)
                        && from.contains(rect.left, rect.top);
    const int fromLeft = rect.left + (target.left - col);
    std::vector<std::int32_t> run(arrays ? std::size_t(std::min(target.right - target.left + 1, 1 << 15)) : 0);
    for (int r = target.top; r <= target.bottom; ++r) {
        const int fromRow = rect.top + (r - row);
        if (arrays) {
            for (int c = target.left; c <= target.right; c += int(run.size())) {
                const std::size_t length = std::min(run.size(), std::size_t(target.right - c + 1));
                from.readRun(fromLeft + (c - target.left), fromRow, run.data(), length);
                cells.setRun(c, r, run.data(), length);
            }
            continue;
        }
        for (int c = target.left; c <= target.right; ++c) {
            const int fromCol = fromLeft + (c - target.left);
            std::int32_t value = 0;
            if (!from.contains(fromCol, fromRow))
                cells.setText(c, r, std::string_view());
            else if (from.intValue(fromCol, fromRow, value))
                cells.setInt(c, r, value);
            else
                cells.setText(c, r, from.storedText(fromCol, fromRow));
        }
    }
    return target;
}

CellRect mirrorImage(const CellStore &cells, const CellRect &rect)
{
    const CellRect image{std::max(rect.top, 1), std::max(rect.left, 1), std::min(rect.bottom, cells.cols()),
                         std::min(rect.right, cells.rows())};
    return image.isEmpty() ? CellRect() : image;
}

CellRect mirrorCells(CellStore &cells, const CellRect &rect)
{
    const CellRect image = mirrorImage(cells, rect);
    for (int row = image.top; row <= image.bottom; ++row) {
        for (int col = image.left; col <= image.right; ++col) {
            if (col >= rect.left && col <= rect.right && row >= rect.top && row <= rect.bottom)
                continue;
            // The source (row, col) lies in `rect`, which lies in the grid
            // wherever its image does.
            std::int32_t value = 0;
            if (cells.intValue(row, col, value))
                cells.setInt(col, row, value);
            else
                cells.setText(col, row, std::string(cells.storedText(row, col)));
        }
    }
    return image;
}

void clearCells(CellStore &cells, const CellRect &rect)
{
    for (int row = std::max(rect.top, 1); row <= std::min(rect.bottom, cells.rows()); ++row) {
        for (int col = std::max(rect.left, 1); col <= std::min(rect.right, cells.cols()); ++col)
            cells.setInt(col, row, 0);
    }
}

} // namespace grafok
