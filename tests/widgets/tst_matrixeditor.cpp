// The adjacency-matrix editor "Csúcsmátrix": confirming the point count by
// real key and focus events, the count rule, and ".csm" loads and saves
// through the flows, the buttons and the real file dialog.

#include "CsucsMatrixAblak.h"
#include "GrafokError.h"
#include "GridView.h"
#include "GridFileDialog.h"
#include "SharedCounts.h"
#include "TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <functional>
#include <memory>

using namespace TestSupport;

namespace {

// This is the tool tip of the count field in its ordinary state. A count that is merely invalid
// leaves it as it is, while one that asks for too large a grid puts another text in its place.
const QString kHint = QStringLiteral("Pontok száma");

// Builds the file a save of an all-zero grid is expected to produce. Each value has a blank before
// it and each line, the last included, ends in CR LF, so n = 2 gives "2", " 0 0" and " 0 0" as
// three such lines.
QByteArray zeroMatrix(int n)
{
    QByteArray bytes = QByteArray::number(n) + "\r\n";
    for (int row = 0; row < n; ++row)
        bytes += QByteArray(" 0").repeated(n) + "\r\n";
    return bytes;
}

// The same grid in the form that cells() returns: one string per row with the cells joined by a
// bar, so n = 3 gives "0|0|0" three times.
QStringList zeroRows(int n)
{
    QStringList rows;
    for (int row = 0; row < n; ++row)
        rows << QStringList(n, QStringLiteral("0")).join('|');
    return rows;
}

} // namespace

// Each test gets a new editor, a new temporary folder and a shared count of 5 from init(), so no
// test depends on another. Input arrives in two ways: the type and click helpers send real events,
// which can move the focus and so confirm the count, while setCells() and setCell() write straight
// into the model and leave the focus alone. Which of the two a test uses, and in which order,
// often decides whether its cells survive until they are compared.
class TestMatrixEditor : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void initialState();
    void confirmation_data();
    void confirmation();
    void countRule_data();
    void countRule();
    void redFieldClearsOnValidCountOrLoad();

    void load_data();
    void load();
    void loadTellsTheViewsOfItsCells();
    void saveWritesExactBytes();
    void saveRoundTrip();
    void saveRefusesBeforeWriting_data();
    void saveRefusesBeforeWriting();
    void smallerSharedCountWritesUpperLeftBlock();
    void saveLeavingRowsOutOffersWholeGrid();
    void buttonsReportErrors();
    void cancelledDialogsChangeNothing();
    void buttonConfirmsCountFirst_data();
    void buttonConfirmsCountFirst();
    void fileSystemErrors_data();
    void fileSystemErrors();
    void realSaveDialog();
    void realOpenDialog();
    void realDialogCancelled();

private:
    // The real file dialogs, over a shown editor with a 2 x 2 grid and a
    // file "plain" in the folder.
    void useRealFileDialogs();
    void cleanupRealFileDialogs();
    // The widgets are looked up by object name at each call, because init() replaces the editor
    // before every test and a kept pointer would dangle. Renaming one of them in the editor makes
    // the lookup return null.
    QLineEdit *field() const { return m_editor->findChild<QLineEdit *>("edPontSzam"); }
    QPushButton *loadButton() const { return m_editor->findChild<QPushButton *>("btFajlbol"); }
    QPushButton *saveButton() const { return m_editor->findChild<QPushButton *>("btFajlba"); }
    QTableView *view() const { return m_editor->gridView(); }
    QString path(const QString &name) const { return m_dir->filePath(name); }

    QStringList cells() const { return TestSupport::gridRows(*m_editor); }
    QStringList headers(Qt::Orientation orientation) const;
    void setCells(const QStringList &rows);
    // Columns come first and both numbers count from 1 here, as they do in the editor's error
    // messages; the model's own index() takes the row first and counts from 0.
    void clickCell(int col, int row);
    // Types into cell (col, row) through the grid's own editor.
    void typeIntoCell(int col, int row, const QString &text);
    void typeCount(const QString &text);
    // Types a count and leaves the field for a button, which confirms it.
    void setCount(const QString &text);
    void setCell(int col, int row, const QString &text);
    void show();

    std::unique_ptr<QTemporaryDir> m_dir;
    // Declared after the folder, so that the editor is also destroyed first if cleanup() has not
    // released the two.
    std::unique_ptr<TfmCsucsMatrix> m_editor;
};

void TestMatrixEditor::initTestCase()
{
    // Tests hide and destroy the editor, often as the only window. Without this the application
    // could ask to quit at that point, which would disturb the event loops that later tests run.
    QApplication::setQuitOnLastWindowClosed(false);
}

// Puts back the state that outlives a single test, then builds the editor. The shared count has to
// be set before the editor is constructed, since the count field is expected to show 5 from the
// start.
void TestMatrixEditor::init()
{
    TestSupport::clearErrors();
    // An empty path stands for a cancelled dialog. A test that wants a file sets its own answer,
    // which then holds for later dialogs too until it is replaced.
    TestSupport::answerFileDialog(QString());
    // Called for its side effect: reading the number also starts it again from zero. The button
    // row of confirmation() relies on this when it expects 1 after each of its two clicks.
    TestSupport::fileDialogsShown();
    TestSupport::resetCounts(5);
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // The editor works on the same counts object that the tests reach through counts(), so a test
    // can assign PontSzam later and play the part of another window that changes it.
    m_editor = std::make_unique<TfmCsucsMatrix>(counts());
    TestSupport::answerFor(*m_editor);
}

void TestMatrixEditor::cleanup()
{
    // The editor goes before the folder it has loaded from and saved to. Resetting an empty
    // pointer does nothing, so this also works when init() stopped early.
    m_editor.reset();
    m_dir.reset();
}

// Collects the labels by asking the model for each section in turn, so the list also shows whether
// the number of sections is right.
QStringList TestMatrixEditor::headers(Qt::Orientation orientation) const
{
    GridModel &model = m_editor->model();
    const int count = orientation == Qt::Horizontal ? model.columnCount() : model.rowCount();
    QStringList labels;
    for (int i = 0; i < count; ++i)
        labels << model.headerData(i, orientation).toString();
    return labels;
}

// Fills the grid from its upper-left corner without a key or focus event, so nothing is confirmed
// and texts such as "abc" go in unchecked. The grid is not resized, so the rows must fit it. Empty
// parts count: "x||||" writes "x" and then four empty cells.
void TestMatrixEditor::setCells(const QStringList &rows)
{
    GridModel &model = m_editor->model();
    for (int row = 0; row < rows.size(); ++row) {
        const QStringList texts = rows[row].split('|');
        for (int col = 0; col < texts.size(); ++col)
            model.setData(model.index(row, col), texts[col]);
    }
}

