#pragma once

#include <string>
#include <string_view>

namespace grafok::check {

// A read of `bytes` by the reader of the format named by `extension`
// (graphml, gexf, gml, net, dot, csv): it must end in a graph whose edges
// join its own points, or in a FormatError, never another exception; a
// graph read must come back the same through that format's writer and
// reader (a CSV edge list back to the points its edges use); and the read
// after it, of a small graph, reads it as written.
std::string graphFormat(const std::string &extension, std::string_view bytes);

} // namespace grafok::check
