// Cells kept aside for undo: a patch swapped with its grid takes the grid
// back and forth between two states, whatever the cells hold, and only the
// part of its rectangle inside the grid is kept.

#include "CellPatch.h"
#include "CoreTestSupport.h"

#include <QtTest>

using namespace grafok;

namespace {

// 3 x 2: ints, a text, an empty cell.
CellStore sample()
{
    CellStore cells;
    cells.resetZero(3, 2);
    cells.setText(1, 1, "7");
    cells.setText(2, 1, "abc");
    cells.setText(3, 1, "");
    cells.setText(1, 2, "-2147483648");
    cells.setText(2, 2, "007");
    return cells;
}

} // namespace

class TestCellPatch : public QObject
{
    Q_OBJECT

private slots:
    void exchangeGoesBackAndForth();
    void keepsOnlyCellsInsideTheGrid();
    void intsOfAnyWidth_data();
    void intsOfAnyWidth();
    void sharedGridCountsWhole();
    void sameCells_data();
    void sameCells();
};

void TestCellPatch::exchangeGoesBackAndForth()
{
    CellStore grid = sample();
    const QStringList before = test::dump(grid);
    CellPatch patch(grid, {2, 1, 3, 2});
    QVERIFY(patch.matches(grid));
    grid.setText(2, 1, "x y");
    grid.setInt(3, 1, 5);
    grid.setText(3, 2, "");
    const QStringList after = test::dump(grid);
    QVERIFY(!patch.matches(grid));

    patch.exchange(grid);
    QCOMPARE(test::dump(grid), before);
    patch.exchange(grid);
    QCOMPARE(test::dump(grid), after);
    patch.exchange(grid);
    QCOMPARE(test::dump(grid), before);
}

void TestCellPatch::keepsOnlyCellsInsideTheGrid()
{
    CellStore grid = sample();
    CellPatch patch(grid, {2, 0, 9, 9});
    QVERIFY(patch.rect() == (CellRect{2, 1, 3, 2}));
    QVERIFY(CellPatch(grid, {4, 1, 9, 9}).rect().isEmpty());
}

// Grids of ints only, whose cells a change takes to another width (or
// to texts): the patch takes them back either way, a part of the grid or
// the whole of it.
void TestCellPatch::intsOfAnyWidth_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<QByteArray>("written");
    QTest::addColumn<bool>("whole");
    QTest::newRow("1 byte, widened to 4, part") << 7 << QByteArray("100000") << false;
    QTest::newRow("1 byte, widened to 4, whole") << 7 << QByteArray("100000") << true;
    QTest::newRow("4 bytes, small ints written, part") << -2147483647 << QByteArray("1") << false;
    QTest::newRow("2 bytes, a text written, part") << 300 << QByteArray("007") << false;
    QTest::newRow("2 bytes, a text written, whole") << 300 << QByteArray("007") << true;
}

void TestCellPatch::intsOfAnyWidth()
{
    QFETCH(int, before);
    QFETCH(QByteArray, written);
    QFETCH(bool, whole);
    CellStore grid;
    grid.resetZero(4, 3);
    for (int row = 1; row <= 3; ++row) {
        for (int col = 1; col <= 4; ++col)
            grid.setInt(col, row, before + col * row);
    }
    const QStringList shown = test::dump(grid);
    const CellRect rect = whole ? CellRect{1, 1, 4, 3} : CellRect{2, 2, 4, 3};
    CellPatch patch(grid, rect);
    for (int row = rect.top; row <= rect.bottom; ++row) {
        for (int col = rect.left; col <= rect.right; ++col)
            grid.setText(col, row, written.toStdString());
    }
    const QStringList changed = test::dump(grid);
    QVERIFY(changed != shown);
    QVERIFY(!patch.matches(grid));

    patch.exchange(grid);
    QCOMPARE(test::dump(grid), shown);
    patch.exchange(grid);
    QCOMPARE(test::dump(grid), changed);
}

// A patch of the whole grid shares the grid's cells until the grid
// changes; the history counts it whole all the same, since it keeps the
// cells alone once the grid has taken a copy of its own.
void TestCellPatch::sharedGridCountsWhole()
{
    CellStore grid;
    grid.resetZero(1000, 100);
    grid.setInt(1, 1, 5);
    const std::size_t bytes = grid.memoryBytes();
    QVERIFY(bytes >= 100'000 && bytes < 2 * 100'000);
    CellPatch patch(grid, {1, 1, 1000, 100});
    QCOMPARE(patch.memoryBytes(), bytes);
    QCOMPARE(grid.memoryBytes(), bytes);
    grid.setInt(2, 1, 70000);
    QCOMPARE(patch.memoryBytes(), bytes);
    QVERIFY(grid.memoryBytes() >= 4 * 100'000);
    patch.exchange(grid);
    QCOMPARE(grid.text(1, 1), std::string("5"));
    QCOMPARE(grid.text(2, 1), std::string("0"));
}

void TestCellPatch::sameCells_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("cols");
    QTest::addColumn<bool>("same");
    QTest::newRow("same texts") << QByteArray() << 3 << true;
    QTest::newRow("a text differs") << QByteArray("abd") << 3 << false;
    QTest::newRow("int beside text") << QByteArray("0") << 3 << false;
    QTest::newRow("other size") << QByteArray() << 2 << false;
}

void TestCellPatch::sameCells()
{
    QFETCH(QByteArray, text);
    QFETCH(int, cols);
    QFETCH(bool, same);
    CellStore a = sample();
    CellStore b;
    if (cols == 3) {
        b = sample();
    } else {
        b.resetZero(cols, 2);
    }
    if (!text.isEmpty())
        b.setText(2, 1, std::string_view(text.constData(), std::size_t(text.size())));
    QCOMPARE(grafok::sameCells(a, b), same);

    // Grids of plain ints compare row by row.
    CellStore zeros;
    zeros.resetZero(4, 4);
    CellStore ints;
    ints.resetZero(4, 4);
    ints.setInt(4, 4, 0);
    QVERIFY(grafok::sameCells(zeros, ints));
    ints.setInt(4, 4, 1);
    QVERIFY(!grafok::sameCells(zeros, ints));
}

QTEST_MAIN(TestCellPatch)
#include "tst_cellpatch.moc"
