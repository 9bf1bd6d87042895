// The adjacency-list editor "Csúcslista": its two count fields, the grid
// they rebuild together, and ".csl" files.  Count fields are driven by real
// key and focus events on a shown, active window.

#include "CountField.h"
#include "CsucsListaAblak.h"
#include "CsucsMatrixAblak.h"
#include "SharedCounts.h"
#include "TestSupport.h"

#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>

using namespace TestSupport;

namespace {

// The grid a rebuild gives: `points` rows of `slotCount` cells, every one "0".
void verifyRebuilt(EditorWindow &window, int points, int slotCount)
{
    const GridShape shape = shapeOf(window);
    QCOMPARE(shape.rowHeaders, numbers(points));
    QCOMPARE(shape.colHeaders, numbers(slotCount));
    QCOMPARE(shape.cells, QStringList(qMax(points, 0) * qMax(slotCount, 0), QStringLiteral("0")));
}

// Gives `widget` the focus by a mouse click, as the user would.
void clickInto(QWidget *widget)
{
    QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(widget->width() / 2, widget->height() / 2));
}

} // namespace

class TestListEditor : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void countFieldRules_data();
    void countFieldRules();
    void tooLargeCountNamesTheLargest_data();
    void tooLargeCountNamesTheLargest();
    void confirmationTouchesOnlyItsOwnColour_data();
    void confirmationTouchesOnlyItsOwnColour();
    void movingTheFocusConfirms();
    void focusTakenBackConfirmsNothingElse();
    void tabOrderEndsWithTheSlotCount();

    void saveWritesCountsAndPointLines();
    void saveWithoutDataColumns_data();
    void saveWithoutDataColumns();
    void saveChecksEveryCellFirst_data();
    void saveChecksEveryCellFirst();
    void sharedPointCountDecidesTheSave_data();
    void sharedPointCountDecidesTheSave();

    void load_data();
    void load();
    void loadRunsOnlyTheSlotCountRule();
    void loadFailingAtTheFirstLineChangesNothing_data();
    void loadFailingAtTheFirstLineChangesNothing();

private:
    QLineEdit *pointField() const { return control<QLineEdit>(m_window.get(), "edPontSzam"); }
    QLineEdit *slotField() const { return control<QLineEdit>(m_window.get(), "edMaxElSzam"); }
    QString path(const QString &name) const { return m_dir->filePath(name); }
    // Sets both counts by the fields, as the user would.
    void enterCounts(int points, int slotCount);

    std::unique_ptr<TfmCsucsLista> m_window;
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestListEditor::init()
{
    resetCounts();
    clearErrors();
    answerFileDialog(QString());
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_window = std::make_unique<TfmCsucsLista>(counts());
    answerFor(*m_window);
    QVERIFY(showActive(m_window.get()));
    QCOMPARE(QApplication::focusWidget(), pointField());
}

void TestListEditor::cleanup()
{
    m_window.reset();
    m_dir.reset();
}

void TestListEditor::enterCounts(int points, int slotCount)
{
    enter(pointField(), QString::number(points));
    clickInto(slotField());
    enter(slotField(), QString::number(slotCount));
    clickInto(pointField());
    QCOMPARE(counts().PontSzam, points);
    QCOMPARE(counts().MaxElSzam, slotCount);
}

// Each field confirmed by Enter.  A valid count rebuilds the grid from both
// counts; an invalid one marks only its own field, which keeps the focus,
// and leaves both counts and the designed grid (empty cells) alone.
void TestListEditor::countFieldRules_data()
{
    QTest::addColumn<bool>("inSlotField");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("points"); // before
    QTest::addColumn<int>("slotCount"); // before
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("value");

    QTest::newRow("points 2") << false << "2" << 5 << 5 << true << 2;
    QTest::newRow("points 7 beside 5 slots") << false << "7" << 5 << 5 << true << 7;
    QTest::newRow("points $A") << false << "$A" << 5 << 5 << true << 10;
    QTest::newRow("points leading blank") << false << " 3" << 5 << 5 << true << 3;
    QTest::newRow("points 3 beside no slots") << false << "3" << 5 << 0 << true << 3;
    QTest::newRow("points 1") << false << "1" << 5 << 5 << false << 0;
    QTest::newRow("points 0") << false << "0" << 5 << 5 << false << 0;
    QTest::newRow("points -4") << false << "-4" << 5 << 5 << false << 0;
    QTest::newRow("points abc") << false << "abc" << 5 << 5 << false << 0;
    QTest::newRow("points empty") << false << "" << 5 << 5 << false << 0;
    QTest::newRow("points trailing blank") << false << "3 " << 5 << 5 << false << 0;

    QTest::newRow("slots 8 beside 3 points") << true << "8" << 3 << 5 << true << 8;
    QTest::newRow("slots 0") << true << "0" << 5 << 5 << true << 0;
    QTest::newRow("slots -3") << true << "-3" << 5 << 5 << true << -3;
    QTest::newRow("slots %1010") << true << "%1010" << 5 << 5 << true << 10;
    QTest::newRow("slots 1") << true << "1" << 2 << 5 << true << 1;
    QTest::newRow("slots sign alone") << true << "-" << 5 << 5 << false << 0;
    QTest::newRow("slots abc") << true << "abc" << 5 << 5 << false << 0;
    QTest::newRow("slots empty") << true << "" << 5 << 5 << false << 0;
    QTest::newRow("slots beyond int32") << true << "2147483648" << 5 << 5 << false << 0;
}

