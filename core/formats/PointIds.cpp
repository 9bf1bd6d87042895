/*
 * Gathers points and edges under the names a file uses, then turns them into a graph whose points
 * are numbered from 1. While reading, point() gives each new name an index from 0, and edges,
 * labels and places refer to points by that index. Lookup goes through one of two tables: plain
 * numbers mostly sit in an array, other names in a hash. graph() comes last, since it decides
 * whether the names can serve as the numbers and moves the names out when they cannot. The two
 * parsing functions share no state with the class.
 */
#include "PointIds.h"

#include "GraphFormat.h"
#include "HungarianNumbers.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace grafok::formats {

namespace {

// A name that is a plain positive decimal number, as 1 .. n names are, or
// 0; a number beyond kMaxPoints reads as kMaxPoints + 1, however long.
std::int64_t plainNumber(std::string_view name)
{
    // A leading zero makes a name not plain, so "7" and "07" stay two different points instead of
    // meeting at number 7.
    if (name.empty() || name[0] == '0')
        return 0;
    std::int64_t value = 0;
    for (const char c : name) {
        if (c < '0' || c > '9')
            return 0;
        // Capping at every digit keeps the product from overflowing, and the loop still runs to
        // the end, so a letter after many digits still gives 0.
        value = std::min<std::int64_t>(value * 10 + (c - '0'), kMaxPoints + 1LL);
    }
    return value;
}

} // namespace

std::size_t PointIds::point(std::string_view name, TextPlace place)
{
    if (name.size() > kMaxIdBytes)
        throw FormatError(place.line, place.column,
                          "túl hosszú azonosító (" + std::to_string(name.size()) + " bájt, legfeljebb "
                              + groupedNumber(kMaxIdBytes) + " lehet)");
    const std::int64_t number = plainNumber(name);
    if (const std::ptrdiff_t known = find(name, number); known >= 0)
        return std::size_t(known);
    // Tested after the lookup, so a file that already holds the full number of points can go on
    // naming them.
    if (m_names.size() >= std::size_t(kMaxPoints))
        throw FormatError(place.line, place.column,
                          "túl sok pont: legfeljebb " + groupedNumber(kMaxPoints) + " olvasható");
    // An empty stored name means none was met yet. The text is kept because the number itself is
    // capped and could not be shown in a message.
    if (m_beyond.name.empty() && number > kMaxPoints)
        m_beyond = {std::string(name), place};
    if (number > m_largestNumber) {
        m_largestNumber = number;
        m_largest = place;
    }
    m_names.emplace_back(name);
    // The table by number grows with the names, so that a few names of
    // large numbers cost no more than the hash would.
    const std::size_t bound = std::min<std::size_t>(2 * m_names.size() + 4096, std::size_t(kMaxPoints) + 1);
    // With the first name the bound is 2 * 1 + 4096 = 4098 (if kMaxPoints allows), so 4097 gets a
    // slot and 5000 goes to the hash. Doubling the size keeps rising ids from resizing the table
    // each time.
    if (number > 0 && std::size_t(number) >= m_byNumber.size() && std::size_t(number) < bound)
        m_byNumber.resize(std::min(std::max(std::size_t(number) + 1, 2 * m_byNumber.size()), bound), 0);
    if (number > 0 && std::size_t(number) < m_byNumber.size())
        m_byNumber[std::size_t(number)] = std::uint32_t(m_names.size());
    else
        m_index.emplace(m_names.back(), m_names.size() - 1);
    return m_names.size() - 1;
}

std::ptrdiff_t PointIds::find(std::string_view name) const
{
    return find(name, plainNumber(name));
}

std::ptrdiff_t PointIds::find(std::string_view name, std::int64_t number) const
{
    // A zero slot does not prove the name is new: 5000 may have gone to the hash while the table
    // was small, and the table may have grown past it since. The search then goes on in the hash.
    if (number > 0 && std::size_t(number) < m_byNumber.size() && m_byNumber[std::size_t(number)] != 0)
        return std::ptrdiff_t(m_byNumber[std::size_t(number)]) - 1;
    // Spares building a string for the lookup when every name so far has a slot in the array.
    if (m_index.empty())
        return -1;
    const auto found = m_index.find(std::string(name));
    return found == m_index.end() ? -1 : std::ptrdiff_t(found->second);
}

