#include "Checks.h"

#include "CellPatch.h"
#include "CellStore.h"
#include "GridText.h"
#include "KernelChoice.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace grafok::check {

namespace {

using Rows = std::vector<std::vector<std::string>>;

// The clipboard's text read plainly: lines at "\n" (a last empty one
// dropped), fields at tabs when the line has one and at blanks otherwise,
// blank, tab and CR stripped around each field, an empty line one empty field.
Rows plainFields(std::string_view text)
{
    const std::string blanks = " \t\r";
    const auto strip = [&blanks](std::string field) {
        const std::size_t first = field.find_first_not_of(blanks);
        if (first == std::string::npos)
            return std::string();
        return field.substr(first, field.find_last_not_of(blanks) - first + 1);
    };
    std::vector<std::string> lines;
    std::string current;
    for (const char c : text) {
        if (c == '\n') {
            lines.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.empty())
        lines.push_back(current);

    Rows rows;
    for (const std::string &line : lines) {
        std::vector<std::string> fields;
        if (line.find('\t') != std::string::npos) {
            std::size_t from = 0;
            for (std::size_t tab; (tab = line.find('\t', from)) != std::string::npos; from = tab + 1)
                fields.push_back(strip(line.substr(from, tab - from)));
            fields.push_back(strip(line.substr(from)));
        } else {
            std::string field;
            for (const char c : line + ' ') {
                if (blanks.find(c) == std::string::npos) {
                    field += c;
                } else if (!field.empty()) {
                    fields.push_back(field);
                    field.clear();
                }
            }
            if (fields.empty())
                fields.emplace_back();
        }
        rows.push_back(fields);
    }
    return rows;
}

// The program's own paste of copied cells, straight from a copy of the
// store, against pasting the copy's text: the same cells, the same written
// rectangle.  The copy must not change when the grid it came from does.
std::string pasteFromCopy(CellStore &cells, std::string_view bytes)
{
    const int cols = cells.cols();
    const int rows = cells.rows();
    const CellStore copy = cells;
    const std::string before = copyCells(copy, {1, 1, cols, rows});
    const auto b = [&](std::size_t k) { return k < bytes.size() ? static_cast<unsigned char>(bytes[k]) : 0u; };
    const CellRect rect{int(b(2) % cols) + 1, int(b(3) % rows) + 1, int(b(4) % (cols + 1)) + 1,
                        int(b(5) % (rows + 1)) + 1};
    const int atCol = int(b(6) >> 4) - 2;
    const int atRow = int(b(7) >> 4) - 2;

    for (const bool emptyGrid : {false, true}) {
        CellStore byText;
        CellStore direct;
        for (CellStore *target : {&byText, &direct}) {
            if (emptyGrid)
                target->resetEmpty(cols + 1, rows);
            else
                target->resetZero(cols, rows + 1);
        }
        const CellRect textWritten = pasteCells(byText, atCol, atRow, copyCells(copy, rect));
        if (!pastesAsCells(copy, rect))
            continue;
        const CellStore before = direct;
        CellPatch kept(direct, pasteTarget(direct, atCol, atRow, rect));
        const CellRect directWritten = pasteCellsFrom(direct, atCol, atRow, copy, rect);
        if (!(textWritten == directWritten) && !(textWritten.isEmpty() && directWritten.isEmpty()))
            return "paste of copied cells: another rectangle written than by their text";
        if (!(kept.rect() == directWritten) && !directWritten.isEmpty())
            return "paste of copied cells: its target is not the rectangle written";
        for (int row = 1; row <= direct.rows(); ++row) {
            for (int col = 1; col <= direct.cols(); ++col) {
                const std::string wrong = cellHolds(direct, col, row, byText.text(col, row));
                if (!wrong.empty())
                    return "paste of copied cells: " + wrong;
            }
        }
        // Undone, the paste leaves the grid as it found it, at whatever
        // width its ints were then.
        CellStore undone = direct;
        kept.exchange(undone);
        if (!sameCells(undone, before))
            return "paste of copied cells: the kept cells do not take the grid back";
    }

    cells.setText(1, 1, "changed");
    cells.setInt(cols, rows, 12345);
    if (copyCells(copy, {1, 1, cols, rows}) != before)
        return "a copy of the store changed with the store";
    return std::string();
}

} // namespace

namespace {

// Pastes `text` into a fresh grid of "0" and compares the cells and the
// rectangle reported as written with the plain reading.
std::string pasteInto(CellStore &cells, int cols, int rows, int startCol, int startRow, std::string_view text)
{
    cells.resetZero(cols, rows);
    const CellRect written = pasteCells(cells, startCol, startRow, text);
    if (cells.cols() != cols || cells.rows() != rows)
        return "the paste changed the grid's size";

    std::vector<std::string> expected(std::size_t(cols * rows), "0");
    CellRect reach;
    if (!text.empty()) {
        const Rows fields = plainFields(text);
        for (std::size_t r = 0; r < fields.size(); ++r) {
            for (std::size_t c = 0; c < fields[r].size(); ++c) {
                const long col = startCol + long(c);
                const long row = startRow + long(r);
                if (col < 1 || row < 1 || col > cols || row > rows)
                    continue;
                expected[std::size_t((row - 1) * cols + col - 1)] = fields[r][c];
                if (reach.isEmpty())
                    reach = {int(col), int(row), int(col), int(row)};
                reach.right = std::max(reach.right, int(col));
                reach.bottom = int(row);
            }
        }
    }
    for (int row = 1; row <= rows; ++row) {
        for (int col = 1; col <= cols; ++col) {
            const std::string wrong = cellHolds(cells, col, row, expected[std::size_t((row - 1) * cols + col - 1)]);
            if (!wrong.empty())
                return "paste of " + quoted(text) + " into " + std::to_string(cols) + " columns: " + wrong;
        }
    }
    if (written.isEmpty() != reach.isEmpty() || (!reach.isEmpty() && !(written == reach)))
        return "paste of " + quoted(text) + ": wrong rectangle reported as written";
    return std::string();
}

} // namespace

std::string paste(std::string_view bytes)
{
    if (bytes.size() < 2)
        return std::string();
    const int cols = (static_cast<unsigned char>(bytes[0]) & 7) + 1;
    const int rows = ((static_cast<unsigned char>(bytes[0]) >> 3) & 7) + 1;
    const int startCol = (static_cast<unsigned char>(bytes[1]) & 15) - 2;
    const int startRow = (static_cast<unsigned char>(bytes[1]) >> 4) - 2;
    const std::string_view text = bytes.substr(2);

    // With each kernel of the line scan the processor has, against the
    // plain reading and so against each other.
    CellStore cells;
    for (const blocks::Kernel kernel : blocks::kKernels) {
        if (!blocks::processorHas(kernel))
            continue;
        const blocks::ScopedKernel scoped(kernel);
        std::string wrong = pasteInto(cells, cols, rows, startCol, startRow, text);
        // Also as wide as a long line's fields, which are then all read.
        CellStore wide;
        if (wrong.empty())
            wrong = pasteInto(wide, int(std::min<std::size_t>(text.size() / 2 + 1, 4096)), rows,
                              std::max(startCol, 1), startRow, text);
        if (!wrong.empty())
            return blocks::kernelName(kernel) + std::string(" kernel: ") + wrong;
    }

    // A copy pastes back exactly when each copied line keeps its tabs, that
    // is with two columns or more; a lone column splits at inner blanks.
    if (cols >= 2) {
        CellStore again;
        again.resetZero(cols, rows);
        pasteCells(again, 1, 1, copyCells(cells, {1, 1, cols, rows}));
        for (int row = 1; row <= rows; ++row) {
            for (int col = 1; col <= cols; ++col) {
                const std::string wrong = cellHolds(again, col, row, cells.text(col, row));
                if (!wrong.empty())
                    return "copy and paste of the grid: " + wrong;
            }
        }
    }
    return pasteFromCopy(cells, bytes);
}

} // namespace grafok::check