void TestListEditor::countFieldRules()
{
    QFETCH(bool, inSlotField);
    QFETCH(QString, text);
    QFETCH(int, points);
    QFETCH(int, slotCount);
    QFETCH(bool, valid);
    QFETCH(int, value);

    if (points != 5 || slotCount != 5)
        enterCounts(points, slotCount);
    QLineEdit *field = inSlotField ? slotField() : pointField();
    QLineEdit *other = inSlotField ? pointField() : slotField();
    if (inSlotField)
        clickInto(field); // confirms the point field's unchanged count first
    const GridShape before = shapeOf(*m_window);

    enter(field, text);
    QCoreApplication::processEvents();

    QCOMPARE(QApplication::focusWidget(), field);
    QCOMPARE(field->text(), text);
    QVERIFY(!isRed(other));
    if (!valid) {
        QVERIFY(isRed(field));
        QCOMPARE(counts().PontSzam, points);
        QCOMPARE(counts().MaxElSzam, slotCount);
        const GridShape after = shapeOf(*m_window);
        QCOMPARE(after.rowHeaders, before.rowHeaders);
        QCOMPARE(after.colHeaders, before.colHeaders);
        QCOMPARE(after.cells, before.cells);
        return;
    }
    QVERIFY(!isRed(field));
    const int wantPoints = inSlotField ? counts().PontSzam : value;
    const int wantSlots = inSlotField ? value : slotCount;
    QCOMPARE(counts().PontSzam, wantPoints);
    QCOMPARE(counts().MaxElSzam, wantSlots);
    verifyRebuilt(*m_window, wantPoints, wantSlots);
}

// Points x slotCount may not exceed 10^8 cells: the count that would is refused
// like any invalid one, and the field's hint names the largest it takes.
void TestListEditor::tooLargeCountNamesTheLargest_data()
{
    QTest::addColumn<bool>("inSlotField");
    QTest::addColumn<int>("other");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("largest");

    QTest::newRow("points beside 5 slots") << false << 5 << "20000001" << "20000000";
    QTest::newRow("points beside 1000 slots") << false << 1000 << "100001" << "100000";
    QTest::newRow("slots beside 5 points") << true << 5 << "20000001" << "20000000";
    QTest::newRow("slots at the int32 limit") << true << 5 << "2147483647" << "20000000";
}

void TestListEditor::tooLargeCountNamesTheLargest()
{
    QFETCH(bool, inSlotField);
    QFETCH(int, other);
    QFETCH(QString, text);
    QFETCH(QString, largest);

    QLineEdit *field = inSlotField ? slotField() : pointField();
    if (inSlotField) {
        clickInto(field);
        counts().PontSzam = other;
    } else {
        counts().MaxElSzam = other;
    }
    const QString hint = field->toolTip();

    enter(field, text);
    QCoreApplication::processEvents();
    QVERIFY(isRed(field));
    QCOMPARE(QApplication::focusWidget(), field);
    QVERIFY2(field->toolTip().startsWith(hint) && field->toolTip().contains(largest),
             qPrintable(field->toolTip()));
    QVERIFY(!field->toolTip().contains(QString::number(largest.toInt() + 1)));
    QCOMPARE(m_window->model().rowCount(), 5);

    // A count that fits clears the mark and the extra words of the hint.
    enter(field, QStringLiteral("3"));
    QVERIFY(!isRed(field));
    QCOMPARE(field->toolTip(), hint);
}

