#pragma once

#include "AnswerCheck.h"

#include <cstdint>
#include <optional>
#include <string>

// The sentences of the mistakes, and the cell reading the checks share.
namespace grafok::exercises {

// The integer of an answer cell by the number rule; an empty cell is 0.
std::optional<std::int32_t> answerValue(const CellStore &cells, int col, int row);

// Collects the mistakes and the cells they mark.
class MistakeList
{
public:
    // Builds the sentence only while it is kept.
    template <typename Sentence> void add(MistakeKind kind, int col, int row, Sentence what)
    {
        if (m_result.mistakes.size() < kNamedMistakes)
            keep({kind, col, row, cellName(col, row) + ": " + what()});
        else
            keep({kind, col, row, {}});
        mark(col, row);
    }
    // A mistake of the grid as a whole, without a cell.
    // A mistake without a cell to mark (an edge with no place in the grid),
    // named as long as add()'s are.
    template <typename Sentence>
    void addUnplaced(MistakeKind kind, Sentence what)
    {
        keep({kind, 0, 0, m_result.mistakes.size() < kNamedMistakes ? what() : std::string()});
    }
    // A mistake at a cell that its sentence names in its own words.
    template <typename Sentence> void addAt(MistakeKind kind, int col, int row, Sentence what)
    {
        keep({kind, col, row, m_result.mistakes.size() < kNamedMistakes ? what() : std::string()});
        mark(col, row);
    }
    // Always kept: there are few of them.
    void addGrid(MistakeKind kind, const std::string &what);
    // Marks one more cell for a mistake already added.
    void mark(int col, int row) { m_result.wrongCells.push_back({col, row}); }
    bool onlyOf(MistakeKind kind) const { return count(kind) == m_count; }
    std::int64_t count(MistakeKind kind) const { return m_ofKind[int(kind)]; }
    std::int64_t total() const { return m_count; }
    CheckResult finish(std::int64_t cells);

private:
    // Keeps the sentence while fewer than kNamedMistakes are kept.
    void keep(Mistake &&mistake);

    CheckResult m_result;
    std::int64_t m_count = 0;
    std::int64_t m_ofKind[kMistakeKinds] = {};
};

// "a 2 → 3 él", "az 1 → 5 él"
std::string theEdge(std::int32_t from, std::int32_t to);
// "a 3", "az 5": a number with its article.
std::string theNumber(std::int64_t number);

} // namespace grafok::exercises
