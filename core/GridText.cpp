#include "GridText.h"

#include <algorithm>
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

std::string copyCells(const CellStore &cells, const CellRect &rect)
{
    std::string text;
    if (rect.isEmpty())
        return text;
    // Big selections make texts of hundreds of megabytes: the first pass
    // measures, so the text is allocated once and never moved.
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
    text.reserve(length);
    forEachCell([&text](std::string_view cell, bool last) {
        text.append(cell);
        text.push_back(last ? '\n' : '\t');
    });
    return text;
}

namespace {

// Walks pasted text over the grid from (col, row) on, calling `write` for
// each cell that a field lands in; returns the cells it landed in.
template <typename Write>
CellRect walkPaste(const CellStore &cells, int col, int row, std::string_view text, Write write)
{
    CellRect written;
    if (text.empty())
        return written;
    // A trailing line end closes the last line; it opens no empty one.
    if (text.back() == '\n')
        text.remove_suffix(1);
    for (int target = row; target <= cells.rows(); ++target) {
        const std::size_t newline = text.find('\n');
        int targetCol = col;
        splitLine(text.substr(0, newline), [&](std::string_view field) {
            if (cells.contains(targetCol, target)) {
                write(targetCol, target, field);
                if (written.isEmpty()) {
                    written = {targetCol, target, targetCol, target};
                } else {
                    written.right = std::max(written.right, targetCol);
                    written.bottom = target;
                }
            }
            ++targetCol;
        });
        if (newline == std::string_view::npos)
            break;
        text.remove_prefix(newline + 1);
    }
    return written;
}

} // namespace

CellRect pasteCells(CellStore &cells, int col, int row, std::string_view text)
{
    return walkPaste(cells, col, row, text,
                     [&cells](int c, int r, std::string_view field) { cells.setText(c, r, field); });
}

CellRect pasteExtent(const CellStore &cells, int col, int row, std::string_view text)
{
    return walkPaste(cells, col, row, text, [](int, int, std::string_view) {});
}

bool pastesAsCells(const CellStore &from, const CellRect &rect)
{
    return !from.findText([&](int c, int r, std::string_view text) {
        return c >= rect.left && c <= rect.right && r >= rect.top && r <= rect.bottom
               && text.find_first_of(" \t\r\n") != std::string_view::npos;
    });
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

void clearCells(CellStore &cells, const CellRect &rect)
{
    for (int row = std::max(rect.top, 1); row <= std::min(rect.bottom, cells.rows()); ++row) {
        for (int col = std::max(rect.left, 1); col <= std::min(rect.right, cells.cols()); ++col)
            cells.setInt(col, row, 0);
    }
}

} // namespace grafok
