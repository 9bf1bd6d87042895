#pragma once

#include "GraphLayout.h"

#include <optional>
#include <string>
#include <string_view>

namespace grafok {

// What the drawing and its layout process say to each other through a pipe
// each way: the parent writes one request and closes its end, the child
// answers with one layout and ends (or ends with a message on its error
// output).  Both sides are the same program, so numbers travel in the
// machine's own byte order; the reader still checks every count and size,
// as a child that crashed half-way leaves a cut answer.
// The hidden option that makes the program such a child.
constexpr char kLayoutChildOption[] = "--layout-child";
// The child's exit status when it failed and said why, in a line of its
// own on its error output; any other end is a crash (a sanitizer's report
// on the error output and its exit status 1 too).
constexpr int kLayoutChildRefused = 3;

// Why the child failed, in Hungarian: the last line it said when it ended
// with kLayoutChildRefused, else that it stopped unexpectedly.
std::string layoutChildFailure(bool exited, int status, std::string_view said);

std::string encodeRequest(const LayoutRequest &request);
std::optional<LayoutRequest> decodeRequest(std::string_view bytes);
std::string encodeLayout(const GraphLayout &layout);
std::optional<GraphLayout> decodeLayout(std::string_view bytes);

} // namespace grafok
