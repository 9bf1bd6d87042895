// The twins of an undirected graph kept in a directed grid: which edges
// lack one, how entry in a list or an edge list brings them along, and how
// "Szimmetrikussá tétel" completes a grid.

#include "CoreTestSupport.h"
#include "Twins.h"

#include <QTest>

using grafok::CellRect;
using grafok::CellStore;
using Kind = grafok::FileFormat::Kind;

// Columns and QFETCH keep a Kind in a QVariant, which works through its metatype. The macro
// specialises a global template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Kind)

namespace {

// "from>to@col,row" for each edge.
QStringList edgeTexts(const std::vector<grafok::Edge> &edges)
{
    // The texts keep the order of `edges`, so comparing them checks the order too. A 3 in column 2
    // of list row 1 becomes "1>3@2,1".
    QStringList texts;
    for (const grafok::Edge &edge : edges)
        texts << QStringLiteral("%1>%2@%3,%4").arg(edge.from).arg(edge.to).arg(edge.col).arg(edge.row);
    return texts;
}

} // namespace

// Qt Test runs a slot once per row of the slot with the same name and `_data` behind it. Grids are
// given as texts, one string per grid row, made into a CellStore and turned back into texts for
// the comparison, so a failure shows the cells themselves.
class TestTwins : public QObject
{
    Q_OBJECT

private slots:
    void edgesWithoutTwin_data();
    void edgesWithoutTwin();
    void followTwins_data();
    void followTwins();
    void withTwins_data();
    void withTwins();
};

void TestTwins::edgesWithoutTwin_data()
{
    // QFETCH looks a value up by its column's name at run time, so a name changed here must change
    // there as well.
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("lonely");

    // The loops need no twin: the 4 on the diagonal is not expected among the lonely edges. The 7s
    // and the 2s pair across the diagonal.
    QTest::newRow("symmetric matrix, a loop") << Kind::Matrix << QStringList{"4|7|0", "7|0|2", "0|2|0"}
                                              << QStringList{};
    QTest::newRow("matrix, one arc") << Kind::Matrix << QStringList{"0|7|0", "0|0|0", "0|0|0"}
                                     << QStringList{"1>2@2,1"};
    // Two lengths for one pair: neither is the other's twin.
    QTest::newRow("matrix, two lengths") << Kind::Matrix << QStringList{"0|7", "3|0"}
                                         << QStringList{"1>2@2,1", "2>1@1,2"};
    // The slots 1 → 2 and 2 → 1 pair. Row 3 holds only zeros, which are free slots, so 1 → 3 is
    // left, found in column 2 of row 1.
    QTest::newRow("list, pairs and a lonely slot") << Kind::List << QStringList{"2|3", "1|0", "0|0"}
                                                   << QStringList{"1>3@2,1"};
    // Repeated edges pair one by one.
    QTest::newRow("list, a doubled edge with one twin") << Kind::List << QStringList{"2|2", "1|0"}
                                                        << QStringList{"1>2@2,1"};
    // Rows 1 and 3 pair, as both have length 5. Rows 2 and 4 join the same points with lengths 1
    // and 4, so both are lonely. An edge of an edge list is placed at column 1 of its row.
    QTest::newRow("edge list, same length pairs") << Kind::Edges
                                                  << QStringList{"1|2|5", "2|3|1", "2|1|5", "3|2|4", "0|0|0"}
                                                  << QStringList{"2>3@1,2", "3>2@1,4"};
}

void TestTwins::edgesWithoutTwin()
{
    QFETCH(Kind, kind);
    QFETCH(QStringList, rows);
    QFETCH(QStringList, lonely);
    const CellStore cells = grafok::test::storeOf(rows);
    QCOMPARE(edgeTexts(grafok::edgesWithoutTwin(grafok::readGraph(cells, kind))), lonely);
}