// A red field stays red through the other field's accepted confirmation.
void TestListEditor::confirmationTouchesOnlyItsOwnColour_data()
{
    QTest::addColumn<bool>("redSlotField");

    QTest::newRow("red point count, slotCount accepted") << false;
    QTest::newRow("red slot count, points accepted") << true;
}

void TestListEditor::confirmationTouchesOnlyItsOwnColour()
{
    QFETCH(bool, redSlotField);

    QLineEdit *red = redSlotField ? slotField() : pointField();
    QLineEdit *other = redSlotField ? pointField() : slotField();
    if (redSlotField)
        clickInto(red);
    enter(red, QStringLiteral("x"));
    QCoreApplication::processEvents();
    QVERIFY(isRed(red));

    // The red field holds the focus; Enter goes straight to the other one.
    type(other, QStringLiteral("4"));
    QTest::keyClick(other, Qt::Key_Return);
    QCOMPARE(redSlotField ? counts().PontSzam : counts().MaxElSzam, 4);
    QVERIFY(!isRed(other));
    QVERIFY(isRed(red));
    verifyRebuilt(*m_window, counts().PontSzam, counts().MaxElSzam);
}

// Focus leaving a count field confirms it, whatever takes the focus: the
// other count field or the grid.  The first click into the grid after the
// window is shown fills the designed empty cells with "0".
void TestListEditor::movingTheFocusConfirms()
{
    QCOMPARE(shapeOf(*m_window).cells, QStringList(25, QString()));
    clickIntoGrid(*m_window);
    verifyRebuilt(*m_window, 5, 5);

    clickInto(pointField());
    type(pointField(), QStringLiteral("3"));
    clickInto(slotField());
    QCOMPARE(QApplication::focusWidget(), slotField());
    QCOMPARE(counts().PontSzam, 3);
    QCOMPARE(counts().MaxElSzam, 5);
    verifyRebuilt(*m_window, 3, 5);

    type(slotField(), QStringLiteral("2"));
    clickInto(pointField());
    QCOMPARE(counts().MaxElSzam, 2);
    verifyRebuilt(*m_window, 3, 2);

    // Typed slotCount are reset by the next confirmation, even of an unchanged
    // count.
    clickIntoGrid(*m_window);
    setCell(*m_window, 1, 1, QStringLiteral("9"));
    setCell(*m_window, 2, 3, QStringLiteral("x"));
    clickInto(slotField());
    clickIntoGrid(*m_window);
    QCOMPARE(counts().PontSzam, 3);
    QCOMPARE(counts().MaxElSzam, 2);
    verifyRebuilt(*m_window, 3, 2);
}

// An invalid point count takes the focus back from the slot field the user
// moved on to.  That focus-out is the program's, not the user's: the count
// typed into the slot field meanwhile stays unconfirmed, the grid as it was.
void TestListEditor::focusTakenBackConfirmsNothingElse()
{
    enterCounts(3, 2);
    // A text standing unconfirmed in the slot field.
    slotField()->setText(QStringLiteral("7"));
    type(pointField(), QStringLiteral("1"));
    // The click confirms the point field, which turns red and takes the
    // focus back from the slot field once the event loop runs.
    clickInto(slotField());
    QTRY_COMPARE(QApplication::focusWidget(), pointField());
    QVERIFY(isRed(pointField()));
    QCOMPARE(counts().MaxElSzam, 2);
    verifyRebuilt(*m_window, 3, 2);
}

// Tab leaves the grid even from a cell being edited, and the slot-count
// field comes after the close button.
void TestListEditor::tabOrderEndsWithTheSlotCount()
{
    QWidget *grid = m_window->gridView();
    QList<QWidget *> order{pointField(), grid};
    for (const char *name : {"btFajlbol", "btFajlba", "bbVissza", "edMaxElSzam"})
        order << control(m_window.get(), name);
    // A cell editor opened by the grid stands for the grid.
    const auto focused = [grid] {
        QWidget *focus = QApplication::focusWidget();
        while (focus && focus != grid && grid->isAncestorOf(focus))
            focus = focus->parentWidget();
        return focus;
    };

    QList<QWidget *> forward{focused()};
    for (int i = 0; i < order.size(); ++i) {
        QWidget *from = QApplication::focusWidget();
        const QModelIndex cell = m_window->gridView()->currentIndex();
        if (from == grid) {
            // Typing opens the current cell; Tab goes from its editor, and
            // what was typed stays in the cell.
            QTest::keyClicks(from, QStringLiteral("9"));
            from = QApplication::focusWidget();
            QVERIFY2(from != grid && grid->isAncestorOf(from), "typing opened no cell editor");
        }
        QTest::keyClick(from, Qt::Key_Tab);
        if (grid->isAncestorOf(from))
            QCOMPARE(cell.data().toString(), QStringLiteral("9"));
        forward << focused();
    }
    QCOMPARE(forward, order + QList<QWidget *>{pointField()});

    QList<QWidget *> backward{focused()};
    for (int i = 0; i < order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
        backward << focused();
    }
    std::reverse(order.begin(), order.end());
    QCOMPARE(backward, QList<QWidget *>{pointField()} + order);
}

