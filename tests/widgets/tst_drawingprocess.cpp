// Each drawing lays its graph out in a child process of the program: a
// newer grid, a closed drawing, a hidden or destroyed editor end it at
// once and leave no process behind; one window's big graph does not hold
// up another window's drawing; and a big drawing stays still while a grid
// is typed into.

#include "CsucsMatrixAblak.h"
#include "DrawingSupport.h"
#include "ElListaAblak.h"
#include "GraphScene.h"

#include <QApplication>
#include <QLabel>
#include <QLineF>
#include <QTest>

#include <cmath>
#include <csignal>
#include <memory>

using namespace DrawingSupport;
using namespace TestSupport;

namespace {

// Long enough for Graphviz's layered layout to take many seconds.
constexpr int kSlowPoints = 500;
constexpr int kSlowEdges = 1000;

QString stateOf(GraphWindow *drawing)
{
    return control<QLabel>(drawing, "lbAllapot")->text();
}

int pointsDrawn(GraphWindow *drawing)
{
    return int(drawing->scene()->layout().points.size());
}

} // namespace

class TestDrawingProcess : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void newerGridStopsTheLayout();
    void closingStopsTheLayout();
    void twoWindowsAtOnce();
    void aCrashedLayoutIsTold();
    void anEditKeepsTheBigPictureStill();
    void typingKeepsASmallPictureQuiet();
    void manyPointsWithoutEdges();

private:
    // An edge-list editor whose drawing is busy with a slow layout; its
    // child's process id in `child`.
    TfmElLista *openSlow(std::unique_ptr<QWidget> &owner, int &child);

    std::unique_ptr<QWidget> m_first;
    std::unique_ptr<QWidget> m_second;
};

void TestDrawingProcess::initTestCase()
{
    QApplication::setQuitOnLastWindowClosed(false);
    useTheProgramForLayouts();
}

void TestDrawingProcess::init()
{
    clearErrors();
    resetCounts(5);
    QVERIFY(childProcesses().isEmpty());
}

void TestDrawingProcess::cleanup()
{
    QVERIFY(errors().isEmpty());
    m_first.reset();
    m_second.reset();
    QCOMPARE(childProcesses(), QList<int>());
}

TfmElLista *TestDrawingProcess::openSlow(std::unique_ptr<QWidget> &owner, int &child)
{
    auto *window = openEditor<TfmElLista>(owner, "edElSzam:" + QString::number(kSlowEdges));
    if (!window)
        return nullptr;
    fill(*window, randomEdges(kSlowPoints, kSlowEdges, 7));
    window->showDrawing();
    window->drawing()->setEngine(grafok::LayoutEngine::Layered);
    if (!QTest::qWaitFor([] { return childProcesses().size() == 1; }, 5000))
        return nullptr;
    child = childProcesses().constFirst();
    return window;
}

void TestDrawingProcess::newerGridStopsTheLayout()
{
    int child = 0;
    auto *window = openSlow(m_first, child);
    QVERIFY(window);
    GraphWindow *drawing = window->drawing();
    QVERIFY(!drawing->isUpToDate());
    QCOMPARE(stateOf(drawing), QStringLiteral("A rajz frissül…"));

    // The change itself ends the layout under way, before any new one.
    fill(*window, "1 2 5\n2 1 2\n" + QString("0 0 0\n").repeated(kSlowEdges - 2));
    QVERIFY(!childProcesses().contains(child));
    QVERIFY(!drawing->isUpToDate());
    QTRY_VERIFY_WITH_TIMEOUT(drawing->isUpToDate(), 20000);
    QCOMPARE(pointsDrawn(drawing), 2);
    QVERIFY(stateOf(drawing).startsWith(QStringLiteral("Elrendezés:")));

    // A message never outlives its grid: one too many edges is told, then
    // an edit while the drawing is away leaves no trace of it.
    drawing->hide();
    fill(*window, QStringLiteral("1 1 1\n"));
    drawing->show();
    QVERIFY(drawing->message().isEmpty() || drawing->message() == QStringLiteral("A rajz készül…"));
    QTRY_VERIFY_WITH_TIMEOUT(drawing->isUpToDate(), 20000);
}

