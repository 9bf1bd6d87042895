#include "GraphGenerator.h"

#include "SmallRandom.h"

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

namespace grafok::exercises {

namespace {

using Pair = std::pair<std::int32_t, std::int32_t>;

// A recipe of minPoints .. maxPoints points and minEdges .. maxEdges edges,
// the rest as GraphRecipe has it: each recipe below then says what sets it
// apart.
GraphRecipe sized(std::int32_t minPoints, std::int32_t maxPoints, std::int32_t minEdges, std::int32_t maxEdges)
{
    GraphRecipe recipe;
    recipe.minPoints = minPoints;
    recipe.maxPoints = maxPoints;
    recipe.minEdges = minEdges;
    recipe.maxEdges = maxEdges;
    return recipe;
}

GraphRecipe representation(bool lengths)
{
    GraphRecipe recipe = sized(4, 7, 5, 11);
    recipe.lengths = lengths;
    return recipe;
}

GraphRecipe search()
{
    GraphRecipe recipe = sized(6, 9, 7, 12);
    recipe.directed = false;
    recipe.lengths = false;
    recipe.reachable = true;
    return recipe;
}

GraphRecipe shortestPaths(std::int32_t maxPoints, bool negative)
{
    GraphRecipe recipe = sized(maxPoints - 2, maxPoints, maxPoints + 1, 2 * maxPoints);
    recipe.reachable = true;
    recipe.negative = negative;
    return recipe;
}

GraphRecipe topological()
{
    GraphRecipe recipe = sized(6, 9, 7, 12);
    recipe.lengths = false;
    recipe.acyclic = true;
    return recipe;
}

GraphRecipe pieces()
{
    GraphRecipe recipe = sized(7, 10, 9, 14);
    recipe.lengths = false;
    recipe.components = 3;
    return recipe;
}

GraphRecipe spanningTree()
{
    GraphRecipe recipe = sized(5, 8, 7, 12);
    recipe.directed = false;
    recipe.reachable = true;
    return recipe;
}

// Connected and undirected with few edges beyond a tree's: some of them
// bridges.
GraphRecipe sparse()
{
    GraphRecipe recipe = search();
    recipe.minEdges = 8;
    recipe.maxEdges = 11;
    return recipe;
}

// Closed walks joined at their points: every edge walked once by one
// circuit, or by one trail once an edge is left out.
GraphRecipe eulerian(bool directed)
{
    GraphRecipe recipe = sized(5, 7, directed ? 8 : 7, directed ? 11 : 10);
    recipe.directed = directed;
    recipe.lengths = false;
    recipe.eulerian = true;
    return recipe;
}

GraphRecipe bipartite()
{
    GraphRecipe recipe = sized(6, 9, 6, 11);
    recipe.directed = false;
    recipe.lengths = false;
    recipe.bipartite = true;
    return recipe;
}

// The points 1 .. n in a random order.
std::vector<std::int32_t> shuffled(std::int32_t n, SmallRandom &random)
{
    std::vector<std::int32_t> points(static_cast<std::size_t>(n));
    for (std::int32_t at = 0; at < n; ++at)
        points[std::size_t(at)] = at + 1;
    for (std::size_t at = points.size(); at > 1; --at)
        std::swap(points[at - 1], points[std::size_t(random.between(0, std::int32_t(at) - 1))]);
    return points;
}

class Builder
{
public:
    Builder(const GraphRecipe &recipe, SmallRandom &random)
        : m_recipe(recipe)
        , m_random(random)
        , m_points(random.between(recipe.minPoints, recipe.maxPoints))
        , m_order(shuffled(m_points, random))
        , m_place(std::size_t(m_points) + 1)
        , m_piece(std::size_t(m_points) + 1, 0)
    {
        for (std::size_t at = 0; at < m_order.size(); ++at)
            m_place[std::size_t(m_order[at])] = std::int32_t(at);
        splitIntoPieces();
    }

    std::int32_t points() const { return m_points; }
    const std::set<Pair> &pairs() const { return m_pairs; }

    void build()
    {
        if (m_recipe.eulerian) {
            joinClosedWalks();
            return;
        }
        joinPieces();
        const std::int64_t pairs = std::int64_t(m_points) * (m_points - 1) / (m_recipe.directed ? 1 : 2);
        const std::int64_t wanted
            = std::min<std::int64_t>(pairs, m_random.between(m_recipe.minEdges, m_recipe.maxEdges));
        // A fixed number of tries: a recipe that allows few pairs ends early.
        for (int tries = 0; tries < 2000 && std::int64_t(m_pairs.size()) < wanted; ++tries)
            add(m_random.between(1, m_points), m_random.between(1, m_points));
    }

private:
    // Pieces are runs of the random order, each of two points at least.
    void splitIntoPieces()
    {
        const std::int32_t pieces = std::max(1, std::min(m_recipe.components, m_points / 2));
        std::vector<std::int32_t> starts {0};
        for (std::int32_t piece = 1; piece < pieces; ++piece) {
            const std::int32_t low = starts.back() + 2;
            const std::int32_t high = m_points - 2 * (pieces - piece);
            starts.push_back(m_random.between(low, std::max(low, high)));
        }
        for (std::size_t at = 0; at < m_order.size(); ++at)
            m_piece[std::size_t(m_order[at])]
                = std::int32_t(std::upper_bound(starts.begin(), starts.end(), std::int32_t(at)) - starts.begin());
    }

