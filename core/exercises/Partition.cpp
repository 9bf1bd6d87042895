/*
 * Compares two labellings of the same points as partitions, and tells whether a set of edges hangs
 * together from one point. The comparison is a single pass over two maps filled on the way; the
 * reachability test grows a set of points until nothing changes. The two functions share no state.
 */
#include "Partition.h"

#include "AnswerMistakes.h"

#include <map>

namespace grafok::exercises {

std::vector<PartMistake> partitionMistakes(const std::vector<std::int32_t> &key, const std::vector<std::int32_t> &typed)
{
    std::vector<PartMistake> mistakes;
    // The first point of each key piece, and the key piece each typed label
    // was first given to.
    std::map<std::int32_t, std::int32_t> firstOfPiece;
    // Key {1, 1, 2} typed as {5, 6, 5}: point 2 lacks point 1's label, a split; point 3 takes
    // label 5, which piece 1 already owns, a merge.
    std::map<std::int32_t, std::int32_t> pieceOfLabel;
    for (std::size_t at = 0; at < key.size(); ++at) {
        const std::int32_t point = std::int32_t(at + 1);
        const std::int32_t label = at < typed.size() ? typed[at] : -1;
        const auto [first, isNew] = firstOfPiece.emplace(key[at], point);
        const auto [owner, labelNew] = pieceOfLabel.emplace(label, key[at]);
        const std::int32_t firstLabel = typed.size() > std::size_t(first->second - 1) ? typed[std::size_t(first->second - 1)] : -1;
        if (!isNew && label != firstLabel)
            mistakes.push_back({MistakeKind::ComponentSplit, point,
                                "egy komponensben van " + theNumber(first->second) + ". ponttal"});
        else if (!labelNew && owner->second != key[at])
            mistakes.push_back({MistakeKind::ComponentMerged, point,
                                "nincs egy komponensben " + theNumber(firstOfPiece[owner->second]) + ". ponttal"});
    }
    return mistakes;
}

bool edgesReachedFrom(const std::vector<std::pair<std::int32_t, std::int32_t>> &edges, std::int32_t start,
                      std::int32_t points)
{
    std::vector<bool> reached(std::size_t(points) + 1, false);
    reached[std::size_t(start)] = true;
    // An edge may come before the one that reaches it, so passes repeat until one adds nothing.
    for (bool grew = true; grew;) {
        grew = false;
        for (const auto &[from, to] : edges)
            if (reached[std::size_t(from)] != reached[std::size_t(to)]) {
                reached[std::size_t(from)] = reached[std::size_t(to)] = true;
                grew = true;
            }
    }
    // Both ends of an edge now agree, so testing one is enough; no edges gives true.
    for (const auto &edge : edges)
        if (!reached[std::size_t(edge.first)])
            return false;
    return true;
}

} // namespace grafok::exercises
