// The algorithm window over each editor's grid: stepping forward, back, to
// the start and the end shows the same step in the state table, the
// sentence, the pseudo-code and the grid's selection; the grid's edits end
// a run; warnings, the CSV files, a run too long to follow, a stopped run.
// No drawing here (tst_drawingalgorithm): its layouts' child processes keep
// this test out of ThreadSanitizer's run, which checks the run's thread.

#include "AlgorithmMatrixModel.h"
#include "AlgorithmRunner.h"
#include "AlgorithmStateModel.h"
#include "AlgorithmWindow.h"
#include "AlgorithmWindowSupport.h"
#include "CsucsListaAblak.h"
#include "CsucsMatrixAblak.h"
#include "DrawingSupport.h"
#include "EditHistory.h"
#include "ElListaAblak.h"
#include "RunSummary.h"
#include "TestSupport.h"
#include "UndirectedGraph.h"

#include <QAbstractButton>
#include <QAbstractItemModelTester>
#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QSpinBox>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <set>
#include <sstream>

using namespace TestSupport;
using namespace AlgorithmWindowSupport;
namespace algo = grafok::algo;
using grafok::FileFormat;

namespace {

// The README's example graph in each kind: 1 → 2 (7), 1 → 3 (2), 2 → 3 (4),
// 3 → 1 (5); the list holds no lengths.
const char *const kExample[] = {"0 7 2\n0 0 4\n5 0 0", "2 3\n3 0\n1 0", "1 2 7\n1 3 2\n2 3 4\n3 1 5"};

// The tests number the editors 0 matrix, 1 list, 2 edge list; the same number indexes kExample, so
// the two orders must stay alike.
FileFormat::Kind kindOf(int kind)
{
    return kind == 0 ? FileFormat::Kind::Matrix : kind == 1 ? FileFormat::Kind::List : FileFormat::Kind::Edges;
}

// The grid's selected cells as (col, row) from 1.
std::set<std::pair<int, int>> selectedCells(EditorWindow &window)
{
    // A set, because the order in which a selection lists its indexes says nothing about the cells
    // read.
    std::set<std::pair<int, int>> cells;
    for (const QModelIndex &index : window.gridView()->selectionModel()->selectedIndexes())
        cells.emplace(index.column() + 1, index.row() + 1);
    return cells;
}

// Spreads each run of neighbouring cells into single ones, to compare with selectedCells(): row 2
// from column 1 to 3 gives (1,2), (2,2), (3,2). Runs that overlap count a cell once.
std::set<std::pair<int, int>> cellsOf(const std::vector<algo::CellRun> &runs)
{
    std::set<std::pair<int, int>> cells;
    for (const algo::CellRun &run : runs) {
        for (int col = run.firstCol; col <= run.lastCol; ++col)
            cells.emplace(col, run.row);
    }
    return cells;
}

} // namespace

class TestAlgorithmWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void stepsShowEverywhereAtOnce_data();
    void stepsShowEverywhereAtOnce();
    void gridEditEndsTheRun();
    void warningsAreOrdinaryWarnings_data();
    void warningsAreOrdinaryWarnings();
    void failedRunPointsAtItsCell();
    void savesTraceAndResult();
    void longRunShowsItsResultAlone();
    void stopLeavesNoThread();
    void modelsPassTheTester();
    void eachAlgorithmShowsItsResult_data();
    void eachAlgorithmShowsItsResult();
    void openedFromEveryEditor();
    void summaryFollowsTheSteps_data();
    void summaryFollowsTheSteps();
    void refusedStartSavesNoResult();
    void stepsTakeTheKeysOnceTheRunStarts();
    void maximumFlowInTheWindow();
    void longSummaryStaysALine();
    void runsOnTheGraphsNature();

private:
    // Null when the editor could not be shown active, so callers check it before use. `kind` must
    // be 0, 1 or 2.
    EditorWindow *openExample(int kind);

    // Owns the editor under test. Opening another one replaces it and destroys the former, so
    // pointers to the former editor must not be used afterwards.
    std::unique_ptr<QWidget> m_window;
    QTemporaryDir m_dir;
};

void TestAlgorithmWindow::initTestCase()
{
    // Tests close windows while later ones still need the event loop; without this, closing the
    // last window would ask the application to quit.
    QApplication::setQuitOnLastWindowClosed(false);
}

void TestAlgorithmWindow::init()
{
    clearErrors();
    clearWarnings();
    // Called for its side effect: reading the number of dialogs sets it back to zero.
    fileDialogsShown();
    // The counts are shared by the editors, so a value left by one test would otherwise be the
    // next one's starting point.
    resetCounts(5);
}

void TestAlgorithmWindow::cleanup()
{
    // The editor goes first, so an error reported while it is being destroyed fails the test too.
    m_window.reset();
    QVERIFY(errors().isEmpty());
}

