/*
 * Writes a run as CSV: writeResultCsv the outcome, with columns chosen by the algorithm, and
 * writeTraceCsv a row for each recorded step. The results come straight from run.result, while the
 * trace rows come from a Replay moved forward step by step. Where points have names, NameColumns
 * adds the extra titles and cells, and the lists given to its two methods must match in number and
 * order. pathTo stands apart and returns the edges leading to a point.
 */
#include "Algorithms.h"
#include "PointNames.h"

#include <algorithm>
#include <initializer_list>
#include <ostream>

namespace grafok::algo {

namespace {

// A field as CSV writes it: quoted when it holds a comma, a quote or a line end.
std::string field(const std::string &text)
{
    if (text.find_first_of(",\"\r\n") == std::string::npos)
        return text;
    // Quotes inside are doubled, as CSV wants: a"b becomes "a""b".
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
    // The caller says which value means none, as it differs by field: kNoDistance for distances, 0
    // for predecessors, times and colours. Such a cell is left empty.
    return value == none ? std::string() : std::to_string(value);
}

// The first points waiting and how many more: a long queue in every row
// would make the trace of a big graph quadratic.
std::string waitingText(const Replay &replay)
{
    constexpr std::size_t kShown = 20;
    std::string text;
    // An entry is the point, with its key after a colon when it has one: point 3 with key 7 gives
    // 3:7. With 25 waiting, the first 20 are written and the tail counts the other 5.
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

// The points' names at the end of each row, after the columns that hold
// their numbers: only where the points have names, so that a reader of the
// numbered columns reads the same file either way.
class NameColumns
{
public:
    explicit NameColumns(const Graph &graph)
        : m_graph(graph)
    {
    }

    // ",pont neve,előző neve" for the columns "pont" and "előző".
    std::string titles(std::initializer_list<const char *> columns) const
    {
        std::string text;
        if (!m_graph.names.empty())
            for (const char *column : columns)
                text += std::string(",") + column + " neve";
        return text;
    }

    // The names of the row's points; none for 0 (no point).
    std::string of(std::initializer_list<std::int64_t> points) const
    {
        std::string text;
        // Point 0 still gets its comma, so that the row has as many cells as the titles. Names go
        // through field, as they may hold commas or quotes.
        if (!m_graph.names.empty())
            for (const std::int64_t point : points)
                text += ',' + (point == 0 ? std::string() : field(pointName(m_graph, std::int32_t(point))));
        return text;
    }

private:
    const Graph &m_graph;
};

} // namespace

std::vector<std::int64_t> pathTo(const Run &run, std::int32_t point)
{
    std::vector<std::int64_t> path;
    const Result &result = run.result;
    // The same test covers a point out of range and a run that kept no predecessor edges, whose
    // vector is empty.
    if (point < 1 || std::size_t(point) >= result.predecessorEdge.size())
        return path;
    // A negative cycle may loop the predecessors: no path is longer than the points.
    for (std::int32_t at = point; at != 0 && result.predecessorEdge[std::size_t(at)] >= 0
         && path.size() < result.predecessorEdge.size();
         at = result.predecessor[std::size_t(at)])
        path.push_back(result.predecessorEdge[std::size_t(at)]);
    // Gathered from the point back to the start, then reversed: edge 5 into point 4 from 2 and
    // edge 0 into 2 from 1 are gathered as 5, 0 and returned as 0, 5. The start itself, with no
    // edge in, gives an empty path.
    return {path.rbegin(), path.rend()};
}

void writeResultCsv(std::ostream &out, const Graph &graph, const Run &run)
{
    const Result &result = run.result;
    const std::int32_t n = graph.points;
    const NameColumns names(graph);
    switch (run.algorithm) {
    case Algorithm::Bfs:
    case Algorithm::Dijkstra:
    case Algorithm::BellmanFord:
        out << "pont,távolság,előző" << names.titles({"pont", "előző"}) << '\n';
        // Slot 0 is skipped, as points count from 1. The bound is the result's own size, so a run
        // that left it empty writes the titles alone.
        for (std::int32_t point = 1; point < std::int32_t(result.distance.size()); ++point)
            out << point << ',' << known(result.distance[std::size_t(point)], kNoDistance) << ','
                << known(result.predecessor[std::size_t(point)], 0)
                << names.of({point, result.predecessor[std::size_t(point)]}) << '\n';
        break;
    case Algorithm::Dfs:
        out << "pont,elérés,befejezés,előző" << names.titles({"pont", "előző"}) << '\n';
        for (std::int32_t point = 1; point < std::int32_t(result.discovery.size()); ++point)
            out << point << ',' << known(result.discovery[std::size_t(point)], 0) << ','
                << known(result.finish[std::size_t(point)], 0) << ','
                << known(result.predecessor[std::size_t(point)], 0)
                << names.of({point, result.predecessor[std::size_t(point)]}) << '\n';
        break;
    case Algorithm::TopologicalOrder:
        out << "sorrend,pont" << names.titles({"pont"}) << '\n';
        for (std::size_t at = 0; at < result.order.size(); ++at)
            out << at + 1 << ',' << result.order[at] << names.of({result.order[at]}) << '\n';
        break;
    case Algorithm::StrongComponents:
    case Algorithm::ConnectedComponents:
        out << "pont,komponens" << names.titles({"pont"}) << '\n';
        for (std::int32_t point = 1; point < std::int32_t(result.component.size()); ++point)
            out << point << ',' << result.component[std::size_t(point)] << names.of({point}) << '\n';
        break;
    case Algorithm::Prim:
    case Algorithm::Kruskal:
        out << "tól,ig,hossz" << names.titles({"tól", "ig"}) << '\n';
        for (const std::int64_t edge : result.treeEdges) {
            const Edge &e = graph.edges[std::size_t(edge)];
            out << e.from << ',' << e.to << ',' << e.length << names.of({e.from, e.to}) << '\n';
        }
        break;
    case Algorithm::Bridges:
        out << "fajta,tól,ig" << names.titles({"tól", "ig"}) << '\n';
        for (const std::int64_t edge : result.bridges) {
            const Edge &e = graph.edges[std::size_t(edge)];
            out << "híd," << e.from << ',' << e.to << names.of({e.from, e.to}) << '\n';
        }
        // A cut point has no second end, so its last column is empty, and the 0 leaves the
        // matching name empty as well: point 3 in a graph without names gives "elvágó pont,3,".
        for (const std::int32_t point : result.cutPoints)
            out << "elvágó pont," << point << ',' << names.of({point, 0}) << '\n';
        break;
    case Algorithm::Matching:
        out << "fajta,tól,ig" << names.titles({"tól", "ig"}) << '\n';
        for (const std::int64_t edge : result.matchingEdges) {
            const Edge &e = graph.edges[std::size_t(edge)];
            out << "pár," << e.from << ',' << e.to << names.of({e.from, e.to}) << '\n';
        }
        for (const std::int32_t point : result.cover)
            out << "lefogó pont," << point << ',' << names.of({point, 0}) << '\n';
        break;
    case Algorithm::Coloring:
    case Algorithm::WelshPowell:
    case Algorithm::Dsatur:
        out << "pont,szín" << names.titles({"pont"}) << '\n';
        for (std::int32_t point = 1; point < std::int32_t(result.colour.size()); ++point)
            out << point << ',' << known(result.colour[std::size_t(point)], 0) << names.of({point}) << '\n';
        break;
    case Algorithm::Euler:
    case Algorithm::EulerUndirected:
        out << "sorrend,pont,tól,ig" << names.titles({"pont", "tól", "ig"}) << '\n';
        for (std::size_t at = 0; at < result.order.size(); ++at) {
            out << at + 1 << ',' << result.order[at] << ',';
            // The edge walked on from this point. The walk's last point has none: with 3 edges
            // there are 4 points, and the fourth row leaves the edge's two columns empty. The ends
            // are written as the graph holds them, whichever way the edge was walked.
            const Edge *leaving = at < result.trail.size() ? &graph.edges[std::size_t(result.trail[at])] : nullptr;
            if (leaving)
                out << leaving->from << ',' << leaving->to;
            else
                out << ',';
            out << names.of({result.order[at], leaving ? leaving->from : 0, leaving ? leaving->to : 0}) << '\n';
        }
        break;
    case Algorithm::MaxFlow:
        out << "tól,ig,kapacitás,folyam,vágás" << names.titles({"tól", "ig"}) << '\n';
        for (std::size_t index = 0; index < result.flow.size(); ++index) {
            const Edge &edge = graph.edges[index];
            // The binary search needs cutEdges in ascending order, which FlowSearch::finish gives
            // by going through the edges in index order.
            const bool cut = std::binary_search(result.cutEdges.begin(), result.cutEdges.end(), std::int64_t(index));
            out << edge.from << ',' << edge.to << ',' << edge.length << ',' << result.flow[index] << ','
                << (cut ? "igen" : "") << names.of({edge.from, edge.to}) << '\n';
        }
        break;
    case Algorithm::FloydWarshall:
        out << "pont";
        for (std::int32_t to = 1; to <= n; ++to)
            out << ',' << to;
        out << names.titles({"pont"}) << '\n';
        // A matrix of another size, such as an empty one, would be read out of range below, so
        // only the titles are written.
        if (result.allPairs.size() != std::size_t(n) * std::size_t(n))
            break;
        for (std::int32_t from = 1; from <= n; ++from) {
            out << from;
            for (std::int32_t to = 1; to <= n; ++to)
                out << ',' << known(result.allPairs[std::size_t(from - 1) * std::size_t(n) + std::size_t(to - 1)],
                                    kNoDistance);
            out << names.of({from}) << '\n';
        }
        break;
    }
}

void writeTraceCsv(std::ostream &out, const Graph &graph, const Run &run)
{
    out << "lépés,mondat,pszeudokód sora,olvasott cellák,várakozók\n";
    Replay replay(graph, run);
    // Going up by one, each seek applies a single step, so the whole trace is played once. Step 0
    // has no row, and a run without a trace gives the titles alone.
    for (std::size_t step = 1; step <= replay.stepCount(); ++step) {
        replay.seek(step);
        // pseudoLine counts from 0, the column from 1: kSearch, which is 2, is written as 3.
        out << step << ',' << field(replay.sentence()) << ',' << replay.pseudoLine() + 1 << ','
            << replay.cellsReadSoFar() << ',' << field(waitingText(replay)) << '\n';
    }
}

} // namespace grafok::algo
