/*
 * Steps through a recorded algorithm run, forward or back, and answers what the points, edges and
 * waiting containers hold at the step reached. The Replay constructor fills State with starting
 * values; seek then applies or undoes the change records of whole steps until it stands at the
 * wanted one. The getters read that shared State, so their answers move with each seek. A run
 * without a trace counts as zero steps, and code that needs the trace tests for step 0 first.
 */
#include "Sentences.h"
#include "Trace.h"

#include <deque>
#include <set>

namespace grafok::algo {

struct Replay::State
{
    State(const Graph &graph, const Run &run)
        : graph(graph)
        , run(run)
        , cost(graph)
    {
    }

    // Graph and run are held by reference, so both must outlive the Replay.
    const Graph &graph;
    const Run &run;
    CellCost cost;
    // Number of steps already applied, not an index: at 3, the last applied step is steps[2] and
    // the next is steps[3].
    std::size_t step = 0;
    std::int64_t cellsSoFar = 0;
    std::vector<std::uint8_t> state;
    std::vector<std::int64_t> distance;
    std::vector<std::int32_t> predecessor;
    std::vector<std::int64_t> predecessorEdge;
    std::vector<std::int32_t> discovery;
    std::vector<std::int32_t> finish;
    std::vector<std::int32_t> component;
    std::vector<std::int32_t> lowLink;
    std::vector<std::int32_t> inDegree;
    std::vector<std::int32_t> order;
    // Indexed by edge, unlike the vectors above, which (order aside) are indexed by point.
    std::vector<std::uint8_t> tree;
    std::vector<std::int64_t> pathLength;
    std::deque<Waiting> line;                                // queue or stack
    std::set<std::pair<std::int64_t, std::int32_t>> ordered; // priority queue: (key, point)

    const Step *current() const { return step == 0 ? nullptr : &run.trace->steps[step - 1]; }

    // Plays one record in either direction. Overwritten fields take `after` going forward and
    // `before` going back, so a record must carry both values for undo to restore the old one.
    void apply(const Change &change, bool forward)
    {
        const std::size_t at = std::size_t(change.index);
        const std::int64_t value = forward ? change.after : change.before;
        switch (change.field) {
        case Field::State:
            state[at] = std::uint8_t(value);
            break;
        case Field::Distance:
            distance[at] = value;
            break;
        case Field::Predecessor:
            predecessor[at] = std::int32_t(value);
            break;
        case Field::PredecessorEdge:
            predecessorEdge[at] = value;
            break;
        case Field::Discovery:
            discovery[at] = std::int32_t(value);
            break;
        case Field::Finish:
            finish[at] = std::int32_t(value);
            break;
        case Field::Component:
            component[at] = std::int32_t(value);
            break;
        case Field::LowLink:
            lowLink[at] = std::int32_t(value);
            break;
        case Field::InDegree:
            inDegree[at] = std::int32_t(value);
            break;
        // Undo drops the last entry without looking at the index, which is right only while
        // records are undone in exact reverse order.
        case Field::Ordered:
            if (forward)
                order.push_back(change.index);
            else
                order.pop_back();
            break;
        case Field::TreeEdge:
            tree[at] = std::uint8_t(value);
            break;
        case Field::PathLength:
            pathLength[at] = value;
            break;
        case Field::PushBack:
            if (forward)
                line.push_back({change.index, change.after});
            else
                line.pop_back();
            break;
        // The popped entry is gone from the deque, so undo rebuilds it from the record: the point
        // from `index`, its key from `before`.
        case Field::PopFront:
            if (forward)
                line.pop_front();
            else
                line.push_front({change.index, change.before});
            break;
        case Field::PopBack:
            if (forward)
                line.pop_back();
            else
                line.push_back({change.index, change.before});
            break;
        // Both directions use `after`: the set finds an entry by its whole (key, point) pair, so
        // undo must erase with the very key that was inserted.
        case Field::QueueInsert:
            if (forward)
                ordered.insert({change.after, change.index});
            else
                ordered.erase({change.after, change.index});
            break;
        // Here the key is `before` both ways, the one the point had while it waited.
        case Field::QueueRemove:
            if (forward)
                ordered.erase({change.before, change.index});
            else
                ordered.insert({change.before, change.index});
            break;
        }
    }

