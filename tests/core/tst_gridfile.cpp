// The three file layouts: which block of cells a file's counts name, reading
// the counts and the cells (with the state a failure leaves), the check a
// save runs before it writes, the bytes it writes, and round trips.

#include "CoreTestSupport.h"
#include "GrafokError.h"
#include "GridFile.h"

#include <QTemporaryDir>
#include <QtTest>

#include <climits>
#include <random>

using namespace grafok;
using namespace grafok::test;

// Checks how a file's counts name a block of cells and how that block is read, checked and
// written. The reading tests go through load(), which reads the counts from bytes in memory,
// prepares a grid of the block's size and then reads the cells into it; its LoadResult carries
// back what the test compares. The data rows write a grid as strings, one per row with "|" between
// the cells, which storeOf() turns into a CellStore and dump() gives back. The order is fixed:
// counts first, then a grid of the block's size, then the cells, since the reader only moves
// forward. The writing tests and the round trip go through saveGrid() and files in the one
// temporary directory.
Q_DECLARE_METATYPE(grafok::FileFormat::Kind)

namespace {

using Kind = FileFormat::Kind;
using Counts = std::vector<std::int32_t>;

// The sizes are compared first, so the loops, which run over the expected grid, ask the actual one
// only for cells it has. QCOMPARE and QFAIL return from this function alone: after a mismatch the
// test is marked failed but its caller goes on.
void compareCells(const CellStore &actual, const CellStore &expected)
{
    QCOMPARE(actual.rows(), expected.rows());
    QCOMPARE(actual.cols(), expected.cols());
    for (int row = 1; row <= expected.rows(); ++row)
        for (int col = 1; col <= expected.cols(); ++col)
            if (actual.text(col, row) != expected.text(col, row))
                QFAIL(qPrintable(QStringLiteral("cell (%1, %2): %3 instead of %4")
                                     .arg(col)
                                     .arg(row)
                                     .arg(QString::fromStdString(actual.text(col, row)),
                                          QString::fromStdString(expected.text(col, row)))));
}

// On a failed load counts and error are filled and nextValue keeps its 0, since load() reads on
// only when the cells were read without an error.
struct LoadResult
{
    Counts counts;
    QString error;
    int nextValue = 0; // the value the reader gives after the load
};

// What a grid holds before a load reads its cells: "0" everywhere (just
// rebuilt), other ints, or texts.  The store keeps each of these its own
// way, and a load must write every cell of the block into any of them.
enum class Start { Zero, Ints, Texts };
// The tests load the same bytes once from each of these. Values that read as 0 show why: in a grid
// of zeros a cell never written looks right, while "7" or "t" left standing gives it away.
const Start kStarts[] = {Start::Zero, Start::Ints, Start::Texts};

// The text prepare() fills the grid with, and what failedRead() expects in the cells a failure
// left alone; both take it from here, so the two cannot drift apart.
QString startText(Start start)
{
    return start == Start::Zero ? "0" : start == Start::Ints ? "7" : "t";
}

// The block may have negative sides, as a count of -2 gives, and these go to the store as they
// are.
void prepare(CellStore &cells, CellBlock block, Start start)
{
    if (start == Start::Texts)
        cells.resetEmpty(block.cols, block.rows);
    else
        cells.resetZero(block.cols, block.rows);
    // A grid of zeros is left just as the reset made it. The loops take their bounds from the
    // store and not from the block, so a negative side runs them not at all.
    if (start != Start::Zero)
        for (int row = 1; row <= cells.rows(); ++row)
            for (int col = 1; col <= cells.cols(); ++col)
                cells.setText(col, row, startText(start).toStdString());
}

// Loads the way an editor does: the counts, a grid of the counts' size,
// then the cells.
LoadResult load(const QByteArray &bytes, Kind kind, CellStore &cells, Start start)
{
    LoadResult result;
    // The view copies nothing: the caller's bytes must outlive the source and the reader built on
    // it.
    MemorySource source(std::string_view(bytes.constData(), std::size_t(bytes.size())));
    IntReader reader(source);
    const FileFormat format{kind};
    // Read outside errorOf(), so an error in the counts would leave load() as an exception and not
    // as result.error; the failing data rows all have good counts and go wrong in the cells.
    result.counts = readCounts(reader, format);
    const CellBlock block = format.blockFor(result.counts);
    prepare(cells, block, start);
    result.error = errorOf([&] { readCells(reader, cells, block, format.setsWholeRows()); });
    // The next value shows where the reader stands after the block: a line too many or too few
    // taken would give another number than the one the data row names. After a failure that place
    // means nothing, so it is not asked for.
    if (result.error.isEmpty())
        result.nextValue = reader.readInt();
    return result;
}

} // namespace

