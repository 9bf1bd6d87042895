// Copy, paste and delete in an editor's grid, by real mouse and key events:
// ranges selected with the mouse, Ctrl+C / Ctrl+V / Delete on the grid, and
// a cell editor that keeps those keys for its own text.  The edge-list
// editor stands for all three: they share the grid.

#include "ElListaAblak.h"
#include "SharedCounts.h"
#include "TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace TestSupport;

class TestGridClipboard : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void copyMouseSelectedRange();
    void copySeparatePieces();
    void paste_data();
    void paste();
    void pasteThatDoesNotFitSaysSo_data();
    void pasteThatDoesNotFitSaysSo();
    void copyHoldsTheCellsAsCopied_data();
    void copyHoldsTheCellsAsCopied();
    void deleteSetsSelectionToZero();
    void cellEditorKeepsItsOwnKeys();
    void typingOverASelectedCellReplacesIt();
    void contextMenuOffersTheSameActions();

private:
    QTableView *view() const { return m_window->gridView(); }
    QLineEdit *countField() const { return control<QLineEdit>(m_window.get(), "edElSzam"); }
    void click(int col, int row, Qt::KeyboardModifiers modifiers = {});
    QStringList rows() const { return gridRows(*m_window); }

    std::unique_ptr<TfmElLista> m_window;
};

void TestGridClipboard::initTestCase()
{
    QApplication::setQuitOnLastWindowClosed(false);
}

void TestGridClipboard::init()
{
    clearErrors();
    resetCounts(5);
    m_window = std::make_unique<TfmElLista>(counts());
    answerFor(*m_window);
    QVERIFY(showActive(m_window.get()));
    enter(countField(), QStringLiteral("3"));
    // Leaving the field confirms the count once more, which rebuilds the
    // grid: the cells are filled after that.
    clickIntoGrid(*m_window);
    const QStringList values{"1", "2", "7", "2", "3", "4", "3", "1", "5"};
    for (int i = 0; i < values.size(); ++i)
        setCell(*m_window, i % 3 + 1, i / 3 + 1, values.at(i));
    QGuiApplication::clipboard()->clear();
}

void TestGridClipboard::cleanup()
{
    QVERIFY(errors().isEmpty());
    m_window.reset();
}

void TestGridClipboard::click(int col, int row, Qt::KeyboardModifiers modifiers)
{
    const QRect rect = view()->visualRect(m_window->model().index(row - 1, col - 1));
    QTest::mouseClick(view()->viewport(), Qt::LeftButton, modifiers, rect.center());
}