void TestTwins::followTwins_data()
{
    // QRect takes left, top, width and height: QRect(1, 1, 3, 2) is columns 1 to 3 of rows 1 and
    // 2. `written` must fill exactly that rectangle, because the test writes by the one and tells
    // the edit's cells by the other.
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QStringList>("rows");   // the grid before the edit
    QTest::addColumn<QRect>("edited");       // (col, row) from 1
    QTest::addColumn<QStringList>("written"); // the edit's texts, row by row, '|' between cells
    QTest::addColumn<QStringList>("after");  // the grid with the twins
    QTest::addColumn<int>("unplaced");

    QTest::newRow("list, typed edge") << Kind::List << QStringList{"0|0", "0|0", "0|0"} << QRect(1, 1, 1, 1)
                                      << QStringList{"3"} << QStringList{"3|0", "0|0", "1|0"} << 0;
    QTest::newRow("list, twin already there") << Kind::List << QStringList{"0|0", "1|0"} << QRect(1, 1, 1, 1)
                                              << QStringList{"2"} << QStringList{"2|0", "1|0"} << 0;
    // Which twin to remove follows from the text before the edit: the slot held 3, so the 1 in row
    // 3 goes, while the 1 in row 2 still answers 1 → 2.
    QTest::newRow("list, removed edge") << Kind::List << QStringList{"2|3", "1|0", "1|0"} << QRect(2, 1, 1, 1)
                                        << QStringList{"0"} << QStringList{"2|0", "1|0", "0|0"} << 0;
    // Both halves in one edit: the old target 2 loses its 1 in row 2, and the new target 3 gets
    // one in row 3.
    QTest::newRow("list, edge changed to another point") << Kind::List << QStringList{"2|0", "1|0", "0|0"}
                                                         << QRect(1, 1, 1, 1) << QStringList{"3"}
                                                         << QStringList{"3|0", "0|0", "1|0"} << 0;
    QTest::newRow("list, a loop has no twin to write") << Kind::List << QStringList{"0", "0"} << QRect(1, 2, 1, 1)
                                                       << QStringList{"2"} << QStringList{"0", "2"} << 0;
    // The one slot of row 2 is taken by the loop 2 → 2. The edit stays, nothing is overwritten or
    // widened, and the twin is reported as unplaced.
    QTest::newRow("list, no free slot") << Kind::List << QStringList{"0", "2"} << QRect(1, 1, 1, 1)
                                        << QStringList{"2"} << QStringList{"2", "2"} << 1;
    QTest::newRow("list, not a point") << Kind::List << QStringList{"0|0", "0|0"} << QRect(1, 1, 1, 1)
                                       << QStringList{"x"} << QStringList{"x|0", "0|0"} << 0;
    // Cells the edit wrote are its own: the pasted row 2 keeps its 0.
    QTest::newRow("list, pasted over both rows") << Kind::List << QStringList{"0|0", "0|0", "0|0"}
                                                 << QRect(1, 1, 1, 2) << QStringList{"2", "0"}
                                                 << QStringList{"2|0", "0|1", "0|0"} << 0;
    // The twin is found by the old length 0 and takes the new one, instead of a second 2 → 1 row
    // being added.
    QTest::newRow("edge list, typed length moves the twin")
        << Kind::Edges << QStringList{"1|2|0", "2|1|0", "0|0|0"} << QRect(3, 1, 1, 1) << QStringList{"5"}
        << QStringList{"1|2|5", "2|1|5", "0|0|0"} << 0;
    // Row 1 is free too, but the search starts after the edited row 2, so the twin lands in row 4.
    QTest::newRow("edge list, twin in the first free row after")
        << Kind::Edges << QStringList{"0|0|0", "1|0|0", "3|4|1", "0|0|0"} << QRect(2, 2, 1, 1)
        << QStringList{"2"} << QStringList{"0|0|0", "1|2|0", "3|4|1", "2|1|0"} << 0;
    QTest::newRow("edge list, twin before when none after")
        << Kind::Edges << QStringList{"0|0|0", "0|0|0"} << QRect(1, 2, 3, 1) << QStringList{"1|3|4"}
        << QStringList{"3|1|4", "1|3|4"} << 0;
    // The twin of row 1 takes row 3 and the twin of row 2 takes row 5. A row given to one twin
    // must not be offered to the next.
    QTest::newRow("edge list, pasted rows fill the free rows in turn")
        << Kind::Edges << QStringList{"0|0|0", "0|0|0", "0|0|0", "4|4|1", "0|0|0"} << QRect(1, 1, 3, 2)
        << QStringList{"1|2|5", "1|3|4"} << QStringList{"1|2|5", "1|3|4", "2|1|5", "4|4|1", "3|1|4"} << 0;
    QTest::newRow("edge list, removed row loses its twin")
        << Kind::Edges << QStringList{"1|2|5", "2|1|5", "3|1|1"} << QRect(1, 1, 3, 1) << QStringList{"0|0|0"}
        << QStringList{"0|0|0", "0|0|0", "3|1|1"} << 0;
    QTest::newRow("edge list, no free row") << Kind::Edges << QStringList{"0|0|0", "3|1|1"} << QRect(1, 1, 3, 1)
                                            << QStringList{"1|2|5"} << QStringList{"1|2|5", "3|1|1"} << 1;
    // For a matrix nothing is written and nothing counts as unplaced: row 2, column 1 stays 0.
    QTest::newRow("matrix: the mirror's") << Kind::Matrix << QStringList{"0|0", "0|0"} << QRect(2, 1, 1, 1)
                                          << QStringList{"3"} << QStringList{"0|3", "0|0"} << 0;
}

