// The practice window: opened with Ctrl+E on an editor's grid, an answer
// typed with real keys into its grid, "Ellenőrzés" marking the wrong cells
// red and naming the mistake, undo and paste as in the editors, the
// solution, and a generated exercise from its number.

#include "CsucsMatrixAblak.h"
#include "ExerciseCode.h"
#include "GraphGenerator.h"
#include "GridModel.h"
#include "GridView.h"
#include "PracticeWindow.h"
#include "TestSupport.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

using namespace TestSupport;
using Kind = grafok::FileFormat::Kind;

namespace {

// Keys as a person types them: each to the widget that has the focus (the
// grid, or the cell open in it).
void typeIntoCell(const QString &text)
{
    for (const QChar c : text)
        QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
}

} // namespace

class TestPracticeWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void openedFromTheGrid();
    void wrongRowNamedAndMarked();
    void undoAndPaste();
    void generatedExercise();
    void answerTooLargeForTheGrids();

private:
    PracticeWindow *openExample();
    std::unique_ptr<QWidget> m_window;
};

void TestPracticeWindow::initTestCase()
{
    QApplication::setQuitOnLastWindowClosed(false);
    resetCounts(5);
}

void TestPracticeWindow::cleanup()
{
    m_window.reset();
    QVERIFY(errors().isEmpty());
}

// The README's example in the matrix editor, Ctrl+E on its grid.
PracticeWindow *TestPracticeWindow::openExample()
{
    auto *editor = new TfmCsucsMatrix(counts());
    m_window.reset(editor);
    answerFor(*editor);
    if (!showActive(editor))
        return nullptr;
    enter(editor->findChild<QLineEdit *>("edPontSzam"), QStringLiteral("3"));
    clickIntoGrid(*editor);
    editor->model().paste(editor->model().index(0, 0), QStringLiteral("0 7 2\n0 0 4\n5 0 0"));
    editor->gridView()->setFocus();
    QTest::keyClick(editor->gridView(), Qt::Key_E, Qt::ControlModifier);
    auto *practice = editor->findChild<PracticeWindow *>();
    if (!practice || !showActive(practice))
        return nullptr;
    practice->answerView().setFocus();
    return QTest::qWaitFor([practice] { return QApplication::activeWindow() == practice; }) ? practice : nullptr;
}

void TestPracticeWindow::openedFromTheGrid()
{
    PracticeWindow *window = openExample();
    QVERIFY(window);
    QCOMPARE(window->windowTitle(), window->parentWidget()->windowTitle() + QStringLiteral(" — gyakorlás"));
    for (const char *name : {"Ellenőrzés", "Megoldás", "Új feladat", "Bezárás"}) {
        const auto buttons = window->findChildren<QPushButton *>();
        QVERIFY2(std::any_of(buttons.begin(), buttons.end(),
                             [name](QPushButton *button) { return button->accessibleName() == QString::fromUtf8(name); }),
                 name);
    }
    // The given matrix read-only, the answer an empty list of three points.
    QCOMPARE(window->target(), Kind::List);
    QCOMPARE(window->answer().rowCount(), 3);
    QCOMPARE(window->answer().cellText(1, 1), QStringLiteral("0"));
    window->showSolution();
    window->check();
    QCOMPARE(window->findChild<QLabel *>("lbEredmeny")->text(), QStringLiteral("Helyes! 9 cellából 9 helyes"));
}

