#pragma once

#include "Algorithms.h"

#include <QString>

// What a run has built so far, in a line or two beside the state table,
// where no column of points holds it: the topological order as it grows;
// Kruskal's edges in the order sorted, each taken or refused, its forest's
// trees and their weight; Prim's tree's weight; the maximum flow's value,
// and at its end the minimum cut.  "" for the others.
QString runSummary(const grafok::Graph &graph, const grafok::algo::Run &run, const grafok::algo::Replay *replay);

// A count as Hungarian writes it: "1 000 000".
QString hungarianNumber(qulonglong number);
