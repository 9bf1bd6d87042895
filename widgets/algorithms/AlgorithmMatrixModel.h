#pragma once

#include "RunTableModel.h"

// Floyd–Warshall's distance matrix at the replay's step, the cells its
// step changed marked; without a replay, the result's.
class AlgorithmMatrixModel : public RunTableModel
{
    Q_OBJECT

public:
    explicit AlgorithmMatrixModel(QObject *parent = nullptr);

    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

protected:
    std::int32_t rowsOf(const grafok::algo::Run &run, const grafok::algo::Replay *replay,
                        std::int32_t points) const override;

private:
    std::int64_t length(std::int32_t from, std::int32_t to) const;
};