// Turns the position into the model's order and base: setCell(3, 2, ...) writes to index(1, 2).
void TestMatrixEditor::setCell(int col, int row, const QString &text)
{
    m_editor->model().setData(m_editor->model().index(row - 1, col - 1), text);
}

// The rectangle of a cell is given in the coordinates of the viewport, so the click has to go
// there and not to the view. The cell must be scrolled into sight, or the point lies outside. If
// the count field has the focus, the click takes it away and thereby confirms the count.
void TestMatrixEditor::clickCell(int col, int row)
{
    const QRect rect = view()->visualRect(m_editor->model().index(row - 1, col - 1));
    QTest::mouseClick(view()->viewport(), Qt::LeftButton, {}, rect.center());
}

// When the target is already current, another cell of the same row is clicked first: column 2 for
// a target in column 1, otherwise column 1. The grid therefore needs at least two columns.
void TestMatrixEditor::typeIntoCell(int col, int row, const QString &text)
{
    // A click selects the cell and F2 opens it.  A click on the current
    // cell would open it only later, after the double-click time.
    if (view()->currentIndex() == m_editor->model().index(row - 1, col - 1))
        clickCell(col == 1 ? 2 : 1, row);
    clickCell(col, row);
    QTest::keyClick(view(), Qt::Key_F2);
    // The opened cell editor is found through the focus. The check on its parent makes sure that
    // the keys go into a cell of this grid and not into the count field, which is a line edit as
    // well.
    auto *cellEditor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    QVERIFY(cellEditor && cellEditor->parent() == view()->viewport());
    // The typed text has to replace the old one: over a cell holding "0", typing "-0" must not
    // give "0-0".
    cellEditor->selectAll();
    QTest::keyClicks(cellEditor, text);
    QTest::keyClick(cellEditor, Qt::Key_Return);
    // The grid commits the typed text from its event queue.
    QCoreApplication::processEvents();
}

// Replaces the text by key events. Clearing needs a key of its own, because keyClicks() with an
// empty string sends nothing and the selected text would stay.
void TestMatrixEditor::typeCount(const QString &text)
{
    field()->selectAll();
    if (text.isEmpty())
        QTest::keyClick(field(), Qt::Key_Delete);
    else
        QTest::keyClicks(field(), text);
    // The field must take each character as typed, also in texts such as "abc" or "$A"; they are
    // judged at the confirmation and not while typing.
    QCOMPARE(field()->text(), text);
}

// Fit for valid counts in plain decimal form, since toInt() would read "$A" as 0. Afterwards the
// focus is on the load button, so cells filled next are not reset by a later click into the grid
// or by a button's handler.
void TestMatrixEditor::setCount(const QString &text)
{
    typeCount(text);
    loadButton()->setFocus();
    QCOMPARE(counts().PontSzam, text.toInt());
}

// Focus events reach the widgets of an active window only, so tests that confirm a count by keys
// or focus call this first. A failed check in a helper ends the helper and not its caller; by
// default the test runs on, although it is already marked as failed.
void TestMatrixEditor::show()
{
    QVERIFY(TestSupport::showActive(m_editor.get()));
    QCOMPARE(QApplication::focusWidget(), field());
}

void TestMatrixEditor::initialState()
{
    QCOMPARE(field()->text(), QStringLiteral("5"));
    QVERIFY(!isRed(field()));
    // Four bars separate five empty cells. A new grid is empty and not zero; the zeros come with
    // the first confirmation, which is how later tests can tell that one took place.
    QCOMPARE(cells(), QStringList(5, "||||"));
    QCOMPARE(headers(Qt::Horizontal), numbers(5));
    QCOMPARE(headers(Qt::Vertical), numbers(5));
    // The count field has the focus when the window is first shown.
    show();
}

void TestMatrixEditor::confirmation_data()
{
    // The strings select the branches of the two lambdas in confirmation(). A value that matches
    // none of them runs as "window".
    QTest::addColumn<QString>("way");
    QTest::newRow("Return released") << "return";
    QTest::newRow("keypad Enter released") << "enter";
    QTest::newRow("click into the grid") << "grid";
    QTest::newRow("Tab") << "tab";
    QTest::newRow("click on the load button") << "button";
    QTest::newRow("another window activated") << "window";
}

// Each confirmation runs the rule in full, also when the text is unchanged:
// the second one resets the cells typed after the first.
void TestMatrixEditor::confirmation()
{
    QFETCH(QString, way);

    // A second top-level window, so that the count field can lose the focus through activation
    // alone, without a click or key in the editor.
    QWidget other;
    other.setWindowTitle(QStringLiteral("other"));
    other.resize(100, 100);
    show();

    const auto confirm = [&] {
        if (way == QLatin1String("return") || way == QLatin1String("enter")) {
            const Qt::Key key = way == QLatin1String("return") ? Qt::Key_Return : Qt::Key_Enter;
            // Taken before the press, so that the checks between press and release can show that
            // nothing has changed yet.
            const QStringList before = cells();
            const std::int32_t count = counts().PontSzam;
            // Through the window, as the platform delivers keys: to the
            // widget that has the focus.
            QTest::keyPress(m_editor->windowHandle(), key);
            // Pressing alone confirms nothing.
            QCOMPARE(cells(), before);
            QCOMPARE(counts().PontSzam, count);
            // The release is what confirms, so the new count and the zeros that the test looks for
            // after the lambda depend on this line.
            QTest::keyRelease(m_editor->windowHandle(), key);
        } else if (way == QLatin1String("grid")) {
            clickCell(1, 1);
        } else if (way == QLatin1String("tab")) {
            QTest::keyClick(field(), Qt::Key_Tab);
            // Tab may land on the view itself or on a widget inside it; both mean that the focus
            // has left the field for the grid.
            QVERIFY(view()->isAncestorOf(QApplication::focusWidget()) || view()->hasFocus());
        } else if (way == QLatin1String("button")) {
            // The dialog's answer is still the empty one from init(), so the load ends as
            // cancelled and the zeros compared later can come from the confirmation alone.
            QTest::mouseClick(loadButton(), Qt::LeftButton);
            QCOMPARE(TestSupport::fileDialogsShown(), 1);
        } else {
            QVERIFY(TestSupport::showActive(&other));
        }
    };
    // Brings the focus back for the second round. The window row activates the editor again
    // without a click and expects the field to have regained the focus; the other rows click the
    // field.
    const auto refocus = [&] {
        if (way == QLatin1String("window"))
            QVERIFY(TestSupport::showActive(m_editor.get()));
        else
            QTest::mouseClick(field(), Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), field());
    };

    typeCount(QStringLiteral("3"));
    confirm();
    QCOMPARE(counts().PontSzam, 3);
    QCOMPARE(cells(), zeroRows(3));
    QCOMPARE(headers(Qt::Horizontal), numbers(3));
    QCOMPARE(headers(Qt::Vertical), numbers(3));

    setCell(3, 2, QStringLiteral("7"));
    // One mark is a number and one is not: the reset takes both, without looking at what a cell
    // holds.
    setCell(2, 3, QStringLiteral("x"));
    refocus();
    confirm();
    QCOMPARE(counts().PontSzam, 3);
    QCOMPARE(cells(), zeroRows(3));
    QVERIFY(!isRed(field()));
    QVERIFY(TestSupport::errors().isEmpty());
}

