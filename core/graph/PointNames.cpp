/*
 * Turns point numbers into the names an editor shows, and typed text back into point numbers.
 * Points count from 1 while the name vectors count from 0, so lookups shift by one. nameOf picks a
 * point's name by style, and namesFor calls it for a whole graph; pointName instead reads the
 * names a graph already carries. A point without a name goes by its decimal number.
 */
#include "PointNames.h"

#include "NumberRule.h"

#include <algorithm>
#include <limits>

namespace grafok {

std::string letterName(std::int32_t point)
{
    // Base 26 without a zero: Z is followed by AA.
    std::string name;
    // Taking 1 off before each division makes the digits run from 1 to 26: 28 gives 'B' from 27 %
    // 26 = 1 and leaves 27 / 26 = 1, which gives 'A', so "AB". Zero and negative points give an
    // empty name.
    for (std::int64_t rest = point; rest > 0; rest = (rest - 1) / 26)
        name.insert(name.begin(), char('A' + (rest - 1) % 26));
    return name;
}

const std::vector<std::string> &PointNaming::files() const
{
    static const std::vector<std::string> none;
    return fileNames ? *fileNames : none;
}

std::vector<std::string> PointNaming::namesFor(std::int32_t points) const
{
    std::vector<std::string> names;
    if (style == NameStyle::Numbers || (style == NameStyle::FileNames && files().empty()))
        return names;
    // A negative count would turn into a huge size without the max.
    names.reserve(std::size_t(std::max(points, 0)));
    for (std::int32_t i = 1; i <= points; ++i)
        names.push_back(nameOf(i));
    return names;
}

std::string PointNaming::nameOf(std::int32_t point) const
{
    if (style == NameStyle::Letters && point >= 1)
        return letterName(point);
    if (style == NameStyle::FileNames && point >= 1 && std::size_t(point) <= files().size())
        return files()[std::size_t(point - 1)];
    return std::to_string(point);
}

std::optional<std::int32_t> PointNaming::pointNamed(const std::string &text, std::int32_t points) const
{
    std::optional<std::int32_t> named;
    // Six letters reach past the largest point number; more cannot name one.
    if (style == NameStyle::Letters && !text.empty() && text.size() <= 6 && startsAName(text)) {
        std::int64_t point = 0;
        for (const char c : text)
            point = point * 26 + (c - 'A' + 1);
        if (point <= std::numeric_limits<std::int32_t>::max())
            named = std::int32_t(point);
    } else if (style == NameStyle::FileNames) {
        const auto found = std::find(files().begin(), files().end(), text);
        if (found != files().end())
            named = std::int32_t(found - files().begin() + 1);
    }
    // Tried only when no name matched, so a name wins over a number: if the file's first point is
    // called "3", the text "3" means point 1. A name whose point is past `points` gives nothing
    // and is not tried again as a number.
    if (!named)
        named = parseInteger(text);
    if (named && *named >= 1 && *named <= points)
        return named;
    return std::nullopt;
}

bool PointNaming::startsAName(const std::string &text) const
{
    // Empty text passes, as all_of holds on an empty range.
    if (style == NameStyle::Letters)
        return std::all_of(text.begin(), text.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
    if (style == NameStyle::FileNames)
        return std::any_of(files().begin(), files().end(),
                           [&text](const std::string &name) { return name.compare(0, text.size(), text) == 0; });
    return false;
}

std::string pointName(const Graph &graph, std::int32_t point)
{
    if (point >= 1 && std::size_t(point) <= graph.names.size())
        return graph.names[std::size_t(point - 1)];
    return std::to_string(point);
}

std::string numberingNote(const std::vector<std::string> &names, std::size_t shown)
{
    std::string note;
    for (std::size_t i = 0; i < names.size() && i < shown; ++i)
        note += (i ? ", „" : "„") + names[i] + "” → " + std::to_string(i + 1);
    if (names.size() > shown)
        note += ", …";
    return note;
}

} // namespace grafok
