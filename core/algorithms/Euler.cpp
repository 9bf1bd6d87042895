/*
 * Finds a trail that walks every edge once, directed or undirected by the run's algorithm. The
 * degrees and the connectedness of the edges decide first whether there is one and where it
 * starts; if not, the run ends with a warning and a Refused step. Otherwise a stack holds the walk
 * in progress, with a cursor for each point's row and a walked flag for each edge. The trail is
 * collected from its end as points are popped and turned round after the loop, so a stopped run
 * leaves it partial and backwards.
 */
#include "Adjacency.h"
#include "HungarianWords.h"
#include "Runners.h"

#include <algorithm>
#include <numeric>

namespace grafok::algo {

namespace {

// The lines of info(Algorithm::Euler).pseudoCode (and the undirected one's).
enum EulerLine { kDegrees, kStart, kLoop, kTop, kWalk, kBack, kSummary };

// The points listed in a warning: the first few, then how many more.
constexpr std::size_t kListed = 10;

// Twelve items give the first ten and then " és még 2"; no items give an empty text.
std::string listed(const std::vector<std::string> &items)
{
    std::string text;
    for (std::size_t at = 0; at < items.size() && at < kListed; ++at)
        text += (at == 0 ? "" : ", ") + items[at];
    if (items.size() > kListed)
        text += " és még " + std::to_string(items.size() - kListed);
    return text;
}

// Which points' edges hang together, every edge read both ways.
class Pieces
{
public:
    // At first each point is its own root; entry 0 belongs to no point.
    explicit Pieces(std::int32_t points)
        : m_parent(std::size_t(points) + 1)
    {
        std::iota(m_parent.begin(), m_parent.end(), 0);
    }

    // Follows the parents up to the root and hangs the points it stops at on their grandparents,
    // which shortens later searches. In the chain 1, 2, 3, 4 a search from 1 hangs 1 on 3, goes on
    // to 3 and returns 4.
    std::int32_t root(std::int32_t point)
    {
        while (m_parent[std::size_t(point)] != point)
            point = m_parent[std::size_t(point)] = m_parent[std::size_t(m_parent[std::size_t(point)])];
        return point;
    }

