// Undo and redo in the editors: the named cases a user meets (a count
// confirmed again over typed values, a load that fails part way, paste and
// Delete, the shared point count), the keys and menu items, and the bound on
// the history's memory.  The random walks against a plain model of each
// editor are in tst_undowalk.

#include "CsucsListaAblak.h"
#include "CsucsMatrixAblak.h"
#include "EditHistory.h"
#include "ElListaAblak.h"
#include "SharedCounts.h"
#include "TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace TestSupport;

namespace {

enum class Kind { Matrix, List, Edges };

EditorWindow *makeEditor(Kind kind)
{
    switch (kind) {
    case Kind::Matrix:
        return new TfmCsucsMatrix(counts());
    case Kind::List:
        return new TfmCsucsLista(counts());
    case Kind::Edges:
        break;
    }
    return new TfmElLista(counts());
}

// The first count field: the point count, or the edge count.
QLineEdit *firstField(EditorWindow &window)
{
    auto *edit = window.findChild<QLineEdit *>(QStringLiteral("edPontSzam"));
    return edit ? edit : control<QLineEdit>(&window, "edElSzam");
}

QAction *gridAction(EditorWindow &window, const QString &text)
{
    for (QAction *action : window.gridView()->actions()) {
        if (action->text() == text)
            return action;
    }
    qFatal("no grid action %s", qPrintable(text));
    return nullptr;
}

void pressOnGrid(EditorWindow &window, int key, Qt::KeyboardModifiers modifiers = {})
{
    QTest::keyClick(window.gridView(), Qt::Key(key), modifiers);
}

void undoKey(EditorWindow &window)
{
    pressOnGrid(window, Qt::Key_Z, Qt::ControlModifier);
}

// Types `text` into data cell (col, row) through the grid's cell editor.
void typeIntoCell(EditorWindow &window, int col, int row, const QString &text)
{
    QTableView *view = window.gridView();
    view->setCurrentIndex(view->model()->index(row - 1, col - 1));
    QTest::keyClick(view, Qt::Key_F2);
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    QVERIFY(editor && view->isAncestorOf(editor));
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_Delete);
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_COMPARE(QApplication::focusWidget(), view);
}

} // namespace

class TestUndo : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void reconfirmedCountGivesValuesBack_data();
    void reconfirmedCountGivesValuesBack();
    void failedLoadGivesFormerGridBack_data();
    void failedLoadGivesFormerGridBack();
    void pasteAndDeleteGoBack();
    void textPasteGoesBack_data();
    void textPasteGoesBack();
    void pasteOfCopiedCellsGoesBack_data();
    void pasteOfCopiedCellsGoesBack();
    void unchangedConfirmationMakesNoStep();
    void invalidConfirmationMakesNoStep();
    void sharedPointCount();
    void keysAndMenuItems();
    void historySurvivesHiding();
    void memoryBound();

private:
    EditorWindow &open(Kind kind);

    QTemporaryDir m_dir;
    std::unique_ptr<QWidget> m_window;
};

void TestUndo::initTestCase()
{
    QApplication::setQuitOnLastWindowClosed(false);
    QVERIFY(m_dir.isValid());
}

void TestUndo::init()
{
    clearErrors();
    resetCounts(5);
}

EditorWindow &TestUndo::open(Kind kind)
{
    EditorWindow *window = makeEditor(kind);
    m_window.reset(window);
    answerFor(*window);
    return *window;
}

void TestUndo::cleanup()
{
    m_window.reset();
}

void TestUndo::reconfirmedCountGivesValuesBack_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::newRow("matrix") << Kind::Matrix;
    QTest::newRow("list") << Kind::List;
    QTest::newRow("edges") << Kind::Edges;
}