EditorWindow *TestAlgorithmWindow::openExample(int kind)
{
    EditorWindow *window = nullptr;
    // The number after the colon is typed into the named field and sizes the grid to the example's
    // text: 3 points for the matrix, 2 slots for the list, 4 edges for the edge list.
    if (kind == 0)
        window = DrawingSupport::openEditor<TfmCsucsMatrix>(m_window, "edPontSzam:3");
    else if (kind == 1)
        window = DrawingSupport::openEditor<TfmCsucsLista>(m_window, "edMaxElSzam:2");
    else
        window = DrawingSupport::openEditor<TfmElLista>(m_window, "edElSzam:4");
    if (!window)
        return nullptr;
    // A list has two counts: slots a point and points. The example needs 3 rows of 2 slots, so the
    // points are entered here, and the click takes the focus out of the count field again.
    if (kind == 1) {
        enter(control<QLineEdit>(window, "edPontSzam"), QStringLiteral("3"));
        clickIntoGrid(*window);
    }
    // Pasted last, when the grid has its final size and no cell editor is open.
    DrawingSupport::fill(*window, QString::fromLatin1(kExample[kind]));
    return window;
}

void TestAlgorithmWindow::stepsShowEverywhereAtOnce_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("matrix") << 0;
    QTest::newRow("list") << 1;
    QTest::newRow("edge list") << 2;
}

// Breadth-first search on the example, stepped by the keys: every step
// shows the core's replay of the same step, and stepping back gives the
// very table shown on the way forward.
void TestAlgorithmWindow::stepsShowEverywhereAtOnce()
{
    QFETCH(int, kind);
    EditorWindow *editor = openExample(kind);
    QVERIFY(editor);
    AlgorithmWindow *window = algorithmsOf(*editor);
    QVERIFY(window);
    QVERIFY(runAndWait(*window, algo::Algorithm::Bfs));
    QVERIFY(window->run());
    // An empty note means that the run had nothing to tell the user.
    QCOMPARE(window->note(), QString());

    // The reference is read from the editor's own cells, so both sides work on the same graph, and
    // a difference lies in how the window shows it.
    const grafok::Graph graph = grafok::readGraph(editor->model().cells(), kindOf(kind));
    const algo::Run run = algo::run(graph, algo::Algorithm::Bfs);
    algo::Replay reference(graph, run);
    QCOMPARE(window->stepCount(), reference.stepCount());
    // Without this a run of no steps would skip the loop below and prove nothing.
    QVERIFY(window->stepCount() > 1);
    QCOMPARE(window->step(), std::size_t(0));

    // tables[k] is the table after k steps. Entry 0, taken before the first key, is what Home must
    // bring back.
    QList<QStringList> tables{tableRows(*window->stateModel())};
    bool wholeScan = false;
    for (std::size_t step = 1; step <= reference.stepCount(); ++step) {
        QTest::keyClick(window, Qt::Key_Right);
        QCOMPARE(window->step(), step);
        // The reference moves to the same step before its sentence, line and cells are read.
        reference.seek(step);
        QCOMPARE(window->sentence(), QString::fromStdString(reference.sentence()));
        QCOMPARE(window->pseudoLine(), reference.pseudoLine());
        const auto selected = selectedCells(*editor);
        QCOMPARE(selected, cellsOf(reference.cellsRead()));
        // What each representation costs, as the selection shows it: a
        // matrix reads a point's whole row, a list only its used slots, an
        // edge list every row's "tól" cell to find a point's edges.
        std::set<int> rows, cols;
        for (const auto &cell : selected) {
            rows.insert(cell.second);
            cols.insert(cell.first);
            if (kind == 1)
                QVERIFY2(editor->model().cellText(cell.first, cell.second) != "0", "an unused slot read");
        }
        // For the 3-point matrix this is one row with 3 selected cells. It need not hold at every
        // step, so one step that shows it is enough.
        if (kind == 0 && rows.size() == 1 && int(selected.size()) == editor->model().columnCount())
            wholeScan = true;
        // The edge list's counterpart: column 1 alone, selected in each of the 4 rows.
        if (kind == 2 && cols == std::set<int>{1} && int(rows.size()) == editor->model().rowCount())
            wholeScan = true;
        tables << tableRows(*window->stateModel());
    }
    // The list is left out, as its slots are checked one by one in the loop.
    if (kind != 1)
        QVERIFY(wholeScan);
    // Breadth-first search counts edges and not lengths: points 2 and 3 are both 1 away from point
    // 1, although their edges have lengths 7 and 2.
    QCOMPARE(tables.last(), (QStringList{"1|0||kész", "2|1|1|kész", "3|1|1|kész"}));

    QTest::keyClick(window, Qt::Key_Home);
    QCOMPARE(window->step(), std::size_t(0));
    QCOMPARE(tableRows(*window->stateModel()), tables.first());
    QTest::keyClick(window, Qt::Key_End);
    QCOMPARE(tableRows(*window->stateModel()), tables.last());
    // The table list has one entry more than there are steps. With 5 steps it holds 6, and the
    // first Left from the end must show entry 4, hence size - 2.
    for (int step = int(tables.size()) - 2; step >= 0; --step) {
        QTest::keyClick(window, Qt::Key_Left);
        QCOMPARE(tableRows(*window->stateModel()), tables.at(step));
    }

    // Space plays to the end and stops there.
    QTest::keyClick(window, Qt::Key_Space);
    // The loop above ended at step 0, so playing has the whole run before it.
    QVERIFY(window->isPlaying());
    QTRY_COMPARE_WITH_TIMEOUT(window->step(), window->stepCount(), 20000);
    // Polled as well, since playing may be switched off a moment after the last step is shown.
    QTRY_VERIFY(!window->isPlaying());
}

