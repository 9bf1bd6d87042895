#pragma once

#include "Algorithms.h"
#include "GraphLayout.h"

#include <cstddef>
#include <string>

// A recorded run as a Beamer document for the lecture: a title frame, a
// frame per step (or per round), a result frame.  Each step's frame holds
// the drawing coloured as the drawing window colours that step, the
// pseudo-code with the step's line marked, the state table, the queue and
// the step's sentence.  Compiles with pdflatex from Beamer and TikZ alone.
namespace grafok::present {

// pdflatex ships each frame out before the next, so its memory does not
// grow with the frames (about 40 MB for any count); its time does: about
// 4 ms a frame for each point and edge drawn.  These bounds keep a
// document within a minute or two of compiling, and of paging through.
constexpr std::size_t kMaxSlideFrames = 1000;
constexpr std::int64_t kMaxDrawnItemFrames = 30'000;
// The state table is set when it fits the frame beside the pseudo-code.
constexpr std::int32_t kMaxTableRows = 12;
// Floyd–Warshall's distance matrix likewise.
constexpr std::int32_t kMaxMatrixPoints = 8;

struct SlideOptions
{
    // Where the points stand: the drawing window's layout; laid out as the
    // TikZ file lays it out when null.
    const GraphLayout *layout = nullptr;
    // A frame per round for Bellman–Ford (a pass over the edges) and
    // Floyd–Warshall (a new intermediate point); other runs have no rounds.
    bool perRound = false;
    // The title frame's line under the algorithm's name: the file's name.
    std::string caption;
};

// Whether the algorithm's steps group into rounds.
bool hasRounds(algo::Algorithm algorithm);

// The run's result as a LaTeX tabular: a row a point (its value, its
// predecessor), or Floyd–Warshall's distance matrix; a line saying it does
// not fit for more than `maxPoints` points.
std::string resultTable(const Graph &graph, const algo::Run &run, std::int32_t maxPoints);

// The frames the run's steps take (without the title and result frames).
std::size_t slideFrameCount(const algo::Run &run, bool perRound);

// Why the run cannot be made into slides (not recorded, too many frames,
// a graph too big for a picture), in Hungarian, or "".
std::string slidesRefusal(const Graph &graph, const algo::Run &run, bool perRound);

// The whole document; throws GrafokError with slidesRefusal's message.
std::string beamerSlides(const Graph &graph, const algo::Run &run, const SlideOptions &options = {});

// The document written to `path` whole or not at all.
void writeBeamerSlides(const std::string &path, const Graph &graph, const algo::Run &run,
                       const SlideOptions &options = {});

} // namespace grafok::present
