/*
 * Holds an editor's cells in a CellStore and serves them to Qt's views, noting written ints in a
 * ColumnSpan. Model indexes count from 0 and grid addresses from 1, so the methods convert on the
 * way in and out. Edits, pastes and patches change m_cells and then end at tellChanged(), directly
 * or through written() or changed(). Changes of the grid's size go through a BulkChange instead,
 * which resets the views. Methods given `kept` add patches of the overwritten cells, which
 * exchange() can swap back in.
 */
#include "GridModel.h"

#include "CellsMimeData.h"

#include <QColor>

#include <algorithm>
#include <climits>
#include <memory>
#include <vector>

namespace {

// Gives a 1-based rectangle with both corners included: rows 0 to 2 of column 1 become {2, 1, 2,
// 3}.
grafok::CellRect cellRect(const QItemSelectionRange &range)
{
    return {range.left() + 1, range.top() + 1, range.right() + 1, range.bottom() + 1};
}

} // namespace

GridModel::GridModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

int GridModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent is a cell, and the cells of a table have no children.
    return parent.isValid() ? 0 : m_cells.rows();
}

int GridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_cells.cols();
}

QString GridModel::cellText(int col, int row) const
{
    return m_cells.contains(col, row) ? QString::fromStdString(m_cells.text(col, row)) : QString();
}

QVariant GridModel::data(const QModelIndex &index, int role) const
{
    // Views ask for the background of the cells they paint, so a grid without marks is passed over
    // before any lookup.
    if (role == Qt::BackgroundRole && !m_marked.empty() && checkIndex(index, CheckIndexOption::IndexIsValid)
        && isMarked(index.column() + 1, index.row() + 1))
        return QColor(255, 214, 153);
    if (!checkIndex(index, CheckIndexOption::IndexIsValid) || (role != Qt::DisplayRole && role != Qt::EditRole))
        return QVariant();
    return cellText(index.column() + 1, index.row() + 1);
}

bool GridModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid) || role != Qt::EditRole)
        return false;
    const int col = index.column() + 1;
    const int row = index.row() + 1;
    const QString before = cellText(col, row);
    const QString text = value.toString();
    // An unchanged text counts as success but sends no signal, so listeners to cellEdited() see
    // real changes only.
    if (text == before)
        return true;
    m_cells.setText(col, row, text.toUtf8().toStdString());
    std::int32_t number = 0;
    // The number is read back from the store, which decides whether the new text counts as an int.
    if (m_cells.intValue(col, row, number))
        m_span.note(col, number);
    tellChanged(index, index);
    emit cellEdited(col, row, before);
    return true;
}

CellsMimeData *GridModel::copy(const QItemSelection &selection) const
{
    if (selection.isEmpty())
        return nullptr;
    // Starts inside out, so that the first range sets all four edges: {1, 1, 2, 2} and {4, 3, 4,
    // 5} together give {1, 1, 4, 5}.
    grafok::CellRect bounds{INT_MAX, INT_MAX, 0, 0};
    for (const QItemSelectionRange &range : selection) {
        const grafok::CellRect rect = cellRect(range);
        bounds = {std::min(bounds.left, rect.left), std::min(bounds.top, rect.top),
                  std::max(bounds.right, rect.right), std::max(bounds.bottom, rect.bottom)};
    }
    return new CellsMimeData(m_cells, bounds);
}

QItemSelection GridModel::paste(const QModelIndex &at, const QString &text, std::vector<grafok::CellPatch> *kept,
                                grafok::PasteLeftOut *leftOut)
{
    // The bytes need a name of their own: the string_view only points into them and must not
    // outlive them.
    const QByteArray bytes = text.toUtf8();
    return pasteText(at, std::string_view(bytes.constData(), std::size_t(bytes.size())), kept, leftOut);
}

QItemSelection GridModel::paste(const QModelIndex &at, const QMimeData *data, std::vector<grafok::CellPatch> *kept,
                                grafok::PasteLeftOut *leftOut)
{
    if (!data)
        return QItemSelection();
    // Cells copied in the program come over as they are, unless their text
    // would paste otherwise.
    const auto *copied = qobject_cast<const CellsMimeData *>(data);
    if (copied && grafok::pastesAsCells(copied->cells(), copied->bounds())) {
        const int col = at.column() + 1;
        const int row = at.row() + 1;
        // The patch has to be taken before pasteCellsFrom() overwrites the cells it keeps.
        if (kept)
            kept->emplace_back(m_cells, grafok::pasteTarget(m_cells, col, row, copied->bounds()));
        if (leftOut)
            *leftOut = grafok::pasteLeftOut(m_cells, col, row, copied->bounds());
        // pasteCellsFrom() is not given the span, so written() notes the ints afterwards;
        // pasteText() passes m_span to pasteCells() and needs only changed().
        return written(grafok::pasteCellsFrom(m_cells, col, row, copied->cells(), copied->bounds()));
    }
    // Text from elsewhere: as UTF-8 bytes when offered so, which spares
    // a big paste two conversions.
    const QString utf8 = QStringLiteral("text/plain;charset=utf-8");
    const QByteArray bytes = data->hasFormat(utf8) ? data->data(utf8) : data->text().toUtf8();
    return pasteText(at, std::string_view(bytes.constData(), std::size_t(bytes.size())), kept, leftOut);
}

