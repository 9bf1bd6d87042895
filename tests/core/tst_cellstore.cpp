// The grid's cell store: the two ways a grid is reset, texts kept exactly
// as given, plain integers kept compactly, and the bound on a grid's size.

#include "CellStore.h"

#include <QtTest>

#include <climits>
#include <vector>

using namespace grafok;

namespace {

std::string_view view(const QByteArray &bytes)
{
    return std::string_view(bytes.constData(), std::size_t(bytes.size()));
}

} // namespace

class TestCellStore : public QObject
{
    Q_OBJECT

private slots:
    void resets();
    void negativeCounts();
    void setText_data();
    void setText();
    void overwritingCells();
    void copiesAreIndependent();
    void widening_data();
    void widening();
    void cellsAreAddressedByColumnAndRow();
    void largeGrids();
    void cellsNeverSetReadZero();
    void prefaultedGrids();
    void gridFits_data();
    void gridFits();
    void tooLargeMessage();
};

void TestCellStore::resets()
{
    CellStore cells;
    cells.resetEmpty(3, 2);
    QCOMPARE(cells.cols(), 3);
    QCOMPARE(cells.rows(), 2);
    for (int row = 1; row <= 2; ++row) {
        for (int col = 1; col <= 3; ++col) {
            std::int32_t value = 99;
            QVERIFY(!cells.intValue(col, row, value));
            QCOMPARE(cells.text(col, row), std::string());
        }
    }

    cells.setText(1, 1, "abc");
    cells.setText(2, 2, "5");
    cells.resetZero(4, 3);
    QCOMPARE(cells.cols(), 4);
    QCOMPARE(cells.rows(), 3);
    for (int row = 1; row <= 3; ++row) {
        for (int col = 1; col <= 4; ++col) {
            std::int32_t value = 99;
            QVERIFY(cells.intValue(col, row, value));
            QCOMPARE(value, 0);
            QCOMPARE(cells.text(col, row), std::string("0"));
        }
    }

    // A reset forgets the texts of the grid before it.
    cells.setText(1, 1, "abc");
    cells.resetEmpty(4, 3);
    QCOMPARE(cells.text(1, 1), std::string());
}

void TestCellStore::negativeCounts()
{
    CellStore cells;
    cells.resetZero(-3, 5);
    QCOMPARE(cells.cols(), 0);
    QCOMPARE(cells.rows(), 5);
    QVERIFY(!cells.contains(1, 1));

    cells.resetEmpty(3, -1);
    QCOMPARE(cells.cols(), 3);
    QCOMPARE(cells.rows(), 0);
    QVERIFY(!cells.contains(1, 1));

    cells.resetZero(2, 2);
    QVERIFY(cells.contains(1, 1));
    QVERIFY(cells.contains(2, 2));
    QVERIFY(!cells.contains(0, 1));
    QVERIFY(!cells.contains(1, 0));
    QVERIFY(!cells.contains(3, 1));
    QVERIFY(!cells.contains(1, 3));
    QVERIFY(!cells.contains(std::int64_t(1) << 32 | 1, 1));
}

void TestCellStore::setText_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("isInt");

    QTest::newRow("zero") << QByteArray("0") << true;
    QTest::newRow("plain") << QByteArray("42") << true;
    QTest::newRow("negative") << QByteArray("-42") << true;
    QTest::newRow("min") << QByteArray("-2147483648") << true;
    QTest::newRow("max") << QByteArray("2147483647") << true;
    QTest::newRow("leading zeros") << QByteArray("007") << false;
    QTest::newRow("plus") << QByteArray("+7") << false;
    QTest::newRow("hex") << QByteArray("$7") << false;
    QTest::newRow("minus zero") << QByteArray("-0") << false;
    QTest::newRow("leading blank") << QByteArray(" 7") << false;
    QTest::newRow("trailing blank") << QByteArray("7 ") << false;
    QTest::newRow("too large") << QByteArray("2147483648") << false;
    QTest::newRow("letters") << QByteArray("abc") << false;
    QTest::newRow("two words") << QByteArray("1 2") << false;
    QTest::newRow("empty") << QByteArray() << false;
    QTest::newRow("long") << QByteArray(300, 'x') << false;
    QTest::newRow("bytes") << QByteArray("\xc3\xa9\x01\x1a", 4) << false;
}

// Every text comes back exactly as it was set; only the plain decimal form
// of an int32 is held as an int.
void TestCellStore::setText()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, isInt);

    CellStore cells;
    cells.resetZero(2, 2);
    cells.setText(2, 1, view(text));
    QCOMPARE(QByteArray::fromStdString(cells.text(2, 1)), text);
    std::int32_t value = 0;
    QCOMPARE(cells.intValue(2, 1, value), isInt);
    if (isInt)
        QCOMPARE(QByteArray::number(value), text);
    else
        QCOMPARE(QByteArray(cells.storedText(2, 1).data(), qsizetype(cells.storedText(2, 1).size())), text);

    // The neighbours are untouched.
    QCOMPARE(cells.text(1, 1), std::string("0"));
    QCOMPARE(cells.text(1, 2), std::string("0"));
    QCOMPARE(cells.text(2, 2), std::string("0"));
}