// ".csl": "P M" on the first line, then one line per point holding a blank
// and the text of each slot.  Cell texts that are integers are written as
// they stand.
void TestListEditor::saveWritesCountsAndPointLines()
{
    enter(pointField(), QStringLiteral("3"));
    clickInto(slotField());
    enter(slotField(), QStringLiteral("2"));
    clickIntoGrid(*m_window);
    const QString rebuilt = path(QStringLiteral("rebuilt.csl"));
    saveAs(*m_window, rebuilt);
    QCOMPARE(grafok::test::readAll(rebuilt), QByteArray("3 2\r\n 0 0\r\n 0 0\r\n 0 0\r\n"));

    setCell(*m_window, 1, 1, QStringLiteral("-12"));
    setCell(*m_window, 2, 1, QStringLiteral("007"));
    setCell(*m_window, 1, 2, QStringLiteral("$7"));
    setCell(*m_window, 2, 3, QStringLiteral("+7"));
    const QString typed = path(QStringLiteral("typed.csl"));
    saveAs(*m_window, typed);
    QCOMPARE(errors(), QStringList());
    QCOMPARE(grafok::test::readAll(typed), QByteArray("3 2\r\n -12 007\r\n $7 0\r\n 0 +7\r\n"));

    // Loaded back, every value shows in its plain decimal form.
    openFile(*m_window, typed);
    QCOMPARE(errors(), QStringList());
    QCOMPARE(shapeOf(*m_window).cells, (QStringList{"-12", "7", "7", "0", "0", "7"}));
}

// A slot count of 0 or less: the count line and an empty line per point;
// the grid keeps its labelled point rows without data columns, and a later
// count of 0 or more rebuilds it normally.
void TestListEditor::saveWithoutDataColumns_data()
{
    QTest::addColumn<QString>("slotCount");

    QTest::newRow("0") << "0";
    QTest::newRow("negative") << "-3";
}

void TestListEditor::saveWithoutDataColumns()
{
    QFETCH(QString, slotCount);

    clickInto(slotField());
    enter(slotField(), slotCount);
    QCOMPARE(counts().MaxElSzam, slotCount.toInt());
    QVERIFY(!isRed(slotField()));
    const GridShape shape = shapeOf(*m_window);
    QCOMPARE(shape.rowHeaders, numbers(5));
    QCOMPARE(shape.colHeaders, QStringList());
    QCOMPARE(m_window->model().columnCount(), 0);

    const QString file = path(QStringLiteral("empty.csl"));
    saveAs(*m_window, file);
    QCOMPARE(errors(), QStringList());
    QCOMPARE(grafok::test::readAll(file), "5 " + slotCount.toLatin1() + "\r\n\r\n\r\n\r\n\r\n\r\n");

    openFile(*m_window, file);
    QCOMPARE(errors(), QStringList());
    QCOMPARE(counts().MaxElSzam, slotCount.toInt());
    QCOMPARE(slotField()->text(), slotCount);
    QCOMPARE(shapeOf(*m_window).rowHeaders, numbers(5));
    QCOMPARE(m_window->model().columnCount(), 0);

    enter(slotField(), QStringLiteral("2"));
    verifyRebuilt(*m_window, 5, 2);
}

// The save checks every cell it will write, in writing order, before it
// creates anything: the first cell that is not one integer is named, made
// the current cell, and the former file stays as it was.
void TestListEditor::saveChecksEveryCellFirst_data()
{
    QTest::addColumn<QString>("text");

    QTest::newRow("empty") << "";
    QTest::newRow("letters") << "abc";
    QTest::newRow("two numbers") << "1 2";
    QTest::newRow("out of range") << "2147483648";
    QTest::newRow("256 digits") << QString(256, QLatin1Char('1'));
}