void TestMatrixEditor::countRule_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("count"); // 0: invalid
    QTest::addColumn<bool>("tooLarge");

    // Nine spellings of ten: "$A" and "0x0A" are hexadecimal, "%1010" is binary (8 + 2) and "&12"
    // is octal (8 + 2). A leading zero does not mean octal, so "010" is ten and not eight. A blank
    // is accepted in front but, as a row below shows, not behind.
    for (const char *ten : {"10", "$A", "0x0A", "0X0a", "%1010", "&12", "+10", "010", " 10"})
        QTest::newRow(ten) << ten << 10 << false;
    QTest::newRow("2, the least") << "2" << 2 << false;
    QTest::newRow("blank after") << "10 " << 0 << false;
    QTest::newRow("empty") << "" << 0 << false;
    QTest::newRow("sign alone") << "-" << 0 << false;
    QTest::newRow("prefix alone") << "$" << 0 << false;
    QTest::newRow("1") << "1" << 0 << false;
    QTest::newRow("0") << "0" << 0 << false;
    QTest::newRow("negative") << "-3" << 0 << false;
    // The eight digits fill all 32 bits and are taken as a signed number, so the text is readable
    // but its value lies below the least count of 2.
    QTest::newRow("$FFFFFFFF is -1") << "$FFFFFFFF" << 0 << false;
    QTest::newRow("letters") << "abc" << 0 << false;
    // This is one more than the largest 32-bit integer, so the text fails as a number and the
    // ordinary hint stays, unlike in the next two rows.
    QTest::newRow("beyond 32 bits") << "2147483648" << 0 << false;
    // Both of these are readable numbers that only the size limit refuses, so the tool tip must
    // name the largest count, 10000.
    QTest::newRow("grid too large") << "10001" << 0 << true;
    QTest::newRow("largest int") << "2147483647" << 0 << true;
}

// Confirmed by a click into the grid, so an invalid count must also take
// the focus back.
void TestMatrixEditor::countRule()
{
    QFETCH(QString, text);
    QFETCH(int, count);
    QFETCH(bool, tooLarge);

    show();
    // Starts from sixteen different texts, so that a partial reset or a shifted cell would show in
    // the comparison with the former rows.
    setCount(QStringLiteral("4"));
    setCells({"1|2|3|4", "5|6|7|8", "9|a|b|c", "d|e|f|g"});
    const QStringList before = cells();

    QTest::mouseClick(field(), Qt::LeftButton);
    typeCount(text);
    // The cell (4, 4) exists because the grid still has its former size when the click falls,
    // whatever count was typed.
    clickCell(4, 4);

    if (count) {
        QCOMPARE(counts().PontSzam, count);
        QCOMPARE(cells(), zeroRows(count));
        QCOMPARE(headers(Qt::Horizontal), numbers(count));
        QCOMPARE(headers(Qt::Vertical), numbers(count));
        QVERIFY(!isRed(field()));
        QCOMPARE(field()->toolTip(), kHint);
        // A valid count stays in the field as it was typed: "$A" is not rewritten as "10".
        QCOMPARE(field()->text(), text);
        QTRY_VERIFY(!field()->hasFocus());
    } else {
        // The click has moved the focus into the grid by then, and the field may get it back only
        // from the event queue, so the comparison is repeated for a while.
        QTRY_COMPARE(QApplication::focusWidget(), field());
        QVERIFY(isRed(field()));
        // A refused count leaves everything at the last valid state: the shared count, the cells
        // and even the text that caused the refusal.
        QCOMPARE(counts().PontSzam, 4);
        QCOMPARE(cells(), before);
        QCOMPARE(field()->text(), text);
        if (tooLarge)
            QVERIFY2(field()->toolTip().contains("10000"), qPrintable(field()->toolTip()));
        else
            QCOMPARE(field()->toolTip(), kHint);
    }
    QVERIFY(TestSupport::errors().isEmpty());
}

void TestMatrixEditor::redFieldClearsOnValidCountOrLoad()
{
    show();
    typeCount(QStringLiteral("10001"));
    QTest::keyClick(field(), Qt::Key_Return);
    QVERIFY(isRed(field()));

    typeCount(QStringLiteral("3"));
    QTest::keyClick(field(), Qt::Key_Return);
    QVERIFY(!isRed(field()));
    QCOMPARE(field()->toolTip(), kHint);

    // Hiding keeps the mark; a load with a count of at least 2 clears it.
    typeCount(QStringLiteral("1"));
    QTest::keyClick(field(), Qt::Key_Return);
    m_editor->hide();
    QVERIFY(isRed(field()));
    QVERIFY(grafok::test::writeAll(path("two.csm"), "2\r\n 1 2\r\n 3 4\r\n"));
    // The editor is still hidden here, so the load has to work and clear the mark without a
    // visible window.
    m_editor->loadFrom(path("two.csm"));
    QVERIFY(!isRed(field()));
    QCOMPARE(field()->text(), QStringLiteral("2"));
    QCOMPARE(cells(), (QStringList{"1|2", "3|4"}));
}

