// Points and edges added and removed as the grid of each kind holds them:
// each change made, taken back and made again on a store, compared with
// the grid expected and with the grid before; the refusals; and the rows
// and columns moved in place, against a plain table of the same cells.

#include "CoreTestSupport.h"
#include "GraphEdit.h"

#include <QtTest>

#include <random>

using namespace grafok;
using Kind = FileFormat::Kind;

Q_DECLARE_METATYPE(grafok::FileFormat::Kind)

namespace {

// The change `op` with its arguments, planned on `cells`.
GraphEdit plan(const CellStore &cells, Kind kind, const QString &op, int a, int b, bool undirected)
{
    // What a and b mean depends on op. For edge+ they are the points from and to; for edge- and
    // length they are the column and the row of a cell; for point- a is the point, and for row+ a
    // is the row below which the new one goes. An op ignores the arguments it has no use for.
    if (op == "point+")
        return planNewPoint(cells, kind);
    if (op == "edge+")
        return planNewEdge(cells, kind, a, b, undirected);
    if (op == "edge-")
        return planEdgeRemoval(cells, kind, a, b, undirected);
    if (op == "point-")
        return planPointRemoval(cells, kind, a);
    if (op == "row+")
        return planEdgeRow(cells, a);
    // Reached by any op not named above, so a misspelt op plans a length change to 9.
    return planLength(cells, kind, a, b, 9, undirected); // "length"
}

QVector<int> countsOf(const GraphEdit &edit)
{
    // The counts are those of the file's count line after the change: the points for a matrix, the
    // points and then the slots for a list, the rows for an edge list.
    return QVector<int>(edit.counts.begin(), edit.counts.end());
}

// A store of `cols` x `rows` random ints as wide as `width` bytes, with only
// its first `setRows` rows written (the others the 0 of fresh pages).
CellStore randomStore(int cols, int rows, int setRows, int width, std::mt19937 &random)
{
    CellStore cells;
    // Empty at first, as an editor's first grid: its flags cover whole words.
    cells.resetEmpty(cols, rows);
    // The rows below setRows get their 0 written cell by cell, because after resetEmpty a cell is
    // empty and not 0.
    for (int row = setRows + 1; row <= rows; ++row) {
        for (int col = 1; col <= cols; ++col)
            cells.setInt(col, row, 0);
    }
    // The ranges fit signed integers of 1, 2 and 4 bytes: 100 is below 127, 30000 below 32767 and
    // 2000000000 below 2147483647. With setRows 0 no random value is written and the width has no
    // effect.
    const int top = width == 1 ? 100 : width == 2 ? 30000 : 2000000000;
    std::uniform_int_distribution<int> value(-top, top);
    for (int row = 1; row <= setRows; ++row) {
        for (int col = 1; col <= cols; ++col)
            cells.setInt(col, row, value(random));
    }
    return cells;
}

using Table = std::vector<std::vector<std::string>>;

Table tableOf(const CellStore &cells)
{
    Table table(std::size_t(cells.rows()));
    for (int row = 1; row <= cells.rows(); ++row) {
        for (int col = 1; col <= cells.cols(); ++col)
            table[std::size_t(row - 1)].push_back(cells.text(col, row));
    }
    return table;
}

} // namespace

// Most tests follow one path: a plan function reads the store and returns a GraphEdit, which holds
// either a refusal or a change; the change is then applied to the store and a ColumnSpan together,
// and taken back. reshapeInPlace goes below that and calls the store's own row and column moves.
class TestGraphEdit : public QObject
{
    Q_OBJECT

private slots:
    void changes_data();
    void changes();
    void refusals_data();
    void refusals();
    void newEdgeCell_data();
    void newEdgeCell();
    void listWithoutSlotsGetsOne();
    void reshapeInPlace_data();
    void reshapeInPlace();
    void keepsNoCopyOfTheGrid();
    void cellsMoveWithTheirLines_data();
    void cellsMoveWithTheirLines();
};

