#pragma once

#include "Algorithms.h"
#include "GraphLayout.h"

#include <cstddef>
#include <cstdint>
#include <string>

// A one-page handout of a graph for the seminar: its drawing (TikZ) and
// the same graph as an adjacency matrix, an adjacency list and an edge
// list side by side, each headed with its name ("Csúcsmátrix",
// "Csúcslista", "Éllista"), and on request an algorithm's result table.
// A landscape A4 page; compiles with pdflatex from TikZ and geometry.
namespace grafok::present {

// What one page holds with every number still readable: the matrix's
// 24 columns, the edge list's 72 rows in two columns.
constexpr std::int32_t kMaxHandoutPoints = 24;
constexpr std::size_t kMaxHandoutEdges = 72;

struct HandoutOptions
{
    // Where the points stand: the drawing window's layout; laid out as the
    // TikZ file lays it out when null.
    const GraphLayout *layout = nullptr;
    // A run whose result table goes under the drawing; none when null.
    const algo::Run *run = nullptr;
    // The page's title: the file's name.
    std::string caption;
};

// Why the graph does not fit a handout (too many points or edges, two
// edges between the same points, which a matrix cannot hold), in
// Hungarian, or "".
std::string handoutRefusal(const Graph &graph);

// The whole document; throws GrafokError with handoutRefusal's message.
std::string handout(const Graph &graph, const HandoutOptions &options = {});

// The document written to `path` whole or not at all.
void writeHandout(const std::string &path, const Graph &graph, const HandoutOptions &options = {});

} // namespace grafok::present
