#pragma once

#include "AnswerCheck.h"
#include "Algorithms.h"
#include "HandRun.h"

#include <string>
#include <string_view>
#include <vector>

// The whole result of an algorithm run by hand, in the table `grafok --run`
// writes as CSV, checked against the graph: every right answer is accepted,
// not only the program's own (any shortest-path tree, any depth-first
// search, any topological order, any numbering of the components, any
// spanning tree of the least weight, in any order of its edges, any proper
// colouring with no more colours than the program's, the bridges and cut
// points in any order).
namespace grafok::exercises {

// The algorithms whose result can be checked so.
bool resultCheckable(algo::Algorithm algorithm);

// The heading row of the result's table, as the CSV has it.
std::vector<std::string> resultHeadings(algo::Algorithm algorithm, std::int32_t points);
// How many rows the result has: a point's, an order's place's or a tree
// edge's.
std::size_t resultRows(const Graph &graph, algo::Algorithm algorithm);

// The result's table to fill, without its heading: its rows numbered where
// they stand for points or places, the maximum flow's edges written but
// for their flow and cut.
TextTable blankResult(const Graph &graph, algo::Algorithm algorithm);

// Checks `table` (its heading row first) against the run of `algorithm`
// from the point 1 on `graph`; a mistake's cell is (column, row) with the
// rows after the heading from 1.
CheckResult checkResult(const Graph &graph, algo::Algorithm algorithm, const TextTable &table);

// The rows and fields of a CSV text: quoted fields, "" for a quote, line
// ends LF or CRLF, a byte order mark left out; a last empty line left out.
TextTable readCsv(std::string_view text);

// The algorithm of a result table's heading row, when it names one
// without doubt ("pont,távolság,előző" is three: nothing); "pont,szín" is
// read as the greedy colouring, "fajta,tól,ig" as the bridges.
std::optional<algo::Algorithm> algorithmOfHeadings(const std::vector<std::string> &headings);
// The same for a whole table: "fajta,tól,ig" with a row "pár" or "lefogó
// pont" is the matching's.
std::optional<algo::Algorithm> algorithmOfTable(const TextTable &table);

} // namespace grafok::exercises
