/*
 * Holds the run, replay and names that the concrete tables read their cells from. setRun swaps
 * them inside a model reset, and stepChanged only tells views to read the same cells again.
 */
#include "RunTableModel.h"

RunTableModel::RunTableModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

void RunTableModel::setRun(std::shared_ptr<const grafok::algo::Run> run, const grafok::algo::Replay *replay,
                           std::int32_t points, std::vector<std::string> names)
{
    beginResetModel();
    m_run = std::move(run);
    m_names = std::move(names);
    // Without a run the replay is dropped too, so a replay is never held alone.
    m_replay = m_run ? replay : nullptr;
    m_points = m_run ? rowsOf(*m_run, m_replay, std::max(points, 0)) : 0;
    endResetModel();
    // The titles follow the algorithm run.
    if (columnCount() > 0)
        emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

void RunTableModel::stepChanged()
{
    // With no rows there is no valid index to report.
    if (m_points > 0)
        emit dataChanged(index(0, 0), index(m_points - 1, columnCount() - 1));
}

QString RunTableModel::pointText(std::int32_t point) const
{
    // Names are stored from 0, points count from 1; a point beyond the list shows its number.
    if (point >= 1 && std::size_t(point) <= m_names.size())
        return QString::fromStdString(m_names[std::size_t(point - 1)]);
    return QString::number(point);
}

int RunTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_points;
}

std::int32_t RunTableModel::rowsOf(const grafok::algo::Run &, const grafok::algo::Replay *, std::int32_t points) const
{
    return points;
}
