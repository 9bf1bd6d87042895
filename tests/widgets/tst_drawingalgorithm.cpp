// The algorithm window's steps on the editor's drawing: the tree so far in
// its own pen, the distances beside the points, the path to a row of the
// result, and a plain drawing again once the window closes or the grid
// changes; the drawing's "Algoritmus…" button opens the window.

#include "AlgorithmWindow.h"
#include "AlgorithmWindowSupport.h"
#include "AlgorithmStateModel.h"
#include "CsucsListaAblak.h"
#include "CsucsMatrixAblak.h"
#include "DrawingSupport.h"
#include "GraphScene.h"
#include "GraphWindow.h"
#include "TestSupport.h"

#include <QAbstractButton>
#include <QFile>
#include <QTemporaryDir>
#include <QAction>
#include <QApplication>
#include <QGraphicsPathItem>
#include <QGraphicsRectItem>
#include <QImage>
#include <QTemporaryDir>
#include <QPen>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace TestSupport;
using namespace AlgorithmWindowSupport;
namespace algo = grafok::algo;

class TestDrawingAlgorithm : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void showsStepsOnTheDrawing();
    void drawingOpensTheWindow();
    void graphTooBigToDrawStillRuns();
    void runColoursOutshineTheCursor();
    void valuesStandClear_data();
    void valuesStandClear();
    void groupsFillTheirPoints_data();
    void groupsFillTheirPoints();
    void flowOnEveryEdge();
    void flowOfAPairOnItsLine_data();
    void flowOfAPairOnItsLine();
    void slidesTakeTheDrawingsPlaces();

private:
    EditorWindow *openExample();

    std::unique_ptr<QWidget> m_window;
};

void TestDrawingAlgorithm::initTestCase()
{
    QApplication::setQuitOnLastWindowClosed(false);
    DrawingSupport::useTheProgramForLayouts();
    resetCounts(5);
}

void TestDrawingAlgorithm::cleanup()
{
    m_window.reset();
    QVERIFY(errors().isEmpty());
}

namespace {

// The pen of the drawing's edge from → to.
QPen edgePenOf(GraphScene &scene, int from, int to)
{
    for (QGraphicsItem *item : scene.items()) {
        if (GraphScene::roleOf(item) != GraphScene::Role::Edge || item->parentItem())
            continue;
        const grafok::Edge &edge = scene.graph().edges.at(std::size_t(GraphScene::indexOf(item)));
        if (edge.from == from && edge.to == to)
            return static_cast<QGraphicsPathItem *>(item)->pen();
    }
    return QPen();
}

int edgeIndexOf(GraphScene &scene, int from, int to)
{
    const auto &edges = scene.graph().edges;
    for (std::size_t k = 0; k < edges.size(); ++k)
        if (edges[k].from == from && edges[k].to == to)
            return int(k);
    return -1;
}

bool lineMeetsBox(const QPolygonF &line, const QRectF &box)
{
    const QLineF sides[] = {{box.topLeft(), box.topRight()}, {box.topRight(), box.bottomRight()},
                            {box.bottomRight(), box.bottomLeft()}, {box.bottomLeft(), box.topLeft()}};
    for (int k = 1; k < line.size(); ++k) {
        const QLineF piece(line[k - 1], line[k]);
        if (box.contains(piece.p1()) || box.contains(piece.p2()))
            return true;
        for (const QLineF &side : sides)
            if (piece.intersects(side, nullptr) == QLineF::BoundedIntersection)
                return true;
    }
    return false;
}

} // namespace

// The README's example: 1 → 2 (7), 1 → 3 (2), 2 → 3 (4), 3 → 1 (5).
EditorWindow *TestDrawingAlgorithm::openExample()
{
    EditorWindow *window = DrawingSupport::openEditor<TfmCsucsMatrix>(m_window, "edPontSzam:3");
    if (window)
        DrawingSupport::fill(*window, QStringLiteral("0 7 2\n0 0 4\n5 0 0"));
    return window;
}