    // Joining two points of one piece changes no root, as the root is then hung on itself.
    void join(std::int32_t a, std::int32_t b) { m_parent[std::size_t(root(a))] = root(b); }

private:
    std::vector<std::int32_t> m_parent;
};

// What the degrees and the edges' pieces allow: where the trail starts
// and ends (the same point for a circuit), or the warning.
struct Condition
{
    // Both stay 0 when there is a warning, so the warning must be looked at first.
    std::int32_t start = 0;
    std::int32_t end = 0;
    std::string warning;
};

// "" when every point with an edge is in one piece; otherwise what says so.
std::string apart(const Graph &graph, const std::vector<bool> &counted, const std::vector<std::int64_t> &touching)
{
    Pieces pieces(graph.points);
    for (std::size_t index = 0; index < graph.edges.size(); ++index)
        if (counted[index])
            pieces.join(graph.edges[index].from, graph.edges[index].to);
    std::int32_t first = 0;
    for (std::int32_t point = 1; point <= graph.points; ++point) {
        // A point without edges does not spoil the trail, so it is left out of the comparison.
        if (touching[std::size_t(point)] == 0)
            continue;
        if (first == 0)
            first = point;
        else if (pieces.root(point) != pieces.root(first))
            return thePoint(graph, first) + " élei és " + thePoint(graph, point) + " élei nem érik el egymást";
    }
    return std::string();
}

// Checks in order: some edge exists, the degrees fit, the edges hang together. Directed, either
// all points have equal out- and in-degrees or one start has one more out and one end has one more
// in. Undirected, none or two points have an odd degree.
Condition condition(const Graph &graph, const std::vector<bool> &counted, bool undirected)
{
    const std::size_t n = std::size_t(graph.points);
    std::vector<std::int64_t> out(n + 1, 0), in(n + 1, 0);
    for (std::size_t index = 0; index < graph.edges.size(); ++index) {
        if (!counted[index])
            continue;
        ++out[std::size_t(graph.edges[index].from)];
        ++in[std::size_t(graph.edges[index].to)];
    }
    std::vector<std::int64_t> touching(n + 1, 0);
    std::vector<std::string> wrong;
    std::vector<std::int32_t> starts, ends;
    for (std::int32_t point = 1; point <= graph.points; ++point) {
        const std::int64_t o = out[std::size_t(point)], i = in[std::size_t(point)];
        touching[std::size_t(point)] = o + i;
        if (undirected) {
            // A loop adds one to out and one to in, so it leaves the parity as it was.
            if ((o + i) % 2 != 0) {
                starts.push_back(point);
                wrong.push_back(std::to_string(point));
            }
            continue;
        }
        if (o == i + 1)
            starts.push_back(point);
        else if (i == o + 1)
            ends.push_back(point);
        if (o != i)
            wrong.push_back(std::to_string(point) + " (ki " + std::to_string(o) + ", be " + std::to_string(i) + ")");
    }
    Condition found;
    if (std::accumulate(out.begin(), out.end(), std::int64_t(0)) == 0) {
        found.warning = "A gráfnak nincs éle: nincs mit bejárni.";
        return found;
    }
    const std::string disconnected = apart(graph, counted, touching);
    // The size of wrong catches points that differ by more than one, which stand in neither starts
    // nor ends: differences +1, -1, +2 and -2 give one start and one end but four wrong points.
    const bool degreesFit = undirected ? starts.size() == 0 || starts.size() == 2
                                       : wrong.empty() || (starts.size() == 1 && ends.size() == 1 && wrong.size() == 2);
    if (!degreesFit) {
        found.warning = undirected
            ? "Nincs Euler-út: " + std::to_string(wrong.size()) + " pont foka páratlan (" + listed(wrong)
                + "), egy Euler-útban legfeljebb kettőé lehet."
            : "Nincs Euler-út: egy irányított Euler-útban legfeljebb egy pont kifoka lehet eggyel nagyobb a "
              "befokánál és legfeljebb egyé eggyel kisebb, a többié egyenlő; itt eltér: "
                + listed(wrong) + ".";
        found.warning += disconnected.empty() ? " Az élek összefüggők." : " Az élek nem is függnek össze: " + disconnected + ".";
        return found;
    }
    if (!disconnected.empty()) {
        found.warning = "Nincs Euler-út: a fokszámok megfelelnének, de az élek nem függnek össze: " + disconnected + ".";
        return found;
    }
    // Two odd points are listed in the points' order, so the undirected trail starts at the
    // smaller. Directed, a start comes with exactly one end, as the degrees fitted.
    if (!starts.empty()) {
        found.start = starts.front();
        found.end = undirected ? starts.back() : ends.front();
        return found;
    }
    // A circuit may start at any point with an edge; point 1 may have none, so the first that has
    // one is taken.
    for (std::int32_t point = 1; point <= graph.points && found.start == 0; ++point)
        if (undirected ? touching[std::size_t(point)] > 0 : out[std::size_t(point)] > 0)
            found.start = found.end = point;
    return found;
}

} // namespace

// Hierholzer's method with a stack: walk on from the top along an edge not
// walked yet; a top with none left goes to the trail's front.  A walk that
// starts again from a point the trail had backed up to is a sub-circuit,
// spliced in there.
void runEuler(const Graph &graph, Recorder &recorder, Run &run)
{
    const bool undirected = run.algorithm == Algorithm::EulerUndirected;
    // In the directed reading no edge has a partner, so opposite edges are walked separately; in
    // the undirected one the second of a pair is not counted and the pair is walked once.
    const EdgePairs pairs = undirected ? pairedEdges(graph) : EdgePairs{std::vector<std::int64_t>(graph.edges.size(), -1)};
    const Adjacency adjacency = undirected ? incidentEdges(graph, pairs) : outEdges(graph);
    std::vector<bool> counted(graph.edges.size());
    for (std::size_t index = 0; index < graph.edges.size(); ++index)
        counted[index] = !pairs.isSecond(std::int64_t(index));
    const Condition found = condition(graph, counted, undirected);
    if (!found.warning.empty()) {
        run.warning = found.warning;
        recorder.step(StepKind::Refused, kDegrees, 0, -1, Reading::Pass);
        return;
    }
    const std::size_t n = std::size_t(graph.points);
    std::vector<std::int32_t> unwalked(n + 1, 0);
    // Each point's place in its row, kept between visits. It only moves forward, so the skipping
    // of walked edges takes no more moves in all than the rows have entries.
    std::vector<std::int64_t> next(n + 1, 0);
    for (std::int32_t point = 1; point <= graph.points; ++point) {
        unwalked[std::size_t(point)] = std::int32_t(adjacency.end(point) - adjacency.begin(point));
        next[std::size_t(point)] = adjacency.begin(point);
    }
    // A loop stands twice in its point's row when read both ways: once.
    if (undirected)
        for (std::size_t index = 0; index < graph.edges.size(); ++index)
            if (counted[index] && graph.edges[index].from == graph.edges[index].to)
                --unwalked[std::size_t(graph.edges[index].from)];
    recorder.step(StepKind::Degrees, kDegrees, found.start, -1, Reading::Pass, found.end);
    for (std::int32_t point = 1; point <= graph.points && recorder.on(); ++point)
        if (unwalked[std::size_t(point)] > 0)
            recorder.change(Field::Unwalked, point, 0, unwalked[std::size_t(point)]);
    std::vector<PointState> state(n + 1, PointState::Unseen);
    // Records a change only when the state differs, so a loop, whose two ends are the same point,
    // does not finish it twice.
    const auto setState = [&](std::int32_t point, PointState to) {
        if (state[std::size_t(point)] == to)
            return;
        recorder.change(Field::State, point, stateValue(state[std::size_t(point)]), stateValue(to));
        state[std::size_t(point)] = to;
    };
    recorder.step(StepKind::Start, kStart, found.start);
    setState(found.start, PointState::Reached);
    recorder.change(Field::PushBack, found.start, 0, kNoDistance);
    std::vector<bool> walked(graph.edges.size(), false);
    std::vector<std::pair<std::int32_t, std::int64_t>> stack{{found.start, -1}}; // a point, the edge into it
    // At least 1, because a graph without edges was refused above; the progress below divides by
    // it.
    const double edges = double(std::count(counted.begin(), counted.end(), true));
    Result &result = run.result;
    bool backedUp = false;
    while (!stack.empty()) {
        if (recorder.stopNow(double(result.trail.size()) / edges))
            return;
        const std::int32_t top = stack.back().first;
        std::int64_t &at = next[std::size_t(top)];
        // An undirected edge stands in the rows of both its ends, so it may have been walked from
        // the other one. The edge last walked from here is passed here too, as the cursor is not
        // moved when it is taken.
        while (at < adjacency.end(top) && walked[std::size_t(adjacency.edge[std::size_t(at)])])
            ++at;
        // Take the edges 1→2, 2→3, 3→1, 2→4, 4→2, with 2→3 first in its row. The walk 1, 2, 3, 1
        // gets stuck, 1 and 3 are popped, and 2 goes on by 4 back to 2. The pops then read 1, 3,
        // 2, 4, 2, 1, which reversed is the trail 1, 2, 4, 2, 3, 1.
        if (at == adjacency.end(top)) {
            recorder.step(StepKind::Back, kBack, top);
            recorder.change(Field::PopBack, top, kNoDistance, 0);
            recorder.change(Field::Ordered, top, 0, 1);
            result.order.push_back(top);
            // The start was entered along no edge, so a full trail has one edge fewer than the
            // order has points.
            if (stack.back().second >= 0)
                result.trail.push_back(stack.back().second);
            stack.pop_back();
            backedUp = true;
            continue;
        }
        const std::int64_t edge = adjacency.edge[std::size_t(at)];
        const std::int32_t target = adjacency.target[std::size_t(at)];
        walked[std::size_t(edge)] = true;
        // The first edge walked after a pop opens a sub-circuit and is a Detour; those following
        // it are Walk steps again.
        recorder.step(backedUp ? StepKind::Detour : StepKind::Walk, kWalk, top, edge, Reading::EdgeCell);
        recorder.change(Field::TreeEdge, edge, 0, 1);
        // The partner is the same undirected edge, so it is shown as walked together with it.
        if (pairs.partner[std::size_t(edge)] >= 0)
            recorder.change(Field::TreeEdge, pairs.partner[std::size_t(edge)], 0, 1);
        const auto lessOne = [&](std::int32_t point) {
            recorder.change(Field::Unwalked, point, unwalked[std::size_t(point)], unwalked[std::size_t(point)] - 1);
            --unwalked[std::size_t(point)];
        };
        lessOne(top);
        // The edge leaves the target's count too in the undirected reading; a loop was counted
        // once, so it is taken off once.
        if (undirected && target != top)
            lessOne(target);
        // A point already Done can be entered again in the directed reading, as when a circuit
        // returns to a start whose out-edges are used up; it must not go back to Reached.
        if (state[std::size_t(target)] == PointState::Unseen)
            setState(target, PointState::Reached);
        for (const std::int32_t end : {top, target})
            if (unwalked[std::size_t(end)] == 0)
                setState(end, PointState::Done);
        recorder.change(Field::PushBack, target, 0, kNoDistance);
        stack.emplace_back(target, edge);
        backedUp = false;
    }
    std::reverse(result.order.begin(), result.order.end());
    std::reverse(result.trail.begin(), result.trail.end());
    recorder.step(StepKind::Summary, kSummary, 0);
}

} // namespace grafok::algo
