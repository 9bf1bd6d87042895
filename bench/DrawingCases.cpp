#include "DrawingCases.h"

#include "DrawingEditor.h"
#include "ElListaAblak.h"
#include "GraphEditing.h"
#include "GraphEdits.h"
#include "GraphLayout.h"
#include "GraphScene.h"
#include "GraphWindow.h"
#include "GridModel.h"
#include "PeakMemory.h"
#include "SharedCounts.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QGraphicsItem>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsView>
#include <QProcess>
#include <QTest>

#include <array>

#include <cmath>
#include <cstdio>
#include <random>
#include <unistd.h>

namespace {

struct RandomGraph
{
    int points = 0;
    std::vector<std::array<int, 3>> edges; // from, to, length
};

// Every point has an edge out; the rest at random.
RandomGraph randomGraph(int points, int edges, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> point(1, points), length(-999, 999);
    RandomGraph graph;
    graph.points = points;
    for (int k = 0; k < edges; ++k)
        graph.edges.push_back({k < points ? k + 1 : point(random), point(random), length(random)});
    return graph;
}

// The edge list, with two unused rows at its end for the edits.
void writeEdgeList(const QString &path, const RandomGraph &graph)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    QByteArray text = QByteArray::number(qsizetype(graph.edges.size() + 2)) + "\r\n";
    for (const auto &[from, to, length] : graph.edges)
        text += ' ' + QByteArray::number(from) + ' ' + QByteArray::number(to) + ' ' + QByteArray::number(length) + "\r\n";
    text += " 0 0 0\r\n 0 0 0\r\n";
    file.write(text);
}

// The same graph for Graphviz's command line, points as the drawing's;
// with the lengths as Graphviz's own labels, or without them, as the
// drawing's layout process runs it before it places the lengths itself.
void writeDot(const QString &path, const RandomGraph &graph, bool labels)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    QByteArray text = "digraph g { node [shape=circle, fixedsize=true, width=0.35, label=\"\"];\n";
    for (int i = 1; i <= graph.points; ++i)
        text += QByteArray::number(i) + ";\n";
    for (const auto &[from, to, length] : graph.edges)
        text += QByteArray::number(from) + " -> " + QByteArray::number(to)
            + (labels ? " [label=\"" + QByteArray::number(length) + "\"];\n" : QByteArray(";\n"));
    text += "}\n";
    file.write(text);
}

double runGraphviz(const QString &engine, const QString &path)
{
    QProcess process;
    QElapsedTimer timer;
    timer.start();
    process.start(engine, {QStringLiteral("-Tplain"), path, QStringLiteral("-o/dev/null")});
    if (!process.waitForFinished(-1) || process.exitCode() != 0) {
        std::fprintf(stderr, "%s failed: %s\n", qPrintable(engine), process.readAllStandardError().constData());
        return -1;
    }
    return double(timer.nsecsElapsed()) / 1e9;
}

struct ChildAnswer
{
    double seconds = -1;
    qint64 peak = 0;
    double moved = -1;
    double movedFirst = -1;
    double numberPixels = -1;
};

ChildAnswer runChild(const QStringList &args)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), QStringList{QStringLiteral("--child")} + args);
    child.waitForFinished(-1);
    const QStringList fields = QString::fromLatin1(child.readAllStandardOutput()).split(QLatin1Char(' '));
    ChildAnswer answer;
    if (child.exitCode() != 0 || fields.size() < 3) {
        std::fprintf(stderr, "case %s failed: %s\n", qPrintable(args.join(QLatin1Char(' '))),
                     child.readAllStandardError().constData());
        return answer;
    }
    answer.seconds = fields[0].toDouble();
    answer.peak = fields[1].toLongLong();
    answer.moved = fields[2].trimmed().toDouble();
    answer.movedFirst = fields.value(3).trimmed().toDouble();
    answer.numberPixels = fields.value(4).trimmed().toDouble();
    return answer;
}

// Waits for the drawing to show the grid as it stands, painted; false
// after ten minutes.
bool waitForPicture(GraphWindow *drawing)
{
    if (!QTest::qWaitFor([drawing] { return drawing->isUpToDate(); }, 600000))
        return false;
    drawing->repaint();
    return true;
}

// How far the points moved on average, the drawing's middle kept in place.
double meanMove(const grafok::GraphLayout &before, const grafok::GraphLayout &after)
{
    const std::size_t n = std::min(before.points.size(), after.points.size());
    if (n == 0)
        return 0;
    double bx = 0, by = 0, ax = 0, ay = 0;
    for (std::size_t i = 0; i < n; ++i) {
        bx += before.points[i].centre.x;
        by += before.points[i].centre.y;
        ax += after.points[i].centre.x;
        ay += after.points[i].centre.y;
    }
    double total = 0;
    for (std::size_t i = 0; i < n; ++i) {
        total += std::hypot((after.points[i].centre.x - ax / double(n)) - (before.points[i].centre.x - bx / double(n)),
                            (after.points[i].centre.y - ay / double(n)) - (before.points[i].centre.y - by / double(n)));
    }
    return total / double(n);
}

