/*
 * Lays out a directed graph with Graphviz's dot engine and copies the result into plain
 * coordinates. Nodes and edges are created in input order and kept in vectors, so each output
 * entry has the index of its input. One lock covers the whole run, since the process shares a
 * single context.
 */
#include "GraphLayout.h"

#include <graphviz/gvc.h>

#include <memory>
#include <mutex>
#include <stdexcept>

namespace grafok {

namespace {

std::mutex g_graphviz;

// One context for the whole process: creating it loads the plugins.
GVC_t *context()
{
    static GVC_t *gvc = gvContext();
    return gvc;
}

struct GraphCloser
{
    void operator()(Agraph_t *graph) const { agclose(graph); }
};

// Graphviz takes names and values as char *, but copies them.
char *arg(const std::string &text)
{
    return const_cast<char *>(text.c_str());
}

} // namespace

GraphLayout layOut(const Graph &graph)
{
    // Declared before the graph, so the lock is released only after the graph is closed, also when
    // an exception leaves.
    const std::lock_guard<std::mutex> lock(g_graphviz);
    GVC_t *gvc = context();
    std::unique_ptr<Agraph_t, GraphCloser> g(agopen(arg("g"), Agdirected, nullptr));
    agattr(g.get(), AGNODE, arg("shape"), arg("circle"));
    agattr(g.get(), AGNODE, arg("fontsize"), arg("11"));
    agattr(g.get(), AGNODE, arg("width"), arg("0.35"));
    agattr(g.get(), AGNODE, arg("fixedsize"), arg("false"));
    agattr(g.get(), AGEDGE, arg("fontsize"), arg("10"));
    agattr(g.get(), AGEDGE, arg("arrowsize"), arg("0.7"));
    // Edge labels need a declared default before agxset can set one.
    Agsym_t *label = agattr(g.get(), AGEDGE, arg("label"), arg(""));

    std::vector<Agnode_t *> nodes;
    nodes.reserve(std::size_t(std::max(graph.points, 0)));
    for (std::int32_t i = 1; i <= graph.points; ++i)
        nodes.push_back(agnode(g.get(), arg(std::to_string(i)), 1));
    std::vector<Agedge_t *> edges;
    edges.reserve(graph.edges.size());
    for (const Edge &edge : graph.edges) {
        // Without a name every call makes a new edge, so repeated edges
        // are all drawn.
        Agedge_t *e = agedge(g.get(), nodes[std::size_t(edge.from - 1)], nodes[std::size_t(edge.to - 1)], nullptr, 1);
        if (graph.hasLengths)
            agxset(e, label, arg(std::to_string(edge.length)));
        edges.push_back(e);
    }

    if (gvLayout(gvc, g.get(), "dot") != 0)
        throw std::runtime_error("Graphviz could not lay the graph out");
    const boxf box = GD_bb(g.get());
    GraphLayout layout;
    layout.width = box.UR.x - box.LL.x;
    layout.height = box.UR.y - box.LL.y;
    // Graphviz counts y upwards, the result downwards from the top-left corner: in a box from 0 to
    // 100, y 30 becomes 70.
    const auto place = [&box](pointf p) { return LayoutPoint{p.x - box.LL.x, box.UR.y - p.y}; };
    // Node sizes are in inches, positions in points: a width of 0.35 becomes 25.2.
    for (Agnode_t *n : nodes)
        layout.points.push_back({place(ND_coord(n)), ND_width(n) * 72, ND_height(n) * 72});
    for (Agedge_t *e : edges) {
        EdgePath path;
        if (const splines *spl = ED_spl(e); spl && spl->size > 0) {
            const bezier &b = spl->list[0];
            for (int k = 0; k < b.size; ++k)
                path.curve.push_back(place(b.list[k]));
            path.arrow = b.eflag != 0;
            path.arrowTip = place(b.ep);
        }
        if (const textlabel_t *text = ED_label(e))
            path.label = place(text->pos);
        layout.edges.push_back(std::move(path));
    }
    // Positions, splines and labels belong to the layout, so it is freed only once they are
    // copied.
    gvFreeLayout(gvc, g.get());
    return layout;
}

} // namespace grafok
