/*
 * Turns one step of a recorded run into the Hungarian sentence that explains it. stepSentence()
 * offers the step to structureSentence() first, then chooses by the step's kind; the helpers
 * choose again by algorithm, since the same kind reads differently in, say, Dijkstra and Prim. The
 * numbers have two sources: the Replay holds the state with the current step already applied,
 * while the step's changes in run.trace also keep the value before it. So the Replay has to stand
 * on a step of this same run, past the start, and the graph has to be the one that was run. An
 * empty string means there is nothing to say.
 */
#include "Sentences.h"

#include "HungarianWords.h"
#include "PointNames.h"
#include "Trace.h"

namespace grafok::algo {

// `edge` is an index into graph.edges and is not checked, so a step without an edge (-1) must not
// get here. The text ends in the bare noun "él": callers glue their case endings straight onto it,
// as in "élt töröljük" or "élen jöttünk", so nothing may be added after it.
std::string theEdge(const Graph &graph, std::int64_t edge, bool undirected, bool capitalized)
{
    const Edge &e = graph.edges[std::size_t(edge)];
    const std::string text = theFirstName(graph, e.from) + (undirected ? " – " : " → ") + pointName(graph, e.to)
        + " él";
    return capitalized ? capital(text) : text;
}

// Tells where in the grid the edges at a point are to be looked for, which depends on how the grid
// stores them. `undirected` asks for the edges coming in as well as those going out.
std::string whereEdgesOf(const Graph &graph, std::int32_t point, bool undirected)
{
    const std::string row = std::to_string(point) + ". sorában";
    switch (graph.kind) {
    case FileFormat::Kind::Matrix:
        // A matrix cell's row is the edge's start and its column the end, so the edges coming in
        // stand in the point's column.
        return undirected ? "a mátrix " + row + " és " + std::to_string(point) + ". oszlopában"
                          : "a mátrix " + row;
    case FileFormat::Kind::List:
        // Each list row holds the edges out of its own point; one coming in may stand in any other
        // row, so all of them have to be read.
        return undirected ? "a lista minden sorában" : "a lista " + row;
    case FileFormat::Kind::Edges:
        // In an edge list the rows belong to edges, not points: the whole list is searched either
        // way, and only the columns to compare differ.
        return undirected ? "az éllista minden sorának „tól” és „ig” cellájában"
                          : "az éllista minden sorának „tól” cellájában";
    }
    return {};
}

std::string twoPoints(const Graph &graph, std::int32_t a, std::int32_t b)
{
    // With unnamed points only the ordinal is said first, so that the noun comes once, at the end:
    // "az 1. és a 2. pont".
    const std::string first = graph.names.empty() ? theOrdinal(a) : theFirstName(graph, a);
    return first + " és " + thePoint(graph, b);
}

std::string number(std::int64_t value)
{
    // kNoDistance marks a point not reached yet; printed as a number it would look like a real
    // distance.
    return value == kNoDistance ? "∞" : std::to_string(value);
}

// The first change of `field` made by the current step, or null when the step left that field
// alone; callers use the null to tell "lowered" from "not lowered". The pointer is into run.trace,
// so it must not outlive the trace. Needs a recorded trace.
const Change *changeOf(const Run &run, const Replay &replay, Field field)
{
    const Trace &trace = *run.trace;
    // step() counts the steps already applied, so the current one is one below it: after 3 steps
    // it is steps[2]. At 0 the unsigned subtraction would wrap round, hence the need for at least
    // one applied step.
    const std::size_t at = replay.step() - 1;
    for (std::size_t change = trace.steps[at].firstChange; change < trace.changesEnd(at); ++change)
        if (trace.changes[change].field == field)
            return &trace.changes[change];
    return nullptr;
}

std::string startSentence(const Run &run)
{
    // A run may have no trace, or one without steps; there is nothing to introduce then.
    if (!run.trace || run.trace->steps.empty())
        return std::string();
    return "Kezdés: " + std::string(info(run.algorithm).name) + ".";
}

namespace {

// On a loop both ends are `point`, and the same point comes back. `point` has to be one of the two
// ends.
std::int32_t otherEnd(const Edge &edge, std::int32_t point)
{
    return edge.from == point ? edge.to : edge.from;
}

// The run's edges are undirected: the graph is, or the algorithm reads
// every graph so.
bool undirectedEdges(const Run &run)
{
    return run.undirectedGraph || info(run.algorithm).undirected;
}

// "1, 2, 5": the points of the component numbered `component`.
std::string componentMembers(const Graph &graph, const Run &run, std::int32_t component)
{
    std::string members;
    // Points are numbered from 1, so entry 0 is skipped. This reads the finished result, not the
    // replay, and goes through all points on each call: with components 1, 1, 2, 1 for points 1 to
    // 4, component 1 gives "1, 2, 4".
    for (std::size_t point = 1; point < run.result.component.size(); ++point)
        if (run.result.component[point] == component)
            members += (members.empty() ? "" : ", ") + pointName(graph, std::int32_t(point));
    return members;
}

// An undirected depth-first search meets each edge from both ends: from the
// second it is the edge it came along, or a back edge met again.
std::string undirectedSeen(const Graph &graph, const Replay &replay, const Step &step, const std::string &edgeText)
{
    const Edge &edge = graph.edges[std::size_t(step.edge)];
    const std::int32_t target = otherEnd(edge, step.point);
    // Negative at the point a search started from: it was reached along no edge, so the twin test
    // below does not apply.
    const std::int64_t came = replay.predecessorEdge(step.point);
    if (came >= 0 && target == replay.predecessor(step.point)) {
        const Edge &along = graph.edges[std::size_t(came)];
        // The edge is the one we came along only if it is its twin: ends swapped and length equal.
        // Having come along 1 → 2 of length 5, meeting 2 → 1 of length 5 is the way back, but a
        // parallel 2 → 1 of length 7 is a different edge and is told as a back edge.
        if (along.from == edge.to && along.to == edge.from && along.length == edge.length)
            return edgeText + "en jöttünk " + thePoint(graph, step.point) + "ba: nem új felfedezés.";
    }
    // A finished neighbour has gone through all its edges, this one among them, so the edge was
    // already met from there. Otherwise the neighbour is still on the stack, as is the point
    // itself on a loop.
    if (replay.state(target) == PointState::Done)
        return edgeText + " visszaél, a másik végéről már bejártuk: " + thePoint(graph, target) + " kész.";
    return edgeText + " visszaél: " + thePoint(graph, target) + " már látott, a veremben van.";
}

// "a 2. ponthoz"
std::string toPoint(const Graph &graph, std::int32_t point)
{
    return thePoint(graph, point) + "hoz";
}

std::string openingSentence(const Graph &graph, const Run &run, const Replay &replay, const Step &step)
{
    const std::string point = thePoint(graph, step.point, true);
    // Start is the first point of the run; NewTree is a later one, from which the search sets out
    // again because the earlier searches did not reach it.
    const bool fresh = step.kind == StepKind::NewTree;
    const std::string opening = fresh ? point + " még nem látott: innen indul egy új bejárás; " : point + " ";
    (void)graph;
    switch (run.algorithm) {
    case Algorithm::Bfs:
        return point + " a kezdőpont: távolsága 0, a sorba kerül.";
    case Algorithm::Dijkstra:
        return point + " a kezdőpont: távolsága 0, a prioritási sorba kerül.";
    case Algorithm::BellmanFord:
        return point + " a kezdőpont: távolsága 0.";
    case Algorithm::Dfs:
        return opening + (fresh ? "" : "a kezdőpont: ") + "elérési ideje " + std::to_string(replay.discovery(step.point))
            + ", a verembe kerül.";
    case Algorithm::StrongComponents:
        return opening + (fresh ? "" : "az első pont: ") + "elérési ideje és legkorábbi értéke "
            + std::to_string(replay.discovery(step.point)) + ", a verembe kerül.";
    case Algorithm::Prim:
        return fresh ? point + " még nincs fában: innen indul egy új fa, kulcsa 0, a prioritási sorba kerül."
                     : point + " a kezdőpont: kulcsa 0, a prioritási sorba kerül.";
    // For connected components step.other carries the number of the component being opened, not a
    // point.
    case Algorithm::ConnectedComponents:
        return (fresh ? point + " még nem látott: innen indul " : point + " az első pont: innen indul ")
            + theOrdinal(step.other) + " összefüggő komponens bejárása.";
    default:
        return std::string();
    }
}

std::string visitSentence(const Graph &graph, const Run &run, const Replay &replay, const Step &step)
{
    const std::string point = thePoint(graph, step.point, true);
    // This asks the algorithm's flag, not undirectedEdges(): an undirected graph holds both
    // directions of every edge, so a point's own row already has them all. Only an algorithm that
    // reads a directed graph as undirected must look for incoming edges too.
    const std::string edges = "éleit " + whereEdgesOf(graph, step.point, info(run.algorithm).undirected) + " keressük.";
    switch (run.algorithm) {
    case Algorithm::Dijkstra:
        return point + " a prioritási sor legkisebb távolságú pontja (" + number(replay.distance(step.point))
            + "): kikerül, távolsága végleges; " + edges;
    case Algorithm::Dfs:
    case Algorithm::StrongComponents:
        return point + " " + edges;
    case Algorithm::ConnectedComponents:
        return point + " " + theOrdinal(replay.component(step.point)) + " komponensbe és a verembe kerül; " + edges;
    case Algorithm::TopologicalOrder: {
        // The point has already been appended to the order, so the order's size is its place: the
        // third point out of the queue finds size 3.
        const std::size_t place = replay.order().size();
        return point + " kikerül a sorból, a sorrendben " + theOrdinal(std::int64_t(place)) + " helyre kerül; "
            + edges;
    }
    case Algorithm::Prim:
        // The first point of a tree is taken without an edge (step.edge is negative), and then no
        // edge may be named.
        return point + " a legkisebb kulcsú pont (" + number(replay.distance(step.point)) + "): kikerül"
            + (step.edge >= 0 ? ", " + theEdge(graph, step.edge, true) + " a fába kerül; " : "; ") + edges;
    default:
        return point + " kikerül a sorból; " + edges;
    }
}

std::string examineSentence(const Graph &graph, const Run &run, const Replay &replay, const Step &step)
{
    const Edge &edge = graph.edges[std::size_t(step.edge)];
    const bool undirected = undirectedEdges(run);
    const std::string theEdgeText = theEdge(graph, step.edge, undirected, true);
    // The edge can be met from either end when it is read as undirected, so the target is the end
    // that is not step.point, not simply edge.to.
    const std::int32_t target = otherEnd(edge, step.point);
    // Prim's keys are kept in the same field as distances, so this serves its Relax steps too.
    const Change *change = changeOf(run, replay, Field::Distance);
    switch (step.kind) {
    case StepKind::Discover:
        if (run.algorithm == Algorithm::Bfs)
            return theEdgeText + " új pontot ér el: " + thePoint(graph, target) + " távolsága "
                + std::to_string(replay.distance(target)) + ", a sorba kerül.";
        if (run.algorithm == Algorithm::ConnectedComponents)
            return theEdgeText + " új pontot ér el: " + thePoint(graph, target) + " is ebbe a komponensbe tartozik.";
        return theEdgeText + " új pontot ér el: " + thePoint(graph, target) + " elérési ideje "
            + (run.algorithm == Algorithm::StrongComponents ? "és legkorábbi értéke " : "")
            + std::to_string(replay.discovery(target)) + ", a verembe kerül.";
    case StepKind::Seen:
        // The order of these tests matters: undirected depth-first search has its own wording, the
        // other algorithms except strong components share one plain sentence, and what follows may
        // therefore speak of low links.
        if (run.algorithm == Algorithm::Dfs && run.undirectedGraph)
            return undirectedSeen(graph, replay, step, theEdgeText);
        if (run.algorithm != Algorithm::StrongComponents)
            return theEdgeText + " már látott pontba vezet.";
        // A finished point's component is closed, so it can no longer lower the low link of this
        // point.
        if (replay.state(target) == PointState::Done)
            return theEdgeText + " már kész komponensbe vezet.";
        if (const Change *low = changeOf(run, replay, Field::LowLink))
            return theEdgeText + " a veremben lévő pontba vezet: " + thePoint(graph, step.point) + " legkorábbi értéke "
                + onto(low->after) + " csökken.";
        return theEdgeText + " a veremben lévő pontba vezet, de nem csökkenti " + thePoint(graph, step.point)
            + " legkorábbi értékét.";
    case StepKind::Relax: {
        if (!change)
            return std::string();
        if (run.algorithm == Algorithm::Prim)
            return change->before == kNoDistance
                ? thePoint(graph, target, true) + " először kap kulcsot: " + std::to_string(change->after) + ", "
                    + theEdge(graph, step.edge, true) + " köti a fához."
                : thePoint(graph, target, true) + " kulcsa " + from(change->before) + " " + onto(change->after)
                    + " csökken: " + theEdge(graph, step.edge, true) + " köti a fához.";
        const std::string along = " " + theEdge(graph, step.edge, undirected) + " mentén.";
        // Without an earlier value there is no "from" to tell. Otherwise a change from 9 to 7 is
        // told as a decrease with both numbers, which only the change record still has: the replay
        // already holds 7.
        if (change->before == kNoDistance)
            return thePoint(graph, target, true) + " először érhető el: távolsága " + std::to_string(change->after)
                + along;
        return thePoint(graph, target, true) + " távolsága " + from(change->before) + " " + onto(change->after)
            + " csökken" + along;
    }
    case StepKind::NoRelax:
        if (run.algorithm == Algorithm::Prim) {
            if (replay.state(target) == PointState::Done)
                return theEdgeText + " a fában lévő pontba vezet.";
            return theEdgeText + " nem javít: hossza " + std::to_string(edge.length) + ", nem kevesebb, mint "
                + thePoint(graph, target) + " kulcsa (" + number(replay.distance(target)) + ").";
        }
        // Shows the comparison that failed. With distance 4 at the point, length 3 and 6 already
        // at the target, it reads 4 + 3 = 7, not less than 6; equality counts as no improvement
        // too.
        return theEdgeText + " nem rövidít: " + number(replay.distance(step.point)) + " + "
            + std::to_string(edge.length) + " = " + std::to_string(replay.distance(step.point) + edge.length)
            + ", nem kevesebb, mint " + number(replay.distance(edge.to)) + ".";
    case StepKind::Unreached:
        return theEdgeText + " kimarad: " + thePoint(graph, edge.from) + " még nem érhető el.";
    case StepKind::InDegreeDown: {
        // The degree after this edge is removed; reaching 0 is what puts the point in the queue,
        // so both are told in one sentence.
        const std::int32_t left = replay.inDegree(edge.to);
        return theEdgeText + "t töröljük: " + thePoint(graph, edge.to) + " befoka " + onto(left) + " csökken"
            + (left == 0 ? ", a sorba kerül." : ".");
    }
    case StepKind::TreeTaken:
        return theEdgeText + " (hossza " + std::to_string(edge.length) + ") a fába kerül: "
            + twoPoints(graph, edge.from, edge.to)
            + " fája egyesül.";
    case StepKind::TreeRefused:
        // Tested before the cycle wording, which would otherwise name the same point twice as two
        // points of one tree.
        if (edge.from == edge.to)
            return theEdgeText + " hurok: nem kerülhet a fába.";
        return theEdgeText + " kört zárna: " + twoPoints(graph, edge.from, edge.to) + " már egy fában van.";
    default:
        return std::string();
    }
}

} // namespace

// The public entry for a step's text. It dereferences the current step unchecked, so a replay
// still before its first step must be served by startSentence() instead.
std::string stepSentence(const Graph &graph, const Run &run, const Replay &replay)
{
    // An engaged optional is final, whatever its text; only an empty one passes the step on to the
    // switch below.
    if (const std::optional<std::string> told = structureSentence(graph, run, replay))
        return *told;
    const Step &step = *currentStep(replay, run);
    const std::string point = thePoint(graph, step.point, true);
    switch (step.kind) {
    case StepKind::Start:
    case StepKind::NewTree:
        return openingSentence(graph, run, replay, step);
    case StepKind::Visit:
        return visitSentence(graph, run, replay, step);
    case StepKind::Discover:
    case StepKind::Seen:
    case StepKind::Relax:
    case StepKind::NoRelax:
    case StepKind::Unreached:
    case StepKind::InDegreeDown:
    case StepKind::TreeTaken:
    case StepKind::TreeRefused:
        return examineSentence(graph, run, replay, step);
    case StepKind::Finish:
        if (run.algorithm == Algorithm::Dfs)
            return point + " kész: befejezési ideje " + std::to_string(replay.finish(step.point))
                + ", kikerül a veremből.";
        // Only a point whose low link is below its discovery time is told here: it belongs to a
        // component whose root is further down the stack. When the two are equal, ComponentFound
        // tells it.
        if (run.algorithm == Algorithm::StrongComponents)
            return point + " éleit végigjártuk; legkorábbi értéke (" + std::to_string(replay.lowLink(step.point))
                + ") kisebb az elérési idejénél (" + std::to_string(replay.discovery(step.point))
                + "), ezért a veremben marad.";
        if (run.algorithm == Algorithm::ConnectedComponents)
            return point + " kész: minden élét megvizsgáltuk, kikerül a veremből.";
        return point + " kész: minden élét megvizsgáltuk.";
    case StepKind::Return:
        if (const Change *low = changeOf(run, replay, Field::LowLink))
            return "Vissza " + toPoint(graph, step.point) + ": legkorábbi értéke " + onto(low->after) + " csökken.";
        return "Vissza " + toPoint(graph, step.point) + ": a következő élét vizsgáljuk.";
    case StepKind::Pass:
        if (run.algorithm == Algorithm::Kruskal)
            return "Az éleket hossz szerint sorba rendezzük (egyenlőknél a rács sorrendjében); ehhez minden élt "
                   "egyszer elolvasunk. Minden pont egy külön fa.";
        if (run.algorithm == Algorithm::FloydWarshall)
            return "A kezdeti távolságmátrix: minden él hossza (két él közül a rövidebbé), a főátlón 0.";
        // step.other is the pass number. Shortest paths have at most points - 1 edges, so the pass
        // numbered `points` can only improve something if there is a negative cycle: with 5
        // points, passes 1 to 4 compute and the 5th checks.
        if (step.other == graph.points)
            return "Ellenőrző " + std::to_string(step.other)
                + ". menet: ha most is csökken egy távolság, negatív kör van.";
        return capital(theOrdinal(step.other) + " menet: minden élt sorra veszünk.");
    case StepKind::Settled:
        return capital(theOrdinal(step.other) + " menetben nem változott semmi: a távolságok véglegesek.");
    case StepKind::Intermediate:
        return "Mostantól " + thePoint(graph, step.point) + " is lehet köztes pont az utakon.";
    case StepKind::Shorter: {
        const Change *change = changeOf(run, replay, Field::PathLength);
        if (!change)
            return std::string();
        // The distance matrix is stored row by row from 0, while points count from 1. With 4
        // points, index 6 is row 6 / 4 + 1 = 2 and column 6 % 4 + 1 = 3: the path from 2 to 3.
        const std::int64_t i = change->index / graph.points + 1;
        const std::int64_t j = change->index % graph.points + 1;
        const std::string path = capital(theFirstName(graph, i) + (run.undirectedGraph ? " – " : " → ")
                                         + pointName(graph, std::int32_t(j)) + " út");
        if (change->before == kNoDistance)
            return path + " először érhető el, " + thePoint(graph, step.point) + "on át: hossza "
                + std::to_string(change->after) + ".";
        return path + " " + from(change->before) + " " + onto(change->after) + " rövidül " + thePoint(graph, step.point)
            + "on át.";
    }
    case StepKind::InDegrees:
        return "Megszámoljuk, hány él vezet az egyes pontokba (befok); ehhez minden élt egyszer elolvasunk.";
    case StepKind::Ready:
        return point + " befoka 0: a sorba kerül.";
    case StepKind::ComponentFound: {
        // Here the points got their component one at a time in their Visit steps, so this step's
        // changes do not list them and the result is read instead.
        if (run.algorithm == Algorithm::ConnectedComponents)
            return "A verem kiürült: " + thePoint(graph, step.point) + "ból elért pontok ("
                + componentMembers(graph, run, step.other) + ") alkotják " + theOrdinal(step.other) + " összefüggő komponenst.";
        std::string members;
        const Trace &trace = *run.trace;
        // For strong components the members are the points this very step assigns: each Component
        // change has the point's number as its index, and they are listed in the order recorded.
        for (std::size_t at = step.firstChange; at < trace.changesEnd(replay.step() - 1); ++at)
            if (trace.changes[at].field == Field::Component)
                members += (members.empty() ? "" : ", ") + pointName(graph, std::int32_t(trace.changes[at].index));
        return point + " legkorábbi értéke egyenlő az elérési idejével: a veremből eddig kivett pontok (" + members
            + ") alkotják " + theOrdinal(step.other) + " erősen összefüggő komponenst.";
    }
    case StepKind::Refused:
    case StepKind::NegativeCycle:
    case StepKind::Cycle:
        // The run's warning already names what stopped it, so the step repeats that text and the
        // two cannot differ.
        return run.warning;
    // Listed by name instead of a default, so that a compiler that checks enum switches can point
    // out a new StepKind with no sentence.
    case StepKind::BridgeFound:
    case StepKind::CutPointFound:
    case StepKind::Coloured:
    case StepKind::Degrees:
    case StepKind::Walk:
    case StepKind::Detour:
    case StepKind::Back:
    case StepKind::Summary:
    case StepKind::Augment:
        break; // structureSentence()'s
    }
    return std::string();
}

} // namespace grafok::algo
