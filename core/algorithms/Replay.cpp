/*
 * Shows a recorded run at any of its steps by keeping one State and moving it along the trace.
 * seek applies or undoes steps one by one, and the getters then read what the State holds at that
 * position. Step 0 is the state before the first step, and step k is the state once trace.steps[k
 * - 1] has been applied, which makes that record the current one. The graph and the run are held
 * by reference and must outlive the replay.
 */
#include "ReplayState.h"
#include "Sentences.h"

#include <algorithm>

namespace grafok::algo {

Replay::Replay(const Graph &graph, const Run &run)
    : m_state(std::make_unique<State>(graph, run))
{
    State &s = *m_state;
    // One slot more than the points, since they count from 1; a negative count is taken as 0.
    const std::size_t n = std::size_t(std::max(graph.points, 0)) + 1;
    // A field no record has touched yet shows the value set here, so these must agree with what a
    // run's Result starts from: distance kNoDistance, predecessor 0, edge -1, as in
    // prepareDistances.
    s.state.assign(n, std::uint8_t(PointState::Unseen));
    s.distance.assign(n, kNoDistance);
    s.predecessor.assign(n, 0);
    s.predecessorEdge.assign(n, -1);
    s.discovery.assign(n, 0);
    s.finish.assign(n, 0);
    s.component.assign(n, 0);
    s.lowLink.assign(n, 0);
    s.inDegree.assign(n, 0);
    s.colour.assign(n, 0);
    s.cutPoint.assign(n, 0);
    s.unwalked.assign(n, 0);
    s.mate.assign(n, 0);
    s.tree.assign(graph.edges.size(), 0);
    s.flow.assign(graph.edges.size(), 0);
    // The matrix takes points squared cells, so it is set aside only for Floyd–Warshall runs with
    // a trace; otherwise it stays empty and pathLength answers kNoDistance.
    if (run.algorithm == Algorithm::FloydWarshall && run.trace)
        s.pathLength.assign(std::size_t(graph.points) * std::size_t(graph.points), kNoDistance);
}

// Defined here, where State is a complete type, as std::unique_ptr needs it to delete the State.
Replay::~Replay() = default;

std::size_t Replay::stepCount() const
{
    return m_state->run.trace ? m_state->run.trace->steps.size() : 0;
}

std::size_t Replay::step() const
{
    return m_state->step;
}

void Replay::seek(std::size_t step)
{
    // A target past the end stops at the last step. At most one of the two loops runs: from 3 to 5
    // the records steps[3] and steps[4] are applied, from 5 to 3 they are undone in the order 4,
    // 3. The cost grows with the distance moved.
    step = std::min(step, stepCount());
    while (m_state->step < step)
        m_state->forward();
    while (m_state->step > step)
        m_state->back();
}

std::int32_t Replay::currentPoint() const
{
    const Step *step = m_state->current();
    return step && step->point > 0 ? step->point : -1;
}

std::int64_t Replay::currentEdge() const
{
    const Step *step = m_state->current();
    return step ? step->edge : -1;
}

PointState Replay::state(std::int32_t point) const
{
    // at() checks the range here and in the single-value getters below: a point past the last slot
    // throws std::out_of_range.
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

std::int32_t Replay::colour(std::int32_t point) const
{
    return m_state->colour.at(std::size_t(point));
}

std::vector<std::int32_t> Replay::neighbourColours(std::int32_t point) const
{
    State &s = *m_state;
    if (!s.neighbours)
        s.neighbours = incidentEdges(s.graph);
    std::vector<std::int32_t> colours;
    for (std::int64_t at = s.neighbours->begin(point); at < s.neighbours->end(point); ++at) {
        const std::int32_t other = s.neighbours->target[std::size_t(at)];
        if (other != point && s.colour[std::size_t(other)] != 0)
            colours.push_back(s.colour[std::size_t(other)]);
    }
    // Sorting brings equal colours together, which std::unique needs to drop the repeats: 3, 1, 3
    // becomes 1, 3.
    std::sort(colours.begin(), colours.end());
    colours.erase(std::unique(colours.begin(), colours.end()), colours.end());
    return colours;
}

bool Replay::cutPoint(std::int32_t point) const
{
    return m_state->cutPoint.at(std::size_t(point)) != 0;
}

std::int32_t Replay::unwalked(std::int32_t point) const
{
    return m_state->unwalked.at(std::size_t(point));
}

std::int64_t Replay::flow(std::int64_t edge) const
{
    return m_state->flow.at(std::size_t(edge));
}

std::int32_t Replay::mate(std::int32_t point) const
{
    return m_state->mate.at(std::size_t(point));
}

const std::vector<std::int32_t> &Replay::order() const
{
    return m_state->order;
}

bool Replay::inTree(std::int64_t edge) const
{
    return m_state->tree.at(std::size_t(edge)) != 0;
}

std::vector<Replay::Waiting> Replay::waiting() const
{
    return waiting(waitingCount());
}

std::vector<Replay::Waiting> Replay::waiting(std::size_t most) const
{
    std::vector<Waiting> points;
    // The set is sorted by key and then by point, so the smallest key comes first; its pairs are
    // turned round, as Waiting holds the point first. The line is given from its front, so a
    // stack's top comes last.
    if (!m_state->ordered.empty()) {
        for (auto at = m_state->ordered.begin(); at != m_state->ordered.end() && points.size() < most; ++at)
            points.push_back({at->second, at->first});
        return points;
    }
    const auto end = m_state->line.begin() + std::ptrdiff_t(std::min(most, m_state->line.size()));
    return {m_state->line.begin(), end};
}

std::size_t Replay::waitingCount() const
{
    return m_state->ordered.empty() ? m_state->line.size() : m_state->ordered.size();
}

std::string_view Replay::waitingName() const
{
    switch (m_state->run.algorithm) {
    case Algorithm::Bfs:
    case Algorithm::TopologicalOrder:
    case Algorithm::MaxFlow:
        return "sor";
    case Algorithm::Dfs:
    case Algorithm::StrongComponents:
    case Algorithm::ConnectedComponents:
    case Algorithm::Bridges:
    case Algorithm::Matching:
    case Algorithm::Euler:
    case Algorithm::EulerUndirected:
        return "verem";
    case Algorithm::Coloring:
    case Algorithm::WelshPowell:
        return "sor";
    case Algorithm::Dijkstra:
    case Algorithm::Prim:
        return "prioritási sor";
    default:
        return "";
    }
}

std::int64_t Replay::pathLength(std::int32_t from, std::int32_t to) const
{
    const std::size_t n = std::size_t(m_state->graph.points);
    if (m_state->pathLength.empty())
        return kNoDistance;
    // Row-major from (1, 1): among 4 points, from 2 to 3 is cell 1 * 4 + 2 = 6.
    return m_state->pathLength.at(std::size_t(from - 1) * n + std::size_t(to - 1));
}

bool Replay::changedByStep(std::int32_t from, std::int32_t to) const
{
    if (m_state->step == 0)
        return false;
    const Trace &trace = *m_state->run.trace;
    const std::size_t at = m_state->step - 1;
    // The same row-major cell as in pathLength, computed in 64 bits so that the product cannot
    // overflow.
    const std::int64_t index = std::int64_t(from - 1) * m_state->graph.points + (to - 1);
    for (std::size_t change = trace.steps[at].firstChange; change < trace.changesEnd(at); ++change)
        if (trace.changes[change].field == Field::PathLength && trace.changes[change].index == index)
            return true;
    return false;
}

const Step *currentStep(const Replay &replay, const Run &run)
{
    // The last step applied, or null before the first; run must be the one the replay was built
    // on.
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
    if (m_state->step == 0)
        return startSentence(m_state->run);
    return stepSentence(m_state->graph, m_state->run, *this);
}

int Replay::pseudoLine() const
{
    const Step *step = m_state->current();
    return step ? step->line : -1;
}

} // namespace grafok::algo