// The columns give the bytes of the file, the expected error (empty for none), and then the shared
// count, the mark on the field and the cells after the load.
void TestMatrixEditor::load_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("error");
    QTest::addColumn<int>("pontSzam");
    QTest::addColumn<bool>("red");
    QTest::addColumn<QStringList>("after");

    const QStringList before{"a|b|c", "d|e|f", "g|h|i"};
    // The product is 100 020 001 cells, just over the limit in the message. A count of 10 000
    // would meet the limit exactly.
    const QString tooLarge = QStringLiteral("A rács túl nagy: 10 001 × 10 001 cella (legfeljebb 100 000 000)");

    QTest::newRow("plain") << QByteArray("2\r\n 1 2\r\n 3 4\r\n") << "" << 2 << false
                           << QStringList{"1|2", "3|4"};
    // A missing count line reads as 0. That is no error, but a count below 2 marks the field and
    // leaves the grid at its former size.
    QTest::newRow("empty file") << QByteArray() << "" << 0 << true << before;
    // The count is taken over although it is invalid for a grid. Its single value is still read
    // into the first cell, while the 3 x 3 grid keeps its size and its other texts.
    QTest::newRow("count 1") << QByteArray("1\r\n 42\r\n") << "" << 1 << true
                             << QStringList{"42|b|c", "d|e|f", "g|h|i"};
    QTest::newRow("negative count") << QByteArray("-3\r\n 1 2 3\r\n") << "" << -3 << true << before;
    // Values are stored as numbers and come back in plain decimal: "007", "+7" and "$7" all become
    // "7".
    QTest::newRow("other forms") << QByteArray("2\r\n 007 +7\r\n $7 -2147483648\r\n") << "" << 2 << false
                                 << QStringList{"7|7", "7|-2147483648"};
    // Reading stops at the byte 0x1A, so the last value is missing and becomes 0. The blank after
    // the escape also ends it in the source; a digit there would be taken as part of the escape.
    QTest::newRow("Ctrl-Z ends the file") << QByteArray("2\r\n 1 2\r\n 3\x1a 4\r\n") << "" << 2 << false
                                          << QStringList{"1|2", "3|0"};
    QTest::newRow("extra values ignored") << QByteArray("2 9\r\n 1 2 8 8\r\n 3 4\r\n") << "" << 2 << false
                                          << QStringList{"1|2", "3|4"};
    // The first row takes 1, passes over the line end and the blank line, takes 2 and drops the 8
    // with the rest of that line. A tab separates values too, and the last line needs no end.
    QTest::newRow("row spread over lines") << QByteArray("2\r\n 1\r\n\r\n 2 8\r\n 3\t4") << "" << 2 << false
                                           << QStringList{"1|2", "3|4"};
    QTest::newRow("missing values") << QByteArray("3\r\n 1 2 3\r\n 4\r\n") << "" << 3 << false
                                    << QStringList{"1|2|3", "4|0|0", "0|0|0"};
    // The first line holds only two numbers, so the row takes its third value, 4, from the next
    // line and the 5 and 6 are dropped. The line "7 8 9" then fills the second row and nothing is
    // left for the third.
    QTest::newRow("empty cell saved as a blank")
        << QByteArray("3\r\n 1  3\r\n 4 5 6\r\n 7 8 9\r\n") << "" << 3 << false
        << QStringList{"1|3|4", "7|8|9", "0|0|0"};
    // A failure inside the cells comes after the new size and count are in force. What was read
    // before it is kept, and the rest stays zero.
    QTest::newRow("invalid value mid-file") << QByteArray("3\r\n 1 2 3\r\n 4 x 6\r\n 7 8 9\r\n") << "Invalid input"
                                            << 3 << false << QStringList{"1|2|3", "4|0|0", "0|0|0"};
    QTest::newRow("value beyond 32 bits") << QByteArray("2\r\n 2147483648 1\r\n") << "Invalid input" << 2 << false
                                          << zeroRows(2);
    // A failure on the count line comes before anything is changed: the count of 3 and the letters
    // are those the test put there.
    QTest::newRow("count line not a number") << QByteArray("abc\r\n 1 2\r\n") << "Invalid input" << 3 << false
                                             << before;
    QTest::newRow("count line too large") << QByteArray("10001\r\n 1\r\n") << tooLarge << 3 << false << before;
}

// Loads over a 3 x 3 grid of letters whose count field is not focused.
void TestMatrixEditor::load()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, error);
    QFETCH(int, pontSzam);
    QFETCH(bool, red);
    QFETCH(QStringList, after);

    show();
    // This also moves the focus to the load button, so the last check can tell whether the load
    // itself has put it on the count field.
    setCount(QStringLiteral("3"));
    setCells({"a|b|c", "d|e|f", "g|h|i"});

    QVERIFY(grafok::test::writeAll(path("in.csm"), bytes));
    QCOMPARE(grafok::test::errorOf([&] { m_editor->loadFrom(path("in.csm")); }), error);

    QCOMPARE(counts().PontSzam, pontSzam);
    // The field shows the count from the file even when it is invalid, such as -3. After a refused
    // count line it shows the former 3.
    QCOMPARE(field()->text(), QString::number(pontSzam));
    QCOMPARE(isRed(field()), red);
    QCOMPARE(cells(), after);
    // The focus goes to the field exactly when it is marked red. It may arrive through the event
    // queue, hence the repeated check.
    QTRY_COMPARE(field()->hasFocus(), red);
}

// A load reads its cells on another thread into a grid of its own, while
// the views already show the new size (one reset) and, with the progress bar
// running events, read its zeros.  The swap of the read cells must tell them:
// one change over the whole grid, and no second reset that would size every
// header again.
void TestMatrixEditor::loadTellsTheViewsOfItsCells()
{
    show();
    QStringList signalled;
    GridModel &model = m_editor->model();
    // Connected after the window is shown, so the list holds only the signals of the load.
    connect(&model, &QAbstractItemModel::modelReset, this, [&signalled] { signalled << "reset"; });
    connect(&model, &QAbstractItemModel::dataChanged, this,
            [&signalled](const QModelIndex &topLeft, const QModelIndex &bottomRight) {
                // Written as column and row counted from 1, so a change over the whole 3 x 3 grid
                // reads "changed 1,1 to 3,3".
                signalled << QStringLiteral("changed %1,%2 to %3,%4")
                                 .arg(topLeft.column() + 1)
                                 .arg(topLeft.row() + 1)
                                 .arg(bottomRight.column() + 1)
                                 .arg(bottomRight.row() + 1);
            });
    QVERIFY(grafok::test::writeAll(path("in.csm"), "3\r\n 1 2 3\r\n 4 5 6\r\n 7 8 9\r\n"));
    m_editor->loadFrom(path("in.csm"));
    QCOMPARE(cells(), (QStringList{"1|2|3", "4|5|6", "7|8|9"}));
    // The comparison covers the order as well: the reset for the new size has to come before the
    // change that announces the values.
    QCOMPARE(signalled, (QStringList{"reset", "changed 1,1 to 3,3"}));
}