void TestCellStore::overwritingCells()
{
    CellStore cells;
    cells.resetEmpty(2, 1);
    std::int32_t value = 0;

    cells.setText(1, 1, "abc");
    cells.setInt(1, 1, 5);
    QVERIFY(cells.intValue(1, 1, value));
    QCOMPARE(cells.text(1, 1), std::string("5"));
    QVERIFY(cells.storedText(1, 1).empty());

    cells.setText(1, 1, "x y");
    QVERIFY(!cells.intValue(1, 1, value));
    QCOMPARE(cells.text(1, 1), std::string("x y"));

    cells.setText(1, 1, "");
    QVERIFY(!cells.intValue(1, 1, value));
    QCOMPARE(cells.text(1, 1), std::string());

    cells.setText(1, 1, "-8");
    QVERIFY(cells.intValue(1, 1, value));
    QCOMPARE(value, -8);

    cells.setText(1, 1, "+8");
    QCOMPARE(cells.text(1, 1), std::string("+8"));
    QCOMPARE(cells.text(2, 1), std::string());
}

// A copy shares the cells until one side changes one: each then keeps
// its own, whichever side changed, through every way of changing a cell.
void TestCellStore::copiesAreIndependent()
{
    CellStore cells;
    cells.resetZero(3, 2);
    cells.setText(2, 1, "a b");
    cells.setInt(3, 2, 7);

    CellStore copy = cells;
    cells.setInt(1, 1, 5);
    cells.setText(2, 1, "12");
    const std::int32_t eight = 8;
    cells.setRun(3, 2, &eight, 1);
    QCOMPARE(copy.text(1, 1), std::string("0"));
    QCOMPARE(copy.text(2, 1), std::string("a b"));
    QCOMPARE(copy.text(3, 2), std::string("7"));

    CellStore second = copy;
    second.setText(3, 2, "x");
    second.resetZero(1, 1);
    QCOMPARE(copy.text(3, 2), std::string("7"));
    QCOMPARE(copy.cols(), 3);
    QCOMPARE(cells.text(1, 1), std::string("5"));
    QCOMPARE(cells.text(2, 1), std::string("12"));
    QCOMPARE(cells.text(3, 2), std::string("8"));
    QVERIFY(!copy.allInts());
}

void TestCellStore::widening_data()
{
    QTest::addColumn<QList<int>>("values");
    QTest::addColumn<int>("width");

    QTest::newRow("0 and 1") << QList<int>{0, 1, 1, 0} << 1;
    QTest::newRow("1-byte edges") << QList<int>{-128, 127} << 1;
    QTest::newRow("just past 1 byte") << QList<int>{5, 128} << 2;
    QTest::newRow("below 1 byte") << QList<int>{-129} << 2;
    QTest::newRow("up to 999") << QList<int>{999, 0, 7} << 2;
    QTest::newRow("just past 2 bytes") << QList<int>{32767, -32768, 32768} << 4;
    QTest::newRow("int32 edges") << QList<int>{INT_MIN, INT_MAX, 1} << 4;
    // Runs long enough to be narrowed many values at a time, with a tail.
    const auto longRun = [](QList<int> pattern) {
        QList<int> values;
        for (int k = 0; k < 37; ++k)
            values.append(pattern.at(k % pattern.size()));
        return values;
    };
    QTest::newRow("long run, 1 byte") << longRun({-128, 127, 0, -1, 5}) << 1;
    QTest::newRow("long run, 2 bytes") << longRun({-32768, 32767, -129, 128, -1, 0, 999}) << 2;
    // A run that widens the cells part of the way: the values before the
    // widest stay, inside a group of many values or in the run's tail.
    const auto widenedAt = [](QList<int> values, int place, QList<int> wider) {
        for (int k = 0; k < wider.size(); ++k)
            values[place + k] = wider.at(k);
        return values;
    };
    QList<int> small;
    for (int k = 0; k < 41; ++k)
        small.append(k % 2 ? -k : k);
    QTest::newRow("widened in a group") << widenedAt(small, 20, {300}) << 2;
    QTest::newRow("widened in the tail") << widenedAt(small, 38, {-129}) << 2;
    QTest::newRow("widened twice") << widenedAt(widenedAt(small, 17, {200}), 26, {70000, -1}) << 4;
}