// Dijkstra on the example's drawing: the tree so far in its own pen, the
// path to a clicked row of the result, and nothing left once the window
// closes or the grid changes.
void TestDrawingAlgorithm::showsStepsOnTheDrawing()
{
    EditorWindow *editor = openExample();
    QVERIFY(editor);
    GraphWindow *drawing = DrawingSupport::drawingOf(*editor);
    QVERIFY(drawing);
    GraphScene *scene = drawing->scene();
    AlgorithmWindow *window = algorithmsOf(*editor);
    QVERIFY(window);
    QVERIFY(runAndWait(*window, algo::Algorithm::Dijkstra));
    QVERIFY(scene->hasOverlay());
    window->toEnd();

    const auto edgePen = [scene](int from, int to) {
        for (QGraphicsItem *item : scene->items()) {
            if (GraphScene::roleOf(item) != GraphScene::Role::Edge || item->parentItem())
                continue;
            const grafok::Edge &edge = scene->graph().edges.at(std::size_t(GraphScene::indexOf(item)));
            if (edge.from == from && edge.to == to)
                return static_cast<QGraphicsPathItem *>(item)->pen();
        }
        return QPen();
    };
    // The grid's cursor on a cell without an edge: no highlight outshines
    // the run's colours.
    editor->gridView()->setCurrentIndex(editor->model().index(0, 0));
    const auto inTree = [&edgePen](int from, int to) { return edgePen(from, to).color() == QColor(0x20, 0x50, 0xc0); };
    // The shortest paths' tree: 1 → 2 and 1 → 3, not 2 → 3 (7 + 4 > 2).
    QVERIFY(inTree(1, 2));
    QVERIFY(inTree(1, 3));
    QVERIFY(!inTree(2, 3));
    // A row of the result: its path alone.
    window->showPathTo(3);
    QVERIFY(!inTree(1, 2));
    QVERIFY(inTree(1, 3));
    // Distances beside the points; none where no distance is known yet.
    const auto labels = [scene] {
        QStringList texts;
        for (QGraphicsItem *item : scene->items()) {
            if (auto *text = dynamic_cast<QGraphicsSimpleTextItem *>(item); text && item->zValue() == 3)
                texts << text->text();
        }
        texts.sort();
        return texts;
    };
    QCOMPARE(labels(), (QStringList{"0", "2", "7"}));
    window->toStart();
    QCOMPARE(labels(), QStringList());

    window->close();
    QVERIFY(!scene->hasOverlay());
    QVERIFY(!inTree(1, 3));

    window = algorithmsOf(*editor);
    QVERIFY(runAndWait(*window, algo::Algorithm::Bfs));
    QVERIFY(scene->hasOverlay());
    DrawingSupport::fill(*editor, QStringLiteral("0"));
    QVERIFY(!scene->hasOverlay());
}

void TestDrawingAlgorithm::drawingOpensTheWindow()
{
    EditorWindow *editor = openExample();
    QVERIFY(editor);
    GraphWindow *drawing = DrawingSupport::drawingOf(*editor);
    QVERIFY(drawing);
    QVERIFY(!editor->algorithms());
    control<QAbstractButton>(drawing, "btAlgoritmus")->click();
    QVERIFY(editor->algorithms() && editor->algorithms()->isVisible());
}

// A path of 12,000 points: the drawing says it is too big, the run goes on.
void TestDrawingAlgorithm::graphTooBigToDrawStillRuns()
{
    auto *list = DrawingSupport::openEditor<TfmCsucsLista>(m_window, "edMaxElSzam:1");
    QVERIFY(list);
    constexpr int kPoints = 12'000;
    fillChain(*list, kPoints, false);
    GraphWindow *drawing = DrawingSupport::drawingOf(*list);
    QVERIFY(drawing);
    QVERIFY(!drawing->message().isEmpty());
    AlgorithmWindow *window = algorithmsOf(*list);
    QVERIFY(window);
    QVERIFY(runAndWait(*window, algo::Algorithm::Bfs));
    window->toEnd();
    QCOMPARE(window->stateModel()->index(kPoints - 1, 1).data().toString(), QString::number(kPoints - 1));
    QVERIFY(warnings().isEmpty());
}