void TestMatrixEditor::saveWritesExactBytes()
{
    show();
    typeCount(QStringLiteral("3"));
    QTest::keyClick(field(), Qt::Key_Return);
    m_editor->saveTo(path("zero.csm"));
    QCOMPARE(grafok::test::readAll(path("zero.csm")), QByteArray("3\r\n 0 0 0\r\n 0 0 0\r\n 0 0 0\r\n"));

    // Integers in other forms are written as they stand.
    typeCount(QStringLiteral("2"));
    QTest::keyClick(field(), Qt::Key_Return);
    typeIntoCell(2, 1, QStringLiteral("-0"));
    setCell(1, 1, QStringLiteral("007"));
    setCell(1, 2, QStringLiteral("$7"));
    // The cell's own blank is kept beside the separating one, so the file has two blanks between
    // "$7" and "7".
    setCell(2, 2, QStringLiteral(" 7"));
    m_editor->saveTo(path("forms.csm"));
    QCOMPARE(grafok::test::readAll(path("forms.csm")), QByteArray("2\r\n 007 -0\r\n $7  7\r\n"));
    // The way back keeps the values and not the spelling: "007" returns as "7" and "-0" as "0".
    m_editor->loadFrom(path("forms.csm"));
    QCOMPARE(cells(), (QStringList{"7|0", "7|7"}));
    // The list of the folder also shows that no helper file is left behind by the saves.
    QCOMPARE(grafok::test::entries(m_dir->path()), (QStringList{"forms.csm", "zero.csm"}));
}

void TestMatrixEditor::saveRoundTrip()
{
    // The first row holds the least and the greatest 32-bit integer, the two ends of what a load
    // accepts.
    const QStringList values{"-2147483648|2147483647|0|-1", "12|0|3|4", "5|6|77|8", "9|10|11|-12"};
    show();
    typeCount(QStringLiteral("4"));
    QTest::keyClick(field(), Qt::Key_Return);
    setCells(values);
    QVERIFY(grafok::test::writeAll(path("m.csm"), "former content\r\n"));
    m_editor->saveTo(path("m.csm"));

    // Shrinks the grid before the load, so that the four rows and the count of 4 can come from the
    // file only.
    typeCount(QStringLiteral("2"));
    QTest::keyClick(field(), Qt::Key_Return);
    QCOMPARE(cells(), zeroRows(2));
    m_editor->loadFrom(path("m.csm"));
    QCOMPARE(cells(), values);
    QCOMPARE(counts().PontSzam, 4);
    QCOMPARE(field()->text(), QStringLiteral("4"));
    QCOMPARE(grafok::test::entries(m_dir->path()), QStringList{"m.csm"});
}

void TestMatrixEditor::saveRefusesBeforeWriting_data()
{
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<int>("pontSzam");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QPoint>("current"); // (col, row), or null: left as it was
    QTest::addColumn<bool>("fieldFocused");

    // An empty cell would be written as a mere blank, and a later load would then pull the
    // following values one place forward, as the load rows show. The save therefore refuses it.
    QTest::newRow("empty cell") << QStringList{"0|0|0", "0|0|", "0|0|0"} << 3
                                << "Invalid input Cell[Col=3 Row=2]" << QPoint(3, 2) << false;
    QTest::newRow("letters") << QStringList{"0|0|0", "0|0|0", "0|abc|0"} << 3
                             << "Invalid input Cell[Col=2 Row=3]" << QPoint(2, 3) << false;
    // Two numbers in one cell would read back as two cells and shift the rest of the row.
    QTest::newRow("two numbers") << QStringList{"0|1 2|0", "0|0|0", "0|0|0"} << 3
                                 << "Invalid input Cell[Col=2 Row=1]" << QPoint(2, 1) << false;
    QTest::newRow("blank after the number") << QStringList{"7 |0|0", "0|0|0", "0|0|0"} << 3
                                            << "Invalid input Cell[Col=1 Row=1]" << QPoint(1, 1) << false;
    // The text has 255 zeros and a 1, thus 256 characters. Its value is just 1, so it is the
    // length that makes the save refuse it.
    QTest::newRow("longer than 255 characters")
        << QStringList{"0|0|0", "0|" + QString(255, '0') + "1|0", "0|0|0"} << 3
        << "Invalid input Cell[Col=2 Row=2]" << QPoint(2, 2) << false;
    // Cells are taken row by row, so the one in row 2 is reported and not the one in row 3.
    QTest::newRow("first in writing order") << QStringList{"0|0|0", "x|0|0", "0|0|y"} << 3
                                            << "Invalid input Cell[Col=1 Row=2]" << QPoint(1, 2) << false;
    // All the cells are valid, but the count asks for seven columns where the grid has five. The
    // first place missing is column 6 of row 1, and as no such cell exists, the current cell
    // stays.
    QTest::newRow("count raised elsewhere") << zeroRows(5) << 7 << "Index Out of range Cell[Col=6 Row=1]"
                                            << QPoint() << false;
    // Making the cell current moves the focus into the grid; the count
    // field losing it there is no confirmation that would reset the cells.
    QTest::newRow("count field focused") << QStringList{"0|0|0", "0|0|0", "0|abc|0"} << 3
                                         << "Invalid input Cell[Col=2 Row=3]" << QPoint(2, 3) << true;
}

// Nothing is written: the former file stays as it was, no other file appears.
void TestMatrixEditor::saveRefusesBeforeWriting()
{
    QFETCH(QStringList, rows);
    QFETCH(int, pontSzam);
    QFETCH(QString, error);
    QFETCH(QPoint, current);
    QFETCH(bool, fieldFocused);

    show();
    setCount(QString::number(rows.size()));
    // Clicked before the cells are filled. From here on the field has the focus, so a confirmation
    // caused by the save's own focus change would turn the cells into zeros.
    if (fieldFocused)
        QTest::mouseClick(field(), Qt::LeftButton);
    setCells(rows);
    // Set directly, past the field, as another window would do it. Only the row with a count of 7
    // makes it differ from the grid.
    counts().PontSzam = pontSzam;
    const QModelIndex currentBefore = view()->currentIndex();
    const QByteArray former("former\r\n");
    QVERIFY(grafok::test::writeAll(path("m.csm"), former));

    QCOMPARE(grafok::test::errorOf([&] { m_editor->saveTo(path("m.csm")); }), error);
    QCOMPARE(grafok::test::readAll(path("m.csm")), former);
    QCOMPARE(grafok::test::entries(m_dir->path()), QStringList{"m.csm"});
    // The second target does not exist yet, so this catches a save that creates its file before it
    // has checked the cells.
    QCOMPARE(grafok::test::errorOf([&] { m_editor->saveTo(path("new.csm")); }), error);
    QVERIFY(!QFile::exists(path("new.csm")));

    const QModelIndex expected =
        current.isNull() ? currentBefore : m_editor->model().index(current.y() - 1, current.x() - 1);
    QCOMPARE(view()->currentIndex(), expected);
    QCOMPARE(cells(), rows);
    QCOMPARE(counts().PontSzam, pontSzam);
}

