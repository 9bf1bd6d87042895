#pragma once

#include "ExerciseCode.h"
#include "PointNames.h"

#include <string>
#include <vector>

// The teacher's sheets: exercises as a LaTeX document for the students (the
// drawing as TikZ, the given representation as a table, empty tables to
// fill, a line for the name) and the same with the answers.  Both compile
// with pdflatex from TikZ and the base packages; the same exercises give
// the same bytes.
namespace grafok::exercises {

struct ExerciseSheets
{
    std::string sheet;
    std::string answers;
};

// Lays each exercise's graph out in the layout's child process; throws
// GrafokError or std::runtime_error when it cannot.  The points go by
// `naming`'s names (letters, as a textbook's) in the drawing, the heads of
// the matrix's and the list's rows, the result tables and the answers; the
// grids' cells keep the numbers the files hold.
ExerciseSheets exerciseSheets(const std::vector<Exercise> &exercises, const PointNaming &naming = {});

// "ki.tex" → "ki-megoldas.tex"
std::string answersPath(const std::string &sheetPath);

// Both documents written whole, each or not at all, the answers' first:
// a sheet is never there without its answers.
void writeExerciseSheets(const std::string &sheetPath, const ExerciseSheets &sheets);

} // namespace grafok::exercises
