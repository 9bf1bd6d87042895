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
    GridData grid = gridOf(graph, kind);
    if (const std::string refusal = editorRefusal(grid); !refusal.empty())
        throw GrafokError(refusal);
    return grid;
}

CellPlace cellPlace(std::string_view text, FileFormat::Kind kind, int col, int row)
{
    // The load's separators: blanks and control characters.
    const auto separator = [](char c) { return static_cast<unsigned char>(c) <= ' ' || c == 0x7f; };
    std::size_t p = 0;
    CellPlace place;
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
    // Moves to the start of the next value and returns whether there is one.
    const auto nextValue = [&] {
        while (p < text.size() && separator(text[p]))
            step();
        return p < text.size();
    };
    const auto skipValue = [&] {
        const std::size_t start = p;
        while (p < text.size() && !separator(text[p]))
            step();
        return text.substr(start, p - start);
    };
    const FileFormat format{kind};
    std::vector<std::int32_t> counts;
    for (int i = 0; i < format.countsOnFirstLine() && nextValue(); ++i)
        counts.push_back(parseInteger(skipValue()).value_or(0));
    counts.resize(std::size_t(format.countsOnFirstLine()), 0);
    endLine();
    const std::int32_t cols = std::max(format.blockFor(counts).cols, 1);
    for (int r = 1; r < row && p < text.size(); ++r) {
        // The row's values, then the rest of its last line.
        for (int c = 0; c < cols && nextValue(); ++c)
            skipValue();
        endLine();
    }
    for (int c = 1; c < col && nextValue(); ++c)
        skipValue();
    nextValue();
    return place;
}

} // namespace grafok::formats
