#pragma once

// Graphs written as short texts for the algorithms' tests, random graphs
// from a seed, and plain textbook computations to hold the results against.

#include "Algorithms.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <queue>
#include <random>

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
    std::shuffle(graph.edges.begin(), graph.edges.end(), random);
    for (std::size_t at = 0; at < graph.edges.size(); ++at)
        graph.edges[at].row = int(at) + 1;
    graph.edgeCount = std::int64_t(graph.edges.size());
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

} // namespace grafok::test
