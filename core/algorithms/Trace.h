#pragma once

#include "Algorithms.h"
#include "CellCost.h"

#include <cstdint>
#include <vector>

namespace grafok::algo {

// What a record changes.  The waiting container's changes carry the point
// in `index` and its key in `before` (taken out) or `after` (put in), so
// that undoing one puts back exactly what was there.
enum class Field : std::uint8_t {
    State,
    Distance,
    Predecessor,
    PredecessorEdge,
    Discovery,
    Finish,
    Component,
    LowLink,    // the strong components' lowest discovery time reached
    InDegree,   // the topological order's edges still into a point
    Ordered,    // the topological order: the point appended (after: 1)
    TreeEdge,   // index: the edge; 1 in the tree, 0 not
    PathLength, // index: (from - 1) * points + (to - 1)
    PushBack,   // queue and stack
    PopFront,   // queue
    PopBack,    // stack
    QueueInsert, // priority queue, ordered by (key, point)
    QueueRemove,
    Colour,      // the colourings: a point's colour
    CutPoint,    // the bridges: 1 once the point is found a cut point
    Unwalked,    // the Euler trail: a point's edges not walked yet
    Flow,        // the maximum flow: index: the edge
    Mate,        // the matching: a point's partner
};

struct Change
{
    Field field;
    std::int32_t index;
    std::int64_t before;
    std::int64_t after;
};

// What a step did, for its sentence; the numbers the sentence needs are the
// step's point, edge and changes.
enum class StepKind : std::uint8_t {
    Start,        // the start point enters the container
    NewTree,      // a traversal or Prim starts again from an unseen point
    Visit,        // a point taken out of the container, its neighbours read
    Discover,     // an edge reaches an unseen point
    Seen,         // an edge leads to a point already seen
    Relax,        // an edge shortens a distance
    NoRelax,      // an edge does not
    Finish,       // a point is done
    Pass,         // Bellman–Ford's or Kruskal's pass over all edges begins
    NegativeCycle,
    Intermediate, // Floyd–Warshall: a new point allowed inside the paths
    Shorter,      // Floyd–Warshall: a path through it is shorter
    InDegrees,    // the topological order counts the edges into each point
    Ready,        // a point with no more edges into it enters the queue
    Cycle,        // the topological order finds a cycle
    ComponentFound,
    TreeTaken,    // an edge joins the spanning tree
    TreeRefused,  // an edge would close a cycle
    Refused,      // the run stops with its warning
    Return,       // a depth-first search back at a point after a deeper one
    Unreached,    // Bellman–Ford: an edge out of a point not reached yet
    Settled,      // Bellman–Ford: a pass changed nothing
    InDegreeDown, // the topological order passes an edge: one fewer into its end
    BridgeFound,  // a tree edge no other path goes round (other: the child)
    CutPointFound,
    Coloured,     // a point takes the smallest colour none of its neighbours has
    Degrees,      // the Euler trail's degree condition holds: where it starts
    Walk,         // the Euler trail walks an edge out of the stack's top
    Detour,       // the same from a point the trail had backed up to: a sub-circuit
    Back,         // the stack's top has no edge left: it goes to the trail's front
    Summary,      // the end: the bridges, the colours used, the trail, the flow and the cut
    Augment,      // the maximum flow grows along the path found
};

struct Step
{
    StepKind kind;
    Reading reading;   // what it read of the grid
    std::uint8_t line; // of the pseudo-code
    std::int32_t point = 0;
    std::int32_t other = 0; // Floyd–Warshall's pair's second point, a component's number, …
    std::int64_t edge = -1;
    std::int64_t cost = 0; // cells read
    std::size_t firstChange = 0;
};

class Trace
{
public:
    std::vector<Step> steps;
    std::vector<Change> changes;

    std::size_t changesEnd(std::size_t step) const
    {
        return step + 1 < steps.size() ? steps[step + 1].firstChange : changes.size();
    }
};

// Writes the records while an algorithm runs; once the run passes the step
// limit it drops them and records nothing more, and the algorithm goes on
// to its result.  Every call is cheap when not recording.
class Recorder
{
public:
    Recorder(const Graph &graph, const RunOptions &options, bool record);

    bool on() const { return m_trace != nullptr; }
    bool cut() const { return m_cut; }
    std::shared_ptr<const Trace> take();
    // The records so far, to be mended once the run knows more (the
    // components' final numbers); null when not recording.
    Trace *trace() { return m_trace.get(); }

    void step(StepKind kind, int line, std::int32_t point, std::int64_t edge = -1,
              Reading reading = Reading::None, std::int32_t other = 0);
    void change(Field field, std::int64_t index, std::int64_t before, std::int64_t after)
    {
        if (m_trace)
            m_trace->changes.push_back({field, std::int32_t(index), before, after});
    }

    // Checks the stop flag and reports progress now and then; true: stop.
    // `work`: the steps done since the last call, say a point and its
    // edges, so that a few points with many edges each are looked at as
    // often as many points with few.
    bool stopNow(double share, std::uint32_t work = 1)
    {
        const std::uint32_t before = m_ticks;
        m_ticks += work;
        if ((before >> 16) == (m_ticks >> 16))
            return false;
        return checkStop(share);
    }
    bool checkStop(double share);
    bool stopped() const { return m_stopped; }

private:
    const Graph &m_graph;
    const RunOptions &m_options;
    CellCost m_cost;
    std::shared_ptr<Trace> m_trace;
    bool m_cut = false;
    bool m_stopped = false;
    std::uint32_t m_ticks = 0;
};

// `point` reached from `from` along `edge`: the predecessor and the tree
// edge change together.
// Prim's candidate edges are not in the tree until their point is taken:
// `tree` false.
void recordPredecessor(Recorder &recorder, Result &result, std::int32_t point, std::int32_t from,
                       std::int64_t edge, bool tree = true);

// A run's predecessors, none yet, for points 1 .. points, and the edges
// that reached them when `edges` (a run straight from the cells keeps none);
// prepareDistances() also sets every distance not known yet,
// prepareComponents() every point in no component yet.
void preparePredecessors(Result &result, std::size_t points, bool edges = true);
void prepareDistances(Result &result, std::size_t points, bool edges = true);
void prepareComponents(Result &result, std::size_t points);

// The record of the step `replay` stands at; null at step 0.
const Step *currentStep(const Replay &replay, const Run &run);

inline std::int64_t stateValue(PointState state)
{
    return std::int64_t(state);
}

} // namespace grafok::algo