void TestListEditor::saveChecksEveryCellFirst()
{
    QFETCH(QString, text);

    clickIntoGrid(*m_window);
    // (4, 1) comes before (2, 2) when point lines are written in order.
    setCell(*m_window, 2, 2, QStringLiteral("y"));
    setCell(*m_window, 4, 1, text);
    const QString file = path(QStringLiteral("kept.csl"));
    QVERIFY(grafok::test::writeAll(file, "former"));

    saveAs(*m_window, file);
    QCOMPARE(errors().size(), 1);
    QCOMPARE(lastError(), QStringLiteral("Invalid input Cell[Col=4 Row=1]."));
    QCOMPARE(grafok::test::readAll(file), QByteArray("former"));
    QCOMPARE(m_window->gridView()->currentIndex(), m_window->model().index(0, 3));

    const QString fresh = path(QStringLiteral("fresh.csl"));
    clearErrors();
    saveAs(*m_window, fresh);
    QCOMPARE(lastError(), QStringLiteral("Invalid input Cell[Col=4 Row=1]."));
    QVERIFY(!QFile::exists(fresh));
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList{"kept.csl"});
}

// PontSzam is shared with the adjacency-matrix editor: its confirmation
// leaves this grid alone, and this window's next save writes that many
// point lines, stopping at the first point the grid does not have.
void TestListEditor::sharedPointCountDecidesTheSave_data()
{
    QTest::addColumn<QString>("matrixCount");
    QTest::addColumn<QByteArray>("written"); // empty: refused
    QTest::addColumn<QString>("error");

    QTest::newRow("larger") << "7" << QByteArray() << "Index Out of range Cell[Col=1 Row=6].";
    QTest::newRow("one larger") << "6" << QByteArray() << "Index Out of range Cell[Col=1 Row=6].";
    QTest::newRow("smaller") << "3" << QByteArray("3 2\r\n 11 12\r\n 21 22\r\n 31 32\r\n") << QString();
}

void TestListEditor::sharedPointCountDecidesTheSave()
{
    QFETCH(QString, matrixCount);
    QFETCH(QByteArray, written);
    QFETCH(QString, error);

    clickInto(slotField());
    enter(slotField(), QStringLiteral("2"));
    clickIntoGrid(*m_window);
    for (int i = 1; i <= 5; ++i)
        for (int j = 1; j <= 2; ++j)
            setCell(*m_window, j, i, QString::number(i * 10 + j));

    TfmCsucsMatrix matrix(counts());
    QVERIFY(showActive(&matrix));
    enter(control<QLineEdit>(&matrix, "edPontSzam"), matrixCount);
    QCOMPARE(counts().PontSzam, matrixCount.toInt());
    QCOMPARE(m_window->model().rowCount(), 5);
    QCOMPARE(pointField()->text(), QStringLiteral("5"));

    const QString file = path(QStringLiteral("shared.csl"));
    saveAs(*m_window, file);
    if (written.isEmpty()) {
        QCOMPARE(errors().size(), 1);
        QCOMPARE(lastError(), error);
        QVERIFY(!QFile::exists(file));
    } else {
        QCOMPARE(errors(), QStringList());
        QCOMPARE(grafok::test::readAll(file), written);
    }
    QCOMPARE(m_window->model().rowCount(), 5);
    QCOMPARE(m_window->model().index(4, 1).data().toString(), QStringLiteral("52"));
}