// The height in pixels of the smallest point number, the whole drawing
// fitted to a window of 1,000 x 800 as "Igazítás" fits it.
double smallestNumberFitted(const GraphScene &scene)
{
    const QRectF whole = scene.sceneRect();
    if (whole.width() <= 0 || whole.height() <= 0)
        return 0;
    const double scale = std::min(1000 / whole.width(), 800 / whole.height());
    double smallest = -1;
    for (const QGraphicsItem *item : scene.items()) {
        if (item->type() != QGraphicsSimpleTextItem::Type || GraphScene::roleOf(item) != GraphScene::Role::Point)
            continue;
        const double height = item->sceneBoundingRect().height();
        if (smallest < 0 || height < smallest)
            smallest = height;
    }
    return smallest < 0 ? 0 : smallest * scale;
}

// The edge list's changes as the editor writes them: a new edge into the
// first unused row, the same paste as the typed edit's.
class RowEdits : public GraphEdits
{
public:
    explicit RowEdits(GridModel &model)
        : m_model(model)
    {
    }
    QString whyNotEditable() const override { return {}; }
    Outcome addPoint() override { return {QStringLiteral("no point without edges"), {}}; }
    Outcome addEdge(int from, int to) override
    {
        const int row = m_model.rowCount() - 2;
        m_model.paste(m_model.index(row, 0), QStringLiteral("%1 %2 1").arg(from).arg(to));
        return {{}, m_model.index(row, 2)};
    }
    Outcome removeEdge(const QModelIndex &) override { return {}; }
    Outcome removePoint(int) override { return {}; }
    Outcome setLength(const QModelIndex &, const QString &) override { return {}; }

private:
    GridModel &m_model;
};

// A point the mouse finds where it is drawn: on a big drawing fitted into
// the window some stand under others.
int pointUnderItsPlace(QGraphicsView &view, GraphScene &scene, int from)
{
    for (int p = from; p <= scene.pointCount(); ++p) {
        const QList<QGraphicsItem *> under = view.items(view.mapFromScene(scene.pointCentre(p)));
        if (!under.isEmpty() && GraphScene::roleOf(under.front()) == GraphScene::Role::Point
            && GraphScene::indexOf(under.front()) == p)
            return p;
    }
    return 0;
}

// An edge drawn with Shift + drag between two points: the seconds from the
// mouse's release to the picture painted with it, and on to the layout's
// picture that refines it.
int drawnEdge(TfmElLista &editor, GraphWindow &drawing)
{
    RowEdits edits(editor.model());
    drawing.setEdits(edits);
    auto *view = drawing.findChild<QGraphicsView *>(QStringLiteral("gvRajz"));
    GraphScene &scene = *drawing.scene();
    const int from = pointUnderItsPlace(*view, scene, 1);
    const int to = pointUnderItsPlace(*view, scene, from + 1);
    if (from == 0 || to == 0)
        return 1;
    const QPoint start = view->mapFromScene(scene.pointCentre(from)), end = view->mapFromScene(scene.pointCentre(to));
    QTest::mousePress(view->viewport(), Qt::LeftButton, Qt::ShiftModifier, start);
    QTest::mouseMove(view->viewport(), end);
    const std::size_t edges = scene.graph().edges.size();
    QElapsedTimer timer;
    timer.start();
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, Qt::ShiftModifier, end);
    view->viewport()->repaint();
    const double atOnce = double(timer.nsecsElapsed()) / 1e9;
    if (scene.graph().edges.size() != edges + 1)
        return 1;
    if (!waitForPicture(&drawing))
        return 1;
    const double refined = double(timer.nsecsElapsed()) / 1e9;
    std::printf("%.6f %lld %.6f 0\n", atOnce, (long long)peakBytes(), refined);
    std::fflush(stdout);
    ::_exit(0);
}

// An edge whose length box the mouse finds where it is drawn, from the
// middle of the drawing's numbering on; -1 for none.
int edgeUnderItsLength(QGraphicsView &view, GraphScene &scene)
{
    for (int k = scene.edgeCount() / 2; k < scene.edgeCount(); ++k) {
        const QList<QGraphicsItem *> under = view.items(view.mapFromScene(scene.lengthPlace(k)));
        if (!under.isEmpty() && GraphScene::roleOf(under.front()) == GraphScene::Role::Length
            && GraphScene::indexOf(under.front()) == k)
            return k;
    }
    return -1;
}

