#pragma once

// Graphs written as short texts for the algorithms' tests, random graphs
// from a seed, and plain textbook computations to hold the results against.

#include "Algorithms.h"

#include <QMetaType>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <queue>
#include <random>

// The columns of the tests' case tables.
Q_DECLARE_METATYPE(grafok::FileFormat::Kind)
Q_DECLARE_METATYPE(grafok::algo::Algorithm)

namespace grafok::test {

// "4: 1>2:7 1>3:-2 3>3:1": the point count, then edges "from>to:length" in
// the order an edge list's rows hold them (row i + 1 for the i-th).
inline Graph graphOf(const QString &text)
{
    Graph graph;
    graph.kind = FileFormat::Kind::Edges;
    const QStringList parts = text.split(QLatin1Char(':')).mid(0, 1);
    graph.points = parts.value(0).toInt();
    const QString rest = text.mid(text.indexOf(QLatin1Char(':')) + 1);
    int row = 0;
    for (const QString &word : rest.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QStringList ends = word.split(QLatin1Char('>'));
        const QStringList target = ends.value(1).split(QLatin1Char(':'));
        ++row;
        graph.edges.push_back({ends.value(0).toInt(), target.value(0).toInt(),
                               target.size() > 1 ? target.value(1).toInt() : 1, 1, row});
    }
    graph.edgeCount = std::int64_t(graph.edges.size());
    return graph;
}

// The edges of a random graph in a random order, numbered as the rows of
// an edge list that holds them in that order.
inline void shuffleRows(Graph &graph, std::mt19937 &random)
{
    std::shuffle(graph.edges.begin(), graph.edges.end(), random);
    for (std::size_t at = 0; at < graph.edges.size(); ++at)
        graph.edges[at].row = int(at) + 1;
    graph.edgeCount = std::int64_t(graph.edges.size());
}

// `points` points, each pair an edge with chance `share`, lengths in
// [low, high], loops and two edges between the same points now and then.
inline Graph randomGraph(std::mt19937 &random, int points, double share, int low, int high)
{
    Graph graph;
    graph.kind = FileFormat::Kind::Edges;
    graph.points = points;
    std::bernoulli_distribution coin(share);
    std::uniform_int_distribution<int> length(low, high);
    int row = 0;
    for (int from = 1; from <= points; ++from)
        for (int to = 1; to <= points; ++to)
            for (int copy = 0; copy < 2; ++copy)
                if (coin(random) && (copy == 0 || coin(random)))
                    graph.edges.push_back({from, to, length(random), 1, ++row});
    shuffleRows(graph, random);
    return graph;
}

// A walk of `steps` edges between random points among `points`, back to
// its start when `closed`, its edges in a random order: a graph that has an
// Euler circuit (or trail) along its edges' directions.
inline Graph walkGraph(std::mt19937 &random, int points, int steps, bool closed)
{
    Graph graph;
    graph.kind = FileFormat::Kind::Edges;
    graph.points = points;
    std::uniform_int_distribution<int> point(1, points);
    const int first = point(random);
    int at = first;
    for (int step = 0; step < steps; ++step) {
        const int next = closed && step + 1 == steps ? first : point(random);
        graph.edges.push_back({at, next, 1, 1, 0});
        at = next;
    }
    shuffleRows(graph, random);
    return graph;
}

// The textbook breadth-first search: distances in edges and the edge that
// first reached each point, neighbours in the order of the edges.
struct Paths
{
    std::vector<std::int64_t> distance;
    std::vector<std::int32_t> predecessor;
};

inline Paths textbookBfs(const Graph &graph, int start)
{
    Paths paths{std::vector<std::int64_t>(std::size_t(graph.points) + 1, algo::kNoDistance),
                std::vector<std::int32_t>(std::size_t(graph.points) + 1, 0)};
    std::queue<int> queue;
    paths.distance[std::size_t(start)] = 0;
    queue.push(start);
    while (!queue.empty()) {
        const int point = queue.front();
        queue.pop();
        for (const Edge &edge : graph.edges) {
            if (edge.from != point || paths.distance[std::size_t(edge.to)] != algo::kNoDistance)
                continue;
            paths.distance[std::size_t(edge.to)] = paths.distance[std::size_t(point)] + 1;
            paths.predecessor[std::size_t(edge.to)] = point;
            queue.push(edge.to);
        }
    }
    return paths;
}

// Dijkstra as in class: n rounds, each taking the nearest unfinished point
// (the smaller of equals), relaxing its edges in order.
inline Paths textbookDijkstra(const Graph &graph, int start)
{
    const std::size_t n = std::size_t(graph.points);
    Paths paths{std::vector<std::int64_t>(n + 1, algo::kNoDistance), std::vector<std::int32_t>(n + 1, 0)};
    std::vector<bool> done(n + 1, false);
    paths.distance[std::size_t(start)] = 0;
    for (;;) {
        std::size_t point = 0;
        for (std::size_t each = 1; each <= n; ++each)
            if (!done[each] && paths.distance[each] != algo::kNoDistance
                && (point == 0 || paths.distance[each] < paths.distance[point]))
                point = each;
        if (point == 0)
            return paths;
        done[point] = true;
        for (const Edge &edge : graph.edges) {
            if (std::size_t(edge.from) != point)
                continue;
            const std::int64_t through = paths.distance[point] + edge.length;
            if (through < paths.distance[std::size_t(edge.to)]) {
                paths.distance[std::size_t(edge.to)] = through;
                paths.predecessor[std::size_t(edge.to)] = edge.from;
            }
        }
    }
}

// Bellman–Ford as in class: n - 1 full passes over the edges in order.
inline Paths textbookBellmanFord(const Graph &graph, int start)
{
    const std::size_t n = std::size_t(graph.points);
    Paths paths{std::vector<std::int64_t>(n + 1, algo::kNoDistance), std::vector<std::int32_t>(n + 1, 0)};
    paths.distance[std::size_t(start)] = 0;
    for (std::size_t pass = 1; pass < n; ++pass)
        for (const Edge &edge : graph.edges) {
            const std::int64_t from = paths.distance[std::size_t(edge.from)];
            if (from != algo::kNoDistance && from + edge.length < paths.distance[std::size_t(edge.to)]) {
                paths.distance[std::size_t(edge.to)] = from + edge.length;
                paths.predecessor[std::size_t(edge.to)] = edge.from;
            }
        }
    return paths;
}

// Whether a negative cycle is reachable from `start`: one more pass still
// shortens a distance.
inline bool reachesNegativeCycle(const Graph &graph, int start)
{
    const Paths paths = textbookBellmanFord(graph, start);
    for (const Edge &edge : graph.edges) {
        const std::int64_t from = paths.distance[std::size_t(edge.from)];
        if (from != algo::kNoDistance && from + edge.length < paths.distance[std::size_t(edge.to)])
            return true;
    }
    return false;
}

// Who reaches whom, by a search from every point.
inline std::vector<std::vector<bool>> reachability(const Graph &graph)
{
    std::vector<std::vector<bool>> reaches;
    reaches.push_back({});
    for (int point = 1; point <= graph.points; ++point) {
        const Paths paths = textbookBfs(graph, point);
        std::vector<bool> row(std::size_t(graph.points) + 1, false);
        for (int other = 1; other <= graph.points; ++other)
            row[std::size_t(other)] = paths.distance[std::size_t(other)] != algo::kNoDistance;
        reaches.push_back(row);
    }
    return reaches;
}

// The strong components from reachability, numbered by their smallest point.
inline std::vector<std::int32_t> textbookComponents(const Graph &graph)
{
    const auto reaches = reachability(graph);
    std::vector<std::int32_t> component(std::size_t(graph.points) + 1, 0);
    std::int32_t next = 0;
    for (int point = 1; point <= graph.points; ++point) {
        if (component[std::size_t(point)] != 0)
            continue;
        ++next;
        for (int other = point; other <= graph.points; ++other)
            if (reaches[std::size_t(point)][std::size_t(other)] && reaches[std::size_t(other)][std::size_t(point)])
                component[std::size_t(other)] = next;
    }
    return component;
}

// The depth-first search of the lesson, recursive: the start first, then
// the points not reached yet in order; times from 1.
struct Times
{
    std::vector<std::int32_t> discovery, finish, predecessor;
    std::int32_t clock = 0;
};

inline void visit(const Graph &graph, int point, Times &times)
{
    times.discovery[std::size_t(point)] = ++times.clock;
    for (const Edge &edge : graph.edges)
        if (edge.from == point && times.discovery[std::size_t(edge.to)] == 0) {
            times.predecessor[std::size_t(edge.to)] = point;
            visit(graph, edge.to, times);
        }
    times.finish[std::size_t(point)] = ++times.clock;
}

inline Times textbookDfs(const Graph &graph, int start)
{
    const std::size_t size = std::size_t(graph.points) + 1;
    Times times{std::vector<std::int32_t>(size), std::vector<std::int32_t>(size), std::vector<std::int32_t>(size)};
    visit(graph, start, times);
    for (int point = 1; point <= graph.points; ++point)
        if (times.discovery[std::size_t(point)] == 0)
            visit(graph, point, times);
    return times;
}

// The weight of a minimum spanning forest of the graph read as undirected,
// by Prim's O(n²) form on the matrix of smallest lengths.
inline std::int64_t textbookForestWeight(const Graph &graph)
{
    const std::size_t n = std::size_t(graph.points);
    const std::int64_t none = algo::kNoDistance;
    std::vector<std::vector<std::int64_t>> length(n + 1, std::vector<std::int64_t>(n + 1, none));
    for (const Edge &edge : graph.edges) {
        if (edge.from == edge.to)
            continue;
        std::int64_t &cell = length[std::size_t(edge.from)][std::size_t(edge.to)];
        cell = std::min<std::int64_t>(cell, edge.length);
        length[std::size_t(edge.to)][std::size_t(edge.from)] = cell;
    }
    std::vector<bool> in(n + 1, false);
    std::vector<std::int64_t> key(n + 1, none);
    std::int64_t total = 0;
    for (std::size_t taken = 0; taken < n; ++taken) {
        std::size_t point = 0;
        for (std::size_t each = 1; each <= n; ++each)
            if (!in[each] && (point == 0 || (key[each] != none && (key[point] == none || key[each] < key[point]))))
                point = each;
        in[point] = true;
        if (key[point] != none)
            total += key[point];
        for (std::size_t other = 1; other <= n; ++other)
            if (!in[other] && length[point][other] < key[other])
                key[other] = length[point][other];
    }
    return total;
}

// A flow within the capacities, kept at every point but the two ends,
// worth what leaves the source, its cut saturated and as big; empty when
// nothing is wrong.
inline QString flowProblem(const Graph &graph, const algo::Result &result, int source, int sink)
{
    std::vector<std::int64_t> net(std::size_t(graph.points) + 1, 0);
    for (std::size_t index = 0; index < graph.edges.size(); ++index) {
        const Edge &edge = graph.edges[index];
        const std::int64_t flow = result.flow[index];
        if (flow < 0 || flow > edge.length || (edge.from == edge.to && flow != 0))
            return QStringLiteral("edge %1 carries %2 of %3").arg(index).arg(flow).arg(edge.length);
        net[std::size_t(edge.from)] += flow;
        net[std::size_t(edge.to)] -= flow;
    }
    for (int point = 1; point <= graph.points; ++point)
        if (point != source && point != sink && net[std::size_t(point)] != 0)
            return QStringLiteral("point %1 keeps %2").arg(point).arg(net[std::size_t(point)]);
    if (net[std::size_t(source)] != result.flowValue)
        return QStringLiteral("worth %1, not %2").arg(net[std::size_t(source)]).arg(result.flowValue);
    std::int64_t cut = 0;
    for (std::size_t index = 0; index < graph.edges.size(); ++index) {
        const Edge &edge = graph.edges[index];
        const bool out = result.sourceSide[std::size_t(edge.from)] && !result.sourceSide[std::size_t(edge.to)];
        const bool listed = std::count(result.cutEdges.begin(), result.cutEdges.end(), std::int64_t(index)) == 1;
        if (out != listed || (out && result.flow[index] != edge.length))
            return QStringLiteral("edge %1 and the cut").arg(index);
        if (out)
            cut += edge.length;
    }
    if (!result.sourceSide[std::size_t(source)] || result.sourceSide[std::size_t(sink)] || cut != result.flowValue)
        return QStringLiteral("the cut of %1").arg(cut);
    return QString();
}

// A matching between the two sides, each point in one pair at most, its
// partners as the edges say, and a cover of every edge as big; empty when
// nothing is wrong.
inline QString matchingProblem(const Graph &graph, const algo::Result &result)
{
    std::vector<std::int32_t> mate(std::size_t(graph.points) + 1, 0);
    for (const std::int64_t index : result.matchingEdges) {
        const Edge &edge = graph.edges[std::size_t(index)];
        if (result.side[std::size_t(edge.from)] == result.side[std::size_t(edge.to)])
            return QStringLiteral("edge %1 within a side").arg(index);
        if (mate[std::size_t(edge.from)] != 0 || mate[std::size_t(edge.to)] != 0)
            return QStringLiteral("edge %1 shares a point").arg(index);
        mate[std::size_t(edge.from)] = edge.to;
        mate[std::size_t(edge.to)] = edge.from;
    }
    if (mate != result.mate)
        return QStringLiteral("the partners differ from the edges");
    for (const Edge &edge : graph.edges) {
        if (result.side[std::size_t(edge.from)] == result.side[std::size_t(edge.to)])
            return QStringLiteral("an edge within a side");
        if (!std::binary_search(result.cover.begin(), result.cover.end(), edge.from)
            && !std::binary_search(result.cover.begin(), result.cover.end(), edge.to))
            return QStringLiteral("%1 – %2 not covered").arg(edge.from).arg(edge.to);
    }
    if (result.cover.size() != result.matchingEdges.size())
        return QStringLiteral("a cover of %1").arg(result.cover.size());
    return QString();
}

} // namespace grafok::test
