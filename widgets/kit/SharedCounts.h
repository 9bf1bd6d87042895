#pragma once

#include <cstdint>

// The graph's counts, shared by the editors: PontSzam by the adjacency
// matrix and adjacency list, MaxElSzam by the list alone, ElSzam by the edge
// list.  The application holds one set and hands it to the main window,
// which sets the counts when it is created, and to each editor.
struct SharedCounts
{
    std::int32_t PontSzam = 5;
    std::int32_t MaxElSzam = 5;
    std::int32_t ElSzam = 5;
};
