#pragma once

#include "FileFormat.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace grafok::exercises {

// What an exercise asks: a representation written in another one, or an
// algorithm run by hand.  The numbers are part of the codes handed out:
// new kinds go at the end, none is renumbered.
enum class ExerciseKind : std::uint8_t {
    MatrixToList,
    MatrixToEdges,
    ListToMatrix,
    ListToEdges,
    EdgesToMatrix,
    EdgesToList,
    Bfs,
    Dfs,
    Dijkstra,
    BellmanFord,
    FloydWarshall,
    TopologicalOrder,
    StrongComponents,
    Prim,
    Kruskal,
    Bridges,
    Coloring,
    WelshPowell,
    Dsatur,
    MaxFlow,
    Euler,
    EulerUndirected,
    Matching,
};

struct ExerciseInfo
{
    ExerciseKind kind;
    const char *command; // "csm-csl", "bfs": as the command line names it
    const char *name; // Hungarian, for a sheet's title
    FileFormat::Kind given;
    // The representation the student writes; only for representation
    // exercises.
    std::optional<FileFormat::Kind> target;
};

const std::vector<ExerciseInfo> &exerciseKinds();
const ExerciseInfo &infoOf(ExerciseKind kind);
std::optional<ExerciseKind> exerciseNamed(std::string_view command);

// One exercise: its kind and the number its graph is generated from.
struct Exercise
{
    ExerciseKind kind = ExerciseKind::MatrixToList;
    std::uint32_t number = 0; // 0 .. kMaxExerciseNumber

    bool operator==(const Exercise &other) const { return kind == other.kind && number == other.number; }
};
constexpr std::uint32_t kMaxExerciseNumber = (1u << 20) - 1;

// "K7Q2-M4": six symbols of Crockford's base 32 (no I, L, O, U), the kind,
// the number scrambled and a check symbol that catches a mistyped symbol.
std::string exerciseCode(const Exercise &exercise);
// Reads a code as a person types it: small letters, O for 0, I and L for 1,
// with or without the dash.  Nothing for a text that is no code, a wrong
// check symbol or an unknown kind.
std::optional<Exercise> parseExerciseCode(std::string_view text);

} // namespace grafok::exercises