// "Diák mentése…": a frame per step, the points where the drawing has them.
void TestDrawingAlgorithm::slidesTakeTheDrawingsPlaces()
{
    EditorWindow *editor = openExample();
    QVERIFY(editor);
    GraphWindow *drawing = DrawingSupport::drawingOf(*editor);
    QVERIFY(drawing);
    AlgorithmWindow *window = algorithmsOf(*editor);
    QVERIFY(window);
    QVERIFY(!control<QAbstractButton>(window, "btDiaMentes")->isEnabled());
    QVERIFY(runAndWait(*window, algo::Algorithm::Dijkstra));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("diak.tex"));
    answerFileDialog(path);
    control<QAbstractButton>(window, "btDiaMentes")->click();
    QCOMPARE(fileDialogsShown(), 1);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString slides = QString::fromUtf8(file.readAll());
    QCOMPARE(slides.count(QStringLiteral("\\begin{frame}")), int(window->stepCount()) + 2);
    const grafok::GraphLayout &layout = drawing->scene()->layout();
    for (std::size_t p = 0; p < layout.points.size(); ++p) {
        const grafok::LayoutPoint centre = layout.points[p].centre;
        QVERIFY(slides.contains(QStringLiteral("(p%1) at (%2,%3)")
                                    .arg(p + 1)
                                    .arg(centre.x, 0, 'f', 1)
                                    .arg(-centre.y, 0, 'f', 1)));
    }
}

QTEST_MAIN(TestDrawingAlgorithm)
// The grid's cursor, moved by the steps to the cells they read, paints no
// edge red over the run's: the examined edge is dashed at once, the tree's
// stay blue.
void TestDrawingAlgorithm::runColoursOutshineTheCursor()
{
    EditorWindow *editor = openExample();
    QVERIFY(editor);
    GraphWindow *drawing = DrawingSupport::drawingOf(*editor);
    QVERIFY(drawing);
    GraphScene *scene = drawing->scene();
    AlgorithmWindow *window = algorithmsOf(*editor);
    QVERIFY(window);
    QVERIFY(runAndWait(*window, algo::Algorithm::Dijkstra));
    // Step by step, the edge examined is dashed as the step shows it.
    for (window->stepForward(); window->step() < window->stepCount(); window->stepForward()) {
        for (const auto &[from, to] : {std::pair{1, 2}, std::pair{1, 3}, std::pair{2, 3}, std::pair{3, 1}}) {
            const QPen pen = edgePenOf(*scene, from, to);
            QVERIFY(pen.color() != QColor(0xd0, 0x30, 0x20));
        }
    }
    window->toEnd();
    // The cursor on the cell of 1 → 2, a tree edge: still blue.
    editor->gridView()->setCurrentIndex(editor->model().index(0, 1));
    QCOMPARE(edgePenOf(*scene, 1, 2).color(), QColor(0x20, 0x50, 0xc0));
    window->close();
    QCOMPARE(edgePenOf(*scene, 1, 2).color(), QColor(0xd0, 0x30, 0x20));
}

void TestDrawingAlgorithm::valuesStandClear_data()
{
    QTest::addColumn<int>("algorithm");
    QTest::addColumn<QString>("grid");
    // Negative lengths, a distance of two digits with its sign, four points
    // crowded on a cycle with edges both ways.
    QTest::newRow("bellman-ford") << int(algo::Algorithm::BellmanFord)
                                  << "0 4 5 0\n0 0 -3 0\n0 0 0 -2\n2 0 0 0";
    QTest::newRow("both ways") << int(algo::Algorithm::Dijkstra) << "0 12 3 40\n12 0 5 0\n3 5 0 7\n40 0 7 0";
    QTest::newRow("depth-first times") << int(algo::Algorithm::Dfs) << "0 1 1 1\n1 0 1 0\n1 1 0 1\n1 0 1 0";
}

