/*
 * Each function here leaves the graph and the recorder untouched and just sets run.warning to a
 * text saying it isn't ready yet.
 */
#include "Runners.h"

namespace grafok::algo {

void runTopologicalOrder(const Graph &, Recorder &, Run &run)
{
    run.warning = "még nincs kész";
}

void runStrongComponents(const Graph &, Recorder &, Run &run)
{
    run.warning = "még nincs kész";
}

void runPrim(const Graph &, Recorder &, Run &run)
{
    run.warning = "még nincs kész";
}

void runKruskal(const Graph &, Recorder &, Run &run)
{
    run.warning = "még nincs kész";
}

} // namespace grafok::algo
