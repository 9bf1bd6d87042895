/*
 * Colours the points so that no edge joins two different points of one colour, either in an order
 * fixed beforehand or by DSatur's choice, which changes as colours appear. Both runs first build
 * one flat table of distinct neighbours, then hand the points one at a time to a Colourer, which
 * writes the result and the recorded changes together. A step is recorded before the changes that
 * belong to it. When the recorder asks to stop, a run returns with a partial colouring, without
 * the bipartite test and the summary step.
 */
#include "Adjacency.h"
#include "Runners.h"

#include <algorithm>
#include <numeric>
#include <set>
#include <tuple>

namespace grafok::algo {

namespace {

// The lines of the greedy colourings' pseudo-code and of DSatur's.
enum GreedyLine { kOrder, kEach, kPick, kCount };
enum SaturationLine { kSatLoop, kSatChoose, kSatPick, kSatCount };

// Each point's neighbours either way, each once, the point itself (a loop)
// left out: a colouring looks at no loop.
struct Neighbours
{
    // The neighbours of p stand in point from first[p] up to, not including, first[p + 1]. For n =
    // 3 and the edges 1-2 and 1-3, first is {0, 0, 2, 3, 4}; entry 0 belongs to no point.
    std::vector<std::int64_t> first; // by point 1 .. n, and one past
    std::vector<std::int32_t> point;

    // Counts distinct neighbours, so parallel edges and loops add nothing. The bound of degree + 1
    // colours rests on this.
    std::int32_t degree(std::int32_t of) const
    {
        return std::int32_t(first[std::size_t(of) + 1] - first[std::size_t(of)]);
    }
};

Neighbours neighboursOf(const Graph &graph)
{
    const Adjacency both = incidentEdges(graph);
    const std::size_t n = std::size_t(graph.points);
    Neighbours neighbours;
    neighbours.first.assign(n + 2, 0);
    // Holds the last point whose row took this neighbour, so it needs no clearing between rows.
    // With edges 1→2 and 2→1, the second meeting of 2 in row 1 finds seenBy[2] == 1 and is
    // skipped.
    std::vector<std::int32_t> seenBy(n + 1, 0);
    for (std::int32_t point = 1; point <= graph.points; ++point) {
        neighbours.first[std::size_t(point)] = std::int64_t(neighbours.point.size());
        for (std::int64_t at = both.begin(point); at < both.end(point); ++at) {
            const std::int32_t other = both.target[std::size_t(at)];
            if (other == point || seenBy[std::size_t(other)] == point)
                continue;
            seenBy[std::size_t(other)] = point;
            neighbours.point.push_back(other);
        }
    }
    // Closes the last point's row; degree(n) reads this entry.
    neighbours.first[n + 1] = std::int64_t(neighbours.point.size());
    return neighbours;
}

// Two colours do: a breadth-first 2-colouring meets no edge between points
// of the same side.
bool isBipartite(const Neighbours &neighbours, std::int32_t points)
{
    // -1 is a point not reached yet, 0 and 1 are the two sides. In a triangle 1 gets side 0, 2 and
    // 3 get side 1, and the edge 2-3 then gives false.
    std::vector<std::int8_t> side(std::size_t(points) + 1, -1);
    std::vector<std::int32_t> queue;
    for (std::int32_t root = 1; root <= points; ++root) {
        if (side[std::size_t(root)] >= 0)
            continue;
        side[std::size_t(root)] = 0;
        queue.assign(1, root);
        // Goes by index because the queue grows inside the loop, which would invalidate iterators.
        for (std::size_t head = 0; head < queue.size(); ++head) {
            const std::int32_t point = queue[head];
            for (std::int64_t at = neighbours.first[std::size_t(point)]; at < neighbours.first[std::size_t(point) + 1];
                 ++at) {
                const std::int32_t other = neighbours.point[std::size_t(at)];
                if (side[std::size_t(other)] < 0) {
                    side[std::size_t(other)] = std::int8_t(1 - side[std::size_t(point)]);
                    queue.push_back(other);
                } else if (side[std::size_t(other)] == side[std::size_t(point)]) {
                    return false;
                }
            }
        }
    }
    return true;
}

// Gives colours and keeps result and recorder in step. It holds references, so the neighbours,
// recorder and result must outlive it. Colour 0 means uncoloured.
class Colourer
{
public:
    Colourer(const Neighbours &neighbours, std::int32_t points, Recorder &recorder, Result &result)
        : m_neighbours(neighbours)
        , m_recorder(recorder)
        , m_result(result)
        , m_usedBy(std::size_t(points) + 2, 0)
    {
        result.colour.assign(std::size_t(points) + 1, 0);
    }

    // The smallest colour none of the point's neighbours has: at most its
    // degree + 1.
    std::int32_t smallestFree(std::int32_t point)
    {
        // Marks a colour as taken with the point's own number, so marks left by other points count
        // for nothing and the table is not cleared. This relies on a point being coloured once.
        for (std::int64_t at = m_neighbours.first[std::size_t(point)]; at < m_neighbours.first[std::size_t(point) + 1];
             ++at) {
            const std::int32_t colour = m_result.colour[std::size_t(m_neighbours.point[std::size_t(at)])];
            if (colour != 0)
                m_usedBy[std::size_t(colour)] = point;
        }
        // Neighbours coloured 1, 2 and 4 give 3. A point has at most n - 1 neighbours, so the
        // search ends by colour n, inside the table.
        std::int32_t colour = 1;
        while (m_usedBy[std::size_t(colour)] == point)
            ++colour;
        return colour;
    }