void TestAlgorithmWindow::gridEditEndsTheRun()
{
    EditorWindow *editor = openExample(0);
    QVERIFY(editor);
    AlgorithmWindow *window = algorithmsOf(*editor);
    QVERIFY(window);
    QVERIFY(runAndWait(*window, algo::Algorithm::Dijkstra));
    // Two steps in, so the edit meets a run that is partly shown and not one still at its start.
    window->stepForward();
    window->stepForward();
    const QStringList before = gridRows(*editor);

    // Index (1, 0) is row 2, column 1: "0|0|4" becomes "3|0|4".
    QVERIFY(editor->model().setData(editor->model().index(1, 0), QStringLiteral("3")));
    QVERIFY(!window->run());
    QCOMPARE(window->note(), QStringLiteral("A rács megváltozott, a futás véget ért."));
    // Table and step count must be emptied together with the run, as their contents described the
    // grid before the edit.
    QCOMPARE(window->stateModel()->rowCount(), 0);
    QCOMPARE(window->stepCount(), std::size_t(0));
    QCOMPARE(gridRows(*editor), (QStringList{"0|7|2", "3|0|4", "5|0|0"}));
    // The user's edit is the history's last step: the run added none.
    editor->undo();
    QCOMPARE(gridRows(*editor), before);
    QVERIFY(warnings().isEmpty());
}

void TestAlgorithmWindow::warningsAreOrdinaryWarnings_data()
{
    QTest::addColumn<int>("algorithm");
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("cells");

    // The negative length is the edge 1 → 2, in row 1, column 2.
    QTest::newRow("dijkstra, negative length") << int(algo::Algorithm::Dijkstra) << 1 << "0 -1 2\n0 0 4\n5 0 0";
    // The graph has 3 points, so a start of 9 names none of them.
    QTest::newRow("start outside the graph") << int(algo::Algorithm::Bfs) << 9 << kExample[0];
    // 1 → 3 → 1 is a cycle, so no order can put each point before its successors.
    QTest::newRow("topological order of a cycle") << int(algo::Algorithm::TopologicalOrder) << 1 << kExample[0];
}

void TestAlgorithmWindow::warningsAreOrdinaryWarnings()
{
    QFETCH(int, algorithm);
    QFETCH(int, start);
    QFETCH(QString, cells);
    EditorWindow *editor = openExample(0);
    QVERIFY(editor);
    // Replaces the example before the algorithm window is opened, so the change cannot end a run.
    DrawingSupport::fill(*editor, cells);
    AlgorithmWindow *window = algorithmsOf(*editor);
    QVERIFY(window);
    // runEnded is expected here too, although the run gives no usable result; the test would
    // otherwise wait until the time is up.
    QVERIFY(runAndWait(*window, algo::Algorithm(algorithm), start));
    // Exactly one: the user is told once, and the window's note repeats the same text.
    QCOMPARE(warnings().size(), 1);
    QVERIFY(!warnings().first().isEmpty());
    QCOMPARE(window->note(), warnings().first());
    // cleanup() checks that the error dialog never showed.
}

// A grid the run cannot read: the warning names why, and the grid's cursor
// stands on the cell that stopped it.
void TestAlgorithmWindow::failedRunPointsAtItsCell()
{
    EditorWindow *editor = openExample(0);
    QVERIFY(editor);
    DrawingSupport::fill(*editor, QStringLiteral("0 7 2\n0 0 x\n5 0 0"));
    editor->gridView()->setCurrentIndex(editor->model().index(0, 0));
    AlgorithmWindow *window = algorithmsOf(*editor);
    QVERIFY(window);
    QVERIFY(runAndWait(*window, algo::Algorithm::Bfs));
    QVERIFY(!window->run());
    QCOMPARE(warnings().size(), 1);
    QCOMPARE(window->note(), warnings().first());
    QCOMPARE(editor->gridView()->currentIndex(), editor->model().index(1, 2));
}

