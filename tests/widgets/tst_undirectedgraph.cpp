// "Irányítatlan gráf" in each editor: checking it changes no cell and points
// out the edges without a twin; entry then writes and takes away each
// edge's twin in the same step; "Szimmetrikussá tétel" adds the missing
// twins as one step; the drawing and the matrix's symmetric entry follow.

#include "CsucsListaAblak.h"
#include "CsucsMatrixAblak.h"
#include "DrawingSupport.h"
#include "ElListaAblak.h"
#include "GraphWindow.h"
#include "SharedCounts.h"
#include "TestSupport.h"
#include "UndirectedGraph.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QToolButton>

#include <memory>

using namespace TestSupport;
using namespace DrawingSupport;

class TestUndirectedGraph : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void entryNoteAndCompletion_data();
    void entryNoteAndCompletion();
    void matrixSymmetricEntryFollows();
    void drawingFollows();

private:
    EditorWindow *open(const QString &editor);
    QAction *gridAction(const char *name) const { return control<QAction>(m_window->gridView(), name); }
    QStringList markedCells() const;

    std::unique_ptr<QWidget> m_owner;
    EditorWindow *m_window = nullptr;
};

void TestUndirectedGraph::initTestCase()
{
    QApplication::setQuitOnLastWindowClosed(false);
    useTheProgramForLayouts();
}

void TestUndirectedGraph::init()
{
    clearErrors();
    resetCounts(3);
    counts().ElSzam = 4;
}

void TestUndirectedGraph::cleanup()
{
    QVERIFY(errors().isEmpty());
    m_owner.reset();
    m_window = nullptr;
}

EditorWindow *TestUndirectedGraph::open(const QString &editor)
{
    if (editor == QLatin1String("matrix"))
        m_window = openEditor<TfmCsucsMatrix>(m_owner, QStringLiteral("edPontSzam:3"));
    else if (editor == QLatin1String("list"))
        m_window = openEditor<TfmCsucsLista>(m_owner, QStringLiteral("edPontSzam:3"));
    else
        m_window = openEditor<TfmElLista>(m_owner, QStringLiteral("edElSzam:4"));
    return m_window;
}

// "col,row" of each marked cell, row by row.
QStringList TestUndirectedGraph::markedCells() const
{
    QStringList marked;
    const GridModel &model = m_window->model();
    for (int row = 1; row <= model.rowCount(); ++row)
        for (int col = 1; col <= model.columnCount(); ++col)
            if (model.isMarked(col, row))
                marked << QStringLiteral("%1,%2").arg(col).arg(row);
    return marked;
}

void TestUndirectedGraph::entryNoteAndCompletion_data()
{
    QTest::addColumn<QString>("editor");
    QTest::addColumn<QString>("cells");        // the grid before, as pasted
    QTest::addColumn<QStringList>("marked");   // the cells without a twin
    QTest::addColumn<QString>("action");       // "type", "delete" or "complete"
    QTest::addColumn<QRect>("at");             // (col, row) from 1
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("after");

    // 1 -- 2 of length 5, and 1 -> 3 of length 4 without its twin.
    const QString matrix = QStringLiteral("0 5 4\n5 0 0\n0 0 0");
    QTest::newRow("matrix, typed") << "matrix" << matrix << QStringList{"3,1"} << "type" << QRect(2, 3, 1, 1) << "6"
                                   << QStringList{"0|5|4", "5|0|6", "0|6|0"};
    QTest::newRow("matrix, deleted") << "matrix" << matrix << QStringList{"3,1"} << "delete" << QRect(2, 1, 1, 1)
                                     << "" << QStringList{"0|0|4", "0|0|0", "0|0|0"};
    QTest::newRow("matrix, completed") << "matrix" << matrix << QStringList{"3,1"} << "complete" << QRect() << ""
                                       << QStringList{"0|5|4", "5|0|0", "4|0|0"};

    // 1 -- 2, and 1 -> 3 in slot 2 without its twin.
    const QString list = QStringLiteral("2 3 0\n1 0 0\n0 0 0");
    QTest::newRow("list, typed") << "list" << list << QStringList{"2,1"} << "type" << QRect(1, 3, 1, 1) << "2"
                                 << QStringList{"2|3|0", "1|3|0", "2|0|0"};
    QTest::newRow("list, deleted") << "list" << list << QStringList{"2,1"} << "delete" << QRect(1, 1, 1, 1) << ""
                                   << QStringList{"0|3|0", "0|0|0", "0|0|0"};
    QTest::newRow("list, completed") << "list" << list << QStringList{"2,1"} << "complete" << QRect() << ""
                                     << QStringList{"2|3|0", "1|0|0", "1|0|0"};

    // Two of the three edges 1 -> 2 lack a twin, and row 2 is full: the
    // list gains two slots, and Ctrl+Z takes them back with the count.
    QTest::newRow("list, completed with new slots") << "list" << QStringLiteral("2 2 2\n1 3 3\n2 2 0")
                                                    << QStringList{"2,1", "3,1"} << "complete" << QRect() << ""
                                                    << QStringList{"2|2|2|0|0", "1|3|3|1|1", "2|2|0|0|0"};

    // 1 -- 2 of length 5, and 3 -> 1 of length 2 without its twin.
    const QString edges = QStringLiteral("1 2 5\n2 1 5\n3 1 2\n0 0 0");
    QTest::newRow("edge list, typed") << "edges" << edges << QStringList{"1,3", "2,3", "3,3"} << "type"
                                      << QRect(3, 3, 1, 1) << "7"
                                      << QStringList{"1|2|5", "2|1|5", "3|1|7", "1|3|7"};
    QTest::newRow("edge list, deleted") << "edges" << edges << QStringList{"1,3", "2,3", "3,3"} << "delete"
                                        << QRect(1, 1, 3, 1) << ""
                                        << QStringList{"0|0|0", "0|0|0", "3|1|2", "0|0|0"};
    QTest::newRow("edge list, completed") << "edges" << edges << QStringList{"1,3", "2,3", "3,3"} << "complete"
                                          << QRect() << "" << QStringList{"1|2|5", "2|1|5", "3|1|2", "1|3|2"};
}

