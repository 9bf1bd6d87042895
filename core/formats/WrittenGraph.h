#pragma once

#include "Graph.h"

#include <cstdint>
#include <string>
#include <vector>

// What a writer of another tool's format writes of a graph beyond its
// points: each edge once, an undirected graph's pair i -> j, j -> i of one
// length as one edge without direction, and the points' places.
namespace grafok::formats {

struct WrittenEdge
{
    std::int32_t from = 0;
    std::int32_t to = 0;
    std::int32_t length = 1;
};

struct WrittenEdges
{
    // The file's nature.  An undirected graph with an edge that has no
    // twin (the editor points it out) is written directed, every edge as
    // the grid holds it: read back as undirected it would gain edges, and
    // the other tools refuse a file of both kinds of edge.
    bool undirected = false;
    std::vector<WrittenEdge> edges; // a pair once, as its first edge read
};

WrittenEdges writtenEdges(const Graph &graph);

// One place per point is known.
bool hasPlaces(const Graph &graph);
// A coordinate as the other tools write it: "12.5", never the locale's
// comma, as short as it stays exact to a hundredth.
std::string placeNumber(double value);

} // namespace grafok::formats