    bool allowed(std::int32_t from, std::int32_t to) const
    {
        if (from == to)
            return false;
        if (m_recipe.acyclic && m_place[std::size_t(from)] > m_place[std::size_t(to)])
            return false;
        // The sides: the first half of the random order and the rest.
        if (m_recipe.bipartite && (2 * m_place[std::size_t(from)] < m_points) == (2 * m_place[std::size_t(to)] < m_points))
            return false;
        const std::int32_t a = m_piece[std::size_t(from)], b = m_piece[std::size_t(to)];
        // Between pieces only forward (directed) or not at all: the pieces
        // stay apart.
        return a == b || (m_recipe.directed && a < b && m_recipe.components > 1);
    }

    void add(std::int32_t from, std::int32_t to)
    {
        if (!m_recipe.directed && from > to)
            std::swap(from, to);
        if (allowed(from, to) || (!m_recipe.directed && allowed(to, from)))
            m_pairs.insert({from, to});
    }

    // Cycles of new pairs, each from a point already on one (the first from
    // the point 1), through the points not on any yet while there are;
    // each point's degrees stay even (in and out equal), the edges
    // connected.  Half of the graphs lose one edge: an edge on a cycle is no
    // bridge, so the rest stays connected, with two odd points.
    void joinClosedWalks()
    {
        std::vector<std::int32_t> touched {1};
        std::vector<bool> on(std::size_t(m_points) + 1, false);
        on[1] = true;
        const std::int32_t wanted = m_random.between(m_recipe.minEdges, m_recipe.maxEdges);
        for (int tries = 0; tries < 2000; ++tries) {
            const bool allOn = std::int32_t(touched.size()) == m_points;
            if (allOn && std::int32_t(m_pairs.size()) >= wanted)
                break;
            const std::int32_t room = m_recipe.maxEdges - std::int32_t(m_pairs.size());
            if (room < 3)
                break;
            std::vector<std::int32_t> cycle {touched[std::size_t(m_random.between(0, std::int32_t(touched.size()) - 1))]};
            const std::int32_t length = m_random.between(3, std::min({5, m_points, room}));
            // The points not on any cycle yet come first, in a random order.
            std::vector<std::int32_t> fresh;
            for (const std::int32_t point : shuffled(m_points, m_random))
                if (!on[std::size_t(point)])
                    fresh.push_back(point);
            while (std::int32_t(cycle.size()) < length) {
                const std::int32_t point = fresh.empty() ? m_random.between(1, m_points) : fresh.back();
                if (!fresh.empty())
                    fresh.pop_back();
                if (std::find(cycle.begin(), cycle.end(), point) == cycle.end())
                    cycle.push_back(point);
            }
            std::vector<Pair> pairs;
            for (std::size_t at = 0; at < cycle.size(); ++at) {
                Pair pair {cycle[at], cycle[(at + 1) % cycle.size()]};
                if (!m_recipe.directed && pair.first > pair.second)
                    std::swap(pair.first, pair.second);
                pairs.push_back(pair);
            }
            if (std::any_of(pairs.begin(), pairs.end(), [&](const Pair &pair) { return m_pairs.count(pair) > 0; }))
                continue;
            m_pairs.insert(pairs.begin(), pairs.end());
            for (const std::int32_t point : cycle)
                if (!on[std::size_t(point)]) {
                    on[std::size_t(point)] = true;
                    touched.push_back(point);
                }
        }
        if (m_random.between(0, 1) == 1 && std::int32_t(m_pairs.size()) > m_recipe.minEdges) {
            auto dropped = m_pairs.begin();
            std::advance(dropped, m_random.between(0, std::int32_t(m_pairs.size()) - 1));
            m_pairs.erase(dropped);
        }
    }

    // Each piece connected: a cycle through a directed piece, a random tree
    // in an undirected one; a graph reached from point 1 grows from it.
    void joinPieces()
    {
        if (m_recipe.components > 1) {
            for (std::size_t at = 0; at < m_order.size(); ++at) {
                std::size_t next = at + 1;
                if (next == m_order.size()
                    || m_piece[std::size_t(m_order[next])] != m_piece[std::size_t(m_order[at])]) {
                    std::size_t first = at;
                    while (first > 0 && m_piece[std::size_t(m_order[first - 1])] == m_piece[std::size_t(m_order[at])])
                        --first;
                    next = first;
                }
                if (m_recipe.directed)
                    m_pairs.insert({m_order[at], m_order[next]});
                else if (next > at)
                    add(m_order[at], m_order[next]);
            }
            return;
        }
        if (!m_recipe.reachable)
            return;
        std::vector<std::int32_t> grown = shuffled(m_points, m_random);
        std::iter_swap(grown.begin(), std::find(grown.begin(), grown.end(), 1));
        for (std::size_t at = 1; at < grown.size(); ++at)
            add(grown[std::size_t(m_random.between(0, std::int32_t(at) - 1))], grown[at]);
    }