// A graph typed in, then a click into the count field and back: the
// confirmation wipes it, Ctrl+Z brings it back, Ctrl+Shift+Z and Ctrl+Y
// wipe it again.
void TestUndo::reconfirmedCountGivesValuesBack()
{
    QFETCH(Kind, kind);
    EditorWindow &window = open(kind);
    QVERIFY(showActive(&window));
    enter(firstField(window), QStringLiteral("3"));
    if (kind == Kind::List)
        enter(control<QLineEdit>(&window, "edMaxElSzam"), QStringLiteral("3"));
    clickIntoGrid(window);
    typeIntoCell(window, 1, 1, QStringLiteral("7"));
    typeIntoCell(window, 2, 3, QStringLiteral("abc"));
    typeIntoCell(window, 3, 2, QString());
    const QStringList typed = gridRows(window);
    QCOMPARE(typed, (QStringList{"7|0|0", "0|0|", "0|abc|0"}));

    firstField(window)->setFocus();
    clickIntoGrid(window);
    const QStringList wiped{"0|0|0", "0|0|0", "0|0|0"};
    QCOMPARE(gridRows(window), wiped);

    undoKey(window);
    QCOMPARE(gridRows(window), typed);
    pressOnGrid(window, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(gridRows(window), wiped);
    undoKey(window);
    QCOMPARE(gridRows(window), typed);
    pressOnGrid(window, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(gridRows(window), wiped);

    // Back through the three edits and the first confirmations, to the
    // designed grid of empty cells and the count 5.
    for (int i = 0; i < (kind == Kind::List ? 6 : 5); ++i)
        undoKey(window);
    QCOMPARE(firstField(window)->text(), QStringLiteral("5"));
    QCOMPARE(kind == Kind::Edges ? counts().ElSzam : counts().PontSzam, 5);
    QCOMPARE(window.model().rowCount(), 5);
    QCOMPARE(window.model().data(window.model().index(0, 0)).toString(), QString());
    QVERIFY(!gridAction(window, QStringLiteral("&Visszavonás"))->isEnabled());
}

void TestUndo::failedLoadGivesFormerGridBack_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("loaded");
    QTest::addColumn<QString>("count");
    QTest::newRow("matrix") << Kind::Matrix << QByteArray("2\r\n 4 5\r\n x 6\r\n")
                            << QStringList{"4|5", "0|0"} << "2";
    QTest::newRow("matrix count 1") << Kind::Matrix << QByteArray("1\r\n x\r\n")
                                    << QStringList{"7|0|0", "0|0|0", "0|0|0"} << "1";
    QTest::newRow("list") << Kind::List << QByteArray("2 1\r\n 4\r\n x\r\n") << QStringList{"4", "0"} << "2";
    QTest::newRow("edges") << Kind::Edges << QByteArray("2\r\n 1 2 3\r\n 4 x 6\r\n")
                           << QStringList{"1|2|3", "0|0|0"} << "2";
}

// The load stops at "x" with the grid half loaded; Ctrl+Z gives back the
// grid, the counts and the fields of before, and redo the half-loaded ones.
void TestUndo::failedLoadGivesFormerGridBack()
{
    QFETCH(Kind, kind);
    QFETCH(QByteArray, file);
    QFETCH(QStringList, loaded);
    QFETCH(QString, count);
    EditorWindow &window = open(kind);
    QVERIFY(showActive(&window));
    enter(firstField(window), QStringLiteral("3"));
    clickIntoGrid(window);
    typeIntoCell(window, 1, 1, QStringLiteral("7"));
    const QStringList before = gridRows(window);
    const EditorState state = window.editorState();

    const QString path = m_dir.filePath(QStringLiteral("bad"));
    QVERIFY(grafok::test::writeAll(path, file));
    openFile(window, path);
    QVERIFY(lastError().startsWith(QStringLiteral("Invalid input")));
    QCOMPARE(gridRows(window), loaded);
    QCOMPARE(firstField(window)->text(), count);
    const EditorState half = window.editorState();

    // A refused count keeps the focus in its field: the menu item works
    // where the grid's key cannot be reached.
    gridAction(window, QStringLiteral("&Visszavonás"))->trigger();
    QCOMPARE(gridRows(window), before);
    QVERIFY(window.editorState() == state);
    QCOMPARE(firstField(window)->text(), QStringLiteral("3"));
    QVERIFY(!isRed(firstField(window)));
    gridAction(window, QStringLiteral("&Mégis"))->trigger();
    QCOMPARE(gridRows(window), loaded);
    QVERIFY(window.editorState() == half);
}

void TestUndo::pasteAndDeleteGoBack()
{
    EditorWindow &window = open(Kind::Edges);
    QVERIFY(showActive(&window));
    enter(firstField(window), QStringLiteral("3"));
    clickIntoGrid(window);
    QTableView *view = window.gridView();
    QGuiApplication::clipboard()->setText(QStringLiteral("1\t2\tx\n4\t5\t6\t7\n8\n"));
    view->setCurrentIndex(window.model().index(0, 0));
    pressOnGrid(window, Qt::Key_V, Qt::ControlModifier);
    const QStringList pasted{"1|2|x", "4|5|6", "8|0|0"};
    QCOMPARE(gridRows(window), pasted);

    // Two overlapping pieces: the way back must undo them in order.
    view->selectionModel()->select(QItemSelection(window.model().index(0, 1), window.model().index(2, 1)),
                                   QItemSelectionModel::ClearAndSelect);
    view->selectionModel()->select(QItemSelection(window.model().index(1, 0), window.model().index(1, 2)),
                                   QItemSelectionModel::Select);
    pressOnGrid(window, Qt::Key_Delete);
    QCOMPARE(gridRows(window), (QStringList{"1|0|x", "0|0|0", "8|0|0"}));

    undoKey(window);
    QCOMPARE(gridRows(window), pasted);
    undoKey(window);
    QCOMPARE(gridRows(window), (QStringList{"0|0|0", "0|0|0", "0|0|0"}));
    pressOnGrid(window, Qt::Key_Y, Qt::ControlModifier);
    pressOnGrid(window, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(gridRows(window), (QStringList{"1|0|x", "0|0|0", "8|0|0"}));
}

void TestUndo::textPasteGoesBack_data()
{
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<int>("extraLines"); // of "9\t9\t9" below the grid
    QTest::addColumn<QStringList>("pasted");
    QTest::newRow("smaller than the grid") << QPoint(2, 2) << 0 << QStringList{"7|0|0", "0|1|2", "0|x|4"};
    QTest::newRow("larger than the grid") << QPoint(1, 1) << 1000 << QStringList{"1|2|0", "x|4|abc", "9|9|9"};
}

// A text pasted over typed cells: undo gives the typed cells back, redo the
// pasted ones, whether the text is smaller than the grid's memory (the cells
// it will cover are kept beforehand) or larger (the grid as it was is kept).
void TestUndo::textPasteGoesBack()
{
    QFETCH(QPoint, at);
    QFETCH(int, extraLines);
    QFETCH(QStringList, pasted);
    EditorWindow &window = open(Kind::Edges);
    QVERIFY(showActive(&window));
    enter(firstField(window), QStringLiteral("3"));
    clickIntoGrid(window);
    typeIntoCell(window, 1, 1, QStringLiteral("7"));
    typeIntoCell(window, 3, 2, QStringLiteral("abc"));
    const QStringList typed{"7|0|0", "0|0|abc", "0|0|0"};
    QCOMPARE(gridRows(window), typed);

    const QString text = QStringLiteral("1\t2\nx\t4\n") + QStringLiteral("9\t9\t9\n").repeated(extraLines);
    QCOMPARE(std::size_t(text.size()) >= window.model().cells().memoryBytes(), extraLines > 0);
    QGuiApplication::clipboard()->setText(text);
    window.gridView()->setCurrentIndex(window.model().index(at.y() - 1, at.x() - 1));
    pressOnGrid(window, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(gridRows(window), pasted);

    undoKey(window);
    QCOMPARE(gridRows(window), typed);
    pressOnGrid(window, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(gridRows(window), pasted);
    undoKey(window);
    QCOMPARE(gridRows(window), typed);
}

// Confirming the same count over a grid of "0" changes nothing: no step.
// Cells copied in the program paste straight from the copy, into a grid
// rebuilt since (its ints back to the narrowest width): undo and redo see
// the same cells, whether the paste covered the whole grid or a part, with
// texts or ints only, widening the grid's ints.
void TestUndo::pasteOfCopiedCellsGoesBack_data()
{
    QTest::addColumn<QRect>("copied"); // in data cells, from (1, 1)
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QStringList>("pasted");
    QTest::newRow("whole grid") << QRect(1, 1, 3, 3) << QPoint(1, 1)
                                << QStringList{"1|100000|x", "4|5|6", "7|8|9"};
    QTest::newRow("part with a text") << QRect(2, 1, 2, 2) << QPoint(1, 2)
                                      << QStringList{"0|0|0", "100000|x|0", "5|6|0"};
    QTest::newRow("part of ints only") << QRect(1, 1, 2, 2) << QPoint(2, 2)
                                       << QStringList{"0|0|0", "0|1|100000", "0|4|5"};
}

void TestUndo::pasteOfCopiedCellsGoesBack()
{
    QFETCH(QRect, copied);
    QFETCH(QPoint, at);
    QFETCH(QStringList, pasted);
    EditorWindow &window = open(Kind::Edges);
    QVERIFY(showActive(&window));
    enter(firstField(window), QStringLiteral("3"));
    clickIntoGrid(window);
    QTableView *view = window.gridView();
    QGuiApplication::clipboard()->setText(QStringLiteral("1\t100000\tx\n4\t5\t6\n7\t8\t9\n"));
    view->setCurrentIndex(window.model().index(0, 0));
    pressOnGrid(window, Qt::Key_V, Qt::ControlModifier);
    view->selectionModel()->select(QItemSelection(window.model().index(copied.top() - 1, copied.left() - 1),
                                                  window.model().index(copied.bottom() - 1, copied.right() - 1)),
                                   QItemSelectionModel::ClearAndSelect);
    pressOnGrid(window, Qt::Key_C, Qt::ControlModifier);

    firstField(window)->setFocus();
    clickIntoGrid(window);
    const QStringList wiped{"0|0|0", "0|0|0", "0|0|0"};
    QCOMPARE(gridRows(window), wiped);
    view->setCurrentIndex(window.model().index(at.y() - 1, at.x() - 1));
    pressOnGrid(window, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(gridRows(window), pasted);

    undoKey(window);
    QCOMPARE(gridRows(window), wiped);
    pressOnGrid(window, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(gridRows(window), pasted);
    // The grid pasted into changes on its own: the copy still pastes as
    // it was copied.
    typeIntoCell(window, at.x(), at.y(), QStringLiteral("77"));
    view->setCurrentIndex(window.model().index(at.y() - 1, at.x() - 1));
    pressOnGrid(window, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(gridRows(window), pasted);
    undoKey(window);
    undoKey(window);
    undoKey(window);
    undoKey(window);
    QCOMPARE(gridRows(window), (QStringList{"1|100000|x", "4|5|6", "7|8|9"}));
}

void TestUndo::unchangedConfirmationMakesNoStep()
{
    EditorWindow &window = open(Kind::Matrix);
    QVERIFY(showActive(&window));
    enter(firstField(window), QStringLiteral("3"));
    QCOMPARE(window.history().undoableSteps(), 1);
    enter(firstField(window), QStringLiteral("3"));
    clickIntoGrid(window);
    QCOMPARE(window.history().undoableSteps(), 1);
    typeIntoCell(window, 1, 1, QStringLiteral("0"));
    typeIntoCell(window, 1, 1, QStringLiteral("0"));
    QCOMPARE(window.history().undoableSteps(), 1);
}

void TestUndo::invalidConfirmationMakesNoStep()
{
    EditorWindow &window = open(Kind::List);
    QVERIFY(showActive(&window));
    enter(firstField(window), QStringLiteral("3"));
    enter(firstField(window), QStringLiteral("1"));
    QVERIFY(isRed(firstField(window)));
    QCOMPARE(window.history().undoableSteps(), 1);
    // Undo takes the field back to what the step found: the refused "1".
    enter(firstField(window), QStringLiteral("4"));
    clickIntoGrid(window);
    undoKey(window);
    QCOMPARE(firstField(window)->text(), QStringLiteral("1"));
    QVERIFY(isRed(firstField(window)));
    QCOMPARE(counts().PontSzam, 3);
    undoKey(window);
    QCOMPARE(firstField(window)->text(), QStringLiteral("5"));
    QVERIFY(!isRed(firstField(window)));
}

// Each editor undoes its own steps only.  Undoing a step sets PontSzam back
// to what the step found, as the step itself had set it: the other editor's
// grid stays, and its history has no step of this editor.
void TestUndo::sharedPointCount()
{
    auto matrix = std::make_unique<TfmCsucsMatrix>(counts());
    auto list = std::make_unique<TfmCsucsLista>(counts());
    answerFor(*matrix);
    answerFor(*list);
    QVERIFY(showActive(matrix.get()));
    enter(firstField(*matrix), QStringLiteral("7"));
    clickIntoGrid(*matrix);
    QCOMPARE(counts().PontSzam, 7);
    QVERIFY(showActive(list.get()));
    enter(firstField(*list), QStringLiteral("4"));
    clickIntoGrid(*list);
    QCOMPARE(counts().PontSzam, 4);

    QVERIFY(showActive(matrix.get()));
    clickIntoGrid(*matrix);
    undoKey(*matrix);
    QCOMPARE(counts().PontSzam, 5);
    QCOMPARE(matrix->model().rowCount(), 5);
    QCOMPARE(list->model().rowCount(), 4);
    QCOMPARE(list->history().undoableSteps(), 1);
    pressOnGrid(*matrix, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(counts().PontSzam, 7);
    QCOMPARE(list->model().rowCount(), 4);
}

void TestUndo::keysAndMenuItems()
{
    EditorWindow &window = open(Kind::Edges);
    QVERIFY(showActive(&window));
    QAction *undo = gridAction(window, QStringLiteral("&Visszavonás"));
    QAction *redo = gridAction(window, QStringLiteral("&Mégis"));
    QVERIFY(!undo->isEnabled());
    QVERIFY(!redo->isEnabled());
    enter(firstField(window), QStringLiteral("2"));
    clickIntoGrid(window);
    QVERIFY(undo->isEnabled());
    QVERIFY(!redo->isEnabled());
    typeIntoCell(window, 1, 1, QStringLiteral("9"));

    // In an open cell Ctrl+Z is the cell editor's own.
    QTableView *view = window.gridView();
    view->setCurrentIndex(window.model().index(0, 1));
    QTest::keyClick(view, Qt::Key_F2);
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    QVERIFY(editor);
    QTest::keyClicks(editor, QStringLiteral("1"));
    const QString typed = editor->text();
    QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(editor->text() != typed);
    QTest::keyClick(editor, Qt::Key_Escape);
    QCOMPARE(window.history().undoableSteps(), 2);
    QCOMPARE(gridRows(window), (QStringList{"9|0|0", "0|0|0"}));

    undo->trigger();
    QCOMPARE(gridRows(window), (QStringList{"0|0|0", "0|0|0"}));
    QVERIFY(redo->isEnabled());
    redo->trigger();
    QCOMPARE(gridRows(window), (QStringList{"9|0|0", "0|0|0"}));
    QVERIFY(!redo->isEnabled());
    undo->trigger();
    undo->trigger();
    QVERIFY(!undo->isEnabled());
    QCOMPARE(window.model().rowCount(), 5);
}

void TestUndo::historySurvivesHiding()
{
    EditorWindow &window = open(Kind::Matrix);
    QVERIFY(showActive(&window));
    enter(firstField(window), QStringLiteral("2"));
    clickIntoGrid(window);
    typeIntoCell(window, 2, 2, QStringLiteral("3"));
    window.hide();
    window.show();
    gridAction(window, QStringLiteral("&Visszavonás"))->trigger();
    QCOMPARE(gridRows(window), (QStringList{"0|0", "0|0"}));
}

// Memory: grids the history keeps count against the larger of the bound
// and the shown grid; past it the oldest steps go.  Small steps are kept by
// the hundred.
void TestUndo::memoryBound()
{
    EditorWindow &window = open(Kind::Matrix);
    EditHistory &history = window.history();
    constexpr std::size_t kBound = 1 << 18;
    EditorWindow::TestSeam seam;
    seam.historyLeastBound = kBound;
    window.setTestSeam(seam);
    QVERIFY(showActive(&window));

    // A 600 x 600 grid of small ints takes 0.4 MB, a byte and a flag bit a
    // cell: the history keeps one of them as long as the shown grid is as
    // big, and lets the smaller steps before it go.
    enter(firstField(window), QStringLiteral("600"));
    clickIntoGrid(window);
    typeIntoCell(window, 1, 1, QStringLiteral("8"));
    firstField(window)->setFocus();
    clickIntoGrid(window);
    const std::size_t grid = window.model().cells().memoryBytes();
    QVERIFY(grid > kBound);
    QVERIFY(history.keptBytes() <= grid);
    QCOMPARE(history.undoableSteps(), 1);
    undoKey(window);
    QCOMPARE(window.model().data(window.model().index(0, 0)).toString(), QStringLiteral("8"));
    QVERIFY(!gridAction(window, QStringLiteral("&Visszavonás"))->isEnabled());

    // Beside a small grid the big one alone passes the bound: it goes.
    pressOnGrid(window, Qt::Key_Y, Qt::ControlModifier);
    enter(firstField(window), QStringLiteral("2"));
    clickIntoGrid(window);
    QCOMPARE(history.undoableSteps(), 0);
    QCOMPARE(history.keptBytes(), std::size_t(0));

    // Small steps are kept by the hundred.
    for (int i = 0; i < 150; ++i)
        typeIntoCell(window, 1 + i % 2, 1, QString::number(i + 1));
    QCOMPARE(history.undoableSteps(), 150);
}

QTEST_MAIN(TestUndo)
#include "tst_undo.moc"