    // Colours the point; its step was just recorded.
    std::int32_t colour(std::int32_t point)
    {
        const std::int32_t colour = smallestFree(point);
        m_result.colour[std::size_t(point)] = colour;
        // A colour c is given only when 1 to c - 1 are all taken around the point, so the largest
        // colour is also the number of colours in use.
        m_result.colours = std::max(m_result.colours, colour);
        m_result.order.push_back(point);
        m_recorder.change(Field::Colour, point, 0, colour);
        m_recorder.change(Field::State, point, stateValue(PointState::Unseen), stateValue(PointState::Done));
        return colour;
    }

private:
    const Neighbours &m_neighbours;
    Recorder &m_recorder;
    Result &m_result;
    std::vector<std::int32_t> m_usedBy; // by colour: the point last looking at it
};

// Tests for two colours separately because a greedy run may use more than needed: on the path
// 1-3-4-2, taken in the points' order, 1 and 2 get colour 1, 3 gets 2 and 4 gets 3.
void finish(const Neighbours &neighbours, std::int32_t points, Recorder &recorder, Result &result, int line)
{
    result.bipartite = isBipartite(neighbours, points);
    recorder.step(StepKind::Summary, line, 0, -1, Reading::None, result.colours);
}

// Greedy colouring in the given order, the points waiting in a queue.
void colourInOrder(const Graph &graph, const Neighbours &neighbours, const std::vector<std::int32_t> &order,
                   bool byDegree, Recorder &recorder, Run &run)
{
    const std::int32_t n = graph.points;
    recorder.step(StepKind::Pass, kOrder, 0, -1, byDegree ? Reading::Pass : Reading::None);
    for (const std::int32_t point : order)
        recorder.change(Field::PushBack, point, 0, kNoDistance);
    Colourer colourer(neighbours, n, recorder, run.result);
    for (std::size_t done = 0; done < order.size(); ++done) {
        // Asked before the point's step, so a stop leaves no step without its changes. With no
        // points the loop is not entered, and nothing is divided by zero.
        if (recorder.stopNow(double(done) / double(n), std::uint32_t(neighbours.degree(order[done])) + 1))
            return;
        const std::int32_t point = order[done];
        recorder.step(StepKind::Coloured, kPick, point, -1, Reading::AllNeighbours);
        recorder.change(Field::PopFront, point, kNoDistance, 0);
        colourer.colour(point);
    }
    finish(neighbours, n, recorder, run.result, kCount);
}

} // namespace

void runColouring(const Graph &graph, Recorder &recorder, Run &run)
{
    const Neighbours neighbours = neighboursOf(graph);
    std::vector<std::int32_t> order(std::size_t(graph.points));
    std::iota(order.begin(), order.end(), 1);
    const bool byDegree = run.algorithm == Algorithm::WelshPowell;
    // Welsh–Powell: the larger degree first, equal degrees in the points' order.
    if (byDegree)
        std::stable_sort(order.begin(), order.end(), [&neighbours](std::int32_t a, std::int32_t b) {
            return neighbours.degree(a) > neighbours.degree(b);
        });
    colourInOrder(graph, neighbours, order, byDegree, recorder, run);
}

// DSatur: the uncoloured point with the most distinct colours among its
// neighbours (its saturation) next; of equals the larger degree, then the
// smaller point.
void runDsatur(const Graph &graph, Recorder &recorder, Run &run)
{
    const Neighbours neighbours = neighboursOf(graph);
    const std::int32_t n = graph.points;
    Colourer colourer(neighbours, n, recorder, run.result);
    std::vector<std::set<std::int32_t>> seen(std::size_t(n) + 1); // the colours around each uncoloured point
    // Ordered so that the next point comes first: (-saturation, -degree, point).
    std::set<std::tuple<std::int32_t, std::int32_t, std::int32_t>> next;
    for (std::int32_t point = 1; point <= n; ++point)
        next.insert({0, -neighbours.degree(point), point});
    recorder.step(StepKind::Pass, kSatLoop, 0, -1, Reading::Pass);
    for (std::int32_t done = 0; !next.empty(); ++done) {
        // The smallest tuple wins: (-2, -3, 5) comes before (-2, -3, 7) and before (-1, -9, 1).
        const std::int32_t point = std::get<2>(*next.begin());
        if (recorder.stopNow(double(done) / double(n), std::uint32_t(neighbours.degree(point)) + 1))
            return;
        next.erase(next.begin());
        recorder.step(StepKind::Coloured, kSatPick, point, -1, Reading::AllNeighbours, neighbours.degree(point));
        const std::int32_t colour = colourer.colour(point);
        seen[std::size_t(point)].clear();
        for (std::int64_t at = neighbours.first[std::size_t(point)]; at < neighbours.first[std::size_t(point) + 1];
             ++at) {
            const std::int32_t other = neighbours.point[std::size_t(at)];
            // A coloured point has left the set; going on would insert it again and have it
            // coloured twice.
            if (run.result.colour[std::size_t(other)] != 0)
                continue;
            std::set<std::int32_t> &around = seen[std::size_t(other)];
            const std::int32_t before = std::int32_t(around.size());
            // The colour was already around this neighbour, so its saturation and its key stay as
            // they are.
            if (!around.insert(colour).second)
                continue;
            // The key must be rebuilt from the size before the insertion; with the new size the
            // erase would miss, and the point would stand in the set twice.
            next.erase({-before, -neighbours.degree(other), other});
            next.insert({-before - 1, -neighbours.degree(other), other});
        }
    }
    finish(neighbours, n, recorder, run.result, kSatCount);
}

} // namespace grafok::algo
