#include "Runners.h"

namespace grafok::algo {

double estimatedSteps(Algorithm algorithm, std::int64_t points, std::int64_t edges)
{
    const double n = double(points);
    const double m = double(edges);
    switch (algorithm) {
    case Algorithm::Bfs:
    case Algorithm::Dijkstra:
        return 2 * n + m;
    case Algorithm::Dfs:
    case Algorithm::StrongComponents:
        return 3 * n + m;
    case Algorithm::BellmanFord:
        // Most graphs settle after a few passes; a pass past the limit cuts
        // the trace when it comes.
        return 2 * (m + 1) + n;
    case Algorithm::FloydWarshall:
        return n * n * n;
    case Algorithm::TopologicalOrder:
        return 2 * n + m + 1;
    case Algorithm::Prim:
        return 2 * n + 2 * m;
    case Algorithm::Kruskal:
        return m + 1;
    }
    return 0;
}

Run run(const Graph &graph, Algorithm algorithm, const RunOptions &options)
{
    Run result;
    result.algorithm = algorithm;
    result.start = options.start;
    if (info(algorithm).needsStart && (options.start < 1 || options.start > graph.points)) {
        result.warning = graph.points == 0
            ? "A gráfnak nincs pontja."
            : "A kezdőpont (" + std::to_string(options.start) + ") nem pontja a gráfnak: a pontok 1-től "
                + std::to_string(graph.points) + "-ig számozottak.";
        return result;
    }
    const bool fits = estimatedSteps(algorithm, graph.points, std::int64_t(graph.edges.size()))
        <= double(options.stepLimit);
    Recorder recorder(graph, options, options.record && fits);
    switch (algorithm) {
    case Algorithm::Bfs:
        runBfs(graph, recorder, result);
        break;
    case Algorithm::Dfs:
        runDfs(graph, recorder, result);
        break;
    case Algorithm::Dijkstra:
        runDijkstra(graph, recorder, result);
        break;
    case Algorithm::BellmanFord:
        runBellmanFord(graph, recorder, result);
        break;
    case Algorithm::FloydWarshall:
        runFloydWarshall(graph, recorder, result);
        break;
    case Algorithm::TopologicalOrder:
        runTopologicalOrder(graph, recorder, result);
        break;
    case Algorithm::StrongComponents:
        runStrongComponents(graph, recorder, result);
        break;
    case Algorithm::Prim:
        runPrim(graph, recorder, result);
        break;
    case Algorithm::Kruskal:
        runKruskal(graph, recorder, result);
        break;
    }
    result.stopped = recorder.stopped();
    result.traceCut = options.record && (!fits || recorder.cut());
    if (!result.stopped && options.progress)
        options.progress(1.0);
    result.trace = recorder.take();
    return result;
}

} // namespace grafok::algo
