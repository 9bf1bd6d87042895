#pragma once

#include "Graph.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The textbook algorithms on the graph a grid stands for, each run either
// straight to its result or recorded step by step, so that a window can show
// every step on the drawing, on the grid and in a state table, forward and
// back.  No Qt: the command line and the benchmark run the same code.
namespace grafok::algo {

enum class Algorithm : std::uint8_t {
    Bfs,
    Dfs,
    Dijkstra,
    BellmanFord,
    FloydWarshall,
    TopologicalOrder,
    StrongComponents,
    Prim,
    Kruskal,
    Bridges,         // bridges and cut points, the graph read as undirected
    Coloring,        // greedy, in the order of the points
    WelshPowell,     // greedy, by decreasing degree
    Dsatur,          // greedy, the most differently coloured neighbours first
    Euler,           // Hierholzer, along the edges' directions
    EulerUndirected, // Hierholzer, the graph read as undirected
    MaxFlow,         // Edmonds–Karp, from the start (the source) to RunOptions::end (the sink)
    Matching,        // Kuhn's augmenting paths in a bipartite graph read as undirected
    // The strong components' form on an undirected graph: a search from each
    // point not reached yet, one component each.
    ConnectedComponents,
};

struct AlgorithmInfo
{
    Algorithm id;
    std::string_view command; // the command line's name: "bfs", "bellman-ford", …
    std::string_view name;    // Hungarian, for the window: "szélességi bejárás", …
    bool needsStart;          // runs from a start point (default 1)
    // Reads the graph as undirected: an edge either way joins its two points,
    // with the smaller length (the spanning trees); the window says so of
    // a directed graph.
    // Bridges and the undirected Euler trail count edges, not lengths: two
    // opposite edges i -> j and j -> i are one edge (see pairedEdges()).
    bool undirected;
    // A short Hungarian pseudo-code; a step names the line it is on.
    std::vector<std::string_view> pseudoCode;
};

// All algorithms, in the order the window lists them.
const std::vector<AlgorithmInfo> &algorithms();
// Those listed after them: the maximum flow, which needs a sink
// (RunOptions::end) besides its start.
const std::vector<AlgorithmInfo> &commandLineAlgorithms();
const AlgorithmInfo &info(Algorithm algorithm);
std::optional<Algorithm> algorithmNamed(std::string_view command);

// The form of `algorithm` a run on a graph of that nature follows: on an
// undirected graph the strong components are the connected components and
// the Euler trail is the undirected one; every other algorithm is its own.
Algorithm formOn(Algorithm algorithm, bool undirectedGraph);
// The pseudo-code of that form, its edges "u – v" on an undirected graph.
std::vector<std::string> pseudoCode(Algorithm algorithm, bool undirectedGraph);

// A distance that is not known (a point not reached, no path).
constexpr std::int64_t kNoDistance = std::numeric_limits<std::int64_t>::max();

// What a finished run found, by point (index 1 .. points; index 0 unused)
// or by edge (indices into Graph::edges).  Only the fields of the run's
// algorithm are filled.
struct Result
{
    std::vector<std::int64_t> distance;        // bfs (in edges), dijkstra, bellman-ford
    std::vector<std::int32_t> predecessor;     // 0: none
    std::vector<std::int64_t> predecessorEdge; // -1: none; the edge that reached the point
    std::vector<std::int32_t> discovery;       // dfs
    std::vector<std::int32_t> finish;          // dfs
    std::vector<std::int32_t> order;           // topo: the points in order
    std::vector<std::int32_t> component;       // scc: numbered from 1 by smallest point
    std::vector<std::int64_t> treeEdges;       // prim, kruskal: in the order taken
    std::vector<std::int64_t> allPairs;        // floyd-warshall: points × points, row-major from (1, 1)
    std::vector<std::int64_t> bridges;         // bridges: in the grid's order, each as its first edge
    std::vector<std::int32_t> cutPoints;       // bridges: ascending
    std::vector<std::int32_t> colour;          // colourings: by point, from 1
    std::int32_t colours = 0;                  // colourings: how many were used
    bool bipartite = false;                    // colourings: two colours would do (loops left aside)
    // euler: the trail's edges in order (`order` holds its points, one more);
    // colourings' `order` is the order the points were coloured in.
    std::vector<std::int64_t> trail;
    std::vector<std::int64_t> flow;            // maxflow: by edge (a loop carries none)
    std::int64_t flowValue = 0;                // maxflow: what leaves the source, net
    std::vector<std::uint8_t> sourceSide;      // maxflow: by point, 1 for the minimum cut's source side
    std::vector<std::int64_t> cutEdges;        // maxflow: the edges from that side to the other, in the grid's order
    std::vector<std::uint8_t> side;            // matching: by point, 1 or 2 by the 2-colouring
    std::vector<std::int32_t> mate;            // matching: by point, 0 for a free one
    std::vector<std::int64_t> matchingEdges;   // matching: in the grid's order
    std::vector<std::int32_t> cover;           // matching: a minimum vertex cover (Kőnig), ascending
};

// A step's grid cells: one row of the grid, columns first .. last (from 1,
// as Edge::col and Edge::row count).
struct CellRun
{
    int row = 0;
    int firstCol = 0;
    int lastCol = 0;
};

enum class PointState : std::uint8_t {
    Unseen,  // "nem látott"
    Reached, // "elérve": in the queue, stack or priority queue
    Done,    // "kész"
};

// "nem látott", "elérve", "kész": the state table's words.
std::string_view stateName(PointState state);

// The steps of one run, as compact records: the state at any step is found
// from them, forward or back, without running the algorithm again.
class Trace;

struct RunOptions
{
    std::int32_t start = 1;
    // The maximum flow's sink; 0: the last point.
    std::int32_t end = 0;
    // Record the steps; above `stepLimit` steps the run goes straight to its
    // result without them, and Run::traceCut says so.
    bool record = true;
    std::size_t stepLimit = 1'000'000;
    // Checked often: a run that sees it set ends at once, Run::stopped set.
    const std::atomic<bool> *stop = nullptr;
    // Called now and then with the share done, 0 .. 1, on the running thread.
    std::function<void(double)> progress;
};

struct Run
{
    Algorithm algorithm = Algorithm::Bfs; // the form that ran: formOn(asked, graph.undirected)
    std::int32_t start = 1;
    std::int32_t end = 0; // the maximum flow's sink, the last point for 0
    // Empty when the run succeeded; otherwise the Hungarian warning: a
    // negative length for Dijkstra (naming its cell and pointing to
    // Bellman–Ford), a negative cycle's points, a cycle for the topological
    // order, a start point outside the graph, an undirected graph whose
    // grid is not symmetric or that the algorithm has no form for.  The
    // trace then ends where the run found it.
    std::string warning;
    // The graph was undirected (Graph::undirected): each pair of twins is one
    // edge, which the sentences name "az 1 – 2 él".
    bool undirectedGraph = false;
    bool traceCut = false; // too many steps: run without recording
    bool stopped = false;
    Result result;
    std::shared_ptr<const Trace> trace; // null when not recorded
};

// Runs `algorithm` on `graph` (the graph keeps the grid's cells of its
// edges, which the steps name).  Deterministic: a point's neighbours are
// taken in the order its representation holds them (the order of
// graph.edges), ties in a priority queue go to the smaller point.  On an
// undirected graph (Graph::undirected) it runs formOn(algorithm, true),
// after checking that every edge has its twin (edgesWithoutTwin()).
Run run(const Graph &graph, Algorithm algorithm, const RunOptions &options = {});

// The same run straight from a grid's cells, for a big graph: breadth-first
// search and Dijkstra, not recorded, on a grid of plain integers, put the
// edges into rows without building the Graph first (Result::predecessorEdge
// then stays empty).  The grid's graph is directed, or undirected when
// `undirected` says so (Graph::undirected): then every cell must have its
// twin, as run() checks, and each pair is walked from either end as run()
// walks it.  Anything else (a grid with an edge without its twin among
// them, which run() refuses naming its cells) reads the Graph first, and so
// may throw readGraph's GraphError.
Run runOnCells(const CellStore &cells, FileFormat::Kind kind, Algorithm algorithm, const RunOptions &options = {},
               bool undirected = false);

// The state after step `step` of a recorded run (step 0: before the first
// step), reached from the current one by applying or undoing the records in
// between: stepping one either way costs one record.  Keeps references to
// the graph and the run, which must outlive it; a run without a trace has
// no steps.
class Replay
{
public:
    Replay(const Graph &graph, const Run &run);
    ~Replay();

