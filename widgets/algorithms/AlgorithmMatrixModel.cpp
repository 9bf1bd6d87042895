/*
 * Presents path lengths between all pairs of points as a square table. length() takes them from
 * the replay when there is one, otherwise from the finished run, and data() turns them into text
 * and marks changed cells. Cells count from 0, points from 1.
 */
#include "AlgorithmMatrixModel.h"

#include "DrawingColours.h"

#include <QBrush>
#include <QColor>

namespace {

const QColor kChanged = qColor(grafok::present::colours::kCurrentRow);

} // namespace

AlgorithmMatrixModel::AlgorithmMatrixModel(QObject *parent)
    : RunTableModel(parent)
{
}

std::int32_t AlgorithmMatrixModel::rowsOf(const grafok::algo::Run &run, const grafok::algo::Replay *replay,
                                          std::int32_t points) const
{
    // A result without its matrix (another algorithm) shows none.
    if (!replay && run.result.allPairs.size() != std::size_t(points) * std::size_t(points))
        return 0;
    return points;
}

int AlgorithmMatrixModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_points;
}

std::int64_t AlgorithmMatrixModel::length(std::int32_t from, std::int32_t to) const
{
    if (m_replay)
        return m_replay->pathLength(from, to);
    // Stored row by row: with four points, the length from 2 to 3 is at 1 * 4 + 2 = 6.
    return m_run->result.allPairs[std::size_t(from - 1) * std::size_t(m_points) + std::size_t(to - 1)];
}

QVariant AlgorithmMatrixModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_points || index.column() >= m_points)
        return QVariant();
    const std::int32_t from = index.row() + 1, to = index.column() + 1;
    switch (role) {
    case Qt::DisplayRole: {
        const std::int64_t value = length(from, to);
        return value == grafok::algo::kNoDistance ? QStringLiteral("∞") : QString::number(value);
    }
    case Qt::TextAlignmentRole:
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    case Qt::BackgroundRole:
        if (m_replay && m_replay->changedByStep(from, to))
            return QBrush(kChanged);
        break;
    }
    return QVariant();
}

QVariant AlgorithmMatrixModel::headerData(int section, Qt::Orientation, int role) const
{
    // Rows and columns are the same points, so the orientation does not matter.
    return role == Qt::DisplayRole ? QVariant(pointText(section + 1)) : QVariant();
}
