#pragma once

#include "GrafokError.h"
#include "Graph.h"
#include "GraphLayout.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace grafok::formats {

// What a reader of another tool's file accepts at most: the file is outside
// input, and each bound ends the read with a clear message instead of
// memory or time running out.
// Values on one line of a line-based format (a Pajek *Arcslist line).
constexpr std::size_t kMaxLineValues = 100'000;
constexpr std::size_t kMaxIdBytes = 1024;
constexpr int kMaxNesting = 64;
// The largest edge list a grid holds.
constexpr std::int64_t kMaxEdges = 33'333'333;

// A file that does not hold a graph this program can read; what() names
// the line and column (from 1) of the bad text, in Hungarian.  A line of 0
// means the reader knows no place (a DOT file past a bound of its whole).
class FormatError : public GrafokError
{
public:
    FormatError(std::int64_t line, std::int64_t column, const std::string &problem);

    std::int64_t line;
    std::int64_t column;
    std::string problem;
};

// The graph's nature (Graph::undirected) and its points' places
// (Graph::places) go into every format that holds them.
struct WriteOptions
{
    // Where a TikZ picture puts the points; laid out afresh when null, at
    // the graph's places where it has them.
    const GraphLayout *layout = nullptr;
    // The engine of a picture laid out afresh; DOT names it for Graphviz.
    LayoutEngine engine = LayoutEngine::Automatic;
    // The tikzpicture alone, for pasting into a document.
    bool pictureOnly = false;
};

// One file format of other tools.  A read gives points 1 .. n and the
// edges in the file's order, each edge's (col, row) its place in an edge
// list; an undirected edge becomes two edges, one each way.
class GraphFormat
{
public:
    virtual ~GraphFormat() = default;

    virtual std::string name() const = 0;
    // Lower case, without the dot; the first is the one a dialog offers.
    virtual std::vector<std::string> extensions() const = 0;
    virtual bool reads() const { return true; }
    // Throws FormatError.
    virtual Graph read(std::string_view text) const = 0;
    virtual std::string write(const Graph &graph, const WriteOptions &options = {}) const = 0;
};

// Every format, in the order a dialog lists them.
const std::vector<const GraphFormat *> &graphFormats();

// The format named by a path's extension, or null.
const GraphFormat *formatOfPath(const std::string &path);

// The whole file through the format's reader, whatever its size: the
// readers bound what a file holds (ids, nesting, points, edges), and a file
// is as large as the graph it holds.  Throws GrafokError or FormatError.
Graph readFormatFile(const std::string &path, const GraphFormat &format);

// The file replaced at once, only after every byte was written.
void writeFormatFile(const std::string &path, const GraphFormat &format, const Graph &graph,
                     const WriteOptions &options = {});

} // namespace grafok::formats