// A load reads both counts, shows them in the fields, and rebuilds the grid
// by the slot count's rule alone: a point count below 2 is taken as it is.
void TestListEditor::load_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("points");
    QTest::addColumn<int>("slotCount");
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QByteArray>("saved"); // what a save writes right after

    QTest::newRow("3 points of 2 slots")
        << QByteArray("3 2\r\n 1 2\r\n 3 4\r\n 5 6\r\n") << 3 << 2 << QStringList{"1", "2", "3", "4", "5", "6"}
        << QString() << QByteArray("3 2\r\n 1 2\r\n 3 4\r\n 5 6\r\n");
    QTest::newRow("one point") << QByteArray("1 3\r\n 4 5 6\r\n") << 1 << 3 << QStringList{"4", "5", "6"}
                               << QString() << QByteArray("1 3\r\n 4 5 6\r\n");
    QTest::newRow("no points") << QByteArray("0 4\r\n 1 2 3 4\r\n") << 0 << 4 << QStringList() << QString()
                               << QByteArray("0 4\r\n");
    QTest::newRow("empty file") << QByteArray() << 0 << 0 << QStringList() << QString() << QByteArray("0 0\r\n");
    QTest::newRow("third count ignored")
        << QByteArray("2 2 9\r\n 1 2\r\n 3 4\r\n") << 2 << 2 << QStringList{"1", "2", "3", "4"} << QString()
        << QByteArray("2 2\r\n 1 2\r\n 3 4\r\n");
    QTest::newRow("extra values ignored")
        << QByteArray("2 2\r\n 1 2 99\r\n 3 4\r\n") << 2 << 2 << QStringList{"1", "2", "3", "4"} << QString()
        << QByteArray("2 2\r\n 1 2\r\n 3 4\r\n");
    QTest::newRow("point spread over lines")
        << QByteArray("2 2\r\n 1\r\n 2 98\r\n 3 4\r\n") << 2 << 2 << QStringList{"1", "2", "3", "4"}
        << QString() << QByteArray("2 2\r\n 1 2\r\n 3 4\r\n");
    QTest::newRow("missing values read as 0")
        << QByteArray("2 3\r\n 1 2 3\r\n 4") << 2 << 3 << QStringList{"1", "2", "3", "4", "0", "0"} << QString()
        << QByteArray("2 3\r\n 1 2 3\r\n 4 0 0\r\n");
    QTest::newRow("prefixed values")
        << QByteArray("2 2\n 007 +7\n $7 -0\n") << 2 << 2 << QStringList{"7", "7", "7", "0"} << QString()
        << QByteArray("2 2\r\n 7 7\r\n 7 0\r\n");
    QTest::newRow("negative slot count")
        << QByteArray("3 -2\r\n\r\n 7\r\n") << 3 << -2 << QStringList() << QString()
        << QByteArray("3 -2\r\n\r\n\r\n\r\n");
    QTest::newRow("negative point count")
        << QByteArray("-1 3\r\n 7 8 9\r\n") << -1 << 3 << QStringList() << QString() << QByteArray("-1 3\r\n");
    QTest::newRow("letters mid-file")
        << QByteArray("2 3\r\n 1 2 3\r\n 4 x 6\r\n") << 2 << 3 << QStringList{"1", "2", "3", "4", "0", "0"}
        << "Invalid input." << QByteArray("2 3\r\n 1 2 3\r\n 4 0 0\r\n");
    QTest::newRow("out of range mid-file")
        << QByteArray("2 2\r\n 1 2147483648\r\n 3 4\r\n") << 2 << 2 << QStringList{"1", "0", "0", "0"}
        << "Invalid input." << QByteArray("2 2\r\n 1 0\r\n 0 0\r\n");
}

void TestListEditor::load()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, points);
    QFETCH(int, slotCount);
    QFETCH(QStringList, cells);
    QFETCH(QString, error);
    QFETCH(QByteArray, saved);

    // The focus leaves the count field first: confirming it later would
    // reset what the load brought.
    clickIntoGrid(*m_window);
    const QString file = path(QStringLiteral("in.csl"));
    QVERIFY(grafok::test::writeAll(file, bytes));
    openFile(*m_window, file);

    QCOMPARE(errors().size(), error.isEmpty() ? 0 : 1);
    QCOMPARE(lastError(), error);
    QCOMPARE(counts().PontSzam, points);
    QCOMPARE(counts().MaxElSzam, slotCount);
    QCOMPARE(pointField()->text(), QString::number(points));
    QCOMPARE(slotField()->text(), QString::number(slotCount));
    QVERIFY(!isRed(pointField()));
    QVERIFY(!isRed(slotField()));
    const GridShape shape = shapeOf(*m_window);
    QCOMPARE(shape.rowHeaders, numbers(points));
    QCOMPARE(shape.colHeaders, numbers(slotCount));
    QCOMPARE(shape.cells, cells);

    // The counts name the grid the load left, so a save writes just that.
    const QString out = path(QStringLiteral("out.csl"));
    saveAs(*m_window, out);
    QCOMPARE(errors().size(), error.isEmpty() ? 0 : 1);
    QCOMPARE(grafok::test::readAll(out), saved);
}

