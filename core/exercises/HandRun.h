#pragma once

#include "AnswerCheck.h"
#include "Algorithms.h"
#include "ExerciseCode.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// An algorithm run by hand, step by step: the program's own run cut into the
// steps a student says one at a time, each checked against the state table
// the algorithm window shows after it, with the typical mistake named.
namespace grafok::exercises {

// A table as typed: rows of texts, the first row the point 1's (or, for
// Floyd–Warshall, the distances from the point 1).
using TextTable = std::vector<std::vector<std::string>>;

// What a step asks besides the table.
enum class HandQuestion {
    None,     // the table alone: the start, a pass or a new point allowed inside the paths
    Point,    // the point taken next (or a new search's first point)
    Decision, // Kruskal: is the next edge taken, or would it close a cycle
};

struct StepAnswer
{
    std::optional<std::int32_t> point; // HandQuestion::Point
    std::optional<bool> taken;         // HandQuestion::Decision
    TextTable table;
};

class HandRun
{
public:
    // Runs `algorithm` from the point 1 on `graph`, recorded; a run too long
    // to record has no steps.
    HandRun(const Graph &graph, algo::Algorithm algorithm);
    ~HandRun();
    HandRun(const HandRun &) = delete;
    HandRun &operator=(const HandRun &) = delete;

    const Graph &graph() const;
    const algo::Run &run() const;
    algo::Algorithm algorithm() const;

    // The steps the student says, the first at 0.
    std::size_t stepCount() const;
    HandQuestion question(std::size_t step) const;
    // The step's question in Hungarian: "Melyik pont kerül ki a sorból?", …
    std::string prompt(std::size_t step) const;
    // Kruskal's edge the step decides on (-1: none).
    std::int64_t edge(std::size_t step) const;
    // What the program's run does: the point taken, the edge taken or not.
    std::int32_t point(std::size_t step) const;
    bool taken(std::size_t step) const;
    // The sentences of the run's records the step is made of, one a line.
    std::string sentences(std::size_t step) const;

    // The state table's columns: "távolság", "előző", "állapot"; for
    // Floyd–Warshall "1" .. "n".
    std::vector<std::string> headings() const;
    // The table as the window shows it before the step (`step` 0: at the
    // start) and after it.
    TextTable tableBefore(std::size_t step) const;
    TextTable tableAfter(std::size_t step) const;

    // The student's answer to the step, every table cell compared after the
    // tie rule the program follows; a wrong answer's mistakes are named at
    // their cells, (column, point) from 1, the question's as the grid's.
    CheckResult check(std::size_t step, const StepAnswer &answer) const;

    // The tie rule the program's own run follows, in Hungarian.
    std::string rule() const;

private:
    struct State;
    std::unique_ptr<State> m_state;
};

// The algorithm an exercise runs by hand; nothing for a representation's.
std::optional<algo::Algorithm> algorithmOf(ExerciseKind kind);

// Two texts of a table cell read the same: blanks, letter case, "->" for
// "→" and "∞" for an empty distance aside.
bool sameCell(const std::string &typed, const std::string &right);

} // namespace grafok::exercises
