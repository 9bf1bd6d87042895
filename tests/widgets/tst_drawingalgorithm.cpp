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
#include <QApplication>
#include <QGraphicsPathItem>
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
#include "tst_drawingalgorithm.moc"