QItemSelection GridModel::pasteText(const QModelIndex &at, std::string_view text,
                                    std::vector<grafok::CellPatch> *kept, grafok::PasteLeftOut *leftOut)
{
    const int col = at.column() + 1;
    const int row = at.row() + 1;
    if (!kept)
        return changed(grafok::pasteCells(m_cells, col, row, text, &m_span, leftOut));
    // The cells the paste overwrites are kept.  A text smaller than the
    // grid is walked once more to find them beforehand; a bigger one would
    // cost more that way than the grid's own copy, which a copy of the store
    // as it was (sharing the cells until the paste writes) then costs.
    if (text.size() < m_cells.memoryBytes()) {
        kept->emplace_back(m_cells, grafok::pasteExtent(m_cells, col, row, text));
        return changed(grafok::pasteCells(m_cells, col, row, text, &m_span, leftOut));
    }
    // Must be copied before the paste writes. The patch then takes from it just the rectangle that
    // pasteCells() reports, and the copy ends with the method.
    const grafok::CellStore before = m_cells;
    const grafok::CellRect rect = grafok::pasteCells(m_cells, col, row, text, &m_span, leftOut);
    kept->emplace_back(before, rect);
    return changed(rect);
}

QItemSelection GridModel::written(const grafok::CellRect &rect)
{
    if (rect.isEmpty())
        return QItemSelection();
    // The span notes what was written: a row at a time where the grid holds
    // ints only.
    if (m_cells.allInts()) {
        // One buffer as wide as the rectangle serves every row: columns 2 to 5 take 4 ints.
        std::vector<std::int32_t> run(std::size_t(rect.right - rect.left + 1));
        for (int row = rect.top; row <= rect.bottom; ++row) {
            m_cells.readRun(rect.left, row, run.data(), run.size());
            m_span.noteRun(rect.left, run.data(), int(run.size()));
        }
    } else {
        for (int row = rect.top; row <= rect.bottom; ++row) {
            for (int col = rect.left; col <= rect.right; ++col) {
                std::int32_t value = 0;
                if (m_cells.intValue(col, row, value))
                    m_span.note(col, value);
            }
        }
    }
    return changed(rect);
}

QItemSelection GridModel::changed(const grafok::CellRect &rect)
{
    if (rect.isEmpty())
        return QItemSelection();
    // The rectangle must lie inside the grid. Its corners become 0-based indexes, row first: {2,
    // 1, 3, 4} runs from row 0, column 1 to row 3, column 2.
    const QModelIndex topLeft = index(rect.top - 1, rect.left - 1);
    const QModelIndex bottomRight = index(rect.bottom - 1, rect.right - 1);
    tellChanged(topLeft, bottomRight);
    return QItemSelection(topLeft, bottomRight);
}

void GridModel::tellChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight)
{
    emit dataChanged(topLeft, bottomRight, {Qt::DisplayRole, Qt::EditRole});
    emit cellsChanged();
}

void GridModel::clear(const QItemSelection &selection, std::vector<grafok::CellPatch> *kept)
{
    for (const QItemSelectionRange &range : selection) {
        // A range that is invalid or belongs to another model would address the wrong cells here.
        if (!range.isValid() || range.model() != this)
            continue;
        if (kept)
            kept->emplace_back(m_cells, cellRect(range));
        grafok::clearCells(m_cells, cellRect(range));
        tellChanged(range.topLeft(), range.bottomRight());
    }
}

void GridModel::mirror(const QItemSelectionRange &range, std::vector<grafok::CellPatch> &kept)
{
    if (!range.isValid() || range.model() != this)
        return;
    const grafok::CellRect rect = cellRect(range);
    // The patch covers the mirror image, where the write lands, and not `range` itself; it is
    // taken before mirrorCells() writes.
    kept.emplace_back(m_cells, grafok::mirrorImage(m_cells, rect));
    written(grafok::mirrorCells(m_cells, rect));
}