void TestPracticeWindow::wrongRowNamedAndMarked()
{
    PracticeWindow *window = openExample();
    QVERIFY(window);
    window->findChild<QComboBox *>("cbCel")->setCurrentIndex(1);
    QCOMPARE(window->target(), Kind::Edges);
    QCOMPARE(window->answer().rowCount(), 4);
    // Typed cell by cell: each number, then Enter; the last row reversed.
    GridView &view = window->answerView();
    view.setFocus();
    const QStringList rows = {"1 2 7", "1 3 2", "2 3 4", "1 3 5"};
    for (int row = 0; row < rows.size(); ++row)
        for (int col = 0; col < 3; ++col) {
            view.setCurrentIndex(window->answer().index(row, col));
            typeIntoCell(rows[row].section(' ', col, col));
        }
    QCOMPARE(window->answer().cellText(3, 4), QStringLiteral("5"));
    QTest::mouseClick(window->findChild<QPushButton *>("btEllenorzes"), Qt::LeftButton);
    auto *mistakes = window->findChild<QListWidget *>("lwHibak");
    QCOMPARE(mistakes->count(), 1);
    QCOMPARE(mistakes->item(0)->text(),
             QStringLiteral("4. sor, 1. oszlop: fordított sor: a 3 → 1 él sorában a „tól” oszlopba 3, az „ig” oszlopba 1 való."));
    QCOMPARE(window->findChild<QLabel *>("lbEredmeny")->text(), QStringLiteral("12 cellából 10 helyes"));
    const auto red = [window](int row, int col) {
        return window->answer().index(row, col).data(Qt::BackgroundRole).value<QBrush>().color() == QColor(255, 150, 150);
    };
    QVERIFY(red(3, 0));
    QVERIFY(red(3, 1));
    QVERIFY(!red(3, 2));
    QVERIFY(!red(0, 0));
}

void TestPracticeWindow::undoAndPaste()
{
    PracticeWindow *window = openExample();
    QVERIFY(window);
    GridView &view = window->answerView();
    view.setFocus();
    view.setCurrentIndex(window->answer().index(0, 0));
    typeIntoCell(QStringLiteral("2"));
    QCOMPARE(window->answer().cellText(1, 1), QStringLiteral("2"));
    QTest::keyClick(&view, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(window->answer().cellText(1, 1), QStringLiteral("0"));
    // The list pasted whole, in another order: right.
    QApplication::clipboard()->setText(QStringLiteral("3\t2\t0\n3\t0\t0\n1\t0\t0"));
    view.setCurrentIndex(window->answer().index(0, 0));
    QTest::keyClick(&view, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(window->answer().cellText(1, 1), QStringLiteral("3"));
    window->check();
    QCOMPARE(window->findChild<QLabel *>("lbEredmeny")->text(), QStringLiteral("Helyes! 9 cellából 9 helyes"));
    QTest::keyClick(&view, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(window->answer().cellText(1, 1), QStringLiteral("0"));
}

void TestPracticeWindow::generatedExercise()
{
    PracticeWindow *window = openExample();
    QVERIFY(window);
    window->startExercise(7);
    const grafok::exercises::Exercise exercise{grafok::exercises::ExerciseKind::MatrixToList, 7};
    QCOMPARE(window->findChild<QLabel *>("lbKod")->text(),
             QStringLiteral("Kód: ") + QString::fromStdString(grafok::exercises::exerciseCode(exercise)));
    const grafok::Graph graph = grafok::exercises::generateGraph(exercise);
    QCOMPARE(window->answer().rowCount(), graph.points);
    window->showSolution();
    window->check();
    QVERIFY(window->findChild<QLabel *>("lbEredmeny")->text().startsWith(QStringLiteral("Helyes! ")));
    // "Új feladat" gives another exercise with its code.
    QTest::mouseClick(window->findChild<QPushButton *>("btUjFeladat"), Qt::LeftButton);
    QVERIFY(window->findChild<QLabel *>("lbKod")->text().startsWith(QStringLiteral("Kód: ")));
    QVERIFY(window->findChild<QLabel *>("lbEredmeny")->text().isEmpty());
}

void TestPracticeWindow::answerTooLargeForTheGrids()
{
    // A list of 20,000 points without edges: its matrix would be 4 * 10^8
    // cells, more than a grid holds, and is not made.
    grafok::CellStore list;
    list.resetZero(1, 20000);
    PracticeWindow window(list, Kind::List, QStringLiteral("Csúcslista"));
    QCOMPARE(window.target(), Kind::Matrix);
    QCOMPARE(window.answer().rowCount(), 0);
    QCOMPARE(window.findChild<QLabel *>("lbEredmeny")->text(),
             QString::fromStdString(grafok::gridTooLargeMessage(20000, 20000)));
    // Its edge list is made: no rows.
    window.findChild<QComboBox *>("cbCel")->setCurrentIndex(1);
    QCOMPARE(window.target(), Kind::Edges);
    window.check();
    QCOMPARE(window.findChild<QLabel *>("lbEredmeny")->text(), QStringLiteral("Helyes! 0 cellából 0 helyes"));
}

QTEST_MAIN(TestPracticeWindow)
#include "tst_practicewindow.moc"