// The shared count set lower elsewhere: the save writes that count and the
// upper-left block, whatever stands beyond it.
void TestMatrixEditor::smallerSharedCountWritesUpperLeftBlock()
{
    show();
    typeCount(QStringLiteral("3"));
    QTest::keyClick(field(), Qt::Key_Return);
    // The text "bad" stands in the third row and column. With a count of 3 it would stop the save;
    // with 2 it is outside the block that is checked and written.
    setCells({"11|12|13", "21|22|23", "31|32|bad"});
    counts().PontSzam = 2;
    m_editor->saveTo(path("m.csm"));
    QCOMPARE(grafok::test::readAll(path("m.csm")), QByteArray("2\r\n 11 12\r\n 21 22\r\n"));
}

// A save that the shared count cut short writes what the count names, says
// what it left out, and offers the grid's own size beside the note: that
// save writes every row and column and leaves the count alone.
void TestMatrixEditor::saveLeavingRowsOutOffersWholeGrid()
{
    show();
    typeCount(QStringLiteral("30"));
    QTest::keyClick(field(), Qt::Key_Return);
    // Done before the cells are set, because leaving the field confirms the count once more and
    // fills the grid with zeros. After this click the focus is in the grid and the values stay.
    clickCell(1, 1);
    setCell(30, 30, QStringLiteral("7"));
    setCell(2, 1, QStringLiteral("3"));
    counts().PontSzam = 4; // the list editor's count, confirmed there
    m_editor->saveTo(path("m.csm"));
    QCOMPARE(grafok::test::readAll(path("m.csm")), QByteArray("4\r\n 0 3 0 0\r\n 0 0 0 0\r\n 0 0 0 0\r\n 0 0 0 0\r\n"));

    GridView *grid = m_editor->gridView();
    QVERIFY(grid->note()->isVisible());
    // The numbers are the grid's size less the shared count: 30 - 4 = 26.
    QCOMPARE(grid->note()->text(), QStringLiteral("A mentésből 26 sor és 26 oszlop kimaradt: a pontszám 4."));
    QToolButton *wholeGrid = grid->noteButton();
    QVERIFY(wholeGrid->isVisible());
    QCOMPARE(wholeGrid->text(), QStringLiteral("Mentés a rács méretével"));
    QVERIFY(!grid->note()->geometry().intersects(wholeGrid->geometry()));
    // Together with the check before it, this shows that the note and its button lie side by side,
    // both within the visible part of the grid.
    QVERIFY(grid->viewport()->geometry().contains(grid->note()->geometry().united(wholeGrid->geometry())));

    // The dialog's answer is still empty, so this save has to reuse the path of the one that was
    // cut short.
    QTest::mouseClick(wholeGrid, Qt::LeftButton);
    QVERIFY(TestSupport::errors().isEmpty());
    QByteArray whole = zeroMatrix(30);
    // The count line "30" takes four bytes with its line end, so the first row begins at offset 4.
    // Replacing its first four bytes, two zeros with their blanks, puts the 3 into column 2.
    whole.replace(4, 4, " 0 3");
    // The file ends in a blank, a zero, CR and LF. Replacing the first two of these four bytes
    // changes the cell in column 30 of row 30.
    whole.replace(whole.size() - 4, 2, " 7");
    QCOMPARE(grafok::test::readAll(path("m.csm")), whole);
    QCOMPARE(counts().PontSzam, 4);
    QVERIFY(!grid->note()->isVisible());
    QVERIFY(!wholeGrid->isVisible());

    // A save that covers the grid says nothing; an edit withdraws the offer.
    counts().PontSzam = 30;
    m_editor->saveTo(path("m.csm"));
    QVERIFY(!grid->note()->isVisible());
    counts().PontSzam = 29;
    m_editor->saveTo(path("m.csm"));
    QCOMPARE(grid->note()->text(), QStringLiteral("A mentésből 1 sor és 1 oszlop kimaradt: a pontszám 29."));
    typeIntoCell(1, 1, QStringLiteral("5"));
    QVERIFY(!wholeGrid->isVisible());
}

// The buttons pass the dialog's path to the flows and hand their errors to
// the error dialog, once, with a full stop; the window stays usable.
void TestMatrixEditor::buttonsReportErrors()
{
    show();
    typeCount(QStringLiteral("3"));
    QTest::keyClick(field(), Qt::Key_Return);
    typeIntoCell(2, 3, QStringLiteral("abc"));
    TestSupport::answerFileDialog(path("m.csm"));
    // The focus is already in the grid after the typing, so the button's handler does not confirm
    // the count and the bad cell is still there for the save to find.
    QTest::mouseClick(saveButton(), Qt::LeftButton);
    QCOMPARE(TestSupport::errors().size(), 1);
    QCOMPARE(TestSupport::lastError(), QStringLiteral("Invalid input Cell[Col=2 Row=3]."));
    // In the model's order this is row 3 and column 2, the cell that the message names.
    QCOMPARE(view()->currentIndex(), m_editor->model().index(2, 1));
    QVERIFY(!QFile::exists(path("m.csm")));

    // The failed save has left this cell current, so the helper goes by way of a neighbour before
    // it opens the cell.
    typeIntoCell(2, 3, QStringLiteral("-5"));
    QTest::mouseClick(saveButton(), Qt::LeftButton);
    // The errors add up over the test: an unchanged size means that this save reported nothing.
    QCOMPARE(TestSupport::errors().size(), 1);
    QCOMPARE(grafok::test::readAll(path("m.csm")), QByteArray("3\r\n 0 0 0\r\n 0 0 0\r\n 0 -5 0\r\n"));

    QVERIFY(grafok::test::writeAll(path("bad.csm"), "2\r\n 1 2\r\n 3 what\r\n"));
    TestSupport::answerFileDialog(path("bad.csm"));
    QTest::mouseClick(loadButton(), Qt::LeftButton);
    QCOMPARE(TestSupport::errors().size(), 2);
    QCOMPARE(TestSupport::lastError(), QStringLiteral("Invalid input."));
    // The valid part of the file stays in the grid after the error, in the new size of 2 x 2.
    QCOMPARE(cells(), (QStringList{"1|2", "3|0"}));
    QVERIFY(!TestSupport::terminated());

    TestSupport::answerFileDialog(path("m.csm"));
    QTest::mouseClick(loadButton(), Qt::LeftButton);
    QCOMPARE(TestSupport::errors().size(), 2);
    QCOMPARE(cells(), (QStringList{"0|0|0", "0|0|0", "0|-5|0"}));
}