void PointIds::edge(std::size_t from, std::size_t to, std::int32_t length, TextPlace place, bool bothWays)
{
    if (std::int64_t(m_edges.size()) + (bothWays ? 2 : 1) > kMaxEdges)
        throw FormatError(place.line, place.column,
                          "túl sok él: legfeljebb " + groupedNumber(kMaxEdges) + " olvasható");
    m_edges.push_back({std::uint32_t(from), std::uint32_t(to), length});
    // A loop is stored once, since its reverse would be the same edge again.
    if (bothWays && from != to)
        m_edges.push_back({std::uint32_t(to), std::uint32_t(from), length});
    ++(bothWays ? m_undirectedEdges : m_directedEdges);
}

void PointIds::place(std::size_t index, Graph::Place at)
{
    // Refusing values that are not finite keeps NaN free to mark a point without a place.
    if (index >= m_names.size() || !std::isfinite(at.x) || !std::isfinite(at.y))
        return;
    if (m_places.size() < m_names.size())
        m_places.resize(m_names.size(), {std::nan(""), std::nan("")});
    // Counts a point only when it gets its first place; a second one replaces the first without
    // raising the count, which graph() compares with the number of points.
    m_placed += std::isnan(m_places[index].x);
    m_places[index] = at;
}

bool parsePlace(std::string_view text, double &value)
{
    const char *begin = text.data();
    const char *end = begin + text.size();
    // from_chars takes neither leading blanks nor a plus sign, so they are skipped here.
    while (begin < end && (*begin == ' ' || *begin == '\t' || *begin == '+'))
        ++begin;
    while (end > begin && (end[-1] == ' ' || end[-1] == '\t' || end[-1] == '\r' || end[-1] == '\n'))
        --end;
    const auto result = std::from_chars(begin, end, value);
    // The whole text must be used up, so "12pt" fails. from_chars also accepts "inf" and "nan",
    // which the last test turns away.
    return result.ec == std::errc() && result.ptr == end && std::isfinite(value);
}

void PointIds::label(std::size_t index, std::string text)
{
    if (text.empty() || index >= m_names.size())
        return;
    if (m_labels.size() < m_names.size())
        m_labels.resize(m_names.size());
    m_labels[index] = std::move(text);
}

const std::string &PointIds::nameOf(std::size_t index) const
{
    return index < m_labels.size() && !m_labels[index].empty() ? m_labels[index] : m_names[index];
}

// Fills `number` by index, so the caller must size it to the names first. On false it may be
// partly filled, and graph() then overwrites it.
bool PointIds::plainNames(bool pointsListed, std::vector<std::int32_t> &number, std::int64_t &largest) const
{
    // Ids are distinct; labels need not be.
    std::vector<bool> seen(m_labels.empty() ? 0 : m_names.size() + 1, false);
    for (std::size_t i = 0; i < m_names.size(); ++i) {
        const std::int64_t value = plainNumber(nameOf(i));
        if (value <= 0)
            return false;
        if (!seen.empty()) {
            // With labels, n points must carry exactly 1 .. n, whether or not the file lists its
            // points: labels 1, 2, 2 fail on the repeat, and 1, 2, 4 fail because 4 is beyond the
            // three points.
            if (std::size_t(value) >= seen.size() || seen[std::size_t(value)])
                return false;
            seen[std::size_t(value)] = true;
        }
        number[i] = std::int32_t(value);
        largest = std::max(largest, value);
    }
    // Distinct names, all in 1 .. n: exactly the integers 1 .. n.
    return !pointsListed || largest == std::int64_t(m_names.size());
}