void TestGraphEdit::changes_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QString>("op");
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<bool>("undirected");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<QVector<int>>("counts");

    const QStringList matrix{"0|+5|7", "1|0|2", "3|4|0"};
    QTest::newRow("matrix new point") << Kind::Matrix << QStringList{"0|2", "3|0"} << "point+" << 0 << 0 << false
                                      << QStringList{"0|2|0", "3|0|0", "0|0|0"} << QVector<int>{3};
    QTest::newRow("matrix new edge") << Kind::Matrix << QStringList{"0|0", "0|0"} << "edge+" << 1 << 2 << false
                                     << QStringList{"0|1", "0|0"} << QVector<int>{2};
    // An undirected edge is written in both directions, but the opposite of a loop is the same
    // cell. It is written once and not refused as a second edge.
    QTest::newRow("matrix loop") << Kind::Matrix << QStringList{"0|0", "0|0"} << "edge+" << 2 << 2 << true
                                 << QStringList{"0|0", "0|1"} << QVector<int>{2};
    QTest::newRow("matrix undirected edge") << Kind::Matrix << QStringList{"0|0", "0|0"} << "edge+" << 2 << 1 << true
                                            << QStringList{"0|1", "1|0"} << QVector<int>{2};
    QTest::newRow("matrix edge removed with twin") << Kind::Matrix << QStringList{"0|4", "4|0"} << "edge-" << 1 << 2
                                                   << true << QStringList{"0|0", "0|0"} << QVector<int>{2};
    QTest::newRow("matrix edge removed, twin stays") << Kind::Matrix << QStringList{"0|4", "4|0"} << "edge-" << 1 << 2
                                                     << false << QStringList{"0|4", "0|0"} << QVector<int>{2};
    QTest::newRow("matrix middle point removed") << Kind::Matrix << matrix << "point-" << 2 << 0 << false
                                                 << QStringList{"0|7", "3|0"} << QVector<int>{2};
    QTest::newRow("matrix last point removed, text kept") << Kind::Matrix << matrix << "point-" << 3 << 0 << false
                                                          << QStringList{"0|+5", "1|0"} << QVector<int>{2};
    QTest::newRow("matrix first point removed") << Kind::Matrix << matrix << "point-" << 1 << 0 << false
                                                << QStringList{"0|2", "4|0"} << QVector<int>{2};
    QTest::newRow("matrix length with twin") << Kind::Matrix << QStringList{"0|4", "4|0"} << "length" << 2 << 1 << true
                                             << QStringList{"0|9", "9|0"} << QVector<int>{2};

    QTest::newRow("list new point") << Kind::List << QStringList{"2|0", "1|0"} << "point+" << 0 << 0 << false
                                    << QStringList{"2|0", "1|0", "0|0"} << QVector<int>{3, 2};
    QTest::newRow("list edge in a free slot") << Kind::List << QStringList{"2|0", "3|1", "0|0"} << "edge+" << 1 << 3
                                              << false << QStringList{"2|3", "3|1", "0|0"} << QVector<int>{3, 2};
    // Row 2 is full, so the whole grid gains a column: the rows that needed no room get a 0, and
    // the slot count goes from 2 to 3.
    QTest::newRow("list full row grows a slot column")
        << Kind::List << QStringList{"2|0", "3|1", "0|0"} << "edge+" << 2 << 2 << false
        << QStringList{"2|0|0", "3|1|2", "0|0|0"} << QVector<int>{3, 3};
    QTest::newRow("list undirected twin in its row") << Kind::List << QStringList{"2|0", "1|0", "0|0"} << "edge+" << 1
                                                     << 3 << true << QStringList{"2|3", "1|0", "1|0"}
                                                     << QVector<int>{3, 2};
    // Row 1 has a free slot for 2, but the twin 2 → 1 finds row 2 full, and the column is added
    // for it. Row 2 ends up with 1 twice, since a list may repeat a target.
    QTest::newRow("list undirected twin in a full row")
        << Kind::List << QStringList{"0|0", "3|1", "0|0"} << "edge+" << 1 << 2 << true
        << QStringList{"2|0|0", "3|1|1", "0|0|0"} << QVector<int>{3, 3};
    // Free slots belong at the end of the row here: 2|3|2 without its first slot becomes 3|2|0.
    // The other edge to 2 stays, and so does the slot count of 3, although the last column is now
    // all 0.
    QTest::newRow("list edge removed, later slots move left")
        << Kind::List << QStringList{"2|3|2", "1|0|0", "0|0|0"} << "edge-" << 1 << 1 << false
        << QStringList{"3|2|0", "1|0|0", "0|0|0"} << QVector<int>{3, 3};
    // Column 1 of row 2 holds 3, the edge 2 → 3. Its twin is the 2 in row 3; the 2 in row 1 is the
    // edge 1 → 2 and stays.
    QTest::newRow("list edge removed with twin") << Kind::List << QStringList{"3|2", "3|1", "2|0"} << "edge-" << 1 << 2
                                                 << true << QStringList{"3|2", "1|0", "0|0"} << QVector<int>{3, 2};
    // Row 2 goes, each 2 is dropped with the later slots moving left, and 3 becomes 2. So +3|2|1
    // turns into 2|1|0: the renumbered cell loses its sign, while the 1 stays as it is.
    QTest::newRow("list point removed, later renumbered")
        << Kind::List << QStringList{"2|+3|0", "3|1|0", "+3|2|1"} << "point-" << 2 << 0 << false
        << QStringList{"2|0|0", "2|1|0"} << QVector<int>{2, 3};

    // An edge list has no points apart from those its rows name, so a new edge may bring in up to
    // two points after the largest so far: 3 here, 1 and 2 in the empty list below. A 5 after two
    // points is among the refusals.
    QTest::newRow("edges new edge to the next point") << Kind::Edges << QStringList{"1|2|5"} << "edge+" << 2 << 3
                                                      << false << QStringList{"1|2|5", "2|3|1"} << QVector<int>{2};
    QTest::newRow("edges first edge, between two new points") << Kind::Edges << QStringList{} << "edge+" << 1 << 2
                                                              << false << QStringList{"1|2|1"} << QVector<int>{1};
    QTest::newRow("edges undirected edge") << Kind::Edges << QStringList{"1|2|5"} << "edge+" << 1 << 2 << true
                                           << QStringList{"1|2|5", "1|2|1", "2|1|1"} << QVector<int>{3};
    QTest::newRow("edges undirected loop") << Kind::Edges << QStringList{"1|2|5"} << "edge+" << 2 << 2 << true
                                           << QStringList{"1|2|5", "2|2|1"} << QVector<int>{2};
    QTest::newRow("edges edge removed with twin")
        << Kind::Edges << QStringList{"1|2|5", "3|1|2", "2|1|5"} << "edge-" << 1 << 1 << true
        << QStringList{"3|1|2"} << QVector<int>{1};
    // Rows 1|2|5 and 2|2|3 name point 2 and go. In the others 3 becomes 2 and 4 becomes 3, so
    // 3|+4|1 turns into 2|3|1. The unused row stays, and the length 2 of 3|1|2 is not mistaken for
    // a point.
    QTest::newRow("edges point removed, later renumbered, lengths stay")
        << Kind::Edges << QStringList{"1|2|5", "3|1|2", "0|0|0", "3|+4|1", "4|1|7", "2|2|3"} << "point-" << 2 << 0
        << false << QStringList{"2|1|2", "0|0|0", "2|3|1", "3|1|7"} << QVector<int>{4};
    QTest::newRow("edges empty row inserted") << Kind::Edges << QStringList{"1|2|5", "2|1|3"} << "row+" << 1 << 0
                                              << false << QStringList{"1|2|5", "0|0|0", "2|1|3"} << QVector<int>{3};
    QTest::newRow("edges length with twin") << Kind::Edges << QStringList{"1|2|5", "2|1|5", "1|3|5"} << "length" << 1
                                            << 1 << true << QStringList{"1|2|9", "2|1|9", "1|3|5"}
                                            << QVector<int>{3};
}

