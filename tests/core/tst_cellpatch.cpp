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