// Cells take the width their widest value needs, set one by one or as a
// run, and keep every value, also those set before the store widened.
void TestCellStore::widening()
{
    QFETCH(QList<int>, values);
    QFETCH(int, width);

    for (const bool asRun : {false, true}) {
        CellStore cells;
        cells.resetZero(int(values.size()) + 1, 2);
        cells.setInt(2, 2, 3);
        std::vector<std::int32_t> run(values.begin(), values.end());
        if (asRun) {
            cells.setRun(1, 1, run.data(), run.size());
        } else {
            for (int k = 0; k < values.size(); ++k)
                cells.setInt(k + 1, 1, values.at(k));
        }
        cells.setText(1, 2, "007");
        // Every cell takes the bytes the widest value needs, no more: as
        // much memory as a store of one value of that width.
        CellStore alike;
        alike.resetZero(int(values.size()) + 1, 2);
        alike.setInt(1, 1, width == 1 ? 1 : width == 2 ? 1000 : 100000);
        alike.setText(1, 2, "007");
        QCOMPARE(cells.memoryBytes(), alike.memoryBytes());
        for (int k = 0; k < values.size(); ++k)
            QCOMPARE(cells.text(k + 1, 1), std::to_string(values.at(k)));
        QCOMPARE(cells.text(1, 2), std::string("007"));
        QCOMPARE(cells.text(2, 2), std::string("3"));
        QCOMPARE(cells.text(int(values.size()) + 1, 1), std::string("0"));
    }
}

// A grid that is neither square nor a multiple of 64 cells, with texts and
// ints mixed: every cell keeps its own content.
void TestCellStore::cellsAreAddressedByColumnAndRow()
{
    const int cols = 13;
    const int rows = 11;
    CellStore cells;
    cells.resetEmpty(cols, rows);
    auto expected = [](int col, int row) {
        const int n = col * 100 + row;
        return n % 3 == 0 ? std::string("t") + std::to_string(n) : std::to_string(n);
    };
    for (int row = 1; row <= rows; ++row)
        for (int col = 1; col <= cols; ++col)
            cells.setText(col, row, expected(col, row));
    for (int row = 1; row <= rows; ++row)
        for (int col = 1; col <= cols; ++col)
            QCOMPARE(cells.text(col, row), expected(col, row));
}

// Grids of millions of cells take their memory another way than small
// ones; resets must still give every cell its empty or "0" start.
void TestCellStore::largeGrids()
{
    CellStore cells;
    std::int32_t value = 0;
    cells.resetEmpty(3000, 1000);
    for (int row = 1; row <= 1000; row += 37) {
        for (int col = 1; col <= 3000; col += 101) {
            QVERIFY(!cells.intValue(col, row, value));
            QCOMPARE(cells.text(col, row), std::string());
            cells.setInt(col, row, col - row);
        }
    }
    QVERIFY(!cells.intValue(3000, 1000, value));
    cells.setText(3000, 1000, "last");
    for (int row = 1; row <= 1000; row += 37)
        for (int col = 1; col <= 3000; col += 101)
            QCOMPARE(cells.text(col, row), std::to_string(col - row));
    QCOMPARE(cells.text(3000, 1000), std::string("last"));
    QCOMPARE(cells.text(2999, 1000), std::string());

    cells.resetZero(1000, 3000);
    for (int row = 1; row <= 3000; row += 29)
        for (int col = 1; col <= 1000; col += 31)
            QCOMPARE(cells.text(col, row), std::string("0"));
    QCOMPARE(cells.text(1000, 3000), std::string("0"));

    cells.resetEmpty(2, 2);
    QCOMPARE(cells.text(2, 2), std::string());
    cells.resetEmpty(4000, 1000);
    QCOMPARE(cells.text(1, 1), std::string());
    QCOMPARE(cells.text(4000, 1000), std::string());
}

// Cells of a "0" grid that nothing set are read as 0 without their memory:
// each way of setting cells keeps the cells it set and those around them,
// also through a widening and in a copy that took cells of its own.
void TestCellStore::cellsNeverSetReadZero()
{
    CellStore cells;
    cells.resetZero(2000, 2000);
    QCOMPARE(cells.text(2000, 2000), std::string("0"));
    cells.setInt(5, 1, 1);
    const std::vector<std::int32_t> run{-3, 4};
    cells.setRun(1999, 1000, run.data(), run.size());
    QCOMPARE(cells.text(5, 1), std::string("1"));
    QCOMPARE(cells.text(6, 1), std::string("0"));
    QCOMPARE(cells.text(1999, 1000), std::string("-3"));
    QCOMPARE(cells.text(2000, 1000), std::string("4"));
    QCOMPARE(cells.text(1, 1001), std::string("0"));
    QCOMPARE(cells.text(2000, 2000), std::string("0"));

    cells.setInt(3, 3, 70000);
    CellStore copy = cells;
    copy.setInt(2000, 2000, 9);
    copy.setText(1, 1500, "a b");
    for (const CellStore *store : {&cells, &copy}) {
        QCOMPARE(store->text(5, 1), std::string("1"));
        QCOMPARE(store->text(3, 3), std::string("70000"));
        QCOMPARE(store->text(2000, 1000), std::string("4"));
        QCOMPARE(store->text(1, 1001), std::string("0"));
        QCOMPARE(store->text(1999, 2000), std::string("0"));
    }
    QCOMPARE(cells.text(2000, 2000), std::string("0"));
    QCOMPARE(copy.text(2000, 2000), std::string("9"));
    QCOMPARE(copy.text(1, 1500), std::string("a b"));
    QCOMPARE(copy.text(2, 1500), std::string("0"));
}

