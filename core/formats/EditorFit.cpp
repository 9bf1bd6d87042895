/*
 * Checks whether a grid's counts fit the editor, and finds where a cell or a bad value stands in a
 * grid file's text. editorGridOf converts a graph, rewords a failed conversion around the edge
 * concerned, and then has editorRefusal check the counts of the finished grid. The two place
 * lookups share one tokenizer, walkValues, which hands values to a visitor until it returns false,
 * so both split the text and count lines and columns alike.
 */
#include "EditorFit.h"

#include "GrafokError.h"
#include "GridLoad.h"
#include "NumberRule.h"

#include <algorithm>

namespace grafok::formats {

namespace {

const char *kindName(FileFormat::Kind kind)
{
    switch (kind) {
    case FileFormat::Kind::Matrix:
        return "csúcsmátrix";
    case FileFormat::Kind::List:
        return "csúcslista";
    case FileFormat::Kind::Edges:
        break;
    }
    return "éllista";
}

const char *countName(FileFormat::Kind kind, std::size_t index)
{
    if (kind == FileFormat::Kind::Edges)
        return "élek száma";
    return index == 0 ? "pontok száma" : "helyek száma";
}

} // namespace

std::string editorRefusal(const GridData &grid)
{
    const FileFormat format{grid.kind};
    for (std::size_t i = 0; i < grid.counts.size(); ++i) {
        // The range of one count is worked out with the whole list of counts at hand; the first
        // count outside its range ends the check and is the one reported.
        const CountRange range = countRange(format, i, grid.counts);
        if (!range.contains(grid.counts[i]))
            return std::string("A(z) ") + kindName(grid.kind) + " " + countName(grid.kind, i) + " "
                + std::to_string(range.lowest) + " és " + std::to_string(range.largest)
                + " között lehet; ennek a gráfnak " + std::to_string(grid.counts[i]) + " kellene.";
    }
    return {};
}

GridData editorGridOf(const Graph &graph, FileFormat::Kind kind)
{
    GridData grid;
    try {
        grid = gridOf(graph, kind);
    } catch (const GraphError &error) {
        // The cell named is the edge's row of an edge list, which the user
        // never saw: name the edge.
        std::string problem = error.what();
        // Drops the cell's prefix up to the first "): ", whose length is the 3 added below; a
        // message without that mark is kept whole.
        const auto colon = problem.find("): ");
        if (colon != std::string::npos)
            problem = problem.substr(colon + 3);
        // Rows count from 1, so row 3 means edges[2]. Testing row >= 1 first keeps a negative row
        // out of the unsigned cast; a row outside the list leaves the message without an edge.
        const Edge *edge = error.row >= 1 && std::size_t(error.row) <= graph.edges.size()
            ? &graph.edges[std::size_t(error.row - 1)]
            : nullptr;
        throw GrafokError(edge ? "A(z) " + std::to_string(error.row) + ". él (" + std::to_string(edge->from) + " → "
                                     + std::to_string(edge->to) + "): " + problem
                               : problem);
    }
    if (const std::string refusal = editorRefusal(grid); !refusal.empty())
        throw GrafokError(refusal);
    return grid;
}

namespace {

// Walks a grid file's values as the load reads them: the counts on the
// first line, then each row's values, which may run on over lines, the
// rest of the row's last line skipped.  `visit(text, place, col, row)`
// (row 0 for the counts) returns false to stop.
template<typename Visit>
void walkValues(std::string_view text, FileFormat::Kind kind, Visit visit)
{
    // The load's separators: blanks and control characters; Ctrl-Z ends
    // the file.
    const auto separator = [](char c) { return static_cast<unsigned char>(c) <= ' ' || c == 0x7f; };
    const std::size_t stop = text.find('\x1a');
    if (stop != std::string_view::npos)
        text = text.substr(0, stop);
    std::size_t p = 0;
    CellPlace place;
    // Each move of p goes through here, which keeps place in line with it; the caller must have
    // checked that p is still inside the text.
    const auto step = [&] {
        if (text[p] == '\n') {
            ++place.line;
            place.column = 1;
        } else {
            ++place.column;
        }
        ++p;
    };
    const auto endLine = [&] {
        while (p < text.size() && text[p] != '\n')
            step();
        if (p < text.size())
            step();
    };
    const auto nextValue = [&] {
        while (p < text.size() && separator(text[p]))
            step();
        return p < text.size();
    };
    // A token of 300 characters is returned as its first 255, but p passes all 300, so the tail is
    // not taken for another value.
    const auto takeValue = [&] {
        const std::size_t start = p;
        while (p < text.size() && !separator(text[p]))
            step();
        // The load cuts a token at 255 characters.
        return text.substr(start, std::min<std::size_t>(p - start, 255));
    };
    const FileFormat format{kind};
    std::vector<std::int32_t> counts;
    for (int i = 0; i < format.countsOnFirstLine() && nextValue(); ++i) {
        const CellPlace at = place;
        const std::string_view value = takeValue();
        if (!visit(value, at, i + 1, 0))
            return;
        // A count that is no integer stands as 0, so the counts after it keep their index for
        // blockFor.
        counts.push_back(parseInteger(value).value_or(0));
    }
    counts.resize(std::size_t(format.countsOnFirstLine()), 0);
    endLine();
    const CellBlock block = format.blockFor(counts);
    for (std::int32_t row = 1; row <= block.rows; ++row) {
        for (std::int32_t col = 1; col <= block.cols; ++col) {
            // When the file ends inside the block, one visit with empty text gives the end place
            // and the walk stops.
            if (!nextValue()) {
                visit(std::string_view(), place, col, row);
                return;
            }
            const CellPlace at = place;
            if (!visit(takeValue(), at, col, row))
                return;
        }
        endLine();
    }
}

} // namespace

CellPlace cellPlace(std::string_view text, FileFormat::Kind kind, int col, int row)
{
    CellPlace found;
    walkValues(text, kind, [&](std::string_view, CellPlace place, int c, int r) {
        found = place;
        return !(c == col && r == row);
    });
    return found;
}

std::optional<CellPlace> invalidValuePlace(std::string_view text, FileFormat::Kind kind)
{
    std::optional<CellPlace> found;
    walkValues(text, kind, [&](std::string_view value, CellPlace place, int, int) {
        // Empty text comes from the end of the file, so it is not reported as a bad value.
        if (!value.empty() && !parseInteger(value))
            found = place;
        return !found;
    });
    return found;
}

} // namespace grafok::formats
