#pragma once

#include "CellPatch.h"
#include "CellStore.h"
#include "ColumnSpan.h"
#include "GridChange.h"
#include "GridText.h"
#include "Twins.h"

#include <QAbstractTableModel>
#include <QItemSelection>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <unordered_set>
#include <vector>

class CellsMimeData;
class QMimeData;

// An editor's grid: the data cells of a CellStore, with the header row and
// header column as the view's headers.  Headers are computed: the row and
// column numbers, or fixed column titles where an editor has them.
class GridModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit GridModel(QObject *parent = nullptr);

    const grafok::CellStore &cells() const { return m_cells; }
    // The numbers each column has held, which size the columns.
    const grafok::ColumnSpan &span() const { return m_span; }
    // Writing the cells and the span from outside goes through a
    // BulkChange, which tells the views.
    void setColumnTitles(const QStringList &titles) { m_columnTitles = titles; }
    const QStringList &columnTitles() const { return m_columnTitles; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // Cell text by grid address (col, row), data cells counted from 1.
    QString cellText(int col, int row) const;

    // The clipboard's side of the grid.  copy() gives the selection's
    // bounding rectangle for the clipboard (nullptr for no selection), whose
    // text is tab-separated lines, the cells between separate pieces with
    // their texts too, so that the copy pasted back at its top-left cell
    // changes nothing; paste() writes from `at` on, a
    // text or what the clipboard holds, and returns the cells it wrote;
    // clear() sets the selected cells to "0".  None of them changes the
    // grid's size.  Given `kept`, paste() and clear() add to it the cells
    // they overwrite, in the order written; given `leftOut`, paste() tells
    // there what did not fit in the grid.
    CellsMimeData *copy(const QItemSelection &selection) const;
    QItemSelection paste(const QModelIndex &at, const QString &text, std::vector<grafok::CellPatch> *kept = nullptr,
                         grafok::PasteLeftOut *leftOut = nullptr);
    QItemSelection paste(const QModelIndex &at, const QMimeData *data, std::vector<grafok::CellPatch> *kept = nullptr,
                         grafok::PasteLeftOut *leftOut = nullptr);
    void clear(const QItemSelection &selection, std::vector<grafok::CellPatch> *kept = nullptr);
    // Writes the cells of `range` also at their mirror images across the
    // diagonal, for a matrix typed as an undirected graph; adds to `kept`
    // the cells it overwrites.
    void mirror(const QItemSelectionRange &range, std::vector<grafok::CellPatch> &kept);
    // Sets single cells to integers (the twins of an undirected graph's
    // entry), adding to `kept` the cells it overwrites.
    void writeInts(const std::vector<grafok::CellWrite> &writes, std::vector<grafok::CellPatch> &kept);

    // Cells shown marked (the edges of an undirected graph that lack their
    // twin), until set again; at most kMostMarked cells are kept.  Marking
    // changes no cell.
    static constexpr std::size_t kMostMarked = 100000;
    void setMarkedCells(const std::vector<grafok::CellRect> &rects);
    bool isMarked(int col, int row) const;

    // The way back for the history: swap kept cells, or a whole kept store
    // and its span, with the grid's.
    void exchange(grafok::CellPatch &patch);
    void exchange(grafok::CellStore &cells, grafok::ColumnSpan &span);
    // A change of points or edges made (`forward`) or taken back: the views
    // are reset where the grid's size changes, else told of the cells.
    void apply(grafok::GridChange &change, bool forward);
    // Swaps in a store of the grid's own size, and its span: the views are
    // told that every cell changed, without a reset, so that their headers
    // are not sized again.
    void replaceCells(grafok::CellStore &cells, grafok::ColumnSpan &span);

signals:
    // The cells or the grid's size changed, by any way at all (an edit, a
    // paste, a clear, a load, a rebuild, the history): the one signal for
    // whoever follows the grid's content rather than its rows and columns.
    // Sent right after the views are told.
    void cellsChanged();
    // The user's edit of one cell changed its text from `before`.
    void cellEdited(int col, int row, const QString &before);
    // A change of points or edges put rows or columns in or took them out
    // (the views were reset): a cell at (col, row) before stands at
    // change.movedCell(col, row, forward) now.  Sent after cellsChanged().
    void cellsMoved(const grafok::GridChange &change, bool forward);

public:
    // Every change to the store's size or to many cells goes inside one
    // BulkChange: the views are reset once, when the outermost one ends.
    // Whoever writes ints into cells() (a load) notes them in span(); the
    // model's own edits and pastes do it themselves.
    class BulkChange
    {
    public:
        explicit BulkChange(GridModel &model);
        ~BulkChange();
        BulkChange(const BulkChange &) = delete;
        BulkChange &operator=(const BulkChange &) = delete;

        grafok::CellStore &cells() { return m_model.m_cells; }
        grafok::ColumnSpan &span() { return m_model.m_span; }

    private:
        GridModel &m_model;
    };

private:
    QItemSelection pasteText(const QModelIndex &at, std::string_view text, std::vector<grafok::CellPatch> *kept,
                             grafok::PasteLeftOut *leftOut);
    // Tells the views of cells written, and gives them as a selection;
    // written() also notes their ints in the span.
    QItemSelection written(const grafok::CellRect &rect);
    QItemSelection changed(const grafok::CellRect &rect);
    // Tells the views of the cells from `topLeft` to `bottomRight`, and
    // whoever follows the cells.
    void tellChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight);

    grafok::CellStore m_cells;
    grafok::ColumnSpan m_span;
    QStringList m_columnTitles;
    int m_bulkDepth = 0;
    std::unordered_set<std::int64_t> m_marked; // col * 2^32 + row

};
