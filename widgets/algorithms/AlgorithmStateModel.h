#pragma once

#include "RunTableModel.h"

// The state table of a run: one row per point (pont | távolság | előző |
// állapot).  The second column holds what the algorithm finds for a point
// (PointValue): a distance, the depth-first times or a component.
class AlgorithmStateModel : public RunTableModel
{
    Q_OBJECT

public:
    enum Column { PointColumn, ValueColumn, PredecessorColumn, StateColumn, ColumnCount };

    explicit AlgorithmStateModel(QObject *parent = nullptr);

    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QString predecessorText(std::int32_t point) const;
    QString stateText(std::int32_t point) const;
};