    std::size_t stepCount() const;
    std::size_t step() const;
    void seek(std::size_t step);

    // The point being worked on and the edge being examined (-1: none, as
    // at step 0).
    std::int32_t currentPoint() const;
    std::int64_t currentEdge() const;

    PointState state(std::int32_t point) const;
    // kNoDistance: not known; prim: the point's key, the length of the
    // shortest edge joining it to the tree so far.
    std::int64_t distance(std::int32_t point) const;
    std::int32_t predecessor(std::int32_t point) const;
    std::int64_t predecessorEdge(std::int32_t point) const;
    std::int32_t discovery(std::int32_t point) const; // 0: not yet
    std::int32_t finish(std::int32_t point) const;
    std::int32_t component(std::int32_t point) const; // scc; kruskal: the point's tree so far
    // The strong components' lowest discovery time a point reaches (0: not
    // yet); the topological order's edges still into a point; the order so
    // far.
    std::int32_t lowLink(std::int32_t point) const;
    std::int32_t inDegree(std::int32_t point) const;
    // The colourings' colour of a point (0: none yet), and the distinct
    // colours of its neighbours, ascending; whether the bridges' search has
    // found the point a cut point; the Euler trail's edges not walked yet
    // at a point (out of it; read as undirected: at it, a loop once).
    std::int32_t colour(std::int32_t point) const;
    std::vector<std::int32_t> neighbourColours(std::int32_t point) const;
    bool cutPoint(std::int32_t point) const;
    std::int32_t unwalked(std::int32_t point) const;
    // The maximum flow's flow on an edge so far; the matching's partner
    // of a point (0: free).
    std::int64_t flow(std::int64_t edge) const;
    std::int32_t mate(std::int32_t point) const;
    const std::vector<std::int32_t> &order() const;
    bool inTree(std::int64_t edge) const; // the tree or path edges so far