    // Needs step < stepCount(). The counter goes up last because the loop and the cost still use
    // it as the index of the step being applied.
    void forward()
    {
        const Trace &trace = *run.trace;
        for (std::size_t at = trace.steps[step].firstChange; at < trace.changesEnd(step); ++at)
            apply(trace.changes[at], true);
        cellsSoFar += trace.steps[step].cost;
        ++step;
    }

    void back()
    {
        // Lowered first, so that it names the step to undo.
        --step;
        const Trace &trace = *run.trace;
        // Backwards through the records: if one step sets the same slot twice, 7 to 5 and then 5
        // to 3, undoing the second first ends at 7, while the recorded order would leave 5.
        for (std::size_t at = trace.changesEnd(step); at > trace.steps[step].firstChange; --at)
            apply(trace.changes[at - 1], false);
        cellsSoFar -= trace.steps[step].cost;
    }
};

Replay::Replay(const Graph &graph, const Run &run)
    : m_state(std::make_unique<State>(graph, run))
{
    State &s = *m_state;
    // Points are numbered from 1, so one extra slot lets a point number be the index; slot 0 is a
    // filler. With 4 points each vector has 5 slots.
    const std::size_t n = std::size_t(std::max(graph.points, 0)) + 1;
    s.state.assign(n, std::uint8_t(PointState::Unseen));
    s.distance.assign(n, kNoDistance);
    s.predecessor.assign(n, 0);
    s.predecessorEdge.assign(n, -1);
    s.discovery.assign(n, 0);
    s.finish.assign(n, 0);
    s.component.assign(n, 0);
    s.lowLink.assign(n, 0);
    s.inDegree.assign(n, 0);
    s.tree.assign(graph.edges.size(), 0);
    // The table takes points² entries, so it is set up just for a recorded Floyd–Warshall run;
    // otherwise it stays empty, which pathLength() tests.
    if (run.algorithm == Algorithm::FloydWarshall && run.trace)
        s.pathLength.assign(std::size_t(graph.points) * std::size_t(graph.points), kNoDistance);
}

// Defined here because unique_ptr can delete a State only where the type is complete.
Replay::~Replay() = default;

std::size_t Replay::stepCount() const
{
    return m_state->run.trace ? m_state->run.trace->steps.size() : 0;
}

std::size_t Replay::step() const
{
    return m_state->step;
}

// Moves one step at a time from where it stands, so the work grows with the distance, not with the
// step number. A step past the end is cut to the last one.
void Replay::seek(std::size_t step)
{
    step = std::min(step, stepCount());
    while (m_state->step < step)
        m_state->forward();
    while (m_state->step > step)
        m_state->back();
}

std::int32_t Replay::currentPoint() const
{
    const Step *step = m_state->current();
    // Steps that carry no point above 0 report -1, the same as the start.
    return step && step->point > 0 ? step->point : -1;
}

std::int64_t Replay::currentEdge() const
{
    const Step *step = m_state->current();
    return step ? step->edge : -1;
}

PointState Replay::state(std::int32_t point) const
{
    // at() throws std::out_of_range for a point past the end; a negative number becomes a huge
    // index and throws too.
    return PointState(m_state->state.at(std::size_t(point)));
}

std::int64_t Replay::distance(std::int32_t point) const
{
    return m_state->distance.at(std::size_t(point));
}

std::int32_t Replay::predecessor(std::int32_t point) const
{
    return m_state->predecessor.at(std::size_t(point));
}

std::int64_t Replay::predecessorEdge(std::int32_t point) const
{
    return m_state->predecessorEdge.at(std::size_t(point));
}

std::int32_t Replay::discovery(std::int32_t point) const
{
    return m_state->discovery.at(std::size_t(point));
}

std::int32_t Replay::finish(std::int32_t point) const
{
    return m_state->finish.at(std::size_t(point));
}

std::int32_t Replay::component(std::int32_t point) const
{
    return m_state->component.at(std::size_t(point));
}

std::int32_t Replay::lowLink(std::int32_t point) const
{
    return m_state->lowLink.at(std::size_t(point));
}

std::int32_t Replay::inDegree(std::int32_t point) const
{
    return m_state->inDegree.at(std::size_t(point));
}

const std::vector<std::int32_t> &Replay::order() const
{
    // A reference to the live vector: a later seek changes what the caller sees.
    return m_state->order;
}

bool Replay::inTree(std::int64_t edge) const
{
    return m_state->tree.at(std::size_t(edge)) != 0;
}

std::vector<Replay::Waiting> Replay::waiting() const
{
    // The set sorts by key, then by point, so (4, 7) and (4, 2) come out as point 2, then 7. The
    // pair is turned round, since Waiting puts the point first.
    if (!m_state->ordered.empty()) {
        std::vector<Waiting> points;
        for (const auto &[key, point] : m_state->ordered)
            points.push_back({point, key});
        return points;
    }
    // Front to back: for a queue the next to leave comes first, for a stack the top comes last.
    return {m_state->line.begin(), m_state->line.end()};
}

std::string_view Replay::waitingName() const
{
    switch (m_state->run.algorithm) {
    case Algorithm::Bfs:
    case Algorithm::TopologicalOrder:
        return "sor";
    case Algorithm::Dfs:
    case Algorithm::StrongComponents:
        return "verem";
    case Algorithm::Dijkstra:
    case Algorithm::Prim:
        return "prioritási sor";
    // The other algorithms have no waiting container to name.
    default:
        return "";
    }
}

std::int64_t Replay::pathLength(std::int32_t from, std::int32_t to) const
{
    const std::size_t n = std::size_t(m_state->graph.points);
    if (m_state->pathLength.empty())
        return kNoDistance;
    // Row by row from 0: with 4 points, the path from 2 to 3 is at 1 * 4 + 2 = 6.
    return m_state->pathLength.at(std::size_t(from - 1) * n + std::size_t(to - 1));
}

bool Replay::changedByStep(std::int32_t from, std::int32_t to) const
{
    if (m_state->step == 0)
        return false;
    const Trace &trace = *m_state->run.trace;
    const std::size_t at = m_state->step - 1;
    // Must be the same layout as in pathLength(), because it is compared with the index in the
    // records.
    const std::int64_t index = std::int64_t(from - 1) * m_state->graph.points + (to - 1);
    for (std::size_t change = trace.steps[at].firstChange; change < trace.changesEnd(at); ++change)
        if (trace.changes[change].field == Field::PathLength && trace.changes[change].index == index)
            return true;
    return false;
}

// The replay must have been made from this same run, as its step number is used to index the run's
// trace.
const Step *currentStep(const Replay &replay, const Run &run)
{
    return replay.step() == 0 ? nullptr : &run.trace->steps[replay.step() - 1];
}

std::vector<CellRun> Replay::cellsRead() const
{
    const Step *step = m_state->current();
    return step ? m_state->cost.cells(step->reading, step->point, step->edge) : std::vector<CellRun>{};
}

std::int64_t Replay::cellsReadSoFar() const
{
    return m_state->cellsSoFar;
}

std::string Replay::sentence() const
{
    // stepSentence needs an applied step, so step 0 has a sentence of its own.
    if (m_state->step == 0)
        return startSentence(m_state->run);
    return stepSentence(m_state->graph, m_state->run, *this);
}

int Replay::pseudoLine() const
{
    const Step *step = m_state->current();
    // Counted from 0, with -1 before the first step; writeTraceCsv adds 1 for the reader.
    return step ? step->line : -1;
}

} // namespace grafok::algo
