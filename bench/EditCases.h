#pragma once

#include "AlgorithmCases.h"

#include <QList>
#include <QStringList>

#include <functional>
#include <optional>

// The rows of grafok-bench for one point or one edge added or removed, as
// the drawing and the grid's own actions make them, in an editor holding a
// big graph: a point added to a matrix of 9,999 points (then 10^8 cells),
// one removed from a matrix of 10,000, an edge added to an edge list of
// 10^7 rows; each beside one cell typed into the same grid, and with the
// time of its undo.
QList<AlgorithmRow> runEditCases(bool quick, const std::function<bool(const QString &)> &wanted);

// The child's side ("edit-CHANGE SIZE"): prints "seconds peak_bytes
// extra_bytes"; nullopt for another case.
std::optional<int> runEditChild(const QStringList &args);