// A load faults a fresh grid's pages in on another thread while it writes
// them, and the store may widen or go meanwhile: the cells written are the
// cells read, and those not yet written still hold 0.
void TestCellStore::prefaultedGrids()
{
    const int cols = 4000;
    const int rows = 2000;
    CellStore cells;
    cells.resetZero(cols, rows);
    cells.prefault();
    std::vector<std::int32_t> run(cols);
    const auto valueAt = [](int col, int row) {
        return row < 600 ? (col + row) % 100 : row < 1200 ? (col * row) % 1000 : col * row * 7;
    };
    for (int row = 1; row <= 1500; ++row) {
        for (int col = 1; col <= cols; ++col)
            run[std::size_t(col - 1)] = valueAt(col, row);
        cells.setRun(1, row, run.data(), run.size());
    }
    for (int row = 1; row <= rows; row += 13) {
        for (int col = 1; col <= cols; col += 17) {
            std::int32_t value = -1;
            QVERIFY(cells.intValue(col, row, value));
            QCOMPARE(value, row <= 1500 ? valueAt(col, row) : 0);
        }
    }

    // Gone while its pages are still being faulted in.
    cells.resetZero(cols, rows);
    cells.prefault();
    cells.resetEmpty(cols, rows);
    QCOMPARE(cells.text(cols, rows), std::string());
}

void TestCellStore::gridFits_data()
{
    QTest::addColumn<qint64>("cols");
    QTest::addColumn<qint64>("rows");
    QTest::addColumn<bool>("fits");

    QTest::newRow("10000 x 10000") << qint64(10000) << qint64(10000) << true;
    QTest::newRow("10001 x 10000") << qint64(10001) << qint64(10000) << false;
    QTest::newRow("10000 x 10001") << qint64(10000) << qint64(10001) << false;
    QTest::newRow("3 x 33333333") << qint64(3) << qint64(33333333) << true;
    QTest::newRow("3 x 33333334") << qint64(3) << qint64(33333334) << false;
    QTest::newRow("1 x 100000000") << qint64(1) << qint64(100000000) << true;
    QTest::newRow("1 x 100000001") << qint64(1) << qint64(100000001) << false;
    QTest::newRow("0 x 0") << qint64(0) << qint64(0) << true;
    QTest::newRow("negative both") << qint64(-5) << qint64(-7) << true;
    QTest::newRow("int32 extremes") << qint64(INT_MIN) << qint64(INT_MIN) << true;
    // A count of zero or less still leaves one line of the other direction.
    QTest::newRow("0 x 2000000000") << qint64(0) << qint64(2000000000) << false;
    QTest::newRow("2000000000 x 0") << qint64(2000000000) << qint64(0) << false;
    QTest::newRow("-1 x 100000000") << qint64(-1) << qint64(100000000) << true;
    QTest::newRow("-1 x 100000001") << qint64(-1) << qint64(100000001) << false;
    QTest::newRow("negative x max") << qint64(-5) << qint64(INT_MAX) << false;
    QTest::newRow("max x max") << qint64(INT_MAX) << qint64(INT_MAX) << false;
    QTest::newRow("max x 1") << qint64(INT_MAX) << qint64(1) << false;
    // The header's total width bounds the columns on their own.
    QTest::newRow("50000000 columns") << qint64(50000000) << qint64(2) << true;
    QTest::newRow("50000001 columns") << qint64(50000001) << qint64(1) << false;
}

void TestCellStore::gridFits()
{
    QFETCH(qint64, cols);
    QFETCH(qint64, rows);
    QFETCH(bool, fits);
    QCOMPARE(grafok::gridFits(cols, rows), fits);
}

void TestCellStore::tooLargeMessage()
{
    QCOMPARE(gridTooLargeMessage(10001, 10000),
             std::string("A rács túl nagy: 10 001 × 10 000 cella (legfeljebb 100 000 000)"));
    QCOMPARE(gridTooLargeMessage(3, 2147483647),
             std::string("A rács túl nagy: 3 × 2 147 483 647 cella (legfeljebb 100 000 000)"));
}

QTEST_APPLESS_MAIN(TestCellStore)
#include "tst_cellstore.moc"
