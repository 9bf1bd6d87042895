/*
 * Builds the trace of a run while the algorithm works, so that it can be replayed later. An
 * algorithm opens a step and then records its changes, which belong to that step until the next
 * one opens. Without a trace, because recording is off or the step limit was passed, step does
 * nothing, while recordPredecessor still updates the Result.
 */
#include "Trace.h"

namespace grafok::algo {

Recorder::Recorder(const Graph &graph, const RunOptions &options, bool record)
    : m_graph(graph)
    , m_options(options)
    , m_cost(graph)
    , m_trace(record ? std::make_shared<Trace>() : nullptr)
{
}

std::shared_ptr<const Trace> Recorder::take()
{
    return std::move(m_trace);
}

void Recorder::step(StepKind kind, int line, std::int32_t point, std::int64_t edge, Reading reading,
                    std::int32_t other)
{
    if (!m_trace)
        return;
    if (m_trace->steps.size() >= m_options.stepLimit) {
        // The records so far would show a run that ends halfway: none.
        m_trace.reset();
        m_cut = true;
        return;
    }
    // The present end of the changes is where this step's own records begin, so a step must be
    // opened before its changes.
    Step step{kind, reading, std::uint8_t(line), point, other, edge, m_cost.costAt(reading, point),
              m_trace->changes.size()};
    m_trace->steps.push_back(step);
}

bool Recorder::checkStop(double share)
{
    if (m_options.stop && m_options.stop->load(std::memory_order_relaxed)) {
        m_stopped = true;
        return true;
    }
    if (m_options.progress)
        m_options.progress(share < 0 ? 0 : share > 1 ? 1 : share);
    return false;
}

void preparePredecessors(Result &result, std::size_t points, bool edges)
{
    // Points count from 1, so slot 0 is spare and 0 can mean no predecessor; edges count from 0,
    // so for them none is -1.
    result.predecessor.assign(points + 1, 0);
    if (edges)
        result.predecessorEdge.assign(points + 1, -1);
}

void prepareDistances(Result &result, std::size_t points, bool edges)
{
    result.distance.assign(points + 1, kNoDistance);
    preparePredecessors(result, points, edges);
}

void prepareComponents(Result &result, std::size_t points)
{
    result.component.assign(points + 1, 0);
    preparePredecessors(result, points);
}

void recordPredecessor(Recorder &recorder, Result &result, std::int32_t point, std::int32_t from,
                       std::int64_t edge, bool tree)
{
    // Read before the overwrite below: replaying backward needs the old values, and a replaced
    // tree edge must be unmarked.
    const std::int64_t formerEdge =
        result.predecessorEdge.empty() ? -1 : result.predecessorEdge[std::size_t(point)];
    if (recorder.on()) {
        recorder.change(Field::Predecessor, point, result.predecessor[std::size_t(point)], from);
        recorder.change(Field::PredecessorEdge, point, formerEdge, edge);
        if (tree && formerEdge >= 0)
            recorder.change(Field::TreeEdge, formerEdge, 1, 0);
        if (tree)
            recorder.change(Field::TreeEdge, edge, 0, 1);
    }
    result.predecessor[std::size_t(point)] = from;
    if (!result.predecessorEdge.empty())
        result.predecessorEdge[std::size_t(point)] = edge;
}

} // namespace grafok::algo