void TestGraphEdit::changes()
{
    QFETCH(Kind, kind);
    QFETCH(QStringList, before);
    QFETCH(QString, op);
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(bool, undirected);
    QFETCH(QStringList, after);
    QFETCH(QVector<int>, counts);

    // No rows: an edge list of no edges, three columns wide.
    CellStore cells = test::storeOf(before);
    if (before.isEmpty())
        cells.resetZero(3, 0);
    // The span starts with the grid's width and is passed to apply and revert beside the store, so
    // that both change their columns together. A span of another width would no longer describe
    // the grid.
    ColumnSpan span;
    span.reset(cells.cols());
    GraphEdit edit = plan(cells, kind, op, a, b, undirected);
    QVERIFY2(edit.possible(), edit.refusal.c_str());
    QCOMPARE(countsOf(edit), counts);
    QCOMPARE(test::dump(cells), before); // planning changes nothing

    edit.change.apply(cells, span);
    QCOMPARE(test::dump(cells), after);
    QCOMPARE(span.cols(), cells.cols());
    // Taking the change back must restore the text of each cell, a +5 included. The second apply
    // shows that the change still holds all it needs after having been taken back.
    edit.change.revert(cells, span);
    QCOMPARE(test::dump(cells), before);
    edit.change.apply(cells, span);
    QCOMPARE(test::dump(cells), after);
}