// Qt Test runs the private slots as tests, and one with a _data partner once for each row that
// partner adds. The object lives through the whole run, so the rows share m_dir.
class TestGridFile : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { GRAFOK_SKIP_WITHOUT_KERNEL(); }
    void blockFor_data();
    void blockFor();
    void reading_data();
    void reading();
    void failedRead_data();
    void failedRead();
    void readingOutsideTheGrid();
    void checkCells_data();
    void checkCells();
    void writing_data();
    void writing();
    void writingWideRows();
    void roundTrip_data();
    void roundTrip();

private:
    QTemporaryDir m_dir;
};

// A negative count goes through to the sides unchanged, but the number of cells is then 0 and not
// a product: -3 by -3 gives 0, not 9.
void TestGridFile::blockFor_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QList<int>>("counts");
    QTest::addColumn<int>("countsOnFirstLine");
    QTest::addColumn<int>("cols");
    QTest::addColumn<int>("rows");
    QTest::addColumn<qint64>("cellCount");

    QTest::newRow("matrix") << Kind::Matrix << QList<int>{4} << 1 << 4 << 4 << qint64(16);
    QTest::newRow("matrix 0") << Kind::Matrix << QList<int>{0} << 1 << 0 << 0 << qint64(0);
    QTest::newRow("matrix negative") << Kind::Matrix << QList<int>{-3} << 1 << -3 << -3 << qint64(0);
    // A list's counts are points, then slots, and points are rows: 3 and 2 name 2 columns by 3
    // rows. An edge list has 3 columns whatever its count.
    QTest::newRow("list") << Kind::List << QList<int>{3, 2} << 2 << 2 << 3 << qint64(6);
    QTest::newRow("list no slots") << Kind::List << QList<int>{3, 0} << 2 << 0 << 3 << qint64(0);
    QTest::newRow("list negative points") << Kind::List << QList<int>{-2, 5} << 2 << 5 << -2 << qint64(0);
    QTest::newRow("edges") << Kind::Edges << QList<int>{5} << 1 << 3 << 5 << qint64(15);
    QTest::newRow("edges negative") << Kind::Edges << QList<int>{-1} << 1 << 3 << -1 << qint64(0);
    // INT_MAX squared is 4611686014132420609, which fits in 64 bits but not in 32, so the product
    // must be formed in the wider type.
    QTest::newRow("large matrix") << Kind::Matrix << QList<int>{INT_MAX} << 1 << INT_MAX << INT_MAX
                                  << qint64(INT_MAX) * INT_MAX;
}

void TestGridFile::blockFor()
{
    QFETCH(Kind, kind);
    QFETCH(QList<int>, counts);
    QFETCH(int, countsOnFirstLine);
    QFETCH(int, cols);
    QFETCH(int, rows);
    QFETCH(qint64, cellCount);

    const FileFormat format{kind};
    QCOMPARE(format.countsOnFirstLine(), countsOnFirstLine);
    const CellBlock block = format.blockFor(Counts(counts.begin(), counts.end()));
    QCOMPARE(block.cols, cols);
    QCOMPARE(block.rows, rows);
    QCOMPARE(block.cellCount(), cellCount);
    // Only edges are stored a whole row at a time; this flag is what the loads here pass to
    // readCells().
    QCOMPARE(format.setsWholeRows(), kind == Kind::Edges);
}