// At the end of a run every value beside a point is clear of the lines,
// the points, the lengths and the other values, and inside the picture:
// a PNG saved then has no label cut at its edge.
void TestDrawingAlgorithm::valuesStandClear()
{
    QFETCH(int, algorithm);
    QFETCH(QString, grid);
    auto *editor = DrawingSupport::openEditor<TfmCsucsMatrix>(m_window, "edPontSzam:4");
    QVERIFY(editor);
    DrawingSupport::fill(*editor, grid);
    GraphWindow *drawing = DrawingSupport::drawingOf(*editor);
    QVERIFY(drawing);
    GraphScene *scene = drawing->scene();
    AlgorithmWindow *window = algorithmsOf(*editor);
    QVERIFY(window);
    QVERIFY(runAndWait(*window, algo::Algorithm(algorithm)));
    window->toEnd();
    std::vector<QRectF> labels;
    for (int point = 1; point <= 4; ++point) {
        const QRectF box = scene->pointLabelBox(point);
        QVERIFY2(!box.isEmpty(), qPrintable(QString::number(point)));
        QVERIFY(scene->sceneRect().contains(box));
        for (const QRectF &other : labels)
            QVERIFY(!other.intersects(box));
        labels.push_back(box);
    }
    for (QGraphicsItem *item : scene->items()) {
        for (const QRectF &box : labels) {
            switch (GraphScene::roleOf(item)) {
            case GraphScene::Role::Edge:
                if (auto *path = dynamic_cast<QGraphicsPathItem *>(item)) {
                    for (const QPolygonF &line : path->path().toSubpathPolygons())
                        QVERIFY(!lineMeetsBox(line, box));
                }
                break;
            case GraphScene::Role::Length:
                if (dynamic_cast<QGraphicsRectItem *>(item))
                    QVERIFY(!item->sceneBoundingRect().intersects(box));
                break;
            case GraphScene::Role::Point:
                if (auto *circle = dynamic_cast<QGraphicsEllipseItem *>(item)) {
                    const QRectF round = circle->sceneBoundingRect();
                    const QPointF nearest(std::clamp(round.center().x(), box.left(), box.right()),
                                          std::clamp(round.center().y(), box.top(), box.bottom()));
                    QVERIFY(QLineF(nearest, round.center()).length() >= round.width() / 2);
                }
                break;
            }
        }
    }
    QTemporaryDir dir;
    const QString png = dir.filePath("futas.png");
    QCOMPARE(scene->saveImage(png), QString());
    QVERIFY(!QImage(png).isNull());
}

void TestDrawingAlgorithm::groupsFillTheirPoints_data()
{
    QTest::addColumn<int>("algorithm");
    QTest::addColumn<QString>("grid");
    QTest::addColumn<QList<int>>("groups");
    // 1 ⇄ 2, 3 ⇄ 4, 2 → 3: two strong components.
    QTest::newRow("strong components") << int(algo::Algorithm::StrongComponents)
                                       << "0 1 0 0\n1 0 1 0\n0 0 0 1\n0 0 1 0" << QList<int>{1, 1, 2, 2};
    // A complete graph of four points: four colours.
    QTest::newRow("dsatur") << int(algo::Algorithm::Dsatur) << "0 1 1 1\n1 0 1 1\n1 1 0 1\n1 1 1 0"
                            << QList<int>{1, 2, 3, 4};
}

// Each component, each colour, fills its points alike, and any two apart
// in lightness too: a grey print still tells them.
void TestDrawingAlgorithm::groupsFillTheirPoints()
{
    QFETCH(int, algorithm);
    QFETCH(QString, grid);
    QFETCH(QList<int>, groups);
    auto *editor = DrawingSupport::openEditor<TfmCsucsMatrix>(m_window, "edPontSzam:4");
    QVERIFY(editor);
    DrawingSupport::fill(*editor, grid);
    GraphWindow *drawing = DrawingSupport::drawingOf(*editor);
    QVERIFY(drawing);
    AlgorithmWindow *window = algorithmsOf(*editor);
    QVERIFY(window);
    QVERIFY(runAndWait(*window, algo::Algorithm(algorithm)));
    window->toEnd();
    std::map<int, QColor> fills;
    for (QGraphicsItem *item : drawing->scene()->items())
        if (auto *circle = dynamic_cast<QGraphicsEllipseItem *>(item))
            fills[GraphScene::indexOf(item)] = circle->brush().color();
    QCOMPARE(int(fills.size()), 4);
    for (int a = 1; a <= 4; ++a) {
        for (int b = a + 1; b <= 4; ++b) {
            const bool same = groups[a - 1] == groups[b - 1];
            QCOMPARE(fills[a] == fills[b], same);
            if (!same)
                QVERIFY2(std::abs(qGray(fills[a].rgb()) - qGray(fills[b].rgb())) >= 15,
                         qPrintable(QString("%1 %2").arg(a).arg(b)));
        }
    }
}

