#pragma once

#include "RunTableModel.h"

// The state table of a run: one row per point (pont | távolság | előző |
// állapot).  The second column holds what the algorithm finds for a point:
// a distance, the depth-first times or a component.
class AlgorithmStateModel : public RunTableModel
{
    Q_OBJECT

public:
    enum Column { PointColumn, ValueColumn, PredecessorColumn, StateColumn, ColumnCount };

    explicit AlgorithmStateModel(QObject *parent = nullptr);

    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // What the drawing writes beside a point (from 1): the second column's
    // value, nothing where no distance is known yet.
    QString pointLabel(std::int32_t point) const;

private:
    // The second column's value; `noDistance` where no distance is known.
    QString valueText(std::int32_t point, const QString &noDistance) const;
    QString predecessorText(std::int32_t point) const;
    QString stateText(std::int32_t point) const;
};