void TestGridFile::reading_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QList<int>>("counts");
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<int>("next");

    QTest::newRow("matrix") << Kind::Matrix << QByteArray("3\r\n 1 2 3\r\n 4 5 6\r\n 7 8 9\r\n") << QList<int>{3}
                            << QStringList{"1|2|3", "4|5|6", "7|8|9"} << 0;
    // What follows the values needed on a line is dropped: "9 9" after the count, then 3 and 6
    // after the two cells of each row. The next value is therefore 77 and not a leftover.
    QTest::newRow("matrix, rest of lines ignored")
        << Kind::Matrix << QByteArray("2 9 9\r\n 1 2 3\r\n 4 5 6\r\n 77\r\n") << QList<int>{2}
        << QStringList{"1|2", "4|5"} << 77;
    // A row is filled by values, not by lines: 1 comes from one line and 2 from the next, and only
    // then is the rest of that line, the 9, dropped.
    QTest::newRow("matrix, row spread over lines")
        << Kind::Matrix << QByteArray("2\r\n 1\r\n 2 9\r\n 3 4\r\n") << QList<int>{2}
        << QStringList{"1|2", "3|4"} << 0;
    // Past the end of the input the reader gives 0 without an error, so the five cells after the 4
    // are written as 0 even where the grid held "7" or "t".
    QTest::newRow("matrix, missing values read 0")
        << Kind::Matrix << QByteArray("3\r\n 1 2 3\r\n 4") << QList<int>{3}
        << QStringList{"1|2|3", "4|0|0", "0|0|0"} << 0;
    // The character 0x1a ends the input: the 3 before it counts, the 4 after it is never reached.
    // The blank behind it in the literal also ends the escape, which would otherwise take the 4 as
    // a further hex digit.
    QTest::newRow("matrix, Ctrl-Z") << Kind::Matrix << QByteArray("2\r\n 1 2\r\n 3\x1a 4\r\n") << QList<int>{2}
                                    << QStringList{"1|2", "3|0"} << 0;
    QTest::newRow("matrix, number forms") << Kind::Matrix << QByteArray("2\r\n 007 +7\r\n $7 -2147483648\r\n")
                                          << QList<int>{2} << QStringList{"7|7", "7|-2147483648"} << 0;
    // The first line holds only the 1, so the second cell takes the 3 from the line below and the
    // 4 is dropped as that line's rest. The second row then reads 5 and 6.
    QTest::newRow("matrix, empty cell shifts the rows")
        << Kind::Matrix << QByteArray("2\r\n 1 \r\n 3 4\r\n 5 6\r\n") << QList<int>{2}
        << QStringList{"1|3", "5|6"} << 0;
    QTest::newRow("matrix, empty file") << Kind::Matrix << QByteArray() << QList<int>{0} << QStringList{} << 0;
    // A negative count is no error: no cell is read, and the 5 is still there for the next read.
    QTest::newRow("matrix, negative count reads nothing")
        << Kind::Matrix << QByteArray("-2\r\n 5\r\n") << QList<int>{-2} << QStringList{} << 5;

    QTest::newRow("list") << Kind::List << QByteArray("3 2\r\n 1 2\r\n 3 4\r\n 5 6\r\n") << QList<int>{3, 2}
                          << QStringList{"1|2", "3|4", "5|6"} << 0;
    // A list reads two counts and drops the rest of their line, here the 8, which would otherwise
    // become the first cell.
    QTest::newRow("list, third count ignored") << Kind::List << QByteArray("2 1 8\r\n 1\r\n 2\r\n")
                                               << QList<int>{2, 1} << QStringList{"1", "2"} << 0;
    // The second count may stand on the next line; the 9 behind it is dropped as the rest of the
    // line where the counts end.
    QTest::newRow("list, counts on two lines") << Kind::List << QByteArray("2\r\n1 9\r\n 5\r\n 6\r\n")
                                               << QList<int>{2, 1} << QStringList{"5", "6"} << 0;
    // With no slots every point still ends one line.
    QTest::newRow("list, no slots") << Kind::List << QByteArray("2 0\r\n 8\r\n 9\r\n 77\r\n") << QList<int>{2, 0}
                                    << QStringList{"", ""} << 77;
    QTest::newRow("list, negative slots") << Kind::List << QByteArray("2 -1\r\n\r\n\r\n 77\r\n")
                                          << QList<int>{2, -1} << QStringList{"", ""} << 77;
    QTest::newRow("list, empty file") << Kind::List << QByteArray() << QList<int>{0, 0} << QStringList{} << 0;

    QTest::newRow("edges") << Kind::Edges << QByteArray("3\r\n 1 2 7\r\n 2 3 4\r\n 3 1 5\r\n") << QList<int>{3}
                           << QStringList{"1|2|7", "2|3|4", "3|1|5"} << 0;
    // The first edge has only two values on its line and takes the 3 from the next, whose "9 9" is
    // dropped. The second edge starts cleanly at 4.
    QTest::newRow("edges, two values take one from the next line")
        << Kind::Edges << QByteArray("2\r\n 1 2\r\n 3 9 9\r\n 4 5 6\r\n") << QList<int>{2}
        << QStringList{"1|2|3", "4|5|6"} << 0;
    QTest::newRow("edges, fourth value ignored") << Kind::Edges << QByteArray("1\r\n 1 2 3 4\r\n 5\r\n")
                                                 << QList<int>{1} << QStringList{"1|2|3"} << 5;
    QTest::newRow("edges, negative values") << Kind::Edges << QByteArray("1\r\n -1 -2 -300\r\n") << QList<int>{1}
                                            << QStringList{"-1|-2|-300"} << 0;
    // The edge the file does not have is read as three zeros and stored like the others, so the
    // grid keeps the size the count names.
    QTest::newRow("edges, count larger than lines")
        << Kind::Edges << QByteArray("2\r\n 1 2 3\r\n") << QList<int>{2} << QStringList{"1|2|3", "0|0|0"} << 0;
    QTest::newRow("edges, count 0") << Kind::Edges << QByteArray("0\r\n") << QList<int>{0} << QStringList{} << 0;
}

