/*
 * Records an edit of a grid as a list of steps, then carries it out and takes it back. Queuing a
 * step leaves the grid alone; apply() runs the steps first to last and revert() last to first,
 * both through run(), which swaps insertion and removal when going back. A removal's cells stay in
 * its step until they are put back, so apply() and revert() must alternate, apply() first. The
 * column span goes along so that it covers the integers written.
 */
#include "GridChange.h"

#include <algorithm>
#include <utility>

namespace grafok {

namespace {

// Copies cell (fromCol, fromRow) of `from` into (toCol, toRow) of `to`,
// an integer as one, any other text as it stands.
void copyCell(const CellStore &from, int fromCol, int fromRow, CellStore &to, int toCol, int toRow)
{
    std::int32_t value = 0;
    if (from.intValue(fromCol, fromRow, value))
        to.setInt(toCol, toRow, value);
    else
        to.setText(toCol, toRow, from.storedText(fromCol, fromRow));
}

// Cells holding text are passed over, as the span tracks integers only.
void noteCell(const CellStore &cells, ColumnSpan &span, int col, int row)
{
    std::int32_t value = 0;
    if (cells.intValue(col, row, value))
        span.note(col, value);
}

// The rows `rows` of `cells`, one under the other, in a store of their own.
CellStore keepRows(const CellStore &cells, const std::vector<int> &rows)
{
    // Kept row k + 1 is the old row rows[k], so that run() can put each back by its place in the
    // list: for rows {2, 5}, old row 5 becomes kept row 2.
    CellStore kept;
    kept.resetZero(cells.cols(), int(rows.size()));
    for (std::size_t k = 0; k < rows.size(); ++k) {
        for (int col = 1; col <= cells.cols(); ++col)
            copyCell(cells, col, rows[k], kept, col, int(k) + 1);
    }
    return kept;
}

CellStore keepColumn(const CellStore &cells, int col)
{
    CellStore kept;
    kept.resetZero(1, cells.rows());
    for (int row = 1; row <= cells.rows(); ++row)
        copyCell(cells, col, row, kept, 1, row);
    return kept;
}

// Every integer of `cols` above `point` (down) or from `point` on (up)
// moved by one, a row at a time where the grid holds integers only.
void renumber(CellStore &cells, ColumnSpan &span, int point, const std::vector<int> &cols, bool down)
{
    // With point 3, down takes 5 to 4 and 4 to 3, and up takes them back. A 3 stays 3 on the way
    // down but becomes 4 on the way up, so the two undo each other only where no cell of these
    // columns held `point` beforehand.
    const auto moved = [point, down](std::int32_t value) {
        return down ? (value > point ? value - 1 : value) : (value >= point ? value + 1 : value);
    };
    // A run needs columns side by side: {2, 3, 4} pass, as 4 - 2 + 1 is 3, while {2, 4} give 3
    // against a size of 2. The test counts on `cols` being ascending without duplicates.
    const bool runs = cells.allInts() && !cols.empty() && cols.back() - cols.front() + 1 == int(cols.size());
    std::vector<std::int32_t> row(runs ? cols.size() : 0);
    for (int r = 1; r <= cells.rows(); ++r) {
        if (runs) {
            cells.readRun(cols.front(), r, row.data(), row.size());
            bool changed = false;
            for (std::int32_t &value : row) {
                const std::int32_t to = moved(value);
                changed = changed || to != value;
                value = to;
            }
            if (changed) {
                cells.setRun(cols.front(), r, row.data(), row.size());
                span.noteRun(cols.front(), row.data(), int(row.size()));
            }
            continue;
        }
        for (const int col : cols) {
            std::int32_t value = 0;
            if (cells.intValue(col, r, value) && moved(value) != value) {
                cells.setInt(col, r, moved(value));
                span.note(col, moved(value));
            }
        }
    }
}

} // namespace

void GridChange::write(int col, int row, std::string_view text)
{
    Step step(Kind::Write, {});
    step.col = col;
    step.row = row;
    step.patch = CellPatch(col, row, text);
    m_steps.push_back(std::move(step));
}

// The numbers are those the new rows have afterwards, ascending and once each. Putting {2, 4} into
// three rows moves old rows 1, 2, 3 to 1, 3, 5, and taking {2, 4} out again restores them, so one
// list serves both directions.
void GridChange::insertRows(std::vector<int> rows)
{
    m_steps.emplace_back(Kind::InsertRows, std::move(rows));
}

void GridChange::removeRows(std::vector<int> rows)
{
    m_steps.emplace_back(Kind::RemoveRows, std::move(rows));
}

void GridChange::insertColumn(int col)
{
    m_steps.emplace_back(Kind::InsertColumn, std::vector<int>{col});
}

void GridChange::removeColumn(int col)
{
    m_steps.emplace_back(Kind::RemoveColumn, std::vector<int>{col});
}

void GridChange::renumberAbove(int point, std::vector<int> cols)
{
    Step step(Kind::Renumber, std::move(cols));
    step.point = point;
    m_steps.push_back(std::move(step));
}

bool GridChange::reshapes() const
{
    return std::any_of(m_steps.begin(), m_steps.end(),
                       [](const Step &step) { return step.kind != Kind::Write && step.kind != Kind::Renumber; });
}

CellRect GridChange::written() const
{
    // Without a write the rectangle stays empty, its right and bottom below its left and top.
    // Writes at (2, 5) and (4, 1) give columns 2 to 4 and rows 1 to 5, the cells between included.
    CellRect rect{0, 0, -1, -1};
    bool any = false;
    for (const Step &step : m_steps) {
        if (step.kind != Kind::Write)
            continue;
        rect = any ? CellRect{std::min(rect.left, step.col), std::min(rect.top, step.row),
                              std::max(rect.right, step.col), std::max(rect.bottom, step.row)}
                   : CellRect{step.col, step.row, step.col, step.row};
        any = true;
    }
    return rect;
}

namespace {

// A line's number once `lines` are put in: their numbers are those after.
int pastInserted(int line, const std::vector<int> &lines)
{
    for (const int inserted : lines)
        line += line >= inserted ? 1 : 0;
    return line;
}

// A line's number once `lines` are taken out, or nothing when it is one.
std::optional<int> pastRemoved(int line, const std::vector<int> &lines)
{
    if (std::binary_search(lines.begin(), lines.end(), line))
        return std::nullopt;
    return line - int(std::lower_bound(lines.begin(), lines.end(), line) - lines.begin());
}

} // namespace

// Follows a cell through the steps, from before them to after or the other way round, and gives
// nothing once its row or column is taken out.
std::optional<std::pair<int, int>> GridChange::movedCell(int col, int row, bool forward) const
{
    std::optional<int> c = col, r = row;
    const std::size_t count = m_steps.size();
    for (std::size_t k = 0; k < count && c && r; ++k) {
        const Step &step = m_steps[forward ? k : count - 1 - k];
        // Taken back, a step is its opposite.
        const bool in = (step.kind == Kind::InsertRows || step.kind == Kind::InsertColumn) == forward;
        if (step.kind == Kind::InsertRows || step.kind == Kind::RemoveRows)
            r = in ? pastInserted(*r, step.lines) : pastRemoved(*r, step.lines);
        else if (step.kind == Kind::InsertColumn || step.kind == Kind::RemoveColumn)
            c = in ? pastInserted(*c, step.lines) : pastRemoved(*c, step.lines);
    }
    if (!c || !r)
        return std::nullopt;
    return std::make_pair(*c, *r);
}

void GridChange::apply(CellStore &cells, ColumnSpan &span)
{
    for (Step &step : m_steps)
        run(step, true, cells, span);
}

void GridChange::revert(CellStore &cells, ColumnSpan &span)
{
    // A step's line numbers hold for the grid as the steps before it left it, so the last one must
    // be undone first.
    for (auto step = m_steps.rbegin(); step != m_steps.rend(); ++step)
        run(*step, false, cells, span);
}

void GridChange::run(Step &step, bool forward, CellStore &cells, ColumnSpan &span)
{
    // A step taken back is its opposite: rows in are rows out, and so on.
    Kind kind = step.kind;
    if (!forward) {
        switch (kind) {
        case Kind::InsertRows: kind = Kind::RemoveRows; break;
        case Kind::RemoveRows: kind = Kind::InsertRows; break;
        case Kind::InsertColumn: kind = Kind::RemoveColumn; break;
        case Kind::RemoveColumn: kind = Kind::InsertColumn; break;
        default: break;
        }
    }
    const bool takingBack = kind != step.kind; // undoing an insertion or a removal
    switch (kind) {
    case Kind::Write:
        step.patch.exchange(cells);
        noteCell(cells, span, step.col, step.row);
        return;
    case Kind::Renumber:
        renumber(cells, span, step.point, step.lines, forward);
        return;
    case Kind::InsertRows:
        // The rows go in before their cells are filled, since step.lines gives their numbers after
        // the insertion. Fresh rows hold 0, which a column's span covers from the start, so only
        // kept cells need noting.
        cells.insertRows(step.lines);
        if (takingBack) {
            for (std::size_t k = 0; k < step.lines.size(); ++k) {
                for (int col = 1; col <= cells.cols(); ++col) {
                    copyCell(step.kept, col, int(k) + 1, cells, col, step.lines[k]);
                    noteCell(cells, span, col, step.lines[k]);
                }
            }
            step.kept = CellStore();
        }
        return;
    case Kind::RemoveRows:
        // Rows that an insertion brought hold "0" again by now: nothing to keep.
        if (!takingBack)
            step.kept = keepRows(cells, step.lines);
        cells.removeRows(step.lines);
        return;
    case Kind::InsertColumn:
        cells.insertColumn(step.lines.front());
        span.insertColumn(step.lines.front());
        if (takingBack) {
            for (int row = 1; row <= cells.rows(); ++row) {
                copyCell(step.kept, 1, row, cells, step.lines.front(), row);
                noteCell(cells, span, step.lines.front(), row);
            }
            step.kept = CellStore();
        }
        return;
    case Kind::RemoveColumn:
        // The column is copied before it goes. Its span entry goes too, and is rebuilt from the
        // kept cells when the column comes back.
        if (!takingBack)
            step.kept = keepColumn(cells, step.lines.front());
        cells.removeColumn(step.lines.front());
        span.removeColumn(step.lines.front());
        return;
    }
}

// The steps' lists of line numbers are left out of the sum.
std::size_t GridChange::keptBytes() const
{
    std::size_t bytes = 0;
    for (const Step &step : m_steps)
        bytes += step.patch.memoryBytes() + step.kept.memoryBytes();
    return bytes;
}

} // namespace grafok
