#pragma once

#include "GraphLayout.h"

#include <string>

namespace grafok {

// Graphviz runs in a process of its own, the program started with
// kLayoutChildOption: a fault inside it ends that process, never the one
// holding the user's grids and files.

// The program started as the layout's child: this one (/proc/self/exe)
// unless set; the tests set the program's binary, theirs cannot be one.
void setLayoutProgram(const std::string &path);
const std::string &layoutProgram();

// Lays the request out in a child process and waits for it.  Throws
// std::runtime_error with the Hungarian reason when the child fails, dies
// or answers with a broken message.
GraphLayout layOutApart(const LayoutRequest &request);

} // namespace grafok
