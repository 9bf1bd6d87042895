#include "AlgorithmStateModel.h"

#include <QBrush>
#include <QColor>
#include <QFont>

#include <algorithm>

using grafok::algo::Algorithm;

namespace {

const QColor kCurrentRow(0xfb, 0xe3, 0xc0);

// What the second column holds for each algorithm.
enum class Value { Distance, Times, Component, LowLink, Colour, Unwalked, Mate, None };

Value valueOf(Algorithm algorithm)
{
    switch (algorithm) {
    case Algorithm::Bfs:
    case Algorithm::Dijkstra:
    case Algorithm::BellmanFord:
    case Algorithm::Prim:
        return Value::Distance;
    case Algorithm::Dfs:
    case Algorithm::TopologicalOrder:
        return Value::Times;
    case Algorithm::StrongComponents:
        return Value::Component;
    case Algorithm::Bridges:
        return Value::LowLink;
    case Algorithm::Coloring:
    case Algorithm::WelshPowell:
    case Algorithm::Dsatur:
        return Value::Colour;
    case Algorithm::Euler:
    case Algorithm::EulerUndirected:
        return Value::Unwalked;
    case Algorithm::Matching:
        return Value::Mate;
    case Algorithm::FloydWarshall:
    case Algorithm::Kruskal:
    case Algorithm::MaxFlow: // not listed in the window
        break;
    }
    return Value::None;
}

QString distanceText(std::int64_t distance)
{
    return distance == grafok::algo::kNoDistance ? QStringLiteral("∞") : QString::number(distance);
}

template <typename Number>
Number at(const std::vector<Number> &values, std::int32_t point, Number none)
{
    return point >= 0 && std::size_t(point) < values.size() ? values[std::size_t(point)] : none;
}

} // namespace

AlgorithmStateModel::AlgorithmStateModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

void AlgorithmStateModel::setRun(std::shared_ptr<const grafok::algo::Run> run, const grafok::algo::Replay *replay,
                                 std::int32_t points)
{
    beginResetModel();
    m_run = std::move(run);
    m_replay = m_run ? replay : nullptr;
    m_points = m_run ? std::max(points, 0) : 0;
    endResetModel();
    emit headerDataChanged(Qt::Horizontal, 0, ColumnCount - 1);
}

void AlgorithmStateModel::stepChanged()
{
    if (m_points > 0)
        emit dataChanged(index(0, 0), index(m_points - 1, ColumnCount - 1));
}

int AlgorithmStateModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_points;
}

int AlgorithmStateModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant AlgorithmStateModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_points)
        return QVariant();
    const std::int32_t point = index.row() + 1;
    const bool current = m_replay && m_replay->currentPoint() == point;
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case PointColumn:
            return QString::number(point);
        case ValueColumn:
            return valueText(point);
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
        switch (m_run ? valueOf(m_run->algorithm) : Value::Distance) {
        case Value::Times:
            return tr("elérés / befejezés");
        case Value::Component:
            return tr("komponens");
        case Value::LowLink:
            return tr("elérés / legkorábbi");
        case Value::Colour:
            return tr("szín");
        case Value::Unwalked:
            return tr("be nem járt élek");
        case Value::Mate:
            return tr("pár");
        case Value::Distance:
        case Value::None:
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

QString AlgorithmStateModel::valueText(std::int32_t point) const
{
    const grafok::algo::Result &result = m_run->result;
    switch (valueOf(m_run->algorithm)) {
    case Value::Distance:
        return distanceText(m_replay ? m_replay->distance(point)
                                     : at(result.distance, point, grafok::algo::kNoDistance));
    case Value::Times: {
        const std::int32_t discovery = m_replay ? m_replay->discovery(point) : at(result.discovery, point, 0);
        const std::int32_t finish = m_replay ? m_replay->finish(point) : at(result.finish, point, 0);
        if (discovery == 0)
            return QString();
        return finish == 0 ? QString::number(discovery) : tr("%1 / %2").arg(discovery).arg(finish);
    }
    case Value::Component: {
        const std::int32_t component = m_replay ? m_replay->component(point) : at(result.component, point, 0);
        return component == 0 ? QString() : QString::number(component);
    }
    case Value::LowLink:
        return lowLinkText(point);
    case Value::Colour: {
        const std::int32_t colour = m_replay ? m_replay->colour(point) : at(result.colour, point, 0);
        return colour == 0 ? QString() : QString::number(colour);
    }
    case Value::Unwalked:
        if (!m_replay || m_replay->state(point) == grafok::algo::PointState::Unseen)
            return QString();
        return QString::number(m_replay->unwalked(point));
    case Value::Mate: {
        const std::int32_t mate = m_replay ? m_replay->mate(point) : at(result.mate, point, 0);
        return mate == 0 ? QString() : QString::number(mate);
    }
    case Value::None:
        break;
    }
    return QString();
}

// The bridges' discovery time and lowest time reached back to, and whether
// the point is found a cut point.
QString AlgorithmStateModel::lowLinkText(std::int32_t point) const
{
    const grafok::algo::Result &result = m_run->result;
    const std::int32_t discovery = m_replay ? m_replay->discovery(point) : at(result.discovery, point, 0);
    if (discovery == 0)
        return QString();
    const QString times = m_replay ? tr("%1 / %2").arg(discovery).arg(m_replay->lowLink(point)) : QString::number(discovery);
    const bool cut = m_replay ? m_replay->cutPoint(point)
                              : std::binary_search(result.cutPoints.begin(), result.cutPoints.end(), point);
    return cut ? tr("%1, elvágó pont").arg(times) : times;
}

QString AlgorithmStateModel::predecessorText(std::int32_t point) const
{
    const std::int32_t before = m_replay ? m_replay->predecessor(point) : at(m_run->result.predecessor, point, 0);
    return before == 0 ? QString() : QString::number(before);
}

QString AlgorithmStateModel::stateText(std::int32_t point) const
{
    // A result alone knows no states.
    if (!m_replay)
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
