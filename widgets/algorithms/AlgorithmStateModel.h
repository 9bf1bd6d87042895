#pragma once

#include "Algorithms.h"

#include <QAbstractTableModel>

#include <memory>

// The state table of a run: one row per point (pont | távolság | előző |
// állapot), read from the replay at its step on demand, so that a graph of
// a million points costs no item per cell.  Without a replay (a run too
// long to follow step by step) it shows the result.  The second column
// holds what the algorithm finds for a point: a distance, the depth-first
// times or a component.
class AlgorithmStateModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column { PointColumn, ValueColumn, PredecessorColumn, StateColumn, ColumnCount };

    explicit AlgorithmStateModel(QObject *parent = nullptr);

    // A new run (or none, with nulls); the replay, when given, belongs to
    // the run and outlives this model's use of it.
    void setRun(std::shared_ptr<const grafok::algo::Run> run, const grafok::algo::Replay *replay, std::int32_t points);
    // The replay moved to another step: every row may have changed.
    void stepChanged();

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QString valueText(std::int32_t point) const;
    QString lowLinkText(std::int32_t point) const;
    QString predecessorText(std::int32_t point) const;
    QString stateText(std::int32_t point) const;

    std::shared_ptr<const grafok::algo::Run> m_run;
    const grafok::algo::Replay *m_replay = nullptr;
    std::int32_t m_points = 0;
};
