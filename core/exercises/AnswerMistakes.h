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
    void add(MistakeKind kind, int col, int row, const std::string &what);
    // A mistake of the grid as a whole, without a cell.
    void addGrid(MistakeKind kind, const std::string &what);
    // Marks one more cell for a mistake already added.
    void mark(int col, int row) { m_result.wrongCells.push_back({col, row}); }
    bool onlyOf(MistakeKind kind) const;
    std::size_t size() const { return m_result.mistakes.size(); }
    CheckResult finish(std::int64_t cells);

private:
    CheckResult m_result;
};

// "a 2 → 3 él", "az 1 → 5 él"
std::string theEdge(std::int32_t from, std::int32_t to);
// "a 3", "az 5": a number with its article.
std::string theNumber(std::int64_t number);

} // namespace grafok::exercises