void TestGraphEdit::refusals_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QString>("op");
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<bool>("undirected");
    QTest::addColumn<QString>("reason");

    QTest::newRow("matrix second edge") << Kind::Matrix << QStringList{"0|3", "0|0"} << "edge+" << 1 << 2 << false
                                        << "egy irányban egy élt tárol";
    // The edge 1 → 2 itself would fit, but the cell of its twin is taken. The whole change is
    // refused, so that no half of it is made.
    QTest::newRow("matrix twin already there") << Kind::Matrix << QStringList{"0|0", "3|0"} << "edge+" << 1 << 2
                                               << true << "2 → 1 él már megvan";
    QTest::newRow("matrix length 0") << Kind::Matrix << QStringList{"0|3", "0|0"} << "length0" << 2 << 1 << false
                                     << "nem lehet 0";
    QTest::newRow("matrix no edge to remove") << Kind::Matrix << QStringList{"0|0", "0|0"} << "edge-" << 2 << 1 << false
                                              << "nincs él";
    QTest::newRow("matrix down to one point") << Kind::Matrix << QStringList{"0|0", "0|0"} << "point-" << 1 << 0
                                              << false << "legalább két pont";
    // Adding a point would leave this cell where it is, yet the bad cell alone is enough to refuse
    // the change. The next row shows the same for an empty cell.
    QTest::newRow("error cell") << Kind::Matrix << QStringList{"0|x", "0|0"} << "point+" << 0 << 0 << false
                                << "Hibás cella (1. sor, 2. oszlop)";
    QTest::newRow("empty cell") << Kind::List << QStringList{"0|", "0|0"} << "edge+" << 1 << 2 << false
                                << "a cella üres";
    QTest::newRow("list point out of range") << Kind::List << QStringList{"0|0", "0|0"} << "edge+" << 1 << 3 << false
                                             << "Nincs 3. pont";
    QTest::newRow("list holds no lengths") << Kind::List << QStringList{"2|0", "0|0"} << "length" << 1 << 1 << false
                                           << "nem tárol élhosszt";
    QTest::newRow("edges point alone") << Kind::Edges << QStringList{"1|2|5"} << "point+" << 0 << 0 << false
                                       << "csak élt tárol";
    QTest::newRow("edges beyond the next two points") << Kind::Edges << QStringList{"1|2|5"} << "edge+" << 1 << 5
                                                      << false << "Nincs 5. pont";
}