// The edit is made on the grid, then the twins it brings are written.
void TestTwins::followTwins()
{
    QFETCH(Kind, kind);
    QFETCH(QStringList, rows);
    QFETCH(QRect, edited);
    QFETCH(QStringList, written);
    QFETCH(QStringList, after);
    QFETCH(int, unplaced);

    CellStore cells = grafok::test::storeOf(rows);
    // Copied before the edit is written below, since the callback has to answer with the old
    // texts.
    const CellStore before = cells;
    for (int r = 0; r < written.size(); ++r) {
        const QStringList texts = written[r].split('|');
        for (int c = 0; c < texts.size(); ++c)
            cells.setText(edited.left() + c, edited.top() + r, texts[c].toStdString());
    }
    // QRect::right() and bottom() are left + width - 1 and top + height - 1, so the bounds are
    // inclusive: QRect(1, 1, 3, 1) gives columns 1 to 3. The comparisons with `rect` below count
    // on that.
    const CellRect rect{edited.left(), edited.top(), edited.right(), edited.bottom()};
    // followTwins() gets the grid as already edited. The callback gives the earlier text of a cell
    // inside the edit and nullopt outside it, where the grid still holds what it held.
    const grafok::TwinFollow follow = grafok::followTwins(
        cells, kind, {rect}, [&](int col, int row) -> std::optional<std::string> {
            if (col < rect.left || col > rect.right || row < rect.top || row > rect.bottom)
                return std::nullopt;
            return before.text(col, row);
        });
    // The twins come back as a list of writes, applied here after checking that none falls inside
    // the edited rectangle.
    for (const grafok::CellWrite &write : follow.writes) {
        QVERIFY2(write.col < rect.left || write.col > rect.right || write.row < rect.top || write.row > rect.bottom,
                 "a twin overwrote the edit");
        cells.setInt(write.col, write.row, write.value);
    }
    QCOMPARE(grafok::test::dump(cells), after);
    QCOMPARE(int(follow.unplaced.size()), unplaced);
}

void TestTwins::withTwins_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("after");
    // The sizes the completed grid reports: one number for a matrix (points) and an edge list
    // (rows), two for a list (rows, then slots per row).
    QTest::addColumn<QVector<int>>("counts");

    QTest::newRow("matrix") << Kind::Matrix << QStringList{"0|7|0", "0|0|0", "2|4|1"}
                            << QStringList{"0|7|2", "7|0|4", "2|4|1"} << QVector<int>{3};
    // The cell holds another length: left, and still without a twin.
    QTest::newRow("matrix, two lengths stay") << Kind::Matrix << QStringList{"0|7", "3|0"}
                                              << QStringList{"0|7", "3|0"} << QVector<int>{2};
    QTest::newRow("list, a free slot") << Kind::List << QStringList{"2|3", "0|0", "1|0"}
                                       << QStringList{"2|3", "1|0", "1|0"} << QVector<int>{3, 2};
    // Row 2 is full with its doubled 3, so the twin of 1 → 2 needs a third slot, and the other
    // rows are padded with 0. The doubled edge 2 → 3 gets two twins in row 3.
    QTest::newRow("list, a new column") << Kind::List << QStringList{"2|0", "3|3", "0|0"}
                                        << QStringList{"2|0|0", "3|3|1", "2|2|0"} << QVector<int>{3, 3};
    // Twins follow the order of their edges: 2 → 1 takes the unused row 2, then 3 → 2 and 1 → 3
    // are appended, making six rows.
    QTest::newRow("edge list, free rows then new ones")
        << Kind::Edges << QStringList{"1|2|5", "0|0|0", "2|3|1", "3|1|2"}
        << QStringList{"1|2|5", "2|1|5", "2|3|1", "3|1|2", "3|2|1", "1|3|2"} << QVector<int>{6};
    QTest::newRow("edge list, already symmetric") << Kind::Edges << QStringList{"1|2|5", "2|1|5", "4|4|1"}
                                                  << QStringList{"1|2|5", "2|1|5", "4|4|1"} << QVector<int>{3};
}

void TestTwins::withTwins()
{
    QFETCH(Kind, kind);
    QFETCH(QStringList, rows);
    QFETCH(QStringList, after);
    QFETCH(QVector<int>, counts);

    const grafok::GridData grid = grafok::withTwins(grafok::test::storeOf(rows), kind);
    QCOMPARE(grid.kind, kind);
    QCOMPARE(grafok::test::dump(grid.cells), after);
    // Copied into a QVector so that both sides of QCOMPARE have one type.
    QCOMPARE(QVector<int>(grid.counts.begin(), grid.counts.end()), counts);
}

QTEST_MAIN(TestTwins)
#include "tst_twins.moc"