// The maximum flow from 1 to 3: every edge's flow and capacity in its
// length's place, the residual network on request, the cut's edges blue
// at the end.
void TestDrawingAlgorithm::flowOnEveryEdge()
{
    EditorWindow *editor = openExample();
    QVERIFY(editor);
    GraphWindow *drawing = DrawingSupport::drawingOf(*editor);
    QVERIFY(drawing);
    GraphScene *scene = drawing->scene();
    AlgorithmWindow *window = algorithmsOf(*editor);
    QVERIFY(window);
    window->choose(algo::Algorithm::MaxFlow, 1, 3);
    QSignalSpy ended(window, &AlgorithmWindow::runEnded);
    window->startRun();
    QVERIFY(ended.wait(20000) || !ended.isEmpty());
    const auto flowText = [scene] {
        QStringList texts;
        for (const auto &[from, to] : {std::pair{1, 2}, std::pair{1, 3}, std::pair{2, 3}, std::pair{3, 1}})
            texts << scene->edgeLabelText(edgeIndexOf(*scene, from, to));
        return texts.join(' ');
    };
    QCOMPARE(flowText(), QString("0/7 0/2 0/4 0/5"));
    window->toEnd();
    QCOMPARE(flowText(), QString("4/7 2/2 4/4 0/5"));
    QCOMPARE(edgePenOf(*scene, 1, 3).color(), QColor(0x20, 0x50, 0xc0));
    QCOMPARE(edgePenOf(*scene, 2, 3).color(), QColor(0x20, 0x50, 0xc0));
    QVERIFY(edgePenOf(*scene, 1, 2).color() != QColor(0x20, 0x50, 0xc0));
    const auto backwardArrows = [scene] {
        int lines = 0;
        for (QGraphicsItem *item : scene->items())
            if (auto *path = dynamic_cast<QGraphicsPathItem *>(item);
                path && path->pen().style() == Qt::DashLine && path->pen().color() == QColor(0x20, 0x90, 0x40))
                ++lines;
        return lines;
    };
    QCOMPARE(backwardArrows(), 0);
    window->showResidual(true);
    // The way back along the three edges that carry flow.
    QCOMPARE(backwardArrows(), 3);
    // 3 → 1 carries nothing and can carry all: plain ink.
    QCOMPARE(edgePenOf(*scene, 3, 1).style(), Qt::SolidLine);
    window->showResidual(false);
    QCOMPARE(backwardArrows(), 0);
    window->close();
    QCOMPARE(flowText(), QString("7 2 4 5"));
}

// 1 – 3 (3), 2 – 3 (5), 2 – 4 (5) in a matrix, both ways: the maximum flow
// from 1 to 4 takes 3 → 2, against the pair's first edge 2 → 3.  Undirected,
// each pair is one line showing its flow and which way it goes, by the
// points' names; the residual network has room back along every line.
// Directed, each edge is its own arrow with its own flow.
void TestDrawingAlgorithm::flowOfAPairOnItsLine_data()
{
    QTest::addColumn<bool>("undirected");
    QTest::addColumn<bool>("letters");
    QTest::addColumn<QStringList>("lines");  // "from to" of each drawn edge
    QTest::addColumn<QStringList>("labels"); // at the result, by line
    QTest::addColumn<QStringList>("middle"); // 2 → 3's line's labels, stepped
    QTest::addColumn<int>("backAtStart");    // residual arrows back
    QTest::addColumn<int>("backAtEnd");

    QTest::newRow("undirected") << true << false << QStringList{"1 3", "2 3", "2 4"}
                                << QStringList{"3/3 (1→3)", "3/5 (3→2)", "3/5 (2→4)"}
                                << QStringList{"0/5", "3/5 (3→2)"} << 3 << 3;
    QTest::newRow("undirected, letters") << true << true << QStringList{"1 3", "2 3", "2 4"}
                                         << QStringList{"3/3 (A→C)", "3/5 (C→B)", "3/5 (B→D)"}
                                         << QStringList{"0/5", "3/5 (C→B)"} << 3 << 3;
    QTest::newRow("directed") << false << false << QStringList{"1 3", "2 3", "2 4", "3 1", "3 2", "4 2"}
                              << QStringList{"3/3", "0/5", "3/5", "0/3", "3/5", "0/5"} << QStringList{"0/5"} << 0
                              << 3;
}