void TestGraphEdit::refusals()
{
    QFETCH(Kind, kind);
    QFETCH(QStringList, before);
    QFETCH(QString, op);
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(bool, undirected);
    QFETCH(QString, reason);

    const CellStore cells = test::storeOf(before);
    // The length 0 goes to planLength directly, because plan has its length fixed at 9.
    const GraphEdit edit = op == "length0" ? planLength(cells, kind, a, b, 0, undirected)
                                           : plan(cells, kind, op, a, b, undirected);
    QVERIFY(!edit.possible());
    QVERIFY2(QString::fromStdString(edit.refusal).contains(reason), edit.refusal.c_str());
    // A refused edit carries no change, so there is nothing in it that could alter the grid.
    QVERIFY(edit.change.isEmpty());
}

void TestGraphEdit::newEdgeCell_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("row");

    // Row "from", column "to"; the slot; the new row's "tól" cell.
    QTest::newRow("matrix") << Kind::Matrix << QStringList{"0|0|0", "0|0|0", "0|0|0"} << 3 << 1;
    // Slot 1 is taken, so the target goes into slot 2. In the full row below it goes into column
    // 3, which the grid has only once the change is applied; for the edge list it is likewise the
    // first cell of a row 3 still to be added.
    QTest::newRow("list") << Kind::List << QStringList{"2|0", "0|0", "0|0"} << 2 << 1;
    QTest::newRow("list, full row") << Kind::List << QStringList{"2|2", "0|0", "0|0"} << 3 << 1;
    QTest::newRow("edges") << Kind::Edges << QStringList{"1|2|5", "2|3|5"} << 1 << 3;
}

void TestGraphEdit::newEdgeCell()
{
    QFETCH(Kind, kind);
    QFETCH(QStringList, before);
    QFETCH(int, col);
    QFETCH(int, row);
    // The edge planned is 1 → 3 for every data row. The store is a temporary, gone after this
    // line, and the cell is read from the plan without applying it.
    const GraphEdit edit = planNewEdge(test::storeOf(before), kind, 1, 3, false);
    QVERIFY2(edit.possible(), edit.refusal.c_str());
    QCOMPARE(edit.col, col);
    QCOMPARE(edit.row, row);
}

// A slot count of 0 leaves rows without cells: the first edge brings the
// first slot column.
void TestGraphEdit::listWithoutSlotsGetsOne()
{
    CellStore cells;
    cells.resetZero(0, 3);
    ColumnSpan span;
    span.reset(0);
    // Both directions fit into one new column because they lie in different rows: 1 in row 3 and 3
    // in row 1. Row 2 gets a 0.
    GraphEdit edit = planNewEdge(cells, Kind::List, 3, 1, true);
    QVERIFY2(edit.possible(), edit.refusal.c_str());
    QCOMPARE(countsOf(edit), (QVector<int>{3, 1}));
    edit.change.apply(cells, span);
    QCOMPARE(test::dump(cells), (QStringList{"3", "0", "1"}));
    QCOMPARE(span.cols(), 1);
    edit.change.revert(cells, span);
    QCOMPARE(cells.cols(), 0);
    QCOMPARE(cells.rows(), 3);
}

void TestGraphEdit::reshapeInPlace_data()
{
    // The mapped row has 2100 x 2100 = 4 410 000 cells, which passes 4 MB (4 194 304 bytes) even
    // at one byte a cell.
    QTest::addColumn<int>("cols");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("setRows");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("textLast"); // the one text written after the insertions

    QTest::newRow("small, every row set") << 7 << 6 << 6 << 1 << false;
    QTest::newRow("small, every row set, text last") << 7 << 6 << 6 << 1 << true;
    QTest::newRow("small, two bytes, top rows set") << 9 << 8 << 3 << 2 << false;
    QTest::newRow("four bytes, nothing set") << 5 << 5 << 0 << 4 << true;
    // Beyond 4 MB the cells lie in pages of their own, grown by the system.
    QTest::newRow("mapped, half set") << 2100 << 2100 << 1000 << 1 << false;
}

