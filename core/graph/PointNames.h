#pragma once

#include "Graph.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace grafok {

// How an editor names its graph's points ("Pontnevek"): by their numbers,
// by letters, or by the names the last imported file gave them.  The
// grids and the program's own files always keep the numbers.
enum class NameStyle : std::uint8_t { Numbers, Letters, FileNames };

// "A" … "Z", "AA", "AB", … "ZZ", "AAA", …: point `point`'s letters.
std::string letterName(std::int32_t point);

// An editor's choice with the names of its last imported file.
struct PointNaming
{
    // Shared by every copy of a choice (a window's fields, a run's
    // thread, an editor's history): a file may name ten million points.
    using Names = std::shared_ptr<const std::vector<std::string>>;

    NameStyle style = NameStyle::Numbers;
    Names fileNames; // point i's at i - 1; null: none

    // The file's names, empty without any.
    const std::vector<std::string> &files() const;

    // The names of points 1 .. points, point i's at i - 1 (Graph::names);
    // empty for numbers.  A point beyond the file's names goes by its number.
    std::vector<std::string> namesFor(std::int32_t points) const;
    // Point `point`'s name, or its number.
    std::string nameOf(std::int32_t point) const;
    // The point a user means by `text` among 1 .. points: its name, or else
    // its number; nothing otherwise.
    std::optional<std::int32_t> pointNamed(const std::string &text, std::int32_t points) const;
    // Whether `text` is how some name begins, as a field is typed into.
    bool startsAName(const std::string &text) const;
};

// Point `point`'s name as shown: its name, or its number.
std::string pointName(const Graph &graph, std::int32_t point);

// How an import numbered points whose names are not 1 .. n, the first
// `shown` of them: "„Budapest” → 1, „Győr” → 2, …"; "" without names.
std::string numberingNote(const std::vector<std::string> &names, std::size_t shown = 5);

} // namespace grafok
