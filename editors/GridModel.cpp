/*
 * Shows the cell store to Qt's views as an editable table. Qt's indexes count from 0 and the
 * store's cells from 1, so data() and setData() add one to both. Changes to many cells are
 * bracketed by a BulkChange, which makes the views reset once.
 */
#include "GridModel.h"

GridModel::GridModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

int GridModel::rowCount(const QModelIndex &parent) const
{
    // A table's cells have no children, so a valid parent has no rows.
    return parent.isValid() ? 0 : m_cells.rows();
}

int GridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_cells.cols();
}

QString GridModel::cellText(int col, int row) const
{
    if (!m_cells.contains(col, row))
        return QString();
    std::int32_t value = 0;
    // A cell holding an integer is formatted from its value; only the others have their stored
    // UTF-8 text decoded.
    if (m_cells.intValue(col, row, value))
        return QString::number(value);
    const std::string_view text = m_cells.storedText(col, row);
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

QVariant GridModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid) || (role != Qt::DisplayRole && role != Qt::EditRole))
        return QVariant();
    return cellText(index.column() + 1, index.row() + 1);
}

bool GridModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid) || role != Qt::EditRole)
        return false;
    m_cells.setText(index.column() + 1, index.row() + 1, value.toString().toUtf8().toStdString());
    emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    return true;
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || section < 0)
        return QVariant();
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
    // Nested changes count their depth, going 0, 1, 2, 1, 0 for two of them, and only the
    // outermost begins and ends the reset, since Qt's reset calls must come as one pair.
    if (m_model.m_bulkDepth++ == 0)
        m_model.beginResetModel();
}

GridModel::BulkChange::~BulkChange()
{
    if (--m_model.m_bulkDepth == 0)
        m_model.endResetModel();
}