    const GraphRecipe &m_recipe;
    SmallRandom &m_random;
    std::int32_t m_points;
    std::vector<std::int32_t> m_order; // the acyclic graph's order; the pieces' runs
    std::vector<std::int32_t> m_place; // each point's place in m_order
    std::vector<std::int32_t> m_piece; // each point's piece
    std::set<Pair> m_pairs;
};

std::int32_t lengthOf(
    const GraphRecipe &recipe, SmallRandom &random, const std::vector<std::int32_t> &potential, Pair pair)
{
    if (!recipe.lengths)
        return 1;
    if (recipe.negative) {
        const std::int32_t base = random.between(0, 3);
        const std::int32_t length = base + potential[std::size_t(pair.first)] - potential[std::size_t(pair.second)];
        return length == 0 ? 1 : length; // 1 more keeps every cycle's sum at 0 or above
    }
    std::int32_t length = random.between(recipe.minLength, recipe.maxLength);
    return length == 0 ? 1 : length;
}

bool meetsRecipe(const GraphRecipe &recipe, const Graph &graph)
{
    if (!recipe.negative)
        return true;
    return std::any_of(graph.edges.begin(), graph.edges.end(), [](const Edge &edge) { return edge.length < 0; });
}

} // namespace

const GraphRecipe &recipeOf(ExerciseKind kind)
{
    static const GraphRecipe withLengths = representation(true), withoutLengths = representation(false),
                             searches = search(), dijkstra = shortestPaths(8, false),
                             bellmanFord = shortestPaths(7, true), floydWarshall = shortestPaths(5, true),
                             order = topological(), components = pieces(), trees = spanningTree(),
                             bridges = sparse(), directedEuler = eulerian(true), undirectedEuler = eulerian(false),
                             matching = bipartite();
    switch (kind) {
    case ExerciseKind::ListToMatrix:
    case ExerciseKind::ListToEdges:
    case ExerciseKind::MatrixToList:
    case ExerciseKind::EdgesToList:
        return withoutLengths;
    case ExerciseKind::Bfs:
    case ExerciseKind::Dfs:
    case ExerciseKind::Coloring:
    case ExerciseKind::WelshPowell:
    case ExerciseKind::Dsatur:
        return searches;
    case ExerciseKind::Bridges:
        return bridges;
    case ExerciseKind::Dijkstra:
    case ExerciseKind::MaxFlow: // the lengths the capacities, every point reached from the source
        return dijkstra;
    case ExerciseKind::BellmanFord:
        return bellmanFord;
    case ExerciseKind::FloydWarshall:
        return floydWarshall;
    case ExerciseKind::TopologicalOrder:
        return order;
    case ExerciseKind::StrongComponents:
        return components;
    case ExerciseKind::Prim:
    case ExerciseKind::Kruskal:
        return trees;
    case ExerciseKind::Euler:
        return directedEuler;
    case ExerciseKind::EulerUndirected:
        return undirectedEuler;
    case ExerciseKind::Matching:
        return matching;
    default:
        return withLengths;
    }
}

Graph generateGraph(const GraphRecipe &recipe, std::uint64_t seed, FileFormat::Kind kind)
{
    SmallRandom random(seed);
    Graph graph;
    // A few more tries from the same stream when a graph misses the recipe
    // (no negative length came out): still the same graph for the seed.
    for (int attempt = 0; attempt < 50; ++attempt) {
        Builder builder(recipe, random);
        builder.build();
        std::vector<std::int32_t> potential(std::size_t(builder.points()) + 1);
        for (std::int32_t &each : potential)
            each = random.between(0, 6);
        graph = Graph {};
        graph.kind = kind;
        graph.points = builder.points();
        graph.hasLengths = recipe.lengths;
        for (const Pair &pair : builder.pairs()) {
            const std::int32_t length = lengthOf(recipe, random, potential, pair);
            graph.edges.push_back({pair.first, pair.second, length, 0, 0});
            if (!recipe.directed)
                graph.edges.push_back({pair.second, pair.first, length, 0, 0});
        }
        if (meetsRecipe(recipe, graph))
            break;
    }
    std::sort(graph.edges.begin(), graph.edges.end(), [](const Edge &a, const Edge &b) {
        return Pair {a.from, a.to} < Pair {b.from, b.to};
    });
    graph.edgeCount = std::int64_t(graph.edges.size());
    return graph;
}

Graph generateGraph(const Exercise &exercise)
{
    // The kind goes into the seed: two kinds' same number are unrelated.
    const std::uint64_t seed = (std::uint64_t(exercise.kind) << 32) | exercise.number;
    const ExerciseInfo &info = infoOf(exercise.kind);
    return generateGraph(recipeOf(exercise.kind), seed, info.given);
}

} // namespace grafok::exercises