void TestGridFile::reading()
{
    QFETCH(Kind, kind);
    QFETCH(QByteArray, bytes);
    QFETCH(QList<int>, counts);
    QFETCH(QStringList, cells);
    QFETCH(int, next);

    for (const Start start : kStarts) {
        CellStore store;
        const LoadResult result = load(bytes, kind, store, start);
        QCOMPARE(result.error, QString());
        QCOMPARE(QList<int>(result.counts.begin(), result.counts.end()), counts);
        QCOMPARE(dump(store), cells);
        QCOMPARE(result.nextValue, next);
    }
}

void TestGridFile::failedRead_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("cells");

    // Cells before the failing value hold their values; it and every later
    // one keep what they held ("_"), which is "0" in a grid just rebuilt.
    QTest::newRow("matrix, first row") << Kind::Matrix << QByteArray("2\r\n 1 x\r\n 3 4\r\n")
                                       << QStringList{"1|_", "_|_"};
    // 2147483648 is one more than the largest 32-bit integer and fails like a letter does. The 3
    // before it was already stored, as a matrix is written cell by cell.
    QTest::newRow("matrix, second row") << Kind::Matrix << QByteArray("2\r\n 1 2\r\n 3 2147483648\r\n")
                                        << QStringList{"1|2", "3|_"};
    QTest::newRow("list") << Kind::List << QByteArray("2 2\r\n 1 2\r\n x 4\r\n") << QStringList{"1|2", "_|_"};
    // An edge's cells are set only once its three values were read, so the
    // failing edge keeps all of its cells.
    QTest::newRow("edges, third value") << Kind::Edges << QByteArray("2\r\n 1 2 3\r\n 4 5 x\r\n")
                                        << QStringList{"1|2|3", "_|_|_"};
    QTest::newRow("edges, first edge") << Kind::Edges << QByteArray("2\r\n 1 abc 3\r\n 4 5 6\r\n")
                                       << QStringList{"_|_|_", "_|_|_"};
    // The first edge borrows the 3 from the second line. The x after "4 5 6" is dropped with the
    // rest of its line and never read as a number, so only the x of the third edge fails, and the
    // 7 before it is not stored.
    QTest::newRow("edges, after a short edge") << Kind::Edges << QByteArray("3\r\n 1 2\r\n 3\r\n 4 5 6 x\r\n 7 x\r\n")
                                               << QStringList{"1|2|3", "4|5|6", "_|_|_"};
}

