#pragma once

// What the fuzz targets check for each input, kept apart from libFuzzer so
// that the tests can replay the seed corpus and every past finding through
// exactly the same logic.  Each check returns "" when the input behaved, or
// a description of what went wrong.

#include "GridFile.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace grafok::check {

// `text` in double quotes, bytes outside printable ASCII as \xNN, cut
// after 300 bytes: for messages about any input.
std::string quoted(std::string_view text);

// "" when cell (col, row) of `cells` holds `want`, else what it holds
// instead.
std::string cellHolds(const CellStore &cells, int col, int row, const std::string &want);

// The number rule against a plain second reading of the same text, plus
// round trips through the decimal form and strtoll for plain decimals.
std::string numberRule(std::string_view text);

// The integer reader's block scan (IntReader::readValues) against a plain
// byte-by-byte reading: the first byte gives the values per row, the second
// how many values each run asks for, the rest is the file.  Same values,
// the same failure at the same value, 0 after the end.
std::string scan(std::string_view bytes);

// A load of `bytes` into each editor state the file kind can meet, through
// the editors' own load (GridLoad), compared with a byte-by-byte reading of the same
// file: the load must end in the grid that reading gives or in its error
// message, within the grid bound, with no other exception.
std::string load(FileFormat::Kind kind, std::string_view bytes);

// An editor's grid as the program starts: the matrix and list editors 5 x 5,
// the edge list 3 x 5, every cell empty.
void firstGrid(FileFormat::Kind kind, CellStore &cells);

// The editors' load (GridLoad) of a file into `cells`.  Returns the error
// message, "" when the file loaded; any other exception passes through.
// `badToken`, when given, gets where a token the number rule rejects stands.
std::string editorLoad(FileFormat::Kind kind, ByteSource &source, CellStore &cells,
                       const Progress &progress = {}, FilePlace *badToken = nullptr);

// A paste into a small grid: the first byte gives the grid's size, the
// second where the paste starts (also outside the grid), the rest is the
// clipboard's text.  The result is compared with a plain reading of the
// text; the grid's size must stay, and copying the grid and pasting the
// copy into a fresh grid must give the same cells back.
std::string paste(std::string_view bytes);

// A grid read as a graph and converted: the first byte gives the kind, the
// second the rows, a list's third its slots, then a byte for each cell (a
// small number, or a text or an extreme int).  The graph must be the one a
// plain reading by the README's rules gives, or its error must name the
// first bad cell, inside the grid; converted into each kind and read back,
// the points and edges must stay (lengths kept, or 1 where a list held
// them; an edge list keeps no points after the largest used), a refusal
// must name the edge's cell, and the way back into the grid's own kind must
// take what the conversion wrote.
std::string graph(std::string_view bytes);

} // namespace grafok::check
