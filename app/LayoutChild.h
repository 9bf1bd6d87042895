#pragma once

#include <optional>

// Graphviz's process, for the drawing window, --draw and the TikZ picture:
// the program started with the hidden option kLayoutChildOption reads one
// layout request on its standard input and writes the layout on its
// standard output (or its reason on its error output, with the status
// kLayoutChildRefused).  It runs nothing else, and it ends with the
// program that started it.  nullopt: not started as a child.
std::optional<int> runLayoutChild(int argc, char *argv[]);
