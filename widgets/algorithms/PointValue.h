#pragma once

#include "Algorithms.h"
#include "StepMarks.h"

#include <QString>

// What an algorithm finds for each point, read from the replay at its step
// or, without a replay (a run too long to follow), from the result: the one
// reading behind the state table's second column, the drawing's labels
// and the slides' (core/present/StepMarks).
using grafok::present::PointValue;
using grafok::present::pointValueOf;
using grafok::present::resultAt;

// The value of `point` (from 1) as text: its distance or Prim's key, its
// depth-first times ("discovery / finish"), the edges still into it (Kahn's
// topological order), its component (Kruskal's: its tree so far), Tarjan's
// discovery and low value with its strong component once found, the
// bridges' discovery and low value (", elvágó pont" for a cut point), its
// colour, its edges not yet walked, its mate, the maximum flow's side of
// the cut at the end; "" where it has none yet, `noDistance` where no
// distance is known.
QString pointValueText(const grafok::algo::Run &run, const grafok::algo::Replay *replay, std::int32_t point,
                       const QString &noDistance);