void TestMatrixEditor::cancelledDialogsChangeNothing()
{
    setCells({"1|2|3|4|5", "x||||", "|||y|", "||||", "||||9"});
    const QStringList before = cells();
    // The window is not shown, so the count field has no focus and the handlers have nothing to
    // confirm. With the focus there, the cells would become zeros even though the dialogs are
    // cancelled.
    m_editor->btFajlbolClick();
    m_editor->btFajlbaClick();
    QCOMPARE(TestSupport::fileDialogsShown(), 2);
    QCOMPARE(cells(), before);
    QCOMPARE(counts().PontSzam, 5);
    QCOMPARE(field()->text(), QStringLiteral("5"));
    QVERIFY(m_editor->saveDialog()->fileName().isEmpty());
    QVERIFY(TestSupport::errors().isEmpty());
    QVERIFY(grafok::test::entries(m_dir->path()).isEmpty());
}

void TestMatrixEditor::buttonConfirmsCountFirst_data()
{
    // The first word of "how" selects the button and the last one the way it is pressed. The
    // "saved" bytes are compared in the rows that save; those that load leave them empty.
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("count");
    QTest::addColumn<QByteArray>("saved");

    // The count is left untyped here. The new grid is empty and a save would refuse it, so the
    // file of zeros proves that the confirmation ran first.
    QTest::newRow("mouse on >F right after show") << "save by mouse" << "5" << zeroMatrix(5);
    QTest::newRow(">F clicked from code") << "save by code" << "3" << zeroMatrix(3);
    QTest::newRow("F> clicked from code") << "load by code" << "3" << QByteArray();
    // An invalid count does not hold back the button: the dialog is still shown once, with the
    // field marked and the grid unchanged.
    QTest::newRow("F> clicked from code, invalid count") << "load by code" << "1" << QByteArray();
}

// The count field still has the focus when the button's handler runs: the
// handler confirms it before its dialog.
void TestMatrixEditor::buttonConfirmsCountFirst()
{
    QFETCH(QString, how);
    QFETCH(QString, count);
    QFETCH(QByteArray, saved);

    show();
    if (count != QLatin1String("5"))
        typeCount(count);
    const bool save = how.startsWith(QLatin1String("save"));
    // A load gets a cancelled dialog, so the cells compared at the end come from the confirmation
    // and not from a file.
    TestSupport::answerFileDialog(save ? path("m.csm") : QString());
    QAbstractButton *button = save ? static_cast<QAbstractButton *>(saveButton()) : loadButton();
    if (how.endsWith(QLatin1String("mouse")))
        QTest::mouseClick(button, Qt::LeftButton);
    else
        button->click();

    QVERIFY(TestSupport::errors().isEmpty());
    QCOMPARE(TestSupport::fileDialogsShown(), 1);
    if (save)
        QCOMPARE(grafok::test::readAll(path("m.csm")), saved);
    const int n = count.toInt();
    if (n >= 2) {
        QCOMPARE(counts().PontSzam, n);
        QCOMPARE(cells(), zeroRows(n));
    } else {
        QVERIFY(isRed(field()));
        QCOMPARE(counts().PontSzam, 5);
        QCOMPARE(cells(), QStringList(5, "||||"));
    }
}

void TestMatrixEditor::fileSystemErrors_data()
{
    QTest::addColumn<bool>("save");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("error");

    QTest::newRow("load: missing file") << false << "missing.csm" << "File not found.";
    QTest::newRow("load: missing folder") << false << "nofolder/m.csm" << "Invalid filename.";
    QTest::newRow("save: missing folder") << true << "nofolder/m.csm" << "Invalid filename.";
}

// Real failures from the file system, through the buttons: the error dialog
// shows them and the window is as it was.
void TestMatrixEditor::fileSystemErrors()
{
    QFETCH(bool, save);
    QFETCH(QString, name);
    QFETCH(QString, error);

    show();
    // The count is already 5, but this takes the focus off the field. Otherwise the button's
    // handler would confirm it and reset the cells set next.
    setCount(QStringLiteral("5"));
    setCells({"1|2|3|4|5", "0|0|0|0|0", "0|0|0|0|0", "0|0|0|0|0", "0|0|0|0|9"});
    const QStringList before = cells();
    TestSupport::answerFileDialog(path(name));
    if (save)
        saveButton()->click();
    else
        loadButton()->click();
    QCOMPARE(TestSupport::errors().size(), 1);
    QCOMPARE(TestSupport::lastError(), error);
    QCOMPARE(cells(), before);
    QCOMPARE(counts().PontSzam, 5);
    // A failed save must not create the missing folder either.
    QVERIFY(grafok::test::entries(m_dir->path()).isEmpty());
}

namespace {

bool isFileDialog(QWidget *widget)
{
    return qobject_cast<QFileDialog *>(widget) != nullptr;
}

// Finds the name field by the object name it has in the file dialog that Qt draws itself. A native
// platform dialog has no such child.
QLineEdit *nameEdit(QWidget *dialog)
{
    return dialog->findChild<QLineEdit *>("fileNameEdit");
}

// Types a name into the dialog's name field and presses Return.
void typeName(QWidget *dialog, const QString &text)
{
    // As for a user, the name field keeps the focus while typing.  On the
    // offscreen platform the completion list would take it, so the field
    // types without one; and activating the dialog may take a few rounds of
    // the event loop.
    QLineEdit *edit = nameEdit(dialog);
    edit->setCompleter(nullptr);
    dialog->activateWindow();
    // The lambda asks for the focus again at each round and not just once, since a request made
    // before the dialog is active does not yet give the field the focus.
    const bool focused = QTest::qWaitFor([edit] {
        edit->setFocus();
        return edit->hasFocus();
    });
    // Without the focus nothing is typed. The dialog then stays open until the timer in
    // whenFileDialog() rejects it, and the test fails on its comparisons.
    if (!focused)
        return;
    edit->selectAll();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
}

// What a test saw of a real file dialog.
struct SeenDialog
{
    QString title;
    QString initialName;
    QStringList filters;
    QString directory;
    bool openAfterTyping = false;
    QString refusal;

    // Has to be called before anything is typed, or the initial name is lost. The cast holds
    // because whenFileDialog() passes on only widgets that isFileDialog() has accepted.
    void record(QWidget *dialog)
    {
        auto *fileDialog = static_cast<QFileDialog *>(dialog);
        title = dialog->windowTitle();
        initialName = nameEdit(dialog)->text();
        filters = fileDialog->nameFilters();
        directory = fileDialog->directory().absolutePath();
    }
};

// Runs `act` on the next file dialog shown; a dialog that did not close
// is rejected after a while, so no test waits on it for ever.
void whenFileDialog(const std::function<void(QWidget *)> &act)
{
    // The function is captured by value: it runs later, when the caller's temporary behind the
    // reference no longer exists.
    TestSupport::whenModal(isFileDialog, [act](QWidget *dialog) {
        if (!dialog)
            return;
        // Started before the action, which may itself run the event loop for some time. With the
        // dialog as its context, the timer is dropped if the dialog is destroyed first.
        QTimer::singleShot(3000, dialog, [dialog] {
            if (dialog->isVisible())
                static_cast<QDialog *>(dialog)->reject();
        });
        act(dialog);
    });
}

} // namespace