// A point or an edge in the middle of the numbering removed: clicked and
// Delete pressed in the drawing, the seconds from the key to the picture
// painted without it, and on to the layout's picture; or (`onGrid`) the
// same change made on the grid, as its own action makes it, the drawing
// following through its layout.
int removed(EditorWindow &editor, GraphWindow &drawing, bool point, bool onGrid)
{
    auto *view = drawing.findChild<QGraphicsView *>(QStringLiteral("gvRajz"));
    GraphScene &scene = *drawing.scene();
    drawing.activateWindow();
    if (!QTest::qWaitForWindowActive(&drawing))
        return 1;
    const int chosen = point ? pointUnderItsPlace(*view, scene, scene.pointCount() / 2) : edgeUnderItsLength(*view, scene);
    if (chosen < (point ? 1 : 0))
        return 1;
    const grafok::Edge edge = point ? grafok::Edge() : scene.graph().edges[std::size_t(chosen)];
    const std::size_t edges = scene.graph().edges.size();
    const int points = scene.pointCount();
    QElapsedTimer timer;
    double atOnce = -1;
    if (onGrid) {
        GraphEdits &edits = editor.graphEditing();
        timer.start();
        const GraphEdits::Outcome outcome = point ? edits.removePoint(chosen)
                                                  : edits.removeEdge(editor.model().index(edge.row - 1, edge.col - 1));
        if (!outcome.done() || !waitForPicture(&drawing))
            return 1;
    } else {
        const QPoint at = view->mapFromScene(point ? scene.pointCentre(chosen) : scene.lengthPlace(chosen));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
        if (drawing.editor()->chosenIndex() != chosen)
            return 1;
        timer.start();
        QTest::keyClick(&drawing, Qt::Key_Delete);
        view->viewport()->repaint();
        atOnce = double(timer.nsecsElapsed()) / 1e9;
        if (!waitForPicture(&drawing))
            return 1;
    }
    const double refined = double(timer.nsecsElapsed()) / 1e9;
    if (point ? scene.pointCount() >= points : scene.graph().edges.size() >= edges)
        return 1;
    std::printf("%.6f %lld %.6f 0\n", onGrid ? refined : atOnce, (long long)peakBytes(), refined);
    std::fflush(stdout);
    ::_exit(0);
}

} // namespace

std::optional<int> runDrawingChild(const QStringList &args)
{
    const QString what = args.value(0);
    const bool removal = what.startsWith(QLatin1String("draw-remove-"));
    if (what != QLatin1String("draw") && what != QLatin1String("draw-edit") && what != QLatin1String("draw-gesture")
        && !removal)
        return std::nullopt;
    static SharedCounts counts;
    auto *editor = new TfmElLista(counts);
    // The editor itself stays hidden, as in the other cases: no count
    // field takes the keyboard and confirms its count over the grid.
    editor->loadFrom(args.value(1));
    QElapsedTimer timer;
    timer.start();
    editor->showDrawing(); // Ctrl+G
    GraphWindow *drawing = editor->drawing();
    if (!waitForPicture(drawing) || !drawing->message().isEmpty()) {
        std::fprintf(stderr, "no picture: %s\n", qPrintable(drawing->message()));
        return 1;
    }
    double seconds = double(timer.nsecsElapsed()) / 1e9;
    if (what == QLatin1String("draw-gesture"))
        return drawnEdge(*editor, *drawing);
    if (removal)
        return removed(*editor, *drawing, what.contains(QLatin1String("point")), what.endsWith(QLatin1String("-grid")));
    const double numberPixels = smallestNumberFitted(*drawing->scene());
    double moved = 0, movedFirst = 0;
    if (what == QLatin1String("draw-edit")) {
        // One edge more, typed into an unused row, twice: 1 -> 2 and 2 -> 3,
        // each of length 7.  The second is timed: typing goes on from a
        // picture already redrawn after an edit.
        GridModel &model = editor->model();
        for (const int row : {model.rowCount() - 2, model.rowCount() - 1}) {
            const grafok::GraphLayout before = drawing->scene()->layout();
            timer.restart();
            model.paste(model.index(row, 0), row == model.rowCount() - 2 ? QStringLiteral("1 2 7") : QStringLiteral("2 3 7"));
            if (!waitForPicture(drawing))
                return 1;
            seconds = double(timer.nsecsElapsed()) / 1e9;
            movedFirst = moved;
            moved = meanMove(before, drawing->scene()->layout());
        }
    }
    std::printf("%.6f %lld %.3f %.3f %.2f\n", seconds, (long long)peakBytes(), moved, movedFirst, numberPixels);
    std::fflush(stdout);
    ::_exit(0);
}

