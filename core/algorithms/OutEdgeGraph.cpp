#include "OutEdgeGraph.h"

#include <utility>
#include <vector>

namespace grafok::algo {

OutEdgeGraph outEdgeGraph(const Graph &graph)
{
    std::vector<std::pair<std::uint32_t, std::uint32_t>> ends;
    std::vector<EdgeIndex> indices;
    ends.reserve(graph.edges.size());
    indices.reserve(graph.edges.size());
    for (std::size_t index = 0; index < graph.edges.size(); ++index) {
        const Edge &edge = graph.edges[index];
        ends.emplace_back(std::uint32_t(edge.from), std::uint32_t(edge.to));
        indices.push_back({std::int32_t(index)});
    }
    // The library's counting sort by source is stable: within a point the
    // edges keep their order.
    return OutEdgeGraph(boost::edges_are_unsorted_multi_pass, ends.begin(), ends.end(), indices.begin(),
                        std::uint32_t(graph.points) + 1);
}

} // namespace grafok::algo
