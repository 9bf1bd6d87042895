/*
 * Runs one graph algorithm at a time on a worker thread and brings its outcome back to the thread
 * this object lives in. The worker reads the graph from its own copy of the cells, runs on it, and
 * posts progress and outcome as queued calls. Each of these carries the generation it was started
 * with and is dropped once m_generation has moved on. The stop flag is the one thing both threads
 * touch during a run.
 */
#include "AlgorithmRunner.h"

#include "Graph.h"

#include <QThread>

#include <chrono>

struct AlgorithmRunner::Outcome
{
    std::shared_ptr<grafok::Graph> graph;
    std::shared_ptr<grafok::algo::Run> run;
    QString problem;
    int col = 0;
    int row = 0;
};

AlgorithmRunner::AlgorithmRunner(QObject *parent)
    : QObject(parent)
{
}

AlgorithmRunner::~AlgorithmRunner()
{
    cancel();
}

bool AlgorithmRunner::isRunning() const
{
    return m_thread != nullptr;
}

void AlgorithmRunner::requestStop()
{
    if (m_stop)
        m_stop->store(true);
}

void AlgorithmRunner::cancel()
{
    // Raised first, so that an outcome already waiting in the event queue is dropped when it
    // arrives. The stop request must precede wait(), which would otherwise last for the whole run.
    ++m_generation;
    requestStop();
    wait();
}

void AlgorithmRunner::wait()
{
    if (!m_thread)
        return;
    m_thread->wait();
    delete m_thread;
    m_thread = nullptr;
}

void AlgorithmRunner::start(const grafok::CellStore &cells, grafok::FileFormat::Kind kind,
                            grafok::algo::Algorithm algorithm, std::int32_t startPoint, std::size_t stepLimit)
{
    cancel();
    const quint64 generation = ++m_generation;
    auto stop = std::make_shared<std::atomic<bool>>(false);
    m_stop = stop;
    // The thread reports through queued calls to this object: one that is
    // gone by then (cancel() waits, so it never is) or a newer run drops it.
    m_thread = QThread::create([this, cells, kind, algorithm, startPoint, stepLimit, stop, generation] {
        auto outcome = std::make_shared<Outcome>();
        try {
            outcome->graph = std::make_shared<grafok::Graph>(grafok::readGraph(cells, kind));
        } catch (const grafok::GraphError &error) {
            outcome->problem = QString::fromStdString(error.what());
            outcome->col = error.col;
            outcome->row = error.row;
        }
        if (outcome->graph) {
            grafok::algo::RunOptions options;
            options.start = startPoint;
            options.stepLimit = stepLimit;
            // A plain pointer is enough here: the thread's function holds its own share of the
            // flag, which outlives the run even if m_stop is replaced.
            options.stop = stop.get();
            // A few reports a second are plenty for a progress bar.
            auto last = std::chrono::steady_clock::now();
            options.progress = [this, &last, generation](double share) {
                const auto now = std::chrono::steady_clock::now();
                if (now - last < std::chrono::milliseconds(100))
                    return;
                last = now;
                QMetaObject::invokeMethod(
                    this,
                    [this, share, generation] {
                        if (generation == m_generation)
                            emit progressed(share);
                    },
                    Qt::QueuedConnection);
            };
            outcome->run = std::make_shared<grafok::algo::Run>(grafok::algo::run(*outcome->graph, algorithm, options));
        }
        QMetaObject::invokeMethod(this, [this, generation, outcome] { deliver(generation, outcome); },
                                  Qt::QueuedConnection);
    });
    m_thread->start();
}

void AlgorithmRunner::deliver(quint64 generation, const std::shared_ptr<Outcome> &outcome)
{
    if (generation != m_generation)
        return;
    // Joins the thread before anything is emitted, so isRunning() is already false in the
    // connected slots and a slot may call start() at once.
    wait();
    if (!outcome->problem.isEmpty())
        emit failed(outcome->problem, outcome->col, outcome->row);
    else
        emit finished(outcome->graph, outcome->run);
}
