/*
 * Runs a graph algorithm on a worker thread and brings its outcome back to the thread this object
 * lives on. start() builds a Job and hands its address to the thread; work() reads the graph, runs
 * the algorithm on it and sets `done`; the timer's poll() sees that flag, joins the thread and
 * emits the outcome. A cancelled Job moves to m_retired, where poll() or the destructor joins it
 * without a signal, so a Job is not freed while its thread still uses it.
 */
#include "AlgorithmRunner.h"

#include "Graph.h"

#include <QTimer>

#include <atomic>
#include <thread>

namespace {

// How often the thread's news is looked at: quick enough for a progress
// bar and for a small graph's run to seem at once.
constexpr int kPollMilliseconds = 20;

std::atomic<int> g_threadsAlive{0};

} // namespace

struct AlgorithmRunner::Job
{
    std::thread thread;
    std::atomic<bool> stop{false};
    std::atomic<double> progress{0};
    // Written by the thread before `done` is set, read after.
    std::atomic<bool> done{false};
    std::shared_ptr<grafok::Graph> graph;
    std::shared_ptr<grafok::algo::Run> run;
    QString problem;
    int col = 0;
    int row = 0;

    void work(const grafok::CellStore &cells, grafok::FileFormat::Kind kind, const grafok::PointNaming &naming,
              grafok::algo::Algorithm algorithm, std::int32_t startPoint, std::size_t stepLimit, std::int32_t endPoint,
              bool undirected)
    {
        try {
            graph = std::make_shared<grafok::Graph>(grafok::readGraph(cells, kind));
            graph->names = naming.namesFor(graph->points);
            graph->undirected = undirected;
            grafok::algo::RunOptions options;
            options.start = startPoint;
            options.end = endPoint;
            options.stepLimit = stepLimit;
            options.stop = &stop;
            options.progress = [this](double share) { progress.store(share, std::memory_order_relaxed); };
            run = std::make_shared<grafok::algo::Run>(grafok::algo::run(*graph, algorithm, options));
        } catch (const grafok::GraphError &error) {
            problem = QString::fromStdString(error.what());
            col = error.col;
            row = error.row;
        } catch (const std::bad_alloc &) {
            problem = AlgorithmRunner::tr("Nincs elég memória a futáshoz.");
        }
        // The release store pairs with poll()'s acquire load: whoever sees true also sees graph,
        // run and the problem fields, which are plain members without a lock. It stands last,
        // after the catches, so that a refused grid ends the Job too.
        done.store(true, std::memory_order_release);
    }

    void join()
    {
        thread.join();
        g_threadsAlive.fetch_sub(1);
    }
};

int AlgorithmRunner::threadsAlive()
{
    return g_threadsAlive.load();
}

AlgorithmRunner::AlgorithmRunner(QObject *parent)
    : QObject(parent)
    , m_poll(new QTimer(this))
{
    m_poll->setInterval(kPollMilliseconds);
    connect(m_poll, &QTimer::timeout, this, &AlgorithmRunner::poll);
}

AlgorithmRunner::~AlgorithmRunner()
{
    cancel();
    for (const std::unique_ptr<Job> &job : m_retired)
        job->join();
}

void AlgorithmRunner::requestStop()
{
    if (m_job)
        m_job->stop.store(true);
}

void AlgorithmRunner::cancel()
{
    if (!m_job)
        return;
    m_job->stop.store(true);
    m_retired.push_back(std::move(m_job));
}

void AlgorithmRunner::start(const grafok::CellStore &cells, grafok::FileFormat::Kind kind,
                            grafok::algo::Algorithm algorithm, std::int32_t startPoint, std::size_t stepLimit,
                            std::int32_t endPoint, bool undirected)
{
    cancel();
    auto job = std::make_unique<Job>();
    // The Job's heap address stays the same when the unique_ptr moves, to m_job and perhaps on to
    // m_retired, so the thread may keep this pointer.
    Job *running = job.get();
    // The copy of the cells is made here, on this thread.
    g_threadsAlive.fetch_add(1);
    job->thread = std::thread(
        [running, cells, kind, naming = m_naming, algorithm, startPoint, stepLimit, endPoint, undirected] {
            running->work(cells, kind, naming, algorithm, startPoint, stepLimit, endPoint, undirected);
        });
    m_job = std::move(job);
    // A Job's progress starts at 0, so -1 makes the first poll report even that.
    m_shownProgress = -1;
    m_poll->start();
}

void AlgorithmRunner::poll()
{
    // Retired runs are joined once `done` is set, so join() waits for little more than the
    // thread's return.
    for (auto it = m_retired.begin(); it != m_retired.end();) {
        if ((*it)->done.load(std::memory_order_acquire)) {
            (*it)->join();
            it = m_retired.erase(it);
        } else {
            ++it;
        }
    }
    if (m_job) {
        const double share = m_job->progress.load(std::memory_order_relaxed);
        if (share != m_shownProgress) {
            m_shownProgress = share;
            emit progressed(share);
        }
        if (m_job->done.load(std::memory_order_acquire)) {
            m_job->join();
            // Taken out of m_job before the signal, so isRunning() is false in the receivers and
            // one of them may call start() at once. The timer is stopped beforehand for the same
            // reason: stopping it afterwards would end the new run's polling.
            const std::unique_ptr<Job> job = std::move(m_job);
            if (m_retired.empty())
                m_poll->stop();
            if (!job->problem.isEmpty() || !job->run)
                emit failed(job->problem, job->col, job->row);
            else
                emit finished(job->graph, job->run);
            return;
        }
    }
    if (!m_job && m_retired.empty())
        m_poll->stop();
}
