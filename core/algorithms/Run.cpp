#include "Adjacency.h"
#include "FastRuns.h"
#include "Runners.h"
#include "Twins.h"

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
    case Algorithm::ConnectedComponents:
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
    case Algorithm::Bridges:
        return 4 * n + 2 * m + 1;
    case Algorithm::Coloring:
    case Algorithm::WelshPowell:
    case Algorithm::Dsatur:
        return n + 2;
    case Algorithm::Euler:
    case Algorithm::EulerUndirected:
        return 2 * m + 4;
    case Algorithm::Matching:
        // A search from each free point; long ones cut the trace when they come.
        return 2 * n + 2 * m + 3;
    case Algorithm::MaxFlow:
        // A few searches, each over the points and edges; more cut the
        // trace when they come.
        return 4 * (n + m) + 2;
    }
    return 0;
}

namespace {

// A start point outside the graph: the warning, or "".
std::string startRefusal(Algorithm algorithm, std::int32_t start, std::int32_t points)
{
    // Algorithms that need no start accept whatever start is in the options.
    if (!info(algorithm).needsStart || (start >= 1 && start <= points))
        return std::string();
    if (points == 0)
        return "A gráfnak nincs pontja.";
    return "A kezdőpont (" + std::to_string(start) + ") nem pontja a gráfnak: a pontok 1-től " + std::to_string(points)
        + "-ig számozottak.";
}

// The maximum flow's sink outside the graph or the source itself: the
// warning, or "".
std::string sinkRefusal(Algorithm algorithm, std::int32_t start, std::int32_t end, std::int32_t points)
{
    if (algorithm != Algorithm::MaxFlow)
        return std::string();
    if (end < 1 || end > points)
        return "A nyelő (" + std::to_string(end) + ") nem pontja a gráfnak: a pontok 1-től " + std::to_string(points)
            + "-ig számozottak.";
    if (end == start)
        return "A forrás és a nyelő ugyanaz a pont (" + std::to_string(end) + "): a folyamnak két külön pont kell.";
    return std::string();
}

// Edges the refusal of a grid that is not symmetric names; the rest are counted.
constexpr std::size_t kNamedLonelyEdges = 3;

// An undirected graph whose grid is not symmetric, or an algorithm the book
// gives no undirected form of: the warning, or "".  A lonely edge is not
// completed here: the editor marks it and offers "Szimmetrikussá tétel",
// and which length a pair of unequal twins has is the user's to say.
std::string undirectedRefusal(const Graph &graph, Algorithm algorithm)
{
    if (!graph.undirected)
        return std::string();
    if (algorithm == Algorithm::TopologicalOrder)
        return "Irányítatlan gráfnak nincs topologikus sorrendje: a sorrend az élek irányát követi, egy "
               "irányítatlan él pedig mindkét irányban összeköti a két pontját (oda-vissza kör).";
    const std::vector<Edge> lonely = edgesWithoutTwin(graph);
    if (lonely.empty())
        return std::string();
    std::string named;
    for (std::size_t k = 0; k < lonely.size() && k < kNamedLonelyEdges; ++k)
        named += (k == 0 ? "" : "; ") + std::to_string(lonely[k].from) + " → " + std::to_string(lonely[k].to) + " ("
            + cellName(lonely[k].col, lonely[k].row) + ")";
    if (lonely.size() > kNamedLonelyEdges)
        named += "; és még " + std::to_string(lonely.size() - kNamedLonelyEdges);
    return "A gráf irányítatlan, de a rácsa nem szimmetrikus: " + std::to_string(lonely.size())
        + " élnek nincs párja (ellenkező irányú, ugyanakkora hosszú él): " + named
        + ". A „Szimmetrikussá tétel” kiegészíti; irányított gráfként az „Irányítatlan gráf” kikapcsolásával "
          "futtatható.";
}

} // namespace

Run runOnCells(const CellStore &cells, FileFormat::Kind kind, Algorithm algorithm, const RunOptions &options,
               bool undirected)
{
    const bool searches = algorithm == Algorithm::Bfs || algorithm == Algorithm::Dijkstra;
    const bool dijkstra = algorithm == Algorithm::Dijkstra;
    std::optional<Adjacency> adjacency;
    // An undirected grid's twins pair by their lengths too.
    if (searches && !options.record)
        adjacency = outEdgesOfCells(cells, kind, dijkstra || undirected, dijkstra);
    if (adjacency && undirected && !everyEdgeHasItsTwin(*adjacency))
        adjacency.reset();
    if (!adjacency) {
        Graph graph = readGraph(cells, kind);
        graph.undirected = undirected;
        return run(graph, algorithm, options);
    }
    if (!dijkstra)
        BigVector<std::int32_t>().swap(adjacency->length);
    // Both directions of every pair are there: the searches walk its edges
    // out of each point, as on the Graph.
    Run result;
    result.algorithm = formOn(algorithm, undirected);
    result.undirectedGraph = undirected;
    result.start = options.start;
    result.warning = startRefusal(algorithm, options.start, adjacency->points);
    if (!result.warning.empty())
        return result;
    const Graph none;
    Recorder recorder(none, options, false);
    if (algorithm == Algorithm::Bfs)
        searchBreadthFirst(*adjacency, recorder, result);
    else
        searchNearestFirst(*adjacency, recorder, result);
    result.stopped = recorder.stopped();
    if (!result.stopped && options.progress)
        options.progress(1.0);
    return result;
}

Run run(const Graph &graph, Algorithm algorithm, const RunOptions &options)
{
    Run result;
    algorithm = formOn(algorithm, graph.undirected);
    result.algorithm = algorithm;
    result.undirectedGraph = graph.undirected;
    result.start = options.start;
    result.end = options.end == 0 ? graph.points : options.end;
    result.warning = startRefusal(algorithm, options.start, graph.points);
    if (result.warning.empty())
        result.warning = sinkRefusal(algorithm, result.start, result.end, graph.points);
    if (result.warning.empty())
        result.warning = undirectedRefusal(graph, algorithm);
    if (!result.warning.empty())
        return result;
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
    case Algorithm::ConnectedComponents:
        runConnectedComponents(graph, recorder, result);
        break;
    case Algorithm::Prim:
        runPrim(graph, recorder, result);
        break;
    case Algorithm::Kruskal:
        runKruskal(graph, recorder, result);
        break;
    // Without steps the same result comes from a faster algorithm.
    case Algorithm::Bridges:
        (recorder.on() ? runBridges : runFastBridges)(graph, recorder, result);
        break;
    case Algorithm::Coloring:
    case Algorithm::WelshPowell:
        runColouring(graph, recorder, result);
        break;
    case Algorithm::Dsatur:
        runDsatur(graph, recorder, result);
        break;
    case Algorithm::Euler:
    case Algorithm::EulerUndirected:
        runEuler(graph, recorder, result);
        break;
    case Algorithm::MaxFlow:
        (recorder.on() ? runMaxFlow : runFastMaxFlow)(graph, recorder, result);
        break;
    case Algorithm::Matching:
        runMatching(graph, recorder, result);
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