// Each change is one step: Ctrl+Z takes the grid back to where the item
// was checked, Ctrl+Y brings the change again.
void TestUndirectedGraph::entryNoteAndCompletion()
{
    QFETCH(QString, editor);
    QFETCH(QString, cells);
    QFETCH(QStringList, marked);
    QFETCH(QString, action);
    QFETCH(QRect, at);
    QFETCH(QString, text);
    QFETCH(QStringList, after);

    QVERIFY(open(editor));
    fill(*m_window, cells);
    const QStringList before = gridRows(*m_window);
    UndirectedGraph &undirected = m_window->undirectedGraph();
    QAction *toggle = gridAction("undirectedGraph");
    QAction *complete = gridAction("makeSymmetric");
    QVERIFY(toggle->isCheckable() && !toggle->isChecked() && !complete->isEnabled());
    QVERIFY(m_window->gridView()->actions().contains(toggle));
    QVERIFY(m_window->gridView()->actions().contains(complete));
    QVERIFY(markedCells().isEmpty());

    // Checked by its key: no cell changes, the lonely edges are told.
    QTest::keyClick(m_window->gridView(), Qt::Key_I, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(toggle->isChecked() && complete->isEnabled());
    QCOMPARE(gridRows(*m_window), before);
    QCOMPARE(markedCells(), marked);
    const QStringList first = marked.first().split(',');
    QVERIFY(m_window->model().index(first[1].toInt() - 1, first[0].toInt() - 1).data(Qt::BackgroundRole).isValid());
    QVERIFY(!m_window->model().index(1, 1).data(Qt::BackgroundRole).isValid());
    const int lonely = editor == QLatin1String("edges") ? marked.size() / 3 : marked.size();
    QVERIFY2(undirected.note().startsWith(QStringLiteral("Nem szimmetrikus: %1 élnek nincs párja").arg(lonely)),
             qPrintable(undirected.note()));
    QVERIFY(undirected.noteLabel()->isVisible());
    QVERIFY(!undirected.noteLabel()->accessibleName().isEmpty());

    QTableView *view = m_window->gridView();
    view->setCurrentIndex(m_window->model().index(at.top() - 1, at.left() - 1));
    if (action == QLatin1String("type")) {
        for (const QChar key : text)
            QTest::keyClick(view, key.toLatin1());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    } else if (action == QLatin1String("delete")) {
        view->selectionModel()->select(QItemSelection(m_window->model().index(at.top() - 1, at.left() - 1),
                                                      m_window->model().index(at.bottom() - 1, at.right() - 1)),
                                       QItemSelectionModel::ClearAndSelect);
        QTest::keyClick(view, Qt::Key_Delete);
    } else {
        QTest::keyClick(view, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        QTRY_COMPARE(undirected.note(), QString());
        QTRY_VERIFY(markedCells().isEmpty());
    }
    QCOMPARE(gridRows(*m_window), after);
    QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(gridRows(*m_window), before);
    QTRY_COMPARE(markedCells(), marked);
    QTest::keyClick(view, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(gridRows(*m_window), after);

    // Unchecked: the note and the marks go, and entry is as before.
    toggle->setChecked(false);
    QCOMPARE(undirected.note(), QString());
    QVERIFY(markedCells().isEmpty());
    QVERIFY(!complete->isEnabled());
}

void TestUndirectedGraph::matrixSymmetricEntryFollows()
{
    QVERIFY(open(QStringLiteral("matrix")));
    QAction *symmetric = gridAction("symmetricEntry");
    QAction *toggle = gridAction("undirectedGraph");
    toggle->setChecked(true);
    QVERIFY(symmetric->isChecked() && !symmetric->isEnabled());
    QVERIFY(m_window->symmetricEntry());
    toggle->setChecked(false);
    QVERIFY(!symmetric->isChecked() && symmetric->isEnabled());

    // Chosen before, it stays chosen after.
    symmetric->setChecked(true);
    toggle->setChecked(true);
    toggle->setChecked(false);
    QVERIFY(symmetric->isChecked() && symmetric->isEnabled());
}

// The drawing's "Elrendezés" menu holds the same item: checking it there
// checks it in the editor, and the undirected view follows it.
void TestUndirectedGraph::drawingFollows()
{
    QVERIFY(open(QStringLiteral("edges")));
    fill(*m_window, QStringLiteral("1 2 5\n2 1 5"));
    GraphWindow *drawing = drawingOf(*m_window);
    QVERIFY(drawing);
    auto *view = drawing->findChild<QAction *>(QStringLiteral("undirectedView"));
    QVERIFY(view && !view->isChecked());
    QMenu *menu = control<QToolButton>(drawing, "btElrendezes")->menu();
    QAction *toggle = gridAction("undirectedGraph");
    QVERIFY(menu->actions().contains(toggle));
    QVERIFY(menu->actions().contains(gridAction("makeSymmetric")));

    toggle->trigger();
    QVERIFY(m_window->undirectedGraph().isOn());
    QVERIFY(view->isChecked() && !view->isEnabled());
    QVERIFY(QTest::qWaitFor([drawing] { return drawing->isUpToDate(); }, 20000));
    toggle->trigger();
    QVERIFY(!view->isChecked() && view->isEnabled());
}

QTEST_MAIN(TestUndirectedGraph)
#include "tst_undirectedgraph.moc"
