#pragma once

#include "AlgorithmCases.h"

// The exercises' rows of grafok-bench: a student's matrix of n points,
// one cell wrong, checked against the key graph.
QList<AlgorithmRow> runExerciseCases(bool quick, const std::function<bool(const QString &)> &wanted);

// The child's side ("check-matrix N"); nullopt for another case.
std::optional<int> runExerciseChild(const QStringList &args);