void TestAlgorithmWindow::savesTraceAndResult()
{
    EditorWindow *editor = openExample(2);
    QVERIFY(editor);
    AlgorithmWindow *window = algorithmsOf(*editor);
    QVERIFY(window);
    QVERIFY(runAndWait(*window, algo::Algorithm::Dijkstra));
    // The expected files come from the core's own writers, fed with a second run on the same
    // cells.
    const grafok::Graph graph = grafok::readGraph(editor->model().cells(), FileFormat::Kind::Edges);
    const algo::Run run = algo::run(graph, algo::Algorithm::Dijkstra);

    std::ostringstream trace, result;
    algo::writeTraceCsv(trace, graph, run);
    algo::writeResultCsv(result, graph, run);
    const struct
    {
        const char *button;
        QString file;
        std::string expected;
    } saves[] = {{"btLepesMentes", m_dir.filePath("lepesek.csv"), trace.str()},
                 {"btEredmenyMentes", m_dir.filePath("eredmeny.csv"), result.str()}};
    for (const auto &save : saves) {
        answerFileDialog(save.file);
        control<QAbstractButton>(window, save.button)->click();
        // The count restarts with each reading, so each pass sees just its own dialog.
        QCOMPARE(fileDialogsShown(), 1);
        QFile file(save.file);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Compared byte for byte, line ends and header included.
        QCOMPARE(file.readAll().toStdString(), save.expected);
    }
    // Guards against two equally empty texts: with 10 steps the trace must hold more than 5 line
    // ends.
    QVERIFY(QString::fromStdString(trace.str()).count('\n') > int(window->stepCount()) / 2);

    // A folder that is not there: a warning, and no file.
    const QString nowhere = m_dir.filePath("nincs/lepesek.csv");
    answerFileDialog(nowhere);
    control<QAbstractButton>(window, "btLepesMentes")->click();
    // One warning in total, so the two saves above gave none.
    QCOMPARE(warnings().size(), 1);
    QVERIFY(!QFile::exists(nowhere));
}

void TestAlgorithmWindow::longRunShowsItsResultAlone()
{
    EditorWindow *editor = openExample(0);
    QVERIFY(editor);
    AlgorithmWindow *window = algorithmsOf(*editor);
    QVERIFY(window);
    // Set before the run, and lower than the number of steps that Dijkstra's algorithm takes on
    // this graph, so the trace is cut.
    window->setStepLimit(2);
    QVERIFY(runAndWait(*window, algo::Algorithm::Dijkstra));
    // A cut trace does not discard the run: the result is still there to be shown and saved.
    QVERIFY(window->run() && window->run()->traceCut);
    QVERIFY2(window->note().contains("lépésenként nem követhető"), qPrintable(window->note()));
    QCOMPARE(window->stepCount(), std::size_t(0));
    // The distances are final: 7 to point 2, and 2 to point 3, as the direct edge beats 7 + 4 over
    // point 2. The state column stays empty, since no step is shown.
    QCOMPARE(tableRows(*window->stateModel()), (QStringList{"1|0||", "2|7|1|", "3|2|1|"}));
    // What needs the trace is disabled, stepping and saving the steps; saving the result remains
    // possible.
    QVERIFY(!control<QAbstractButton>(window, "btElore")->isEnabled());
    QVERIFY(!control<QAbstractButton>(window, "btLepesMentes")->isEnabled());
    QVERIFY(control<QAbstractButton>(window, "btEredmenyMentes")->isEnabled());
}

// A ring of 300,000 points in an adjacency list: a search that takes a
// while, and sees the stop (the core looks at it every so many points).
void TestAlgorithmWindow::stopLeavesNoThread()
{
    auto *editor = DrawingSupport::openEditor<TfmCsucsLista>(m_window, "edMaxElSzam:1");
    QVERIFY(editor);
    constexpr int kPoints = 300'000;
    fillChain(*editor, kPoints, true);
    AlgorithmWindow *window = algorithmsOf(*editor);
    QVERIFY(window);
    // The runners' own threads: the process's count also holds Qt's
    // pooled threads, which end on their own during a slow run.
    const int threads = AlgorithmRunner::threadsAlive();

    window->choose(algo::Algorithm::Bfs);
    QSignalSpy ended(window, &AlgorithmWindow::runEnded);
    window->startRun();
    QVERIFY(window->isRunning());
    QCOMPARE(AlgorithmRunner::threadsAlive(), threads + 1);
    QVERIFY(control<QWidget>(window, "btLeallitas")->isVisibleTo(window));
    control<QAbstractButton>(window, "btLeallitas")->click();
    QVERIFY(ended.wait(60000));
    QVERIFY(!window->isRunning());
    QVERIFY(!window->run());
    QCOMPARE(window->note(), QStringLiteral("A futás leállt, nincs eredmény."));
    QTRY_COMPARE_WITH_TIMEOUT(AlgorithmRunner::threadsAlive(), threads, 60000);

    // Closed in the middle of a run, the window stops it; its thread ends.
    window->startRun();
    QVERIFY(window->isRunning());
    window->close();
    QVERIFY(!window->isRunning());
    QTRY_COMPARE_WITH_TIMEOUT(AlgorithmRunner::threadsAlive(), threads, 60000);
    QVERIFY(warnings().isEmpty());
}

