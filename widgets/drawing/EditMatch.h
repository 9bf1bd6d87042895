#pragma once

#include "Graph.h"
#include "GraphLayout.h"

#include <cstdint>
#include <optional>
#include <vector>

// What the picture of a graph keeps after an edit made in the drawing, so
// that only what changed is drawn again.  An edit of one kind is known:
// points added at the end and edges added among the others (or lengths
// changed); edges removed, the others kept in order; a point removed, the
// later points numbered one lower, its edges gone with it.  Every kept
// point must stand where it stood.
struct EditMatch
{
    // By new point - 1 and by new edge: the index it had in the drawing
    // shown, or -1 for one that is new.
    std::vector<std::int64_t> pointWas;
    std::vector<std::int64_t> edgeWas;
};

// The match of `graph` with its points at `centres` (by point - 1) and its
// edges drawn without direction where `undirected` says so, against the
// drawing `shown` laid out as `layout`; nothing for any other edit.
std::optional<EditMatch> matchEdit(const grafok::Graph &shown, const grafok::GraphLayout &layout,
                                   const std::vector<std::uint8_t> &shownUndirected, const grafok::Graph &graph,
                                   const std::vector<grafok::LayoutPoint> &centres,
                                   const std::vector<std::uint8_t> &undirected);
