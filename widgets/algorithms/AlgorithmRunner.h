#pragma once

#include "Algorithms.h"
#include "CellStore.h"
#include "FileFormat.h"
#include "PointNames.h"

#include <QObject>
#include <QString>

#include <memory>
#include <vector>

class QTimer;

// One run of an algorithm on a grid's graph at a time, on a thread of its
// own: reading the graph of ten million edges and running on it takes
// seconds that the window must not freeze for.  The grid's cells are a
// copy (CellStore shares them until one side writes), so the grid stays
// editable meanwhile.  The thread hands its progress and outcome over
// through atomics and a flag that this object polls: plain C++ that
// ThreadSanitizer follows, unlike Qt's queued calls.
class AlgorithmRunner : public QObject
{
    Q_OBJECT

public:
    explicit AlgorithmRunner(QObject *parent = nullptr);
    // Stops every run and waits for their threads.
    ~AlgorithmRunner() override;

    // Starts a run; the one under way is cancelled first.  `undirected`:
    // the grid holds an undirected graph (Graph::undirected).
    void start(const grafok::CellStore &cells, grafok::FileFormat::Kind kind, grafok::algo::Algorithm algorithm,
               std::int32_t startPoint, std::size_t stepLimit = 1'000'000, std::int32_t endPoint = 0,
               bool undirected = false);
    // The names the graphs of the next runs give their points.
    void setNaming(const grafok::PointNaming &naming) { m_naming = naming; }
    // Ends the run under way; nothing is reported.  Its thread is not
    // waited for: reading a graph of ten million edges is not stopped
    // halfway, and the window must not freeze for it.
    void cancel();
    // Asks the run under way to end soon; it still reports, stopped.
    void requestStop();
    bool isRunning() const { return m_job != nullptr; }
    // The threads of every runner in the program, started and not yet
    // joined: what a test counts, where the process's own count also
    // holds Qt's pooled threads, which come and go on their own.
    static int threadsAlive();

signals:
    void progressed(double share);
    // The run is over (also when stopped); `graph` is what it ran on.
    void finished(std::shared_ptr<const grafok::Graph> graph, std::shared_ptr<const grafok::algo::Run> run);
    // The grid does not stand for a graph: the Hungarian reason.
    void failed(const QString &reason, int col, int row);

private:
    struct Job;
    void poll();

    QTimer *m_poll;
    std::unique_ptr<Job> m_job;
    std::vector<std::unique_ptr<Job>> m_retired; // cancelled runs, still ending
    double m_shownProgress = -1;
    grafok::PointNaming m_naming;
};