Graph PointIds::graph(bool pointsListed)
{
    // The number each name stands for.
    const std::size_t count = m_names.size();
    std::vector<std::int32_t> number(count);
    std::int64_t largest = 0;
    const bool plain = plainNames(pointsListed, number, largest);
    // Numbers that are kept as they are, one of them beyond the points the
    // program takes: refused rather than renumbered.
    // Kept numbers name points that stand nowhere else in the file: no
    // more than its edges may name (see pointLimit).
    const auto edges = std::int64_t(m_edges.size());
    if (plain && !pointsListed && largest <= kMaxPoints && largest > pointLimit(edges))
        throw FormatError(m_largest.line, m_largest.column, beyondPointLimit(largest, edges));
    // Reached only when the file lists no points: for listed ones the largest number must equal
    // the count of names, which never passes kMaxPoints. The name shown is all digits, so cutting
    // it at 40 bytes splits no character.
    if (plain && largest > kMaxPoints) {
        const std::string shown = m_beyond.name.size() > 40 ? m_beyond.name.substr(0, 40) + "…" : m_beyond.name;
        throw FormatError(m_beyond.place.line, m_beyond.place.column,
                          shown + " túl nagy pontsorszám: a program legfeljebb " + groupedNumber(kMaxPoints)
                              + " pontot kezel");
    }
    Graph graph;
    graph.kind = FileFormat::Kind::Edges;
    if (plain) {
        graph.points = std::int32_t(largest);
    } else {
        // The numbers follow the order of first mention, and a label takes the place of the id.
        // The lookup tables are emptied below because their indices refer to names that have moved
        // away.
        for (std::size_t i = 0; i < m_names.size(); ++i) {
            number[i] = std::int32_t(i + 1);
            if (i < m_labels.size() && !m_labels[i].empty())
                m_names[i] = std::move(m_labels[i]);
        }
        graph.points = std::int32_t(m_names.size());
        graph.names = std::move(m_names);
        m_names.clear();
        m_index.clear();
        m_byNumber.clear();
    }
    graph.edges.reserve(m_edges.size());
    int row = 0;
    for (const PendingEdge &edge : m_edges) {
        ++row;
        graph.edges.push_back({number[edge.from], number[edge.to], edge.length, 1, row});
    }
    graph.edgeCount = std::int64_t(graph.edges.size());
    // One directed edge makes the whole graph directed. What the file declares counts only when it
    // has no edges.
    graph.undirected = m_directedEdges == 0 && (m_undirectedEdges > 0 || m_declaredUndirected);
    // The names may have moved into the graph by now: counted before.
    if (pointsListed && count != 0 && m_placed == count) {
        graph.places.resize(count);
        for (std::size_t i = 0; i < count; ++i)
            graph.places[std::size_t(number[i] - 1)] = m_places[i];
    }
    return graph;
}

std::int32_t parseLength(const std::string &text, TextPlace place, const std::string &what)
{
    const auto refuse = [&] {
        std::string shown = text.size() > 40 ? text.substr(0, 40) + "…" : text;
        return FormatError(place.line, place.column,
                           what + ": a hossz („" + shown + "”) nem 32 bites egész szám");
    };
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && (text[begin] == ' ' || text[begin] == '\t'))
        ++begin;
    while (end > begin && (text[end - 1] == ' ' || text[end - 1] == '\t' || text[end - 1] == '\r'))
        --end;
    std::size_t p = begin;
    bool negative = false;
    if (p < end && (text[p] == '+' || text[p] == '-'))
        negative = text[p++] == '-';
    const std::size_t digits = p;
    std::int64_t value = 0;
    while (p < end && text[p] >= '0' && text[p] <= '9') {
        value = value * 10 + (text[p++] - '0');
        // Stops long digit strings well before 64 bits overflow; the exact 32-bit range is tested
        // at the end, once the sign is known.
        if (value > 1LL << 32)
            throw refuse();
    }
    if (p == digits)
        throw refuse();
    // "3." and "3.00" read as 3. In "3.5" the scan stops at the 5, and the test for the end of the
    // text refuses it.
    if (p < end && text[p] == '.') {
        ++p;
        while (p < end && text[p] == '0')
            ++p;
    }
    if (p != end)
        throw refuse();
    // Negated while still 64 bits wide, so -2147483648 is accepted although 2147483648 is refused.
    if (negative)
        value = -value;
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
        throw refuse();
    return std::int32_t(value);
}

} // namespace grafok::formats
