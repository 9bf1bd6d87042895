#include "UndirectedView.h"

#include <map>
#include <tuple>

namespace grafok {

UndirectedView undirectedView(const Graph &graph)
{
    UndirectedView view;
    view.graph = graph;
    view.graph.edges.clear();
    view.graph.edges.reserve(graph.edges.size());
    view.undirected.reserve(graph.edges.size());
    // Edges still waiting for their opposite, by (from, to, length): where
    // they stand in the view, oldest first, so that repeated edges pair in
    // reading order.
    std::map<std::tuple<std::int32_t, std::int32_t, std::int32_t>, std::vector<std::size_t>> waiting;
    for (const Edge &edge : graph.edges) {
        if (edge.from != edge.to) {
            const auto opposite = waiting.find({edge.to, edge.from, edge.length});
            if (opposite != waiting.end() && !opposite->second.empty()) {
                view.undirected[opposite->second.front()] = 1;
                opposite->second.erase(opposite->second.begin());
                continue;
            }
            waiting[{edge.from, edge.to, edge.length}].push_back(view.graph.edges.size());
        }
        view.graph.edges.push_back(edge);
        view.undirected.push_back(0);
    }
    view.graph.edgeCount -= std::int64_t(graph.edges.size() - view.graph.edges.size());
    return view;
}

} // namespace grafok
