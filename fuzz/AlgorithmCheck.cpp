/*
 * Checks the graph algorithms against themselves on a small grid made from arbitrary bytes. The
 * first byte gives the kind of grid and its size, the second the starting point, and the rest the
 * cells. Every algorithm is run with and without recording and the results compared; the recorded
 * steps are then replayed forwards and backwards, and two searches are repeated straight from the
 * cells. The result is an empty string when all agree or the bytes make no graph, otherwise a
 * sentence naming the first difference.
 */
#include "AlgorithmCheck.h"

#include "Algorithms.h"
#include "Graph.h"

#include <vector>

namespace grafok::check {

namespace {

using Kind = FileFormat::Kind;

// A cell's value from a byte: mostly small points and lengths, 0 often,
// negative now and then.
std::int32_t valueOf(std::uint8_t byte, int points)
{
    // The order of the tests matters: 0xf0 is divisible by 4 and gives 0, while 0xf3 gives -3.
    // With 5 points, byte 7 gives 1 + 7 % 5 = 3, so positive values lie between 1 and the number
    // of points.
    if (byte % 4 == 0)
        return 0;
    if (byte >= 0xf0)
        return -int(byte & 0x0f);
    return 1 + byte % std::max(points, 1);
}

CellStore gridOf(std::string_view bytes, Kind kind, int points)
{
    CellStore cells;
    // Four points make a matrix of 4 by 4, a list of 4 rows by 3 columns, or an edge list of 8
    // rows by 3 columns.
    const int cols = kind == Kind::Matrix ? points : 3;
    const int rows = kind == Kind::Edges ? points * 2 : points;
    cells.resetZero(cols, rows);
    // The first two bytes are spent on the grid's shape and the start. Cells are filled row by
    // row, and those beyond the end of the input are 0.
    std::size_t at = 2;
    for (int row = 1; row <= rows; ++row)
        for (int col = 1; col <= cols; ++col)
            cells.setInt(col, row, at < bytes.size() ? valueOf(std::uint8_t(bytes[at++]), points) : 0);
    return cells;
}

// What the window shows of a step, as text.
std::string snapshot(const Graph &graph, const algo::Replay &replay)
{
    // Two snapshots are compared as whole strings, so everything the replay can be asked about a
    // step is put in; the separators keep neighbouring numbers such as 1, 23 and 12, 3 apart.
    std::string text = std::to_string(replay.currentPoint()) + '/' + std::to_string(replay.currentEdge()) + '/'
        + std::to_string(replay.cellsReadSoFar()) + '/' + std::to_string(replay.pseudoLine()) + '|';
    for (std::int32_t point = 1; point <= graph.points; ++point)
        text += std::to_string(int(replay.state(point))) + ',' + std::to_string(replay.distance(point)) + ','
            + std::to_string(replay.predecessor(point)) + ',' + std::to_string(replay.discovery(point)) + ','
            + std::to_string(replay.finish(point)) + ',' + std::to_string(replay.component(point)) + ','
            + std::to_string(replay.lowLink(point)) + ',' + std::to_string(replay.inDegree(point)) + ','
            + std::to_string(replay.colour(point)) + ',' + std::to_string(replay.cutPoint(point)) + ','
            + std::to_string(replay.unwalked(point)) + ';';
    for (std::size_t edge = 0; edge < graph.edges.size(); ++edge)
        text += (replay.inTree(std::int64_t(edge)) ? '1' : '0') + std::to_string(replay.flow(std::int64_t(edge)));
    for (const algo::Replay::Waiting &each : replay.waiting())
        text += ' ' + std::to_string(each.point) + ':' + std::to_string(each.key);
    // Every ordered pair is asked for, which stays affordable because the grids are small: 12
    // points give 144 pairs.
    for (std::int32_t from = 1; from <= graph.points; ++from)
        for (std::int32_t to = 1; to <= graph.points; ++to)
            text += ',' + std::to_string(replay.pathLength(from, to));
    return text;
}

// Every capacity kept, nothing on a loop, and as much into each point as
// out of it but at the source and the sink.
bool validFlow(const Graph &graph, const algo::Run &run)
{
    // Must come first, since the loop below indexes the flow by edge.
    if (run.result.flow.size() != graph.edges.size())
        return false;
    // Indexed by the point's number, so slot 0 is unused.
    std::vector<std::int64_t> balance(std::size_t(graph.points) + 1, 0);
    for (std::size_t index = 0; index < graph.edges.size(); ++index) {
        const Edge &edge = graph.edges[index];
        const std::int64_t flow = run.result.flow[index];
        // An edge's length is its capacity here.
        if (flow < 0 || flow > edge.length || (edge.from == edge.to && flow != 0))
            return false;
        // With 3 units on 1 → 2 and on 2 → 3, point 2 ends at 3 - 3 = 0, while the source has -3
        // and the sink 3, which is why those two are left out below.
        balance[std::size_t(edge.from)] -= flow;
        balance[std::size_t(edge.to)] += flow;
    }
    for (std::int32_t point = 1; point <= graph.points; ++point)
        if (point != run.start && point != run.end && balance[std::size_t(point)] != 0)
            return false;
    return true;
}

// Without steps the maximum flow runs Dinic and the matching Hopcroft–Karp:
// the same value, cut and size, but a flow on the edges and pairs of their
// own, and no search tree of the flow's last round.
bool sameResult(const Graph &graph, const algo::Run &recorded, const algo::Run &quick)
{
    const algo::Result &a = recorded.result, &b = quick.result;
    const bool flow = recorded.algorithm == algo::Algorithm::MaxFlow;
    // For the maximum flow the edge flows are not compared; the quick run's flow only has to be
    // valid, and not even that if the run ended with a warning. Matching and cover are compared by
    // size, since equally good ones may differ.
    return a.distance == b.distance && (flow || a.predecessor == b.predecessor) && a.discovery == b.discovery
        && a.finish == b.finish && a.order == b.order && a.component == b.component && a.treeEdges == b.treeEdges
        && a.allPairs == b.allPairs && a.bridges == b.bridges && a.cutPoints == b.cutPoints && a.colour == b.colour
        && a.colours == b.colours && a.bipartite == b.bipartite && a.trail == b.trail
        && (flow ? !quick.warning.empty() || validFlow(graph, quick) : a.flow == b.flow)
        && a.flowValue == b.flowValue && a.sourceSide == b.sourceSide && a.cutEdges == b.cutEdges
        && a.side == b.side && a.matchingEdges.size() == b.matchingEdges.size() && a.cover.size() == b.cover.size();
}

} // namespace

std::string algorithms(std::string_view bytes)
{
    if (bytes.size() < 2)
        return std::string();
    // Remainder and quotient of one byte give two independent choices: 17 gives kind 17 % 3 = 2
    // and 1 + 5 % 12 = 6 points. The number of points is between 1 and 12.
    const Kind kind = Kind(std::uint8_t(bytes[0]) % 3);
    const int points = 1 + (std::uint8_t(bytes[0]) / 3) % 12;
    const CellStore cells = gridOf(bytes, kind, points);
    Graph graph;
    try {
        graph = readGraph(cells, kind);
    } catch (const GraphError &) {
        // Random cells often make no graph; that is no failure of an algorithm, so the input
        // passes.
        return std::string();
    }
    algo::RunOptions options;
    // Between 1 and the number of points read: byte 200 with 6 points gives 1 + 200 % 6 = 3. The
    // max() keeps the division from being by 0.
    options.start = 1 + std::uint8_t(bytes[1]) % std::max(graph.points, 1);
    std::vector<algo::AlgorithmInfo> all = algo::algorithms();
    all.insert(all.end(), algo::commandLineAlgorithms().begin(), algo::commandLineAlgorithms().end());
    for (const algo::AlgorithmInfo &each : all) {
        const std::string name(each.command);
        options.record = true;
        const algo::Run recorded = algo::run(graph, each.id, options);
        options.record = false;
        const algo::Run quick = algo::run(graph, each.id, options);
        if (recorded.warning != quick.warning || !sameResult(graph, recorded, quick))
            return name + ": the recorded run and the quick one differ";
        // A missing trace is accepted only along with a warning.
        if (!recorded.trace && recorded.warning.empty())
            return name + ": a small graph's run was not recorded";
        if (!recorded.trace)
            continue; // refused before its first step: a start outside the graph
        algo::Replay replay(graph, recorded);
        std::vector<std::string> states;
        std::int64_t read = 0;
        // Step 0 is the state before the first step, so a run of 4 steps has 5 states, and it is
        // the one state that needs no sentence.
        for (std::size_t step = 0; step <= replay.stepCount(); ++step) {
            replay.seek(step);
            states.push_back(snapshot(graph, replay));
            if (step > 0 && replay.sentence().empty())
                return name + ": step " + std::to_string(step) + " has no sentence";
            // Going forward, the count of cells read may stand still but not fall.
            if (replay.cellsReadSoFar() < read)
                return name + ": the cells read fell at step " + std::to_string(step);
            read = replay.cellsReadSoFar();
        }
        // The test comes before the decrement, so the unsigned counter visits stepCount() down to
        // 0 and then stops. Each state reached backwards must equal the one saved at the same step
        // on the way forward.
        for (std::size_t step = replay.stepCount() + 1; step-- > 0;) {
            replay.seek(step);
            if (snapshot(graph, replay) != states[step])
                return name + ": step " + std::to_string(step) + " differs when stepped back to";
        }
    }
    // These searches can also read the cells without building a Graph first; distances,
    // predecessors and warning must come out the same from the same start.
    for (const algo::Algorithm search : {algo::Algorithm::Bfs, algo::Algorithm::Dijkstra}) {
        options.record = false;
        const algo::Run whole = algo::run(graph, search, options);
        const algo::Run fromCells = algo::runOnCells(cells, kind, search, options);
        if (whole.warning != fromCells.warning || whole.result.distance != fromCells.result.distance
            || whole.result.predecessor != fromCells.result.predecessor)
            return "the search straight from the cells differs from the Graph's";
    }
    return std::string();
}

} // namespace grafok::check