// Every way a grid changes its shape, each against a table of the cells.
void TestGraphEdit::reshapeInPlace()
{
    QFETCH(int, cols);
    QFETCH(int, rows);
    QFETCH(int, setRows);
    QFETCH(int, width);
    QFETCH(bool, textLast);
    std::mt19937 random(cols * 31 + rows);
    CellStore cells = randomStore(cols, rows, setRows, width, random);
    // With textLast the store holds only numbers through the insertions and gets its first text
    // afterwards. Without it the text has to follow the moves: +3 goes from column 2, row 2 to row
    // 3 when a row is put first, and ends in column 1, row 2 once column 1 and row 2 are taken
    // out.
    if (!textLast)
        cells.setText(2, 2, "+3"); // a text moves with its cell
    Table table = tableOf(cells);

    cells.insertColumn(3);
    for (auto &row : table)
        row.insert(row.begin() + 2, "0");
    QVERIFY(tableOf(cells) == table);

    // The numbers are those the new rows have in the finished grid. For 6 rows they are 1, 4 and
    // 9: the table gets a row at the front, then one at index 3, which already counts the first,
    // and one at the end.
    cells.insertRows({1, 4, rows + 3});
    const std::vector<std::string> zeros(table.front().size(), "0");
    table.insert(table.begin(), zeros);
    table.insert(table.begin() + 3, zeros);
    table.push_back(zeros);
    if (textLast) {
        cells.setText(1, 1, "x");
        table.front().front() = "x";
    }
    QVERIFY(tableOf(cells) == table);

    cells.removeColumn(1);
    for (auto &row : table)
        row.erase(row.begin());
    // Here the numbers are those the rows have before any is removed. The table erases from the
    // back, so that indices 4 and 1 still mean rows 5 and 2.
    cells.removeRows({2, 5, int(table.size())});
    table.erase(table.end() - 1);
    table.erase(table.begin() + 4);
    table.erase(table.begin() + 1);
    QVERIFY(tableOf(cells) == table);

    // Cells written after the moves are read back, past the set rows too.
    cells.setInt(cells.cols(), cells.rows(), 42);
    table.back().back() = "42";
    QVERIFY(tableOf(cells) == table);
}

// A point added to and taken out of a big matrix keeps only the removed
// row and column for its way back.
void TestGraphEdit::keepsNoCopyOfTheGrid()
{
    const int n = 1500;
    CellStore cells;
    cells.resetZero(n, n);
    // Row i holds one edge to the next point, and the last goes back to the first: i = 1500 gives
    // column 1. Every row and column thus has exactly one cell that is not 0.
    for (int i = 1; i <= n; ++i)
        cells.setInt(i % n + 1, i, 1);
    ColumnSpan span;
    span.reset(n);
    GraphEdit added = planNewPoint(cells, Kind::Matrix);
    added.change.apply(cells, span);
    QCOMPARE(cells.rows(), n + 1);
    QVERIFY(added.change.keptBytes() < 1024);
    GraphEdit removed = planPointRemoval(cells, Kind::Matrix, 7);
    removed.change.apply(cells, span);
    QCOMPARE(cells.rows(), n);
    // 1500 x 64 is 96 000 bytes, while the grid has 2 250 000 cells: room for a row and a column,
    // but not for a copy even at one byte a cell.
    QVERIFY(removed.change.keptBytes() < std::size_t(n) * 64);
    // The later change is taken back first: the removal was planned on the grid with the extra
    // point, and its row and column must be back before that point can be taken out.
    removed.change.revert(cells, span);
    added.change.revert(cells, span);
    for (int i = 1; i <= n; ++i) {
        std::int32_t value = 0;
        QVERIFY(cells.intValue(i % n + 1, i, value) && value == 1);
    }
}

