#pragma once

#include "Algorithms.h"

#include <QAbstractTableModel>

#include <memory>
#include <string>
#include <vector>

// A table of an algorithm's run, read on demand from the replay at its step,
// or from the result where the run has no replay (too long to follow), so
// that a graph of a million points costs no item per cell.  A row per
// point.
class RunTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    // A new run (or none, with nulls) on a graph of `points` points; the
    // replay, when given, belongs to the run and outlives this model's use
    // of it; `names` are the points' (Graph::names), none for numbers.
    void setRun(std::shared_ptr<const grafok::algo::Run> run, const grafok::algo::Replay *replay, std::int32_t points,
                std::vector<std::string> names = {});
    // The replay moved to another step: every cell may have changed.
    void stepChanged();

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;

protected:
    explicit RunTableModel(QObject *parent);

    // The rows a run shows: its points, or none where it lacks what the
    // table holds.
    virtual std::int32_t rowsOf(const grafok::algo::Run &run, const grafok::algo::Replay *replay,
                                std::int32_t points) const;

    // A point as the table shows it: its name, or its number.
    QString pointText(std::int32_t point) const;

    std::shared_ptr<const grafok::algo::Run> m_run;
    const grafok::algo::Replay *m_replay = nullptr;
    std::int32_t m_points = 0;
    std::vector<std::string> m_names;
};
