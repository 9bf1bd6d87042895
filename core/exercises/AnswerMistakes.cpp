/*
 * Gathers a check's mistakes and marked cells into a CheckResult and words its Hungarian phrases.
 * The adding methods count a mistake first and then store it or only tally it, and finish() hands
 * everything over in order, so it comes last.
 */
#include "AnswerMistakes.h"

#include "HungarianNumbers.h"
#include "NumberRule.h"

#include <algorithm>

namespace grafok::exercises {

std::optional<std::int32_t> answerValue(const CellStore &cells, int col, int row)
{
    std::int32_t value = 0;
    if (cells.intValue(col, row, value))
        return value;
    const std::string_view text = cells.storedText(col, row);
    if (text.empty())
        return 0;
    return parseInteger(text);
}

// Both counters rise before the limit is tested, so total(), count() and onlyOf() include the
// unnamed mistakes too.
void MistakeList::keep(Mistake &&mistake)
{
    ++m_count;
    ++m_ofKind[int(mistake.kind)];
    if (m_result.mistakes.size() < kNamedMistakes)
        m_result.mistakes.push_back(std::move(mistake));
    else
        ++m_result.unnamed;
}

void MistakeList::addGrid(MistakeKind kind, const std::string &what)
{
    ++m_count;
    ++m_ofKind[int(kind)];
    m_result.mistakes.push_back({kind, 0, 0, what});
}

CheckResult MistakeList::finish(std::int64_t cells)
{
    CheckResult result = std::move(m_result);
    result.cells = cells;
    // Stable, so mistakes at one cell stay in the order they were added; row 0 puts those without
    // a cell first.
    std::stable_sort(result.mistakes.begin(), result.mistakes.end(),
        [](const Mistake &a, const Mistake &b) { return std::pair(a.row, a.col) < std::pair(b.row, b.col); });
    auto &marked = result.wrongCells;
    std::sort(marked.begin(), marked.end(),
        [](const auto &a, const auto &b) { return std::pair(a.second, a.first) < std::pair(b.second, b.first); });
    // unique() drops only adjacent duplicates, hence the sort before it.
    marked.erase(std::unique(marked.begin(), marked.end()), marked.end());
    return result;
}

std::string theNumber(std::int64_t number)
{
    return (takesAz(number) ? "az " : "a ") + groupedNumber(number);
}

std::string theEdge(std::int32_t from, std::int32_t to)
{
    return theNumber(from) + " → " + groupedNumber(to) + " él";
}

std::string CheckResult::score() const
{
    const std::int64_t wrong = std::int64_t(wrongCells.size());
    return groupedNumber(cells) + " cellából " + groupedNumber(std::max<std::int64_t>(0, cells - wrong)) + " helyes";
}

} // namespace grafok::exercises