void TestGridFile::failedRead()
{
    QFETCH(Kind, kind);
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, cells);

    for (const Start start : kStarts) {
        CellStore store;
        // The reader's error has no cell in its text, unlike the CellError that checkCells()
        // raises.
        QCOMPARE(load(bytes, kind, store, start).error, QStringLiteral("Invalid input"));
        // A copy, since replaceInStrings() changes the list it is called on: the next start needs
        // the "_" marks still in place.
        QStringList expected = cells;
        QCOMPARE(dump(store), expected.replaceInStrings("_", startText(start)));
    }
}

// Reading into a grid smaller than the block fails at the first cell it
// cannot hold, naming that cell.
void TestGridFile::readingOutsideTheGrid()
{
    const QByteArray bytes(" 1 2 3\r\n 4 5 6\r\n 7 8 9\r\n");
    CellStore cells;

    // Two columns for a block of three: 1 and 2 are stored, then the 3 has no cell in row 1. The
    // rows below are never reached and keep their zeros.
    cells.resetZero(2, 3);
    {
        MemorySource source(std::string_view(bytes.constData(), std::size_t(bytes.size())));
        IntReader reader(source);
        try {
            readCells(reader, cells, CellBlock{3, 3}, false);
            QFAIL("no error");
        } catch (const CellError &error) {
            QCOMPARE(error.kind, CellError::Kind::OutOfRange);
            QCOMPARE(error.col, 3);
            QCOMPARE(error.row, 1);
            QCOMPARE(QString::fromUtf8(error.what()), QStringLiteral("Index Out of range Cell[Col=3 Row=1]"));
        }
        QCOMPARE(dump(cells), (QStringList{"1|2", "0|0", "0|0"}));
    }

    // Now the width fits and a row is missing. With whole rows set, the first two go in complete,
    // and the error names the first cell of the third.
    cells.resetZero(3, 2);
    {
        MemorySource source(std::string_view(bytes.constData(), std::size_t(bytes.size())));
        IntReader reader(source);
        try {
            readCells(reader, cells, CellBlock{3, 3}, true);
            QFAIL("no error");
        } catch (const CellError &error) {
            QCOMPARE(QString::fromUtf8(error.what()), QStringLiteral("Index Out of range Cell[Col=1 Row=3]"));
        }
        QCOMPARE(dump(cells), (QStringList{"1|2|3", "4|5|6"}));
    }
}

