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

std::string encodeRequest(const LayoutRequest &request);
std::optional<LayoutRequest> decodeRequest(std::string_view bytes);
std::string encodeLayout(const GraphLayout &layout);
std::optional<GraphLayout> decodeLayout(std::string_view bytes);

} // namespace grafok
