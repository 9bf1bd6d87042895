#pragma once

#include "AlgorithmCases.h"

// The other tools' formats' rows of grafok-bench: a random edge list
// written to each format and read back, as `grafok --convert` does, beside
// the same graph's round trip through the program's own edge list and
// python3-igraph's reader where it has one (GraphML, GML, Pajek).
QList<AlgorithmRow> runFormatCases(const QString &folder, bool quick,
                                   const std::function<bool(const QString &)> &wanted);

// The child's side ("format-write FILE.el OUT", "format-read FILE"):
// prints "seconds peak_bytes 0"; nullopt for another case.
std::optional<int> runFormatChild(const QStringList &args);