// After a load the slot-count field is cleared of its mark, while the
// point-count field keeps whatever colour it had.
void TestListEditor::loadRunsOnlyTheSlotCountRule()
{
    enter(pointField(), QStringLiteral("1"));
    type(slotField(), QStringLiteral("?"));
    QTest::keyClick(slotField(), Qt::Key_Return);
    QCoreApplication::processEvents();
    QVERIFY(isRed(pointField()));
    QVERIFY(isRed(slotField()));

    const QString file = path(QStringLiteral("in.csl"));
    QVERIFY(grafok::test::writeAll(file, "4 1\r\n 1\r\n 2\r\n 3\r\n 4\r\n"));
    openFile(*m_window, file);
    QCOMPARE(errors(), QStringList());
    QCOMPARE(pointField()->text(), QStringLiteral("4"));
    QVERIFY(isRed(pointField()));
    QVERIFY(!isRed(slotField()));
    QCOMPARE(shapeOf(*m_window).cells, (QStringList{"1", "2", "3", "4"}));

    // A load of point count 1 does not mark a clean field either.
    clickIntoGrid(*m_window);
    enter(pointField(), QStringLiteral("2"));
    QVERIFY(!isRed(pointField()));
    QVERIFY(grafok::test::writeAll(file, "1 1\r\n 5\r\n"));
    openFile(*m_window, file);
    QCOMPARE(pointField()->text(), QStringLiteral("1"));
    QVERIFY(!isRed(pointField()));
}

// A first line that cannot be read, or names a grid beyond 10^8 cells,
// fails before anything changes: counts, both fields and the grid.
void TestListEditor::loadFailingAtTheFirstLineChangesNothing_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("error");

    QTest::newRow("letters for the point count") << QByteArray("x 3\r\n 1 2 3\r\n") << "Invalid input.";
    QTest::newRow("letters for the slot count") << QByteArray("2 x\r\n 1 2\r\n") << "Invalid input.";
    QTest::newRow("slot count out of range") << QByteArray("2 2147483648\r\n") << "Invalid input.";
    QTest::newRow("beyond 10^8 cells")
        << QByteArray("20000 5001\r\n") << "A rács túl nagy: 5001 × 20 000 cella (legfeljebb 100 000 000).";
    QTest::newRow("huge point count")
        << QByteArray("2147483647 1\r\n") << "A rács túl nagy: 1 × 2 147 483 647 cella (legfeljebb 100 000 000).";
    QTest::newRow("huge slot count beside no points")
        << QByteArray("0 2147483647\r\n") << "A rács túl nagy: 2 147 483 647 × 0 cella (legfeljebb 100 000 000).";
}

void TestListEditor::loadFailingAtTheFirstLineChangesNothing()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, error);

    enterCounts(3, 4);
    clickIntoGrid(*m_window);
    setCell(*m_window, 4, 3, QStringLiteral("typed"));
    // A red point-count field with the focus keeps its text and colour too.
    clickInto(pointField());
    enter(pointField(), QStringLiteral("x"));
    QCoreApplication::processEvents();
    QVERIFY(isRed(pointField()));
    const GridShape before = shapeOf(*m_window);

    const QString file = path(QStringLiteral("bad.csl"));
    QVERIFY(grafok::test::writeAll(file, bytes));
    openFile(*m_window, file);

    QCOMPARE(errors().size(), 1);
    QCOMPARE(lastError(), error);
    QCOMPARE(counts().PontSzam, 3);
    QCOMPARE(counts().MaxElSzam, 4);
    QCOMPARE(pointField()->text(), QStringLiteral("x"));
    QCOMPARE(slotField()->text(), QStringLiteral("4"));
    QVERIFY(isRed(pointField()));
    QVERIFY(!isRed(slotField()));
    const GridShape after = shapeOf(*m_window);
    QCOMPARE(after.rowHeaders, before.rowHeaders);
    QCOMPARE(after.colHeaders, before.colHeaders);
    QCOMPARE(after.cells, before.cells);
    QCOMPARE(m_window->model().index(2, 3).data().toString(), QStringLiteral("typed"));

    // The next save still writes the grid it shows.
    const QString out = path(QStringLiteral("out.csl"));
    saveAs(*m_window, out);
    QCOMPARE(errors().size(), 2);
    QCOMPARE(lastError(), QStringLiteral("Invalid input Cell[Col=4 Row=3]."));
}

QTEST_MAIN(TestListEditor)
#include "tst_listeditor.moc"
