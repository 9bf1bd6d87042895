#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// The algorithms' rows of grafok-bench: breadth-first search and Dijkstra
// from point 1 on a random edge list, the maximum flow, the bipartite
// matching, the bridges and cut points, timed from the grid's cells (the
// graph read from them, the edges' rows built, the run without steps)
// beside python3-igraph's and NetworkX's call alone on the same graph.
struct AlgorithmRow
{
    QString name;
    double seconds = -1;
    qint64 peak = 0;
    QList<QPair<QString, double>> peers;
    QString note;
};

// `edges` rows between `points` points at random, lengths 1 .. 999, the
// first rows reaching every point: a graph every algorithm takes (Dijkstra
// refuses negative lengths), the same for the same seed.
void writeGraph(const QString &path, int points, int edges, unsigned seed);

// One case run in a child of the benchmark, which prints "seconds
// peak_bytes extra_bytes"; seconds -1 when it failed.
struct Timed
{
    double seconds = -1;
    qint64 peak = 0;
};
Timed runChildCase(const QStringList &args);

QList<AlgorithmRow> runAlgorithmCases(const QString &folder, bool quick,
                                      const std::function<bool(const QString &)> &wanted);

// The child's side ("algo-NAME FILE", NAME as `grafok --run` takes it): prints
// "seconds peak_bytes extra_bytes"; nullopt for another case.
std::optional<int> runAlgorithmChild(const QStringList &args);
