/*
 * Turns an algorithm's run into what is shown for each point and edge, either at one step of a
 * replay or, when the replay pointer is null, from the finished result. An algorithm is first
 * mapped to a kind of value, and both the text of a point and the column heading switch on that
 * kind, so the two stay matched. The marks of a whole graph are then built by asking for that text
 * point by point and adding states and tree edges. Nothing is kept between calls, so the replay
 * must already stand at the wanted step.
 */
#include "StepMarks.h"

#include <algorithm>

namespace grafok::present {

using algo::Algorithm;

PointValue pointValueOf(Algorithm algorithm)
{
    switch (algorithm) {
    case Algorithm::Bfs:
    case Algorithm::Dijkstra:
    case Algorithm::BellmanFord:
        return PointValue::Distance;
    case Algorithm::Prim:
        return PointValue::Key;
    case Algorithm::Dfs:
        return PointValue::Times;
    case Algorithm::TopologicalOrder:
        return PointValue::InDegree;
    case Algorithm::Kruskal:
    case Algorithm::ConnectedComponents:
        return PointValue::Component;
    case Algorithm::StrongComponents:
        return PointValue::StrongComponent;
    case Algorithm::Bridges:
        return PointValue::LowLink;
    case Algorithm::Coloring:
    case Algorithm::WelshPowell:
    case Algorithm::Dsatur:
        return PointValue::Colour;
    case Algorithm::Euler:
    case Algorithm::EulerUndirected:
        return PointValue::Unwalked;
    case Algorithm::Matching:
        return PointValue::Mate;
    case Algorithm::MaxFlow:
        return PointValue::Flow;
    case Algorithm::FloydWarshall: // its matrix, not a value per point
        break;
    }
    // Reached by Floyd–Warshall through its break; this kind gives an empty text and an empty
    // heading.
    return PointValue::None;
}

namespace {

// For numbers where 0 stands for none yet: 0 becomes an empty text, 3 becomes "3".
std::string numberOrNothing(std::int32_t value)
{
    return value == 0 ? std::string() : std::to_string(value);
}

// The bridges' discovery time and the lowest time reached back to, and
// whether the point is found a cut point.
std::string lowLink(const algo::Run &run, const algo::Replay *replay, std::int32_t point)
{
    const algo::Result &result = run.result;
    const std::int32_t discovery = replay ? replay->discovery(point) : resultAt(result.discovery, point, 0);
    if (discovery == 0)
        return std::string();
    // The lowest time is read from the replay only: discovery 4 and low value 2 give "4 / 2"
    // during a replay, but just "4" from the result.
    const std::string times = std::to_string(discovery)
        + (replay ? " / " + std::to_string(replay->lowLink(point)) : std::string());
    // The binary search needs the result's cut points in ascending order.
    const bool cut = replay ? replay->cutPoint(point)
                            : std::binary_search(result.cutPoints.begin(), result.cutPoints.end(), point);
    return cut ? times + ", elvágó pont" : times;
}

// Tarjan's discovery and low value while the search works, and the
// component once the point's is closed.
std::string strong(const algo::Run &run, const algo::Replay *replay, std::int32_t point)
{
    // The result alone gives just the component's number, without the two times.
    if (!replay)
        return std::to_string(resultAt(run.result.component, point, 0));
    const std::int32_t discovery = replay->discovery(point);
    if (discovery == 0)
        return std::string();
    const std::string times = std::to_string(discovery) + " / " + std::to_string(replay->lowLink(point));
    const std::int32_t component = replay->component(point);
    // Component 0 means not closed yet: times 4 and 2 read "4 / 2" until then, and "4 / 2 → 1.
    // komponens" once the component is 1.
    return component == 0 ? times : times + " → " + std::to_string(component) + ". komponens";
}

// The maximum flow's minimum cut at its end: which side a point is on.
std::string side(const algo::Run &run, const algo::Replay *replay, std::int32_t point)
{
    // The side is held back until the replay's step reaches its step count, since the result
    // already holds the final cut while earlier steps are shown.
    if ((replay && replay->step() < replay->stepCount()) || run.result.sourceSide.empty())
        return std::string();
    // The cast matters: resultAt deduces one type from both the vector and the fallback, and a
    // plain 0 would be an int.
    return resultAt(run.result.sourceSide, point, std::uint8_t(0)) ? "forrás oldala" : "nyelő oldala";
}

} // namespace

std::string pointValue(const algo::Run &run, const algo::Replay *replay, std::int32_t point,
                       const std::string &noDistance)
{
    const algo::Result &result = run.result;
    switch (pointValueOf(run.algorithm)) {
    case PointValue::Distance:
    case PointValue::Key: {
        const std::int64_t distance = replay ? replay->distance(point) : resultAt(result.distance, point, algo::kNoDistance);
        // The sentinel is compared before formatting, so it is never printed as a number; a real
        // distance of 0 still shows as "0".
        return distance == algo::kNoDistance ? noDistance : std::to_string(distance);
    }
    case PointValue::Times: {
        const std::int32_t discovery = replay ? replay->discovery(point) : resultAt(result.discovery, point, 0);
        const std::int32_t finish = replay ? replay->finish(point) : resultAt(result.finish, point, 0);
        if (discovery == 0)
            return std::string();
        // A point discovered at 3 reads "3" while its finish time is 0, and "3 / 8" once it
        // finishes at 8.
        return finish == 0 ? std::to_string(discovery) : std::to_string(discovery) + " / " + std::to_string(finish);
    }
    case PointValue::InDegree:
        // Counted at the first step; the result alone keeps the order only.
        if (!replay || replay->step() == 0)
            return std::string();
        return std::to_string(replay->inDegree(point));
    case PointValue::Component:
        return numberOrNothing(replay ? replay->component(point) : resultAt(result.component, point, 0));
    case PointValue::StrongComponent:
        return strong(run, replay, point);
    case PointValue::Flow:
        return side(run, replay, point);
    case PointValue::LowLink:
        return lowLink(run, replay, point);
    case PointValue::Colour:
        return numberOrNothing(replay ? replay->colour(point) : resultAt(result.colour, point, 0));
    case PointValue::Unwalked:
        // Unseen points are left out by their state, not by their count, so a point whose edges
        // are all walked still shows "0".
        if (!replay || replay->state(point) == algo::PointState::Unseen)
            return std::string();
        return std::to_string(replay->unwalked(point));
    case PointValue::Mate:
        return numberOrNothing(replay ? replay->mate(point) : resultAt(result.mate, point, 0));
    case PointValue::None:
        break;
    }
    return std::string();
}

std::string pointValueHeading(Algorithm algorithm)
{
    switch (pointValueOf(algorithm)) {
    case PointValue::Distance:
        return "távolság";
    case PointValue::Key:
        return "kulcs";
    case PointValue::Times:
        return "elérés / befejezés";
    case PointValue::InDegree:
        return "befok";
    case PointValue::Component:
        return "komponens";
    case PointValue::StrongComponent:
        return "elérés / legkorábbi → komponens";
    case PointValue::Flow:
        return "vágás oldala";
    case PointValue::LowLink:
        return "elérés / legkorábbi";
    case PointValue::Colour:
        return "szín";
    case PointValue::Unwalked:
        return "be nem járt élek";
    case PointValue::Mate:
        return "pár";
    case PointValue::None:
        break;
    }
    return std::string();
}

StepMarks stepMarks(const Graph &graph, const algo::Run &run, const algo::Replay *replay)
{
    StepMarks marks;
    // One slot more than there are points, because points count from 1: 5 points take 6 slots. A
    // negative count is raised to 0 before the cast, which would otherwise make it a huge size.
    const std::size_t slots = std::size_t(std::max(graph.points, 0)) + 1;
    marks.points.assign(slots, algo::PointState::Unseen);
    marks.labels.assign(slots, std::string());
    marks.tree.assign(graph.edges.size(), 0);
    for (std::int32_t point = 1; point <= graph.points; ++point) {
        marks.labels[std::size_t(point)] = pointValue(run, replay, point, std::string());
        if (replay)
            marks.points[std::size_t(point)] = replay->state(point);
    }
    // Edge numbers that are negative or beyond the graph's edges are skipped, so lists with
    // placeholders can be passed in unfiltered. Marking an edge twice does no harm.
    const auto markTree = [&marks](std::int64_t edge) {
        if (edge >= 0 && std::size_t(edge) < marks.tree.size())
            marks.tree[std::size_t(edge)] = 1;
    };
    // With a replay the tree comes from its current step alone; mixing in the result's lists would
    // show edges that are not chosen yet.
    if (replay) {
        for (std::size_t k = 0; k < graph.edges.size(); ++k)
            marks.tree[k] = replay->inTree(std::int64_t(k)) ? 1 : 0;
        marks.currentPoint = replay->currentPoint();
        marks.examinedEdge = replay->currentEdge();
    } else {
        // The result's two lists are merged, so an edge in either one is marked. The states stay
        // Unseen, and the current point and examined edge keep their defaults of 0 and -1.
        for (std::int64_t edge : run.result.treeEdges)
            markTree(edge);
        for (std::int64_t edge : run.result.predecessorEdge)
            markTree(edge);
    }
    return marks;
}

} // namespace grafok::present
