#include "Algorithms.h"

#include <algorithm>
#include <ostream>

namespace grafok::algo {

namespace {

// A field as CSV writes it: quoted when it holds a comma, a quote or a line end.
std::string field(const std::string &text)
{
    if (text.find_first_of(",\"\r\n") == std::string::npos)
        return text;
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

std::string known(std::int64_t value, std::int64_t none)
{
    return value == none ? std::string() : std::to_string(value);
}

// The first points waiting and how many more: a long queue in every row
// would make the trace of a big graph quadratic.
std::string waitingText(const Replay &replay)
{
    constexpr std::size_t kShown = 20;
    std::string text;
    for (const Replay::Waiting &each : replay.waiting(kShown)) {
        if (!text.empty())
            text += ' ';
        text += std::to_string(each.point);
        if (each.key != kNoDistance)
            text += ':' + std::to_string(each.key);
    }
    if (replay.waitingCount() > kShown)
        text += " … (még " + std::to_string(replay.waitingCount() - kShown) + ")";
    return text;
}

} // namespace

std::vector<std::int64_t> pathTo(const Run &run, std::int32_t point)
{
    std::vector<std::int64_t> path;
    const Result &result = run.result;
    if (point < 1 || std::size_t(point) >= result.predecessorEdge.size())
        return path;
    // A negative cycle may loop the predecessors: no path is longer than the points.
    for (std::int32_t at = point; at != 0 && result.predecessorEdge[std::size_t(at)] >= 0
         && path.size() < result.predecessorEdge.size();
         at = result.predecessor[std::size_t(at)])
        path.push_back(result.predecessorEdge[std::size_t(at)]);
    return {path.rbegin(), path.rend()};
}

void writeResultCsv(std::ostream &out, const Graph &graph, const Run &run)
{
    const Result &result = run.result;
    const std::int32_t n = graph.points;
    switch (run.algorithm) {
    case Algorithm::Bfs:
    case Algorithm::Dijkstra:
    case Algorithm::BellmanFord:
        out << "pont,távolság,előző\n";
        for (std::int32_t point = 1; point < std::int32_t(result.distance.size()); ++point)
            out << point << ',' << known(result.distance[std::size_t(point)], kNoDistance) << ','
                << known(result.predecessor[std::size_t(point)], 0) << '\n';
        break;
    case Algorithm::Dfs:
        out << "pont,elérés,befejezés,előző\n";
        for (std::int32_t point = 1; point < std::int32_t(result.discovery.size()); ++point)
            out << point << ',' << known(result.discovery[std::size_t(point)], 0) << ','
                << known(result.finish[std::size_t(point)], 0) << ','
                << known(result.predecessor[std::size_t(point)], 0) << '\n';
        break;
    case Algorithm::TopologicalOrder:
        out << "sorrend,pont\n";
        for (std::size_t at = 0; at < result.order.size(); ++at)
            out << at + 1 << ',' << result.order[at] << '\n';
        break;
    case Algorithm::StrongComponents:
    case Algorithm::ConnectedComponents:
        out << "pont,komponens\n";
        for (std::int32_t point = 1; point < std::int32_t(result.component.size()); ++point)
            out << point << ',' << result.component[std::size_t(point)] << '\n';
        break;
    case Algorithm::Prim:
    case Algorithm::Kruskal:
        out << "tól,ig,hossz\n";
        for (const std::int64_t edge : result.treeEdges) {
            const Edge &e = graph.edges[std::size_t(edge)];
            out << e.from << ',' << e.to << ',' << e.length << '\n';
        }
        break;
    case Algorithm::Bridges:
        out << "fajta,tól,ig\n";
        for (const std::int64_t edge : result.bridges)
            out << "híd," << graph.edges[std::size_t(edge)].from << ',' << graph.edges[std::size_t(edge)].to << '\n';
        for (const std::int32_t point : result.cutPoints)
            out << "elvágó pont," << point << ",\n";
        break;
    case Algorithm::Matching:
        out << "fajta,tól,ig\n";
        for (const std::int64_t edge : result.matchingEdges)
            out << "pár," << graph.edges[std::size_t(edge)].from << ',' << graph.edges[std::size_t(edge)].to << '\n';
        for (const std::int32_t point : result.cover)
            out << "lefogó pont," << point << ",\n";
        break;
    case Algorithm::Coloring:
    case Algorithm::WelshPowell:
    case Algorithm::Dsatur:
        out << "pont,szín\n";
        for (std::int32_t point = 1; point < std::int32_t(result.colour.size()); ++point)
            out << point << ',' << known(result.colour[std::size_t(point)], 0) << '\n';
        break;
    case Algorithm::Euler:
    case Algorithm::EulerUndirected:
        out << "sorrend,pont,tól,ig\n";
        for (std::size_t at = 0; at < result.order.size(); ++at) {
            out << at + 1 << ',' << result.order[at] << ',';
            if (at < result.trail.size())
                out << graph.edges[std::size_t(result.trail[at])].from << ','
                    << graph.edges[std::size_t(result.trail[at])].to;
            else
                out << ',';
            out << '\n';
        }
        break;
    case Algorithm::MaxFlow:
        out << "tól,ig,kapacitás,folyam,vágás\n";
        for (std::size_t index = 0; index < result.flow.size(); ++index) {
            const Edge &edge = graph.edges[index];
            const bool cut = std::binary_search(result.cutEdges.begin(), result.cutEdges.end(), std::int64_t(index));
            out << edge.from << ',' << edge.to << ',' << edge.length << ',' << result.flow[index] << ','
                << (cut ? "igen" : "") << '\n';
        }
        break;
    case Algorithm::FloydWarshall:
        out << "pont";
        for (std::int32_t to = 1; to <= n; ++to)
            out << ',' << to;
        out << '\n';
        if (result.allPairs.size() != std::size_t(n) * std::size_t(n))
            break;
        for (std::int32_t from = 1; from <= n; ++from) {
            out << from;
            for (std::int32_t to = 1; to <= n; ++to)
                out << ',' << known(result.allPairs[std::size_t(from - 1) * std::size_t(n) + std::size_t(to - 1)],
                                    kNoDistance);
            out << '\n';
        }
        break;
    }
}

void writeTraceCsv(std::ostream &out, const Graph &graph, const Run &run)
{
    out << "lépés,mondat,pszeudokód sora,olvasott cellák,várakozók\n";
    Replay replay(graph, run);
    for (std::size_t step = 1; step <= replay.stepCount(); ++step) {
        replay.seek(step);
        out << step << ',' << field(replay.sentence()) << ',' << replay.pseudoLine() + 1 << ','
            << replay.cellsReadSoFar() << ',' << field(waitingText(replay)) << '\n';
    }
}

} // namespace grafok::algo