void TestMatrixEditor::useRealFileDialogs()
{
    TestSupport::useRealFileDialogs(true);
    show();
    // Takes the focus off the count field, so the handlers called later do not confirm it and the
    // cells set next reach the file.
    setCount(QStringLiteral("2"));
    setCells({"1|2", "3|4"});
    // The name has no dot and the content is no matrix. The save test needs a file of exactly such
    // a name, and its new content shows that it was overwritten.
    QVERIFY(grafok::test::writeAll(path("plain"), "not a matrix"));
}

// The choice of dialog is kept in the test support and not in the editor, so it would otherwise
// carry over to the tests that follow.
void TestMatrixEditor::cleanupRealFileDialogs()
{
    TestSupport::useRealFileDialogs(false);
}

// The real save dialog, typed into: a wildcard filters instead of naming a
// file, a name without a dot gets ".csm" unless a file of exactly that name
// exists, and the next use starts from the last name.
void TestMatrixEditor::realSaveDialog()
{
    useRealFileDialogs();
    // A failed comparison returns from the test at once, so the restoring has to hang on the
    // scope. The guard needs its name: an unnamed one would act immediately.
    const auto restore = qScopeGuard([this] { cleanupRealFileDialogs(); });
    SeenDialog seen;

    whenFileDialog([&](QWidget *dialog) {
        seen.record(dialog);
        typeName(dialog, m_dir->path() + "/*.csm");
        // Read between the two names: the wildcard must have left the dialog open, or the second
        // name would have nowhere to go.
        seen.openAfterTyping = dialog->isVisible();
        typeName(dialog, m_dir->path() + "/matrix");
    });
    m_editor->btFajlbaClick();
    QCOMPARE(seen.title, QStringLiteral("Fájlba mentés"));
    QCOMPARE(seen.initialName, QStringLiteral("*.csm"));
    QCOMPARE(seen.filters, QStringList{"Csúcsmátrix (*.csm)"});
    QVERIFY(seen.openAfterTyping);
    QCOMPARE(grafok::test::readAll(path("matrix.csm")), QByteArray("2\r\n 1 2\r\n 3 4\r\n"));
    QCOMPARE(grafok::test::entries(m_dir->path()), (QStringList{"matrix.csm", "plain"}));

    whenFileDialog([&](QWidget *dialog) {
        seen.record(dialog);
        typeName(dialog, m_dir->path() + "/plain");
    });
    m_editor->btFajlbaClick();
    QCOMPARE(seen.initialName, QStringLiteral("matrix.csm"));
    // Both sides are made absolute in the same way, so that a different spelling of the folder
    // does not matter.
    QCOMPARE(seen.directory, QDir(m_dir->path()).absolutePath());
    QCOMPARE(seen.filters, QStringList{"Csúcsmátrix (*.csm)"});
    // A file called "plain" exists, so the name gets no suffix and that file is replaced; the
    // folder still holds the same two entries.
    QCOMPARE(grafok::test::readAll(path("plain")), QByteArray("2\r\n 1 2\r\n 3 4\r\n"));
    QCOMPARE(grafok::test::entries(m_dir->path()), (QStringList{"matrix.csm", "plain"}));
    QVERIFY(TestSupport::errors().isEmpty());
}

// The real open dialog: a missing file is refused with the dialog's own
// message, then "matrix" finds matrix.csm.
void TestMatrixEditor::realOpenDialog()
{
    useRealFileDialogs();
    const auto restore = qScopeGuard([this] { cleanupRealFileDialogs(); });
    QVERIFY(grafok::test::writeAll(path("matrix.csm"), "2\r\n 1 2\r\n 3 4\r\n"));
    // Zeros in place of the values in the file, so that the last comparison can succeed only
    // through the load.
    setCells({"0|0", "0|0"});
    SeenDialog seen;

    whenFileDialog([&](QWidget *dialog) {
        seen.record(dialog);
        // Registered before the missing name is typed, because Return there opens a message box
        // that has to be closed before typeName() can go on.
        TestSupport::whenModal([](QWidget *w) { return qobject_cast<QMessageBox *>(w) != nullptr; },
                               [&seen](QWidget *box) {
                                   if (!box)
                                       return;
                                   seen.refusal = static_cast<QMessageBox *>(box)->text();
                                   QTest::keyClick(box, Qt::Key_Return);
                               });
        typeName(dialog, m_dir->path() + "/missing");
        seen.openAfterTyping = dialog->isVisible();
        typeName(dialog, m_dir->path() + "/matrix");
    });
    m_editor->btFajlbolClick();
    QCOMPARE(seen.title, QStringLiteral("Létező fájl megnyitása"));
    // The message names the file with its suffix although "missing" was typed, so the suffix is
    // added before the file is looked for.
    QVERIFY2(seen.refusal.contains("missing.csm"), qPrintable(seen.refusal));
    QVERIFY(seen.openAfterTyping);
    QCOMPARE(cells(), (QStringList{"1|2", "3|4"}));
    QVERIFY(TestSupport::errors().isEmpty());
}

// Escape cancels: nothing changes, no file appears, and the next use
// starts with an empty name.
void TestMatrixEditor::realDialogCancelled()
{
    useRealFileDialogs();
    const auto restore = qScopeGuard([this] { cleanupRealFileDialogs(); });
    SeenDialog seen;

    whenFileDialog([&](QWidget *dialog) {
        // The name is put in but not accepted, so the test can show that a cancelled dialog does
        // not pass it on to the next use.
        nameEdit(dialog)->setText(m_dir->path() + "/other");
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    m_editor->btFajlbaClick();
    QCOMPARE(cells(), (QStringList{"1|2", "3|4"}));
    QCOMPARE(grafok::test::entries(m_dir->path()), QStringList{"plain"});
    QVERIFY(m_editor->saveDialog()->fileName().isEmpty());

    // A mark that no dialog would give here. If the second dialog did not appear, it would remain
    // and the comparison with an empty name would fail.
    seen.initialName = QStringLiteral("?");
    whenFileDialog([&](QWidget *dialog) {
        seen.record(dialog);
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    m_editor->btFajlbaClick();
    QCOMPARE(seen.initialName, QString());
    QVERIFY(TestSupport::errors().isEmpty());
}

// The main function made here creates the QApplication that the widgets need. The included moc
// output belongs to the test class, which is declared in this source file and not in a header.
QTEST_MAIN(TestMatrixEditor)
#include "tst_matrixeditor.moc"