void TestGridFile::checkCells_data()
{
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<int>("blockCols");
    QTest::addColumn<int>("blockRows");
    QTest::addColumn<QString>("message");

    const QString none;
    QTest::newRow("plain integers") << QStringList{"1|-2", "2147483647|-2147483648"} << 2 << 2 << none;
    // A leading blank is allowed where a trailing one, further down, is not. $FFFFFFFF passes
    // although the decimal 2147483648 is refused.
    QTest::newRow("other integer forms") << QStringList{"007|+7|$7", " 7|0x1f|$FFFFFFFF"} << 3 << 2 << none;
    // The limit is on the text's length, not its value: 254 zeros and a 7 make 255 characters and
    // pass, while one zero more is refused, though the number is still 7.
    QTest::newRow("255 characters") << QStringList{QString(254, '0') + "7"} << 1 << 1 << none;
    // A block without columns has no cell to check, so the x in the grid is no error, nor is it
    // one that the block has more rows than the grid.
    QTest::newRow("nothing to write") << QStringList{"x"} << 0 << 5 << none;
    // Only the block's own cells are looked at: the x's lie in the third column and the third row,
    // outside 2 by 2.
    QTest::newRow("smaller block") << QStringList{"1|2|x", "3|4|5", "x|x|x"} << 2 << 2 << none;

    QTest::newRow("empty cell") << QStringList{"1|", "3|4"} << 2 << 2 << "Invalid input Cell[Col=2 Row=1]";
    QTest::newRow("letters") << QStringList{"1|2", "abc|4"} << 2 << 2 << "Invalid input Cell[Col=1 Row=2]";
    QTest::newRow("two numbers") << QStringList{"1 2"} << 1 << 1 << "Invalid input Cell[Col=1 Row=1]";
    QTest::newRow("trailing blank") << QStringList{"7 "} << 1 << 1 << "Invalid input Cell[Col=1 Row=1]";
    QTest::newRow("out of range value") << QStringList{"2147483648"} << 1 << 1 << "Invalid input Cell[Col=1 Row=1]";
    QTest::newRow("256 characters") << QStringList{QString(255, '0') + "7"} << 1 << 1
                                    << "Invalid input Cell[Col=1 Row=1]";
    // The first failing cell in writing order: row by row.
    QTest::newRow("first in writing order") << QStringList{"1|2|x", "y|5|6"} << 3 << 2
                                            << "Invalid input Cell[Col=3 Row=1]";
    // The missing third column of row 1 comes before the x in row 2, so the range error is the one
    // reported. Range and content are checked together, cell by cell, not in two passes.
    QTest::newRow("block wider than grid") << QStringList{"1|2", "3|x"} << 3 << 2
                                           << "Index Out of range Cell[Col=3 Row=1]";
    QTest::newRow("block taller than grid") << QStringList{"1|2", "3|4"} << 2 << 3
                                            << "Index Out of range Cell[Col=1 Row=3]";
    // The same order the other way round: the x in the first cell is met before the missing third
    // row.
    QTest::newRow("bad cell before the grid ends") << QStringList{"x|2", "3|4"} << 2 << 3
                                                   << "Invalid input Cell[Col=1 Row=1]";
}

void TestGridFile::checkCells()
{
    QFETCH(QStringList, cells);
    QFETCH(int, blockCols);
    QFETCH(int, blockRows);
    QFETCH(QString, message);

    const CellStore store = storeOf(cells);
    try {
        // Qualified, because inside the class the plain name finds the test slot and not the
        // function under test.
        grafok::checkCells(store, CellBlock{blockCols, blockRows});
        // Reached only when nothing was thrown, so it passes just for the rows that expect no
        // message.
        QCOMPARE(QString(), message);
    } catch (const CellError &error) {
        QCOMPARE(QString::fromUtf8(error.what()), message);
        // The error names the cell so the editor can make it current.
        QVERIFY(message.contains(QStringLiteral("[Col=%1 Row=%2]").arg(error.col).arg(error.row)));
        QCOMPARE(error.kind, message.startsWith("Index") ? CellError::Kind::OutOfRange
                                                         : CellError::Kind::InvalidInput);
    }
}

