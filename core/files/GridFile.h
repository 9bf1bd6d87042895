#pragma once

#include "CellStore.h"
#include "ColumnSpan.h"
#include "FileFormat.h"
#include "IntFile.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace grafok {

// Reads the first line's counts and ends that line.
std::vector<std::int32_t> readCounts(IntReader &reader, const FileFormat &format);

// Where the text of the block's cell (col, row) begins in the file, read
// as a load reads it (a row may run on over lines; the rest of its last
// line is skipped).  A cell past the file's end is placed at its end.
FilePlace cellPlace(IntReader &reader, const FileFormat &format, std::int32_t col, std::int32_t row);

// Told now and then how many cells a long read or write has done.
using Progress = std::function<void(std::int64_t cellsDone)>;

// Reads the block's values row by row into `cells`, ending the line after
// each row, and notes them in `span` when one is given.  A failure leaves
// the cells read so far in place.
void readCells(IntReader &reader, CellStore &cells, CellBlock block, bool wholeRows,
               const Progress &progress = {}, ColumnSpan *span = nullptr);

// Throws the CellError of the first cell, in writing order, that lies
// outside the grid or whose text is not an integer by the number rule.
void checkCells(const CellStore &cells, CellBlock block);

// Writes the counts line and the block, each cell as a blank and its text.
void writeGrid(IntWriter &writer, const std::vector<std::int32_t> &counts, const CellStore &cells,
               CellBlock block, const Progress &progress = {});

} // namespace grafok
