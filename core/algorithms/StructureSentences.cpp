// The sentences of the bridges' search, the colourings, the Euler trail and
// the maximum flow.

#include "HungarianWords.h"
#include "PointNames.h"
#include "Sentences.h"

namespace grafok::algo {

namespace {

// A list in a sentence: the first `most` items, then how many more.
template<typename Items, typename Text>
std::string listOf(const Items &items, Text text, const std::string &between, std::size_t most = 20)
{
    // With 23 items and room for 20, the list ends in "… (még 3)"; exactly 20 are written out in
    // full. An empty list gives an empty text, so callers that need a word for "none" choose it
    // themselves.
    std::string joined;
    std::size_t count = 0;
    for (const auto &item : items) {
        if (count == most) {
            joined += between + "… (még " + std::to_string(items.size() - most) + ")";
            break;
        }
        joined += (count++ == 0 ? "" : between) + text(item);
    }
    return joined;
}

// A named function, so that it can also be handed to listOf for lists of numbers.
std::string plain(std::int64_t value)
{
    return std::to_string(value);
}

// A point in a list: its name, or its number.
auto namesIn(const Graph &graph)
{
    // The returned function refers to the graph and must not outlive it. Its wide parameter suits
    // lists of either integer width.
    return [&graph](std::int64_t point) { return pointName(graph, std::int32_t(point)); };
}

// For the edge 2 – 5, point 5 gives 2 and point 2 gives 5; a loop gives the point itself. The
// point must be an end of the edge, for any other would get `from`.
std::int32_t otherEndOf(const Graph &graph, std::int64_t edge, std::int32_t point)
{
    const Edge &e = graph.edges[std::size_t(edge)];
    return e.from == point ? e.to : e.from;
}

// "elérési ideje 2, legkorábbi értéke 1"
std::string times(const Replay &replay, std::int32_t point)
{
    // Both numbers come from the replay, so they are those of the step being shown, not the final
    // ones.
    return "elérési ideje " + plain(replay.discovery(point)) + ", legkorábbi értéke " + plain(replay.lowLink(point));
}

std::string bridgesSummary(const Graph &graph, const Run &run)
{
    // The summary reads the finished result, not the replay's state.
    const Result &result = run.result;
    const auto edgeText = [&graph](std::int64_t edge) {
        return pointName(graph, graph.edges[std::size_t(edge)].from) + " – "
            + pointName(graph, graph.edges[std::size_t(edge)].to);
    };
    const std::string bridges = result.bridges.empty()
        ? "Nincs híd"
        : "Hidak (" + plain(std::int64_t(result.bridges.size())) + "): " + listOf(result.bridges, edgeText, ", ");
    const std::string cuts = result.cutPoints.empty()
        ? "nincs elvágó pont"
        : "elvágó pontok (" + plain(std::int64_t(result.cutPoints.size())) + "): "
          + listOf(result.cutPoints, namesIn(graph), ", ");
    return "Kész. " + bridges + "; " + cuts + ". A hidak kékek.";
}

std::string bridgesSentence(const Graph &graph, const Run &run, const Replay &replay, const Step &step)
{
    // Capitalized, for sentences that open with the point; inside a sentence thePoint is called
    // again without the flag.
    const std::string point = thePoint(graph, step.point, true);
    switch (step.kind) {
    case StepKind::Start:
        return point + " az első pont: " + times(replay, step.point) + ", a verembe kerül.";
    case StepKind::NewTree:
        return point + " még nem látott: innen indul egy új bejárás; " + times(replay, step.point)
            + ", a verembe kerül.";
    case StepKind::Visit:
        return point + " éleit " + whereEdgesOf(graph, step.point, true) + " keressük.";
    // A new point's discovery time and low link are equal, so one number is printed for both.
    case StepKind::Discover: {
        const std::int32_t target = otherEndOf(graph, step.edge, step.point);
        return theEdge(graph, step.edge, true, true) + " új pontot ér el: " + thePoint(graph, target)
            + " elérési ideje és "
            + "legkorábbi értéke " + plain(replay.discovery(target)) + ", a verembe kerül.";
    }
    // The order of the cases matters: first the edge the search came by, then a loop, and only
    // then an edge to another point seen before, which may or may not lower the low link.
    case StepKind::Seen: {
        const std::int32_t target = otherEndOf(graph, step.edge, step.point);
        const std::string edge = theEdge(graph, step.edge, true, true);
        // Edges are compared, not their ends, so another edge to the same previous point is not
        // taken for the one the search came by.
        if (replay.predecessorEdge(step.point) == step.edge)
            return edge + "en jöttünk " + thePoint(graph, step.point) + "ba: visszafelé nem számít.";
        if (target == step.point)
            return edge + " hurok: nem vezet korábbi pontba.";
        const std::string seen = edge + " már látott pontba vezet (" + thePoint(graph, target) + " elérési ideje "
            + plain(replay.discovery(target)) + ")";
        // changeOf gives null when the step changed no low link, and that alone chooses between
        // the two endings; the value after the change is the one to print.
        if (const Change *low = changeOf(run, replay, Field::LowLink))
            return seen + ": " + thePoint(graph, step.point) + " legkorábbi értéke " + onto(low->after) + " csökken.";
        return seen + ", de nem csökkenti " + thePoint(graph, step.point) + " legkorábbi értékét ("
            + plain(replay.lowLink(step.point)) + ").";
    }
    case StepKind::Finish:
        return point + " minden élét megvizsgáltuk: kész, kikerül a veremből (" + times(replay, step.point) + ").";
    case StepKind::Return:
        if (const Change *low = changeOf(run, replay, Field::LowLink))
            return "Vissza " + thePoint(graph, step.point) + "hoz: legkorábbi értéke " + onto(low->after) + " csökken.";
        return "Vissza " + thePoint(graph, step.point) + "hoz: legkorábbi értéke (" + plain(replay.lowLink(step.point))
            + ") nem változik.";
    // `other` is the child in the search tree and `point` its parent. With discovery time 2 at the
    // parent, a child's low link of 3 makes the edge a bridge; a low link of 2 does not, as the
    // child's side then has another way to the parent.
    case StepKind::BridgeFound:
        return thePoint(graph, step.other, true) + " legkorábbi értéke (" + plain(replay.lowLink(step.other))
            + ") nagyobb " + thePoint(graph, step.point) + " elérési idejénél (" + plain(replay.discovery(step.point))
            + "): " + thePoint(graph, step.other) + "ból és a fában alatta lévőkből nem vezet él "
            + thePoint(graph, step.point)
            + "ba vagy fölé, így " + theEdge(graph, step.edge, true) + " híd.";
    // `other` is 0 for the root, which is judged by its number of children. For the rest, a
    // child's low link equal to the point's discovery time is enough, unlike for a bridge: 2
    // against 2 makes a cut point, as the way round still leads through the point.
    case StepKind::CutPointFound:
        if (step.other == 0)
            return point + " a bejárás gyökere, és a fában legalább két gyereke van: ezek csak rajta át érik el "
                           "egymást, így elvágó pont.";
        return thePoint(graph, step.other, true) + " legkorábbi értéke (" + plain(replay.lowLink(step.other))
            + ") nem kisebb " + thePoint(graph, step.point) + " elérési idejénél ("
            + plain(replay.discovery(step.point))
            + "): " + thePoint(graph, step.other) + " a fában alatta lévőkkel csak " + thePoint(graph, step.point)
            + "on át éri el a gráf többi részét, így " + thePoint(graph, step.point) + " elvágó pont.";
    case StepKind::Summary:
        return bridgesSummary(graph, run);
    default:
        return std::string();
    }
}

std::string coloursSummary(const Graph &graph, const Run &run)
{
    const Result &result = run.result;
    // Without points the sentences below, which speak of colours used, would make no sense.
    if (graph.points == 0)
        return "A gráfnak nincs pontja: nincs mit színezni.";
    std::string text = "Kész: " + plain(result.colours) + " színt használtunk. ";
    // Loops are told apart from edges between two points, since only the latter force a second
    // colour; a graph with nothing but loops counts as having no edge here.
    bool loop = false, edge = false;
    for (const Edge &each : graph.edges)
        (each.from == each.to ? loop : edge) = true;
    // Only two cases give the chromatic number from the colours used: no real edge, or a bipartite
    // graph done in two. Otherwise the count is an upper bound. On the path 1 – 3 – 4 – 2,
    // colouring by number gives 1 and 2 the first colour, 3 the second and 4 a third, so the text
    // adds that two would do.
    if (!edge)
        text += "Él nélkül egy szín elég: ez a kromatikus szám.";
    else if (result.bipartite && result.colours == 2)
        text += "A gráf páros, és van éle, ezért a kromatikus száma pontosan 2.";
    else
        text += "Ez felső korlát a kromatikus számra (ennyi szín biztosan elég), nem feltétlenül maga a kromatikus "
                "szám."
            + std::string(result.bipartite ? " A gráf páros, így 2 szín is elég volna: a kromatikus száma 2." : "");
    if (loop)
        text += " A hurkokat a színezés nem veszi figyelembe.";
    return text;
}

std::string colouringSentence(const Graph &graph, const Run &run, const Replay &replay, const Step &step)
{
    switch (step.kind) {
    case StepKind::Pass:
        // DSATUR picks each next point from the colours so far, so no order can be listed in
        // advance; the other two have theirs in result.order from the first step.
        if (run.algorithm == Algorithm::Dsatur)
            return "Minden pont színezetlen. Mindig a legtöbb különböző színű szomszédú pont következik (egyenlőknél "
                   "a nagyobb fokú, majd a kisebb sorszámú); a fokokhoz minden élt egyszer elolvasunk.";
        if (run.algorithm == Algorithm::WelshPowell)
            return "A pontok fokszám szerint csökkenő sorrendben (egyenlőknél a kisebb sorszámú előbb; a fokokhoz "
                   "minden élt egyszer elolvasunk): "
                + listOf(run.result.order, namesIn(graph), ", ") + ".";
        return "A pontokat sorszámuk sorrendjében színezzük: " + listOf(run.result.order, namesIn(graph), ", ") + ".";
    case StepKind::Coloured: {
        // Read from the replay's present state, so neighbours coloured later do not appear.
        const std::vector<std::int32_t> around = replay.neighbourColours(step.point);
        const std::int32_t colour = replay.colour(step.point);
        std::string text = thePoint(graph, step.point, true);
        // For DSATUR the number of neighbouring colours is the reason for the choice, and `other`
        // holds the degree that decides ties; the other algorithms explain their order at the
        // first step.
        if (run.algorithm == Algorithm::Dsatur)
            text += " következik: a színezetlenek közül szomszédain van a legtöbb különböző szín ("
                + plain(std::int64_t(around.size())) + "), foka " + plain(step.other) + ". ";
        else
            text += " következik. ";
        if (around.empty())
            return text + "Egyik szomszédja sem színes még: színe 1.";
        // Neighbours coloured 1, 2 and 4 leave 3 as the smallest free colour. takesAz picks the
        // article by how the number is spoken: "az 1" and "az 5", but "a 3".
        return text + "Szomszédainak színei: " + listOf(around, plain, ", ") + "; a legkisebb szabad szín "
            + (takesAz(colour) ? "az " : "a ") + plain(colour) + ", ez lesz a színe.";
    }
    case StepKind::Summary:
        return coloursSummary(graph, run);
    default:
        return std::string();
    }
}

std::string eulerFound(const Graph &graph, const Run &run, const Step &step)
{
    const bool undirected = run.algorithm == Algorithm::EulerUndirected;
    // `point` is where the trail starts and `other` where it ends; when they are the same it is a
    // circuit, and the degrees have no exception to tell of.
    const bool circuit = step.point == step.other;
    const std::string connected = " és az élek összefüggők: ";
    if (circuit)
        return std::string(undirected ? "Minden pont foka páros" : "Minden pont befoka egyenlő a kifokával")
            + connected + "Euler-kör van. A bejárás " + thePoint(graph, step.point) + "ból indul (az első pont, "
            + (undirected ? "amelynek éle van)." : "amelyből él indul).");
    // In an undirected graph the two odd points may change places, so only the chosen start is
    // named. In a directed one the start must have the extra outgoing edge and the end the extra
    // incoming one, hence the separate sentence below.
    if (undirected)
        return "Két pont foka páratlan, " + twoPoints(graph, step.point, step.other) + "," + connected
            + "Euler-út van közöttük, " + thePoint(graph, step.point) + "ból indul.";
    return capital(thePoint(graph, step.point)) + " kifoka eggyel nagyobb a befokánál, " + thePoint(graph, step.other)
        + " befoka eggyel nagyobb a kifokánál, a többi ponté egyenlő," + connected + "Euler-út van, "
        + thePoint(graph, step.point) + "ban kezdődik, " + thePoint(graph, step.other) + "ban ér véget.";
}

std::string eulerSentence(const Graph &graph, const Run &run, const Replay &replay, const Step &step)
{
    const bool undirected = run.algorithm == Algorithm::EulerUndirected;
    const std::string arrow = undirected ? " – " : " → ";
    switch (step.kind) {
    // The reason was put into run.warning when the algorithm refused the graph, so it is shown as
    // it stands.
    case StepKind::Refused:
        return run.warning;
    case StepKind::Degrees:
        return eulerFound(graph, run, step) + " A fokokhoz minden élt egyszer elolvasunk.";
    case StepKind::Start:
        return thePoint(graph, step.point, true) + " a verembe kerül: innen indul a bejárás.";
    // Both kinds walk one edge and push its other end, so they share the target and the count of
    // edges left; only a detour has to explain why the walk starts again from a point already on
    // the trail.
    case StepKind::Walk:
    case StepKind::Detour: {
        const std::int32_t target = otherEndOf(graph, step.edge, step.point);
        const std::int32_t unwalked = replay.unwalked(step.point);
        const std::string left = "; " + thePoint(graph, step.point) + "nak "
            + (unwalked == 0 ? "nincs több be nem járt éle." : "még " + plain(unwalked) + " be nem járt éle van.");
        if (step.kind == StepKind::Detour)
            return thePoint(graph, step.point, true)
                + "nak van még be nem járt éle: innen egy újabb kört járunk be, amely "
                   "itt illeszkedik az útba. Első éle "
                + theEdge(graph, step.edge, undirected) + ", " + thePoint(graph, target) + " a verembe kerül" + left;
        return theEdge(graph, step.edge, undirected, true) + "en megyünk tovább: " + thePoint(graph, target)
            + " a verembe kerül" + left;
    }
    case StepKind::Back: {
        // Points leave the stack from the end of the trail to its beginning, so the order is
        // turned round for reading: 1, 3, 2 popped so far is shown as 2, 3, 1. When there are more
        // than 30, the latest popped are listed and the older ones counted.
        const std::vector<std::int32_t> &backwards = replay.order();
        const std::vector<std::int32_t> built(backwards.rbegin(), backwards.rend());
        return thePoint(graph, step.point, true)
            + "nak nincs több be nem járt éle: kikerül a veremből, és az út elejére "
                                            "kerül. Az út vége eddig: "
            + listOf(built, namesIn(graph), arrow, 30) + ".";
    }
    case StepKind::Summary: {
        const Result &result = run.result;
        // Needs at least one point in result.order. The trail is a circuit exactly when it ends
        // where it began.
        const bool circuit = result.order.front() == result.order.back();
        return std::string("Kész: ") + (circuit ? "Euler-kör" : "Euler-út") + ", "
            + plain(std::int64_t(result.trail.size())) + " él: " + listOf(result.order, namesIn(graph), arrow, 30)
            + ".";
    }
    default:
        return std::string();
    }
}

// What leaves the source, net, at this step.
std::int64_t flowValue(const Graph &graph, const Run &run, const Replay &replay)
{
    // Edges out of the source add their flow and edges into it subtract: 5 and 3 out with 1 back
    // in give 7. A loop would do both, so it is left out. Each call goes through all the edges.
    std::int64_t value = 0;
    for (std::size_t index = 0; index < graph.edges.size(); ++index) {
        const Edge &edge = graph.edges[index];
        if (edge.from != edge.to && (edge.from == run.start || edge.to == run.start))
            value += (edge.from == run.start ? 1 : -1) * replay.flow(std::int64_t(index));
    }
    return value;
}

// An undirected graph's edge is a pair of twin arcs, one each way: named
// one edge, with the way this arc carries its flow ("az A – B él A-tól B
// felé").
std::string flowEdge(const Graph &graph, const Run &run, std::int64_t edge)
{
    // Always capitalized, so the result can only open a sentence.
    std::string text = theEdge(graph, edge, run.undirectedGraph, true);
    // Only twins need the direction spelled out; in a directed graph the edge's own arrow already
    // shows it.
    if (run.undirectedGraph) {
        const Edge &arc = graph.edges[std::size_t(edge)];
        text += " " + withSuffix(pointName(graph, arc.from), Suffix::AwayFrom) + " " + pointName(graph, arc.to) + " felé";
    }
    return text;
}

std::string flowSentence(const Graph &graph, const Run &run, const Replay &replay, const Step &step)
{
    const std::string arrow = run.undirectedGraph ? " – " : " → ";
    switch (step.kind) {
    case StepKind::Refused:
        return run.warning;
    case StepKind::Pass:
        // `other` is the number of the search, from 1. The first one also says how the flow starts
        // and that lengths are read as capacities.
        return std::string(step.other == 1 ? "Minden élen 0 a folyam; minden él hossza a kapacitása. " : "")
            + capital(theOrdinal(step.other)) + " javító út keresése: szélességi bejárás " + thePoint(graph, step.point)
            + "ból (a forrásból) a maradékhálóban, amíg a nyelőt (" + thePoint(graph, run.end) + "ot) el nem éri.";
    case StepKind::Visit:
        return thePoint(graph, step.point, true) + " kikerül a sorból; éleit mindkét irányban "
            + whereEdgesOf(graph, step.point, true) + " keressük.";
    case StepKind::Discover: {
        // The end at which the search stands decides the direction. At `from` the edge can take
        // more: capacity 7 with flow 4 has room for 3. At `to` it is used backwards, by cancelling
        // flow it already carries, and the point reached is `from`.
        const Edge &edge = graph.edges[std::size_t(step.edge)];
        const std::int64_t flow = replay.flow(step.edge);
        if (edge.from == step.point)
            return flowEdge(graph, run, step.edge) + " még " + plain(edge.length - flow)
                + " egységet vihet (kapacitása " + plain(edge.length) + ", folyama " + plain(flow) + "): "
                + thePoint(graph, edge.to) + " elérhető, a sorba kerül.";
        return flowEdge(graph, run, step.edge) + (run.undirectedGraph ? " vitt" : "") + " folyama (" + plain(flow)
            + ") visszafelé csökkenthető: " + thePoint(graph, edge.from) + " elérhető, a sorba kerül.";
    }
    case StepKind::Augment: {
        // Predecessors lead from the sink back to the source: with 4 before 6 and 1 before 4, the
        // walk gives 6, 4, 1 and is shown as 1, 4, 6. The test for 0 ends the walk at a point
        // without a predecessor, so it cannot go on from 0.
        std::vector<std::int32_t> path{run.end};
        while (path.back() != run.start && replay.predecessor(path.back()) != 0)
            path.push_back(replay.predecessor(path.back()));
        const std::vector<std::int32_t> forward(path.rbegin(), path.rend());
        return "A nyelő elérhető: a legrövidebb javító út " + listOf(forward, namesIn(graph), arrow, 30)
            + ", szűk keresztmetszete " + plain(step.other) + "; a folyam ennyivel nő rajta, értéke most "
            + plain(flowValue(graph, run, replay)) + ".";
    }
    case StepKind::Summary: {
        const Result &result = run.result;
        // sourceSide is indexed by point, so slot 0 is passed over.
        std::vector<std::int32_t> side;
        std::int64_t capacity = 0;
        for (std::int32_t point = 1; point < std::int32_t(result.sourceSide.size()); ++point)
            if (result.sourceSide[std::size_t(point)])
                side.push_back(point);
        // Added up from the edges themselves rather than copied from flowValue; that the two agree
        // is what the closing sentence says. With no cut edges the sum is 0.
        for (const std::int64_t edge : result.cutEdges)
            capacity += graph.edges[std::size_t(edge)].length;
        const auto edgeText = [&graph, &arrow](std::int64_t edge) {
            return pointName(graph, graph.edges[std::size_t(edge)].from) + arrow
                + pointName(graph, graph.edges[std::size_t(edge)].to);
        };
        return "A nyelő nem érhető el: nincs több javító út, a folyam maximális, értéke "
            + plain(result.flowValue) + ". Minimális vágás: a forrásból még elérhető pontok ("
            + listOf(side, namesIn(graph), ", ")
            + ") és a többi között; élei (kékek): "
            + (result.cutEdges.empty() ? std::string("nincs") : listOf(result.cutEdges, edgeText, ", "))
            + ", kapacitásuk összege " + plain(capacity)
            + ", ugyanannyi, mint a folyam értéke (a maximális folyam és minimális vágás tétele).";
    }
    default:
        return std::string();
    }
}

std::string matchingSentence(const Graph &graph, const Run &run, const Replay &replay, const Step &step)
{
    const Result &result = run.result;
    const auto pairText = [&graph](std::int64_t edge) {
        return pointName(graph, graph.edges[std::size_t(edge)].from) + " – "
            + pointName(graph, graph.edges[std::size_t(edge)].to);
    };
    switch (step.kind) {
    case StepKind::Refused:
        // The warning alone does not explain the colouring of the cycle's edges, so that is added.
        return run.warning + " A kör élei kékek.";
    case StepKind::Pass: {
        // Side 1 is A and any other value counts as B; slot 0 belongs to no point.
        std::vector<std::int32_t> sideA, sideB;
        for (std::int32_t point = 1; point < std::int32_t(result.side.size()); ++point)
            (result.side[std::size_t(point)] == 1 ? sideA : sideB).push_back(point);
        return "A gráf páros: kétszínezéssel a két oldal A: " + listOf(sideA, namesIn(graph), ", ") + "; B: "
            + listOf(sideB, namesIn(graph), ", ") + " (minden él A-ból B-be vezet). Még nincs pár.";
    }
    case StepKind::Start:
        return thePoint(graph, step.point, true) + " (A oldal) szabad: javító utat keresünk belőle.";
    case StepKind::Discover: {
        const std::int32_t target = otherEndOf(graph, step.edge, step.point);
        // 0 means a free point, where the augmenting path ends. Otherwise the target is taken, and
        // the search goes on from its partner, which must find another pair before the target can
        // be given up.
        const std::int32_t partner = replay.mate(target);
        if (partner == 0)
            return theEdge(graph, step.edge, true, true) + " szabad ponthoz vezet (" + thePoint(graph, target)
                + "): megvan a javító út.";
        return theEdge(graph, step.edge, true, true) + " " + thePoint(graph, target) + "hoz vezet, amelynek párja "
            + thePoint(graph, partner) + ": " + thePoint(graph, partner) + "nak keresünk másik párt.";
    }
    case StepKind::Seen:
        return theEdge(graph, step.edge, true, true) + " " + thePoint(graph, otherEndOf(graph, step.edge, step.point))
            + "hoz vezet, amelyet ebben a keresésben már megnéztünk.";
    case StepKind::Return:
        return thePoint(graph, step.point, true) + "ból nem vezet tovább javító út: vissza.";
    // The search has come back to the free point it began from, which is why this says the point
    // stays free, while Return only speaks of one step back.
    case StepKind::Finish:
        return thePoint(graph, step.point, true) + "ból nincs javító út: szabad marad.";
    case StepKind::Augment: {
        std::vector<std::string> pairs;
        std::int32_t matched = 0;
        // The new pairs are read from the trace's changes, not from the result, which holds the
        // final matching. Step 0 is the state before the first step, so the current step is at
        // replay.step() - 1 in the trace. run.trace must be set.
        const Trace &trace = *run.trace;
        for (std::size_t at = step.firstChange; at < trace.changesEnd(replay.step() - 1); ++at) {
            const Change &change = trace.changes[at];
            // Only edges that enter the matching are listed. When a path swaps pairs, the edges
            // that leave it change to 0 and are passed over.
            if (change.field == Field::TreeEdge && change.after == 1)
                pairs.push_back(pairText(change.index));
        }
        // Each pair is counted from both of its ends, so six matched points make three edges.
        for (std::int32_t point = 1; point <= graph.points; ++point)
            matched += replay.mate(point) != 0;
        return "A javító út mentén a párok cserélődnek; új párok: " + listOf(pairs, [](const std::string &text) { return text; }, ", ")
            + ". A párosítás most " + plain(matched / 2) + " élű.";
    }
    case StepKind::Summary:
        // An empty matching leaves out the colon and the list, and an empty cover is written as
        // "üres"; both happen together, as the two sizes are equal.
        return "Kész: a legnagyobb párosítás " + plain(std::int64_t(result.matchingEdges.size())) + " élű"
            + (result.matchingEdges.empty() ? std::string() : ": " + listOf(result.matchingEdges, pairText, ", "))
            + " (kékek). Kőnig Dénes tétele szerint páros gráfban a legnagyobb párosítás éleinek száma egyenlő "
              "a legkisebb lefogó ponthalmaz méretével; egy ilyen ponthalmaz: "
            + (result.cover.empty() ? std::string("üres") : listOf(result.cover, namesIn(graph), ", "))
            + " (minden élnek legalább az egyik végén áll).";
    default:
        return std::string();
    }
}

} // namespace

std::optional<std::string> structureSentence(const Graph &graph, const Run &run, const Replay &replay)
{
    // There is no current step at step 0, so the replay must have moved past it before this is
    // called.
    const Step &step = *currentStep(replay, run);
    switch (run.algorithm) {
    case Algorithm::Bridges:
        return bridgesSentence(graph, run, replay, step);
    case Algorithm::Coloring:
    case Algorithm::WelshPowell:
    case Algorithm::Dsatur:
        return colouringSentence(graph, run, replay, step);
    case Algorithm::Euler:
    case Algorithm::EulerUndirected:
        return eulerSentence(graph, run, replay, step);
    case Algorithm::MaxFlow:
        return flowSentence(graph, run, replay, step);
    case Algorithm::Matching:
        return matchingSentence(graph, run, replay, step);
    // No value means that the algorithm's sentences are made elsewhere; an empty string from the
    // functions above means that the algorithm belongs here but has no sentence for this kind of
    // step.
    default:
        return std::nullopt;
    }
}

} // namespace grafok::algo