void TestDrawingProcess::closingStopsTheLayout()
{
    int child = 0;
    auto *window = openSlow(m_first, child);
    QVERIFY(window);
    GraphWindow *drawing = window->drawing();

    // Its own close.
    drawing->close();
    QCOMPARE(childProcesses(), QList<int>());

    // Its editor hidden ("Vissza") takes the drawing with it.
    window->showDrawing();
    QTRY_COMPARE(childProcesses().size(), 1);
    window->hide();
    QVERIFY(!drawing->isVisible());
    QCOMPARE(childProcesses(), QList<int>());

    // Ctrl+G brings it back; the editor's end ends it.
    QVERIFY(showActive(window));
    window->showDrawing();
    QVERIFY(drawing->isVisible());
    QTRY_COMPARE(childProcesses().size(), 1);
    m_first.reset();
    // A layout runs in a child and nowhere else: the program starts no
    // thread for it, and the process's own count of threads would hold
    // Qt's (the file dialogs' folder readers), which come and go on their own.
    QCOMPARE(childProcesses(), QList<int>());
}

void TestDrawingProcess::twoWindowsAtOnce()
{
    int child = 0;
    auto *slow = openSlow(m_first, child);
    QVERIFY(slow);
    auto *small = openEditor<TfmCsucsMatrix>(m_second, "edPontSzam:3");
    QVERIFY(small);
    fill(*small, "0 7 2\n0 0 4\n5 0 0");
    GraphWindow *drawing = drawingOf(*small);
    QVERIFY(drawing);
    QCOMPARE(pointsDrawn(drawing), 3);
    // Meanwhile the big one is still at work, undisturbed.
    QVERIFY(childProcesses().contains(child));
    QVERIFY(!slow->drawing()->isUpToDate());
    // A change of the small grid leaves the big layout alone.
    setCell(*small, 1, 1, QStringLiteral("9"));
    QTRY_VERIFY(drawing->isUpToDate());
    QCOMPARE(int(drawing->scene()->graph().edges.size()), 5);
    QVERIFY(childProcesses().contains(child));
}

// Graphviz crashing takes only its process: the window says so, and the
// next change of the grid draws again.  The child is killed outright: a
// sanitizer's runtime would catch a SIGSEGV and end the child with a report
// and an exit code, not as a crash.
void TestDrawingProcess::aCrashedLayoutIsTold()
{
    int child = 0;
    auto *window = openSlow(m_first, child);
    QVERIFY(window);
    GraphWindow *drawing = window->drawing();
    QCOMPARE(::kill(child, SIGKILL), 0);
    QTRY_COMPARE(drawing->message(),
                 QStringLiteral("A Graphviz nem tudta elrendezni a gráfot: A rajzoló folyamat váratlanul leállt."));
    QVERIFY(drawing->isUpToDate());
    fill(*window, "1 2 5\n" + QString("0 0 0\n").repeated(kSlowEdges - 1));
    QTRY_VERIFY_WITH_TIMEOUT(drawing->isUpToDate(), 20000);
    QCOMPARE(pointsDrawn(drawing), 2);
}

