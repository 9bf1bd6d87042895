/*
 * Builds Hungarian phrases for points and numbers, article or suffix included, falling back on the
 * number where a point has no name.
 */
#include "HungarianWords.h"

#include "PointNames.h"

namespace grafok::algo {

std::string thePoint(std::int64_t point, bool capitalized)
{
    const std::string text = (takesAz(point) ? "az " : "a ") + std::to_string(point) + ". pont";
    // Capitalized last, on the whole phrase, since the article comes first.
    return capitalized ? capital(text) : text;
}

std::string thePoint(const Graph &graph, std::int64_t point, bool capitalized)
{
    // Names count from 0, points from 1: with two names, point 2 reads names[1] and point 3 goes
    // by number. Zero needs the first test, as it would pass the second.
    if (point < 1 || std::size_t(point) > graph.names.size())
        return thePoint(point, capitalized);
    const std::string text = theName(graph.names[std::size_t(point - 1)]) + " pont";
    return capitalized ? capital(text) : text;
}

std::string theFirstName(const Graph &graph, std::int64_t point)
{
    // Here the number stands bare, without the ordinal's dot or "pont".
    if (point < 1 || std::size_t(point) > graph.names.size())
        return (takesAz(point) ? "az " : "a ") + std::to_string(point);
    return theName(graph.names[std::size_t(point - 1)]);
}

std::string onto(std::int64_t value)
{
    return withSuffix(std::to_string(value), Suffix::Onto);
}

std::string from(std::int64_t value)
{
    return withSuffix(std::to_string(value), Suffix::OffOf);
}

} // namespace grafok::algo
