#pragma once

#include <cstdint>
#include <vector>

namespace grafok {

// The block of data cells a file holds: `rows` lines of `cols` values,
// starting at cell (1, 1).  A count of zero or less means no cells.
struct CellBlock
{
    std::int32_t cols = 0;
    std::int32_t rows = 0;

    std::int64_t cellCount() const
    {
        return rows > 0 && cols > 0 ? std::int64_t(rows) * cols : 0;
    }
};

// The shape of one of the three file kinds: how many counts its first line
// holds and which block of cells those counts name.
struct FileFormat
{
    enum class Kind { Matrix, List, Edges };
    Kind kind;

    int countsOnFirstLine() const { return kind == Kind::List ? 2 : 1; }
    CellBlock blockFor(const std::vector<std::int32_t> &counts) const;
    // An edge's cells are set only once all of its values were read.
    bool setsWholeRows() const { return kind == Kind::Edges; }
};

} // namespace grafok