void TestGridFile::writing_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QList<int>>("counts");
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<QByteArray>("bytes");

    const QStringList zeros3{"0|0|0", "0|0|0", "0|0|0"};
    QTest::newRow("matrix") << Kind::Matrix << QList<int>{3} << zeros3
                            << QByteArray("3\r\n 0 0 0\r\n 0 0 0\r\n 0 0 0\r\n");
    // The cells' texts go out unchanged: "007" keeps its zeros and "$7" its sign, where a reading
    // would turn both into 7.
    QTest::newRow("matrix, texts as they stand")
        << Kind::Matrix << QList<int>{2} << QStringList{"007|+7", "$7|-2147483648"}
        << QByteArray("2\r\n 007 +7\r\n $7 -2147483648\r\n");
    QTest::newRow("matrix, upper-left block") << Kind::Matrix << QList<int>{2} << QStringList{"1|2|3", "4|5|6", "7|8|9"}
                                              << QByteArray("2\r\n 1 2\r\n 4 5\r\n");
    QTest::newRow("matrix 0") << Kind::Matrix << QList<int>{0} << zeros3 << QByteArray("0\r\n");
    QTest::newRow("matrix negative") << Kind::Matrix << QList<int>{-2} << zeros3 << QByteArray("-2\r\n");

    QTest::newRow("list") << Kind::List << QList<int>{3, 2} << QStringList{"0|0", "0|0", "0|0"}
                          << QByteArray("3 2\r\n 0 0\r\n 0 0\r\n 0 0\r\n");
    // Each point still gets its line end though it has no slots: 3 points give three empty lines
    // after the counts, which matches what the reader skips for such a list.
    QTest::newRow("list, no slots") << Kind::List << QList<int>{3, 0} << zeros3 << QByteArray("3 0\r\n\r\n\r\n\r\n");
    QTest::newRow("list, negative slots") << Kind::List << QList<int>{2, -4} << zeros3
                                          << QByteArray("2 -4\r\n\r\n\r\n");
    // Without points there are no lines at all, only the counts, the negative one written as it
    // is.
    QTest::newRow("list, negative points") << Kind::List << QList<int>{-1, 5} << zeros3 << QByteArray("-1 5\r\n");

    QTest::newRow("edges") << Kind::Edges << QList<int>{3} << QStringList{"1|2|7", "2|3|4", "3|1|5"}
                           << QByteArray("3\r\n 1 2 7\r\n 2 3 4\r\n 3 1 5\r\n");
    QTest::newRow("edges 0") << Kind::Edges << QList<int>{0} << zeros3 << QByteArray("0\r\n");
    QTest::newRow("edges negative") << Kind::Edges << QList<int>{-1} << zeros3 << QByteArray("-1\r\n");
}

void TestGridFile::writing()
{
    QFETCH(Kind, kind);
    QFETCH(QList<int>, counts);
    QFETCH(QStringList, cells);
    QFETCH(QByteArray, bytes);

    QVERIFY(m_dir.isValid());
    const QString path = m_dir.filePath(QStringLiteral("written"));
    // All data rows save to the same path, so the comparison also shows that a save replaces what
    // the file held before.
    saveGrid(path, FileFormat{kind}, Counts(counts.begin(), counts.end()), storeOf(cells));
    QCOMPARE(readAll(path), bytes);
}

// Rows of integers are written a piece of 32,768 cells at a time: a row of
// two pieces and a part, in a grid wider than the block, is written whole
// and no further.
void TestGridFile::writingWideRows()
{
    // 70,000 is twice 32,768 and 4,464 more, so a row crosses two piece boundaries and ends inside
    // a third piece.
    constexpr int kSlots = 70'000;
    CellStore cells;
    cells.resetZero(kSlots + 5, 4);
    QByteArray expected = QByteArray::number(3) + ' ' + QByteArray::number(kSlots) + "\r\n";
    for (int row = 1; row <= 4; ++row) {
        for (int col = 1; col <= kSlots + 5; ++col) {
            // Row and column can both be read from the value, 2,000,003 being row 2, column 3: the
            // columns stay below a million, so no two cells are alike and a piece repeated,
            // skipped or shifted changes the bytes.
            const int value = row * 1'000'000 + col;
            cells.setInt(col, row, value);
            // The fourth row and the last five columns are in the grid but not in the block, so
            // they must not appear in the file.
            if (row <= 3 && col <= kSlots)
                expected += ' ' + QByteArray::number(value);
        }
        if (row <= 3)
            expected += "\r\n";
    }
    // The writing by pieces is for rows of integers; a store that had fallen back to texts would
    // leave it untested.
    QVERIFY(cells.allInts());
    const QString path = m_dir.filePath(QStringLiteral("wide"));
    saveGrid(path, FileFormat{Kind::List}, Counts{3, kSlots}, cells);
    QCOMPARE(readAll(path), expected);
}