void TestGraphEdit::cellsMoveWithTheirLines_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QString>("op");
    QTest::addColumn<int>("a");
    QTest::addColumn<QPoint>("cell");  // (col, row) before
    QTest::addColumn<QPoint>("moved"); // after; (0, 0): gone

    const QStringList matrix{"0|5|7|1", "1|0|2|0", "3|4|0|0", "0|0|1|0"};
    QTest::newRow("matrix: past the removed row and column") << Kind::Matrix << matrix << "point-" << 2 << QPoint(3, 4)
                                                             << QPoint(2, 3);
    QTest::newRow("matrix: before them") << Kind::Matrix << matrix << "point-" << 3 << QPoint(2, 1) << QPoint(2, 1);
    QTest::newRow("matrix: in the removed column") << Kind::Matrix << matrix << "point-" << 2 << QPoint(2, 4)
                                                   << QPoint(0, 0);
    QTest::newRow("matrix: in the removed row") << Kind::Matrix << matrix << "point-" << 2 << QPoint(4, 2)
                                                << QPoint(0, 0);
    QTest::newRow("matrix: a new point") << Kind::Matrix << matrix << "point+" << 0 << QPoint(4, 4) << QPoint(4, 4);
    // The cell holds 2, the point being removed, but its place is followed by its lines alone: row
    // 3 becomes row 2 and the column stays, whatever the removal does to the slots.
    QTest::newRow("list: a later row") << Kind::List << QStringList{"2|3", "3|0", "1|2"} << "point-" << 2
                                       << QPoint(2, 3) << QPoint(2, 2);
    QTest::newRow("list: a slot column more") << Kind::List << QStringList{"2|3", "3|1", "1|0"} << "edge+" << 2
                                              << QPoint(2, 3) << QPoint(2, 3);
    QTest::newRow("edges: past the rows naming the point")
        << Kind::Edges << QStringList{"1|2|5", "3|1|2", "2|3|1", "3|1|7"} << "point-" << 2 << QPoint(3, 4)
        << QPoint(3, 2);
    QTest::newRow("edges: a row naming it") << Kind::Edges << QStringList{"1|2|5", "3|1|2", "2|3|1"} << "point-" << 2
                                            << QPoint(1, 3) << QPoint(0, 0);
    QTest::newRow("edges: below a new row") << Kind::Edges << QStringList{"1|2|5", "2|1|3"} << "row+" << 1
                                            << QPoint(2, 2) << QPoint(2, 3);
    QTest::newRow("edges: above it") << Kind::Edges << QStringList{"1|2|5", "2|1|3"} << "row+" << 1 << QPoint(2, 1)
                                     << QPoint(2, 1);
}

// Where a cell stands once the change is made, and back where it was when
// it is taken back.
void TestGraphEdit::cellsMoveWithTheirLines()
{
    QFETCH(Kind, kind);
    QFETCH(QStringList, before);
    QFETCH(QString, op);
    QFETCH(int, a);
    QFETCH(QPoint, cell);
    QFETCH(QPoint, moved);
    const CellStore cells = test::storeOf(before);
    // The change is never applied: movedCell answers from the plan. The 3 serves edge+ only, where
    // the data row with a slot column more plans 2 → 3; the other ops used here take no second
    // argument.
    const GraphEdit edit = plan(cells, kind, op, a, 3, false);
    QVERIFY2(edit.possible(), edit.refusal.c_str());
    const auto there = edit.change.movedCell(cell.x(), cell.y(), true);
    QCOMPARE(there ? QPoint(there->first, there->second) : QPoint(0, 0), moved);
    if (!there)
        return;
    const auto back = edit.change.movedCell(there->first, there->second, false);
    QVERIFY(back);
    QCOMPARE(QPoint(back->first, back->second), cell);
}

QTEST_GUILESS_MAIN(TestGraphEdit)
#include "tst_graphedit.moc"