QList<DrawingRow> runDrawingCases(const QString &folder, bool quick, const std::function<bool(const QString &)> &wanted)
{
    QList<DrawingRow> rows;
    const QList<int> sizes = quick ? QList<int>{20, 50} : QList<int>{30, 50, 200, 1000, 10000};
    for (int n : sizes) {
        const QString draw = QStringLiteral("draw n=%1").arg(n);
        const QString edit = QStringLiteral("draw edit n=%1").arg(n);
        const QString gesture = QStringLiteral("drawn edge n=%1").arg(n);
        const bool withEdit = n <= 1000;
        const bool withGesture = quick || n >= 200;
        const QString edgeRemoved = QStringLiteral("drawn edge removed n=%1").arg(n);
        const QString pointRemoved = QStringLiteral("drawn point removed n=%1").arg(n);
        if (!wanted(draw) && !(withEdit && wanted(edit))
            && !(withGesture && (wanted(gesture) || wanted(edgeRemoved) || wanted(pointRemoved))))
            continue;
        const RandomGraph graph = randomGraph(n, 2 * n, 20261216 + unsigned(n));
        const QString list = QStringLiteral("%1/draw%2.el").arg(folder).arg(n);
        const QString bare = QStringLiteral("%1/draw%2.gv").arg(folder).arg(n);
        const QString labelled = QStringLiteral("%1/draw%2-labels.gv").arg(folder).arg(n);
        writeEdgeList(list, graph);
        writeDot(bare, graph, false);
        writeDot(labelled, graph, true);
        const grafok::LayoutEngine engine = grafok::engineFor(n, 2 * n);
        const QString command = QString::fromLatin1(grafok::engineName(engine));
        // Graphviz's own: the engine the drawing chose and sfdp, the one for
        // big graphs, each without labels and (where it takes less than
        // minutes) with the lengths as its labels.
        QList<QPair<QString, QString>> peers{{command, bare}};
        if (command != QLatin1String("sfdp"))
            peers.append({QStringLiteral("sfdp"), bare});
        if (n <= 1000)
            peers.append({QStringLiteral("sfdp"), labelled});
        const auto add = [&](const QString &name, const ChildAnswer &answer, const QString &note) {
            for (const auto &[peer, file] : peers) {
                const QString what = peer + (file == labelled ? QStringLiteral(" with labels") : QString());
                rows.append({name, answer.seconds, answer.peak, what, runGraphviz(peer, file), note});
            }
        };
        if (wanted(draw)) {
            const ChildAnswer answer = runChild({QStringLiteral("draw"), list});
            add(draw, answer,
                QStringLiteral("engine %1 by size; smallest point number %2 px high fitted to 1,000 x 800")
                    .arg(command)
                    .arg(answer.numberPixels, 0, 'f', 1));
        }
        if (withEdit && wanted(edit)) {
            const ChildAnswer answer = runChild({QStringLiteral("draw-edit"), list});
            add(edit, answer,
                QStringLiteral("points moved %1 pt on average, at the first edit %2 pt")
                    .arg(answer.moved, 0, 'f', 1)
                    .arg(answer.movedFirst, 0, 'f', 1));
        }
        // The same edge drawn with the mouse: on the picture at once, the
        // layout after it (the typed edit's row waits for the layout).
        if (withGesture && wanted(gesture)) {
            const ChildAnswer answer = runChild({QStringLiteral("draw-gesture"), list});
            rows.append({gesture, answer.seconds, answer.peak, QString(), -1,
                         QStringLiteral("mouse release to painted picture; the layout's picture %1 s after the release")
                             .arg(answer.moved, 0, 'f', 3)});
        }
        // A removal made in the drawing (Delete on the clicked item) beside
        // the same change made on the grid, which waits for the layout.
        for (const auto &[name, what] : {std::pair{edgeRemoved, QStringLiteral("draw-remove-edge")},
                                         std::pair{pointRemoved, QStringLiteral("draw-remove-point")}}) {
            if (!withGesture || !wanted(name))
                continue;
            const ChildAnswer answer = runChild({what, list});
            const ChildAnswer onGrid = runChild({what + QStringLiteral("-grid"), list});
            rows.append({name, answer.seconds, answer.peak, QStringLiteral("the same change on the grid"), onGrid.seconds,
                         QStringLiteral("Delete to painted picture; the layout's picture %1 s after the key")
                             .arg(answer.moved, 0, 'f', 3)});
        }
    }
    return rows;
}