void TestGridFile::roundTrip_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QList<int>>("counts");

    QTest::newRow("matrix") << Kind::Matrix << QList<int>{7};
    QTest::newRow("list") << Kind::List << QList<int>{5, 9};
    QTest::newRow("edges") << Kind::Edges << QList<int>{11};
    // Several megabytes: the writer's and the reader's buffers fill many times.
    QTest::newRow("large list") << Kind::List << QList<int>{700, 500};
}

// A grid saved and loaded back holds the same cells, in their plain decimal
// form ("007" comes back as "7").
void TestGridFile::roundTrip()
{
    QFETCH(Kind, kind);
    QFETCH(QList<int>, counts);

    const FileFormat format{kind};
    const Counts written(counts.begin(), counts.end());
    const CellBlock block = format.blockFor(written);

    // The seed is fixed, so a failure can be repeated. The numbers drawn may differ between
    // standard libraries, which does no harm, as the expected grid is filled from the same draw.
    std::mt19937 random(1234);
    std::uniform_int_distribution<std::int32_t> any(INT_MIN, INT_MAX);
    CellStore cells;
    cells.resetZero(block.cols, block.rows);
    CellStore expected;
    expected.resetZero(block.cols, block.rows);
    for (int row = 1; row <= block.rows; ++row) {
        for (int col = 1; col <= block.cols; ++col) {
            // Runs through 0 to 7 along the columns, shifted from row to row, so the special cases
            // fall in different columns. Row 1, column 1 gives 32 % 8 = 0, the smallest integer;
            // the next two cells get the largest and -1.
            const int k = (row * 31 + col) % 8;
            const std::int32_t value = k == 0 ? INT_MIN : k == 1 ? INT_MAX : k == 2 ? -1 : any(random);
            expected.setInt(col, row, value);
            // Two kinds of cell are stored as text that is not plain decimal. The mask keeps the
            // zero-padded one free of a minus sign, which could not follow the zeros: -1 becomes
            // "0065535". The other writes the value's 32 bits in hex, so -2 is "$fffffffe" and
            // must come back as -2.
            if (k == 3)
                cells.setText(col, row, "00" + std::to_string(value & 0xffff));
            else if (k == 4)
                cells.setText(col, row, "$" + QByteArray::number(quint32(value), 16).toStdString());
            else
                cells.setInt(col, row, value);
            // The mask changed the number, so the value set above is replaced by the one the text
            // stands for. The hex form needs no such step, since its bits are the value's own.
            if (k == 3)
                expected.setInt(col, row, value & 0xffff);
        }
    }

    const QString path = m_dir.filePath(QStringLiteral("roundtrip"));
    saveGrid(path, format, written, cells);

    InputFile file(str(path));
    IntReader reader(file);
    const Counts read = readCounts(reader, format);
    QCOMPARE(QList<int>(read.begin(), read.end()), counts);
    CellStore loaded;
    loaded.resetZero(block.cols, block.rows);
    readCells(reader, loaded, block, format.setsWholeRows());
    // Nothing is left after the last cell, so one more read gives 0; the byte count below then has
    // to be the whole file's size.
    QCOMPARE(reader.readInt(), 0);
    QCOMPARE(reader.bytesConsumed(), qint64(QFileInfo(path).size()));
    compareCells(loaded, expected);

    // Once more into a grid of texts.
    const QByteArray bytes = readAll(path);
    MemorySource again(std::string_view(bytes.constData(), std::size_t(bytes.size())));
    IntReader secondReader(again);
    // The counts are known by now, but they must still be read to bring the reader to the first
    // cell.
    readCounts(secondReader, format);
    // The store held integers after the first load; emptied, it holds texts, and the second load
    // has to replace every one of them.
    loaded.resetEmpty(block.cols, block.rows);
    readCells(secondReader, loaded, block, format.setsWholeRows());
    compareCells(loaded, expected);
}

// This main creates no application object, so the tests here must not rely on one or on an event
// loop.
QTEST_APPLESS_MAIN(TestGridFile)
#include "tst_gridfile.moc"