void GridModel::writeInts(const std::vector<grafok::CellWrite> &writes, std::vector<grafok::CellPatch> &kept)
{
    for (const grafok::CellWrite &write : writes) {
        // Writes that fall outside the grid are passed over and leave no patch.
        if (!m_cells.contains(write.col, write.row))
            continue;
        const grafok::CellRect rect{write.col, write.row, write.col, write.row};
        // Each write gets its own patch, so taking them back must go from last to first. If a cell
        // holding 5 is set to 7 and then to 9, the patches hold 5 and 7; swapping them in as 7,
        // then 5, restores the cell.
        kept.emplace_back(m_cells, rect);
        m_cells.setInt(write.col, write.row, write.value);
        written(rect);
    }
}

namespace {

// Packs an address into one key: column 3, row 5 gives 3 * 4294967296 + 5 = 12884901893. A
// positive int row stays below the column's bits, so different cells get different keys.
std::int64_t markKey(int col, int row)
{
    return (std::int64_t(col) << 32) + row;
}

} // namespace

void GridModel::setMarkedCells(const std::vector<grafok::CellRect> &rects)
{
    if (m_marked.empty() && rects.empty())
        return;
    m_marked.clear();
    for (const grafok::CellRect &rect : rects) {
        for (int row = rect.top; row <= rect.bottom; ++row) {
            // The limit is tested before each insertion, so the set stops at kMostMarked and
            // further cells stay unmarked. A cell covered by two rectangles counts once.
            for (int col = rect.left; col <= rect.right && m_marked.size() < kMostMarked; ++col)
                m_marked.insert(markKey(col, row));
        }
    }
    // Only the look changes: no one who follows the cells is told.
    if (m_cells.rows() > 0 && m_cells.cols() > 0)
        emit dataChanged(index(0, 0), index(m_cells.rows() - 1, m_cells.cols() - 1), {Qt::BackgroundRole});
}

bool GridModel::isMarked(int col, int row) const
{
    return m_marked.count(markKey(col, row)) > 0;
}

void GridModel::exchange(grafok::CellPatch &patch)
{
    // The patch now holds what the grid had, so a second call with it brings back what the first
    // took away.
    patch.exchange(m_cells);
    changed(patch.rect());
}

void GridModel::exchange(grafok::CellStore &cells, grafok::ColumnSpan &span)
{
    // Has to live until both swaps are done, since its destructor ends the reset and lets the
    // views read the new cells.
    BulkChange change(*this);
    std::swap(m_cells, cells);
    std::swap(m_span, span);
}

void GridModel::apply(grafok::GridChange &change, bool forward)
{
    const auto run = [&] { forward ? change.apply(m_cells, m_span) : change.revert(m_cells, m_span); };
    if (change.reshapes()) {
        {
            // The inner block ends this BulkChange before cellsMoved() goes out, so that a
            // listener looking up the moved cell finds the grid in its new shape.
            BulkChange bulk(*this);
            run();
        }
        emit cellsMoved(change, forward);
        return;
    }
    run();
    changed(change.written());
}

void GridModel::replaceCells(grafok::CellStore &cells, grafok::ColumnSpan &span)
{
    // dataChanged() cannot tell the views of added or removed rows and columns, so a store of
    // another size takes the full reset.
    if (cells.cols() != m_cells.cols() || cells.rows() != m_cells.rows()) {
        exchange(cells, span);
        return;
    }
    std::swap(m_cells, cells);
    std::swap(m_span, span);
    changed({1, 1, m_cells.cols(), m_cells.rows()});
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || section < 0)
        return QVariant();
    // Columns beyond the last title fall back on their number, as rows do: section 0 reads "1".
    if (orientation == Qt::Horizontal && section < m_columnTitles.size())
        return m_columnTitles.at(section);
    return QString::number(section + 1);
}

Qt::ItemFlags GridModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

GridModel::BulkChange::BulkChange(GridModel &model)
    : m_model(model)
{
    // Qt needs beginResetModel() and endResetModel() in pairs. With one BulkChange inside another
    // the depth runs 0, 1, 2, 1, 0: the step from 0 to 1 begins the reset and the step back to 0
    // ends it, so the inner one tells no one.
    if (m_model.m_bulkDepth++ == 0)
        m_model.beginResetModel();
}

GridModel::BulkChange::~BulkChange()
{
    if (--m_model.m_bulkDepth == 0) {
        m_model.endResetModel();
        emit m_model.cellsChanged();
    }
}
