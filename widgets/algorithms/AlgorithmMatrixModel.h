#pragma once

#include "Algorithms.h"

#include <QAbstractTableModel>

#include <memory>

// Floyd–Warshall's distance matrix at the replay's step, the cells its
// step changed marked; without a replay, the result's.  Read on demand.
class AlgorithmMatrixModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit AlgorithmMatrixModel(QObject *parent = nullptr);

    void setRun(std::shared_ptr<const grafok::algo::Run> run, const grafok::algo::Replay *replay, std::int32_t points);
    void stepChanged();

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    std::int64_t length(std::int32_t from, std::int32_t to) const;

    std::shared_ptr<const grafok::algo::Run> m_run;
    const grafok::algo::Replay *m_replay = nullptr;
    std::int32_t m_points = 0;
};
