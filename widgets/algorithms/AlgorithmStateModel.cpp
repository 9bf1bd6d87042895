/*
 * Answers a table view's questions about a run cell by cell, with nothing stored per row. data()
 * turns the row into a point number and picks the text by column: from the replay at its present
 * step when there is one, from the finished result otherwise. The value column changes its meaning
 * with the algorithm, so headerData() chooses its title through pointValueOf(), while
 * pointValueText() writes the cells.
 */
#include "AlgorithmStateModel.h"

#include "DrawingColours.h"
#include "PointValue.h"

#include <QBrush>
#include <QColor>
#include <QFont>

namespace {

const QColor kCurrentRow = qColor(grafok::present::colours::kCurrentRow);

} // namespace

AlgorithmStateModel::AlgorithmStateModel(QObject *parent)
    : RunTableModel(parent)
{
}

int AlgorithmStateModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant AlgorithmStateModel::data(const QModelIndex &index, int role) const
{
    // m_run is used below without a check: a model without a run must have m_points at 0, which
    // turns its requests away here.
    if (!index.isValid() || index.row() >= m_points)
        return QVariant();
    // Points count from 1 and rows from 0, so row 0 is point 1. Without a replay no row is
    // current.
    const std::int32_t point = index.row() + 1;
    const bool current = m_replay && m_replay->currentPoint() == point;
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case PointColumn:
            return pointText(point);
        case ValueColumn:
            return pointValueText(*m_run, m_replay, point, QStringLiteral("∞"));
        case PredecessorColumn:
            return predecessorText(point);
        case StateColumn:
            return stateText(point);
        }
        break;
    case Qt::TextAlignmentRole:
        return index.column() == StateColumn ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                                             : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    case Qt::BackgroundRole:
        if (current)
            return QBrush(kCurrentRow);
        // An invalid QVariant leaves the other rows the view's own background.
        break;
    case Qt::FontRole:
        if (current) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        break;
    }
    return QVariant();
}

QVariant AlgorithmStateModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QVariant();
    if (orientation == Qt::Vertical)
        return QString::number(section + 1);
    switch (section) {
    case PointColumn:
        return tr("pont");
    case ValueColumn:
        // Without a run the column is titled as a distance. Distance and None leave the inner
        // switch for the shared return after it, which also keeps this case from running on into
        // the next column's.
        switch (m_run ? pointValueOf(m_run->algorithm) : PointValue::Distance) {
        case PointValue::Times:
            return tr("elérés / befejezés");
        case PointValue::Key:
            return tr("kulcs");
        case PointValue::InDegree:
            return tr("befok");
        case PointValue::Component:
            return tr("komponens");
        case PointValue::StrongComponent:
            return tr("elérés / legkorábbi → komponens");
        case PointValue::Flow:
            return tr("vágás oldala");
        case PointValue::LowLink:
            return tr("elérés / legkorábbi");
        case PointValue::Colour:
            return tr("szín");
        case PointValue::Unwalked:
            return tr("be nem járt élek");
        case PointValue::Mate:
            return tr("pár");
        case PointValue::Distance:
        case PointValue::None:
            break;
        }
        return tr("távolság");
    case PredecessorColumn:
        return tr("előző");
    case StateColumn:
        return tr("állapot");
    }
    return QVariant();
}

QString AlgorithmStateModel::predecessorText(std::int32_t point) const
{
    // 0 means no predecessor, as no point has that number, and gives an empty cell instead of a
    // name.
    const std::int32_t before = m_replay ? m_replay->predecessor(point) : resultAt(m_run->result.predecessor, point, 0);
    return before == 0 ? QString() : pointText(before);
}

QString AlgorithmStateModel::stateText(std::int32_t point) const
{
    // A result alone knows no states, nor does Kruskal, which takes edges,
    // not points.
    if (!m_replay || m_run->algorithm == grafok::algo::Algorithm::Kruskal)
        return QString();
    switch (m_replay->state(point)) {
    case grafok::algo::PointState::Unseen:
        return tr("nem látott");
    case grafok::algo::PointState::Reached:
        return tr("elérve");
    case grafok::algo::PointState::Done:
        return tr("kész");
    }
    return QString();
}