void TestGridClipboard::copyMouseSelectedRange()
{
    click(2, 1);
    click(3, 2, Qt::ShiftModifier);
    // Selecting opened no cell: the keys reach the grid.
    QCOMPARE(QApplication::focusWidget(), view());
    QTest::keyClick(view(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("2\t7\n3\t4\n"));

    // Pasted back one row lower: the same cells again, nothing else moved.
    click(2, 2);
    QTest::keyClick(view(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(rows(), (QStringList{"1|2|7", "2|2|7", "3|3|4"}));
}

// Pieces picked with Ctrl+click copy as their bounding rectangle with every
// cell's text, so that pasting the copy back at its corner changes nothing.
void TestGridClipboard::copySeparatePieces()
{
    setCell(*m_window, 2, 2, QStringLiteral("x"));
    click(1, 1);
    click(3, 3, Qt::ControlModifier);
    QTest::keyClick(view(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("1\t2\t7\n2\tx\t4\n3\t1\t5\n"));

    click(1, 1);
    QTest::keyClick(view(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(rows(), (QStringList{"1|2|7", "2|x|4", "3|1|5"}));
}

void TestGridClipboard::paste_data()
{
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QStringList>("rows");

    QTest::newRow("tab-separated") << 1 << 1 << "8\t9\n10\t11\n" << QStringList{"8|9|7", "10|11|4", "3|1|5"};
    QTest::newRow("blank-separated, CRLF")
        << 2 << 2 << "  8 9\r\n10   11\r\n" << QStringList{"1|2|7", "2|8|9", "3|10|11"};
    QTest::newRow("clipped to the data cells")
        << 3 << 3 << "8 9 10\n11 12\n13\n" << QStringList{"1|2|7", "2|3|4", "3|1|8"};
    QTest::newRow("texts kept as typed") << 1 << 3 << "x\t\t$1F" << QStringList{"1|2|7", "2|3|4", "x||$1F"};
    QTest::newRow("empty clipboard") << 1 << 1 << "" << QStringList{"1|2|7", "2|3|4", "3|1|5"};
}

// A paste writes cells only: the count, the field, the headers and the
// grid's size stay, whatever the clipboard holds.
void TestGridClipboard::paste()
{
    QFETCH(int, col);
    QFETCH(int, row);
    QFETCH(QString, clipboard);
    QFETCH(QStringList, rows);

    const GridShape before = shapeOf(*m_window);
    QGuiApplication::clipboard()->setText(clipboard);
    click(col, row);
    QTest::keyClick(view(), Qt::Key_V, Qt::ControlModifier);

    QCOMPARE(this->rows(), rows);
    const GridShape after = shapeOf(*m_window);
    QCOMPARE(after.rowHeaders, before.rowHeaders);
    QCOMPARE(after.colHeaders, before.colHeaders);
    QCOMPARE(counts().ElSzam, 3);
    QCOMPARE(countField()->text(), QStringLiteral("3"));
}

void TestGridClipboard::pasteThatDoesNotFitSaysSo_data()
{
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("clipboard"); // "copy" pastes the grid's own copy of its cells
    QTest::addColumn<QString>("note");      // empty: no note shown

    QString square;
    for (int line = 0; line < 50; ++line)
        square += QStringLiteral("1 ").repeated(49) + QStringLiteral("1\n");
    QTest::newRow("a line too many") << 1 << 1 << "1\n2\n3\n4\n" << "A beillesztésből 1 sor kimaradt: nem fér el a rácsban.";
    QTest::newRow("a field too many") << 2 << 1 << "8\t9\t10" << "A beillesztésből 1 oszlop kimaradt: nem fér el a rácsban.";
    QTest::newRow("50 x 50") << 1 << 1 << square << "A beillesztésből 47 sor és 47 oszlop kimaradt: nem fér el a rácsban.";
    QTest::newRow("copied cells one down and right") << 2 << 2 << "copy" << "A beillesztésből 1 sor és 1 oszlop kimaradt: nem fér el a rácsban.";
    QTest::newRow("fits exactly") << 1 << 1 << "1 2 3\r\n4 5 6\r\n7 8 9\r\n" << "";
    QTest::newRow("copied cells in place") << 1 << 1 << "copy" << "";
}

// The part that fits is pasted as always; what was left out is told in a
// note that goes away by itself.
void TestGridClipboard::pasteThatDoesNotFitSaysSo()
{
    QFETCH(int, col);
    QFETCH(int, row);
    QFETCH(QString, clipboard);
    QFETCH(QString, note);

    if (clipboard == QLatin1String("copy")) {
        view()->selectAll();
        QTest::keyClick(view(), Qt::Key_C, Qt::ControlModifier);
    } else {
        QGuiApplication::clipboard()->setText(clipboard);
    }
    click(col, row);
    QTest::keyClick(view(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(counts().ElSzam, 3);
    QCOMPARE(m_window->gridView()->note()->isVisible(), !note.isEmpty());
    if (!note.isEmpty()) {
        QCOMPARE(m_window->gridView()->note()->text(), note);
        if (QByteArray(QTest::currentDataTag()) == "a line too many")
            QTRY_VERIFY_WITH_TIMEOUT(!m_window->gridView()->note()->isVisible(), 10000);
    }
}

void TestGridClipboard::copyHoldsTheCellsAsCopied_data()
{
    QTest::addColumn<QString>("copied");
    QTest::addColumn<QString>("pasted");

    QTest::newRow("number") << "12" << "12";
    QTest::newRow("text") << "x" << "x";
    // Pasting the copy's text trims the blanks around a field; the paste of
    // the copied cells does the same.
    QTest::newRow("text with blanks") << " a b " << "a b";
}

// The clipboard holds the cells as they were when copied, for the text it
// offers and for a paste in the program, however the grid changes after.
void TestGridClipboard::copyHoldsTheCellsAsCopied()
{
    QFETCH(QString, copied);
    QFETCH(QString, pasted);

    setCell(*m_window, 1, 1, copied);
    click(1, 1);
    click(2, 1, Qt::ShiftModifier);
    QTest::keyClick(view(), Qt::Key_C, Qt::ControlModifier);
    setCell(*m_window, 1, 1, QStringLiteral("99"));
    setCell(*m_window, 2, 1, QStringLiteral("98"));

    QCOMPARE(QGuiApplication::clipboard()->text(), copied + QStringLiteral("\t2\n"));
    click(1, 3);
    QTest::keyClick(view(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(rows(), (QStringList{"99|98|7", "2|3|4", pasted + "|2|5"}));
}

void TestGridClipboard::deleteSetsSelectionToZero()
{
    click(1, 2);
    click(2, 3, Qt::ShiftModifier);
    QTest::keyClick(view(), Qt::Key_Delete);
    QCOMPARE(rows(), (QStringList{"1|2|7", "0|0|4", "0|0|5"}));

    // The cleared grid saves as a grid of integers.
    QTemporaryDir dir;
    m_window->saveTo(dir.filePath("g.el"));
    QCOMPARE(grafok::test::readAll(dir.filePath("g.el")), QByteArray("3\r\n 1 2 7\r\n 0 0 4\r\n 0 0 5\r\n"));
}

void TestGridClipboard::cellEditorKeepsItsOwnKeys()
{
    click(1, 2);
    QTest::keyClick(view(), Qt::Key_F2);
    auto *cellEditor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    QVERIFY(cellEditor && cellEditor->parent() == view()->viewport());

    QGuiApplication::clipboard()->setText(QStringLiteral("4 5"));
    QTest::keyClick(cellEditor, Qt::Key_End);
    QTest::keyClick(cellEditor, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(cellEditor, Qt::Key_Home);
    QTest::keyClick(cellEditor, Qt::Key_Delete);
    QCOMPARE(cellEditor->text(), QStringLiteral("4 5"));
    QCOMPARE(rows().at(1), QStringLiteral("2|3|4")); // nothing pasted into the grid
    QTest::keyClick(cellEditor, Qt::Key_Return);
    QTRY_COMPARE(rows().at(1), QStringLiteral("4 5|3|4"));
}

void TestGridClipboard::typingOverASelectedCellReplacesIt()
{
    click(2, 2);
    // The first key opens the cell with that key as its text; the next
    // ones go to the open cell, where the keyboard focus now is.
    QTest::keyClick(view(), Qt::Key_1);
    auto *cellEditor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    QVERIFY(cellEditor && cellEditor->parent() == view()->viewport());
    QTest::keyClick(cellEditor, Qt::Key_2);
    QTest::keyClick(cellEditor, Qt::Key_Return);
    QTRY_COMPARE(rows().at(1), QStringLiteral("2|12|4"));
}

void TestGridClipboard::contextMenuOffersTheSameActions()
{
    QCOMPARE(view()->contextMenuPolicy(), Qt::ActionsContextMenu);
    QStringList texts;
    for (QAction *action : view()->actions())
        texts << action->text();
    // They come first; the graph's items follow them.
    QCOMPARE(texts.mid(0, 6), (QStringList{"&Másolás", "&Beillesztés", "&Törlés", "", "&Visszavonás", "&Mégis"}));

    click(3, 1);
    click(3, 3, Qt::ShiftModifier);
    view()->actions().at(0)->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("7\n4\n5\n"));
    view()->actions().at(2)->trigger();
    QCOMPARE(rows(), (QStringList{"1|2|0", "2|3|0", "3|1|0"}));
    click(1, 1);
    view()->actions().at(1)->trigger();
    QCOMPARE(rows(), (QStringList{"7|2|0", "4|3|0", "5|1|0"}));
}

QTEST_MAIN(TestGridClipboard)
#include "tst_gridclipboard.moc"
