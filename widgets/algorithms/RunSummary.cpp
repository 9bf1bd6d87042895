/*
 * Puts into words what a run has built, for the algorithms whose result is more than a value per
 * point. runSummary picks the helper by algorithm; with a replay the helpers describe the state at
 * its current step, without one the finished result. The Kruskal helpers read the recorded steps
 * and the replay, so they are reached only when a replay exists. Long lists are cut to a fixed
 * number of entries, while the counts and sums beside them cover everything.
 */
#include "RunSummary.h"

#include "PointNames.h"
#include "Trace.h"

#include <QCoreApplication>
#include <QLocale>
#include <QStringList>

#include <map>

namespace algo = grafok::algo;

namespace {

// A big graph's lists are cut short: a line, not a page.
constexpr std::size_t kListed = 30;
constexpr std::size_t kTreesListed = 12;

QString tr(const char *text)
{
    // Free functions have no tr of their own, so all texts here share one translation context.
    return QCoreApplication::translate("RunSummary", text);
}

QString pointText(const grafok::Graph &graph, std::int32_t point)
{
    return QString::fromStdString(grafok::pointName(graph, point));
}

QString pointList(const grafok::Graph &graph, const std::vector<std::int32_t> &points)
{
    // With 45 points the list holds the first 30 names and then "… (összesen 45)".
    QStringList names;
    for (std::size_t at = 0; at < points.size() && at < kListed; ++at)
        names << pointText(graph, points[at]);
    if (points.size() > kListed)
        names << tr("… (összesen %1)").arg(hungarianNumber(points.size()));
    return names.join(QStringLiteral(", "));
}

QString edgeName(const grafok::Graph &graph, std::int64_t index, const QString &arrow)
{
    const grafok::Edge &edge = graph.edges[std::size_t(index)];
    // All three go into a single arg call, which fills the places in one pass, so a point's name
    // containing "%2" is left as it is.
    return tr("%1%2%3").arg(pointText(graph, edge.from), arrow, pointText(graph, edge.to));
}

QString topologicalSummary(const grafok::Graph &graph, const algo::Run &run, const algo::Replay *replay)
{
    // The reference avoids copying an order that may be as long as the graph has points; only the
    // listed part is turned into text.
    const std::vector<std::int32_t> &order = replay ? replay->order() : run.result.order;
    return tr("Sorrend eddig: %1").arg(order.empty() ? tr("üres") : pointList(graph, order));
}

// Every edge Kruskal looked at, in the sorted order it looked at them:
// taken or refused up to the replay's step, still waiting beyond it.  A
// long list shows the last ones looked at and the next few.
QString kruskalEdges(const grafok::Graph &graph, const algo::Run &run, std::size_t done, std::int64_t &weight)
{
    const auto &steps = run.trace->steps;
    std::vector<std::size_t> looked, next;
    // Steps from `done` on are the waiting ones, and the loop ends once ten of them are found.
    // They come after every step already made, so stopping early leaves out none of the weight.
    for (std::size_t at = 0; at < steps.size() && next.size() < kListed / 3; ++at) {
        const algo::Step &step = steps[at];
        if (step.kind != algo::StepKind::TreeTaken && step.kind != algo::StepKind::TreeRefused)
            continue;
        if (at >= done) {
            next.push_back(at);
            continue;
        }
        looked.push_back(at);
        // Refused edges are listed but add nothing to the weight, and neither do the waiting ones.
        if (step.kind == algo::StepKind::TreeTaken)
            weight += graph.edges[std::size_t(step.edge)].length;
    }
    // With 42 edges looked at, from is 12: the text opens with "… (előtte 12)", then shows the
    // last 30 and the waiting ones.
    const std::size_t from = looked.size() > kListed ? looked.size() - kListed : 0;
    QStringList edges;
    if (from > 0)
        edges << tr("… (előtte %1)").arg(hungarianNumber(from));
    // k runs through both lists as if they were one: below looked.size() it picks an edge already
    // decided, beyond it a waiting one, which gets no verdict.
    for (std::size_t k = from; k < looked.size() + next.size(); ++k) {
        const algo::Step &step = steps[k < looked.size() ? looked[k] : next[k - looked.size()]];
        const QString name = tr("%1 (%2)")
                                 .arg(edgeName(graph, step.edge, QStringLiteral("–")))
                                 .arg(graph.edges[std::size_t(step.edge)].length);
        edges << (k >= looked.size()                          ? name
                      : step.kind == algo::StepKind::TreeTaken ? tr("%1 fába").arg(name)
                                                               : tr("%1 kört zárna").arg(name));
    }
    return edges.join(QStringLiteral("; "));
}

// The union–find's trees, each by the point that stands for it: the first
// few whole, and how many there are.
QString kruskalForest(const grafok::Graph &graph, const algo::Replay &replay)
{
    // Keyed by the root, so the trees are listed by their root's number.
    std::map<std::int32_t, std::vector<std::int32_t>> trees;
    std::size_t count = 0;
    for (std::int32_t point = 1; point <= graph.points; ++point) {
        const std::int32_t root = replay.component(point);
        // A component of 0 means the point belongs to no tree at this step.
        if (root == 0)
            continue;
        // Each tree is counted once, at the point that is its own root, whether or not it is among
        // those listed.
        count += root == point;
        const auto found = trees.find(root);
        if (found != trees.end())
            found->second.push_back(point);
        else if (trees.size() < kTreesListed)
            trees[root].push_back(point);
    }
    QStringList forest;
    for (const auto &[root, members] : trees)
        forest << tr("{%1}").arg(pointList(graph, members));
    if (count > trees.size())
        forest << tr("… (összesen %1 fa)").arg(hungarianNumber(count));
    return forest.isEmpty() ? tr("még nincs") : forest.join(QStringLiteral(" "));
}

QString kruskalSummary(const grafok::Graph &graph, const algo::Run &run, const algo::Replay *replay)
{
    // kruskalEdges adds to this while it builds its text, so it must start at 0 and the call must
    // come before the weight is printed.
    std::int64_t weight = 0;
    const QString edges = kruskalEdges(graph, run, replay->step(), weight);
    return tr("Élek hossz szerint: %1.\nFák (unió–holvan): %2.\nA fa súlya eddig: %3.")
        .arg(edges, kruskalForest(graph, *replay))
        .arg(weight);
}

QString treeWeight(const grafok::Graph &graph, const algo::Run &run, const algo::Replay *replay)
{
    std::int64_t weight = 0;
    // Without a replay the tree is complete, so its edges are summed directly from the result.
    if (!replay) {
        for (const std::int64_t edge : run.result.treeEdges)
            weight += graph.edges[std::size_t(edge)].length;
        return tr("A feszítőfa súlya: %1").arg(weight);
    }
    // A point taken into the tree came with its key, its edge's length.
    for (std::int32_t point = 1; point <= graph.points; ++point)
        if (replay->state(point) == algo::PointState::Done && replay->distance(point) != algo::kNoDistance)
            weight += replay->distance(point);
    return tr("A fa súlya eddig: %1").arg(weight);
}

QString flowSummary(const grafok::Graph &graph, const algo::Run &run, const algo::Replay *replay)
{
    const algo::Result &result = run.result;
    // The cut is shown only for the finished flow: at the replay's last step, or when there is no
    // replay.
    const bool atEnd = !replay || replay->step() == replay->stepCount();
    if (!atEnd) {
        std::int64_t value = 0;
        for (std::size_t index = 0; index < graph.edges.size(); ++index) {
            const grafok::Edge &edge = graph.edges[index];
            // The value is what leaves the start less what comes back: 5 and 3 out with 1 in gives
            // 7. A loop at the start does both, so it is skipped; otherwise it would count as
            // leaving only.
            if (edge.from != edge.to && (edge.from == run.start || edge.to == run.start))
                value += (edge.from == run.start ? 1 : -1) * replay->flow(std::int64_t(index));
        }
        return tr("A folyam értéke eddig: %1").arg(value);
    }
    std::vector<std::int32_t> side;
    // sourceSide is indexed by point number, so slot 0 is passed over; an empty vector gives an
    // empty side.
    for (std::int32_t point = 1; point < std::int32_t(result.sourceSide.size()); ++point)
        if (result.sourceSide[std::size_t(point)])
            side.push_back(point);
    QStringList cut;
    std::int64_t capacity = 0;
    for (const std::int64_t edge : result.cutEdges) {
        // Only the names stop at thirty; the capacity goes on adding every edge of the cut, as it
        // has to match the flow's value.
        if (std::size_t(cut.size()) < kListed)
            cut << edgeName(graph, edge, QStringLiteral(" → "));
        capacity += graph.edges[std::size_t(edge)].length;
    }
    if (result.cutEdges.size() > kListed)
        cut << tr("… (összesen %1)").arg(hungarianNumber(result.cutEdges.size()));
    return tr("Maximális folyam: %1. Minimális vágás: {%2}, élei: %3, kapacitása %4: a kettő egyenlő.")
        .arg(result.flowValue)
        .arg(pointList(graph, side), cut.isEmpty() ? tr("nincs") : cut.join(QStringLiteral(", ")))
        .arg(capacity);
}

} // namespace

QString runSummary(const grafok::Graph &graph, const algo::Run &run, const algo::Replay *replay)
{
    // A run that carries a warning gets no summary, whatever its algorithm.
    if (!run.warning.empty())
        return QString();
    switch (run.algorithm) {
    case algo::Algorithm::TopologicalOrder:
        return topologicalSummary(graph, run, replay);
    case algo::Algorithm::Kruskal:
        // kruskalSummary dereferences the replay, so a run without one falls back to the weight of
        // the whole tree.
        return replay ? kruskalSummary(graph, run, replay) : treeWeight(graph, run, nullptr);
    case algo::Algorithm::Prim:
        return treeWeight(graph, run, replay);
    case algo::Algorithm::MaxFlow:
        return flowSummary(graph, run, replay);
    default:
        return QString();
    }
}

QString hungarianNumber(qulonglong number)
{
    // The locale is fixed, so digits are grouped alike whatever language the system uses.
    return QLocale(QLocale::Hungarian, QLocale::Hungary).toString(number);
}