void TestDrawingAlgorithm::flowOfAPairOnItsLine()
{
    QFETCH(bool, undirected);
    QFETCH(bool, letters);
    QFETCH(QStringList, lines);
    QFETCH(QStringList, labels);
    QFETCH(QStringList, middle);
    QFETCH(int, backAtStart);
    QFETCH(int, backAtEnd);

    EditorWindow *editor = DrawingSupport::openEditor<TfmCsucsMatrix>(m_window, "edPontSzam:4");
    QVERIFY(editor);
    DrawingSupport::fill(*editor, QStringLiteral("0 0 3 0\n0 0 5 5\n3 5 0 0\n0 5 0 0"));
    GraphWindow *drawing = DrawingSupport::drawingOf(*editor);
    QVERIFY(drawing);
    if (undirected)
        control<QAction>(editor->gridView(), "undirectedGraph")->trigger();
    if (letters)
        editor->findChild<QAction *>(QStringLiteral("namesLetters"))->trigger();
    QVERIFY(QTest::qWaitFor([drawing] { return drawing->isUpToDate(); }, 20000));
    GraphScene *scene = drawing->scene();
    QCOMPARE(scene->edgeCount(), int(lines.size()));
    const auto texts = [scene, &lines] {
        QStringList shown;
        for (const QString &line : lines) {
            const QStringList ends = line.split(' ');
            shown << scene->edgeLabelText(edgeIndexOf(*scene, ends[0].toInt(), ends[1].toInt()));
        }
        return shown;
    };
    const auto backwardArrows = [scene] {
        int arrows = 0;
        for (QGraphicsItem *item : scene->items())
            if (auto *path = dynamic_cast<QGraphicsPathItem *>(item);
                path && path->pen().style() == Qt::DashLine && path->pen().color() == QColor(0x20, 0x90, 0x40))
                ++arrows;
        return arrows;
    };

    AlgorithmWindow *window = algorithmsOf(*editor);
    QVERIFY(window);
    window->choose(algo::Algorithm::MaxFlow, 1, 4);
    QSignalSpy ended(window, &AlgorithmWindow::runEnded);
    window->startRun();
    QVERIFY(ended.wait(20000) || !ended.isEmpty());
    // Stepped: the line of 2 → 3 shows each flow it carries once.
    const int middleLine = edgeIndexOf(*scene, 2, 3);
    QStringList stepped{scene->edgeLabelText(middleLine)};
    while (window->step() < window->stepCount()) {
        window->stepForward();
        if (scene->edgeLabelText(middleLine) != stepped.last())
            stepped << scene->edgeLabelText(middleLine);
    }
    QCOMPARE(stepped, middle);
    QCOMPARE(texts(), labels);
    window->showResidual(true);
    QCOMPARE(backwardArrows(), backAtEnd);
    window->toStart();
    QCOMPARE(backwardArrows(), backAtStart);

    // A run too long to step shows its result alone, the same.
    window->showResidual(false);
    window->setStepLimit(1);
    window->startRun();
    QVERIFY(ended.wait(20000));
    QVERIFY(window->stepCount() == 0);
    QCOMPARE(texts(), labels);
}

#include "tst_drawingalgorithm.moc"