void TestAlgorithmWindow::modelsPassTheTester()
{
    EditorWindow *editor = openExample(0);
    QVERIFY(editor);
    AlgorithmWindow *window = algorithmsOf(*editor);
    QVERIFY(window);
    QAbstractItemModelTester stateTester(window->stateModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QAbstractItemModelTester matrixTester(window->matrixModel(),
                                          QAbstractItemModelTester::FailureReportingMode::QtTest);
    QVERIFY(runAndWait(*window, algo::Algorithm::FloydWarshall));
    QCOMPARE(window->matrixModel()->rowCount(), 3);
    window->toEnd();
    window->toStart();
    while (window->step() < window->stepCount())
        window->stepForward();
    // The example's shortest paths, all pairs.
    QCOMPARE(tableRows(*window->matrixModel()), (QStringList{"0|7|2", "9|0|4", "5|12|0"}));
    // Its values are the pairs': no state table of points beside them.
    QVERIFY(!control<QWidget>(window, "tvAllapot")->isVisible());
    window->toStart();
    QVERIFY(runAndWait(*window, algo::Algorithm::Bfs));
    QVERIFY(control<QWidget>(window, "tvAllapot")->isVisible());
    QCOMPARE(window->matrixModel()->rowCount(), 0);
    window->toEnd();
    DrawingSupport::fill(*editor, QStringLiteral("1"));
    QCOMPARE(window->stateModel()->rowCount(), 0);
}

void TestAlgorithmWindow::eachAlgorithmShowsItsResult_data()
{
    QTest::addColumn<int>("algorithm");
    QTest::addColumn<QString>("valueHeader");
    QTest::addColumn<QStringList>("table");
    QTest::addColumn<bool>("undirected");
    QTest::addColumn<bool>("needsStart");

    const auto row = [](algo::Algorithm algorithm) { return int(algorithm); };
    QTest::newRow("depth-first: times") << row(algo::Algorithm::Dfs) << "elérés / befejezés"
                                        << QStringList{"1|1 / 6||kész", "2|2 / 5|1|kész", "3|3 / 4|2|kész"} << false
                                        << true;
    QTest::newRow("bellman-ford") << row(algo::Algorithm::BellmanFord) << "távolság"
                                  << QStringList{"1|0||elérve", "2|7|1|elérve", "3|2|1|elérve"} << false << true;
    // Tarjan's discovery and low values, and the component each point
    // falls in once it closes.
    QTest::newRow("strong components")
        << row(algo::Algorithm::StrongComponents) << "elérés / legkorábbi → komponens"
        << QStringList{"1|1 / 1 → 1. komponens||kész", "2|2 / 1 → 1. komponens|1|kész",
                       "3|3 / 1 → 1. komponens|2|kész"}
        << false << false;
    QTest::newRow("prim: keys, undirected") << row(algo::Algorithm::Prim) << "kulcs" << QStringList() << true << true;
    // Kruskal's points are in one tree, and no state: it takes edges.
    QTest::newRow("kruskal: its forest, undirected")
        << row(algo::Algorithm::Kruskal) << "komponens" << QStringList{"1|1||", "2|1||", "3|1||"} << true << false;
    QTest::newRow("bridges: times, undirected")
        << row(algo::Algorithm::Bridges) << "elérés / legkorábbi"
        << QStringList{"1|1 / 1||kész", "2|2 / 1|1|kész", "3|3 / 1|2|kész"} << true << false;
    QTest::newRow("dsatur: colours") << row(algo::Algorithm::Dsatur) << "szín"
                                     << QStringList{"1|1||kész", "2|2||kész", "3|3||kész"} << true << false;
    QTest::newRow("euler: edges left") << row(algo::Algorithm::Euler) << "be nem járt élek"
                                       << QStringList{"1|0||kész", "2|0||kész", "3|0||kész"} << false << false;
}

// The second column and the notes follow the algorithm chosen; at the end
// the table holds the result.
void TestAlgorithmWindow::eachAlgorithmShowsItsResult()
{
    QFETCH(int, algorithm);
    QFETCH(QString, valueHeader);
    QFETCH(QStringList, table);
    QFETCH(bool, undirected);
    QFETCH(bool, needsStart);
    EditorWindow *editor = openExample(0);
    QVERIFY(editor);
    AlgorithmWindow *window = algorithmsOf(*editor);
    QVERIFY(window);
    window->choose(algo::Algorithm(algorithm));
    QCOMPARE(control<QWidget>(window, "lbIranyitatlan")->isVisibleTo(window), undirected);
    QCOMPARE(control<QWidget>(window, "sbKezdo")->isEnabled(), needsStart);
    QVERIFY(runAndWait(*window, algo::Algorithm(algorithm)));
    QVERIFY(warnings().isEmpty());
    QCOMPARE(window->stateModel()->headerData(AlgorithmStateModel::ValueColumn, Qt::Horizontal).toString(),
             valueHeader);
    window->toEnd();
    if (!table.isEmpty())
        QCOMPARE(tableRows(*window->stateModel()).join(" ; "), table.join(" ; "));
    // The header is read whole.
    const QHeaderView *header = control<QTableView>(window, "tvAllapot")->horizontalHeader();
    QVERIFY(header->sectionSize(AlgorithmStateModel::ValueColumn) > header->fontMetrics().horizontalAdvance(valueHeader));
}

void TestAlgorithmWindow::summaryFollowsTheSteps_data()
{
    QTest::addColumn<int>("algorithm");
    QTest::addColumn<QString>("grid");
    QTest::addColumn<QString>("firstStep");
    QTest::addColumn<QString>("atEnd");
    QTest::addColumn<QStringList>("table");

    const auto row = [](algo::Algorithm algorithm) { return int(algorithm); };
    // 1 → 2, 1 → 3, 2 → 3: the in-degrees counted first, then lowered.
    QTest::newRow("topological order") << row(algo::Algorithm::TopologicalOrder) << "0 1 1\n0 0 1\n0 0 0"
                                       << "Sorrend eddig: üres" << "Sorrend eddig: 1, 2, 3"
                                       << QStringList{"1|0||kész", "2|0||kész", "3|0||kész"};
    // Sorted: 1 – 3 (2), 2 – 3 (4), 1 – 2 (7), 3 – 1 (5) joined with 1 – 3.
    QTest::newRow("kruskal") << row(algo::Algorithm::Kruskal) << QString()
                             << "Élek hossz szerint: 1–3 (2); 2–3 (4).\nFák (unió–holvan): {1} {2} {3}.\n"
                                "A fa súlya eddig: 0."
                             << "Élek hossz szerint: 1–3 (2) fába; 2–3 (4) fába.\nFák (unió–holvan): {1, 2, 3}.\n"
                                "A fa súlya eddig: 6."
                             << QStringList{"1|1||", "2|1||", "3|1||"};
    QTest::newRow("prim") << row(algo::Algorithm::Prim) << QString() << "A fa súlya eddig: 0"
                          << "A fa súlya eddig: 6" << QStringList{"1|0||kész", "2|4|3|kész", "3|2|1|kész"};
    // 1 → 3 carries 2, 1 → 2 → 3 carries 4: 6, as much as the cut {1, 2}.
    QTest::newRow("maximum flow") << row(algo::Algorithm::MaxFlow) << QString() << "A folyam értéke eddig: 0"
                                  << "Maximális folyam: 6. Minimális vágás: {1, 2}, élei: 1 → 3, 2 → 3, "
                                     "kapacitása 6: a kettő egyenlő."
                                  << QStringList{"1|forrás oldala||kész", "2|forrás oldala|1|kész",
                                                 "3|nyelő oldala||nem látott"};
}

// What the state table's rows cannot hold stands beside it, step by step.
void TestAlgorithmWindow::summaryFollowsTheSteps()
{
    QFETCH(int, algorithm);
    QFETCH(QString, grid);
    QFETCH(QString, firstStep);
    QFETCH(QString, atEnd);
    QFETCH(QStringList, table);
    EditorWindow *editor = openExample(0);
    QVERIFY(editor);
    if (!grid.isEmpty())
        DrawingSupport::fill(*editor, grid);
    AlgorithmWindow *window = algorithmsOf(*editor);
    QVERIFY(window);
    window->choose(algo::Algorithm(algorithm), 1, 3);
    QVERIFY(runAndWait(*window, algo::Algorithm(algorithm)));
    QVERIFY(warnings().isEmpty());
    window->stepForward();
    QCOMPARE(window->summary(), firstStep);
    window->toEnd();
    QCOMPARE(window->summary(), atEnd);
    QCOMPARE(tableRows(*window->stateModel()).join(" ; "), table.join(" ; "));
    window->toStart();
    window->stepForward();
    QCOMPARE(window->summary(), firstStep);    // Every line of the pseudo-code read whole, the long ones wrapped.
    auto *pseudo = control<QListWidget>(window, "lwPszeudo");
    for (int line = 0; line < pseudo->count(); ++line) {
        const QRect rect = pseudo->visualItemRect(pseudo->item(line));
        QVERIFY2(rect.right() <= pseudo->viewport()->width(), qPrintable(pseudo->item(line)->text()));
        QVERIFY(rect.height() >= pseudo->fontMetrics().boundingRect(QRect(0, 0, rect.width(), 1000), Qt::TextWordWrap,
                                                                   pseudo->item(line)->text()).height());
    }
}

// Start point 99 of three: refused as on the command line, nothing to save.
void TestAlgorithmWindow::refusedStartSavesNoResult()
{
    EditorWindow *editor = openExample(0);
    QVERIFY(editor);
    AlgorithmWindow *window = algorithmsOf(*editor);
    QVERIFY(window);
    QVERIFY(runAndWait(*window, algo::Algorithm::Bfs, 99));
    QCOMPARE(warnings().size(), 1);
    QVERIFY(!control<QAbstractButton>(window, "btEredmenyMentes")->isEnabled());
    QVERIFY(!window->saveResult(m_dir.filePath("refused.csv")).isEmpty());
    QVERIFY(!QFile::exists(m_dir.filePath("refused.csv")));
    QVERIFY(runAndWait(*window, algo::Algorithm::Bfs, 1));
    QVERIFY(control<QAbstractButton>(window, "btEredmenyMentes")->isEnabled());
    QCOMPARE(hungarianNumber(1'000'000), QString::fromUtf8("1\u00a0000\u00a0000"));
}

// The start point typed and Alt+I pressed: the arrows and End step the run,
// not the field.
void TestAlgorithmWindow::stepsTakeTheKeysOnceTheRunStarts()
{
    EditorWindow *editor = openExample(0);
    QVERIFY(editor);
    AlgorithmWindow *window = algorithmsOf(*editor);
    QVERIFY(window);
    auto *start = control<QSpinBox>(window, "sbKezdo");
    window->choose(algo::Algorithm::Bfs, 1);
    start->setFocus();
    QTRY_VERIFY(start->hasFocus());
    QSignalSpy ended(window, &AlgorithmWindow::runEnded);
    QTest::keyClick(window, Qt::Key_I, Qt::AltModifier);
    QVERIFY(ended.wait(20000) || !ended.isEmpty());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QCOMPARE(window->step(), std::size_t(1));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
    QCOMPARE(window->step(), window->stepCount());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
    QCOMPARE(window->step(), window->stepCount() - 1);
    QCOMPARE(start->value(), 1);
}

void TestAlgorithmWindow::openedFromEveryEditor()
{
    const QString captions[] = {"Csúcsmátrix — algoritmus", "Csúcslista — algoritmus", "Éllista — algoritmus"};
    for (int kind = 0; kind < 3; ++kind) {
        // Each pass destroys the editor of the pass before, and its algorithm window must not be
        // used after that.
        EditorWindow *editor = openExample(kind);
        QVERIFY(editor);
        QAction *action = editor->gridView()->findChild<QAction *>(QStringLiteral("algorithmAction"));
        QVERIFY(action);
        QCOMPARE(action->text(), QStringLiteral("&Algoritmus…"));
        // Being a child of the grid is not enough: a widget offers shortcuts and menu entries for
        // the actions added to it.
        QVERIFY(editor->gridView()->actions().contains(action));
        action->trigger();
        QVERIFY(editor->algorithms() && editor->algorithms()->isVisible());
        QCOMPARE(editor->algorithms()->windowTitle(), captions[kind]);
        // Escape closes it, as it does the drawing.
        QVERIFY(showActive(editor->algorithms()));
        // The key is sent once the window is the active one, so that Escape meets it in the state
        // a user would.
        QTRY_COMPARE(QApplication::activeWindow(), editor->algorithms());
        QTest::keyClick(editor->algorithms(), Qt::Key_Escape);
        QVERIFY(!editor->algorithms()->isVisible());
    }
}

// "Irányítatlan gráf" on the editor: the window's runs take the undirected
// forms and say so; the spanning tree needs no note; a grid that is not
// symmetric is refused, not completed; switched off, the run ends and the
// next takes the directed forms.
void TestAlgorithmWindow::runsOnTheGraphsNature()
{
    EditorWindow *editor = DrawingSupport::openEditor<TfmCsucsMatrix>(m_window, "edPontSzam:3");
    QVERIFY(editor);
    DrawingSupport::fill(*editor, QStringLiteral("0 1 0\n1 0 0\n0 0 0"));
    editor->undirectedGraph().toggle()->setChecked(true);
    AlgorithmWindow *window = algorithmsOf(*editor);
    QVERIFY(window);
    auto *nature = control<QLabel>(window, "lbTermeszet");
    auto *pseudo = control<QListWidget>(window, "lwPszeudo");
    QCOMPARE(nature->text(), QStringLiteral("Irányítatlan gráfon"));
    window->choose(algo::Algorithm::Prim);
    QVERIFY(!control<QWidget>(window, "lbIranyitatlan")->isVisibleTo(window));

    QVERIFY(runAndWait(*window, algo::Algorithm::StrongComponents));
    QCOMPARE(window->run()->algorithm, algo::Algorithm::ConnectedComponents);
    QCOMPARE(pseudo->item(0)->text(),
             QString::fromUtf8(algo::info(algo::Algorithm::ConnectedComponents).pseudoCode.front().data()));
    window->toEnd();
    QCOMPARE(tableRows(*window->stateModel()).join(" ; "), QStringLiteral("1|1||kész ; 2|1|1|kész ; 3|2||kész"));

    DrawingSupport::fill(*editor, QStringLiteral("0 1 0\n0 0 0\n0 0 0"));
    QVERIFY(runAndWait(*window, algo::Algorithm::Bfs));
    QCOMPARE(warnings().size(), 1);
    QVERIFY2(window->note().contains(QStringLiteral("nem szimmetrikus: 1 élnek nincs párja")), qPrintable(window->note()));

    // Switched off, the run ends as at a change of the grid.
    DrawingSupport::fill(*editor, QStringLiteral("0 1 0\n1 0 0\n0 0 0"));
    QVERIFY(runAndWait(*window, algo::Algorithm::Bfs));
    QVERIFY(window->run());
    editor->undirectedGraph().toggle()->setChecked(false);
    QVERIFY(!window->run());
    QCOMPARE(window->note(), QStringLiteral("A gráf irányítottsága megváltozott, a futás véget ért."));
    QCOMPARE(nature->text(), QStringLiteral("Irányított gráfon"));
    QVERIFY(runAndWait(*window, algo::Algorithm::StrongComponents));
    QCOMPARE(window->run()->algorithm, algo::Algorithm::StrongComponents);
    QCOMPARE(window->note(), QString());
}

QTEST_MAIN(TestAlgorithmWindow)
// The sink's field and "Maradékháló" belong to the maximum flow; each
// augmenting path's step names its bottleneck; a negative capacity is
// refused naming its cell.
void TestAlgorithmWindow::maximumFlowInTheWindow()
{
    EditorWindow *editor = openExample(0);
    QVERIFY(editor);
    AlgorithmWindow *window = algorithmsOf(*editor);
    QVERIFY(window);
    window->choose(algo::Algorithm::Bfs);
    QVERIFY(!control<QWidget>(window, "sbNyelo")->isVisibleTo(window));
    QVERIFY(!control<QWidget>(window, "chMaradek")->isVisibleTo(window));
    window->choose(algo::Algorithm::MaxFlow, 1, 2);
    QVERIFY(control<QWidget>(window, "sbNyelo")->isVisibleTo(window));
    QVERIFY(control<QWidget>(window, "chMaradek")->isVisibleTo(window));
    QSignalSpy ended(window, &AlgorithmWindow::runEnded);
    window->startRun();
    QVERIFY(ended.wait(20000) || !ended.isEmpty());
    QCOMPARE(window->run()->end, 2);
    QStringList augmenting;
    for (window->toStart(); window->step() < window->stepCount(); window->stepForward())
        if (window->sentence().contains("szűk keresztmetszete"))
            augmenting << window->sentence();
    QCOMPARE(augmenting, QStringList{"A nyelő elérhető: a legrövidebb javító út 1 → 2, szűk keresztmetszete 7; a "
                                     "folyam ennyivel nő rajta, értéke most 7."});
    QCOMPARE(window->summary(), QString("Maximális folyam: 7. Minimális vágás: {1, 3}, élei: 1 → 2, kapacitása 7: a "
                                        "kettő egyenlő."));
    // Left as it opens, the sink is the last point, as on the command line.
    control<QSpinBox>(window, "sbNyelo")->setValue(0);
    QVERIFY(runAndWait(*window, algo::Algorithm::MaxFlow));
    QCOMPARE(window->run()->end, 3);
    QVERIFY(warnings().isEmpty());

    DrawingSupport::fill(*editor, QStringLiteral("0 -7 2\n0 0 4\n5 0 0"));
    QVERIFY(runAndWait(*window, algo::Algorithm::MaxFlow));
    QCOMPARE(warnings().size(), 1);
    QVERIFY2(window->note().contains("negatív"), qPrintable(window->note()));
    QVERIFY(window->summary().isEmpty());
}

// Kruskal on a chain of 200 points: the last edges looked at and the
// trees' first points, not all of them, at every step.
void TestAlgorithmWindow::longSummaryStaysALine()
{
    auto *editor = DrawingSupport::openEditor<TfmCsucsLista>(m_window, "edMaxElSzam:1");
    QVERIFY(editor);
    fillChain(*editor, 200, false);
    AlgorithmWindow *window = algorithmsOf(*editor);
    QVERIFY(window);
    QVERIFY(runAndWait(*window, algo::Algorithm::Kruskal));
    window->toEnd();
    const QString summary = window->summary();
    QVERIFY2(summary.startsWith("Élek hossz szerint: … (előtte 169); 170–171 (1) fába;"), qPrintable(summary));
    QVERIFY2(summary.contains("Fák (unió–holvan): {1, 2, 3,"), qPrintable(summary));
    QVERIFY2(summary.contains("… (összesen 200)}"), qPrintable(summary));
    QVERIFY2(summary.endsWith("A fa súlya eddig: 199."), qPrintable(summary));
    QVERIFY(summary.size() < 1000);
}

#include "tst_algorithmwindow.moc"