    // The queue (front first), the stack (top last) or the priority queue
    // (smallest first) with each point's key; its Hungarian name.
    struct Waiting
    {
        std::int32_t point;
        std::int64_t key; // kNoDistance where the container holds no keys
    };
    std::vector<Waiting> waiting() const;
    // The first `most` of them, and how many there are: a big graph's
    // queue is not copied whole at every step.
    std::vector<Waiting> waiting(std::size_t most) const;
    std::size_t waitingCount() const;
    std::string_view waitingName() const; // "sor", "verem", "prioritási sor", or ""

    // Floyd–Warshall's current distance matrix; changed: by this step.
    std::int64_t pathLength(std::int32_t from, std::int32_t to) const;
    bool changedByStep(std::int32_t from, std::int32_t to) const;

    // What this step read of the grid, the cells read since the start, the
    // sentence that says what the step did and the pseudo-code line it is
    // on (from 0; -1 at step 0).
    //
    // Cells read, by the representation (n points, m edges):
    // - a point's edges: a matrix reads its row, n cells; a list its row's
    //   slots up to the last used one (a row without edges: none); an edge
    //   list finds them only by reading every row's "tól" cell, m cells;
    // - a point's edges both ways (Prim): a matrix its row and its column,
    //   2n; a list every row, as above; an edge list every "tól" and "ig"
    //   cell, 2m;
    // - a pass over all edges (Bellman–Ford's each pass, Kruskal's sorting,
    //   the in-degrees of the topological order, Floyd–Warshall's start):
    //   a matrix n² cells, a list every row as above, an edge list 3m;
    // - examining an edge found so reads nothing more: its cell is shown.
    std::vector<CellRun> cellsRead() const;
    std::int64_t cellsReadSoFar() const;
    std::string sentence() const;
    int pseudoLine() const;

private:
    struct State;
    std::unique_ptr<State> m_state;
};

// The path to `point` along the result's predecessor edges, from the start.
std::vector<std::int64_t> pathTo(const Run &run, std::int32_t point);

// CSV, UTF-8, a header row, comma-separated, a field holding a comma or a
// quote in quotes:
// - the result, as the command line prints it (`grafok --run`): by point
//   "pont,távolság,előző" (bfs, dijkstra, bellman-ford; empty where not
//   reached), "pont,elérés,befejezés,előző" (dfs), "pont,komponens" (scc),
//   "pont,szín" (the colourings); "sorrend,pont" (topo); by tree edge
//   "tól,ig,hossz" (prim, kruskal); "pont,1,2,…,n" with a row per point
//   (floyd-warshall; empty: no path); "fajta,tól,ig" (bridges: a row
//   "híd" per bridge as the grid holds it, then "elvágó pont" per cut
//   point, the point in "tól"); "sorrend,pont,tól,ig" (euler: the trail's
//   points in order, each with the edge that leaves it, as the grid holds
//   it; the last point without); "tól,ig,kapacitás,folyam,vágás"
//   (maxflow: a row per edge in the grid's order, "vágás" "igen" for an
//   edge of the minimum cut); "fajta,tól,ig" (matching: a row "pár" per
//   matching edge as the grid holds it, then "lefogó pont" per point of a
//   minimum vertex cover, the point in "tól");
//   Where the points have names (Graph::names), each row ends in the names
//   of the points it holds, a column "… neve" each ("pont neve", "előző
//   neve", "tól neve", "ig neve"; Floyd–Warshall's rows "pont neve"), the
//   columns before them as they are without names.
// - the whole trace, a row per step: "lépés,mondat,pszeudokód sora,olvasott
//   cellák,várakozók": the step from 1, its sentence, the pseudo-code's line
//   from 1, the cells read so far, and the queue, stack or priority queue
//   after it as points separated by blanks (with the priority queue's keys:
//   "3:5 2:7", smallest first), the first 20 and then "… (még k)".
void writeResultCsv(std::ostream &out, const Graph &graph, const Run &run);
void writeTraceCsv(std::ostream &out, const Graph &graph, const Run &run);

} // namespace grafok::algo