// sfdp would lay the graph out afresh for one edge more: the points keep
// their places, and only the new edge is drawn among them.
void TestDrawingProcess::anEditKeepsTheBigPictureStill()
{
    constexpr int kPoints = 450; // beyond the spring layout's
    auto *window = openEditor<TfmElLista>(m_first, "edElSzam:" + QString::number(2 * kPoints + 1));
    QVERIFY(window);
    fill(*window, randomEdges(kPoints, 2 * kPoints, 11));
    GraphWindow *drawing = drawingOf(*window);
    QVERIFY(drawing);
    QCOMPARE(drawing->scene()->layout().engine, grafok::LayoutEngine::Large);
    const grafok::GraphLayout before = drawing->scene()->layout();

    window->model().paste(window->model().index(2 * kPoints, 0), QStringLiteral("1 2 7"));
    QTRY_VERIFY_WITH_TIMEOUT(drawing->isUpToDate(), 20000);
    const grafok::GraphLayout &after = drawing->scene()->layout();
    QCOMPARE(drawing->scene()->graph().edges.size(), std::size_t(2 * kPoints + 1));
    // The same places, up to where the whole drawing stands.
    const double dx = after.points[0].centre.x - before.points[0].centre.x;
    const double dy = after.points[0].centre.y - before.points[0].centre.y;
    for (std::size_t i = 0; i < before.points.size(); ++i) {
        QVERIFY2(std::abs(after.points[i].centre.x - before.points[i].centre.x - dx) < 0.5
                     && std::abs(after.points[i].centre.y - before.points[i].centre.y - dy) < 0.5,
                 qPrintable(QStringLiteral("point %1 moved").arg(i + 1)));
    }
}

// dot ranks a graph afresh at every edit: once typing has begun, a small
// picture goes on from its points' places with the spring engine instead.
void TestDrawingProcess::typingKeepsASmallPictureQuiet()
{
    // Few enough points for the layers to read in the window.
    constexpr int kPoints = 10;
    auto *window = openEditor<TfmElLista>(m_first, "edElSzam:" + QString::number(2 * kPoints + 2));
    QVERIFY(window);
    fill(*window, randomEdges(kPoints, 2 * kPoints, 5));
    GraphWindow *drawing = drawingOf(*window);
    QVERIFY(drawing);
    QCOMPARE(drawing->scene()->layout().engine, grafok::LayoutEngine::Layered);

    const auto typeEdge = [&](int row, const QString &edge) {
        window->model().paste(window->model().index(row, 0), edge);
        QTRY_VERIFY_WITH_TIMEOUT(drawing->isUpToDate(), 20000);
    };
    typeEdge(2 * kPoints, QStringLiteral("1 2 7"));
    QCOMPARE(drawing->scene()->layout().engine, grafok::LayoutEngine::Spring);
    const grafok::GraphLayout before = drawing->scene()->layout();
    typeEdge(2 * kPoints + 1, QStringLiteral("2 3 7"));
    const grafok::GraphLayout &after = drawing->scene()->layout();
    QCOMPARE(after.engine, grafok::LayoutEngine::Spring);
    // Measured from each picture's centre of points, as the eye compares them.
    const auto centre = [](const grafok::GraphLayout &layout) {
        QPointF sum;
        for (const grafok::PointPlace &p : layout.points)
            sum += QPointF(p.centre.x, p.centre.y);
        return sum / qreal(layout.points.size());
    };
    const QPointF shift = centre(after) - centre(before);
    qreal moved = 0;
    for (std::size_t i = 0; i < before.points.size(); ++i)
        moved += QLineF(QPointF(before.points[i].centre.x, before.points[i].centre.y) + shift,
                        QPointF(after.points[i].centre.x, after.points[i].centre.y))
                     .length();
    moved /= qreal(before.points.size());
    // A point's circle is about 25 pt across; dot's fresh ranking moves
    // them hundreds.
    QVERIFY2(moved < 50, qPrintable(QStringLiteral("points moved %1 pt on average").arg(moved)));
}

// Graphviz packed each point without an edge as a component of its own,
// at a cost that grew with their square: the matrix of 10,000 zeros took
// minutes to draw.  They stand in rows of their own instead.
void TestDrawingProcess::manyPointsWithoutEdges()
{
    auto *window = openEditor<TfmCsucsMatrix>(m_first, "edPontSzam:10000");
    QVERIFY(window);
    GraphWindow *drawing = drawingOf(*window);
    QVERIFY(drawing);
    QCOMPARE(pointsDrawn(drawing), 10000);
    QVERIFY(drawing->message().isEmpty());
}

QTEST_MAIN(TestDrawingProcess)
#include "tst_drawingprocess.moc"
