#pragma once

#include <optional>

// The drawing's layout process: the program started with the hidden option
// kLayoutChildOption reads one layout request on its standard input and
// writes the layout on its standard output.  It runs nothing else, and it
// ends with the program that started it.  nullopt: not started as a child.
std::optional<int> runLayoutChild(int argc, char *argv[]);
