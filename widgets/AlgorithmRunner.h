#pragma once

#include "Algorithms.h"
#include "CellStore.h"
#include "GridFile.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <memory>

class QThread;

// One run of an algorithm on a grid's graph at a time, on a thread of its
// own: reading the graph of ten million edges and running on it takes
// seconds that the window must not freeze for.  The grid's cells are a
// copy (CellStore shares them until one side writes), so the grid stays
// editable meanwhile.
class AlgorithmRunner : public QObject
{
    Q_OBJECT

public:
    explicit AlgorithmRunner(QObject *parent = nullptr);
    // Stops the run under way and waits for its thread.
    ~AlgorithmRunner() override;

    // Starts a run, stopping (and waiting for) the one under way first.
    void start(const grafok::CellStore &cells, grafok::FileFormat::Kind kind, grafok::algo::Algorithm algorithm,
               std::int32_t startPoint, std::size_t stepLimit = 1'000'000);
    // Ends the run under way and waits for its thread; nothing is reported.
    void cancel();
    // Asks the run under way to end soon; it still reports, stopped.
    void requestStop();
    bool isRunning() const;

signals:
    void progressed(double share);
    // The run is over (also when stopped); `graph` is what it ran on.
    void finished(std::shared_ptr<const grafok::Graph> graph, std::shared_ptr<const grafok::algo::Run> run);
    // The grid does not stand for a graph: the Hungarian reason.
    void failed(const QString &reason, int col, int row);

private:
    struct Outcome;
    void deliver(quint64 generation, const std::shared_ptr<Outcome> &outcome);
    void wait();

    QThread *m_thread = nullptr;
    std::shared_ptr<std::atomic<bool>> m_stop;
    quint64 m_generation = 0; // the run whose outcome is still wanted
};
