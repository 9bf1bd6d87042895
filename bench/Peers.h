#pragma once

#include <QStringList>

// Runs peers.py with `args` (a peer's case: numpy, igraph, NetworkX) and
// returns the seconds it printed, or -1 when it failed.
double runPeer(const QStringList &args);
