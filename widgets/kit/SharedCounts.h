#pragma once

#include <cstdint>

// The graph's counts, shared by the editors: PontSzam by the adjacency
// matrix and adjacency list, MaxElSzam by the list alone, ElSzam by the edge
// list.  The main window sets them when it is created.
extern std::int32_t PontSzam;
extern std::int32_t MaxElSzam;
extern std::int32_t ElSzam;
